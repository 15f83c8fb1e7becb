/*
 * Keeps one booster's count, stores it as a tagged text record and shows its state on a button
 * built from a layout. Both refresh methods find the button's parts by node name and do nothing
 * without a button. of_refresh_button sets the count and the visible state, while
 * of_refresh_selected picks the picture and the looping selection effect. Neither calls the other,
 * so the caller has to run whichever part has changed.
 */
#include "core/MagicTool.h"

#include <utility>

#include "base/TF.h"
#include "core/TUI.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"

MagicTool::MagicTool(std::string name_, std::int64_t price_, std::int64_t pack_size_,
                     std::string description_)
    : name(std::move(name_)),
      description(std::move(description_)),
      price(price_),
      pack_size(pack_size_) {}

// The tag stands on both sides of the number: a count of 3 gives "[key]3[key]" on a line of its
// own, with record_key() as the key. of_load looks it up by the same key.
std::string MagicTool::of_to_record() const {
    std::string tag = "[" + record_key() + "]";
    return "\n" + tag + TF::tostring(count) + tag + "\n";
}

void MagicTool::of_load(const std::string& text) {
    std::string value = TF::key(text, record_key());
    // A text without this record leaves the count as it was, so a booster missing from an older
    // save keeps its starting count.
    if (!value.empty()) count = TF::leading_long(value);
}

namespace {

// Tag of the selection effect under "node_magic_selected": a refresh replaces the running
// effect instead of stacking another looping copy on it.
constexpr int kSelectedEffectTag = 0x6d61;

void set_visible(eng::Node* node, bool visible) { TUI::of_node_set_visible(node, visible); }

}  // namespace

void MagicTool::of_refresh_button() {
    if (!button) return;
    eng::Node* normal = TUI::of_find_by_name(button, "node_magic_normal");
    eng::Node* selected_node = TUI::of_find_by_name(button, "node_magic_selected");
    eng::Node* add = TUI::of_find_by_name(button, "sp_magic_add");
    eng::Node* count_frame = TUI::of_find_by_name(button, "sp_magic_count_frame");
    eng::Node* count_label = TUI::of_find_by_name(button, "label_magic_count");
    eng::Node* lock = TUI::of_find_by_name(button, "sp_lock");
    eng::Node* touch = TUI::of_find_by_name(button, "button_magic_for_touch");

    // Everything is hidden first and the branches below only show what applies, so nothing is left
    // over from the previous state. For a kind that neither branch handles, only the touch area is
    // shown.
    set_visible(normal, false);
    set_visible(selected_node, false);
    set_visible(add, false);
    set_visible(count_frame, false);
    set_visible(lock, false);
    set_visible(touch, true);
    const std::string count_text = TF::tostring(count);
    // The count label may be either of two text classes, depending on the layout, so both are
    // tried.
    if (auto* label = eng::as<eng::ui::TextBMFont>(count_label))
        label->set_text(count_text);
    else if (auto* text = eng::as<eng::ui::Text>(count_label))
        text->set_text(count_text);

    if (kind == kKindInGame) {
        set_visible(TUI::of_find_by_name(selected_node, "sp_selected"), false);
        if (allowed_in_game) {
            if (selected) {
                set_visible(selected_node, true);
                // Raises the selected button above siblings of lower order; the other branch puts
                // it back to 0.
                button->set_local_z(9);
            } else {
                set_visible(normal, true);
                button->set_local_z(0);
            }
            // In a level this badge shows whether or not the booster is selected: the add sign at
            // count 0, the count frame from 1 up.
            set_visible(count < 1 ? add : count_frame, true);
        } else {
            set_visible(lock, true);
            // Hiding the touch area goes with the lock, so a locked booster shows no touch button.
            set_visible(touch, false);
        }
    } else if (kind == kKindBeforeLevel) {
        set_visible(TUI::of_find_by_name(button, "sp_paopao"), false);
        if (allowed_before_level) {
            set_visible(normal, true);
            // Before a level the selected mark takes the place of the badge, and the normal
            // picture stays visible beneath either.
            if (selected)
                set_visible(selected_node, true);
            else
                set_visible(count < 1 ? add : count_frame, true);
        } else {
            set_visible(lock, true);
            set_visible(touch, false);
        }
    }
}

void MagicTool::of_refresh_selected() {
    if (!button) return;
    if (eng::Node* normal = TUI::of_find_by_name(button, "node_magic_normal")) {
        const std::string picture = "magic_gaming_" + name;
        // Exactly the children named after this booster are shown: for "bomb" that is
        // "magic_gaming_bomb". This happens for both kinds of button, the effect below only in a
        // level.
        for (eng::Node* child : normal->children()) child->set_visible(child->name() == picture);
    }
    if (kind != kKindInGame) return;
    eng::Node* selected_node = TUI::of_find_by_name(button, "node_magic_selected");
    if (!selected_node) return;
    selected_node->remove_child_by_tag(kSelectedEffectTag);
    // Only "bomb" has its own effect; any other name gets the hammer's.
    const char* effect = name == "bomb"
                             ? "csb/tessarune_effect_2021/eff_magic/eff_tool_bomb_selected.csb"
                             : "csb/tessarune_effect_2021/eff_magic/eff_tool_hammer_selected.csb";
    // The tag is what lets the next refresh find and remove this effect. If no movie could be
    // made, there is nothing to tag.
    if (eng::Node* movie = TUI::of_create_movie_by_csb_repeatforever(selected_node, effect, 0, 0, 0, 1))
        movie->set_tag(kSelectedEffectTag);
}
