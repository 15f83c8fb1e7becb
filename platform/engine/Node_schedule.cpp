// Node: actions, timers and the per-frame update, and the steps the director runs on them.
#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/internal/NodeInternal.h"

namespace eng {
namespace {
// A timer that fell far behind (a very long frame) catches up at most this many calls a
// frame, so a huge dt cannot hang the frame loop.
constexpr int kMaxTimerCatchUp = 100;
}  // namespace

// Counts the lists as they stand, so an ended action or a cancelled timer still counts until it is
// swept out. Being paused or not running makes no difference.
bool Node::has_scheduled_work() const {
    return update_on_ || !actions_.empty() || !timers_.empty();
}

// A negative slot means the node is not registered, so run_action, schedule_update and schedule
// can each call this without checking first.
void Node::register_with_director() {
    if (registry_slot_ < 0) director().add_to_registry(this);
}

// ---------------------------------------------------------------- actions

Action* Node::run_action(Action* action) {
    if (!action) return nullptr;
    // An action runs on one node at a time; one that already runs elsewhere is copied.
    if (action->target() != nullptr) {
        // The caller gets the copy back and must use that pointer, not the one passed in, to stop
        // this run. The test also holds for an action already running on this same node.
        Action* copy = action->clone();
        if (!copy) return nullptr;
        copy->set_tag(action->tag());
        action = copy;
    }
    action->root_ = action;
    // Clears the marks of an earlier run. With ended_ still true, run_actions would skip the entry
    // and the next compaction would drop it.
    action->cancelled_ = false;
    action->ended_ = false;
    // An action started in frame 10 gets ready_frame 11, so a step in frame 10 passes over it. The
    // entry is in the list before start() runs.
    actions_.push_back({RefPtr<Action>(action), director().frame_count() + 1});
    action->start(this);
    register_with_director();
    return action;
}

// Both flags are set before stop(), so a nested call for the same action finds it ended and does
// nothing more. The local reference keeps the action alive even if the list changes during stop().
void Node::stop_action(Action* action) {
    for (auto& e : actions_) {
        if (e.action.get() == action && !e.action->ended_) {
            RefPtr<Action> hold = e.action;
            hold->cancelled_ = true;
            hold->ended_ = true;
            hold->stop();
            break;
        }
    }
    compact_actions();
}

void Node::stop_action_by_tag(int tag) {
    for (auto& e : actions_) {
        if (e.action->tag() == tag && !e.action->ended_) {
            // stop_action may erase from actions_, which invalidates this loop's iterator, hence
            // the immediate return.
            stop_action(e.action.get());
            return;
        }
    }
}

// Collects the matches first because each stop_action may compact the list being searched. The
// references keep the collected actions alive until their turn.
void Node::stop_all_actions_by_tag(int tag) {
    std::vector<RefPtr<Action>> hit;
    for (auto& e : actions_)
        if (e.action->tag() == tag && !e.action->ended_) hit.push_back(e.action);
    for (auto& a : hit) stop_action(a.get());
}

// Works on a snapshot and compacts once at the end. An action that some stop() call starts
// meanwhile is not in the snapshot and keeps running.
void Node::stop_all_actions() {
    std::vector<RefPtr<Action>> all;
    for (auto& e : actions_)
        if (!e.action->ended_) all.push_back(e.action);
    for (auto& a : all) {
        a->cancelled_ = true;
        a->ended_ = true;
        a->stop();
    }
    compact_actions();
}

Action* Node::action_by_tag(int tag) const {
    for (auto& e : actions_)
        if (e.action->tag() == tag && !e.action->ended_) return e.action.get();
    return nullptr;
}

std::size_t Node::running_action_count() const {
    std::size_t n = 0;
    for (auto& e : actions_)
        if (!e.action->ended_) ++n;
    return n;
}

std::vector<Action*> Node::running_actions() const {
    std::vector<Action*> out;
    for (auto& e : actions_)
        if (!e.action->ended_) out.push_back(e.action.get());
    return out;
}

// Erasing in the middle of run_actions would shift later entries under its index and make it skip
// one. The erase keeps the remaining actions in the order they were started.
void Node::compact_actions() {
    if (stepping_actions_) return;  // the step in progress compacts when it is done
    bool any = false;
    for (const auto& e : actions_)
        if (e.action->ended_) { any = true; break; }
    if (!any) return;
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const ActionEntry& e) { return e.action->ended_; }),
                   actions_.end());
}

void Node::run_actions(double dt, std::uint64_t frame) {
    if (!running_ || paused_ || actions_.empty()) return;
    stepping_actions_ = true;
    // The count is fixed before the loop, so actions added by a callback are not visited in this
    // pass. Access is by index because such an addition may reallocate the vector.
    const std::size_t n = actions_.size();
    for (std::size_t i = 0; i < n && i < actions_.size(); ++i) {
        // Checked again for every entry, since the previous step may have paused the node or taken
        // it out of the scene.
        if (!running_ || paused_) break;
        if (actions_[i].ready_frame > frame) continue;
        RefPtr<Action> a = actions_[i].action;  // a callback may stop and drop it
        if (a->ended_) continue;
        a->step(dt);
        // A natural end sets ended_ but leaves cancelled_ false, unlike stop_action. An action
        // stopped during its own step is already ended and does not get a second stop() here.
        if (!a->ended_ && a->is_done()) {
            a->ended_ = true;
            a->stop();
        }
    }
    stepping_actions_ = false;
    compact_actions();
}

// ---------------------------------------------------------------- update hook

void Node::schedule_update() {
    // A repeated call keeps the original start frame, so it does not delay an update that is
    // already on.
    if (update_on_) return;
    update_on_ = true;
    update_frame_ = director().frame_count() + 1;
    register_with_director();
}

void Node::unschedule_update() { update_on_ = false; }

void Node::run_update(double dt, std::uint64_t frame) {
    if (update_on_ && running_ && !paused_ && update_frame_ <= frame) {
        // The hook may drop the node's last outside reference, as a particle system does when it
        // removes itself on finishing.
        KeepAlive keep(this);
        update(dt);
    }
}

// ---------------------------------------------------------------- timers

void Node::schedule(std::string key, std::function<void(double)> fn, double interval,
                    unsigned times, double delay) {
    if (!fn) return;
    // A generated key such as "#timer1" keeps unnamed timers from replacing one another. The
    // caller never receives it, so unschedule_all is the practical way to stop such a timer.
    if (key.empty()) {
        static unsigned long anonymous = 0;
        key = "#timer" + std::to_string(++anonymous);
    }
    unschedule(key);
    auto* t = new Timer();
    t->key = std::move(key);
    t->fn = std::move(fn);
    t->interval = interval > 0 ? interval : 0;
    t->times = times;
    // With interval 2 and delay -1 the first call is due at 2 seconds; with delay 0.5 the calls
    // are due at 0.5, 2.5, 4.5 and so on.
    t->next_due = delay >= 0 ? delay : t->interval;
    t->ready_frame = director().frame_count() + 1;
    timers_.push_back(t);  // the first reference
    register_with_director();
}

void Node::schedule_once(std::string key, std::function<void(double)> fn, double delay) {
    schedule(std::move(key), std::move(fn), 0, 1, delay < 0 ? 0 : delay);
}

// During a timer step the entry is only marked, and run_timers releases it at the end; otherwise
// it goes at once. Stopping at the first live match is enough because schedule cancels the old
// timer before adding one with its key.
void Node::unschedule(std::string_view key) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->cancelled || t->key != key) continue;
        t->cancelled = true;
        if (!stepping_timers_) {
            timers_.erase(timers_.begin() + static_cast<long>(i));
            t->release();
        }
        return;
    }
}

void Node::unschedule_all() {
    for (Timer* t : timers_) t->cancelled = true;
    if (!stepping_timers_) {
        for (Timer* t : timers_) t->release();
        timers_.clear();
    }
}

bool Node::is_scheduled(std::string_view key) const {
    for (const Timer* t : timers_)
        if (!t->cancelled && t->key == key) return true;
    return false;
}

void Node::run_timers(double dt, std::uint64_t frame) {
    if (!running_ || paused_ || timers_.empty()) return;
    stepping_timers_ = true;
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n && i < timers_.size(); ++i) {
        if (!running_ || paused_) break;
        RefPtr<Timer> t(timers_[i]);  // the callback may unschedule it
        if (t->cancelled || t->ready_frame > frame) continue;
        // Elapsed time is never reset but compared with a growing next_due, so late frames do not
        // make the timer drift.
        t->elapsed += dt;
        // With interval 0.1 and a first step of 0.35 seconds, this makes three calls and leaves
        // next_due at 0.4. Calls beyond the limit stay due and continue in the next frame.
        for (int round = 0; round < kMaxTimerCatchUp; ++round) {
            if (t->cancelled || !time_reached(t->elapsed, t->next_due)) break;
            ++t->fired;
            bool last = t->times != 0 && t->fired >= t->times;
            // Cancelled before the call, so the callback already sees its key as free and may
            // schedule it again.
            if (last) t->cancelled = true;
            auto fn = t->fn;  // keep the callable alive even if the timer is replaced
            KeepAlive keep(this);
            // A repeating timer receives its nominal interval on each catch-up call; a timer with
            // interval 0, including one from schedule_once, receives the frame's dt.
            fn(t->interval > 0 ? t->interval : dt);
            if (last || t->interval <= 0) break;  // an every-frame timer fires once a frame
            t->next_due += t->interval;
        }
    }
    stepping_timers_ = false;
    // Drops the list's reference to every timer cancelled during the step. The index stays put
    // after an erase because the next entry moves into that place.
    for (std::size_t i = 0; i < timers_.size();) {
        if (timers_[i]->cancelled) {
            timers_[i]->release();
            timers_.erase(timers_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace eng
