// ArrowTo: the Bezier step and the heading.
#include "board/ArrowTo.h"

#include <cmath>
#include <limits>
#include <new>

#include "platform/engine/Node.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;

}  // namespace

ArrowTo* ArrowTo::create(double duration, const eng::BezierConfig& config, float angle_offset) {
    auto* arrow = new (std::nothrow) ArrowTo();
    if (!arrow) return nullptr;
    // A failed arrow is released directly because it has not been handed to the autorelease pool
    // yet; doing both would drop it twice.
    if (!arrow->initWithDuration(duration, config, angle_offset)) {
        arrow->release();
        return nullptr;
    }
    arrow->autorelease();
    return arrow;
}

bool ArrowTo::initWithDuration(double duration, const eng::BezierConfig& config, float angle_offset) {
    if (!init_with_duration(duration)) return false;
    config_ = config;
    angle_offset_ = angle_offset;
    return true;
}

ArrowTo::~ArrowTo() = default;

// Only the curve as given is passed on, so the copy works out its own start point when it is
// started.
ArrowTo* ArrowTo::clone() const { return create(duration(), config_, angle_offset_); }

void ArrowTo::start(eng::Node* target) {
    eng::IntervalAction::start(target);
    const eng::Vec2 s0 = target ? target->position() : eng::Vec2{};
    // All three begin equal; update() later compares start_position_ with origin_ to see whether
    // the curve was shifted.
    origin_ = start_position_ = previous_position_ = s0;
    relative_config_.control_1 = config_.control_1 - s0;
    relative_config_.control_2 = config_.control_2 - s0;
    relative_config_.end = config_.end - s0;
}

void ArrowTo::update(double t) {
    eng::Node* node = target();
    if (!node) return;
    // The start point's own term is 0: the curve is taken relative to S0.
    const double u = 1 - t;
    const double k1 = 3 * t * u * u;
    const double k2 = 3 * t * t * u;
    const double k3 = t * t * t;
    const eng::BezierConfig& c = relative_config_;
    const eng::Vec2 b{static_cast<float>(k1 * c.control_1.x + k2 * c.control_2.x + k3 * c.end.x),
                      static_cast<float>(k1 * c.control_1.y + k2 * c.control_2.y + k3 * c.end.y)};
    // Whatever else moved the target since the last step carries the whole curve along.
    start_position_ += node->position() - previous_position_;
    eng::Vec2 now = start_position_ + b;
    // S0 + (end - S0) can miss the end by a float rounding, so an undisturbed flight takes the
    // given end point itself.
    if (t == 1.0 && start_position_ == origin_) now = config_.end;
    node->set_position(now);

    constexpr float eps = std::numeric_limits<float>::epsilon();
    const float dx = now.x - previous_position_.x;
    const float dy = now.y - previous_position_.y;
    // atan2(0, 0) is 0 and would snap a resting target to the bare offset. With offset 90, a step
    // straight up gives 90 - 90 = 0 and a step to the right gives 90.
    if (std::fabs(dx) >= eps || std::fabs(dy) >= eps)
        node->set_rotation(angle_offset_ - static_cast<float>(std::atan2(dy, dx) * kDegreesPerRadian));
    // The next step treats any difference from this point as an outside move, so it must be
    // exactly what was set above.
    previous_position_ = now;
}
