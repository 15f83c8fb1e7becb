// Node: hierarchy, geometry and appearance. Actions, timers and the update hook are in
// Node_schedule.cpp; the tree dump and the search by name in Node_dump.cpp.
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Scene.h"
#include "platform/engine/internal/NodeInternal.h"

namespace eng {
namespace {
std::uint64_t g_arrival = 0;
std::size_t g_live_nodes = 0;
// Live nodes by batch; index 0 is the batch before any was begun.
std::vector<std::size_t>& batch_counts() {
    static std::vector<std::size_t> counts(1, 0);
    return counts;
}
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

Node* Node::make() { return make_ref<Node>(); }

Node::Node() : batch_(current_batch()) {
    ++g_live_nodes;
    ++batch_counts()[static_cast<std::size_t>(batch_)];
}

std::size_t Node::live_count() { return g_live_nodes; }

int Node::begin_batch() {
    batch_counts().push_back(0);
    return current_batch();
}

int Node::current_batch() { return static_cast<int>(batch_counts().size()) - 1; }

std::size_t Node::live_in_batch(int batch) {
    const auto& counts = batch_counts();
    return batch >= 0 && static_cast<std::size_t>(batch) < counts.size() ? counts[static_cast<std::size_t>(batch)] : 0;
}

Node::~Node() {
    --g_live_nodes;
    --batch_counts()[static_cast<std::size_t>(batch_)];
    for (auto& e : actions_) {
        if (e.action->target() == this) e.action->stop();
    }
    actions_.clear();
    for (Timer* t : timers_) t->release();
    timers_.clear();
    events().remove_for(this);
    if (registry_slot_ >= 0) director().remove_from_registry(this);
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    if (program_state_) program_state_->release();
}

// ---------------------------------------------------------------- hierarchy

const std::vector<Node*>& Node::children() const {
    sort_children();
    return children_;
}

void Node::sort_children() const {
    if (children_sorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->local_z_ != b->local_z_) return a->local_z_ < b->local_z_;
        return a->arrival_ < b->arrival_;
    });
    children_sorted_ = true;
}

bool Node::add_child(Node* child) { return add_child(child, child ? child->local_z_ : 0); }

bool Node::add_child(Node* child, int z) {
    if (!child || child == this) return false;
    if (child->parent_) {
        log("engine", "add_child: node '%s' already has a parent", child->name_.c_str());
        return false;
    }
    if (is<Scene>(child)) return false;
    for (const Node* a = parent_; a; a = a->parent_)
        if (a == child) return false;
    child->retain();
    child->parent_ = this;
    child->local_z_ = z;
    child->arrival_ = ++g_arrival;
    if (!children_.empty() && children_sorted_) {
        const Node* last = children_.back();
        if (last->local_z_ > z) children_sorted_ = false;
    }
    children_.push_back(child);
    if (running_) child->on_enter();
    return true;
}

bool Node::add_child(Node* child, int z, int tag) {
    if (!add_child(child, z)) return false;
    child->tag_ = tag;
    return true;
}

bool Node::add_child(Node* child, int z, std::string name) {
    if (!add_child(child, z)) return false;
    child->name_ = std::move(name);
    return true;
}

Node* Node::child_by_name(std::string_view name) const {
    for (Node* c : children())
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::child_by_tag(int tag) const {
    for (Node* c : children())
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::remove_from_parent(bool cleanup) {
    if (parent_) parent_->remove_child(this, cleanup);
}

void Node::remove_child(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detach_child(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detach_child(std::size_t index, bool cleanup) {
    RefPtr<Node> child(children_[index]);
    if (child->running_) child->on_exit();
    if (cleanup) child->cleanup();
    // The exit handlers may have changed the children; look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child.get());
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::remove_child_by_tag(int tag, bool cleanup) {
    if (Node* c = child_by_tag(tag)) remove_child(c, cleanup);
}

void Node::remove_child_by_name(std::string_view name, bool cleanup) {
    if (Node* c = child_by_name(name)) remove_child(c, cleanup);
}

void Node::remove_all_children(bool cleanup) {
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all) remove_child(c.get(), cleanup);
}

void Node::set_local_z(int z) {
    if (parent_) {
        parent_->reorder_child(this, z);
    } else {
        local_z_ = z;
    }
}

void Node::reorder_child(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->local_z_ = z;
    child->arrival_ = ++g_arrival;
    children_sorted_ = false;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Scene*>(as<Scene>(n));
}

// ---------------------------------------------------------------- geometry

Affine Node::node_to_parent() const {
    if (!dirty_) return cached_to_parent_;
    // Clockwise rotation: x' = x cos + y sin, y' = -x sin + y cos.
    float r = rotation_ * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    if (rotation_ == 0) { cs = 1; sn = 0; }
    Affine t;
    t.a = cs * scale_x_;
    t.b = -sn * scale_x_;
    t.c = sn * scale_y_;
    t.d = cs * scale_y_;
    Vec2 ap = anchor_in_points();
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    cached_to_parent_ = t;
    dirty_ = false;
    return t;
}

Affine Node::node_to_world() const {
    Affine t = node_to_parent();
    for (const Node* p = parent_; p; p = p->parent_) t = p->node_to_parent() * t;
    return t;
}

Vec2 Node::touch_to_node_space(const Touch* touch) const {
    return touch ? to_node_space(touch->location) : Vec2{};
}

Rect Node::bounding_box() const {
    return node_to_parent().apply(Rect{0, 0, content_size_.width, content_size_.height});
}

// ---------------------------------------------------------------- appearance

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

std::uint8_t Node::displayed_opacity() const {
    double o = opacity_;
    for (const Node* p = parent_; p && p->cascade_opacity_; p = p->parent_) o = o * p->opacity_ / 255.0;
    return static_cast<std::uint8_t>(std::lround(o));
}

Color3 Node::displayed_color() const {
    double r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascade_color_; p = p->parent_) {
        r = r * p->color_.r / 255.0;
        g = g * p->color_.g / 255.0;
        b = b * p->color_.b / 255.0;
    }
    return {static_cast<std::uint8_t>(std::lround(r)), static_cast<std::uint8_t>(std::lround(g)),
            static_cast<std::uint8_t>(std::lround(b))};
}

void Node::set_program_state(ProgramState* state) {
    if (state) state->retain();
    if (program_state_) program_state_->release();
    program_state_ = state;
}

// ---------------------------------------------------------------- running state

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

void Node::on_enter() {
    running_ = true;
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all)
        if (c->parent_ == this && !c->running_) c->on_enter();
}

void Node::on_exit() {
    running_ = false;
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all)
        if (c->parent_ == this && c->running_) c->on_exit();
}

void Node::cleanup() {
    stop_all_actions();
    unschedule_all();
    unschedule_update();
    events().remove_for(this);
    std::vector<RefPtr<Node>> all(children_.begin(), children_.end());
    for (auto& c : all) c->cleanup();
}

}  // namespace eng
