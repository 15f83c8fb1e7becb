// PanelGame: the idle hint and the tutorial help.
//
// The idle hint wobbles the pieces of one possible move when the player has not touched the
// board for a while; the move is whatever the rules' search finds (a tutorial's own move
// first), the board never looks for one itself.
//
// The tutorial darkens the screen except for holes over the cells (and the booster button)
// the level's tutorial points at, shows the level's help picture just above the highest
// open cell and a looping hand that demonstrates the gesture. The first touch removes it; a
// level with a booster tutorial then shows the booster step: a hole and a tapping hand on
// the booster's button until the booster is armed, then holes over its target cells. The
// booster step ends when the lower panel or the used booster empties the model's helping
// booster name.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "rules/BoardRules.h"

namespace {

// Quiet seconds before the hint shows, during a tutorial and otherwise.
constexpr std::int64_t kHintTicksTutorial = 2;
constexpr std::int64_t kHintTicks = 7;
// The wobble of a hinted piece: +30, -30, +30 degrees and back.
constexpr float kHintAngle = 30;
constexpr double kHintQuarter = 0.2;
constexpr double kHintHalf = 0.4;


// Depths: the mask and the help layer on the board's root; the hand and the picture on the
// help layer.
constexpr int kMaskZ = 10;
constexpr int kHelpLayerZ = 11;
constexpr int kHelpLayerHandZ = 12;
constexpr int kHandZ = 1;
constexpr int kPictureZ = 2;
constexpr float kHandScale = 1.5f;
constexpr double kFadeSeconds = 0.1;

constexpr eng::Color4F kStencilColour{1, 1, 1, 1};

// The help-region mark of a cell; null where the matrix does not reach.
std::int32_t* region_at(LevelModel& m, int row, int col) {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= m.help_region.size()) return nullptr;
    auto& line = m.help_region[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < line.size() ? &line[static_cast<std::size_t>(col)] : nullptr;
}

// The record of the booster a tutorial asks for; null without one.
MagicTool* helping_tool(const LevelModel& m) {
    if (m.helping_magic.empty() || !g || !g->player_items) return nullptr;
    return g->player_items->of_get_magic(m.helping_magic);
}

// The centre of a node in world space, and the world length of its width.
eng::Vec2 world_centre(const eng::Node* node) {
    const eng::Size s = node->content_size();
    return node->to_world_space({s.width / 2, s.height / 2});
}

}  // namespace

void PanelGame::of_idle_hint_tick() {
    LevelModel* m = model();
    if (!m || !g || input_locked) return;
    if (g->moves_total >= 1 && g->moves_left < 1) return;
    if (g->time_total >= 1 && g->time_left < 1) return;

    ++idle_ticks;
    if (idle_ticks != (m->help_on ? kHintTicksTutorial : kHintTicks)) return;
    idle_ticks = 0;

    for (const CellPos& p : m->rules->of_find_move()) {
        SymbolSprite* piece = m->is_inside(p) ? symbol_at(p.row, p.col) : nullptr;
        if (!piece) continue;
        eng::Action* wobble = eng::sequence({eng::rotate_to(kHintQuarter, kHintAngle),
                                             eng::rotate_to(kHintHalf, -kHintAngle),
                                             eng::rotate_to(kHintHalf, kHintAngle),
                                             eng::rotate_to(kHintQuarter, 0)});
        wobble->set_tag(SymbolSprite::kTagHint);
        piece->run_action(wobble);
        piece->action_tags.push_back(SymbolSprite::kTagHint);
        if (layer_game) layer_game->of_girl_hint();
    }
}

int PanelGame::of_create_help_mask() {
    LevelModel* m = model();
    if (!m || !g) return -1;
    const float vw = g->visible_size.width, vh = g->visible_size.height;

    auto* mask = eng::ClippingNode::make();
    mask->set_inverted(true);
    mask->set_content_size({vw, vh});
    mask->set_anchor({0, 0});
    mask->set_position(origin);
    board_root->add_child(mask, kMaskZ);
    help_mask = mask;
    eng::DrawNode* stencil = eng::DrawNode::make();

    // A booster tutorial opens its button, then the booster's cells once it is armed.
    const bool booster_step = !m->helping_magic.empty();
    if (MagicTool* tool = helping_tool(*m)) {
        if (eng::Node* region = tool->button ? TUI::of_find_by_name(tool->button, kHelpRegionNode) : nullptr) {
            const eng::Size s = region->content_size();
            const eng::Vec2 centre = mask->to_node_space(world_centre(region));
            const eng::Vec2 left = mask->to_node_space(region->to_world_space({0, s.height / 2}));
            const eng::Vec2 right = mask->to_node_space(region->to_world_space({s.width, s.height / 2}));
            stencil->draw_dot(centre, std::abs(right.x - left.x) / 2, kStencilColour);
        }
        if (tool->selected) {
            for (const CellPos& p : m->helping_magic_points)
                if (std::int32_t* mark = m->is_inside(p) ? region_at(*m, p.row, p.col) : nullptr) *mark = 1;
        } else {
            for (auto& line : m->help_region) std::fill(line.begin(), line.end(), 0);
        }
    }

    // A hole over every marked cell; a booster step uses its marks once.
    int top = -1;
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < cols(); ++c) {
            std::int32_t* mark = region_at(*m, r, c);
            if (!mark || *mark != 1 || !m->cell_at(r, c)->is_board()) continue;
            if (booster_step) *mark = 0;
            stencil->draw_solid_rect({c * cell_width, r * cell_height},
                                     {(c + 1) * cell_width, (r + 1) * cell_height}, kStencilColour);
            top = std::max(top, r);
        }
    }

    // The dark cover reaches half a screen beyond the screen's bottom and top.
    mask->set_stencil(stencil);
    const eng::Vec2 a = mask->to_node_space({0, -0.5f * vh});
    const eng::Vec2 b = mask->to_node_space({vw, 1.5f * vh});
    const eng::Rect cover(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    TUI::of_create_sprite_by_rect(mask, cover, kHelpMaskPicture, 0);
    return top;
}

void PanelGame::of_create_help_hand() {
    LevelModel* m = model();
    if (!m) return;
    if (!help_layer) help_layer = of_init_back_create_batch_new("", kHelpLayerHandZ, false);
    const float scale = kHandScale * sprite_scale.x;

    // The booster is not armed yet: the hand taps its button.
    MagicTool* tool = m->helping_magic.size() > 1 ? helping_tool(*m) : nullptr;
    if (tool && tool->button && !tool->selected) {
        eng::Node* region = TUI::of_find_by_name(tool->button, kHelpRegionNode);
        const eng::Vec2 at = help_layer->to_node_space(world_centre(region ? region : tool->button));
        TUI::of_create_movie_by_csb_repeatforever(help_layer, kHelpHandClick, at.x, at.y, kHandZ, scale);
        return;
    }

    // Otherwise the hand shows the move the rules find: a tap, a swap sideways on the left
    // cell, a swap up or down on the upper cell.
    const std::vector<CellPos> move = m->rules->of_find_move();
    if (move.empty()) return;
    CellPos at = move[0];
    const char* hand = kHelpHandClick;
    if (move.size() >= 2) {
        const CellPos a = move[0], b = move[1];
        if (a.col != b.col) {
            hand = kHelpHandLeftRight;
            at = a.col < b.col ? a : b;
        } else if (a.row != b.row) {
            hand = kHelpHandUpDown;
            at = a.row > b.row ? a : b;
        }
    }
    if (!m->is_inside(at)) return;
    const eng::Vec2 p = cell_center(at.row, at.col);
    TUI::of_create_movie_by_csb_repeatforever(help_layer, hand, p.x, p.y, kHandZ, scale);
}

void PanelGame::of_show_help() {
    LevelModel* m = model();
    if (!m || !g || !m->help_on) return;
    // A second showing replaces the first.
    if (help_mask) help_mask->remove_from_parent();
    if (help_layer) help_layer->remove_from_parent();
    help_mask = nullptr;

    help_layer = of_init_back_create_batch_new("", kHelpLayerZ, false);
    const int top = of_create_help_mask();
    // The picture stands on the top edge of the highest open cell, across the screen's middle.
    const float x = help_layer->to_node_space({g->visible_size.width / 2, 0}).x;
    const float y = 0.5f * cell_width + (static_cast<float>(top) + 0.5f) * cell_height;
    of_create_help_hand();
    if (eng::Sprite* picture = TUI::of_create_sprite_by_position(help_layer, x, y, kHelpPictureFolder + m->help_png,
                                                                 kPictureZ))
        picture->set_anchor({0.5f, 0});
}

void PanelGame::of_remove_help() {
    LevelModel* m = model();
    if (!m) return;
    m->help_on = false;
    if (help_mask) help_mask->remove_from_parent();
    help_mask = nullptr;
    if (help_layer) {
        help_layer->set_cascade_opacity(true);  // the hand and the picture fade with it
        help_layer->run_action(eng::sequence({eng::fade_out(kFadeSeconds), eng::remove_self()}));
    }
    help_layer = nullptr;
    // The booster step: its button first, its cells once the booster is armed.
    if (!m->helping_magic.empty()) {
        of_create_help_mask();
        of_create_help_hand();
    }
}
