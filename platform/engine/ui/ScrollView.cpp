/*
 * Moves an inner panel behind a clipping view by drags, jumps and timed scrolls. These all end in
 * move_container(), which clamps the target, skips a move that changes nothing and reports
 * container_moved. A timed scroll only stores its end points and duration; update() then advances
 * it by each frame's dt. The two size setters place the container directly, so they report no
 * event.
 */
#include "platform/engine/ui/ScrollView.h"

#include "platform/engine/Action.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng::ui {

ScrollView* ScrollView::make(Size view_size) {
    ScrollView* s = make_ref<ScrollView>();
    s->set_content_size(view_size);
    s->set_inner_container_size(view_size);
    return s;
}

ScrollView::ScrollView() = default;

// Pairs with the retain() in init(), which keeps inner_ valid even if the container is taken out
// of the children.
ScrollView::~ScrollView() {
    if (inner_) inner_->release();
}

bool ScrollView::init() {
    inner_ = Panel::make();
    inner_->retain();
    inner_->set_name("inner_container");
    add_child(inner_, 0);
    set_clipping_enabled(true);
    set_touch_enabled(true);
    schedule_update();
    return true;
}

void ScrollView::set_content_size(Size s) {
    Panel::set_content_size(s);
    if (!inner_) return;
    Size in = inner_->content_size();
    // The container only grows here: a 300 x 400 container in a view set to 320 x 200 becomes 320
    // x 400. A smaller view leaves its size alone and only moves its limits.
    inner_->set_content_size({std::max(in.width, s.width), std::max(in.height, s.height)});
    inner_->set_position(clamped(inner_->position()));
}

Size ScrollView::inner_container_size() const { return inner_ ? inner_->content_size() : Size{}; }

void ScrollView::set_inner_container_size(Size s) {
    if (!inner_) return;
    Size view = view_size();
    Size old = inner_->content_size();
    Size now{std::max(s.width, view.width), std::max(s.height, view.height)};
    // std::max passes on a NaN first argument, so a bad size gets this far and is dropped before
    // anything has changed.
    if (!std::isfinite(now.width) || !std::isfinite(now.height)) return;
    Vec2 p = inner_->position();
    // y runs upwards, so the top edge is y plus height. In a view 200 high, a container 400 high
    // at y -200 has its top at 200; grown to 600 it moves to 200 - 600 = -400 and the top stays
    // put.
    float top = p.y + old.height;
    inner_->set_content_size(now);
    inner_->set_position(clamped({p.x, top - now.height}));
}

Vec2 ScrollView::inner_container_position() const { return inner_ ? inner_->position() : Vec2{}; }

void ScrollView::set_inner_container_position(Vec2 p) { move_container(p); }

void ScrollView::add_to_container(Node* child, int z) {
    if (inner_) inner_->add_child(child, z);
}

Vec2 ScrollView::clamped(Vec2 p) const {
    if (!inner_) return p;
    Size view = content_size_;
    Size in = inner_->content_size();
    // Capping the lower limit at 0 keeps it from passing the upper one, which std::clamp requires,
    // and pins a container smaller than the view to 0.
    float min_x = std::min(0.0f, view.width - in.width);
    float min_y = std::min(0.0f, view.height - in.height);
    if (!std::isfinite(p.x)) p.x = 0;
    if (!std::isfinite(p.y)) p.y = min_y;
    return {std::clamp(p.x, min_x, 0.0f), std::clamp(p.y, min_y, 0.0f)};
}

void ScrollView::move_container(Vec2 p) {
    if (!inner_) return;
    Vec2 c = clamped(p);
    if (c == inner_->position()) return;
    inner_->set_position(c);
    report(ScrollEvent::container_moved);
}

void ScrollView::report(ScrollEvent e) {
    if (!scroll_cb_) return;
    // The callback may drop this view or set another callback, so both the view and a copy of the
    // function are held for the length of the call.
    KeepAlive keep(this);
    auto cb = scroll_cb_;
    cb(this, e);
}

void ScrollView::jump_to_top() { jump_to_percent_vertical(0); }
void ScrollView::jump_to_bottom() { jump_to_percent_vertical(100); }

void ScrollView::jump_to_percent_vertical(float percent) {
    if (!inner_) return;
    // span is the y that shows the top, and y 0 shows the bottom. With a view of 200 and a
    // container of 600, span is -400 and 25 percent gives -400 * 0.75 = -300.
    float span = std::min(0.0f, content_size_.height - inner_->content_size().height);
    float k = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 100.0f) / 100.0f;
    move_container({inner_->x(), span * (1 - k)});
}

void ScrollView::scroll_to_percent_vertical(float percent, double seconds) {
    if (!inner_) return;
    // Written as a negation so that NaN also takes the immediate path, along with zero and
    // negative times.
    if (!(seconds > 0)) {
        jump_to_percent_vertical(percent);
        report(ScrollEvent::autoscroll_ended);
        return;
    }
    float span = std::min(0.0f, content_size_.height - inner_->content_size().height);
    float k = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 100.0f) / 100.0f;
    auto_from_ = inner_->position();
    auto_to_ = {inner_->x(), span * (1 - k)};
    auto_total_ = auto_left_ = seconds;
}

void ScrollView::on_enter() {
    Panel::on_enter();
    schedule_update();
}

void ScrollView::update(double dt) {
    if (auto_left_ <= 0) return;
    auto_left_ -= dt;
    // Snapping the rest to 0 within the clock's tolerance makes the last step use auto_to_ itself
    // rather than an interpolated value just short of it.
    if (time_reached(auto_total_ - auto_left_, auto_total_)) auto_left_ = 0;
    float t = static_cast<float>(1 - auto_left_ / auto_total_);
    Vec2 p = auto_left_ <= 0 ? auto_to_ : auto_from_ + (auto_to_ - auto_from_) * t;
    report(ScrollEvent::scrolling);
    move_container(p);
    if (auto_left_ <= 0) report(ScrollEvent::autoscroll_ended);
}

void ScrollView::pressed(Touch*) {
    dragging_ = false;
    // A press halts a timed scroll where it stands, without reporting autoscroll_ended at this
    // point.
    auto_left_ = 0;
}

void ScrollView::dragged(Touch* t) {
    if (!inner_ || direction_ == Direction::none) return;
    // The touch's movement in this view's space.
    Vec2 d = to_node_space(t->location) - to_node_space(t->previous_location);
    if (direction_ == Direction::vertical) d.x = 0;
    if (direction_ == Direction::horizontal) d.y = 0;
    // The drag starts with the first movement, not the press, so a plain tap reports no scroll
    // events and released() returns early for it.
    if (!dragging_) {
        dragging_ = true;
        report(ScrollEvent::scrolling_began);
    }
    report(ScrollEvent::scrolling);
    move_container(inner_->position() + d);
}

void ScrollView::released(Touch*, bool) {
    if (!dragging_) return;
    dragging_ = false;
    report(ScrollEvent::scrolling_ended);
    report(ScrollEvent::autoscroll_ended);
}

void ScrollView::describe(std::string& out) const {
    Panel::describe(out);
    if (inner_) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " inner=(%g,%g)@(%g,%g)", inner_->content_size().width,
                      inner_->content_size().height, inner_->x(), inner_->y());
        out += buf;
    }
}

}  // namespace eng::ui
