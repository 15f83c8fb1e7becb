#pragma once
// RankingRace: the two-day ranking race against up to 49 generated rivals. The player earns
// race points in levels played for the first time (`pending_points`, counted by the top
// panel's flights and applied by the race result dialog through of_add_score); the rivals
// grow with the passing of time and by a catch-up rule that keeps the race close, depending
// on how many scoring games the player played for the elapsed time. After the end the
// player collects a reward by final rank; the next race can open a day later.
//
// The hub owns the one instance (`tov_game->ranking_race`) for the life of the process.
// "Now" is the engine's wall clock in whole seconds, read afresh by every operation. The
// rivals are kept sorted by score, highest first; the player's rank is the number of rivals
// with a strictly higher score (a tie goes to the player). Every change is saved at once.
//
// States: idle (active 0) -> running (active 1, now <= end_time) -> reward waiting (active 1,
// now > end_time) -> of_collect_reward -> idle.
#include <cstdint>
#include <string>
#include <vector>

#include "events/RankingRival.h"

class RankingRace {
public:
    static constexpr const char* kFileName = "_mmm_sss_file_xxx_1350";
    static constexpr const char* kKeyRaceCount = "_mmm_sss_item_xxx_1277";
    static constexpr const char* kKeyActive = "_mmm_sss_item_xxx_1279";
    static constexpr const char* kKeyRaceName = "_mmm_sss_item_xxx_1280";
    static constexpr const char* kKeyScore = "_mmm_sss_item_xxx_1322";
    static constexpr const char* kKeyStartTime = "_mmm_sss_item_xxx_1295";
    static constexpr const char* kKeyEndTime = "_mmm_sss_item_xxx_1319";
    static constexpr const char* kKeyNextOpenTime = "_mmm_sss_item_xxx_1303";
    static constexpr const char* kKeyRivals = "_mmm_sss_item_xxx_1318";
    static constexpr const char* kKeyExtraListA = "_mmm_sss_item_xxx_1290";
    static constexpr const char* kKeyExtraListB = "_mmm_sss_item_xxx_1324";
    static constexpr const char* kKeyStartLevel = "_mmm_sss_item_xxx_1320";
    static constexpr const char* kKeyGames = "_mmm_sss_item_xxx_1323";
    static constexpr const char* kKeyLastLevel = "_mmm_sss_item_xxx_1291";

    // The rival names: a property list whose key "list_names" holds one rival per line,
    // "name,picture,country".
    static constexpr const char* kNamesAsset = "config/xml_name_list.plist";
    static constexpr const char* kNamesKey = "list_names";

    static constexpr std::size_t kMaxRivals = 49;
    static constexpr std::int64_t kRaceSeconds = 172800;       // two days of race
    static constexpr std::int64_t kOpenEverySeconds = 259200;  // race plus one day of pause
    static constexpr std::int64_t kPauseAfterReward = 86400;
    // Races open only before levels above this number.
    static constexpr int kLastLevelWithoutRace = 49;

    // Rewards by final rank (0-based).
    static constexpr const char* kRewardRank0 =
        "life_unlimited,12;coin_big,300;beforelineline,2;beforebombbomb,2;beforesame,2";
    static constexpr const char* kRewardRank1 =
        "life_unlimited,6;coin_big,300;beforelineline,2;beforebombbomb,2";
    static constexpr const char* kRewardRank2 =
        "life_unlimited,6;coin_big,200;beforelineline,1;beforebombbomb,1";
    static constexpr const char* kRewardRank3To9 = "life_unlimited,3;coin_big,200";
    static constexpr const char* kRewardRank10On = "life_unlimited,1;coin_little,50";

    std::int64_t race_count = 0;   // races opened so far
    std::int32_t active = 0;       // 1 from the opening until the reward is collected
    std::string race_name = "line";
    std::int32_t score = 0;        // the player's race points
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::int64_t next_open_time = 0;
    std::int64_t start_level = 0;  // stored, not read
    std::int64_t games = 0;        // score applications with points in this race
    std::int64_t last_level = 0;   // stored, not read
    std::vector<int> extra_list_a; // kept as read, written back unchanged
    std::vector<int> extra_list_b;
    std::vector<RankingRival> rivals;  // sorted by score, highest first
    // Race points earned in the level being played; not stored.
    std::int32_t pending_points = 0;

    // ---- storage ----
    // Reads the storage file; one of 9 characters or fewer keeps every field. Malformed
    // rival lines are skipped; at most kMaxRivals rivals are kept.
    void of_load();
    void of_save();
    // The text that of_save writes.
    std::string of_to_text() const;

    // ---- the race ----
    // A new race may open before level `level`: idle, the next opening time reached, and a
    // level above 49.
    bool can_open(int level) const;
    // Opens a race now and generates up to 49 rivals from the names asset (draws: one
    // removal per surplus line, then per rival its score and its chance). Saves.
    void of_open_new_race(std::int64_t level);
    // Time growth and catch-up of the rivals for the player's current level; saves only
    // when `save` is true.
    void of_update_rivals(bool save, int level);
    // Applies the player's points (an update first, then the rivals move by a step limit
    // that depends on the player's pace and rank). Saves.
    void of_add_score(int points, int level);
    // The bound of a moving rival's gain when the player's points are applied (games and
    // score already counted). With points: the small step (15 above 15 points, else 10)
    // when the player's games reach a pace band but the rank is below what that band
    // allows (the expected games: first place; 90 %: the top 6; 80 %: the top 11; 70 %:
    // the top 16; 60 %: the top 21), else the big step max(points, 20) + 10. Without
    // points: 5 while the race runs, 0 after its end.
    std::int64_t of_get_step_limit(int points, int level) const;
    // The player's 0-based rank.
    int of_get_rank() const;
    bool is_running() const;
    bool is_reward_waiting() const;
    // The reward text by final rank once the race has ended, then idle with the next
    // opening a day later (saved); empty text and no change otherwise.
    std::string of_collect_reward();
    // The reward text of a final rank.
    static std::string of_reward_of_rank(int rank);

    // Sorts the rivals by score, highest first.
    void of_sort_rivals();
};
