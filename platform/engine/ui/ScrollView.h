#pragma once
// ScrollView: a clipping panel whose view (its content size) shows part of a larger inner
// container. Dragging inside the view moves the container, kept within the view: its x in
// [view width - container width, 0] and its y in [view height - container height, 0] (a
// container smaller than the view stays at 0). Put content into the container
// (inner_container() or add_to_container()); a layout's children of a scroll view go there.
//
// Scroll events, reported to the scroll callback, use these codes (the game reacts to
// scrolling, container_moved and autoscroll_ended).
#include <functional>

#include "platform/engine/ui/Panel.h"

namespace eng::ui {

enum class ScrollEvent {
    scroll_to_top = 0, scroll_to_bottom = 1, scroll_to_left = 2, scroll_to_right = 3,
    scrolling = 4,
    bounce_top = 5, bounce_bottom = 6, bounce_left = 7, bounce_right = 8,
    container_moved = 9,
    scrolling_began = 10, scrolling_ended = 11,
    autoscroll_ended = 12,
};

class ScrollView : public Panel {
public:
    enum class Direction { none, vertical, horizontal, both };
    static ScrollView* make(Size view_size = {});
    ScrollView();
    ~ScrollView() override;
    bool init() override;
    const char* kind() const override { return "ScrollView"; }

    Direction direction() const { return direction_; }
    void set_direction(Direction d) { direction_ = d; }
    // The view size is the content size.
    Size view_size() const { return content_size(); }
    void set_content_size(Size s) override;

    Panel* inner_container() const { return inner_; }
    Size inner_container_size() const;
    // Keeps the container's top edge where it was, then keeps the container in the view.
    void set_inner_container_size(Size s);
    Vec2 inner_container_position() const;
    // Moves the container (kept in the view) and reports container_moved.
    void set_inner_container_position(Vec2 p);
    void add_to_container(Node* child, int z = 0);

    // Moves the container at once / over `seconds` (reporting scrolling and container_moved
    // each frame and autoscroll_ended at the end). Percent 0 is the top / the left.
    void jump_to_top();
    void jump_to_bottom();
    void jump_to_percent_vertical(float percent);
    void scroll_to_percent_vertical(float percent, double seconds);
    bool auto_scrolling() const { return auto_left_ > 0; }

    bool bounce_enabled() const { return bounce_; }
    void set_bounce_enabled(bool on) { bounce_ = on; }

    using ScrollCallback = std::function<void(ScrollView*, ScrollEvent)>;
    void set_scroll_callback(ScrollCallback cb) { scroll_cb_ = std::move(cb); }

    void on_enter() override;
    void update(double dt) override;
    void describe(std::string& out) const override;

protected:
    void pressed(Touch* t) override;
    void dragged(Touch* t) override;
    void released(Touch* t, bool inside) override;
    void report(ScrollEvent e);
    Vec2 clamped(Vec2 p) const;
    void move_container(Vec2 p);

private:
    Panel* inner_ = nullptr;  // retained (also a child)
    Direction direction_ = Direction::vertical;
    bool bounce_ = false;
    bool dragging_ = false;
    ScrollCallback scroll_cb_;
    Vec2 auto_from_, auto_to_;
    double auto_total_ = 0, auto_left_ = 0;
};

}  // namespace eng::ui
