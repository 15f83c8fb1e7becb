#pragma once
// Node: the element of the scene graph. Every visible thing of the game (scenes, layers,
// sprites, labels, widgets, particle systems) is a node. A node has a name, a tag, a parent
// and ordered children, a transform (position, anchor point, content size, scale, rotation),
// opacity and colour, visibility, and it runs actions, per-frame updates and scheduled
// callbacks while it is part of a running scene.
//
// Ownership: nodes are reference counted (Ref.h). A parent retains its children; a factory
// returns an autoreleased node. Remove a node from its parent to drop it; never delete it.
// While the engine calls into a node (an action step or callback, an update, a timer, a touch
// or key handler) it holds a reference to it, so the callee may remove its own node, its
// dialog or the whole scene and return safely.
//
// Running: a node is running between on_enter() and on_exit(), that is while it is a
// descendant of a scene on the director's stack. Actions, updates and timers of a node that
// is not running (or is paused) wait; they resume when it enters again. Removing a node with
// cleanup stops its actions, timers and listeners, recursively.
//
// Child order: by local z, then by the order in which the children were added (re-adding or
// reordering counts as added last). This is the drawing order; touches go the other way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace eng {

class Action;
class Scene;
class Director;
class ProgramState;
struct Touch;

class Node : public Ref {
public:
    static Node* make();
    Node();
    ~Node() override;

    // Nodes alive in the process right now (made and not yet freed), in or out of a scene.
    static std::size_t live_count();
    // Nodes are also counted by batch: a node belongs to the batch that was current when it
    // was made (batch 0 until a batch is begun). A host begins a batch before a stretch of
    // play and, once the screens of that stretch are gone, asks how many of its nodes are
    // still alive, which finds nodes that outlived their screen. Returns the new batch,
    // current from now on.
    static int begin_batch();
    static int current_batch();
    // Nodes of `batch` alive now; 0 for a batch never begun.
    static std::size_t live_in_batch(int batch);

    // Called by make_ref() after construction; subclasses extend it. False aborts creation.
    virtual bool init() { return true; }

    // What kind of node this is, for dumps ("Node", "Sprite", "Button", ...).
    virtual const char* kind() const { return "Node"; }

    // ---- identity ----
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void set_tag(int tag) { tag_ = tag; }
    static constexpr int kNoTag = -1;

    // ---- hierarchy ----
    Node* parent() const { return parent_; }
    // Children in drawing order (local z, then order of addition).
    const std::vector<Node*>& children() const;
    std::size_t child_count() const { return children_.size(); }

    // Adds a child (retained). A child that already has a parent, a null child, the node
    // itself or one of its ancestors is refused (false). The child enters the running scene
    // when this node is running.
    bool add_child(Node* child);
    bool add_child(Node* child, int z);
    bool add_child(Node* child, int z, int tag);
    bool add_child(Node* child, int z, std::string name);

    // Direct child by name / tag (first in child order), or null.
    Node* child_by_name(std::string_view name) const;
    Node* child_by_tag(int tag) const;

    // Removal. With cleanup the removed subtree's actions, timers and listeners stop for
    // good; without it they only wait until the node enters a running scene again.
    void remove_from_parent(bool cleanup = true);
    void remove_child(Node* child, bool cleanup = true);
    void remove_child_by_tag(int tag, bool cleanup = true);
    void remove_child_by_name(std::string_view name, bool cleanup = true);
    void remove_all_children(bool cleanup = true);

    int local_z() const { return local_z_; }
    // Changes the z among the siblings; the node then comes after its equal-z siblings
    // (drawn over them, asked first for touches).
    void set_local_z(int z);
    void reorder_child(Node* child, int z);

    // The scene this node belongs to (its topmost ancestor when that is a scene), or null.
    Scene* scene() const;

    // ---- geometry ----
    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; dirty_ = true; }
    void set_position(float x, float y) { set_position(Vec2{x, y}); }
    float x() const { return position_.x; }
    float y() const { return position_.y; }

    // Anchor in fractions of the content size; (0, 0) is the bottom-left corner.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 a) { anchor_ = a; dirty_ = true; }
    // The anchor in points: anchor x content size.
    Vec2 anchor_in_points() const {
        return {anchor_.x * content_size_.width, anchor_.y * content_size_.height};
    }

    Size content_size() const { return content_size_; }
    virtual void set_content_size(Size s) { content_size_ = s; dirty_ = true; }

    // Uniform scale reads the x scale.
    float scale() const { return scale_x_; }
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    void set_scale(float s) { scale_x_ = scale_y_ = s; dirty_ = true; }
    void set_scale(float sx, float sy) { scale_x_ = sx; scale_y_ = sy; dirty_ = true; }
    void set_scale_x(float s) { scale_x_ = s; dirty_ = true; }
    void set_scale_y(float s) { scale_y_ = s; dirty_ = true; }

    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void set_rotation(float deg) { rotation_ = deg; dirty_ = true; }

    // Node space -> parent space: move the anchor point to the origin, scale, rotate, then
    // translate by the position.
    Affine node_to_parent() const;
    Affine parent_to_node() const { return node_to_parent().inverse(); }
    Affine node_to_world() const;
    Affine world_to_node() const { return node_to_world().inverse(); }
    Vec2 to_node_space(Vec2 world) const { return world_to_node().apply(world); }
    Vec2 to_world_space(Vec2 local) const { return node_to_world().apply(local); }
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 to_node_space_ar(Vec2 world) const { return to_node_space(world) - anchor_in_points(); }
    Vec2 to_world_space_ar(Vec2 local) const { return to_world_space(local + anchor_in_points()); }
    // A touch's location in this node's space.
    Vec2 touch_to_node_space(const Touch* touch) const;
    // The content rectangle (0, 0, content size) in the parent's space.
    Rect bounding_box() const;

    // ---- appearance ----
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    // True when this node and all its ancestors are visible.
    bool visible_in_tree() const;

    // Opacity 0..255. With cascading on, a node's children show its displayed opacity
    // multiplied into their own.
    std::uint8_t opacity() const { return opacity_; }
    virtual void set_opacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t displayed_opacity() const;
    bool cascade_opacity() const { return cascade_opacity_; }
    void set_cascade_opacity(bool on) { cascade_opacity_ = on; }

    Color3 color() const { return color_; }
    virtual void set_color(Color3 c) { color_ = c; }
    Color3 displayed_color() const;
    bool cascade_color() const { return cascade_color_; }
    void set_cascade_color(bool on) { cascade_color_ = on; }

    // The shader program a renderer would use (recorded only); retained by the node.
    ProgramState* program_state() const { return program_state_; }
    void set_program_state(ProgramState* state);

    // ---- running state ----
    bool running() const { return running_; }
    // Pauses / resumes this node's actions, updates, timers and listeners (not its
    // children's).
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // Called when the node becomes part of a running scene / stops being part of it.
    // Overrides must call the base.
    virtual void on_enter();
    virtual void on_exit();
    // Stops actions, timers, the update and the listeners of this node and its subtree.
    virtual void cleanup();

    // ---- actions ----
    // Runs an action on this node (retained until it finishes or is stopped); returns it.
    // An action started during a frame begins to count time at the next frame.
    Action* run_action(Action* action);
    void stop_action(Action* action);
    // The first running action with that tag / all of them.
    void stop_action_by_tag(int tag);
    void stop_all_actions_by_tag(int tag);
    void stop_all_actions();
    Action* action_by_tag(int tag) const;
    std::size_t running_action_count() const;
    // The running actions, in the order they were started (for dumps and tests).
    std::vector<Action*> running_actions() const;

    // ---- per-frame update ----
    // Switches the per-frame hook update(dt) on / off. dt is the frame's time in seconds,
    // after the director's time scale.
    void schedule_update();
    void unschedule_update();
    bool update_scheduled() const { return update_on_; }
    virtual void update(double dt) {}

    // ---- timers ----
    // Calls fn(dt) every `interval` seconds (0: every frame) under a key; `times` is the total
    // number of calls (0: until unscheduled); the first call comes after `delay` (negative:
    // after one interval). A timer with the same key is replaced.
    void schedule(std::string key, std::function<void(double)> fn, double interval = 0,
                  unsigned times = 0, double delay = -1);
    // One call after `delay` seconds.
    void schedule_once(std::string key, std::function<void(double)> fn, double delay);
    void unschedule(std::string_view key);
    void unschedule_all();
    bool is_scheduled(std::string_view key) const;

    // ---- custom data ----
    // An opaque pointer for the game's own use (not owned).
    void* user_data() const { return user_data_; }
    void set_user_data(void* p) { user_data_ = p; }

    // One line describing this node's own properties for dump_tree() (kind-specific
    // details after the common ones). Subclasses append to `out`.
    virtual void describe(std::string& out) const;

protected:
    std::string name_;
    int tag_ = kNoTag;
    int local_z_ = 0;
    std::uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size content_size_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
    Color3 color_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool cascade_opacity_ = false;
    bool cascade_color_ = false;
    bool running_ = false;
    bool paused_ = false;
    mutable bool dirty_ = true;
    ProgramState* program_state_ = nullptr;
    void* user_data_ = nullptr;

private:
    friend class Director;
    struct Timer;
    struct ActionEntry;

    int batch_ = 0;  // the batch current when the node was made

    void sort_children() const;
    void detach_child(std::size_t index, bool cleanup);
    bool has_scheduled_work() const;
    void register_with_director();
    // Steps run by the director once per frame.
    void run_update(double dt, std::uint64_t frame);
    void run_timers(double dt, std::uint64_t frame);
    void run_actions(double dt, std::uint64_t frame);
    void compact_actions();

    mutable std::vector<Node*> children_;  // retained
    mutable bool children_sorted_ = true;
    std::vector<ActionEntry> actions_;
    std::vector<Timer*> timers_;  // retained (Timer is a Ref)
    bool update_on_ = false;
    std::uint64_t update_frame_ = 0;
    bool stepping_actions_ = false;
    bool stepping_timers_ = false;
    long registry_slot_ = -1;
    mutable Affine cached_to_parent_;
};

// Keeps a node and all its ancestors alive while it exists. The engine holds one while it
// calls into a node (an action's callback, a timer, an update, a touch or key handler), so
// the callee may remove its node, the dialog it belongs to, or the whole scene.
class KeepAlive {
public:
    explicit KeepAlive(Node* n) {
        for (; n; n = n->parent()) chain_.emplace_back(n);
    }

private:
    std::vector<RefPtr<Node>> chain_;
};

// Checked type tests: "take a node as a button" yields null for a node of another kind.
template <class T>
T* as(Node* n) { return dynamic_cast<T*>(n); }
template <class T>
const T* as(const Node* n) { return dynamic_cast<const T*>(n); }
template <class T>
bool is(const Node* n) { return dynamic_cast<const T*>(n) != nullptr; }

// The first node named `name` in depth-first pre-order under root (root included), or null.
Node* find_by_name(Node* root, std::string_view name);

// A printable tree: one line per node with its kind, name, position, visibility, tag and
// running actions, children indented below their parent.
std::string dump_tree(const Node* root);

}  // namespace eng
