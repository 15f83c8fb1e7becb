#pragma once
// TreasureStreak: the 24-hour treasure streak. The level-start dialog offers it; once the
// player accepts, every level won for the first time that follows the previously counted
// one raises the streak count. The count gives a tier 0..5 which, while the window is open,
// picks the treasure box and the specials the game layer places before play. Giving up a
// level, or leaving or restarting it from the pause dialog, loses the streak (the window
// stays open).
//
// The hub owns the one instance (`tov_game->treasure_streak`) for the life of the process.
// "Now" is the engine's wall clock in whole seconds, read afresh by every operation; the
// window is open when start_time <= now <= end_time, both ends included. Every change is
// saved at once to `file_name`.
#include <cstdint>
#include <string>

class TreasureStreak {
public:
    static constexpr const char* kFileName = "_mmm_sss_file_xxx_1346";
    static constexpr const char* kKeyStartTime = "_mmm_sss_item_xxx_1295";
    static constexpr const char* kKeyEndTime = "_mmm_sss_item_xxx_1319";
    static constexpr const char* kKeyLastPassed = "_mmm_sss_item_xxx_1325";
    static constexpr const char* kKeyStreakCount = "_mmm_sss_item_xxx_1298";
    static constexpr const char* kKeyLastStarted = "_mmm_sss_item_xxx_1306";

    // Length of a window, and the pause after a window's end before a new offer.
    static constexpr std::int64_t kWindowSeconds = 86400;
    // The first level number before which a streak is offered.
    static constexpr int kFirstOfferLevel = 20;

    std::string file_name = kFileName;
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::int32_t last_passed = -1;  // level number of the last counted first pass; -1 none
    std::int32_t streak_count = 0;  // first passes counted in a row (not capped)
    std::int32_t last_started = -1; // number of the level last started; -1 none

    // ---- storage ----
    // Reads `file_name`. A file of 9 characters or fewer keeps every field. Otherwise the
    // five records are read (missing or empty values read 0); when the last started level
    // is not the last counted pass, that level was started and never won (the game was
    // closed during it, say), so the count is lost. Nothing is saved here.
    void of_load();
    // Writes the five records, replacing the file.
    void of_save();
    // The text that of_save writes.
    std::string of_to_text() const;

    // ---- rules ----
    // The level-start dialog offers a new streak before level `level`: level 20 or more, no
    // window open, a full day since the last window ended, and the Java part answers a
    // weekday 1..7 (false when its method is missing).
    bool of_need_start(int level) const;
    // Opens a new window of 86400 s from now with a fresh count; saves.
    void of_begin_streak();
    // The window is open.
    bool is_active() const;
    // 0..5 from the count; 0 whenever the window is closed.
    int of_get_tier() const;
    // The tier of a count, window aside: 0, 1 (1-2), 2 (3-5), 3 (6-9), 4 (10-14), 5 (15+).
    static int of_tier_of_count(std::int64_t count);
    // Time left of the window: "h:mm:ss" from one hour on, else "m:ss"; "00:00" when closed.
    std::string of_get_time_left() const;
    // Counts a level won for the first time while the window is open: +1 when it follows
    // the last counted level (or nothing was counted yet), else the count drops to 0. Saves.
    // True when the window is still open and the tier rose. Nothing happens when closed.
    bool of_pass_level(int level);
    // Loses the streak (count 0, nothing counted); the window stays. Saves.
    void of_fail();
    // Records the level that has just started; saves.
    void of_last_start_set(int level);
};
