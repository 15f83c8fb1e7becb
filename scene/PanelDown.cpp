// PanelDown: construction and the booster buttons.
#include "scene/PanelDown.h"

#include <algorithm>
#include <iterator>

#include "board/PanelGame.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonNode.h"
#include "scene/DialogBuyMagic.h"
#include "scene/LayerGame.h"
#include "scene/SceneDialogs.h"

namespace {

PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

// The record of an in-level booster; null without holdings.
MagicTool* booster(const std::string& name) { return items() != nullptr ? items()->of_get_magic(name) : nullptr; }

bool is_in_level_booster(const std::string& name) {
    return std::find(std::begin(PanelDown::kBoosterNames), std::end(PanelDown::kBoosterNames), name) !=
           std::end(PanelDown::kBoosterNames);
}

}  // namespace

// alive_ has to be set before the body runs: of_init hands out guarded callbacks that copy a weak
// pointer from it, and one taken from an empty alive_ would count as expired and never fire.
PanelDown::PanelDown(LayerGame* owner) : owner(owner), alive_(std::make_shared<const PanelDown*>(this)) {
    of_init();
    of_refresh();
}

PanelDown::~PanelDown() {
    // A record's button is cleared only while it still equals one of this panel's nodes, so a
    // button assigned from elsewhere in the meantime stays. The nodes are only compared by
    // address, not used.
    for (const char* name : kBoosterNames) {
        MagicTool* tool = booster(name);
        if (tool == nullptr) continue;
        for (eng::Node* node : booster_nodes_)
            if (node != nullptr && tool->button == node) tool->button = nullptr;
    }
}

void PanelDown::of_init() {
    panel = owner != nullptr ? TUI::of_find_by_name(owner, kPanelName) : nullptr;

    // One index pairs the two arrays, so they must keep the same order: k = 1 joins "bomb" to
    // "node_magic_bomb".
    for (std::size_t k = 0; k < std::size(kBoosterNames); ++k) {
        const std::string name = kBoosterNames[k];
        eng::Node* node = TUI::of_find_by_name(panel, kBoosterNodes[k]);
        booster_nodes_[k] = node;
        if (MagicTool* tool = booster(name)) {
            tool->button = node;
            tool->kind = MagicTool::kKindInGame;
            tool->of_refresh_selected();
        }
        scene_dialogs::hook_button(node, kBoosterTouch, guarded([this, name] { on_magic(name); }));
    }

    // The charge bar is refreshed inside this call, again by of_refresh and once more by the
    // constructor; the action tags make a later run replace the earlier one instead of stacking.
    of_init_charge_bar();
    of_refresh();

    // The video gift box waits, disabled and unseen, until the board's gift box reaches it.
    eng::Node* video = TUI::of_find_by_name(panel, kVideoBoxButton);
    scene_dialogs::hook_button(panel, kVideoBoxButton, guarded([this] { on_video_box(); }));
    if (auto* button = eng::as<eng::ui::Button>(video)) button->set_enabled(false);
    if (eng::Node* parent = TUI::of_find_by_name(video, kVideoBoxSpineParent)) {
        if (skel::SkeletonNode* box = skel::SkeletonNode::make_from_files(kGiftBoxSkeleton, kGiftBoxAtlas, 1)) {
            box->set_position(0, 0);
            box->set_animation(0, kGiftBoxAnimation, true);
            box->set_name(kGiftBoxName);
            parent->add_child(box);
        }
        // The parent is what gets hidden, so the skeleton's looping animation can already be
        // started, and the state is the same when no skeleton could be loaded.
        parent->set_visible(false);
    }
}

void PanelDown::of_refresh() {
    for (const char* name : kBoosterNames)
        if (MagicTool* tool = booster(name)) tool->of_refresh_button();
    of_refresh_charge_bar();
}

void PanelDown::on_magic(const std::string& name) {
    PanelGame* board = owner != nullptr ? owner->panel_game.get() : nullptr;
    if (g == nullptr || board == nullptr) return;
    if (board->input_locked) return;
    LevelModel* model = g->level_model.get();
    // Empty means no tutorial step is waiting, which is also the result without a level model.
    // With "bomb" here, a tap on "hammer" is dropped, while a tap on "bomb" goes on even if
    // of_can_pause() is false.
    const std::string help = model != nullptr ? model->helping_magic : std::string();
    // A tutorial step asking for a booster takes only that one, pause or not.
    if (help.empty() ? !owner->of_can_pause() : help != name) return;

    g->play_sound(kSoundButton);
    MagicTool* tool = booster(name);
    if (tool == nullptr) return;

    // During a tutorial step a second tap does not unselect; it falls through and selects the same
    // booster again.
    if (tool->selected && help.empty()) {
        tool->selected = false;
        board->selection.clear();
        of_refresh();
        return;
    }

    if (tool->count < 1) {
        g->message = name;
        const bool input_was_on = owner->input_on;
        owner->input_on = false;
        // The dialog answers the layer, which switches input on again. Without a dialog
        // nothing would.
        if (DialogBuyMagic::make(owner, kBuyDialogZ, owner) == nullptr) owner->input_on = input_was_on;
        // The step is given up whether or not the dialog opened, since the player has none of the
        // booster it asks for; left set, it would keep the other booster buttons refused.
        if (model != nullptr) model->helping_magic.clear();
        board->of_remove_help();
        return;
    }

    if (!is_in_level_booster(name)) return;
    // One booster at a time: the board uses the selected one on the next tapped cell.
    for (const char* other : kBoosterNames)
        if (MagicTool* t = booster(other)) t->selected = false;
    // Must follow the loop, which clears this booster's flag along with the others.
    tool->selected = true;
    of_refresh();
    if (!help.empty()) board->of_remove_help();
}
