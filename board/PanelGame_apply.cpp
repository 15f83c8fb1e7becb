// PanelGame: applying a clear step to the cells.
//
// The rules have filled one clearing record per cell; this pass turns the records into the
// new state of every cell and into what the player sees and hears: each hit cell loses its
// layers, targets and score are counted, removed pieces fly to the top panel, coins, charge
// points and covering counters are collected, removed specials queue their activations,
// eggs hatch, new specials appear where the rules created them, freed bears leave, and one
// clear sound is chosen for the step. The pass decides no rule: the cell applies its record
// itself (Cell::do_clear), the targets count (LevelTargets), the model picks aims.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kSoundStarShow = "quillopaz_sound/sound_starshow.mp3";
constexpr const char* kSoundClearBear = "quillopaz_sound/sound_clear_bear.mp3";
constexpr const char* kSoundClearBox = "quillopaz_sound/sound_clear_box.mp3";
constexpr const char* kSoundCombo = "quillopaz_sound/sound_combo";  // + 1..5 + ".mp3"
constexpr const char* kSoundCreate = "quillopaz_sound/sound_create.mp3";

// Budget a removed +5 piece adds.
constexpr std::int64_t kBonusPieceAmount = 5;
// Combo sounds there are; higher combos play the last.
constexpr std::int64_t kComboSounds = 5;
// A new special that will fall holds the hand-over at least this long.
constexpr float kFallingSpecialDelay = 0.4f;
// Spawn tables of the hub: what a broken egg and a broken good egg leave.
constexpr int kEggTable = 1;
constexpr int kGoodEggTable = 2;

bool has_hit(const CellClearing& record, ClearCode code) {
    return std::find(record.hits.begin(), record.hits.end(), code) != record.hits.end();
}

// matrix[row][col], or `fallback` where the matrix does not reach.
int value_at(const std::vector<std::vector<std::int32_t>>& matrix, int row, int col, int fallback) {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= matrix.size()) return fallback;
    const auto& line = matrix[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < line.size() ? line[static_cast<std::size_t>(col)] : fallback;
}

bool is_symbol_kind(int kind) { return kind >= 0 && kind <= cell_kind::holder; }
bool is_colour_kind(int kind) { return kind >= 0 && kind <= cell_kind::colour_last; }

void play_sound(const std::string& path) {
    if (g) g->play_sound(path);
}

// The wheel run a removed wheel starts, by the combination it was swapped into.
ToolKind wheel_run_kind(int wheel_mode) {
    switch (wheel_mode) {
        case 1: return 19;
        case 2: return 21;
        case 3: return 23;
        case 4: return 20;
        case 5: return 22;
        default: return tool_kind::wheel_first;
    }
}

}  // namespace

void PanelGame::do_clear_symbol(std::vector<CellPos>& eggs, std::vector<CellPos>& good_eggs) {
    LevelModel* m = model();
    if (!m || !g) return;
    LevelTargets* targets = g->level_targets.get();
    const double now = eng::clock().now();

    std::vector<CellPos> changed;
    std::int64_t pass_total = 0;
    std::int64_t removed = 0;
    bool special_pass = false;

    // Counts one changed cell: score, target pictures, counters.
    auto count_change = [&](int row, int col, const Cell& before, const Cell& after) -> std::int64_t {
        std::int64_t score = 0;
        if (targets) {
            score = targets->of_cal(before, after);
            targets->of_cal_score_type2(before, after, score);
            const std::vector<std::string> pictures = targets->of_get_target_play_imgs(before, after);
            if (!pictures.empty() && layer_game) layer_game->of_fly_to_targets(pictures, row, col, &before);
        }
        return score;
    };
    auto add_score = [&](std::int64_t score) {
        if (targets) {
            targets->of_add_score(score);
            targets->move_score += score;
        }
        if (layer_game) {
            layer_game->of_refresh_counters();
            layer_game->of_refresh_target(false, "");
        }
    };

    for (int row = 0; row < m->rows; ++row) {
        for (int col = 0; col < m->cols; ++col) {
            Cell* cell = m->cell_at(row, col);
            if (!cell || !cell->is_board() || m->clearings[row][col].hits.empty()) continue;

            // The cell takes its record; a beam, blast, aim or fish lights its tile when it
            // arrives.
            const Cell before = *cell;
            const CellClearing record = m->clearings[row][col];
            if (has_hit(record, clear_code::line) || has_hit(record, clear_code::bomb) ||
                has_hit(record, clear_code::same) || has_hit(record, clear_code::fish))
                run_later(record.delay, [this, row, col] {
                    if (effects) effects->of_play_cell_light(row, col);
                });
            cell->do_clear(record);

            // Footcloth spreads onto a cell whose symbol went or whose special goes off.
            if (record.footcloth == 1) {
                const bool bomb_fired = cell->special == special_kind::bomb &&
                                        (cell->special_state == 2 || cell->special_state == 4);
                const bool fires = cell->special != special_kind::none && cell->fire_pending;
                if (cell->kind < 0 || bomb_fired || fires) cell->footcloth = 1;
            }

            // When it cleared, what it scores, what it charges and collects.
            if (static_cast<std::size_t>(row) < clear_times.size() &&
                static_cast<std::size_t>(col) < clear_times[static_cast<std::size_t>(row)].size())
                clear_times[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = now;
            const std::int64_t score = count_change(row, col, before, *cell);
            do_clear_symbol_add_charge(before, *cell, row, col);
            of_covering_collect(before, *cell, row, col);

            // A symbol went: eggs to hatch, budget pieces, the removed count.
            if (is_symbol_kind(before.kind) && cell->kind < 0) {
                if (!has_hit(record, clear_code::wind_sweep)) {
                    if (before.special == special_kind::egg) eggs.push_back({row, col});
                    if (before.special == special_kind::lucky) good_eggs.push_back({row, col});
                }
                const bool creates = value_at(m->create_special, row, col, 0) > 0;
                if (creates || std::any_of(record.hits.begin(), record.hits.end(),
                                           [](ClearCode c) { return c != clear_code::plain; }))
                    special_pass = true;
                if (before.special == special_kind::add_seconds) {
                    g->time_left += kBonusPieceAmount;
                    play_sound(kSoundStarShow);
                }
                if (before.special == special_kind::add_moves) {
                    g->moves_left += kBonusPieceAmount;
                    play_sound(kSoundStarShow);
                }
                ++removed;
            }

            // Standing wind broke; a chocolate was hit (no growth this turn).
            if (before.wind == 2 && cell->wind == 1) m->wind_steps.push_back(0);
            if (before.kind == cell_kind::chocolate &&
                (cell->kind == cell_kind::empty || cell->chocolate < before.chocolate)) {
                chocolate_counter = 0;
                chocolate_parity = 0;
            }

            // What it sets off; a pass that queued activations sounds no clear.
            const std::size_t queued = m->tool_queue.size();
            do_clear_symbol_add_needing(before, *cell, row, col, record);
            if (m->tool_queue.size() > queued) special_pass = true;

            // Score, counters and the clearing effects.
            changed.push_back({row, col});
            add_score(score);
            if (effects) effects->of_play_effect_clearing({row, col}, before, *cell, record);

            // Specials pay coins in the success bonus of a first pass.
            if (bonus_mode && g->first_pass && cell->kind < 0) {
                const int coins = before.of_get_coin_value();
                if (coins > 0 && layer_game) layer_game->of_play_coin_add(row, col, coins);
            }

            // The cell's new look appears when the effect reaches it.
            cell_refresh_delay = record.delay;
            of_init_symbol_single(row, col);
            cell_refresh_delay = 0;
            pass_total += score;
        }
    }

    // Bears whose jelly is all gone leave the board.
    bool bear_left = false;
    for (int row = 0; row < m->rows; ++row) {
        for (int col = 0; col < m->cols; ++col) {
            Cell* cell = m->cell_at(row, col);
            if (!cell || !cell->is_board() || cell->bear_origin_flag != 1 || !m->is_bear_can_clear(row, col)) continue;
            const Cell before = *cell;
            cell->bear_origin_flag = 0;
            cell->bear_rows = 0;
            cell->bear_cols = 0;
            const std::int64_t score = count_change(row, col, before, *cell);
            pass_total += score;
            changed.push_back({row, col});
            add_score(score);
            of_init_symbol_single(row, col);
            bear_left = true;
        }
    }

    // One clear sound for the step: a freed bear, else a combo value not sounded yet, else
    // the plain clear.
    if (bear_left) {
        play_sound(kSoundClearBear);
    } else if (removed > 0 && !special_pass) {
        const std::int64_t combo = targets ? targets->combo : 0;
        if (combo != last_combo_sounded) {
            last_combo_sounded = static_cast<std::int32_t>(combo);
            if (combo >= 1)
                play_sound(std::string(kSoundCombo) + std::to_string(std::min(combo, kComboSounds)) + ".mp3");
        }
        if (combo <= 0) play_sound(kSoundClearBox);
    }

    if (targets) targets->cleared_cells += removed;
    if (!changed.empty() && effects) effects->of_play_score_popup(changed[changed.size() / 2], pass_total, 1);
}

void PanelGame::do_clear_symbol_add_charge(const Cell& before, const Cell& after, int row, int col) {
    LevelModel* m = model();
    if (!m || !m->is_inside(row, col) || !is_colour_kind(before.kind) || after.kind >= 0) return;
    const int colour = before.kind;
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* stone = m->cell_at(r, c);
            if (stone->kind != cell_kind::obstacle || stone->sub_kind != obstacle_kind::charge ||
                stone->obstacle_color != colour || stone->hp <= 1)
                continue;
            --stone->hp;
            // The symbol's colour flies into the stone, whose ring then shows the new need.
            const eng::Vec2 from = cell_center(row, col);
            const eng::Vec2 to = cell_center(r, c);
            eng::Sprite* flight = eng::Sprite::make_with_frame_name("f" + std::to_string(colour) + ".png");
            if (flight && effect_layer) {
                flight->set_position(from);
                flight->set_scale(sprite_scale.x, sprite_scale.y);
                effect_layer->add_child(flight, 1);
                const eng::Vec2 d = to - from;
                const double seconds = std::sqrt(double(d.x) * d.x + double(d.y) * d.y) / 480.0;
                auto arrived = guarded([this, r, c] { of_charge_stone_progress_refresh(r, c); });
                flight->run_action(eng::sequence(
                    {eng::jump_to(seconds, to, 2 * cell_width, 1), eng::call(std::move(arrived)), eng::remove_self()}));
            } else {
                of_charge_stone_progress_refresh(r, c);
            }
            return;  // one stone per removed symbol
        }
    }
}

void PanelGame::do_clear_symbol_add_needing(const Cell& before, const Cell& after, int row, int col,
                                            const CellClearing& record) {
    LevelModel* m = model();
    if (!m || !m->is_inside(row, col)) return;
    // A marked cake block taken whole sets nothing off.
    if (has_hit(record, clear_code::cake_a_remove)) return;

    const CellPos here{row, col};
    std::unique_ptr<ToolNeeding> need;
    auto make = [&](ToolKind kind) {
        need = std::make_unique<ToolNeeding>(kind);
        need->pos = here;
        need->colour = before.kind;
    };

    // A removed special goes off by its kind.
    if (is_symbol_kind(before.kind) && after.kind < 0 && !before.in_combination) {
        switch (before.special) {
            case special_kind::row: make(tool_kind::row); break;
            case special_kind::column: make(tool_kind::column); break;
            case special_kind::bomb:
                if (before.special_state == 1 || before.special_state == 2) make(tool_kind::bomb_3x3);
                if (before.special_state == 3 || before.special_state == 4) make(tool_kind::bomb_5x5);
                break;
            case special_kind::same: {
                make(tool_kind::same_colour);
                need->aim_colour = m->of_get_same_color_random(row, col);
                need->aims = m->of_get_same_aims(need->aim_colour, here, here);
                break;
            }
            case special_kind::fish: {
                make(tool_kind::fish);
                need->fish_colour = before.kind;
                need->target_count = has_hit(record, clear_code::fish_centre) ? 3 : 1;
                need->fish_targets = m->of_get_fish_positions(here, here, need->target_count, tool_kind::fish);
                if (effects) effects->of_create_fish_active(*need);
                break;
            }
            case special_kind::wheel: {
                // A wheel rolls by itself: it goes into the wheel queue with its direction and
                // sprite, and nothing more comes of the cell.
                ToolNeeding wheel(wheel_run_kind(before.wheel_mode));
                wheel.pos = here;
                wheel.colour = before.kind;
                wheel.skip_own_cell = has_hit(record, clear_code::wind_sweep);
                wheel.extra = before.wheel_dir >= 1 && before.wheel_dir <= 4 ? before.wheel_dir : eng::rand() % 4 + 1;
                wheel.extra_ref = effects ? effects->of_create_wheel(here) : nullptr;
                m->tool_queue_next.push_back(std::move(wheel));
                return;
            }
            default: break;
        }
    }

    // A bomb that stayed but moved on a phase blasts again.
    if (!need && !before.in_combination && is_colour_kind(before.kind) && is_colour_kind(after.kind) &&
        before.special == special_kind::bomb && after.special == special_kind::bomb) {
        if (before.special_state == 1 && after.special_state == 2) make(tool_kind::bomb_3x3);
        if (before.special_state == 3 && after.special_state == 4) make(tool_kind::bomb_5x5);
    }

    // Set off by moving wind: the activation spares its own cell.
    if (need && has_hit(record, clear_code::wind_sweep)) need->skip_own_cell = true;

    // Into the ordinary queue; a fish leaves a small blast (a 3x3 one at the centre of
    // fish + fish) on its own cell.
    if (need) {
        const bool fish = need->kind == tool_kind::fish;
        m->tool_queue.push_back(std::move(*need));
        if (fish) {
            ToolNeeding blast(has_hit(record, clear_code::fish_centre) ? tool_kind::bomb_3x3 : tool_kind::bomb_small);
            blast.pos = here;
            blast.colour = before.kind;
            m->tool_queue.push_back(std::move(blast));
        }
    }

    // A fish carrying a bomb or a line leaves it where it struck.
    if (record.follow_kind == tool_kind::fish_bomb || record.follow_kind == tool_kind::fish_line) {
        ToolKind kind = tool_kind::bomb_3x3;
        if (record.follow_kind == tool_kind::fish_line)
            kind = eng::rand() % 2 == 0 ? tool_kind::row : tool_kind::column;
        ToolNeeding follow(kind);
        follow.pos = record.follow_pos;
        follow.colour = is_colour_kind(before.kind) ? before.kind : 0;
        m->tool_queue.push_back(std::move(follow));
    }
}

void PanelGame::do_clear_break_eggs(const std::vector<CellPos>& eggs, const std::vector<CellPos>& good_eggs) {
    LevelModel* m = model();
    if (!m || !g) return;
    const SpawnTable* egg_table = g->spawn_tables[kEggTable].get();
    const SpawnTable* good_table = g->spawn_tables[kGoodEggTable].get();
    for (const CellPos& p : eggs) {
        if (!m->is_inside(p) || !egg_table) continue;
        std::unique_ptr<Cell> hatched = egg_table->of_create_cell_by_tool_11(m->colours);
        Cell::of_copy_dynamic(hatched.get(), m->cell_at(p));
        of_init_symbol_single(p.row, p.col);
    }
    bool paid = false;
    for (const CellPos& p : good_eggs) {
        if (!m->is_inside(p) || !good_table) continue;
        std::unique_ptr<Cell> hatched = good_table->of_create_cell_by_tool_12(m->colours);
        if (hatched && (hatched->coin == 1 || hatched->coin == 2)) {
            // The coins go to the player; the cell stays empty.
            const int coins = hatched->coin;
            if (g->player_items) {
                g->player_items->coins += coins;
                paid = true;
            }
            if (effects) effects->of_play_coin_burst(1, p.row, p.col, coins);
            hatched->kind = cell_kind::empty;
            hatched->of_format();
        }
        Cell::of_copy_dynamic(hatched.get(), m->cell_at(p));
        of_init_symbol_single(p.row, p.col);
    }
    // Coins are holdings: saved as every other change of them is.
    if (paid) g->player_items->of_save();
}

void PanelGame::do_clear_combine(const IntMatrix& colours, float& delay) {
    LevelModel* m = model();
    if (!m) return;
    for (int row = 0; row < m->rows; ++row) {
        for (int col = 0; col < m->cols; ++col) {
            const int value = value_at(m->create_special, row, col, 0);
            if (value <= 0) continue;
            const int colour = value_at(colours, row, col, -1);
            Cell* cell = m->cell_at(row, col);
            if (!cell || !cell->of_set_special(colour, value)) continue;

            // In the success bonus a new special goes off in the next pass; otherwise its
            // group charges the bar.
            if (bonus_mode) {
                cell->fire_pending = true;
            } else {
                const int group = value_at(m->group_size, row, col, 0);
                if (group > 0) of_charge_fly_to_bar(row, col, group);
            }
            // A cell the model marked to go off as soon as its special is made fires next pass.
            const CellPos here{row, col};
            if (std::find(m->create_marks.begin(), m->create_marks.end(), here) != m->create_marks.end()) {
                cell->hit_next = true;
                cell->fire_pending = true;
            }
            // Shown with its creation movie; one that will fall holds the hand-over.
            of_init_symbol_single(row, col);
            if (effects) effects->of_play_movie_tool_create(row, col);
            if (m->is_inside(of_get_fall_target(row, col))) delay = std::max(delay, kFallingSpecialDelay);
            if (value == special_kind::row || value == special_kind::column || value == special_kind::bomb ||
                value == special_kind::same || value == special_kind::fish)
                play_sound(kSoundCreate);
        }
    }
    m->create_marks.clear();
}
