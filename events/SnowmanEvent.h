#pragma once
// SnowmanEvent: the one-day snowman event. Every level won for the first time inside the
// window adds one stage; stages 2, 6 and 12 carry a reward, and at 12 the event is complete.
// A new event can open three days after the previous one started, or one day after the
// player completed it, whichever comes first.
//
// The hub owns the one instance (`tov_game->snowman_event`) for the life of the process.
// "Now" is the engine's wall clock in whole seconds, read afresh by every operation; the
// window is open when start_time <= now <= end_time. Every change is saved at once.
#include <cstdint>
#include <string>
#include <vector>

class SnowmanEvent {
public:
    static constexpr const char* kFileName = "_mmm_sss_file_xxx_1340";
    static constexpr const char* kKeyEventName = "_mmm_sss_item_xxx_1317";
    static constexpr const char* kKeyStartTime = "_mmm_sss_item_xxx_1295";
    static constexpr const char* kKeyEndTime = "_mmm_sss_item_xxx_1319";
    static constexpr const char* kKeyNextOpenTime = "_mmm_sss_item_xxx_1287";
    static constexpr const char* kKeyStartLevel = "_mmm_sss_item_xxx_1320";
    static constexpr const char* kKeyProgress = "_mmm_sss_item_xxx_1321";

    static constexpr std::int64_t kWindowSeconds = 86400;
    static constexpr std::int64_t kOpenEverySeconds = 259200;
    // After completion the next event may open this soon.
    static constexpr std::int64_t kPauseAfterComplete = 86400;
    // The stage at which the snowman is complete.
    static constexpr std::int64_t kFinalStage = 12;

    SnowmanEvent();

    std::string event_name = "snowman";
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::int64_t next_open_time = 0;
    std::int64_t start_level = 10;  // stored, not read
    std::int64_t progress = 0;      // the snowman's stage
    // Stages that carry a reward, and their award texts in the same order (not stored).
    std::vector<std::int64_t> milestones;
    std::vector<std::string> milestone_rewards;

    // ---- storage ----
    // Reads the storage file; one of 9 characters or fewer keeps every field.
    void of_load();
    void of_save();
    // The text that of_save writes.
    std::string of_to_text() const;

    // ---- rules ----
    // A new event may start: the next opening time reached and the Java part answers a
    // weekday 1..7 (false when its method is missing). No level limit here.
    bool can_open() const;
    // Starts an event now; `value` is the last unlocked level's index + 1. Saves; true.
    bool of_open_new_task(std::int64_t value);
    // Counts one first pass inside the window and saves; the reward of a milestone reached,
    // else empty text. Completing the snowman brings the next opening within a day. Nothing
    // happens when the window is closed.
    std::string of_add_progress();
    // The window is open and the snowman is not complete.
    bool is_active() const;
    // "h:mm:ss" from one hour on, else "m:ss"; empty text when the window is closed.
    std::string of_get_time_left() const;
    // The window is open.
    bool is_window_open() const;
};
