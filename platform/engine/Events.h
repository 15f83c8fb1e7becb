#pragma once
// Touch and keyboard input. The host (or a test) injects touches and keys into the one
// event dispatcher, events(); listeners registered for a node receive them while that node
// is running, not paused, and part of the scene at the top of the director's stack.
//
// Touches, one by one: for each new touch the listeners are asked in priority order; a
// listener whose on_began returns true claims the touch and gets its moves, its end or its
// cancellation. A claiming listener that swallows stops the others from being asked.
// Scene-graph priority: the node drawn last (on top) is asked first. Listeners with a fixed
// priority go before (negative) or after (positive) every scene-graph listener.
//
// Keys: every key listener gets the key, top-most first, until one stops propagation.
//
// The node and the listener are kept alive while a handler runs, so a handler may close its
// own dialog or replace the scene.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace eng {

class Node;

// Key codes the game reacts to (the host maps its keys to these).
enum class KeyCode : int {
    none = 0,
    back = 6,       // the phone's back key; Escape on a desktop
    escape = 6,
    backspace = 7,
    enter = 35,
    space = 59,
};

// One finger. Locations are in world coordinates (origin bottom-left of the visible area);
// "in view" locations are the host window's coordinates, origin top-left, y downwards.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 start_location;
    Vec2 previous_location;

    Vec2 location_in_view() const;
    Vec2 start_location_in_view() const;
    Vec2 previous_location_in_view() const;
    Vec2 delta() const { return location - previous_location; }
};

// What a handler learns about the event besides the touch or key.
class Event {
public:
    // The node of the listener being called (null for fixed-priority listeners).
    Node* current_target() const { return current_target_; }
    // Keys: no further listener gets this key. (Touches use swallowing instead.)
    void stop_propagation() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    Node* current_target_ = nullptr;
    bool stopped_ = false;
};

class Listener : public Ref {
public:
    // A disabled listener is skipped.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    Node* node() const { return node_; }
    bool registered() const { return registered_; }

protected:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // not retained; the dispatcher forgets listeners of freed nodes
    int fixed_priority_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
    std::uint64_t order_ = 0;
};

class TouchListener : public Listener {
public:
    static TouchListener* make();
    // Returns true to claim the touch. Without on_began nothing is claimed.
    std::function<bool(Touch*, Event*)> on_began;
    std::function<void(Touch*, Event*)> on_moved;
    std::function<void(Touch*, Event*)> on_ended;
    std::function<void(Touch*, Event*)> on_cancelled;
    // When set, a claimed touch is not offered to lower listeners.
    bool swallow = false;
};

class KeyboardListener : public Listener {
public:
    static KeyboardListener* make();
    std::function<void(KeyCode, Event*)> on_pressed;
    std::function<void(KeyCode, Event*)> on_released;
};

class EventDispatcher {
public:
    // Registers a listener for a node (scene-graph priority). A listener is registered once;
    // registering it again, or with a null node, is refused.
    bool add(Listener* listener, Node* node);
    // Registers a listener with a fixed priority (not 0).
    bool add_fixed(Listener* listener, int priority);
    void remove(Listener* listener);
    // Removes every listener of a node (not of its children).
    void remove_for(Node* node);
    void remove_all();
    std::size_t listener_count() const;

    // ---- input from the host, in world coordinates ----
    void touch_began(int id, Vec2 p);
    void touch_moved(int id, Vec2 p);
    void touch_ended(int id, Vec2 p);
    void touch_cancelled(int id, Vec2 p);
    // A tap: began and ended at one point.
    void tap(Vec2 p, int id = 0);
    void key_pressed(KeyCode code);
    void key_released(KeyCode code);
    // Both, as a key press on a phone.
    void key(KeyCode code) { key_pressed(code); key_released(code); }

    // The touches that are down now.
    std::size_t active_touch_count() const { return touches_.size(); }

private:
    struct Active {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimed;
    };
    template <class L>
    std::vector<RefPtr<L>> ordered();
    void finish_touch(int id, Vec2 p, bool cancelled);
    void compact();

    std::vector<RefPtr<Listener>> listeners_;
    std::map<int, Active> touches_;
    std::uint64_t next_order_ = 0;
    int dispatching_ = 0;
};

// The process-wide dispatcher.
EventDispatcher& events();

}  // namespace eng
