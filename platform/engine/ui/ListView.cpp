/*
 * Keeps an ordered item list beside the children of the scroll container and positions them from
 * it. Each change to the items, the margin or the view size ends in refresh_view, which resizes
 * the container and recomputes every position from scratch.
 */
#include "platform/engine/ui/ListView.h"

#include <algorithm>

namespace eng::ui {

ListView* ListView::make(Size view_size) {
    ListView* l = make_ref<ListView>();
    l->set_content_size(view_size);
    l->set_inner_container_size(view_size);
    return l;
}

void ListView::set_content_size(Size s) {
    ScrollView::set_content_size(s);
    refresh_view();
}

void ListView::push_back_custom_item(Node* item) { insert_custom_item(item, items_.size()); }

void ListView::push_back_custom_items(const std::vector<Node*>& items) {
    Panel* c = inner_container();
    if (!c) return;
    for (Node* item : items)
        if (item && !item->parent() && c->add_child(item)) items_.push_back(item);
    refresh_view();
}

void ListView::insert_custom_item(Node* item, std::size_t index) {
    if (!item || !inner_container() || item->parent()) return;
    inner_container()->add_child(item);
    // An index past the end appends.
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), item);
    refresh_view();
}

void ListView::remove_item(std::size_t index) {
    if (index >= items_.size()) return;
    Node* n = items_[index];
    // The entry leaves the list before the node is detached, because the list holds no reference
    // of its own.
    items_.erase(items_.begin() + static_cast<long>(index));
    n->remove_from_parent(true);
    refresh_view();
}

void ListView::remove_all_items() {
    std::vector<Node*> all;
    all.swap(items_);
    for (Node* n : all) n->remove_from_parent(true);
    refresh_view();
}

void ListView::refresh_view() {
    Panel* c = inner_container();
    if (!c) return;
    // Items removed from the container by other code drop out of the list.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [c](Node* n) { return n->parent() != c; }),
                 items_.end());
    const bool horizontal = direction() == Direction::horizontal;
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Size s = items_[i]->content_size();
        total += (horizontal ? s.width * items_[i]->scale_x() : s.height * items_[i]->scale_y());
        if (i + 1 < items_.size()) total += margin_;
    }
    Size view = view_size();
    if (horizontal) set_inner_container_size({std::max(total, view.width), view.height});
    else set_inner_container_size({view.width, std::max(total, view.height)});
    Size in = c->content_size();
    // Vertical lists are filled downward from the container's top. Heights 40 and 60 with margin
    // 10 in a view of 100 make 110; the items' lower edges land at 70 and 0.
    float cursor = horizontal ? 0 : in.height;
    for (Node* n : items_) {
        Size s = n->content_size();
        float w = s.width * n->scale_x(), h = s.height * n->scale_y();
        Vec2 a = n->anchor();
        if (horizontal) {
            n->set_position(cursor + a.x * w, a.y * h);
            cursor += w + margin_;
        } else {
            n->set_position(a.x * w, cursor - h + a.y * h);
            cursor -= h + margin_;
        }
    }
}

}  // namespace eng::ui
