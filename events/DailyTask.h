#pragma once
// DailyTask: one daily target per calendar day, drawn at random (play 10 levels, win 7, win
// 5 with three stars, or use a booster), and the player's counters of that day. No screen
// shows it and nothing rewards it; the level-end flow and the board count into it.
//
// Each day has its own storage file, "_mmm_sss_file_xxx_1349" followed by the day number
// (yyyymmdd from the Java part; 20000101 on a tiny screen; 0 when the Java method is
// missing). The hub owns the one instance (`tov_game->daily_task`), built zeroed with the
// hub and loaded once at start.
//
// The day that was loaded is remembered: when a game left running past midnight saves, the
// counters go to the day they were counted on, and the new day starts fresh with its own
// target. The of_add_... counters roll over to the new day first, so a level ended after
// midnight counts for the new day.
#include <cstdint>
#include <string>

#include "events/EventContext.h"

class DailyTask {
public:
    static constexpr const char* kFilePrefix = "_mmm_sss_file_xxx_1349";
    static constexpr const char* kKeyTargetPlayed = "_mmm_sss_item_xxx_1310";
    static constexpr const char* kKeyTargetWon = "_mmm_sss_item_xxx_1311";
    static constexpr const char* kKeyTargetBoosters = "_mmm_sss_item_xxx_1312";
    static constexpr const char* kKeyTargetThreeStars = "_mmm_sss_item_xxx_1278";
    static constexpr const char* kKeyPlayed = "_mmm_sss_item_xxx_1314";
    static constexpr const char* kKeyWon = "_mmm_sss_item_xxx_1313";
    static constexpr const char* kKeyBoostersUsed = "_mmm_sss_item_xxx_1315";
    static constexpr const char* kKeyThreeStarWins = "_mmm_sss_item_xxx_1305";
    static constexpr const char* kKeyDone = "_mmm_sss_item_xxx_1316";
    // The day of every task on a tiny screen.
    static constexpr std::int64_t kTinyScreenDay = 20000101;

    // `context` answers whether the screen is tiny (an empty one: never tiny).
    explicit DailyTask(EventContext context = {});

    std::int64_t target_played = 0;       // levels to play today (0 = not today's target)
    std::int64_t target_won = 0;          // levels to win today
    std::int64_t target_boosters = 0;     // boosters to use today
    std::int64_t target_three_stars = 0;  // levels to win with three stars today
    std::int64_t played = 0;              // levels ended today, won or lost
    std::int64_t won = 0;
    std::int64_t boosters_used = 0;       // boosters applied to the board today
    std::int64_t three_star_wins = 0;
    bool done = false;                    // only loading sets it

    // ---- storage ----
    // Reads today's file; a file of 9 characters or fewer (or none) is a new day: the four
    // targets are cleared, one is drawn (rand() % 4: played 10, won 7, three stars 5,
    // boosters 1) and the day is saved. The counters keep their values.
    void of_load();
    // Writes the whole record. When the day has changed since the loaded one, the record
    // goes to the loaded day's file and the new day starts fresh (loaded or drawn).
    void of_save();
    // The text that of_save writes.
    std::string of_to_text() const;

    // ---- counting (each saves) ----
    void of_add_played();
    void of_add_won();
    void of_add_three_star_win();
    void of_add_booster_used();
    // When the day changed since the loaded one: the loaded day's record is written to its
    // own file, the counters are cleared and the new day is loaded (or drawn). True when
    // the day changed.
    bool of_roll_day();

    // Today's day number, as the storage file name uses it.
    std::int64_t of_get_today() const;
    // File name of a day.
    static std::string of_file_name(std::int64_t day);
    // The day whose record the fields hold (meaningful once has_loaded_day()).
    std::int64_t loaded_day() const { return loaded_day_; }
    bool has_loaded_day() const { return has_loaded_day_; }

private:
    void of_clear_counters();

    EventContext context_;
    std::int64_t loaded_day_ = 0;
    bool has_loaded_day_ = false;
};
