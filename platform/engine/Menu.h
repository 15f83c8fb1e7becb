#pragma once
// Menu: a container of menu items that takes the touches on them. A touch that begins on an
// enabled, visible item is claimed (and swallowed); the item is selected while the finger
// is on it and activated when the touch ends on it. A disabled menu lets touches through.
// The menu stands at (0, 0) with anchor (0, 0); items keep the positions they are given.
#include <initializer_list>

#include "platform/engine/Events.h"
#include "platform/engine/MenuItem.h"

namespace eng {

class Menu : public Node {
public:
    // Null items are skipped.
    static Menu* make(std::initializer_list<MenuItem*> items = {});
    bool init() override;
    const char* kind() const override { return "Menu"; }

    bool add_item(MenuItem* item, int z = 0);
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    // The item under a world point (the top-most enabled, visible one), or null.
    MenuItem* item_at(Vec2 world) const;
    void on_enter() override;

private:
    void ensure_listener();
    bool enabled_ = true;
    RefPtr<MenuItem> selected_;
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
