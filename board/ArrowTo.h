#pragma once
// ArrowTo: an interval action that carries its target along a cubic Bezier curve, as the
// engine's Bezier move does, and at every step turns it to face its direction of travel,
// plus a fixed angle offset. The fish of a fish special fly to their targets with it (offset
// 90 degrees, for pictures that point along +y).
//
// The curve is given in the target's parent space and taken relative to where the target
// stands when the action starts. When something else moves the target during the flight,
// the whole curve moves with it, so the arrival point shifts by the same amount. The heading
// is that of the last step's movement: rotation = offset - atan2(dy, dx) in degrees (the
// engine turns clockwise); a step that does not move the target leaves its rotation alone.
// A copy flies the same curve; an arrow has no reverse.
#include "platform/engine/Action.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Types.h"

class ArrowTo : public eng::IntervalAction {
public:
    // An arrow of `duration` seconds along `config` (control points and end point in the
    // target's parent space) with `angle_offset` degrees, handed to the autorelease pool;
    // null when it cannot be allocated.
    static ArrowTo* create(double duration, const eng::BezierConfig& config, float angle_offset);
    // Sets the duration, the curve and the offset; false (and nothing stored) when the
    // interval action cannot take the duration.
    bool initWithDuration(double duration, const eng::BezierConfig& config, float angle_offset);
    ~ArrowTo() override;

    ArrowTo* clone() const override;
    // No reverse: an arrow cannot fly backwards.
    eng::FiniteTimeAction* reverse() const override { return nullptr; }
    void start(eng::Node* target) override;
    void update(double t) override;
    const char* kind() const override { return "ArrowTo"; }

    const eng::BezierConfig& config() const { return config_; }
    const eng::BezierConfig& relative_config() const { return relative_config_; }
    eng::Vec2 start_position() const { return start_position_; }
    eng::Vec2 previous_position() const { return previous_position_; }
    float angle_offset() const { return angle_offset_; }

private:
    ArrowTo() = default;
    eng::BezierConfig config_;           // the curve as given
    eng::BezierConfig relative_config_;  // the curve less the start point S0
    eng::Vec2 start_position_;           // S0, shifted along with outside moves of the target
    eng::Vec2 previous_position_;        // where the last step put the target
    eng::Vec2 origin_;                   // S0 itself: an undisturbed flight lands exactly on the end
    float angle_offset_ = 0;             // degrees added to the heading
};
