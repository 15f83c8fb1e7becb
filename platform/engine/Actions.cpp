/*
 * Builds composite, eased, instant and interval actions that all work through update(t). A
 * composite turns its own t into seconds, finds which children that time falls in and gives each
 * its own 0 to 1 progress; the leaf actions write the result to the node. The make() functions
 * return autoreleased objects, and composites retain their children until they are destroyed.
 * start() has to run before update(), since it resets the run state and, in most leaf actions,
 * reads the node's current values. After a child update that may run a callback, composites check
 * aborted() before going on.
 */
#include "platform/engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives up the creating reference, so whoever keeps the action must retain it, as the composites
// do in their constructors.
template <class T>
T* autoreleased(T* p) {
    p->autorelease();
    return p;
}

std::vector<FiniteTimeAction*> non_null(const std::vector<FiniteTimeAction*>& in) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (auto* a : in)
        if (a) out.push_back(a);
    return out;
}

// A part whose copy or reverse is null is left out, so the new list can have fewer parts than the
// old one and a shorter total time.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& in, bool reversed) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (auto* a : in) {
        FiniteTimeAction* c = reversed ? a->reverse() : a->clone();
        if (c) out.push_back(c);
    }
    // Undoing A then B means undoing B first, so the order is turned round as well as each part.
    if (reversed) std::reverse(out.begin(), out.end());
    return out;
}

double clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

}  // namespace

// ---------------------------------------------------------------- sequence

Sequence* Sequence::make(std::initializer_list<FiniteTimeAction*> actions) {
    return make(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::make(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(non_null(actions)));
}

// ends_ holds the running total at the end of each step: durations 0.5, 0 and 1 give 0.5, 0.5 and
// 1.5. These totals are taken once, so a step's duration must not change after this.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : actions_(actions) {
    double t = 0;
    for (auto* a : actions_) {
        a->retain();
        t += a->duration();
        ends_.push_back(t);
    }
    set_duration(t);
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

// Starts no step yet. Each one is started by update() when its turn comes, so a move or fade reads
// the node as the steps before it left it.
void Sequence::start(Node* target) {
    IntervalAction::start(target);
    current_ = 0;
    current_started_ = false;
}

void Sequence::stop() {
    // Only the current step can still be running: earlier ones were stopped as they ended, and
    // later ones have not been started.
    if (current_ < actions_.size() && current_started_ && actions_[current_]->target())
        actions_[current_]->stop();
    current_started_ = false;
    IntervalAction::stop();
}

void Sequence::update(double t) {
    Node* target = target_;
    if (!target) return;
    // An easing may carry t past 1 (back, elastic) or below 0; the last step follows it past
    // the end and the first below the start, and only t == 1 itself ends the sequence.
    const bool overshoot = t > 1.0;
    const bool end = t >= 1.0;
    const double time = end && !overshoot ? duration_ : t * duration_;
    // One call may pass several steps. With durations 0.5, 0 and 1, t = 0.5 is 0.75 s: the first
    // step gets update(1.0), the second runs, and the third is started and gets update(0.25).
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!current_started_) {
            start_child(a, target);
            current_started_ = true;
        }
        const double begin = current_ == 0 ? 0 : ends_[current_ - 1];
        const double d = a->duration();
        // The last step is not stopped here, so it can still come back from the overshoot. With
        // two steps of 1 s, t = 1.1 is 2.2 s and the last step gets update(1.2).
        if (overshoot && d > 0 && current_ + 1 == actions_.size()) {
            a->update((time - begin) / d);
            return;
        }
        if (end || time_reached(time, ends_[current_])) {
            a->update(1.0);
            // The step may have run a callback that stopped the whole action; without this return
            // the loop would go on to start the next step.
            if (aborted()) return;
            a->stop();
            ++current_;
            current_started_ = false;
            continue;
        }
        // A step can end up to the tolerance early, and an easing can swing back to before the
        // current step. Steps never run backwards, so any step but the first is held at its start
        // by the max; the first may follow t below 0.
        a->update(d > 0 ? (current_ == 0 ? time : std::max(0.0, time - begin)) / d : 1.0);
        return;
    }
}

Sequence* Sequence::clone() const { return make(clones(actions_, false)); }
Sequence* Sequence::reverse() const { return make(clones(actions_, true)); }

// ---------------------------------------------------------------- spawn

Spawn* Spawn::make(std::initializer_list<FiniteTimeAction*> actions) {
    return make(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::make(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list = non_null(actions);
    // One action object cannot run twice side by side; a repeated one is copied.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (list[j] == list[i]) {
                // A null from clone() is removed by the second non_null() below.
                list[i] = list[i]->clone();
                break;
            }
    return autoreleased(new Spawn(non_null(list)));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : actions_(actions) {
    double t = 0;
    for (auto* a : actions_) {
        a->retain();
        // The longest part sets the total; shorter parts end earlier and then wait.
        t = std::max(t, a->duration());
    }
    finished_.assign(actions_.size(), 0);
    set_duration(t);
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

void Spawn::start(Node* target) {
    IntervalAction::start(target);
    finished_.assign(actions_.size(), 0);
    // All parts start before any is updated, so each reads the same initial state of the node.
    for (auto* a : actions_) start_child(a, target);
}

void Spawn::stop() {
    // Parts marked as finished were already stopped in update() and must not be stopped twice.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->target()) actions_[i]->stop();
    IntervalAction::stop();
}

void Spawn::update(double t) {
    if (!target_) return;
    // Past 1 (an overshooting easing) the longest parts follow t beyond their end; only
    // t == 1 itself ends them. Below 0 every part follows t below its start.
    const bool overshoot = t > 1.0;
    const bool end = t >= 1.0;
    const double time = end && !overshoot ? duration_ : t * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->duration();
        // Only parts as long as the whole follow the overshoot. Shorter ones fall through and end
        // at exactly 1.
        if (overshoot && d > 0 && d >= duration_) {
            a->update(time / d);
            if (aborted()) return;
            continue;
        }
        // In a spawn of 2 s, a part of 0.5 s is at 0.5 s when t = 0.25, so it ends there and is
        // skipped in later updates.
        if (end || time_reached(time, d)) {
            a->update(1.0);
            if (aborted()) return;
            a->stop();
            finished_[i] = 1;
        } else {
            a->update(time / d);
            if (aborted()) return;
        }
    }
}

Spawn* Spawn::clone() const { return make(clones(actions_, false)); }

// The parts run side by side, so their order has no meaning and is kept; parts without a reverse
// are left out.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> out;
    for (auto* a : actions_)
        if (auto* r = a->reverse()) out.push_back(r);
    return make(out);
}

// ---------------------------------------------------------------- repeat

Repeat* Repeat::make(FiniteTimeAction* inner, unsigned times) {
    if (!inner) return nullptr;
    return autoreleased(new Repeat(inner, times));
}

// inner must not be null; make() checks that. The total is fixed here from the inner duration, and
// with times 0 it is 0 and no round ever runs.
Repeat::Repeat(FiniteTimeAction* inner, unsigned times) : inner_(inner), times_(times) {
    inner_->retain();
    set_duration(inner_->duration() * times_);
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    rounds_done_ = 0;
    inner_running_ = false;
}

// Between rounds the inner action is already stopped, which inner_running_ records.
void Repeat::stop() {
    if (inner_running_ && inner_->target()) inner_->stop();
    inner_running_ = false;
    IntervalAction::stop();
}

void Repeat::update(double t) {
    Node* target = target_;
    if (!target) return;
    // As in a sequence: past 1 the last round follows t beyond its end, below 0 the first
    // round below its start; only t == 1 itself ends the repeat.
    const bool overshoot = t > 1.0;
    const bool end = t >= 1.0;
    const double d = inner_->duration();
    const double time = end && !overshoot ? duration_ : t * duration_;
    // The same inner object is stopped and started for each round, so it reads the node afresh.
    // With d = 0.5 and four rounds, t = 0.6 is 1.2 s: two rounds are complete and the third gets
    // update(0.4).
    while (rounds_done_ < times_) {
        if (!inner_running_) {
            start_child(inner_, target);
            inner_running_ = true;
        }
        // The last round stays open during an overshoot. With two rounds of 1 s, t = 1.05 is 2.1 s
        // and the round gets update(1.1).
        if (overshoot && d > 0 && rounds_done_ + 1 == times_) {
            inner_->update((time - rounds_done_ * d) / d);
            return;
        }
        const double round_end = (rounds_done_ + 1) * d;
        if (end || time_reached(time, round_end)) {
            inner_->update(1.0);
            // A callback inside the round may have stopped the whole action, and no further round
            // may start then.
            if (aborted()) return;
            inner_->stop();
            inner_running_ = false;
            ++rounds_done_;
            continue;
        }
        inner_->update(d > 0 ? (rounds_done_ == 0 ? time : std::max(0.0, time - rounds_done_ * d)) / d : 1.0);
        return;
    }
}

// Without a copy of the inner action there is nothing to repeat, so the result is null rather than
// an empty repeat.
Repeat* Repeat::clone() const {
    FiniteTimeAction* c = inner_->clone();
    return c ? make(c, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? make(r, times_) : nullptr;
}

// ---------------------------------------------------------------- easing

double ease_value(EaseKind kind, double t, double period) {
    // The ends are pinned because some curves miss them: expo_in at 0 would give 2 to the power
    // -10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The elastic curves divide by the period, so zero or less is replaced.
    if (period <= 0) period = 0.3;
    constexpr double kBack = 1.70158;
    switch (kind) {
        case EaseKind::sine_in: return 1 - std::cos(t * kPi / 2);
        case EaseKind::sine_out: return std::sin(t * kPi / 2);
        case EaseKind::sine_in_out: return -0.5 * (std::cos(kPi * t) - 1);
        case EaseKind::quad_in: return t * t;
        case EaseKind::quad_out: return -t * (t - 2);
        case EaseKind::quad_in_out:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case EaseKind::cubic_in: return t * t * t;
        case EaseKind::cubic_out: { double u = t - 1; return u * u * u + 1; }
        case EaseKind::cubic_in_out:
            if (t < 0.5) return 4 * t * t * t;
            else { double u = 2 * t - 2; return 0.5 * u * u * u + 1; }
        case EaseKind::expo_in: return std::pow(2.0, 10 * (t - 1));
        case EaseKind::expo_out: return 1 - std::pow(2.0, -10 * t);
        case EaseKind::expo_in_out:
            return t < 0.5 ? 0.5 * std::pow(2.0, 10 * (2 * t - 1))
                           : 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
        // Dips to about -0.1 near t = 0.42 before rising; back_out mirrors this and peaks at about
        // 1.1 near t = 0.58.
        case EaseKind::back_in: return t * t * ((kBack + 1) * t - kBack);
        case EaseKind::back_out: { double u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case EaseKind::elastic_in: {
            // The quarter-period shift makes the sine -1 at t = 1, so the curve arrives at exactly
            // 1; in elastic_out it does the same at t = 0, giving 0.
            double s = period / 4, u = t - 1;
            return -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / period);
        }
        case EaseKind::elastic_out: {
            double s = period / 4;
            return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
        }
    }
    // A kind without a case above runs linearly.
    return t;
}

Ease* Ease::make(EaseKind kind, FiniteTimeAction* inner, double period) {
    if (!inner) return nullptr;
    return autoreleased(new Ease(kind, inner, period));
}

// inner must not be null, since its duration is read before the body runs; make() checks that.
Ease::Ease(EaseKind kind, FiniteTimeAction* inner, double period)
    : IntervalAction(inner->duration()), kind_(kind), inner_(inner), period_(period) {
    inner_->retain();
}

Ease::~Ease() { inner_->release(); }

// The inner action starts together with the ease and is driven only by update(), so its own
// elapsed() stays 0.
void Ease::start(Node* target) {
    IntervalAction::start(target);
    start_child(inner_, target);
}

void Ease::stop() {
    if (inner_->target()) inner_->stop();
    IntervalAction::stop();
}

void Ease::update(double t) {
    if (!target_) return;
    // The inner action ends only on exactly 1. Values outside 0 to 1 coming from an outer easing
    // are flattened here, so only this curve's own overshoot reaches the inner action.
    inner_->update(t >= 1.0 ? 1.0 : ease_value(kind_, t, period_));
}

Ease* Ease::clone() const {
    FiniteTimeAction* c = inner_->clone();
    return c ? make(kind_, c, period_) : nullptr;
}

Ease* Ease::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    if (!r) return nullptr;
    // Played backwards, an ease-in is an ease-out. quad_in has covered 0.0625 at t = 0.25, and the
    // reversed run with quad_out has 1 - 0.9375 = 0.0625 left at t = 0.75.
    EaseKind k = kind_;
    switch (kind_) {
        case EaseKind::sine_in: k = EaseKind::sine_out; break;
        case EaseKind::sine_out: k = EaseKind::sine_in; break;
        case EaseKind::quad_in: k = EaseKind::quad_out; break;
        case EaseKind::quad_out: k = EaseKind::quad_in; break;
        case EaseKind::cubic_in: k = EaseKind::cubic_out; break;
        case EaseKind::cubic_out: k = EaseKind::cubic_in; break;
        case EaseKind::expo_in: k = EaseKind::expo_out; break;
        case EaseKind::expo_out: k = EaseKind::expo_in; break;
        case EaseKind::back_in: k = EaseKind::back_out; break;
        case EaseKind::back_out: k = EaseKind::back_in; break;
        case EaseKind::elastic_in: k = EaseKind::elastic_out; break;
        case EaseKind::elastic_out: k = EaseKind::elastic_in; break;
        // The in_out curves are symmetric about their middle and keep their kind.
        default: break;
    }
    return make(k, r, period_);
}

// ---------------------------------------------------------------- instants

DelayTime* DelayTime::make(double seconds) { return autoreleased(new DelayTime(seconds)); }
DelayTime* DelayTime::clone() const { return make(duration_); }
// A wait has nothing to undo, but keeping it preserves the pauses of a reversed sequence.
DelayTime* DelayTime::reverse() const { return make(duration_); }

// Each factory fills one of the two function members, and perform() tries fn_ first. An empty
// function makes the action do nothing.
Call* Call::make(std::function<void()> fn) {
    auto* c = new Call();
    c->fn_ = std::move(fn);
    return autoreleased(c);
}

Call* Call::make_with_node(std::function<void(Node*)> fn) {
    auto* c = new Call();
    c->node_fn_ = std::move(fn);
    return autoreleased(c);
}

void Call::perform() {
    Node* target = target_;
    // Taken before the callback runs, because the callback may remove the node or stop this
    // action.
    KeepAlive keep(target);
    if (fn_) {
        auto fn = fn_;  // the call may drop this action
        fn();
    } else if (node_fn_) {
        auto fn = node_fn_;
        fn(target);
    }
}

// Copies the function objects, so values captured by a lambda are duplicated while captured
// pointers still refer to the same objects.
Call* Call::clone() const {
    auto* c = new Call();
    c->fn_ = fn_;
    c->node_fn_ = node_fn_;
    return autoreleased(c);
}

// A callback has no known opposite, so a reversed sequence calls the same function again.
Call* Call::reverse() const { return clone(); }

RemoveSelf* RemoveSelf::make(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
// With cleanup, this stops the node's actions, including the one this step belongs to; the
// aborted() checks in the composites then keep later steps from running.
void RemoveSelf::perform() { target_->remove_from_parent(cleanup_); }
RemoveSelf* RemoveSelf::clone() const { return make(cleanup_); }
RemoveSelf* RemoveSelf::reverse() const { return make(cleanup_); }

Show* Show::make() { return autoreleased(new Show()); }
void Show::perform() { target_->set_visible(true); }
Show* Show::clone() const { return make(); }
// The return type is the base class because the opposite of this action is of another class.
FiniteTimeAction* Show::reverse() const { return Hide::make(); }

Hide* Hide::make() { return autoreleased(new Hide()); }
void Hide::perform() { target_->set_visible(false); }
Hide* Hide::clone() const { return make(); }
FiniteTimeAction* Hide::reverse() const { return Show::make(); }

ToggleVisibility* ToggleVisibility::make() { return autoreleased(new ToggleVisibility()); }
// Reads the visibility when it runs, not when it is made; running it twice restores the first
// state, which is why it is its own reverse.
void ToggleVisibility::perform() { target_->set_visible(!target_->visible()); }
ToggleVisibility* ToggleVisibility::clone() const { return make(); }
ToggleVisibility* ToggleVisibility::reverse() const { return make(); }

Place* Place::make(Vec2 p) { return autoreleased(new Place(p)); }
void Place::perform() { target_->set_position(pos_); }
Place* Place::clone() const { return make(pos_); }

// ---------------------------------------------------------------- moves

MoveBy* MoveBy::make(double d, Vec2 delta) { return autoreleased(new MoveBy(d, delta)); }

// start_ is the base of the motion and shifts with outside movement, previous_ is the position
// last written, and origin_ stays at the first position. From x = 100 by 50, t = 0.5 writes 125;
// if other code then moves the node to 135, start_ becomes 110 and the move ends at 160. Two moves
// in a spawn add up in this way.
void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = origin_ = target->position();
}

void MoveBy::update(double t) {
    if (!target_) return;
    // Follow any other movement of the node since the last step.
    start_ += target_->position() - previous_;
    Vec2 p = start_ + delta_ * static_cast<float>(t);
    // An undisturbed absolute move lands on end_ itself, free of float rounding. If something else
    // moved the node, that shift is kept.
    if (t == 1.0 && absolute_ && start_ == origin_) p = end_;
    target_->set_position(p);
    previous_ = p;
}

MoveBy* MoveBy::clone() const { return make(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return make(duration_, -delta_); }

MoveTo* MoveTo::make(double d, Vec2 end) { return autoreleased(new MoveTo(d, end)); }

// The offset is worked out at every start. A second round of a repeat begins at end_ and so has an
// offset of zero, unless the node was moved in between.
void MoveTo::start(Node* target) {
    MoveBy::start(target);
    delta_ = end_ - target->position();
}

MoveTo* MoveTo::clone() const { return make(duration_, end_); }

ScaleTo* ScaleTo::make(double d, float s) { return autoreleased(new ScaleTo(d, s, s)); }
ScaleTo* ScaleTo::make(double d, float sx, float sy) { return autoreleased(new ScaleTo(d, sx, sy)); }

// to_x_ and to_y_ are what update() aims for. Keeping them apart from end_x_ and end_y_ leaves the
// values given to make() intact for clone().
void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    start_x_ = target->scale_x();
    start_y_ = target->scale_y();
    to_x_ = end_x_;
    to_y_ = end_y_;
}

void ScaleTo::update(double t) {
    if (!target_) return;
    if (t == 1.0) {  // the final step; an eased overshoot (t > 1) goes past the end
        target_->set_scale(to_x_, to_y_);
        return;
    }
    float k = static_cast<float>(t);
    // k may lie outside 0 to 1: from scale 1 to 2, k = 1.1 gives 2.1.
    target_->set_scale(start_x_ + (to_x_ - start_x_) * k, start_y_ + (to_y_ - start_y_) * k);
}

ScaleTo* ScaleTo::clone() const { return make(duration_, end_x_, end_y_); }

ScaleBy* ScaleBy::make(double d, float s) { return autoreleased(new ScaleBy(d, s, s)); }
ScaleBy* ScaleBy::make(double d, float sx, float sy) { return autoreleased(new ScaleBy(d, sx, sy)); }

// The goal is the scale at start times the factor, so repeats compound: with a factor of 1.5,
// scale 2 becomes 3 and then 4.5.
void ScaleBy::start(Node* target) {
    IntervalAction::start(target);
    start_x_ = target->scale_x();
    start_y_ = target->scale_y();
    // end_x_/end_y_ hold the factors here.
    to_x_ = start_x_ * end_x_;
    to_y_ = start_y_ * end_y_;
}

ScaleBy* ScaleBy::clone() const { return make(duration_, end_x_, end_y_); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse; 0 is passed on instead of dividing by it.
    float rx = end_x_ != 0 ? 1 / end_x_ : 0, ry = end_y_ != 0 ? 1 / end_y_ : 0;
    return make(duration_, rx, ry);
}

RotateTo* RotateTo::make(double d, float deg) { return autoreleased(new RotateTo(d, deg)); }

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
    // remainder() brings the difference into -180 to 180, so the node turns the shorter way: from
    // 350 to 10 the raw -340 becomes +20.
    delta_ = static_cast<float>(std::remainder(double(end_) - double(start_), 360.0));
}

void RotateTo::update(double t) {
    if (!target_) return;
    if (t == 1.0) {
        target_->set_rotation(end_);  // the angle asked for, also after turning through 360
        return;
    }
    target_->set_rotation(start_ + delta_ * static_cast<float>(t));
}

RotateTo* RotateTo::clone() const { return make(duration_, end_); }

RotateBy* RotateBy::make(double d, float deg) { return autoreleased(new RotateBy(d, deg)); }

// The angle is not reduced, so a delta of 720 makes two full turns.
void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

void RotateBy::update(double t) {
    if (target_) target_->set_rotation(start_ + delta_ * static_cast<float>(t));
}

RotateBy* RotateBy::clone() const { return make(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return make(duration_, -delta_); }

// The last argument is the mode: 0 for a plain fade, 1 for fade_in and 2 for fade_out. Only
// reverse() depends on it.
FadeTo* FadeTo::make(double d, std::uint8_t o) { return autoreleased(new FadeTo(d, o, 0)); }
FadeTo* FadeTo::fade_in(double d) { return autoreleased(new FadeTo(d, 255, 1)); }
FadeTo* FadeTo::fade_out(double d) { return autoreleased(new FadeTo(d, 0, 2)); }

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->opacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    // Clamped because the result must fit eight bits: an eased t of 1.1 going from 0 to 255 would
    // give 280.5.
    double o = from_ + (double(to_) - from_) * clamp01(t);
    target_->set_opacity(static_cast<std::uint8_t>(std::lround(o)));
}

// Uses the constructor, as make() would reset the mode to 0 and the copy would lose its reverse.
FadeTo* FadeTo::clone() const { return autoreleased(new FadeTo(duration_, to_, mode_)); }

FadeTo* FadeTo::reverse() const {
    if (mode_ == 1) return fade_out(duration_);
    if (mode_ == 2) return fade_in(duration_);
    // The opacity a plain fade started from is not known in advance, so there is nothing to return
    // to.
    return nullptr;
}

// ---------------------------------------------------------------- jumps and curves

JumpBy* JumpBy::make(double d, Vec2 delta, float h, int n) {
    return autoreleased(new JumpBy(d, delta, h, n));
}

// Outside movement is followed with the same three positions as in MoveBy.
void JumpBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = origin_ = target->position();
}

void JumpBy::update(double t) {
    if (!target_) return;
    double frac = std::fmod(t * jumps_, 1.0);
    if (t == 1.0) frac = 0;
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) is a parabola that
    // is 0 at both ends and 1 in the middle. With two jumps, t = 0.25 gives frac 0.5, the full
    // height.
    double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    double x = delta_.x * t;
    start_ += target_->position() - previous_;
    Vec2 p = start_ + Vec2{static_cast<float>(x), static_cast<float>(y)};
    if (t == 1.0) p = (absolute_ && start_ == origin_) ? end_ : start_ + delta_;
    target_->set_position(p);
    previous_ = p;
}

JumpBy* JumpBy::clone() const { return make(duration_, delta_, height_, jumps_); }
// Only the offset is negated; the height keeps its sign so the way back also jumps upwards.
JumpBy* JumpBy::reverse() const { return make(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::make(double d, Vec2 end, float h, int n) { return autoreleased(new JumpTo(d, end, h, n)); }

// As in MoveTo, the offset depends on where the node is at start, so clone() passes end_ and not
// delta_.
void JumpTo::start(Node* target) {
    JumpBy::start(target);
    delta_ = end_ - target->position();
}

JumpTo* JumpTo::clone() const { return make(duration_, end_, height_, jumps_); }

namespace {
// Cubic Bezier for one axis, with a and d as the end points. At t = 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8.
double bezier_at(double a, double b, double c, double d, double t) {
    double u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::make(double d, const BezierConfig& c) { return autoreleased(new BezierBy(d, c)); }

void BezierBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = origin_ = target->position();
}

void BezierBy::update(double t) {
    if (!target_) return;
    start_ += target_->position() - previous_;
    Vec2 p;
    if (t == 1.0) {
        p = (absolute_ && start_ == origin_) ? end_ : start_ + config_.end;
    } else {
        // The first point is 0 because the config holds offsets from the start position.
        double x = bezier_at(0, config_.control_1.x, config_.control_2.x, config_.end.x, t);
        double y = bezier_at(0, config_.control_1.y, config_.control_2.y, config_.end.y, t);
        p = start_ + Vec2{static_cast<float>(x), static_cast<float>(y)};
    }
    target_->set_position(p);
    previous_ = p;
}

BezierBy* BezierBy::clone() const { return make(duration_, config_); }

// The way back meets the control points in the opposite order, measured from the old end. On one
// axis, controls 20 and 70 with end 100 become -30 and -80 with end -100.
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.control_1 = config_.control_2 - config_.end;
    r.control_2 = config_.control_1 - config_.end;
    r.end = -config_.end;
    return make(duration_, r);
}

BezierTo* BezierTo::make(double d, const BezierConfig& c) { return autoreleased(new BezierTo(d, c)); }

// given_ keeps the absolute points, and config_ is rebuilt from them as offsets at each start.
// clone() must therefore pass given_; the offsets would fit only one start position.
void BezierTo::start(Node* target) {
    BezierBy::start(target);
    Vec2 s = target->position();
    config_.control_1 = given_.control_1 - s;
    config_.control_2 = given_.control_2 - s;
    config_.end = given_.end - s;
}

BezierTo* BezierTo::clone() const { return make(duration_, given_); }

// ---------------------------------------------------------------- progress

ProgressFromTo* ProgressFromTo::make(double d, float from, float to) {
    return autoreleased(new ProgressFromTo(d, from, to));
}

void ProgressFromTo::start(Node* target) { IntervalAction::start(target); }

void ProgressFromTo::update(double t) {
    // Has an effect only on a ProgressTimer. The last step sets to_ itself rather than a rounded
    // sum.
    if (auto* p = as<ProgressTimer>(target_))
        p->set_percentage(t == 1.0 ? to_ : from_ + (to_ - from_) * static_cast<float>(t));
}

ProgressFromTo* ProgressFromTo::clone() const { return make(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return make(duration_, to_, from_); }

ProgressTo* ProgressTo::make(double d, float to) { return autoreleased(new ProgressTo(d, to)); }

// The start value comes from the timer at each start, so clone() needs only the goal.
void ProgressTo::start(Node* target) {
    ProgressFromTo::start(target);
    auto* p = as<ProgressTimer>(target);
    from_ = p ? p->percentage() : 0;
}

ProgressTo* ProgressTo::clone() const { return make(duration_, to_); }

// ---------------------------------------------------------------- frame animation

Animation* Animation::make(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    auto* a = new Animation();
    // Null frames are skipped, and each added frame lasts one unit.
    for (SpriteFrame* f : frames)
        if (f) a->frames_.push_back({RefPtr<SpriteFrame>(f), 1});
    a->delay_ = delay > 0 ? delay : 0;
    a->set_loops(loops);
    a->autorelease();
    return a;
}

Animation* Animation::make_from_names(const std::vector<std::string>& names, float delay,
                                      unsigned loops) {
    std::vector<SpriteFrame*> frames;
    // Names without a frame are skipped, which makes the animation shorter instead of leaving a
    // gap.
    for (const auto& n : names)
        if (SpriteFrame* f = sprite_frames().frame(n)) frames.push_back(f);
    return make(frames, delay, loops);
}

float Animation::total_units() const {
    float u = 0;
    for (const auto& f : frames_) u += f.units;
    return u;
}

Animate* Animate::make(Animation* a) {
    if (!a) return nullptr;
    return autoreleased(new Animate(a));
}

// The duration is read once, so changing the loops of the animation later does not change how long
// this action runs.
Animate::Animate(Animation* a) : IntervalAction(a->duration()), animation_(a) { animation_->retain(); }

Animate::~Animate() { animation_->release(); }

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // No frame has index -1, so the first update always sets one.
    shown_ = -1;
    original_.reset();
    if (auto* s = as<Sprite>(target)) original_ = s->sprite_frame();
}

// The frame is put back before the base call, which clears target_.
void Animate::stop() {
    if (animation_->restore_original_frame() && original_)
        if (auto* s = as<Sprite>(target_)) s->set_sprite_frame(original_.get());
    IntervalAction::stop();
}

void Animate::update(double t) {
    auto* sprite = as<Sprite>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    const double total = animation_->total_units();
    // The last frame is the default. At t = 1 the fmod below would wrap to 0 and show the first
    // frame again.
    int index = static_cast<int>(frames.size()) - 1;
    if (t < 1.0 && total > 0) {
        // Position within the current loop, in units. With four frames of one unit and two loops,
        // t = 0.625 gives 5 units, wrapped to 1, which is the second frame.
        double u = std::fmod(clamp01(t) * animation_->loops() * total, total);
        double edge = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            edge += frames[i].units;
            if (!time_reached(u, edge)) { index = static_cast<int>(i); break; }
        }
    }
    if (index != shown_) {
        sprite->set_sprite_frame(frames[static_cast<std::size_t>(index)].frame.get());
        shown_ = index;
    }
}

// The copy shares the Animation object, and each Animate holds its own reference to it.
Animate* Animate::clone() const { return make(animation_); }

}  // namespace eng
