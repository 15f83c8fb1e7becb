#pragma once
// Widget: the base of the UI widgets that layouts are made of (buttons, texts, images, bars,
// panels, scroll and list views). A widget can be enabled or disabled and, when touch is
// enabled, takes touches itself: a touch that begins inside it (and inside every clipping
// ancestor) is claimed and, by default, swallowed; the widget reports began, moved, ended
// (released inside) or canceled (released outside, or taken away) to its touch callback.
// A disabled, hidden or not-running widget lets touches through.
//
// Take a node as a widget of some kind with eng::as<eng::ui::Button>(node): null for a node
// of another kind.
#include <functional>

#include "platform/engine/Events.h"
#include "platform/engine/Node.h"

namespace eng::ui {

enum class TouchEventType { began = 0, moved = 1, ended = 2, canceled = 3 };

class Widget : public Node {
public:
    static Widget* make();
    Widget();
    ~Widget() override;
    const char* kind() const override { return "Widget"; }

    bool enabled() const { return enabled_; }
    virtual void set_enabled(bool on) { enabled_ = on; }
    bool touch_enabled() const { return touch_enabled_; }
    void set_touch_enabled(bool on);
    bool swallow_touches() const { return swallow_; }
    void set_swallow_touches(bool on);
    // True while a touch that began on the widget is over it.
    bool highlighted() const { return highlighted_; }

    // True when the world point lies on the widget's content rectangle.
    virtual bool hit_test(Vec2 world) const;
    // True when no clipping ancestor (a clipping panel or scroll view) hides the point.
    bool clipping_parents_contain(Vec2 world) const;

    // Where the current (or last) touch began, moved and ended, in world coordinates.
    Vec2 touch_began_position() const { return began_; }
    Vec2 touch_moved_position() const { return moved_; }
    Vec2 touch_ended_position() const { return ended_; }

    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    void set_touch_callback(TouchCallback cb) { touch_cb_ = std::move(cb); }

    void on_enter() override;
    void describe(std::string& out) const override;

protected:
    // Hooks for the kinds: a touch began (already claimed), moved, and ended inside or not.
    virtual void pressed(Touch*) {}
    virtual void dragged(Touch*) {}
    virtual void released(Touch*, bool inside) {}
    void emit(TouchEventType type);

private:
    void ensure_listener();
    bool handle_began(Touch* t);
    void handle_moved(Touch* t);
    void handle_ended(Touch* t, bool cancelled);

    bool enabled_ = true;
    bool touch_enabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    Vec2 began_, moved_, ended_;
    TouchCallback touch_cb_;
    RefPtr<TouchListener> listener_;
};

// Taps a widget at the centre of its content rectangle (began then ended), through the
// event dispatcher, as a finger would. For tests and tools.
void tap(Node* widget);

}  // namespace eng::ui
