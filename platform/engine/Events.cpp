/*
 * Delivers injected touches and keys to registered listeners. Each new touch or key takes a sorted
 * snapshot from ordered(), then checks every listener again with eligible() just before calling
 * it, because an earlier handler may have removed, disabled or paused it. A touch remembers its
 * claimers, and moves and the end go to that list without a new sort. Removing a listener only
 * clears its registered flag while a dispatch is running; the entry is erased by compact() once
 * the outermost dispatch is over.
 */
#include "platform/engine/Events.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace eng {
namespace {

// Shifts by the visible origin and flips y. With the default size of 1080 x 1920 at (0, 0), world
// (100, 1900) becomes view (100, 20).
Vec2 to_view(Vec2 p) {
    const Director& d = director();
    return {p.x - d.visible_origin().x, d.visible_size().height - (p.y - d.visible_origin().y)};
}

// Drawing order of the nodes in `wanted` under root: children with negative z first, then
// the node, then the other children.
void number_nodes(const Node* n, const std::unordered_set<const Node*>& wanted,
                  std::unordered_map<const Node*, std::size_t>& out, std::size_t& next) {
    // Relies on children being sorted by local_z, as the first loop stops at the first child that
    // is not negative. The counter moves on for every node, but only wanted ones are recorded: for
    // a parent with children at z -1 and 1, the numbers are 0 for the first child, 1 for the
    // parent and 2 for the second child.
    const auto& kids = n->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->local_z() < 0; ++i) number_nodes(kids[i], wanted, out, next);
    if (wanted.count(n)) out[n] = next;
    ++next;
    for (; i < kids.size(); ++i) number_nodes(kids[i], wanted, out, next);
}

}  // namespace

Vec2 Touch::location_in_view() const { return to_view(location); }
Vec2 Touch::start_location_in_view() const { return to_view(start_location); }
Vec2 Touch::previous_location_in_view() const { return to_view(previous_location); }

TouchListener* TouchListener::make() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyboardListener* KeyboardListener::make() {
    auto* l = new KeyboardListener();
    l->autorelease();
    return l;
}

EventDispatcher& events() {
    static auto* d = new EventDispatcher();  // immortal, like the director
    return *d;
}

// ---------------------------------------------------------------- registration

bool EventDispatcher::add(Listener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return false;
    listener->node_ = node;
    // Priority 0 marks a scene-graph listener, which is why add_fixed() refuses 0.
    listener->fixed_priority_ = 0;
    listener->registered_ = true;
    listener->order_ = ++next_order_;
    listeners_.emplace_back(listener);
    return true;
}

bool EventDispatcher::add_fixed(Listener* listener, int priority) {
    if (!listener || priority == 0 || listener->registered_) return false;
    listener->node_ = nullptr;
    listener->fixed_priority_ = priority;
    listener->registered_ = true;
    listener->order_ = ++next_order_;
    listeners_.emplace_back(listener);
    return true;
}

void EventDispatcher::remove(Listener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    listener->node_ = nullptr;
    compact();
}

void EventDispatcher::remove_for(Node* node) {
    if (!node) return;
    bool any = false;
    for (auto& l : listeners_) {
        if (l->registered_ && l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
            any = true;
        }
    }
    if (any) compact();
}

void EventDispatcher::remove_all() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    // Touches that are down are forgotten without a call to on_cancelled; a later move or end for
    // their ids finds nothing and returns.
    touches_.clear();
    compact();
}

std::size_t EventDispatcher::listener_count() const {
    std::size_t n = 0;
    for (auto& l : listeners_)
        if (l->registered_) ++n;
    return n;
}

void EventDispatcher::compact() {
    // Handlers can start further dispatches, so this is a depth count. Until it is back to 0,
    // removed listeners stay in the list and are skipped by their cleared flag.
    if (dispatching_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const RefPtr<Listener>& l) { return !l->registered_; }),
                     listeners_.end());
}

namespace {

bool eligible(const Listener* l, const Scene* top, Node* node, int fixed) {
    if (!l->registered() || !l->enabled()) return false;
    // A fixed-priority listener has no node, so the scene and pause conditions below do not apply
    // to it.
    if (fixed != 0) return true;
    return node && node->running() && !node->paused() && top && node->scene() == top;
}

}  // namespace

// Returns a snapshot of strong references, so handlers may add or remove listeners while the
// caller walks the result. A listener added during a dispatch is not part of that dispatch.
template <class L>
std::vector<RefPtr<L>> EventDispatcher::ordered() {
    const Scene* top = director().running_scene();
    struct Item { RefPtr<L> l; int fixed; std::size_t rank; std::uint64_t order; };
    std::vector<Item> items;
    std::unordered_set<const Node*> wanted;
    for (auto& base : listeners_) {
        auto* l = dynamic_cast<L*>(base.get());
        if (!l || !eligible(l, top, l->node_, l->fixed_priority_)) continue;
        items.push_back({RefPtr<L>(l), l->fixed_priority_, 0, l->order_});
        if (l->fixed_priority_ == 0) wanted.insert(l->node_);
    }
    // The tree walk is skipped when only fixed listeners are left. Otherwise top cannot be null
    // here, because eligible() lets a scene-graph listener through only with a top scene.
    if (!wanted.empty()) {
        std::unordered_map<const Node*, std::size_t> rank;
        std::size_t next = 0;
        number_nodes(top, wanted, rank, next);
        for (auto& it : items)
            if (it.fixed == 0) it.rank = rank[it.l->node_];
    }
    // Fixed negative priorities first (lowest first), then the scene graph from the top-most
    // node down, then fixed positive priorities.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Fixed priorities 5, -1 and -2 with scene-graph ranks 3 and 7 come out as -2, -1, rank 7,
        // rank 3, 5. Equal priorities, and listeners of the same node, keep their order of
        // registration.
        auto group = [](int f) { return f < 0 ? 0 : (f == 0 ? 1 : 2); };
        int ga = group(a.fixed), gb = group(b.fixed);
        if (ga != gb) return ga < gb;
        if (ga != 1) return a.fixed < b.fixed || (a.fixed == b.fixed && a.order < b.order);
        if (a.rank != b.rank) return a.rank > b.rank;
        return a.order < b.order;
    });
    std::vector<RefPtr<L>> out;
    out.reserve(items.size());
    for (auto& it : items) out.push_back(it.l);
    return out;
}

// ---------------------------------------------------------------- touches

void EventDispatcher::touch_began(int id, Vec2 p) {
    // An id that is still down is cancelled first, so its old claimers hear on_cancelled before
    // the new touch is offered.
    if (touches_.count(id)) finish_touch(id, p, true);
    Active& a = touches_[id];
    a.touch = Touch{id, p, p, p};
    auto list = ordered<TouchListener>();
    ++dispatching_;
    for (auto& l : list) {
        const Scene* top = director().running_scene();
        if (!eligible(l.get(), top, l->node_, l->fixed_priority_) || !l->on_began) continue;
        KeepAlive keep(l->node_);
        Event e;
        e.current_target_ = l->node_;
        Touch t{id, p, p, p};
        // Called through a copy, since the handler may replace or clear on_began on its own
        // listener while it runs.
        auto fn = l->on_began;
        if (!fn(&t, &e)) continue;
        // Looked up again after the call, as the handler may have erased the entry.
        auto it = touches_.find(id);
        if (it == touches_.end()) break;  // the handler ended the touch itself
        it->second.claimed.push_back(l);
        // Reached only after a claim: a swallowing listener that returned false does not block the
        // ones below it.
        if (l->swallow) break;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::touch_moved(int id, Vec2 p) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // The old location is saved first, so delta() covers this one move: from (10, 10) to (14, 10)
    // it is (4, 0).
    it->second.touch.previous_location = it->second.touch.location;
    it->second.touch.location = p;
    Touch t = it->second.touch;
    // A copy, because a handler may end this touch and so erase the entry that holds the list.
    auto list = it->second.claimed;
    ++dispatching_;
    for (auto& l : list) {
        const Scene* top = director().running_scene();
        if (!eligible(l.get(), top, l->node_, l->fixed_priority_) || !l->on_moved) continue;
        KeepAlive keep(l->node_);
        Event e;
        e.current_target_ = l->node_;
        Touch copy = t;
        auto fn = l->on_moved;
        fn(&copy, &e);
    }
    --dispatching_;
    compact();
}

void EventDispatcher::touch_ended(int id, Vec2 p) { finish_touch(id, p, false); }
void EventDispatcher::touch_cancelled(int id, Vec2 p) { finish_touch(id, p, true); }

void EventDispatcher::finish_touch(int id, Vec2 p, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch t = it->second.touch;
    t.previous_location = t.location;
    t.location = p;
    auto list = std::move(it->second.claimed);
    // The touch is erased before any handler runs, so a handler that ends the same id again does
    // nothing, and one that starts it anew gets a fresh entry.
    touches_.erase(it);
    ++dispatching_;
    for (auto& l : list) {
        const Scene* top = director().running_scene();
        auto& fn = cancelled ? l->on_cancelled : l->on_ended;
        if (!eligible(l.get(), top, l->node_, l->fixed_priority_) || !fn) continue;
        KeepAlive keep(l->node_);
        Event e;
        e.current_target_ = l->node_;
        // Each listener gets its own copy, so changes a handler makes to the touch do not reach
        // the next one.
        Touch copy = t;
        auto call = fn;
        call(&copy, &e);
    }
    --dispatching_;
    compact();
}

void EventDispatcher::tap(Vec2 p, int id) {
    touch_began(id, p);
    touch_ended(id, p);
}

// ---------------------------------------------------------------- keys

void EventDispatcher::key_pressed(KeyCode code) {
    auto list = ordered<KeyboardListener>();
    ++dispatching_;
    // One Event serves the whole list, so a stop set by one handler is seen after its call. The
    // release has its own Event and list, so stopping a press does not stop the release.
    Event e;
    for (auto& l : list) {
        const Scene* top = director().running_scene();
        if (!eligible(l.get(), top, l->node_, l->fixed_priority_) || !l->on_pressed) continue;
        KeepAlive keep(l->node_);
        e.current_target_ = l->node_;
        auto fn = l->on_pressed;
        fn(code, &e);
        if (e.stopped()) break;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::key_released(KeyCode code) {
    auto list = ordered<KeyboardListener>();
    ++dispatching_;
    Event e;
    for (auto& l : list) {
        const Scene* top = director().running_scene();
        if (!eligible(l.get(), top, l->node_, l->fixed_priority_) || !l->on_released) continue;
        KeepAlive keep(l->node_);
        e.current_target_ = l->node_;
        auto fn = l->on_released;
        fn(code, &e);
        if (e.stopped()) break;
    }
    --dispatching_;
    compact();
}

}  // namespace eng
