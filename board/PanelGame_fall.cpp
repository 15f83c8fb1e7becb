// PanelGame: the live fall and refill.
//
// The one per-frame code path of the game. After a clear step has emptied cells, the pieces
// of the board fall into the holes and spawner cells drop new pieces, all at once and frame
// by frame, until the board is still; then do_down_finish decides what comes next. The fall
// is a walk from cell to cell: a piece always belongs to exactly one cell of the model, moves
// its content one cell ahead when it starts a leg towards that cell, and its sprite animates
// the leg with its own kinematics (SymbolSprite's fall). The model is thus at most one cell
// ahead of the screen for every piece, and the rules can look for new matches among the
// resting pieces while others still fall.
//
// A piece whose sprite could not be made (its picture is missing) falls in the model alone,
// one cell a frame; nothing on screen is moved for it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kSoundLand = "quillopaz_sound/sound_land.mp3";

// A resting piece enters a cell only this long after the cell was last cleared (so the
// clearing effect has played); a piece already falling continues into it a little sooner.
constexpr double kRestingWait = 0.3;
constexpr double kFallingWait = 0.2;
// Frame times add up in binary: a wait that ends exactly on a frame counts as over there.
constexpr double kTimeSlack = 1e-9;
// A leg whose x distance is below this was straight down: the piece keeps its speed into the
// next cell below.
constexpr float kStraightLeg = 0.01f;
// Falling pieces farther than this (times the cell height) from their target are left out of
// the mid-fall match search.
constexpr float kNearTarget = 0.05f;
// The mid-fall search runs at most this often; a match it found is cleared after the
// deadline, and one whose deadline passed this long ago is looked for again.
constexpr double kMatchCheckGap = 0.01;
constexpr double kMatchDeadline = 0.3;
constexpr double kMatchStale = 1.0;

// When the cell was last cleared; long ago for a cell the matrix does not reach.
double cleared_at(const std::vector<std::vector<double>>& times, CellPos p) {
    if (p.row < 0 || p.col < 0 || static_cast<std::size_t>(p.row) >= times.size()) return -1e9;
    const auto& line = times[static_cast<std::size_t>(p.row)];
    return static_cast<std::size_t>(p.col) < line.size() ? line[static_cast<std::size_t>(p.col)] : -1e9;
}

bool below_straight(CellPos from, CellPos to) { return to.col == from.col && to.row == from.row - 1; }
bool below_diagonal(CellPos from, CellPos to) { return to.row == from.row - 1 && std::abs(to.col - from.col) == 1; }

}  // namespace

void PanelGame::update(double dt) { of_fall_frame(dt); }

void PanelGame::of_fall_frame(double dt) {
    ++fall_frame_count;
    bool held = false;
    for (const auto& line : symbol_sprites) {
        for (const SymbolSprite* s : line) {
            if (s && s->fall_hold) {
                held = true;
                break;
            }
        }
        if (held) break;
    }
    if (!drop_mode && !held) return;
    // Target flights, colour-bomb beams and fish in the air: the pieces wait where they are.
    if (pending_flights > 0 || pending_effects > 0) return;
    of_fall_spawn_and_start();
    of_fall_advance(dt);
}

void PanelGame::of_fall_move_piece(CellPos from, CellPos to) {
    LevelModel* m = model();
    Cell* a = m ? m->cell_at(from) : nullptr;
    Cell* b = m ? m->cell_at(to) : nullptr;
    if (!a || !b || !is_inside(from.row, from.col) || !is_inside(to.row, to.col)) return;
    Cell::of_copy_dynamic(a, b);
    a->of_reset_content();
    SymbolSprite*& slot_from = symbol_sprites[static_cast<std::size_t>(from.row)][static_cast<std::size_t>(from.col)];
    symbol_sprites[static_cast<std::size_t>(to.row)][static_cast<std::size_t>(to.col)] = slot_from;
    slot_from = nullptr;
}

void PanelGame::of_fall_spawn_and_start() {
    LevelModel* m = model();
    if (!m || !g) return;
    const double now = eng::clock().now();
    const int nr = std::min(rows(), static_cast<int>(symbol_sprites.size()));
    const int nc = cols();
    fall_empty_spawners.clear();
    fall_unseen_busy = false;

    auto waits = [this, now](CellPos p, double wait) { return now - cleared_at(clear_times, p) < wait - kTimeSlack; };

    for (int col = 0; col < nc; ++col) {
        for (int row = 0; row < nr; ++row) {
            Cell* cell = m->cell_at(row, col);
            if (!cell || !cell->is_board()) continue;
            SymbolSprite* s = symbol_at(row, col);
            if (s && s->falling) continue;

            // An empty spawner drops its next piece, which comes in from one cell above.
            if (cell->spawner && cell->is_space()) {
                std::unique_ptr<Cell> fresh = g->of_create_new_cell(row, col);
                if (!fresh) {
                    fall_empty_spawners.push_back({row, col});
                    continue;
                }
                Cell::of_copy_dynamic(fresh.get(), cell);
                fresh.reset();
                of_init_symbol_single(row, col);
                SymbolSprite* piece = symbol_at(row, col);
                if (!piece) {
                    fall_unseen_busy = true;
                    continue;
                }
                piece->set_position(cell_center(row + 1, col));
                piece->of_fall_start(cell_center(row, col));
                continue;
            }

            // A resting piece starts its next leg, or waits for its next cell.
            if (!cell->can_move()) continue;
            const CellPos from{row, col};
            const CellPos next = of_get_fall_target(row, col);
            if (!is_inside(next.row, next.col)) {
                if (s) s->fall_hold = false;
                continue;
            }
            if (!s) {
                of_init_symbol_single(row, col);
                s = symbol_at(row, col);
            }
            if (waits(next, kRestingWait)) {
                if (s) s->fall_hold = true;
                else fall_unseen_busy = true;
                continue;
            }
            of_fall_move_piece(from, next);
            if (!s) {
                fall_unseen_busy = true;
                continue;
            }
            s->fall_hold = false;
            s->set_position(cell_center(row, col));
            if (!below_straight(from, next) && !below_diagonal(from, next)) {
                // Through a feed-link door: the piece comes out of the door above its new cell.
                s->set_position(cell_center(next.row + 1, next.col));
                of_map_play_through(from.row, from.col, 2);
                of_map_play_through(next.row, next.col, 1);
            }
            s->of_fall_start(cell_center(next.row, next.col));
        }
    }
}

void PanelGame::of_fall_advance(double dt) {
    LevelModel* m = model();
    if (!m || !g) return;
    const double now = eng::clock().now();
    const int nr = std::min(rows(), static_cast<int>(symbol_sprites.size()));
    const int nc = cols();

    // The falling pieces as the sweep finds them, so that one chaining through a feed link
    // into a cell the sweep has not reached yet is not stepped twice in a frame.
    fall_sweep.clear();
    for (int col = 0; col < nc; ++col)
        for (int row = 0; row < nr; ++row)
            if (const SymbolSprite* s = symbol_at(row, col); s && s->falling) fall_sweep.push_back({row, col});

    int moving = 0;
    int landed = 0;
    for (const CellPos p : fall_sweep) {
        SymbolSprite* s = symbol_at(p.row, p.col);
        if (!s || !s->falling) continue;
        ++moving;
        if (!s->of_fall_step(dt)) continue;

        const CellPos next = of_get_fall_target(p.row, p.col);
        if (!is_inside(next.row, next.col)) {
            s->fall_hold = false;
            s->of_fall_land();
            ++landed;
            continue;
        }
        if (now - cleared_at(clear_times, next) < kFallingWait - kTimeSlack) {
            s->fall_hold = true;  // stays where it is, still falling, until it may go on
            continue;
        }
        s->fall_hold = false;
        const bool straight_leg = s->fall_distance.x < kStraightLeg;
        of_fall_move_piece(p, next);
        const eng::Vec2 target = cell_center(next.row, next.col);
        if (below_straight(p, next)) {
            if (straight_leg) {
                s->of_fall_retarget(target);  // keeps its speed
            } else {
                // Off a slant into a straight drop: from rest again.
                s->set_position(cell_center(p.row, p.col));
                s->of_fall_start(target);
            }
        } else if (below_diagonal(p, next)) {
            s->set_position(cell_center(p.row, p.col));
            s->of_fall_start(target);
        } else {
            s->set_position(cell_center(next.row + 1, next.col));
            s->of_fall_start(target);
            of_map_play_through(p.row, p.col, 2);
            of_map_play_through(next.row, next.col, 1);
        }
    }
    if (landed > 0) g->play_sound(kSoundLand);

    // The fall ends when nothing moves any more, or everything that moved came to rest in
    // this frame, and the board is still. Not while a clear step holds the fall (drop_mode
    // off) or a mid-fall clear step has still to hand over: its cascade is not over.
    const bool at_rest = moving == 0 || landed == moving;
    if (drop_mode && fall_clears_pending == 0 && at_rest && !fall_unseen_busy && of_fall_is_still()) {
        drop_mode = false;
        fall_empty_spawners.clear();
        do_down_finish();
        return;
    }

    // Landed pieces may have made a match while others still fall.
    if (drop_mode && landed > 0 && now - last_fall_match_check > kMatchCheckGap) of_fall_match_check(now);
}

bool PanelGame::of_fall_is_still() const {
    const LevelModel* m = model();
    if (!m) return true;
    for (int row = 0; row < m->rows; ++row) {
        for (int col = 0; col < m->cols; ++col) {
            const Cell* cell = m->cell_at(row, col);
            if (!cell->spawner || !cell->is_space()) continue;
            const CellPos p{row, col};
            if (std::find(fall_empty_spawners.begin(), fall_empty_spawners.end(), p) == fall_empty_spawners.end())
                return false;
        }
    }
    for (const auto& line : symbol_sprites)
        for (const SymbolSprite* s : line)
            if (s && s->fall_hold) return false;
    return true;
}

void PanelGame::of_fall_match_check(double now) {
    LevelModel* m = model();
    if (!m || !m->rules) return;
    last_fall_match_check = now;

    // Left out of the search: pieces still on their way, and bombs that already went off.
    auto clear_marks = [m] {
        for (auto& line : m->grid)
            for (auto& cell : line) cell->match_excluded = false;
    };
    clear_marks();
    const float near = kNearTarget * cell_height;
    for (int row = 0; row < m->rows; ++row) {
        for (int col = 0; col < m->cols; ++col) {
            Cell* cell = m->cell_at(row, col);
            if (cell->special == special_kind::bomb && !cell->match_allowed) cell->match_excluded = true;
            const SymbolSprite* s = symbol_at(row, col);
            if (!s || !s->falling) continue;
            const eng::Vec2 d = s->position() - s->fall_target;
            if (std::sqrt(d.x * d.x + d.y * d.y) > near) cell->match_excluded = true;
        }
    }

    if (!fall_match_pending || now - fall_match_deadline >= kMatchStale) {
        if (m->rules->of_has_match()) {
            fall_match_pending = true;
            fall_match_deadline = now + kMatchDeadline;
        } else {
            fall_match_pending = false;
        }
    }
    int hits = 0;
    if (fall_match_pending && fall_match_deadline <= now + kTimeSlack) {
        fall_match_pending = false;
        hits = m->rules->of_clear_pass(true);
    }
    clear_marks();

    if (hits > 0) {
        if (g && g->level_targets) ++g->level_targets->combo;
        do_clear(clear_action::swap);
        // The step switches the fall off while it runs; the pieces still falling go on, and
        // the fall waits for the step's own hand-over before it may end.
        if (!drop_mode) ++fall_clears_pending;
        drop_mode = true;
    }
}

void PanelGame::of_map_play_through(int row, int col, int mode) {}

// One colour-bomb beam or fish fewer in the air (each ends its pending effect exactly once,
// however its flight ends); the counter never goes below 0.
void PanelGame::of_pending_effect_done() {
    if (pending_effects > 0) --pending_effects;
}
