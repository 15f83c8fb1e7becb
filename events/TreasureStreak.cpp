#include "events/TreasureStreak.h"

#include <algorithm>

#include "base/CountdownText.h"
#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "platform/engine/Clock.h"

namespace {

// A saved state this short (or missing) is no state at all.
constexpr std::size_t kMinSavedLength = 10;

std::int64_t now_seconds() { return eng::clock().wall_seconds(); }

}  // namespace

// ---- storage ----

void TreasureStreak::of_load() {
    const std::string text = TF::read_string(file_name);
    if (text.size() < kMinSavedLength) return;
    start_time = TF::leading_long(TF::key(text, kKeyStartTime));
    end_time = TF::leading_long(TF::key(text, kKeyEndTime));
    last_passed = TF::leading_int(TF::key(text, kKeyLastPassed));
    streak_count = TF::leading_int(TF::key(text, kKeyStreakCount));
    last_started = TF::leading_int(TF::key(text, kKeyLastStarted));
    // A level was started after the last counted pass and never won.
    if (last_started != last_passed) streak_count = 0;
}

std::string TreasureStreak::of_to_text() const {
    std::string text;
    text += TF::create_key(kKeyStartTime, start_time);
    text += TF::create_key(kKeyEndTime, end_time);
    text += TF::create_key(kKeyLastPassed, last_passed);
    text += TF::create_key(kKeyStreakCount, streak_count);
    text += TF::create_key(kKeyLastStarted, last_started);
    return text;
}

void TreasureStreak::of_save() { TF::write_string(file_name, of_to_text()); }

// ---- rules ----

bool TreasureStreak::of_need_start(int level) const {
    if (level < kFirstOfferLevel) return false;
    if (is_active()) return false;
    if (sat::sub(now_seconds(), end_time) < kWindowSeconds) return false;
    // Only the low 32 bits of the Java answer count; a missing method answers 0.
    const auto weekday = static_cast<std::int32_t>(TFJava::of_get_weekday());
    return weekday >= 1 && weekday <= 7;
}

void TreasureStreak::of_begin_streak() {
    const std::int64_t now = now_seconds();
    last_passed = -1;
    streak_count = 0;
    start_time = now;
    end_time = sat::add(now, kWindowSeconds);
    of_save();
}

bool TreasureStreak::is_active() const {
    const std::int64_t now = now_seconds();
    return start_time <= now && now <= end_time;
}

int TreasureStreak::of_tier_of_count(std::int64_t count) {
    if (count <= 0) return 0;
    if (count <= 2) return 1;
    if (count <= 5) return 2;
    if (count <= 9) return 3;
    if (count <= 14) return 4;
    return 5;
}

int TreasureStreak::of_get_tier() const {
    return is_active() ? of_tier_of_count(streak_count) : 0;
}

std::string TreasureStreak::of_get_time_left() const {
    if (!is_active()) return "00:00";
    return countdown_text(sat::sub(end_time, now_seconds()));
}

bool TreasureStreak::of_pass_level(int level) {
    if (!is_active()) return false;
    const int old_tier = of_get_tier();
    // Level numbers are compared in 64 bits: a saved last_passed may be the largest int.
    const bool follows = last_passed == -1 ||
                         static_cast<std::int64_t>(level) == std::int64_t{last_passed} + 1;
    // A pass that does not follow the last counted one breaks the run: 0, not 1.
    const std::int32_t count =
        follows ? static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{streak_count} + 1,
                                                                   INT32_MAX))
                : 0;
    last_passed = level;
    streak_count = count;
    of_save();
    return is_active() && of_get_tier() > old_tier;
}

void TreasureStreak::of_fail() {
    last_passed = -1;
    streak_count = 0;
    of_save();
}

void TreasureStreak::of_last_start_set(int level) {
    last_started = level;
    of_save();
}
