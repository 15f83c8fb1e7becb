/*
 * Keeps the targets and counters of one day in memory and stores them in a file named after that
 * day. Each counting call rolls over to a new day if needed, adds one and saves the whole record.
 * Saving checks the day once more, since it can change in between. All of this rests on the
 * remembered loaded day, so of_load has to run before the first count.
 */
#include "events/DailyTask.h"

#include <utility>

#include "base/TF.h"
#include "base/TFJava.h"
#include "platform/engine/Random.h"

namespace {

constexpr std::size_t kMinSavedLength = 10;

std::int64_t plus_one(std::int64_t v) { return v == INT64_MAX ? v : v + 1; }

}  // namespace

DailyTask::DailyTask(EventContext context) : context_(std::move(context)) {}

// The screen is asked on each call, so an answer that changes after a load looks like a change of
// day to of_roll_day.
std::int64_t DailyTask::of_get_today() const {
    if (context_.is_tiny_screen()) return kTinyScreenDay;
    return TFJava::of_get_today_number();
}

std::string DailyTask::of_file_name(std::int64_t day) { return kFilePrefix + TF::tostring(day); }

// ---- storage ----

void DailyTask::of_load() {
    const std::int64_t day = of_get_today();
    const std::string text = TF::read_string(of_file_name(day));
    // Set for a stored day and a new one alike, so that of_roll_day has a day to compare with.
    loaded_day_ = day;
    has_loaded_day_ = true;
    if (text.size() >= kMinSavedLength) {
        target_played = TF::leading_long(TF::key(text, kKeyTargetPlayed));
        target_won = TF::leading_long(TF::key(text, kKeyTargetWon));
        target_boosters = TF::leading_long(TF::key(text, kKeyTargetBoosters));
        target_three_stars = TF::leading_long(TF::key(text, kKeyTargetThreeStars));
        played = TF::leading_long(TF::key(text, kKeyPlayed));
        won = TF::leading_long(TF::key(text, kKeyWon));
        boosters_used = TF::leading_long(TF::key(text, kKeyBoostersUsed));
        three_star_wins = TF::leading_long(TF::key(text, kKeyThreeStarWins));
        done = TF::key_format(text, kKeyDone) == "true";
        return;
    }
    // A new day: exactly one target.
    target_played = target_won = target_boosters = target_three_stars = 0;
    switch (eng::rand() % 4) {
        case 0: target_played = 10; break;
        case 1: target_won = 7; break;
        case 2: target_three_stars = 5; break;
        default: target_boosters = 1; break;
    }
    // Written to the day just read, whatever the clock says by now.
    TF::write_string(of_file_name(day), of_to_text());
}

// Each record here is read back by its key in of_load. A new field needs both places, and a daily
// counter also needs its reset in of_clear_counters.
std::string DailyTask::of_to_text() const {
    std::string text;
    text += TF::create_key(kKeyTargetPlayed, target_played) + "\n";
    text += TF::create_key(kKeyTargetWon, target_won) + "\n";
    text += TF::create_key(kKeyTargetBoosters, target_boosters) + "\n";
    text += TF::create_key(kKeyTargetThreeStars, target_three_stars) + "\n";
    text += TF::create_key(kKeyPlayed, played) + "\n";
    text += TF::create_key(kKeyWon, won) + "\n";
    text += TF::create_key(kKeyBoostersUsed, boosters_used) + "\n";
    text += TF::create_key(kKeyThreeStarWins, three_star_wins) + "\n";
    text += TF::create_key(kKeyDone, std::string(done ? "true" : "false")) + "\n";
    return text;
}

// of_roll_day and of_load write their files directly instead of calling this method, which keeps a
// save from re-entering itself.
void DailyTask::of_save() {
    if (of_roll_day()) return;  // the old day was written and the new one started
    const std::int64_t day = of_get_today();
    TF::write_string(of_file_name(day), of_to_text());
    loaded_day_ = day;
    has_loaded_day_ = true;
}

bool DailyTask::of_roll_day() {
    if (!has_loaded_day_) return false;
    const std::int64_t day = of_get_today();
    // Any difference counts as a change, also a day number that goes back after a clock change;
    // of_load then looks for that earlier day's file.
    if (day == loaded_day_) return false;
    // What was counted belongs to the day it was counted on.
    TF::write_string(of_file_name(loaded_day_), of_to_text());
    // Must come before of_load, which leaves the counters alone when it finds no record: the old
    // day's numbers would otherwise be saved as the new day's.
    of_clear_counters();
    of_load();
    return true;
}

void DailyTask::of_clear_counters() {
    played = won = boosters_used = three_star_wins = 0;
    done = false;
}

// ---- counting ----

void DailyTask::of_add_played() {
    // If the day changes after this check, the roll inside of_save writes the raised count to the
    // old day's file.
    of_roll_day();
    played = plus_one(played);
    of_save();
}

void DailyTask::of_add_won() {
    of_roll_day();
    won = plus_one(won);
    of_save();
}

void DailyTask::of_add_three_star_win() {
    of_roll_day();
    three_star_wins = plus_one(three_star_wins);
    of_save();
}

void DailyTask::of_add_booster_used() {
    of_roll_day();
    boosters_used = plus_one(boosters_used);
    of_save();
}
