#include "scene/EventDialogs.h"

DialogBase* EventDialogs::open_treasure_exit(eng::Layer* parent, int z, DialogListener* listener) const {
    return treasure_exit ? treasure_exit(parent, z, listener) : nullptr;
}

EventDialogs& event_dialogs() {
    static EventDialogs dialogs;
    return dialogs;
}
