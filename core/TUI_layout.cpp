// TUI: buttons, menus and labels of layouts; layout movies, dialogs and the top banner.
#include <string>
#include <vector>

#include "core/TUI.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextBMFont.h"

namespace {

// A button or a menu takes the flag; any other node hands it to its children.
void set_buttons(eng::Node* node, bool enabled) {
    // A null root ends the walk here, so the public enable and disable calls need no check of
    // their own.
    if (node == nullptr) return;
    if (auto* button = eng::as<eng::ui::Button>(node)) {
        button->set_enabled(enabled);
        // The walk stops at a button, so nodes nested inside it are not visited; the menu branch
        // ends the same way.
        return;
    }
    if (auto* menu = eng::as<eng::Menu>(node)) {
        menu->set_enabled(enabled);
        return;
    }
    for (eng::Node* child : node->children()) set_buttons(child, enabled);
}

// Depth of the top banner over everything of its layer.
constexpr int kMessageTopZ = 9999;

// Shared body of the three of_create_movie_by_csb calls, which differ only in the mode they pass.
// A layout that cannot be built gives null and leaves the parent untouched. With a null parent the
// node comes back placed and scaled but unattached, and z is unused.
eng::Node* movie(eng::Node* parent, const std::string& csb, float x, float y, int z, float scale,
                 eng::ui::MovieMode mode) {
    eng::Node* node = eng::ui::LayoutReader::create_movie(csb, mode);
    if (node == nullptr) return nullptr;
    node->set_position(x, y);
    node->set_scale(scale);
    if (parent != nullptr) parent->add_child(node, z);
    return node;
}

// A template, so each caller gets its own item type back. With a null menu the item is still
// positioned and returned, but adding it is left to the caller.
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
        // Each axis gets wanted size over own size: an image 60 wide asked to be 120 wide is
        // scaled by 2. The axes are independent, so the proportions may change.
        const eng::Size s = item->content_size();
        // A zero side would mean dividing by zero, so that axis keeps its present scale.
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

// ---- layouts ----

eng::Node* TUI::of_create_movie_by_csb_once(eng::Node* parent, const std::string& csb, float x, float y, int z,
                                            float scale) {
    return movie(parent, csb, x, y, z, scale, eng::ui::MovieMode::once);
}

eng::Node* TUI::of_create_movie_by_csb_retain(eng::Node* parent, const std::string& csb, float x, float y, int z,
                                              float scale) {
    return movie(parent, csb, x, y, z, scale, eng::ui::MovieMode::retain);
}

eng::Node* TUI::of_create_movie_by_csb_repeatforever(eng::Node* parent, const std::string& csb, float x, float y,
                                                     int z, float scale) {
    return movie(parent, csb, x, y, z, scale, eng::ui::MovieMode::loop);
}

eng::Node* TUI::of_create_dialog(eng::Node* parent, const std::string& csb, int z, float scale, int end_frame) {
    eng::Node* node = eng::ui::LayoutReader::create_node(csb);
    if (node == nullptr) return nullptr;
    node->set_scale(scale);
    const eng::Size visible = eng::director().visible_size();
    const eng::Size content = node->content_size();
    // Half of the space left after scaling goes before the dialog: 1080 visible and 800 content at
    // scale 0.5 give (1080 - 400) / 2 = 340. Scaled content larger than the screen gives a
    // negative position.
    node->set_position((visible.width - content.width * scale) / 2, (visible.height - content.height * scale) / 2);
    if (parent != nullptr) parent->add_child(node, z);
    if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(csb)) {
        node->run_action(timeline);
        // A negative end_frame plays the whole timeline; 0 or more is used as the last frame.
        timeline->play(0, end_frame < 0 ? timeline->length() : end_frame, false);
    }
    return node;
}

eng::Node* TUI::of_create_message_top(eng::Node* layer, const std::string& name) {
    eng::Node* banner = eng::ui::LayoutReader::create_node(kMessageTopLayout);
    if (banner == nullptr) return nullptr;
    const eng::Vec2 top_left{0, eng::director().visible_size().height};
    // A child's position is read in its parent's space, so the screen's top left corner is
    // converted first; a moved or scaled layer would otherwise shift the banner.
    banner->set_position(layer != nullptr ? layer->to_node_space(top_left) : top_left);
    banner->set_scale(1);
    if (layer != nullptr) layer->add_child(banner, kMessageTopZ);
    if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kMessageTopLayout)) {
        banner->run_action(timeline);
        timeline->play(0, timeline->length(), false);
        timeline->set_last_frame_callback([banner] {
            // Removal can drop the last reference to the banner, and with it the timeline whose
            // callback is running; this reference keeps both alive until the callback returns. A
            // layout without a timeline never gets here, so its banner stays until someone else
            // removes it.
            eng::RefPtr<eng::Node> keep(banner);
            banner->remove_from_parent(true);
        });
    }
    if (eng::Node* messages = of_find_by_name(banner, "node_message")) {
        // Exactly the direct children called `name` are shown; a name that matches none hides them
        // all.
        for (eng::Node* child : messages->children()) child->set_visible(child->name() == name);
    }
    return banner;
}
