#pragma once
// TUI: static operations on node trees built from layout files, used by every screen: find
// a node by name, show, hide, enable or disable parts of a tree, set label texts, create
// sprites, play a layout's timeline once, kept or looping, open a dialog layout centred on
// the screen, show the banner message at the top, preload sprite sheets (some stored with
// the game's byte scramble), grey a node with a shader, and scale or quiet particle systems.
//
// Every "take this node as a button / label / particle system" is a checked type test: a
// node of another kind, like a missing node, is skipped. Creation operations return null
// (and add nothing) when their picture, frame or layout is missing.
//
// Implementation split by role:
//   TUI.cpp         finding and changing nodes, sprites, shaders, particles
//   TUI_sheets.cpp  sprite sheets and the scrambled pictures
//   TUI_layout.cpp  layout movies, dialogs, the top banner, buttons and labels
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace eng {
class Menu;
class MenuItemImage;
class MenuItemSprite;
class Node;
class Sprite;
class Texture;
}  // namespace eng

class TUI {
public:
    // ---- finding and changing nodes ----

    // The first node named exactly `name`, depth first in pre-order: the root itself, then
    // each child in child order with its whole subtree before the next child. Null for a
    // null root or no match.
    static eng::Node* of_find_by_name(eng::Node* root, const std::string& name);
    // Finds the node and sets its visibility; returns it (null when missing).
    static eng::Node* of_find_by_name_set_visible(eng::Node* root, const std::string& name, bool visible);
    // Finds the node and, when it is a button, enables or disables it.
    static void of_find_by_name_set_enable(eng::Node* root, const std::string& name, bool enabled);
    // Finds the node and, when it is a bitmap-font label, sets its text.
    static void of_find_by_name_textbmfont_set_text(eng::Node* root, const std::string& name,
                                                    const std::string& text);
    // Finds the node and hides each of its direct children (grandchildren keep their own
    // visibility).
    static void of_hide_allchildren(eng::Node* root, const std::string& name);
    // Sets the visibility of a node that is not null.
    static void of_node_set_visible(eng::Node* node, bool visible);
    // A button or a menu is disabled; any other node passes the same to each child. The
    // children of a button or menu are not visited. A null node is ignored.
    static void of_set_buttons_disabled(eng::Node* node);
    static void of_set_buttons_enabled(eng::Node* node);
    // A button's touch effect: nothing.
    static void of_set_ui_button_effect(eng::Node* button, const std::string& name) {}
    // Sets the sprite's picture from the file when the name is not empty and the file
    // exists; otherwise nothing.
    static void of_sprite_set_texture(eng::Sprite* sprite, const std::string& file);
    // Draws the node with the grey shader ("shader/gray.vsh", "shader/gray.fsh"); nothing
    // when the shader files are missing.
    static void of_node_set_gray(eng::Node* node);

    // ---- creating sprites (each returns the new node, added to the parent at z) ----

    // A sprite from the picture file at the rectangle's centre, scaled in x and y so that
    // it fills the rectangle.
    static eng::Sprite* of_create_sprite_by_rect(eng::Node* parent, eng::Rect rect,
                                                 const std::string& file, int z);
    // The same from the sprite-frame cache.
    static eng::Sprite* of_create_sprite_by_rect_frame(eng::Node* parent, eng::Rect rect,
                                                       const std::string& frame, int z);
    // A sprite at (x, y); the second form scales it to width x height.
    static eng::Sprite* of_create_sprite_by_position(eng::Node* parent, float x, float y,
                                                     const std::string& file, int z);
    static eng::Sprite* of_create_sprite_by_position(eng::Node* parent, float x, float y,
                                                     float width, float height,
                                                     const std::string& file, int z);
    // The same from the sprite-frame cache.
    static eng::Sprite* of_create_sprite_by_position_frame(eng::Node* parent, float x, float y,
                                                           const std::string& frame, int z);
    static eng::Sprite* of_create_sprite_by_position_frame(eng::Node* parent, float x, float y,
                                                           float width, float height,
                                                           const std::string& frame, int z);

    // Places a menu item at (x, y) and adds it to the menu at z; the first form also scales
    // the item to width x height. Returns the item (null stays null).
    static eng::MenuItemImage* of_set_menuitemimage(eng::Menu* menu, float x, float y, int z,
                                                    eng::MenuItemImage* item, float width, float height);
    static eng::MenuItemImage* of_set_menuitemimage(eng::Menu* menu, float x, float y, int z,
                                                    eng::MenuItemImage* item);
    static eng::MenuItemSprite* of_set_menuitemimage(eng::Menu* menu, float x, float y, int z,
                                                     eng::MenuItemSprite* item);

    // ---- layouts (TUI_layout.cpp) ----

    // The layout's node at (x, y) with a uniform scale, added to the parent at z, its
    // timeline playing from frame 0 to its end: once, after which the node removes itself
    // (with clean-up); once, the node staying; or looping. Null when the layout is missing.
    static eng::Node* of_create_movie_by_csb_once(eng::Node* parent, const std::string& csb, float x, float y,
                                                  int z, float scale);
    static eng::Node* of_create_movie_by_csb_retain(eng::Node* parent, const std::string& csb, float x, float y,
                                                    int z, float scale);
    static eng::Node* of_create_movie_by_csb_repeatforever(eng::Node* parent, const std::string& csb, float x,
                                                           float y, int z, float scale);
    // A dialog's layout: scaled uniformly, centred in the visible area, added to the parent
    // at z, its opening timeline playing once from frame 0 to `end_frame` (the whole
    // timeline when `end_frame` is negative). Null when the layout is missing.
    static eng::Node* of_create_dialog(eng::Node* parent, const std::string& csb, int z, float scale,
                                       int end_frame);
    // The banner at the top of the layer (z 9999) showing only the message child named
    // `name` of its "node_message"; it removes itself when its timeline has played. Null
    // when the banner's layout is missing.
    static eng::Node* of_create_message_top(eng::Node* layer, const std::string& name);
    static constexpr const char* kMessageTopLayout = "csb/tessarune_ui_2021/panel_message_top_tov.csb";

    // ---- sprite sheets (TUI_sheets.cpp) ----

    // Adds a sheet to the sprite-frame cache. The spec is "base" or "base,flag": a flag of
    // exactly "e" or "E" marks a scrambled picture, decoded first (of_get_texture_decode)
    // and the sheet skipped when that gives nothing; any other spec adds base + ".plist"
    // with its own picture. An empty spec does nothing.
    static void of_add_cache(const std::string& spec);
    // A texture from a scrambled picture file; null when the file is missing or its bytes do
    // not decode.
    static eng::Texture* of_get_texture_decode(const std::string& file);
    // The scramble: the bytes from kScrambleOffset up to kScrambleEnd (or the end of the
    // data) are inverted; applying it twice restores the data. The tool that prepares the
    // scrambled sheets uses the same.
    static constexpr std::size_t kScrambleOffset = 32;
    static constexpr std::size_t kScrambleEnd = 288;
    static void of_scramble_bytes(std::vector<std::uint8_t>& bytes);

    // ---- particles ----

    // Multiplies by k a particle system's start and end sizes with their variances, its
    // speed and speed variance, its gravity, its position and its position variance.
    static void of_scale_particle(eng::Node* particle_system, float k);
    // Every particle system below the node is limited to at most 3 particles and hidden.
    static void of_remove_particles(eng::Node* node);
};
