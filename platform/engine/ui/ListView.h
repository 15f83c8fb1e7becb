#pragma once
// ListView: a scroll view whose container holds a list of items laid out one after the
// other, from the top (vertical, the default) or from the left (horizontal), with a margin
// between them. The container grows to hold them all. Items keep their own size; each is
// placed by its anchor, flush with the list's left edge (or bottom edge when horizontal).
#include <vector>

#include "platform/engine/ui/ScrollView.h"

namespace eng::ui {

class ListView : public ScrollView {
public:
    static ListView* make(Size view_size = {});
    const char* kind() const override { return "ListView"; }

    void push_back_custom_item(Node* item);
    // Several at once (laid out once).
    void push_back_custom_items(const std::vector<Node*>& items);
    void insert_custom_item(Node* item, std::size_t index);
    void remove_item(std::size_t index);
    void remove_all_items();
    const std::vector<Node*>& items() const { return items_; }
    Node* item(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    std::size_t item_count() const { return items_.size(); }
    float items_margin() const { return margin_; }
    void set_items_margin(float m) { margin_ = m; refresh_view(); }
    // The width an item spans across a vertical list (the view's width).
    float item_width() const { return view_size().width; }
    // Lays the items out again (after an item changed its size).
    void refresh_view();
    void set_content_size(Size s) override;

private:
    std::vector<Node*> items_;  // children of the container (not separately retained)
    float margin_ = 0;
};

}  // namespace eng::ui
