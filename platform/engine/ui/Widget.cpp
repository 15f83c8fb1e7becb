/*
 * Turns touches from a listener into a widget's highlight, the pressed, dragged and released
 * hooks, and the touch callback. handle_began() decides whether the widget claims a touch; the
 * move and end handlers then update state and pass it on. The listener is made when touch is first
 * enabled and replaced if it is no longer registered.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/ui/Panel.h"

namespace eng::ui {

Widget* Widget::make() { return make_ref<Widget>(); }

Widget::Widget() { anchor_ = {0.5f, 0.5f}; }

Widget::~Widget() = default;

void Widget::set_touch_enabled(bool on) {
    touch_enabled_ = on;
    // Turning touch off leaves the listener in place; handle_began() checks the flag and declines.
    if (on) ensure_listener();
}

void Widget::set_swallow_touches(bool on) {
    swallow_ = on;
    if (listener_) listener_->swallow = on;
}

void Widget::ensure_listener() {
    if (listener_ && listener_->registered()) return;
    auto* l = TouchListener::make();
    // set_swallow_touches() only reaches an existing listener, so a new one must copy the stored
    // setting.
    l->swallow = swallow_;
    l->on_began = [this](Touch* t, Event*) { return handle_began(t); };
    l->on_moved = [this](Touch* t, Event*) { handle_moved(t); };
    l->on_ended = [this](Touch* t, Event*) { handle_ended(t, false); };
    l->on_cancelled = [this](Touch* t, Event*) { handle_ended(t, true); };
    listener_ = l;
    events().add(l, this);
}

void Widget::on_enter() {
    Node::on_enter();
    // A widget removed with cleanup and added again gets its touch back.
    if (touch_enabled_) ensure_listener();
}

bool Widget::hit_test(Vec2 world) const {
    Vec2 p = to_node_space(world);
    return Rect{0, 0, content_size_.width, content_size_.height}.contains(p);
}

bool Widget::clipping_parents_contain(Vec2 world) const {
    for (const Node* p = parent_; p; p = p->parent()) {
        const auto* panel = as<Panel>(p);
        // The qualified call skips any override of hit_test(), so clipping tests the panel's plain
        // content rectangle.
        if (panel && panel->clipping_enabled() && !panel->Widget::hit_test(world)) return false;
    }
    return true;
}

bool Widget::handle_began(Touch* t) {
    if (!enabled_ || !touch_enabled_ || !visible_in_tree()) return false;
    if (!hit_test(t->location) || !clipping_parents_contain(t->location)) return false;
    highlighted_ = true;
    // Set before the hook and the callback, which can then read the position and highlight of this
    // touch.
    began_ = moved_ = t->location;
    pressed(t);
    emit(TouchEventType::began);
    return true;
}

void Widget::handle_moved(Touch* t) {
    moved_ = t->location;
    highlighted_ = hit_test(t->location) && clipping_parents_contain(t->location);
    dragged(t);
    emit(TouchEventType::moved);
}

void Widget::handle_ended(Touch* t, bool cancelled) {
    ended_ = t->location;
    bool inside = !cancelled && hit_test(t->location) && clipping_parents_contain(t->location);
    highlighted_ = false;
    // The order differs by outcome: inside, the callback runs before the released() hook; outside
    // or cancelled, the hook runs first.
    if (inside) {
        emit(TouchEventType::ended);
        released(t, true);
    } else {
        released(t, false);
        emit(TouchEventType::canceled);
    }
}

void Widget::emit(TouchEventType type) {
    if (!touch_cb_) return;
    KeepAlive keep(this);
    auto cb = touch_cb_;
    cb(this, type);
}

void Widget::describe(std::string& out) const {
    Node::describe(out);
    if (!enabled_) out += " disabled";
}

void tap(Node* widget) {
    if (!widget) return;
    Size s = widget->content_size();
    // Node space starts at the corner of the content rectangle, so a 100 x 40 widget is tapped at
    // (50, 20) whatever its anchor.
    Vec2 p = widget->to_world_space({s.width / 2, s.height / 2});
    KeepAlive keep(widget);
    events().tap(p, 99);
}

}  // namespace eng::ui
