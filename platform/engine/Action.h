#pragma once
// Actions: timed changes run on a node (Node::run_action). The node retains its actions and
// the director steps them once a frame on the virtual clock (Director::tick).
//
// Kinds:
//   Action             anything a node can run; has a tag (for stop-by-tag) and a clone.
//   FiniteTimeAction   an action with a duration, driven by update(t) with t going 0 -> 1.
//                      Sequences, spawns, repeats and easings are built from these.
//   InstantAction      duration 0: does its work once (call, show, hide, place, remove).
//   IntervalAction     duration > 0: the base class for the game's own actions. Override
//                      start() (call the base first), update(t), clone() and reverse().
//   RepeatForever      runs a finite action again and again; it never finishes.
//
// Timing is exact on the virtual clock: an action counts the frame times it is given, and
// reaching its end is tested with a tolerance of a microsecond (plus float rounding of the
// duration), so a 0.3 s delay started at time 0 finishes on the frame whose clock reaches
// 0.3 s, also when 0.3 is the sum of eighteen frames of 1/60 s. Composite actions carry the
// rest of a frame into the next step, so nested sequences stay exact. An action run during a
// frame starts counting at the next frame.
//
// Stopping: stopping an action (or removing its node with cleanup) ends it at once; a
// sequence that is stopped from inside one of its own callbacks runs none of its later
// steps.
#include <cmath>

#include "platform/engine/Ref.h"

namespace eng {

class Node;

// True when `elapsed` seconds count as having reached `target` seconds.
inline bool time_reached(double elapsed, double target) {
    return elapsed >= target - (1e-6 + std::fabs(target) * 1e-7);
}

class Action : public Ref {
public:
    Action() = default;
    ~Action() override;

    int tag() const { return tag_; }
    void set_tag(int tag) { tag_ = tag; }
    static constexpr int kNoTag = -1;

    // The node the action is running on (null when it is not running).
    Node* target() const { return target_; }
    Node* original_target() const { return original_target_; }

    // Starts the action on a node. Overrides must call the base first.
    virtual void start(Node* target);
    // Ends the action (finished or stopped). Overrides must call the base.
    virtual void stop();
    // Advances a running top-level action by dt seconds.
    virtual void step(double dt) = 0;
    // True once a finite action has reached its end.
    virtual bool is_done() const = 0;

    // A fresh, not-running copy (autoreleased), or null when the action cannot be copied.
    virtual Action* clone() const = 0;

    // Name of the action kind, for dumps.
    virtual const char* kind() const { return "Action"; }

    // True after the action was stopped from outside (by tag, stop all, cleanup).
    bool cancelled() const { return cancelled_; }

protected:
    // True when the top-level action that this one is part of has been stopped; composite
    // actions check it after each step of a child and stop at once.
    bool aborted() const { return root_->cancelled_; }
    // Makes `child` a part of this action (for aborted()) and starts it on the target.
    void start_child(Action* child, Node* target);

    Node* target_ = nullptr;
    Node* original_target_ = nullptr;
    int tag_ = kNoTag;

private:
    friend class Node;
    Action* root_ = this;
    bool cancelled_ = false;  // stopped from outside
    bool ended_ = false;      // finished or stopped; the node drops it
};

class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration = 0);

    double duration() const { return duration_; }
    void set_duration(double d);

    // Applies the state at progress t (0 at the start, 1 at the end; an easing may pass
    // values outside 0..1). The final step passes exactly 1; a value above 1 before it is an
    // overshoot, which moves, scales and turns follow past their end.
    virtual void update(double t) = 0;

    void start(Node* target) override;
    void step(double dt) override;
    bool is_done() const override { return finished_; }
    // Seconds counted since start.
    double elapsed() const { return elapsed_; }

    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one (autoreleased), or null when there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    double duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

// An action without duration; perform() runs once, at its first update.
class InstantAction : public FiniteTimeAction {
public:
    InstantAction() : FiniteTimeAction(0) {}
    void start(Node* target) override;
    void update(double t) override;
    const char* kind() const override { return "Instant"; }

protected:
    virtual void perform() = 0;

private:
    bool performed_ = false;
};

// Base of every action with a duration, including the game's own. A custom action:
//     class Wobble : public eng::IntervalAction {
//     public:
//         static Wobble* make(double d) { auto* w = new Wobble(d); w->autorelease(); return w; }
//         void start(eng::Node* t) override { IntervalAction::start(t); base_ = t->rotation(); }
//         void update(double t) override { target()->set_rotation(base_ + 10 * std::sin(t * 6.28)); }
//         Wobble* clone() const override { return make(duration()); }
//     ...
class IntervalAction : public FiniteTimeAction {
public:
    explicit IntervalAction(double duration = 0) : FiniteTimeAction(duration) {}
    // Sets the duration (a negative one counts as 0); always succeeds.
    bool init_with_duration(double duration) { set_duration(duration); return true; }
    const char* kind() const override { return "Interval"; }
    // No copy by default: a custom action that may be copied overrides this.
    IntervalAction* clone() const override { return nullptr; }
};

// Runs a finite action again and again; the rest of a frame carries into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* make(FiniteTimeAction* inner);
    explicit RepeatForever(FiniteTimeAction* inner);
    ~RepeatForever() override;

    void start(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool is_done() const override { return false; }
    RepeatForever* clone() const override;
    const char* kind() const override { return "RepeatForever"; }
    FiniteTimeAction* inner() const { return inner_; }

private:
    FiniteTimeAction* inner_;  // retained
    double elapsed_ = 0;       // within the current round
};

}  // namespace eng
