#pragma once
// Drives the Java part's answers other than purchase messages (the server progress record and
// the user id) and the UTF-16 conversion of the bridge, for the fuzz target
// fuzz_java_answers and for the test that replays its seeds and the inputs kept in
// tests/core/fuzz_regressions/java_answers/. play_answers returns "" when every check held,
// else what broke.
//
// The input is split at NUL bytes: the server's progress record, the user id, a text the game
// sends, and UTF-16 code units (two bytes each, little end first) as Java hands them over.
// The answers reach the game as the real bridge delivers them, through UTF-16 and back. The
// hub reads the server's level and syncs the local progress (the first byte of the sent text
// says how many levels are passed): it saves exactly one well-formed record, and only when
// the player has an account and the server is behind. Both conversions give well-formed text,
// a well-formed text survives the round trip, and an unpaired surrogate comes back as U+FFFD.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/java/JavaStandIn.h"
#include "platform/java/Utf16.h"
#include "tests/support/FuzzHub.h"
#include "tests/support/FuzzSupport.h"

namespace javafuzz {

namespace detail {

// As the real bridge hands a Java string to the game.
inline std::string through_java(const std::string& text) {
    return eng::java::utf16_to_utf8(eng::java::utf8_to_utf16(text));
}

inline std::string check_conversions(const std::string& text, const std::u16string& units) {
    using namespace eng::java;
    const std::u16string wide = utf8_to_utf16(text);
    if (wide.size() > text.size()) return "a text grew in UTF-16 code units";
    const std::string back = utf16_to_utf8(wide);
    if (!is_valid_utf8(back)) return "a converted text is not well-formed UTF-8";
    if (is_valid_utf8(text) != (back == text)) return "a text that was well-formed does not survive the round trip, or one that was not does";
    if (utf8_to_utf16(back) != wide) return "converting a converted text changed it";

    const std::string narrow = utf16_to_utf8(units);
    if (!is_valid_utf8(narrow)) return "a Java string gave text that is not well-formed";
    std::u16string expected = units;  // unpaired surrogates become U+FFFD
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char16_t u = expected[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < expected.size() && expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF) {
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            expected[i] = 0xFFFD;
        }
    }
    if (utf8_to_utf16(narrow) != expected) return "a Java string does not survive the round trip";
    return {};
}

}  // namespace detail

inline std::string play_answers(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts = fuzzsupport::split(input, std::string(1, '\0'));
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    const std::string& record = parts[0];
    const std::string& user = parts[1];
    const std::string& sent = parts[2];
    std::u16string units;
    for (std::size_t i = 0; i + 1 < parts[3].size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(parts[3][i]) |
                                              static_cast<unsigned char>(parts[3][i + 1]) << 8));
    if (std::string broken = detail::check_conversions(sent, units); !broken.empty()) return broken;
    if (std::string broken = detail::check_conversions(record, units); !broken.empty()) return broken;

    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_java_answers");
    scratch.clear();
    fuzzsupport::FilesScope roots({fuzzsupport::project_assets()}, scratch.writable);
    eng::java::StandInScope java;
    const std::string delivered_record = detail::through_java(record);
    const std::string delivered_user = detail::through_java(user);
    java->answer_text("of_server_get_mainlevel_progress", delivered_record);
    java->answer_text("of_server_get_userid", delivered_user);

    fuzzsupport::HubScope hub;
    hub->level_model_id = "001";
    hub->level_list = std::make_unique<LevelList>("001");
    hub->level_list->of_init("[level_count]40[level_count]");
    const int passed = sent.empty() ? 0 : static_cast<unsigned char>(sent[0]) % 41;
    for (int i = 0; i < passed && i < static_cast<int>(hub->level_list->entries.size()); ++i) {
        hub->level_list->entries[static_cast<std::size_t>(i)].best_score = 100;
        hub->level_list->entries[static_cast<std::size_t>(i)].unlocked = true;
    }

    const std::int64_t read = TF::leading_long(TF::key(delivered_record, "level"));
    const int server = hub->of_get_server_level_progress();
    if (server != std::clamp<std::int64_t>(read, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return "the server's level is read as " + std::to_string(server);
    java->clear_calls();
    hub->of_sync_server_level_progress();
    const auto saves = java->calls_of("of_server_save_mainlevel_progress");
    const std::int64_t local = static_cast<std::int64_t>(hub->level_list->of_get_last_passed()) + 2;
    const bool should = delivered_user.size() > 2 && local > server;
    if (saves.size() != (should ? 1u : 0u))
        return std::to_string(saves.size()) + " saves of the progress, local " + std::to_string(local) + ", server " +
               std::to_string(server);
    if (should && saves[0].text != TF::create_key("level", local)) return "a malformed progress record: " + saves[0].text;
    if (should && TF::leading_long(TF::key(saves[0].text, "level")) != local) return "the saved record reads back differently";
    return {};
}

}  // namespace javafuzz
