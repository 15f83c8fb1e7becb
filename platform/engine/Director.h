#pragma once
// Director: the scene stack, the visible area and the frame loop of the engine.
//
// Frame loop: tick(dt) is one frame. It advances the virtual clock (eng::clock()) by dt,
// then runs, with dt multiplied by the time scale,
//   1. the per-frame updates of the nodes that switched theirs on (Node::schedule_update),
//   2. the nodes' timers (Node::schedule, schedule_once),
//   3. the nodes' actions,
// each in the order in which the nodes first asked for it, and finally drains the
// autorelease pool. Nothing sleeps: the host calls tick() in a loop, tests call it directly
// (step_to() steps in whole frames up to an exact time).
//
// Scene stack: run_with_scene() starts the first scene, replace_scene() swaps the top one
// (the old scene leaves and is cleaned up), push_scene() covers the top one with a new one,
// pop_scene() removes the top one. Changes take effect at once, also from inside a callback
// of the scene being replaced (the callback's node stays alive until it returns).
//
// Covered scenes keep running: a scene under a pushed one stays entered, so its actions,
// timers and updates go on (a tool that pushes a level scene over the home page relies on
// the home page's delayed calls). Only the scene at the top receives touches and keys.
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace eng {

class Node;
class Scene;
class GLView;

enum class Projection { two_d, three_d };

class Director {
public:
    // ---- scenes ----
    // The scene at the top of the stack, or null.
    Scene* running_scene() const;
    // Starts the first scene; when a scene already runs this replaces it.
    void run_with_scene(Scene* scene);
    void replace_scene(Scene* scene);
    void push_scene(Scene* scene);
    // Removes the top scene; with one scene left the stack becomes empty.
    void pop_scene();
    // Removes every scene but the bottom one.
    void pop_to_root_scene();
    std::size_t scene_count() const { return scenes_.size(); }
    // Scenes from the bottom of the stack to the top.
    std::vector<Scene*> scenes() const;
    // Ends every scene (they leave and are cleaned up).
    void end();

    // ---- the visible area ----
    // Default 1080 x 1920 at origin (0, 0), the design size of the game's metrics.
    Size visible_size() const { return visible_size_; }
    Vec2 visible_origin() const { return visible_origin_; }
    void set_visible_size(Size s) { visible_size_ = s; }
    void set_visible_origin(Vec2 o) { visible_origin_ = o; }
    // The window size (the same as the visible size in the headless host).
    Size win_size() const { return visible_size_; }

    // ---- frame loop ----
    void tick(double dt);
    // Ticks whole frames of animation_interval() until the clock reaches `t` (within the
    // timing tolerance of actions); returns the number of frames ticked.
    int step_to(double t);
    // Ticks n frames of animation_interval().
    void step_frames(int n);
    // Frames ticked so far.
    std::uint64_t frame_count() const { return frame_; }
    // True while tick() runs.
    bool in_tick() const { return in_tick_; }

    double animation_interval() const { return interval_; }
    void set_animation_interval(double seconds);
    // The scheduler's time scale: updates, timers and actions see dt x scale.
    double time_scale() const { return time_scale_; }
    void set_time_scale(double s) { time_scale_ = s < 0 ? 0 : s; }
    // The host's frame loop ticks only while the animation runs; tick() itself always runs.
    void stop_animation() { animating_ = false; }
    void start_animation() { animating_ = true; }
    bool animating() const { return animating_; }
    void set_display_stats(bool on) { display_stats_ = on; }
    bool display_stats() const { return display_stats_; }
    void set_projection(Projection p) { projection_ = p; }
    Projection projection() const { return projection_; }

    // ---- the window ----
    GLView* view() const { return view_.get(); }
    void set_view(GLView* view);

    // Ends every scene, clears the frame registry, the event listeners and the pool, and
    // puts the settings and the frame count back to their defaults (the clock is left
    // alone). For tests.
    void reset();

    // Nodes that currently have updates, timers or actions (for benchmarks and tests).
    std::size_t scheduled_node_count() const;

private:
    friend class Node;
    void add_to_registry(Node* n);
    void remove_from_registry(Node* n);
    void compact_registry();
    void leave(Scene* s);

    std::vector<Scene*> scenes_;  // retained
    std::vector<Node*> registry_;  // not retained; slots of freed nodes are null
    std::size_t registry_holes_ = 0;
    Size visible_size_{1080, 1920};
    Vec2 visible_origin_;
    double interval_ = 1.0 / 60;
    double time_scale_ = 1;
    bool animating_ = true;
    bool display_stats_ = false;
    bool in_tick_ = false;
    Projection projection_ = Projection::two_d;
    std::uint64_t frame_ = 0;
    RefPtr<GLView> view_;
};

// The process-wide director.
Director& director();

// Resets the whole engine for a fresh test: the director (scenes, registry, listeners,
// pool), the caches, the audio record and the log record. The clock is left alone.
void reset_engine();

}  // namespace eng
