/*
 * Wraps a level and its optional hidden board into one string, then shrinks it by exact text
 * matching against tables of keys and default values, scatters random lines through it and writes
 * the result under a numbered name. The removal passes know nothing of the level format beyond
 * these tables, so a section whose key is not listed, or whose text differs from its default by
 * one character, stays in the file. All passes edit the same string in place and their order
 * matters, since the later patterns rely on what the earlier ones removed.
 */
#include "tools/LevelPacker.h"

#include <cstdio>
#include <vector>

#include "base/TF.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"

namespace {

// Three line breaks keep the wrapped parts apart until the text is cleaned.
const std::string kGap = "\n\n\n";

// The value as it stands between two tags: a line break, then nine copies of the row, each ending
// in a line break. The leading break belongs to the pattern, so a grid that starts on the tag's
// own line does not match.
std::string grid_of(const std::string& row) {
    std::string grid = "\n";
    for (int r = 0; r < 9; ++r) grid += row + "\n";
    return grid;
}

struct DefaultGrid {
    std::vector<const char*> keys;
    std::string grid;
};

// Sections whose whole value is the default grid of a 9 x 9 board, in removal order.
const std::vector<DefaultGrid>& default_grids() {
    // Built once, on the first call. A key belongs in the group whose grid is its own default: a
    // "wind" board full of zeros is dropped, while a "factory_symbol" board full of zeros is kept
    // because its default cell is "z".
    static const std::vector<DefaultGrid> grids = {
        {{"firefly", "oil", "lock", "bigstone", "lotus", "collect_type", "moveoil", "haveobstacle",
          "havetool", "havechocolate", "hard_move_stone", "move_static_stone", "mushroom", "hardstone",
          "charge_tool"},
         grid_of("000000000")},
        {{"factory_symbol"}, grid_of("zzzzzzzzz")},
        {{"color2"}, grid_of("-1,-1,-1,-1,-1,-1,-1,-1,-1")},
        {{"wind", "coin"}, grid_of("000000000")},
        {{"timer", "tool"}, grid_of("0,0,0,0,0,0,0,0,0")},
        {{"stone_0_color"}, grid_of("zzzzzzzzz")},
        {{"footcloth", "jelly_bear", "jelly"}, grid_of("000000000")},
    };
    return grids;
}

// Refill chances and targets whose value "0" is the default, in removal order.
const std::vector<std::string>& zero_keys() {
    // The loops spell out the numbered keys, so the first one adds "radio_move_stone_1" to
    // "radio_move_stone_5". A number outside a loop's range or list, such as 6 for the bomb timer,
    // is not covered and its "0" stays in the text.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"radio_chocolate_1", "radio_chocolate_2"};
        for (int n = 1; n <= 5; ++n) k.push_back("radio_move_stone_" + std::to_string(n));
        for (int n = 1; n <= 5; ++n) k.push_back("radio_hard_move_stone_" + std::to_string(n));
        k.push_back("radio_bottle");
        for (int n : {5, 7, 9, 12, 15, 20, 30}) k.push_back("radio_bomb_timer_" + std::to_string(n));
        for (const char* s : {"radio_color2", "radio_coin_1", "radio_coin_2"}) k.push_back(s);
        for (int n = 1; n <= 12; ++n) k.push_back("radio_tool_" + std::to_string(n));
        for (const char* s : {"radio_fruit_12", "radio_fruit_13"}) k.push_back(s);
        for (int n = 0; n <= 5; ++n) k.push_back("target_s" + std::to_string(n));
        for (const char* s :
             {"target_s12", "target_s13", "target_line", "target_bomb", "target_same", "target_line_line",
              "target_bomb_bomb", "target_bomb_line", "target_same_same", "target_same_line",
              "target_same_bomb", "target_stone_0", "target_stone_1", "target_stone_10", "target_stone_20",
              "target_movestone", "target_chocolate", "target_lock", "target_oil", "target_firefly",
              "target_move_static_stone", "target_hard_move_stone", "target_hardstone1"})
            k.push_back(s);
        for (int n = 1; n <= 8; ++n) k.push_back("target_bigstone_type" + std::to_string(n));
        k.push_back("target_bottle");
        return k;
    }();
    return keys;
}

// Sections that mean their default when empty.
const char* const kEmptyKeys[] = {"radio", "radio_egg", "radio_egg_good", "new", "from",
                                  "exit", "bar", "road", "covering"};

// Keys that may get filler lines in front of their first tag, in drawing order.
const char* const kFillerKeys[] = {
    "config", "column_count", "moves_total", "magic_charge_need", "tool", "radio", "radio_egg",
    "radio_egg_good", "target", "target_s0", "target_score", "target_score_star3",
    "target_stone_0_auto", "target_stone_1_auto", "target_stone_10_auto", "target_movestone_auto",
    "target_chocolate_auto", "target_lock_auto", "target_oil_auto", "target_firefly_auto",
    "target_move_static_stone_auto", "target_hard_move_stone_auto", "screen", "map", "new",
    "new_cell_data", "from", "exit", "bar", "road", "covering", "jelly", "jelly_bear", "footcloth",
    "symbol", "stone_0_color", "timer", "lock", "oil", "coin", "wind", "color2", "factory_symbol",
    "charge_screen_tool_need", "firefly", "hardstone", "mushroom", "move_static_stone",
    "hard_move_stone", "havechocolate", "havetool", "haveobstacle", "moveoil", "collect_type",
    "lotus", "bigstone", "help", "help_screen", "help_points", "help_png_begin",
    "helping_magic_gaming", "helping_magic_gaming_points"};

// The same tag opens and closes a section, so the first match in a text is the opening one. The
// brackets also keep keys apart that begin alike: "[radio]" does not match inside "[radio_egg]".
std::string tag(const std::string& key) { return "[" + key + "]"; }

// The remainder keeps at most five digits and the format pads to six: a draw of 1234567 gives
// "TINSERT_034567".
std::string filler_line(int draw) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", draw % 100000);
    return std::string("TINSERT_") + digits + "\n";
}

std::string read_asset(const std::string& name) {
    return eng::files::read_text(eng::files::full_path(name));
}

}  // namespace

// Four digits are a minimum width: 7 gives "0007", while 12345 keeps all five digits.
std::string LevelPacker::of_get_packed_name(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return std::string(kFolder) + "guanqia_001_" + digits + ".level";
}

void LevelPacker::of_create_new_screen_data_encode_level_addline(std::string& text, const std::string& key) {
    // This draw is spent even when the text lacks the key, so the random sequence moves on for
    // absent sections too.
    if (eng::rand() % 2 != 0) return;
    const std::size_t at = text.find(tag(key));
    if (at == std::string::npos) return;
    // The leading line break ends whatever line the tag stood on, and the one closing the filler
    // puts the tag at the start of a line. Filler contains no brackets, so it cannot be taken for
    // a tag by a later search.
    std::string filler = "\n" + filler_line(eng::rand());
    if (eng::rand() % 3 == 0) filler += filler_line(eng::rand());
    text.insert(at, filler);
}

void LevelPacker::of_create_new_screen_data_encode_level(std::string& text) {
    for (const DefaultGrid& d : default_grids()) {
        // The replacement covers the whole string, so defaults go from the main and the hidden
        // board alike. Filler, in contrast, goes only before a key's first tag, which is the main
        // board's whenever that board has the section.
        for (const char* key : d.keys) TF::replaceall(text, tag(key) + d.grid + tag(key), "");
    }
    // The closing tag is part of the pattern, so "[radio_bottle]0[radio_bottle]" goes while a
    // value of "05" stays.
    for (const std::string& key : zero_keys()) TF::replaceall(text, tag(key) + "0" + tag(key), "");
    TF::format_string(text);
    // This pattern allows exactly one line break between the tags, so it runs after the zero
    // entries are gone and the text has been cleaned.
    for (const char* key : kEmptyKeys) TF::replaceall(text, tag(key) + "\n" + tag(key), "");
    for (const char* key : kFillerKeys) of_create_new_screen_data_encode_level_addline(text, key);
}

std::string LevelPacker::of_pack_level_text(const std::string& path, const std::string& level,
                                            const std::string& hidden) {
    std::string x = "[ori_file_name]" + path + "[ori_file_name]" + kGap + level + kGap;
    // The length is that of the raw file, blanks included: 10 characters are left out, 11 are
    // packed. Without a hidden board the text gets no "[main_level_data]" tags; with one, the
    // "[ori_file_name]" section ends up inside them.
    if (hidden.size() > kMaxUnpackedHiddenLength) {
        x = "[main_level_data]" + kGap + x + kGap + "[main_level_data]" + kGap + "[hide_level_data]" +
            kGap + hidden + kGap + "[hide_level_data]" + kGap;
    }
    TF::format_string(x);
    of_create_new_screen_data_encode_level(x);
    // Cleans again because the removals and the filler have changed the line breaks since the
    // first pass.
    TF::format_string(x);
    return x;
}

ToolReport LevelPacker::of_pack_level_files(TovGame& hub) {
    ToolReport report;
    hub.of_set_level_model("001");
    if (hub.level_list == nullptr) return report;
    const std::vector<LevelEntry> entries = hub.level_list->entries;
    report.levels = entries.size();
    // The packed files go to a folder of their own, which a fresh writable folder lacks.
    if (!entries.empty()) report.make_folder(kFolder);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& path = entries[i].path;
        const std::string level = read_asset(path);
        // Only a warning: the file is still written, so the numbering of the levels after it does
        // not shift. A missing ".hide" file gives no warning, as that board is optional.
        if (level.empty()) report.warnings.push_back(path + ": missing or empty level file");
        const std::string packed = of_pack_level_text(path, level, read_asset(path + ".hide"));
        report.write(of_get_packed_name(static_cast<int>(i) + 1), packed);
    }
    return report;
}
