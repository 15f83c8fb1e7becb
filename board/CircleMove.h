#pragma once
// CircleMove: an interval action that carries its target round a circle, one step a frame.
//
// The angular step is one turn divided by the number of frames the action lasts; on each
// frame the target stands at centre + radius x (sin a, cos a) with a = step x n on the n-th
// frame, so it starts just past the top of the circle and turns clockwise, reaching the top
// again on the last frame of a whole number of frames. The progress value is not used.
// Copying and reversing are those of the interval action (none).
#include "platform/engine/Action.h"
#include "platform/engine/Types.h"

class CircleMove : public eng::IntervalAction {
public:
    // A circle of `radius` round `centre` (in the target's parent space) in `duration`
    // seconds, handed to the autorelease pool; null when it cannot be allocated.
    static CircleMove* create(double duration, eng::Vec2 centre, float radius);
    ~CircleMove() override;

    void update(double t) override;
    const char* kind() const override { return "CircleMove"; }

    eng::Vec2 centre() const { return centre_; }
    float radius() const { return radius_; }
    double angle_step() const { return angle_step_; }

private:
    CircleMove() = default;
    eng::Vec2 centre_;
    float radius_ = 0;
    double angle_step_ = 0;
    long counter_ = 1;
};
