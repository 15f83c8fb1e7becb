#pragma once
// Drives the game's saved state and the Java part's messages with arbitrary input, for the
// fuzz targets fuzz_saves and fuzz_java_messages and for the test that replays the inputs
// kept in tests/core/fuzz_regressions/. Each step returns "" when every check held, else a
// description of what broke.
//
// The caller sets a temporary writable folder first: every step empties it.
//
// load_saves(input): the input's first line is the control line, numbers separated by ","
// (a missing or empty field takes its default):
//   0 wall clock at start          1 today (Java day number)    2 yesterday
//   3 weekday                      4 seconds that pass next     5 today after them
//   6 seconds that pass after that 7 today then                 8 flags (1 tiny screen,
//   9 level points for the race                                   2 Java day methods missing)
// The rest is split at kSlotSeparator into the texts of the storage files, in the order of
// kSlotFiles (an empty text writes no file); after the files comes the app version the Java
// part answers. A fresh hub then starts (settings, holdings, every live event, the tracker,
// the level list and achievements), starts the next level, wins it, loses one, lets time
// pass through the race's end and the next openings, saves everything and reloads every
// state into fresh objects: the reload must give what was saved.
//
// play_messages(input): the input is split at NUL bytes into messages (the Java part's
// strings never hold one). Each goes to PlayerItems::of_buy_succ on a freshly started
// holdings and tracker; every tracking record sent must have exactly its lines, and the
// holdings and tracker saved afterwards must reload to the same state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "events/PhotoCollect.h"
#include "events/RankingRace.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/FuzzHub.h"
#include "tests/support/FuzzSupport.h"
#include "tests/support/FuzzSupport.h"

namespace savefuzz {

inline constexpr const char* kSlotSeparator = "\n####\n";

// Storage files in slot order; "" marks the slot of the daily task's file of the first day
// and "+" that of the day after the first pause.
inline const std::vector<std::string>& slot_files() {
    static const std::vector<std::string> files = {
        PlayerItems::kFileName,                 // 0 holdings
        EventTracker::kFileName,                // 1 tracker
        "",                                     // 2 daily task, first day
        SnowmanEvent::kFileName,                // 3
        TreasureStreak::kFileName,              // 4
        RankingRace::kFileName,                 // 5
        PhotoCollect::kFileName,                // 6
        std::string(LevelList::kProgressPrefix) + "001",  // 7 level progress
        Achievements::kKeyFirstPasses,          // 8 first-pass counter
        Achievements::of_claimed_file(Achievements::kListStar),     // 9
        Achievements::of_claimed_file(Achievements::kListSuccBox),  // 10
        "_mmm_sss_file_xxx_1272",               // 11 hub: last level started
        "_mmm_sss_file_xxx_1273",               // 12 hub: failures on it
        "ib_music",                             // 13
        "ib_sound",                             // 14
        PlayerItems::kSignFileName,             // 15 daily sign-in
        "_mmm_sss_file_xxx_1274",               // 16 hub: first use
        "_mmm_sss_file_xxx_1271",               // 17 hub: coin gifts given
        "+",                                    // 18 daily task, later day
    };
    return files;
}

namespace detail {

using fuzzsupport::split;

inline std::int64_t field(const std::vector<std::string>& f, std::size_t i, std::int64_t fallback) {
    return i < f.size() && !f[i].empty() ? TF::leading_long(f[i]) : fallback;
}

inline std::int64_t bounded(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return std::clamp(v, lo, hi);
}

// Removes every file of the writable folder.
inline void empty_writable_folder() {
    std::error_code ec;
    const std::filesystem::path dir(eng::files::writable_path());
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
}

// Writes the bytes as they are (a NUL included), as a damaged file may hold them.
inline void put_file(const std::string& name, const std::string& bytes) {
    std::ofstream(eng::files::writable_path() + name, std::ios::binary | std::ios::trunc) << bytes;
}

// The process's hub replaced by a fresh one for the scope, and the same draws for the same
// input, so that every finding reproduces.
using fuzzsupport::DrawScope;
using fuzzsupport::HubScope;

inline std::string tracker_text(const EventTracker& t) {
    return std::to_string(t.max_level) + "|" + std::to_string(t.last_level) + "|" + t.model_id +
           "|" + t.level_note + "|" + t.track_token + "|" + t.network + "|" + t.campaign + "|" +
           t.adgroup + "|" + t.creative + "|" + t.install_date + "|" + t.install_version;
}

// The tracker as a reload sees it: its texts are read with blanks and empty lines removed.
inline std::string tracker_text_as_read(EventTracker t) {
    for (std::string* s : {&t.model_id, &t.level_note, &t.track_token, &t.network, &t.campaign,
                           &t.adgroup, &t.creative, &t.install_date, &t.install_version})
        TF::format_string(*s);
    return tracker_text(t);
}

inline std::string progress_text(const LevelList& list) {
    std::string out;
    for (const LevelEntry& e : list.entries)
        out += std::to_string(e.number) + (e.unlocked ? "u" : "l") + std::to_string(e.stars) + "/" +
               std::to_string(e.best_score) + "/" + std::to_string(e.extra_value) +
               (e.extra_flag ? "t" : "f") + ";";
    return out;
}

inline std::string claimed_text(const Achievements& a) {
    std::string out;
    for (const auto* list : {&a.star, &a.succ_box}) {
        for (const Achievement& s : *list) out += s.claimed ? '1' : '0';
        out += '|';
    }
    return out;
}

inline std::string mismatch(const char* what, const std::string& saved, const std::string& reloaded) {
    return std::string(what) + " reloads differently:\n  saved:    " + saved.substr(0, 600) +
           "\n  reloaded: " + reloaded.substr(0, 600);
}

// Every line of a tracking record is "key=value"; the keys, in order.
inline std::vector<std::string> record_keys(const std::string& record) {
    std::vector<std::string> keys;
    for (const std::string& line : split(record, "\r\n")) {
        if (line.empty()) continue;
        keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

}  // namespace detail

inline std::string load_saves(const std::uint8_t* data, std::size_t size) {
    using namespace detail;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t eol = input.find('\n');
    const std::vector<std::string> c = TF::spilt(input.substr(0, eol), ",");
    const std::string rest = eol == std::string::npos ? std::string() : input.substr(eol + 1);
    std::vector<std::string> slots = split(rest, kSlotSeparator);

    // Clocks of phones can be anything within a few thousand years of now.
    constexpr std::int64_t kClockRange = std::int64_t{1} << 40;
    const std::int64_t start = bounded(field(c, 0, eng::Clock::kDefaultWallOrigin), -kClockRange, kClockRange);
    const std::int64_t today = field(c, 1, 20260101);
    const std::int64_t yesterday = field(c, 2, 20251231);
    const std::int64_t weekday = field(c, 3, 4);
    const std::int64_t pause1 = bounded(field(c, 4, 1000), 0, std::int64_t{1} << 33);
    const std::int64_t today2 = field(c, 5, today);
    const std::int64_t pause2 = bounded(field(c, 6, 200000), 0, std::int64_t{1} << 33);
    const std::int64_t today3 = field(c, 7, today2);
    const std::int64_t flags = field(c, 8, 0);
    const int points = static_cast<int>(bounded(field(c, 9, 24), -1000000, 1000000));
    const bool tiny = (flags & 1) != 0;

    eng::reset_engine();
    eng::set_log_echo(false);
    empty_writable_folder();
    eng::clock().reset();
    eng::clock().set_wall_seconds(start);
    eng::director().set_visible_size(tiny ? eng::Size{240, 320} : eng::Size{1080, 1920});
    DrawScope draws;

    eng::java::StandInScope java;
    java->answer_long("of_get_today_number", today);
    java->answer_long("of_get_yesterday_number", yesterday);
    java->answer_long("of_get_weekday", weekday);
    if ((flags & 2) != 0) {
        java->set_missing("of_get_today_number");
        java->set_missing("of_get_yesterday_number");
        java->set_missing("of_get_weekday");
    }

    const std::int64_t day1 = tiny ? DailyTask::kTinyScreenDay : ((flags & 2) ? 0 : today);
    const std::int64_t day2 = tiny ? DailyTask::kTinyScreenDay : ((flags & 2) ? 0 : today2);
    const auto& files = slot_files();
    for (std::size_t i = 0; i < files.size() && i < slots.size(); ++i) {
        if (slots[i].empty()) continue;
        std::string name = files[i];
        if (name.empty()) name = DailyTask::of_file_name(day1);
        if (name == "+") name = DailyTask::of_file_name(day2);
        put_file(name, slots[i]);
    }
    if (slots.size() > files.size()) java->answer_text("of_static_app_version_name", slots[files.size()]);

    std::string broken;
    {
        HubScope hub;
        hub->of_init_settings();
        hub->of_apply_setting_rewards();
        hub->of_tov_cal_date_used(0);

        PlayerItems& items = *hub->player_items;
        EventTracker& tracker = *hub->event_tracker;
        DailyTask& daily = *hub->daily_task;
        SnowmanEvent& snowman = *hub->snowman_event;
        TreasureStreak& streak = *hub->treasure_streak;
        RankingRace& race = *hub->ranking_race;
        PhotoCollect& photo = *hub->photo_collect;
        Achievements& achievements = *hub->achievements;

        if (!hub->level_list) return "no level list after start-up";
        if (race.rivals.size() > RankingRace::kMaxRivals) return "too many rivals loaded";
        if (achievements.star.empty() || achievements.succ_box.empty()) return "an empty achievements list";

        // What the home page and the map show.
        (void)items.of_get_life_second_string("en");
        (void)items.of_get_spin_time_string();
        (void)items.is_spin_free();
        (void)snowman.of_get_time_left();
        (void)streak.of_get_time_left();
        (void)streak.of_get_tier();
        (void)race.of_get_rank();
        (void)race.is_reward_waiting();
        (void)photo.is_complete();
        (void)achievements.of_get_current(Achievements::kListStar);
        (void)items.of_sign_award();
        tracker.of_track_level_start();

        // The next level: started, won for the first time, then the one after it lost.
        // The map's reload (of_set_level_model) replaces the list: always reached afresh.
        auto list_now = [&]() -> LevelList& { return *hub->level_list; };
        const int index = list_now().of_get_next_to_play();
        const int number = index + 1;
        if (items.lives > 0 || items.is_life_unlimited()) items.of_use_life();
        hub->of_start(index);
        streak.of_last_start_set(number);
        if (race.can_open(number)) race.of_open_new_race(number);
        if (streak.of_need_start(number)) streak.of_begin_streak();
        if (snowman.can_open()) snowman.of_open_new_task(list_now().of_get_last_unlocked() + 1);
        items.of_use_magic("hammer");
        daily.of_add_booster_used();

        eng::clock().set_wall_seconds(eng::clock().wall_seconds() + pause1);
        java->answer_long("of_get_today_number", today2);

        if (index >= 0 && static_cast<std::size_t>(index) < list_now().entries.size()) {
            LevelEntry& e = list_now().entries[static_cast<std::size_t>(index)];
            const bool first = e.best_score < 1;
            e.best_score = std::max<std::int64_t>(e.best_score, 1500);
            e.stars = std::max<std::int64_t>(e.stars, 2);
            hub->of_unlock_next_level();
            list_now().of_save_progress();
            daily.of_add_played();
            daily.of_add_won();
            if (first) {
                achievements.of_add_key(Achievements::kKeyFirstPasses);
                items.of_award_by_string(snowman.of_add_progress());
                streak.of_pass_level(number);
                race.pending_points = points;
                race.of_add_score(points, number);
                items.of_award_by_string(photo.of_right_done(std::to_string(number % 16)));
            }
            hub->of_set_level_model("001");
            hub->of_claim_achievement(Achievements::kListStar,
                                      achievements.of_get_current_index(Achievements::kListStar));
            hub->of_claim_achievement(Achievements::kListSuccBox,
                                      achievements.of_get_current_index(Achievements::kListSuccBox));
        }
        tracker.of_track_level_succ();

        hub->of_next();
        streak.of_last_start_set(number + 1);
        daily.of_add_played();
        streak.of_fail();
        race.of_add_score(0, number + 1);
        tracker.of_track_level_fail();

        // Past the race's end and the next openings.
        eng::clock().set_wall_seconds(eng::clock().wall_seconds() + pause2);
        java->answer_long("of_get_today_number", today3);
        race.of_update_rivals(true, number + 1);
        items.of_award_by_string(race.of_collect_reward());
        if (snowman.can_open()) snowman.of_open_new_task(number + 1);
        if (streak.of_need_start(number + 2)) streak.of_begin_streak();
        items.of_refill_lives();
        (void)items.of_get_life_second_string("zh");
        (void)items.of_get_spin_time_string();
        if (items.is_spin_free()) items.of_set_spin_time(true);

        // Everything saved, then reloaded into fresh objects.
        items.of_save();
        tracker.of_save();
        daily.of_save();
        snowman.of_save();
        streak.of_save();
        race.of_save();
        photo.of_save();
        LevelList& list = list_now();
        list.of_save_progress();
        achievements.of_save();

        PlayerItems items2;
        items2.of_load();
        if (items2.of_to_text() != items.of_to_text())
            return mismatch("holdings", items.of_to_text(), items2.of_to_text());
        EventTracker tracker2;
        tracker2.of_load();
        if (tracker_text(tracker2) != tracker_text_as_read(tracker))
            return mismatch("tracker", tracker_text_as_read(tracker), tracker_text(tracker2));
        DailyTask daily2(hub->event_context());
        daily2.of_load();
        if (daily2.of_to_text() != daily.of_to_text())
            return mismatch("daily task", daily.of_to_text(), daily2.of_to_text());
        SnowmanEvent snowman2;
        snowman2.of_load();
        if (snowman2.of_to_text() != snowman.of_to_text())
            return mismatch("snowman", snowman.of_to_text(), snowman2.of_to_text());
        TreasureStreak streak2;
        streak2.of_load();
        TreasureStreak expected = streak;
        if (expected.last_started != expected.last_passed) expected.streak_count = 0;
        if (streak2.of_to_text() != expected.of_to_text())
            return mismatch("treasure streak", expected.of_to_text(), streak2.of_to_text());
        RankingRace race2;
        race2.of_load();
        if (race2.of_to_text() != race.of_to_text())
            return mismatch("ranking race", race.of_to_text(), race2.of_to_text());
        PhotoCollect photo2;
        photo2.of_load();
        if (photo2.of_to_text() != photo.of_to_text())
            return mismatch("photo collection", photo.of_to_text(), photo2.of_to_text());
        LevelList list2("001");
        list2.of_init_from_asset();
        list2.of_load_progress();
        if (progress_text(list2) != progress_text(list))
            return mismatch("level progress", progress_text(list), progress_text(list2));
        Achievements achievements2;
        achievements2.of_load_all(list.of_get_last_unlocked() + 1);
        if (claimed_text(achievements2) != claimed_text(achievements))
            return mismatch("achievements", claimed_text(achievements), claimed_text(achievements2));
    }
    eng::reset_engine();
    return broken;
}

inline std::string play_messages(const std::uint8_t* data, std::size_t size) {
    using namespace detail;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> messages = split(input, std::string(1, '\0'));
    if (messages.size() > 64) messages.resize(64);

    eng::reset_engine();
    eng::set_log_echo(false);
    empty_writable_folder();
    eng::clock().reset();
    eng::director().set_visible_size(eng::Size{1080, 1920});
    DrawScope draws;
    eng::java::StandInScope java;
    java->answer_long("of_get_today_number", 20260101);
    java->answer_text("of_static_app_version_name", "1.2.3");

    HubScope hub;
    hub->visible_size = VisibleSize{1080, 1920};
    PlayerItems& items = *hub->player_items;
    EventTracker& tracker = *hub->event_tracker;
    items.of_load();
    tracker.of_load();
    const std::vector<std::string> header = record_keys(tracker.of_get_tov_string("x"));

    for (const std::string& message : messages) {
        const std::int64_t coins = items.coins;
        java->clear_calls();
        items.of_buy_succ(message);
        if (items.coins < coins) return "a message took coins";
        if (items.video_state < 0 || items.video_state > 3) return "video state out of range";
        for (const auto& call : java->calls_of("of_satcic_norrel_track")) {
            std::vector<std::string> want = header;
            for (const char* k : {"ad_pid", "ad_adtype", "ad_adnet", "ad_page"}) want.push_back(k);
            if (record_keys(call.text) != want)
                return "an ad message changed the lines of its record:\n" + call.text.substr(0, 2000);
        }
        if (tracker.track_token.find('[') != std::string::npos) return "a bracket in the attribution";
    }

    items.of_save();
    tracker.of_save();
    PlayerItems items2;
    items2.of_load();
    if (items2.of_to_text() != items.of_to_text())
        return mismatch("holdings", items.of_to_text(), items2.of_to_text());
    EventTracker tracker2;
    tracker2.of_load();
    if (tracker_text(tracker2) != tracker_text_as_read(tracker))
        return mismatch("tracker", tracker_text_as_read(tracker), tracker_text(tracker2));
    // A record built after the reload has the header's lines and nothing else.
    if (record_keys(tracker2.of_get_tov_string("x")) != header)
        return "the reloaded attribution changed the record's lines";
    return {};
}

// Fuzz-target set-up, once per process: a fresh writable folder in memory (every save is
// written through and synced, so a folder on disk slows runs down), removed at exit, and the
// project's assets as the asset root.
inline void use_scratch_folder(const char* target) {
    static const bool ready = [target] {
        std::string in_memory = std::string("/dev/shm/") + target + "_XXXXXX";
        std::string on_disk = std::string("/tmp/") + target + "_XXXXXX";
        const char* made = mkdtemp(in_memory.data());
        if (!made) made = mkdtemp(on_disk.data());
        if (!made) std::abort();
        static const std::string path = made;
        eng::files::set_writable_path(path);
        eng::files::set_asset_roots({std::string(GAME_SOURCE_DIR) + "/assets"});
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        });
        return true;
    }();
    (void)ready;
}

// Stops the fuzz run with the broken invariant.
inline void abort_when_broken(const char* target, const std::string& broken) {
    if (broken.empty()) return;
    std::fprintf(stderr, "%s: %s\n", target, broken.c_str());
    std::abort();
}

}  // namespace savefuzz
