/*
 * Builds the level table from the asset text, then saves and restores each entry's progress as one
 * comma-separated line. Building has to come before restoring: of_init clears the table and with
 * it any restored progress, while of_load_progress only updates entries that already exist, found
 * by their level number. The queries at the end scan the same table from its back, so they reflect
 * whatever was built or restored last.
 */
#include "level/LevelList.h"

#include <algorithm>
#include <cstdio>

#include "base/TF.h"
#include "platform/engine/Files.h"

namespace {

const char* bool_text(bool value) { return value ? "true" : "false"; }

}  // namespace

LevelList::LevelList(std::string model_id) : model_id_(std::move(model_id)) {}

std::string LevelList::of_get_level_path(const std::string& model_id, std::int64_t number) {
    char digits[32];
    // The width of four is a minimum: 7 gives "0007", and a longer number would be written in
    // full, which the 32-byte buffer still holds.
    std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(number));
    return "screen/guanqia_" + model_id + "/guanqia_" + model_id + "_" + digits + ".level";
}

void LevelList::of_init(const std::string& text) {
    std::string boss = TF::key_format(text, "boss");
    TF::replaceall(boss, "\n", ",");
    boss_list = "," + boss + ",";

    const std::int64_t count = std::clamp<std::int64_t>(TF::leading_long(TF::key(text, "level_count")), 0, kMaxLevels);
    entries.clear();
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) {
        LevelEntry entry;
        entry.path = of_get_level_path(model_id_, i);
        entry.number = i;
        entries.push_back(std::move(entry));
    }
    // The first level is always open; a set without levels has nothing to open.
    if (!entries.empty()) entries.front().unlocked = true;
}

void LevelList::of_init_from_asset() {
    const std::string path = eng::files::full_path(kAssetPrefix + model_id_);
    of_init(path.empty() ? std::string() : eng::files::read_text(path));
}

void LevelList::of_save_progress() const {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelEntry& e = entries[i];
        if (i > 0) text += "\n";
        text += std::to_string(e.number) + "," + bool_text(e.unlocked) + "," + std::to_string(e.stars) + "," +
                std::to_string(e.best_score) + "," + std::to_string(e.extra_value) + "," + bool_text(e.extra_flag);
    }
    TF::write_string(of_get_progress_file_name(), text);
}

void LevelList::of_load_progress() {
    const std::string text = TF::read_string(of_get_progress_file_name());
    if (text.size() <= 9) return;
    for (const std::string& line : TF::spilt(text, "\n")) {
        const std::vector<std::string> fields = TF::spilt(line, ",");
        if (fields.size() < 6) continue;
        const int n = TF::leading_int(fields[0]);
        // The test for n < 1 runs first, so the unsigned cast never sees a negative number. Lines
        // numbered past the end of the table are dropped.
        if (n < 1 || static_cast<std::size_t>(n) > entries.size()) continue;
        LevelEntry& e = entries[static_cast<std::size_t>(n - 1)];
        if (fields[1] == "true") e.unlocked = true;
        e.stars = TF::leading_int(fields[2]);
        e.best_score = TF::leading_long(fields[3]);
        e.extra_value = TF::leading_int(fields[4]);
        if (fields[5] == "true") e.extra_flag = true;
    }
    // Opens the successor of each scored level even if its own line said "false". Writing the
    // bound as i + 1 avoids the unsigned wrap that size() - 1 would have on an empty list.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].best_score > 0) entries[i + 1].unlocked = true;
    }
}

int LevelList::of_get_last_unlocked() const {
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].unlocked) return static_cast<int>(i);
    }
    return 0;
}

int LevelList::of_get_last_passed() const {
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].is_passed()) return static_cast<int>(i);
    }
    return -1;
}

int LevelList::of_get_next_to_play() const {
    if (entries.empty()) return -1;
    // With 20 entries and index 19 passed, the minimum of 20 and 19 stays on the last level.
    return std::min(of_get_last_passed() + 1, static_cast<int>(entries.size()) - 1);
}

bool LevelList::has_level_index(std::int64_t n) const {
    return n > 0 && n < static_cast<std::int64_t>(entries.size());
}

bool LevelList::is_boss(std::int64_t number) const {
    return boss_list.find("," + std::to_string(number) + ",") != std::string::npos;
}
