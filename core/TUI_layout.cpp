// TUI: buttons, menus and labels of layouts; layout movies, dialogs and the top banner.
#include <string>
#include <vector>

#include "core/TUI.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextBMFont.h"

namespace {

// A button or a menu takes the flag; any other node hands it to its children.
void set_buttons(eng::Node* node, bool enabled) {
    if (node == nullptr) return;
    if (auto* button = eng::as<eng::ui::Button>(node)) {
        button->set_enabled(enabled);
        return;
    }
    if (auto* menu = eng::as<eng::Menu>(node)) {
        menu->set_enabled(enabled);
        return;
    }
    for (eng::Node* child : node->children()) set_buttons(child, enabled);
}

template <class Item>
Item* place_item(eng::Menu* menu, float x, float y, int z, Item* item) {
    if (item == nullptr) return nullptr;
    item->set_position(x, y);
    if (menu != nullptr) menu->add_item(item, z);
    return item;
}

}  // namespace

// ---- buttons and labels ----

void TUI::of_find_by_name_set_enable(eng::Node* root, const std::string& name, bool enabled) {
    if (auto* button = eng::as<eng::ui::Button>(of_find_by_name(root, name))) button->set_enabled(enabled);
}

void TUI::of_find_by_name_textbmfont_set_text(eng::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = eng::as<eng::ui::TextBMFont>(of_find_by_name(root, name))) label->set_text(text);
}

void TUI::of_set_buttons_disabled(eng::Node* node) { set_buttons(node, false); }

void TUI::of_set_buttons_enabled(eng::Node* node) { set_buttons(node, true); }

// ---- menu items ----

eng::MenuItemImage* TUI::of_set_menuitemimage(eng::Menu* menu, float x, float y, int z, eng::MenuItemImage* item,
                                              float width, float height) {
    if (item != nullptr) {
        const eng::Size s = item->content_size();
        if (s.width > 0) item->set_scale_x(width / s.width);
        if (s.height > 0) item->set_scale_y(height / s.height);
    }
    return place_item(menu, x, y, z, item);
}

eng::MenuItemImage* TUI::of_set_menuitemimage(eng::Menu* menu, float x, float y, int z, eng::MenuItemImage* item) {
    return place_item(menu, x, y, z, item);
}

eng::MenuItemSprite* TUI::of_set_menuitemimage(eng::Menu* menu, float x, float y, int z, eng::MenuItemSprite* item) {
    return place_item(menu, x, y, z, item);
}
