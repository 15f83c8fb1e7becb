/*
 * Forwards each request from the level scene to the opener registered for it in one shared
 * EventDialogs object, and hands the result back unchanged.
 */
#include "scene/EventDialogs.h"

DialogBase* EventDialogs::open_treasure_exit(eng::Layer* parent, int z, DialogListener* listener) const {
    // Calling an empty std::function throws std::bad_function_call, so the opener is tested first
    // and null stands for "nothing to show"; the other methods follow the same pattern.
    return treasure_exit ? treasure_exit(parent, z, listener) : nullptr;
}

DialogBase* EventDialogs::open_treasure_show(eng::Layer* parent, int z, DialogListener* listener) const {
    return treasure_show ? treasure_show(parent, z, listener) : nullptr;
}

std::unique_ptr<SnowmanPanel> EventDialogs::make_snowman_panel(eng::Layer* owner) const {
    return snowman_panel ? snowman_panel(owner) : nullptr;
}

DialogBase* EventDialogs::open_race_result(eng::Layer* parent, int z, DialogListener* listener) const {
    return race_result ? race_result(parent, z, listener) : nullptr;
}

DialogBase* EventDialogs::open_snowman_start(eng::Layer* parent, int z, DialogListener* listener) const {
    return snowman_start ? snowman_start(parent, z, listener) : nullptr;
}

DialogBase* EventDialogs::open_race_start(eng::Layer* parent, int z, DialogListener* listener) const {
    return race_start ? race_start(parent, z, listener) : nullptr;
}

DialogBase* EventDialogs::open_seven_day(eng::Layer* parent, int z, DialogListener* listener) const {
    return seven_day ? seven_day(parent, z, listener) : nullptr;
}

// Returns a reference to the single instance, so openers assigned through it are seen by later
// callers; a copy would not register anything.
EventDialogs& event_dialogs() {
    static EventDialogs dialogs;
    return dialogs;
}
