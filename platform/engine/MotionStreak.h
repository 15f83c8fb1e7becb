#pragma once
// MotionStreak: a fading ribbon that follows the node's position. The stand-in records the
// points the ribbon passes through (at most one per frame, at least min_segment apart, and
// each kept for `fade` seconds).
#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

namespace eng {

class MotionStreak : public Node {
public:
    static MotionStreak* make(float fade, float min_segment, float stroke, Color3 color,
                              std::string_view picture);
    bool init() override;
    const char* kind() const override { return "MotionStreak"; }

    float fade() const { return fade_; }
    float min_segment() const { return min_segment_; }
    float stroke() const { return stroke_; }
    const std::string& picture() const { return picture_; }
    BlendFunc blend_func() const { return blend_; }
    void set_blend_func(BlendFunc b) { blend_ = b; }
    // Forgets the recorded points.
    void reset();
    std::size_t point_count() const { return points_.size(); }

    void on_enter() override;
    void update(double dt) override;
    void describe(std::string& out) const override;

private:
    struct Point { Vec2 p; double age; };
    float fade_ = 0.5f;
    float min_segment_ = 1;
    float stroke_ = 10;
    std::string picture_;
    BlendFunc blend_;
    std::deque<Point> points_;
};

}  // namespace eng
