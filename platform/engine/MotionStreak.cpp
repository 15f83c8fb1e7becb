#include "platform/engine/MotionStreak.h"

namespace eng {

MotionStreak* MotionStreak::make(float fade, float min_segment, float stroke, Color3 color,
                                 std::string_view picture) {
    MotionStreak* m = make_ref<MotionStreak>();
    m->fade_ = fade > 0 ? fade : 0;
    m->min_segment_ = min_segment;
    m->stroke_ = stroke;
    m->color_ = color;
    m->picture_ = std::string(picture);
    return m;
}

bool MotionStreak::init() {
    schedule_update();
    return true;
}

void MotionStreak::on_enter() {
    Node::on_enter();
    schedule_update();
}

void MotionStreak::reset() { points_.clear(); }

void MotionStreak::update(double dt) {
    for (auto& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
    if (points_.empty() || points_.back().p.distance(position_) >= min_segment_) {
        if (points_.size() >= 1024) points_.pop_front();
        points_.push_back({position_, 0});
    }
}

void MotionStreak::describe(std::string& out) const {
    Node::describe(out);
    out += " points=" + std::to_string(points_.size());
}

}  // namespace eng
