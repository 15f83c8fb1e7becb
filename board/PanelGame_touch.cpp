// PanelGame: touch input and swap.
//
// The game layer owns the touch listener and decides when a touch is a double tap or a drag;
// every touch reaches the board here, as a point in `symbol_layer`'s space (the board's own
// coordinates). The handler picks the cells, shows the highlight, routes the touch to a
// selected booster, asks the rules what the move is, and either swaps the two pieces and
// starts the clear cascade or plays the rejected swap and unlocks half a second later.
#include <cmath>
#include <cstdlib>

#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Sprite.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kSoundNoSwap = "quillopaz_sound/sound_no_swap.mp3";
constexpr const char* kSoundSwitch = "quillopaz_sound/sound_switch.mp3";

// Seconds the two pieces take to change places.
constexpr float kSwapSeconds = 0.18f;
// Seconds after a rejected move before the board takes touches again.
constexpr double kUnlockSeconds = 0.5;
// A drag shorter than this part of a cell from where the touch began is no drag.
constexpr float kDragThreshold = 0.05f;
// From this many moves left on, the moves counter warns.
constexpr std::int64_t kWarnMovesLeft = 4;

// Orthogonal neighbours: the same column one row apart, or the same row one column apart.
bool is_neighbour(CellPos a, CellPos b) {
    return (a.col == b.col && std::abs(a.row - b.row) == 1) || (a.row == b.row && std::abs(a.col - b.col) == 1);
}

void play_sound(const char* path) {
    if (g) g->play_sound(path);
}

}  // namespace

CellPos PanelGame::of_get_touch_cell(eng::Vec2 point) {
    // Floor, then the range test: a point left of or below the board is off it (a plain
    // truncation would fold the strip of one cell beyond the edge onto the edge cells).
    if (cell_width <= 0 || cell_height <= 0) return kNoPos;
    const double row = std::floor(static_cast<double>(point.y) / cell_height);
    const double col = std::floor(static_cast<double>(point.x) / cell_width);
    if (!(row >= 0 && col >= 0 && row < rows() && col < cols())) return kNoPos;
    return {static_cast<std::int32_t>(row), static_cast<std::int32_t>(col)};
}

void PanelGame::do_touch_apptype_1(eng::Vec2 point, bool moved, bool tap) {
    LevelModel* m = model();
    if (!m || !g || input_locked) return;
    for (const auto& line : symbol_sprites)
        for (const SymbolSprite* s : line)
            if (s && s->swap_moving) return;
    if (g->time_total >= 1 && g->time_left < 1) return;
    if (g->moves_total >= 1 && g->moves_left < 1) return;

    // The finger's cell.
    const eng::Vec2 p = point;
    idle_ticks = 0;
    const CellPos finger = of_get_touch_cell(p);

    // The highlight follows the finger onto any piece that can swap.
    auto remove_marker = [this] {
        if (select_marker) select_marker->remove_from_parent();
        select_marker = nullptr;
    };
    remove_marker();
    if (const Cell* cell = m->cell_at(finger); cell && symbol_at(finger.row, finger.col) && cell->can_swap() && effects)
        select_marker = effects->of_create_select_marker(finger.row, finger.col);

    // A selected booster takes the touch.
    if (g->player_items && g->player_items->has_magic_selected()) {
        if (do_touch_tool(finger.row, finger.col, moved) && layer_game) layer_game->of_girl_happy();
        remove_marker();
        return;
    }

    // The target: the finger's cell when the touch begins or the finger reached a
    // neighbour, else the neighbour the drag points at.
    CellPos target = finger;
    if (!moved) {
        touch_start = p;
        selection.clear();
    } else {
        remove_marker();
        if (selection.size() != 1) {
            selection.clear();
            return;
        }
        const CellPos s = selection[0];
        if (!is_neighbour(s, finger)) {
            const float dx = p.x - touch_start.x;
            const float dy = p.y - touch_start.y;
            if (std::hypot(dx, dy) < kDragThreshold * cell_width) {
                selection.clear();
                return;
            }
            // The dominant direction wins; on a diagonal the sideways rules come last and
            // override, so a drag at exactly 45 degrees goes left or right.
            if (dy > 0 && std::fabs(dy) >= std::fabs(dx)) target = {s.row + 1, s.col};
            if (dy < 0 && std::fabs(dy) >= std::fabs(dx)) target = {s.row - 1, s.col};
            if (dx < 0 && std::fabs(dx) >= std::fabs(dy)) target = {s.row, s.col - 1};
            if (dx > 0 && std::fabs(dx) >= std::fabs(dy)) target = {s.row, s.col + 1};
        }
    }

    // Checks on the target.
    if (!m->is_inside(target) || !m->of_check_help_region_can_clicked(target.row, target.col)) {
        selection.clear();
        remove_marker();
        return;
    }
    const Cell* target_cell = m->cell_at(target);
    if (!target_cell->can_swap()) {
        // The feedback of a piece that cannot move; the selection stays as it was.
        for (SpriteMatrix* covers : {&lock_sprites, &oil_sprites}) {
            if (static_cast<std::size_t>(target.row) >= covers->size()) continue;
            const auto& line = (*covers)[static_cast<std::size_t>(target.row)];
            if (static_cast<std::size_t>(target.col) >= line.size()) continue;
            if (eng::Sprite* cover = line[static_cast<std::size_t>(target.col)])
                cover->run_action(BoardEffects::create_shake(0.2f, 2, 1));
        }
        if (SymbolSprite* piece = symbol_at(target.row, target.col)) piece->of_play_shake();
        play_sound(kSoundNoSwap);
        return;
    }
    if (target_cell->is_line_bomb_fish()) {
        // A special that no swap can use fires on a single touch.
        const BoardRules::Matrix colours = m->of_get_color_matrix();
        bool usable = false;
        for (const CellPos& n : CellPos::get_around(target.row, target.col)) {
            if (m->rules->of_get_action(n, target, colours, true) != clear_action::invalid) {
                usable = true;
                break;
            }
        }
        if (!usable) tap = true;
    }

    // Adding the target.
    if (selection.size() == 1) {
        if (!is_neighbour(selection[0], target)) {
            selection.clear();
            return;
        }
        selection.push_back(target);
    } else {
        selection = {target};
        play_sound(kSoundSwitch);
        if (!tap) return;
        selection.push_back(target);  // a tap is a move of a cell with itself
    }

    // Two cells: the move is decided now.
    remove_marker();
    const CellPos a = selection[0];
    const CellPos b = selection[1];
    if (!m->is_inside(a) || !m->is_inside(b) || (!tap && !is_neighbour(a, b)) ||
        (!tap && m->rules->of_exists_bar(a, b)) || !m->cell_at(a)->can_swap() || !m->cell_at(b)->can_swap()) {
        selection.clear();
        return;
    }

    // What the rules make of it.
    const ClearAction action = m->rules->of_get_action(a, b);

    // Rejected: the pieces go there and back; touches again after half a second.
    if (action == clear_action::invalid) {
        input_locked = true;
        if (effects) effects->of_play_swap_back(a, b);
        run_later(kUnlockSeconds, [this] { do_unlock(); });
        selection.clear();
        return;
    }

    // Accepted: the turn starts; the board stays locked until its end.
    if (action != clear_action::swap && layer_game) layer_game->of_girl_cheer();
    selection.clear();
    color_phase_done = road_phase_done = wind_phase_done = bug_phase_done = charge_gift_done = false;
    gift_box_pending = false;
    input_locked = true;
    LevelTargets* targets = g->level_targets.get();
    if (targets) targets->combo = 0;
    swapped_this_turn = 1;
    ++chocolate_counter;
    ++chocolate_parity;

    // The move budget: bonus moves go first.
    if (g->bonus_moves > 0) {
        --g->bonus_moves;
        if (g->bonus_moves == 0 && layer_game) layer_game->of_play_moves_left_added();
    } else if (g->moves_left > 0) {
        --g->moves_left;
    }
    ++g->moves_used;
    if (g->moves_total >= 1 && g->moves_left <= kWarnMovesLeft && layer_game) layer_game->of_warn_moves();

    if (targets) {
        targets->fall_count = 0;
        targets->clear_steps = 0;
        targets->cleared_cells = 0;
        targets->move_score = 0;
    }
    if (m->board_tool) {
        m->board_tool->kind = tool_kind::none;
        m->board_tool->cells.clear();
    }

    if (!tap) do_exchange(a, b, kSwapSeconds);
    const float delay = play_big_tool_effect(a, b, action);
    m->rules->do_clear(a, b, action);

    if (targets) {
        targets->of_cal_big(action);
        const std::vector<std::string> pictures = targets->of_get_target_play_imgs_big(action);
        if (!pictures.empty() && layer_game) layer_game->of_fly_to_targets(pictures, b.row, b.col, nullptr);
    }
    m->of_mark_lotus();
    if (action == clear_action::same_bomb) {
        of_init_symbol_single(a.row, a.col);
        of_init_symbol_single(b.row, b.col);
    }

    // Fish queued by the move wait on their special until the first clear step.
    for (ToolNeeding& need : m->tool_queue) {
        if (need.kind < tool_kind::fish || need.kind > tool_kind::fish_member) continue;
        if (need.fish_targets.empty() || !need.fish_sprites.empty() || !effects) continue;
        effects->of_create_fish_active(need);
        if (delay > 0.4f) {
            for (const auto& fish : need.fish_sprites) {
                if (!fish) continue;
                fish->set_visible(false);
                fish->run_action(eng::sequence({eng::delay(delay), eng::show()}));
            }
        }
    }

    m->rules->of_reset_wind_marks();
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) of_reset_wind_single(r, c);
    for (std::int32_t& steps : m->wind_steps) ++steps;
    m->of_count_up_spawners();
    of_remove_help();

    run_later(delay, [this, action] { do_clear(action); });
}

bool PanelGame::do_touch_tool(int row, int col, bool moved) {
    const LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !cell->is_board() || !m->of_check_help_region_can_clicked(row, col)) return false;
    if (!g || !g->player_items) return false;
    for (const auto& tool : g->player_items->magic_tools)
        if (tool && do_tool_apply(*tool, row, col, moved)) return true;
    return false;
}

void PanelGame::do_unlock() { input_locked = false; }

void PanelGame::do_exchange(CellPos a, CellPos b, float duration) {
    LevelModel* m = model();
    if (!m || !m->is_inside(a) || !m->is_inside(b)) return;
    SymbolSprite* sa = symbol_at(a.row, a.col);
    SymbolSprite* sb = symbol_at(b.row, b.col);
    if (!sa || !sb) return;
    Cell::do_exchange(m->cell_at(a), m->cell_at(b));
    symbol_sprites[static_cast<std::size_t>(a.row)][static_cast<std::size_t>(a.col)] = sb;
    symbol_sprites[static_cast<std::size_t>(b.row)][static_cast<std::size_t>(b.col)] = sa;
    sa->do_move(this, duration, cell_center(b.row, b.col));
    sb->do_move(this, duration, cell_center(a.row, a.col));
}
