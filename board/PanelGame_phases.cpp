// PanelGame: the drop hand-over and the end-of-turn phases.
//
// A move is a chain of clear steps, each followed by a fall. The two seams of that chain that
// belong here: the hand-over from the last clear step of a round to the per-frame fall
// (do_clear_finish_wait), and what happens once the fall has settled (do_down_finish): a new
// clear step when the fallen pieces match; otherwise the end-of-turn phases of the board's
// obstacles, in a fixed order, the first one that starts something ending the call; and
// finally the turn-end check or the success sequence. A clear step a phase starts leads to
// another fall and another do_down_finish, which skips the phases already done this turn.
// Also here: where a falling piece goes next (of_get_fall_target), used by the fall and by
// the clear step.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kSoundChocolate = "quillopaz_sound/sound_create_chocolate.mp3";
constexpr const char* kSoundRoad = "quillopaz_sound/sound_road.mp3";
constexpr const char* kSoundStarShow = "quillopaz_sound/sound_starshow.mp3";
constexpr const char* kSoundCreate = "quillopaz_sound/sound_create.mp3";
constexpr const char* kSoundGiftBox = "quillopaz_sound/sound_gift_boxshow.mp3";
constexpr const char* kMovieGiftFly = "csb/tessarune_effect_2021/eff_juneng_fly.csb";
constexpr const char* kMovieGiftBox = "csb/tessarune_effect_2021/eff_lihe.csb";
constexpr const char* kParticleGift = "particle/particle_juneng_full.plist";
// Nodes of the lower panel the gift box comes out of (found under the game layer).
constexpr const char* kGiftBoxSkeleton = "spine_lihe_panel_down";
constexpr const char* kGiftBoxEffectNode = "node_panel_down_gift_pos_effect";
// The level set whose charge gift drops a good egg every ten moves.
constexpr const char* kChargeGiftSet = "100";

// Waits while flights are in the air.
constexpr double kHandOverPoll = 0.05;
constexpr double kDownFinishPoll = 0.01;
constexpr double kJumpPoll = 0.1;
// Seconds before the clear step each phase starts.
constexpr double kAfterFall = 0.05;
constexpr double kAfterColour = 0.7;
constexpr double kAfterWind = 0.8;
constexpr double kAfterRoad = 0.5;
constexpr double kAfterMushroom = 0.5;
constexpr double kAfterBug = 0.5;
constexpr double kAfterChargeBar = 0.5;
constexpr double kAfterGift = 1.5;
constexpr double kAfterCovering = 1.5;
constexpr double kAfterJump = 0.1;
// Motions of the phases.
constexpr float kBugSwapSeconds = 0.18f;
constexpr float kRoadSeconds = 0.3f;
constexpr double kWindShowDelay = 0.5;
constexpr double kWindSlide = 0.3;
// A sprite closer than this to its cell's centre is on it.
constexpr float kSnapSlack = 0.01f;
// The charge gift every this many moves.
constexpr std::int64_t kChargeGiftMoves = 10;

void play_sound(const std::string& path) {
    if (g) g->play_sound(path);
}

template <class Matrix>
auto& slot_of(Matrix& m, CellPos p) {
    return m[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.col)];
}

PanelGame::IntMatrix zero_marks(const LevelModel& m) {
    return PanelGame::IntMatrix(static_cast<std::size_t>(std::max(m.rows, 0)),
                                std::vector<std::int32_t>(static_cast<std::size_t>(std::max(m.cols, 0)), 0));
}

bool is_bug(const Cell& cell) {
    return cell.is_board() && cell.kind == cell_kind::stone && cell.stone_variant == stone_variant::ghost &&
           cell.stone_hp == 1;
}

}  // namespace

// ---------------------------------------------------------------- the hand-over

void PanelGame::do_clear_finish_wait() {
    if (pending_flights > 0) {
        run_later(kHandOverPoll, [this] { do_clear_finish_wait(); });
        return;
    }
    drop_mode = true;
    last_fall_match_check = eng::clock().now();
    if (fall_clears_pending > 0) --fall_clears_pending;
}

void PanelGame::of_flight_done() {
    if (pending_flights > 0) --pending_flights;
}

void PanelGame::of_play_sound_post_do(const std::string& path) {
    if (g) g->play_sound(path);
}

// ---------------------------------------------------------------- the end of a fall

void PanelGame::do_down_finish() {
    if (pending_flights > 0) {
        run_later(kDownFinishPoll, [this] { do_down_finish(); });
        return;
    }
    LevelModel* m = model();
    if (!m || !m->rules || !g) return;
    BoardRules& rules = *m->rules;
    LevelTargets* targets = g->level_targets.get();
    auto clear_after = [this](double seconds) { run_later(seconds, [this] { do_clear(clear_action::swap); }); };

    // 1. Every piece may match again; one more fall round of the move.
    for (auto& line : m->grid)
        for (auto& cell : line) cell->match_allowed = true;
    if (targets) {
        ++targets->combo;
        ++targets->fall_count;
    }

    // 2. The fallen pieces match.
    if (rules.of_clear_pass() > 0) {
        clear_after(kAfterFall);
        return;
    }

    // 3. Colour change, once a turn.
    if (!color_phase_done) {
        color_phase_done = true;
        if (do_color_change_all() && rules.of_clear_pass() > 0) {
            clear_after(kAfterColour);
            return;
        }
    }

    // 4. Wind, once a turn: its new cells already carry their sweep, no pass is needed.
    if (!wind_phase_done) {
        wind_phase_done = true;
        if (do_wind_move()) {
            clear_after(kAfterWind);
            return;
        }
    }

    // 5. Conveyor roads, once a turn.
    if (!road_phase_done) {
        road_phase_done = true;
        if (do_road_move() && rules.of_clear_pass() > 0) {
            clear_after(kAfterRoad);
            return;
        }
    }

    // 6. A wheel run takes over.
    if (do_wheel_tool_run() == 1) return;

    // 7. Every mushroom at its last hit point: the group goes.
    if (m->of_trigger_stone70_group()) {
        clear_after(kAfterMushroom);
        return;
    }

    // 8. A cake square whose four stones are at their last hit point blasts the screen.
    if (m->of_mark_stone_square()) {
        do_power_full_screen();
        return;
    }

    // 9. Chocolate grows unless a chocolate was hit since the last swap (no call is ended).
    if (chocolate_counter > 0) {
        const CellPos p = m->of_get_chocolate_position(chocolate_parity % 2 == 0);
        Cell* cell = m->cell_at(p);
        if (cell && cell->is_board()) {
            // What the chocolate covers is kept on the hidden board, when it has the same shape.
            LevelModel* hidden = g->hidden_model.get();
            if (hidden && hidden->rows == m->rows && hidden->cols == m->cols)
                Cell::of_copy_dynamic(cell, hidden->cell_at(p));
            cell->of_reset_content();
            cell->kind = cell_kind::chocolate;
            cell->special = special_kind::none;
            cell->chocolate = 1;
            chocolate_counter = 0;
            of_init_symbol_single(p.row, p.col);
            play_sound(kSoundChocolate);
        }
    }

    // 10. Bugs move up, once a turn and not on the first turn of the level.
    if (!bug_phase_done && turn_count > 0 && do_bug_move_up()) {
        bug_phase_done = true;
        if (rules.of_clear_pass() > 0) {
            clear_after(kAfterBug);
            return;
        }
    }

    // 11. A full charge bar drops its special in the next clear step, when some cell can
    // take it. With no such cell the step would find nothing to do, hand over, fall and come
    // back here for ever, and the board would stay locked.
    if (PlayerItems* items = g->player_items.get(); items && items->charge_count >= items->charge_need) {
        IntMatrix marks = zero_marks(*m);
        if (!m->of_get_pos_create_symbol_or_tool(1, -1, marks).empty()) {
            clear_after(kAfterChargeBar);
            return;
        }
    }

    // 12. The charge gift of the set that has one, once a turn every ten moves.
    if (g->level_model_id == kChargeGiftSet && !charge_gift_done && g->moves_used > 0 &&
        g->moves_used % kChargeGiftMoves == 0) {
        charge_gift_done = true;
        do_charge_gift_create();
        rules.of_clear_pass();
        clear_after(kAfterGift);
        return;
    }

    // 13. A gift box granted by a video drops its special.
    if (gift_box_pending && do_gift_box_create()) {
        gift_box_pending = false;
        rules.of_clear_pass();
        clear_after(kAfterGift);
        return;
    }

    // 14. Used-up coverings slide away; what lay under them comes back.
    bool uncovered = false;
    for (int row = 0; row < m->rows; ++row)
        for (int col = 0; col < m->cols; ++col)
            if (of_covering_check_and_clear_single(row, col) == 1) uncovered = true;
    if (uncovered) {
        of_reveal_hidden_symbols();
        clear_after(kAfterCovering);
        return;
    }

    // 15. The turn ends, or the level is won and the success bonus starts (once).
    if (bonus_mode) {
        do_finish_succ();
    } else if (!targets || !targets->is_passed()) {
        do_turn_end_check();
    } else {
        bonus_mode = true;
        g->level_passed = true;
        targets->fall_count = 0;
        do_finish_succ();
    }
}

// ---------------------------------------------------------------- where a piece falls

CellPos PanelGame::of_get_fall_target(int row, int col) {
    const LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell) return kNoPos;
    auto free = [](const Cell* c) { return c && c->is_space() && !c->spawner; };

    // Straight down, unless a bar lies between.
    if (row > 0 && !cell->bar_bottom) {
        const Cell* below = m->cell_at(row - 1, col);
        if (free(below) && !below->bar_top) return {row - 1, col};
    }
    // Through a feed-link door.
    for (const CellPos& fed : cell->feed_links_out)
        if (free(m->cell_at(fed))) return fed;

    // Slanting into a free cell below left or right that nothing above it will fill.
    if (row <= 0) return kNoPos;
    auto filled_from_above = [m](CellPos target) {
        for (int r = target.row + 1; r < m->rows; ++r) {
            const Cell* c = m->cell_at(r, target.col);
            if (c->bar_bottom) return false;
            if (c->spawner && c->is_space()) return true;
            if (c->is_space()) continue;
            return c->can_move();
        }
        return false;
    };
    CellPos candidates[2];
    int count = 0;
    if (col > 0) {
        const CellPos left{row - 1, col - 1};
        const Cell* c = m->cell_at(left);
        if (free(c) && c->can_fall_from(cell, 3) && !filled_from_above(left)) candidates[count++] = left;
    }
    if (col < m->cols - 1) {
        const CellPos right{row - 1, col + 1};
        const Cell* c = m->cell_at(right);
        if (free(c) && c->can_fall_from(cell, 2) && !filled_from_above(right)) candidates[count++] = right;
    }
    if (count == 0) return kNoPos;
    return candidates[eng::rand() % count];
}

// ---------------------------------------------------------------- the phases

bool PanelGame::do_color_change_all() {
    LevelModel* m = model();
    if (!m) return false;
    bool changed = false;
    color_changing = true;
    for (int row = 0; row < m->rows; ++row) {
        for (int col = 0; col < m->cols; ++col) {
            if (m->cell_at(row, col)->do_color2() != 1) continue;
            changed = true;
            of_init_symbol_single(row, col);
        }
    }
    color_changing = false;
    return changed;
}

bool PanelGame::do_wind_move() {
    LevelModel* m = model();
    if (!m) return false;
    const std::vector<CellPos> sources = m->of_get_wind_from_positions();
    if (sources.empty()) return false;
    const std::vector<CellPos> targets = m->of_get_wind_to_positions(static_cast<std::int32_t>(sources.size()));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const CellPos from = sources[i];
        if (Cell* source = m->cell_at(from); source && source->wind == 2) {
            source->wind = 1;
            of_reset_wind_single(from.row, from.col);
        }
        if (i >= targets.size()) continue;
        const CellPos to = targets[i];
        Cell* target = m->cell_at(to);
        if (!target || !target->is_board()) continue;
        target->wind = 2;
        m->clearings[static_cast<std::size_t>(to.row)][static_cast<std::size_t>(to.col)].of_add_hit(clear_code::wind_sweep);
        of_reset_wind_single(to.row, to.col);
        if (!is_inside(to.row, to.col) || static_cast<std::size_t>(to.row) >= wind_sprites.size()) continue;
        if (eng::Sprite* standing = slot_of(wind_sprites, to)) {
            standing->set_visible(false);
            standing->run_action(eng::sequence({eng::delay(kWindShowDelay), eng::show()}));
        }
        // The turning wind blows over from where it stood (returning wind just appears).
        if (eng::Sprite* turning = slot_of(wind_move_sprites, to); turning && is_inside(from.row, from.col)) {
            turning->set_position(cell_center(from.row, from.col));
            turning->run_action(eng::move_to(kWindSlide, cell_center(to.row, to.col)));
        }
    }
    return true;
}

bool PanelGame::do_road_move() {
    LevelModel* m = model();
    if (!m) return false;
    bool moved = false;
    for (const std::vector<CellPos>& path : m->roads) {
        if (!m->can_move_path(path)) continue;
        // Every point takes the content of the next one; the first point's goes to the last.
        const std::size_t n = path.size();
        Cell first;
        Cell::of_copy_dynamic(m->cell_at(path[0]), &first);
        SymbolSprite* first_sprite = slot_of(symbol_sprites, path[0]);
        for (std::size_t j = 0; j + 1 < n; ++j) {
            Cell::of_copy_dynamic(m->cell_at(path[j + 1]), m->cell_at(path[j]));
            slot_of(symbol_sprites, path[j]) = slot_of(symbol_sprites, path[j + 1]);
            if (SymbolSprite* s = slot_of(symbol_sprites, path[j]))
                s->do_move(this, kRoadSeconds, cell_center(path[j].row, path[j].col));
        }
        const CellPos last = path[n - 1];
        Cell::of_copy_dynamic(&first, m->cell_at(last));
        slot_of(symbol_sprites, last) = first_sprite;
        if (first_sprite) {
            const CellPos start = path[0];
            if (std::abs(start.row - last.row) + std::abs(start.col - last.col) != 1) {
                // The wrap: the piece comes in from one cell beyond the end of the road.
                const CellPos before = path[n - 2];
                first_sprite->set_position(cell_center(2 * last.row - before.row, 2 * last.col - before.col));
            }
            first_sprite->do_move(this, kRoadSeconds, cell_center(last.row, last.col));
        }
        play_sound(kSoundRoad);
        moved = true;
    }
    return moved;
}

bool PanelGame::do_bug_move_up() {
    LevelModel* m = model();
    if (!m || !m->of_get_ghosts_to_leave().empty()) return false;
    bool moved = false;
    for (int row = m->rows - 1; row >= 0; --row) {
        for (int col = 0; col < m->cols; ++col) {
            if (!is_bug(*m->cell_at(row, col))) continue;
            const CellPos to = m->of_get_bug_up_to(row, col);
            if (!m->is_inside(to) || !symbol_at(row, col) || !symbol_at(to.row, to.col)) continue;
            do_exchange({row, col}, to, kBugSwapSeconds);
            moved = true;
        }
    }
    return moved;
}

bool PanelGame::do_charge_gift_create() {
    LevelModel* m = model();
    if (!m || !g) return false;
    IntMatrix marks = zero_marks(*m);
    const std::vector<CellPos> picked = m->of_get_pos_create_symbol_or_tool(1, -1, marks);
    if (picked.empty() || !m->is_inside(picked[0])) return false;
    const CellPos p = picked[0];
    Cell* cell = m->cell_at(p);
    cell->kind = m->colours > 0 ? eng::rand() % m->colours : 0;
    cell->special = special_kind::lucky;

    // The egg flies in from above the screen, then shows on its cell.
    const eng::Size screen = eng::director().visible_size();
    const eng::Vec2 origin_on_screen = eng::director().visible_origin();
    const eng::Vec2 from = effect_layer->to_node_space(
        {origin_on_screen.x + screen.width / 2, origin_on_screen.y + screen.height + 20});
    const eng::Vec2 to = cell_center(p.row, p.col);
    eng::Node* flight = TUI::of_create_movie_by_csb_repeatforever(effect_layer, kMovieGiftFly, from.x, from.y, 9, 1);
    if (!flight) {
        flight = eng::Node::make();
        flight->set_position(from);
        effect_layer->add_child(flight, 9);
    }
    if (eng::Sprite* egg = eng::Sprite::make_with_frame_name(cell->of_get_tex_file_symbol(g->use_line_movie)))
        flight->add_child(egg, 1);
    ++pending_flights;
    auto landed = guarded([this, p] {
        of_init_symbol_single(p.row, p.col);
        if (effects) effects->of_play_movie_tool_create(p.row, p.col);
        play_sound(kSoundCreate);
    });
    flight->run_action(eng::sequence({eng::call([] { play_sound(kSoundStarShow); }), eng::delay(0.3),
                                      eng::move_to(1.0, to), eng::delay(0.1), eng::call(std::move(landed)),
                                      eng::hide(), eng::delay(0.1), eng::call(guarded([this] { of_flight_done(); })),
                                      eng::remove_self()}));
    if (eng::ParticleSystem* trail = eng::ParticleSystem::make_from_file(kParticleGift)) {
        trail->set_position(from);
        effect_layer->add_child(trail, 10);
        trail->run_action(eng::sequence(
            {eng::delay(0.2), eng::move_to(1.0, to), eng::delay(0.2), eng::delay(0.2), eng::remove_self()}));
    }
    if (layer_game) layer_game->of_gift_notice();
    return true;
}

bool PanelGame::do_gift_box_create() {
    LevelModel* m = model();
    if (!m || !g) return false;
    IntMatrix marks = zero_marks(*m);
    const std::vector<CellPos> picked = m->of_get_pos_create_symbol_or_tool(1, -1, marks);
    if (picked.empty() || !m->is_inside(picked[0])) return false;
    const CellPos p = picked[0];

    // The box opens on the lower panel.
    eng::Node* box_effect = TUI::of_find_by_name(layer_node, kGiftBoxEffectNode);
    if (auto* box = eng::as<skel::SkeletonNode>(TUI::of_find_by_name(layer_node, kGiftBoxSkeleton)))
        box->set_animation(0, "act_open", false);
    if (box_effect) TUI::of_create_movie_by_csb_once(box_effect, kMovieGiftBox, 0, 0, 1, 1);
    play_sound(kSoundGiftBox);

    // A line, now and then a bomb, on the picked cell.
    int special = eng::rand() % 2 + special_kind::row;
    if (eng::rand() % 4 == 0) special = special_kind::bomb;
    Cell* cell = m->cell_at(p);
    if (cell->kind < 0) cell->kind = m->colours > 0 ? eng::rand() % m->colours : 0;
    cell->of_set_special(cell->kind, special);

    // It flies from the box to the cell.
    const eng::Vec2 to = cell_center(p.row, p.col);
    const eng::Vec2 from = box_effect ? effect_layer->to_node_space(box_effect->to_world_space({0, 0})) : to;
    eng::Node* flight = TUI::of_create_movie_by_csb_repeatforever(effect_layer, kMovieGiftFly, from.x, from.y, 9, 1);
    if (!flight) {
        flight = eng::Node::make();
        flight->set_position(from);
        effect_layer->add_child(flight, 9);
    }
    const char* picture = special == special_kind::bomb ? "target_bomb.png" : "target_line.png";
    if (eng::Sprite* icon = eng::Sprite::make_with_frame_name(picture)) flight->add_child(icon, 1);
    flight->set_scale(0.01f * sprite_scale.x);
    ++pending_flights;
    auto landed = guarded([this, p] {
        of_init_symbol_single(p.row, p.col);
        if (effects) effects->of_play_movie_tool_create(p.row, p.col);
        play_sound(kSoundCreate);
    });
    flight->run_action(eng::sequence({eng::call([] { play_sound(kSoundStarShow); }),
                                      eng::scale_to(0.3, sprite_scale.x), eng::jump_to(1.0, to, 200, 1),
                                      eng::delay(0.1), eng::call(std::move(landed)), eng::hide(), eng::delay(0.1),
                                      eng::call(guarded([this] { of_flight_done(); })), eng::remove_self()}));
    if (eng::ParticleSystem* trail = eng::ParticleSystem::make_from_file(kParticleGift)) {
        trail->set_position(from);
        effect_layer->add_child(trail, 10);
        trail->run_action(eng::sequence(
            {eng::delay(0.3), eng::jump_to(1.0, to, 200, 1), eng::delay(0.1), eng::delay(0.1), eng::remove_self()}));
    }
    return true;
}

// ---------------------------------------------------------------- after a reshuffle

void PanelGame::do_wait_jump_then_clear() {
    for (const auto& line : symbol_sprites) {
        for (const SymbolSprite* s : line) {
            if (s && s->jumping) {
                run_later(kJumpPoll, [this] { do_wait_jump_then_clear(); });
                return;
            }
        }
    }
    of_snap_symbols_to_cells();
    if (LevelModel* m = model(); m && m->rules) m->rules->of_clear_pass();
    run_later(kAfterJump, [this] { do_clear(clear_action::swap); });
}

void PanelGame::of_snap_symbols_to_cells() {
    for (const auto& line : symbol_sprites)
        for (const SymbolSprite* s : line)
            if (s && (s->moving || s->jumping)) return;
    for (int row = 0; row < static_cast<int>(symbol_sprites.size()); ++row) {
        for (int col = 0; col < static_cast<int>(symbol_sprites[static_cast<std::size_t>(row)].size()); ++col) {
            SymbolSprite* s = symbol_sprites[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (!s) continue;
            const eng::Vec2 centre = cell_center(row, col);
            const eng::Vec2 d = s->position() - centre;
            if (std::sqrt(d.x * d.x + d.y * d.y) > kSnapSlack) s->set_position(centre);
        }
    }
}
