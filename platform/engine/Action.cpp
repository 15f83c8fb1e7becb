/*
 * Turns frame time into progress on a node. start() binds the target and resets the clock, step()
 * adds dt and passes elapsed over duration to update(), and stop() clears the target.
 * RepeatForever keeps its own clock and drives its inner action through update(), never through
 * step(). Children are started with start_child(), so that a whole tree shares one root whose
 * cancelled flag aborted() reads.
 */
#include "platform/engine/Action.h"

#include "platform/engine/Node.h"

namespace eng {

Action::~Action() = default;

void Action::start(Node* target) {
    target_ = target;
    original_target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::start_child(Action* child, Node* target) {
    // Set before start(), because a child may start its own children there and hands this same
    // root on to them.
    child->root_ = root_;
    child->start(target);
}

// ---------------------------------------------------------------- finite

FiniteTimeAction::FiniteTimeAction(double duration) { set_duration(duration); }

void FiniteTimeAction::set_duration(double d) {
    // Zero, negative, NaN and infinite values all become 0; step() then finishes on its first call
    // and never divides by the duration.
    duration_ = (d > 0 && std::isfinite(d)) ? d : 0;
}

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    finished_ = false;
}

void FiniteTimeAction::step(double dt) {
    if (finished_) return;
    if (dt > 0) elapsed_ += dt;
    if (time_reached(elapsed_, duration_)) {
        finished_ = true;
        update(1.0);
    } else {
        update(elapsed_ / duration_);
    }
}

void InstantAction::start(Node* target) {
    FiniteTimeAction::start(target);
    performed_ = false;
}

void InstantAction::update(double t) {
    if (performed_ || t < 1.0) return;
    performed_ = true;
    if (target_) perform();
}

// ---------------------------------------------------------------- forever

RepeatForever* RepeatForever::make(FiniteTimeAction* inner) {
    if (!inner) return nullptr;
    auto* r = new RepeatForever(inner);
    r->autorelease();
    return r;
}

RepeatForever::RepeatForever(FiniteTimeAction* inner) : inner_(inner) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    start_child(inner_, target);
}

void RepeatForever::stop() {
    if (inner_->target()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    if (!target_) return;
    Node* target = target_;
    if (dt > 0) elapsed_ += dt;
    const double d = inner_->duration();
    // A round without duration runs once a frame; longer rounds carry the rest of the frame.
    if (d <= 0) {
        inner_->update(1.0);
        if (aborted()) return;
        inner_->stop();
        start_child(inner_, target);
        elapsed_ = 0;
        return;
    }
    int guard = 0;
    // With d = 0.5 and elapsed_ = 1.2, two rounds end and 0.2 s is left, so the new round gets
    // update(0.4).
    while (time_reached(elapsed_, d) && guard++ < 1000) {
        inner_->update(1.0);
        if (aborted()) return;
        inner_->stop();
        elapsed_ -= d;
        if (elapsed_ < 0) elapsed_ = 0;
        start_child(inner_, target);
    }
    inner_->update(elapsed_ / d);
}

RepeatForever* RepeatForever::clone() const {
    FiniteTimeAction* c = inner_->clone();
    if (!c) return nullptr;
    return make(c);
}

}  // namespace eng
