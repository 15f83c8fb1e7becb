/*
 * Runs one timed event whose fields are loaded from and saved to a single text file. Opening
 * resets the stage and sets both deadlines from one clock reading; a counted pass then raises the
 * stage, may bring the next opening forward, saves, and looks up a reward. The window check gates
 * both counting and the countdown.
 */
#include "events/SnowmanEvent.h"

#include "base/CountdownText.h"
#include "base/SaturatingMath.h"
#include "base/StoredText.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "platform/engine/Clock.h"

namespace {

constexpr std::size_t kMinSavedLength = 10;

std::int64_t now_seconds() { return eng::clock().wall_seconds(); }

}  // namespace

// The two lists pair by index, and the last milestone equals kFinalStage, so the last reward comes
// with completion.
SnowmanEvent::SnowmanEvent()
    : milestones{2, 6, 12},
      milestone_rewards{"life_unlimited,1", "life_unlimited,1;beforesame,1",
                        "life_unlimited,2;beforelineline,1;beforesame,1;hammer,1"} {}

// ---- storage ----

void SnowmanEvent::of_load() {
    const std::string text = TF::read_string(kFileName);
    if (text.size() < kMinSavedLength) return;
    // Written back with the next save: no text of a damaged file may form a tag there.
    event_name = stored_text::key_format(text, kKeyEventName);
    start_time = TF::leading_long(TF::key(text, kKeyStartTime));
    end_time = TF::leading_long(TF::key(text, kKeyEndTime));
    next_open_time = TF::leading_long(TF::key(text, kKeyNextOpenTime));
    start_level = TF::leading_long(TF::key(text, kKeyStartLevel));
    progress = TF::leading_long(TF::key(text, kKeyProgress));
}

std::string SnowmanEvent::of_to_text() const {
    std::string text;
    text += TF::create_key(kKeyEventName, event_name) + "\n";
    text += TF::create_key(kKeyStartTime, start_time) + "\n";
    text += TF::create_key(kKeyEndTime, end_time) + "\n";
    text += TF::create_key(kKeyNextOpenTime, next_open_time) + "\n";
    text += TF::create_key(kKeyStartLevel, start_level) + "\n";
    text += TF::create_key(kKeyProgress, progress) + "\n";
    return text;
}

void SnowmanEvent::of_save() { TF::write_string(kFileName, of_to_text()); }

// ---- rules ----

bool SnowmanEvent::can_open() const {
    if (now_seconds() < next_open_time) return false;
    const std::int64_t weekday = TFJava::of_get_weekday();  // 0 when the method is missing
    return weekday >= 1 && weekday <= 7;
}

bool SnowmanEvent::of_open_new_task(std::int64_t value) {
    const std::int64_t now = now_seconds();
    event_name = "snowman";
    start_time = now;
    end_time = sat::add(now, kWindowSeconds);
    next_open_time = sat::add(now, kOpenEverySeconds);
    start_level = value;
    progress = 0;
    of_save();
    return true;
}

bool SnowmanEvent::is_window_open() const {
    const std::int64_t now = now_seconds();
    // With both times still at their initial 0, the window is closed for any later clock value.
    return start_time <= now && now <= end_time;
}

bool SnowmanEvent::is_active() const { return is_window_open() && progress < kFinalStage; }

std::string SnowmanEvent::of_add_progress() {
    if (!is_window_open()) return {};
    const std::int64_t now = now_seconds();
    const std::int64_t old = progress;
    progress = sat::add(progress, 1);
    // Only ever shortens the wait. Completing 36000 s after the start leaves 223200 s, which
    // becomes 86400; a further pass in the same window finds no more than 86400 left and changes
    // nothing.
    if (old >= kFinalStage - 1 && sat::sub(next_open_time, now) > kPauseAfterComplete)
        next_open_time = sat::add(now, kPauseAfterComplete);
    of_save();
    // The exact match yields a reward only on the pass that reaches its stage: 6 returns the
    // second text, 7 returns nothing.
    for (std::size_t i = 0; i < milestones.size() && i < milestone_rewards.size(); ++i)
        if (progress == milestones[i]) return milestone_rewards[i];
    return {};
}

std::string SnowmanEvent::of_get_time_left() const {
    if (!is_window_open()) return {};
    return countdown_text(sat::sub(end_time, now_seconds()));
}
