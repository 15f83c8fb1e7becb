/*
 * Runs the scene stack and the frame loop, and keeps a registry of nodes with scheduled work. The
 * stack owns one reference to a scene from push_scene() or replace_scene() until leave(), which is
 * called once the scene is off the stack. Removing a node only blanks its registry slot, and
 * compact_registry() closes the gaps at the end of a tick, so tick() can walk by index while
 * callbacks add or free nodes.
 */
#include "platform/engine/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Events.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace eng {

Director& director() {
    static auto* d = new Director();  // immortal: nodes may outlive static destruction
    return *d;
}

// ---------------------------------------------------------------- scenes

Scene* Director::running_scene() const { return scenes_.empty() ? nullptr : scenes_.back(); }

std::vector<Scene*> Director::scenes() const { return scenes_; }

void Director::run_with_scene(Scene* scene) {
    if (scenes_.empty()) push_scene(scene);
    else replace_scene(scene);
}

void Director::push_scene(Scene* scene) {
    // Null, or a scene already on the stack, is ignored. The scene is put on the stack before
    // on_enter(), so running_scene() already returns it there.
    if (!scene || std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end()) return;
    scene->retain();
    scenes_.push_back(scene);
    scene->on_enter();
}

void Director::replace_scene(Scene* scene) {
    if (!scene || std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end()) return;
    if (scenes_.empty()) {
        push_scene(scene);
        return;
    }
    Scene* old = scenes_.back();
    // The new scene takes the top place before the old one leaves, so running_scene() returns the
    // new one during the old scene's on_exit(). The new scene's on_enter() runs last.
    scene->retain();
    scenes_.back() = scene;
    leave(old);
    scene->on_enter();
}

void Director::pop_scene() {
    if (scenes_.empty()) return;
    Scene* top = scenes_.back();
    scenes_.pop_back();
    leave(top);
}

void Director::pop_to_root_scene() {
    while (scenes_.size() > 1) pop_scene();
}

void Director::end() {
    while (!scenes_.empty()) pop_scene();
}

// Takes over the stack's reference of a scene that is no longer on it.
void Director::leave(Scene* s) {
    // hold takes its own reference before the stack's is dropped, so the scene lives through
    // on_exit() and cleanup() even if the stack was its last owner.
    RefPtr<Scene> hold(s);
    s->release();
    if (s->running()) s->on_exit();
    s->cleanup();
}

// ---------------------------------------------------------------- frame loop

void Director::set_animation_interval(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) interval_ = seconds;
}

void Director::tick(double dt) {
    // The negated test also catches NaN. Such a frame still counts and runs its callbacks, but
    // with no time passing.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    ++frame_;
    clock().advance(dt);
    const double sdt = dt * time_scale_;
    const std::uint64_t frame = frame_;
    in_tick_ = true;
    // The size is taken once, so a node added by a callback waits for the next tick in all three
    // passes. Each pass reads the slot again, because an earlier callback may have blanked it.
    const std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Node* node = registry_[i];
        if (!node || !node->update_on_) continue;
        RefPtr<Node> hold(node);
        node->run_update(sdt, frame);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Node* node = registry_[i];
        if (!node || node->timers_.empty()) continue;
        RefPtr<Node> hold(node);
        node->run_timers(sdt, frame);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Node* node = registry_[i];
        if (!node || node->actions_.empty()) continue;
        RefPtr<Node> hold(node);
        node->run_actions(sdt, frame);
    }
    in_tick_ = false;
    compact_registry();
    pool::drain();
}

int Director::step_to(double t) {
    int frames = 0;
    while (!time_reached(clock().now(), t) && frames < 100000000) {
        tick(interval_);
        ++frames;
    }
    return frames;
}

void Director::step_frames(int n) {
    for (int i = 0; i < n; ++i) tick(interval_);
}

// ---------------------------------------------------------------- registry

void Director::add_to_registry(Node* n) {
    n->registry_slot_ = static_cast<long>(registry_.size());
    registry_.push_back(n);
}

void Director::remove_from_registry(Node* n) {
    if (n->registry_slot_ < 0) return;
    auto slot = static_cast<std::size_t>(n->registry_slot_);
    if (slot < registry_.size() && registry_[slot] == n) {
        // Blanked rather than erased, so the slot numbers of the other nodes stay right.
        registry_[slot] = nullptr;
        ++registry_holes_;
    }
    n->registry_slot_ = -1;
}

void Director::compact_registry() {
    // Slides the remaining nodes down in order: [A, null, B] becomes [A, B], and B's slot goes
    // from 2 to 1. A node with no work left is dropped and gets slot -1.
    std::size_t out = 0;
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Node* n = registry_[i];
        if (!n) continue;
        if (!n->has_scheduled_work()) {
            n->registry_slot_ = -1;
            continue;
        }
        n->registry_slot_ = static_cast<long>(out);
        registry_[out++] = n;
    }
    registry_.resize(out);
    registry_holes_ = 0;
}

std::size_t Director::scheduled_node_count() const {
    std::size_t k = 0;
    for (Node* n : registry_)
        if (n && n->has_scheduled_work()) ++k;
    return k;
}

// ---------------------------------------------------------------- window and reset

void Director::set_view(GLView* view) { view_.reset(view); }

void Director::reset() {
    end();
    events().remove_all();
    pool::drain();
    pool::drain();
    compact_registry();
    visible_size_ = {1080, 1920};
    visible_origin_ = {};
    interval_ = 1.0 / 60;
    time_scale_ = 1;
    animating_ = true;
    display_stats_ = false;
    projection_ = Projection::two_d;
    view_.reset();
    frame_ = 0;
}

void reset_engine() {
    director().reset();
    sprite_frames().remove_all();
    sprite_frames().set_stand_ins(false);
    textures().remove_all();
    textures().set_stand_ins(false);
    audio().reset();
    clear_log();
    pool::drain();
}

}  // namespace eng
