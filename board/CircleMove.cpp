// CircleMove: one point of the circle per frame.
#include "board/CircleMove.h"

#include <cmath>
#include <new>
#include <numbers>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"

CircleMove* CircleMove::create(double duration, eng::Vec2 centre, float radius) {
    auto* action = new (std::nothrow) CircleMove();
    if (!action) return nullptr;
    action->init_with_duration(duration);
    action->centre_ = centre;
    action->radius_ = radius;
    // One step a frame: a whole turn over the frames of the duration. An action without
    // duration has no frames to turn over and stays on the top of the circle.
    const double frames = action->duration() / eng::director().animation_interval();
    action->angle_step_ = frames > 0 ? 2 * std::numbers::pi / frames : 0;
    action->counter_ = 1;
    action->autorelease();
    return action;
}

CircleMove::~CircleMove() = default;

void CircleMove::update(double) {
    if (!target()) return;
    const double a = angle_step_ * static_cast<double>(counter_);
    target()->set_position(centre_.x + radius_ * static_cast<float>(std::sin(a)),
                           centre_.y + radius_ * static_cast<float>(std::cos(a)));
    ++counter_;
}
