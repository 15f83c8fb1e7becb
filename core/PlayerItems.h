#pragma once
// PlayerItems: the player's wallet and everything that belongs to it: coins, lives with
// their refill timer, the end of unlimited lives, the last free spin of the wheel, the six
// boosters (MagicTool), the owned roles, the booster-charge settings of the current level,
// the rewarded-video state and the continue-wait flag. The hub owns the one instance
// (`tov_game->player_items`) and loads it once at start; every change is saved at once to the
// storage file "_mmm_sss_file_xxx_1345".
//
// Times are whole seconds of the engine's wall clock, read afresh by each operation.
//
// Implementation split by role:
//   PlayerItems.cpp          construction, load and save, lives, labels, spin, daily sign-in
//   PlayerItems_magic.cpp    boosters: lookup, use, level allowances, charge settings
//   PlayerItems_award.cpp    granting an award text
//   PlayerItems_messages.cpp purchases reported by the Java part
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MagicTool.h"

class PlayerItems {
public:
    // Storage file of the holdings and its keys.
    static constexpr const char* kFileName = "_mmm_sss_file_xxx_1345";
    static constexpr const char* kKeyCoins = "_mmm_sss_item_xxx_1289";
    static constexpr const char* kKeySecondBalance = "_mmm_sss_item_xxx_1292";
    static constexpr const char* kKeyLives = "_mmm_sss_item_xxx_1293";
    static constexpr const char* kKeyLifeTimerStart = "_mmm_sss_item_xxx_1282";
    static constexpr const char* kKeyLastSpinTime = "_mmm_sss_item_xxx_1285";
    static constexpr const char* kKeyUnlimitedLifeEnd = "_mmm_sss_item_xxx_1296";
    static constexpr const char* kKeyContinueWait = "_mmm_sss_item_xxx_1276";
    static constexpr const char* kKeyRoles = "_mmm_sss_item_xxx_1288";
    static constexpr const char* kKeyCurrentRole = "_mmm_sss_item_xxx_1301";
    // Daily sign-in file and its keys: the day of the last sign-in (yyyymmdd), the run length.
    static constexpr const char* kSignFileName = "signed_days_count";
    static constexpr const char* kKeySignDay = "_mmm_sss_item_xxx_1302";
    static constexpr const char* kKeySignRun = "_mmm_sss_item_xxx_1283";

    // Seconds between two free spins of the wheel.
    static constexpr std::int64_t kSpinPeriod = 7200;

    // Rewarded-video states.
    static constexpr int kVideoIdle = 0;
    static constexpr int kVideoPlaying = 1;
    static constexpr int kVideoRewarded = 2;
    static constexpr int kVideoEndedWithoutReward = 3;

    PlayerItems();
    ~PlayerItems();
    PlayerItems(const PlayerItems&) = delete;
    PlayerItems& operator=(const PlayerItems&) = delete;

    // ---- storage ----

    // Reads the storage file. A file shorter than 20 characters is a first run: the spin
    // time is set to now and saved, everything else keeps its default. Otherwise every key
    // is read (a missing key reads as 0, a role shorter than 3 characters as "role1") and
    // each booster reads its own record.
    void of_load();
    // Writes the whole storage file: the nine holdings records, then the six booster records.
    void of_save();
    // The text that of_save writes.
    std::string of_to_text() const;

    // ---- lives ----

    // Adds the lives the refill timer has earned. At or above max_lives the timer restarts
    // at now (nothing saved). Saves and returns true when lives were added.
    bool of_refill_lives();
    // Refills, then takes one life unless unlimited lives run (never below 0). Saves;
    // always true (callers test for a life first).
    bool of_use_life();
    // unlimited_life_end >= now.
    bool is_life_unlimited() const;
    // Countdown of unlimited lives, else the time to the next life, else "F" when full
    // ("M" when the language is "zh"). "m:ss", or "h:mm:ss" from one hour on.
    std::string of_get_life_second_string(const std::string& language) const;
    // n hours more of unlimited lives from max(unlimited_life_end, now), lives filled up to
    // max_lives. Does not save.
    void of_add_life_free(std::int64_t hours);

    // ---- the spin wheel ----

    // Time to the next free spin ("m:ss" / "h:mm:ss"), or "R" when a free spin is due.
    std::string of_get_spin_time_string() const;
    // True from kSpinPeriod whole seconds after the last spin on.
    bool is_spin_free() const;
    // With `spun` true: the last spin is now, saved. The other two are not used.
    void of_set_spin_time(bool spun, bool unused_a = false, bool unused_b = false);

    // ---- awards (entries "name,count" separated by ";") ----

    // Grants every well-formed entry of the award text, then saves once (also when nothing
    // was granted). Malformed entries and unknown names are skipped.
    void of_award_by_string(const std::string& text);

    // ---- boosters ----

    // The record named exactly `name`; an unknown name gives the first record ("hammer");
    // null only when there are no records.
    MagicTool* of_get_magic(const std::string& name);
    // Takes one of the named booster: false (and nothing changed) when there is none;
    // otherwise count - 1, saved, counted by the event tracker, true.
    bool of_use_magic(const std::string& name);
    // Some record is both selected and allowed in play.
    bool has_magic_selected() const;
    // The level's booster allowances from its "magic_select" and "magic_gaming" keys (plain
    // substring tests of each name), selections and buttons cleared, then the charge settings.
    void of_set_level_config(const std::string& level_text);
    // The level's booster-charge settings, corrected into their ranges.
    void of_init_magic_charge(const std::string& level_text);

    // ---- purchases reported by the Java part (implemented with the message dispatcher) ----
    void of_buy_succ(const std::string& message);

    // ---- daily sign-in ----

    // The sign-in day to grant now: -1 when already signed in today, the next day of the run
    // (up to 7) when the last sign-in was yesterday, else 1.
    int of_get_sign_day();
    // Signs in: stores today and the day, grants its reward, saves; returns the day, or -1
    // (nothing changed) when already signed in today.
    int of_sign_award();

    // 70 for any argument.
    int of_get_fixed_value(int) const { return 70; }

    // ---- fields ----
    std::string file_name = kFileName;
    std::int64_t max_lives = 5;
    std::int64_t life_period = 900;
    std::int64_t coins = 100;
    std::int64_t second_balance = 0;
    std::int64_t lives = 5;
    std::int64_t life_timer_start = 0;
    std::int64_t last_spin_time = 0;
    std::int64_t unlimited_life_end = 0;
    // The six boosters in their fixed order; the records stay at their addresses for the
    // life of the holdings (screens keep pointers to them).
    std::vector<std::unique_ptr<MagicTool>> magic_tools;
    std::string roles = "role1";
    std::string current_role = "role1";
    bool charge_enabled = true;
    int charge_need = 150;
    int charge_tool = 5;
    int charge_color = 0;
    int charge_count = 0;
    int charge_price = 100;
    int video_state = kVideoIdle;
    double video_start_time = 0;
    std::int64_t continue_wait = 0;

private:
    // Today and yesterday as yyyymmdd (20000101 for both on a tiny screen).
    static std::int64_t today_number();
    static std::int64_t yesterday_number();
};
