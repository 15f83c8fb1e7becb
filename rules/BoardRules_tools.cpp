// BoardRules: the reach of every special and booster, the damage a clear does to the
// obstacles next to it, and the resets after a step.
#include <algorithm>

#include "level/Cell.h"
#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"

namespace {

// The four neighbours in the order of CellPos::get_around: right, left, up, down.
constexpr int kAround[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

// A negative colour never matches, even if the list holds a negative entry. This matters to the
// bottle rule in do_exp_around_move_stone, where bottle_color is below 0 until a colour is taken.
bool has_colour(const CellClearing& rec, int colour) {
    if (colour < 0) return false;
    return std::find(rec.colours.begin(), rec.colours.end(), colour) != rec.colours.end();
}

// A neighbour hit by a delayed clear goes off with it, unless it already goes off sooner.
void copy_delay(const CellClearing& from, CellClearing& to) {
    // A delay under 0.0001 counts as none set. With from at 0.3, a target at 0 or 0.5 becomes 0.3
    // and one at 0.2 stays; with from at 0 the target is left alone.
    if (from.delay > 0.0001f && (to.delay < 0.0001f || to.delay > from.delay)) to.delay = from.delay;
}

}  // namespace

// ---- line beams and bombs ----

void BoardRules::beam(CellPos pos, int dr, int dc) {
    // The walk starts one step past pos, so the origin gets no hit and its own footcloth is not
    // looked at. Only the board edge ends the loop, never an obstacle, so dr and dc must not both
    // be 0.
    bool on_cloth = false;
    for (int r = pos.row + dr, c = pos.col + dc; on_board(r, c); r += dr, c += dc) {
        CellClearing& rec = model->clearings[r][c];
        rec.of_add_hit(clear_code::line);
        rec.of_set_effect_time_post(CellPos{r, c}, pos, clear_code::line);
        // Footcloth travels with the beam from the first footcloth cell it crosses.
        if (model->grid[r][c]->footcloth == 1) on_cloth = true;
        // The flag stays set to the edge. For a beam going right from column 3 with footcloth at
        // column 5, column 4 is not marked, while column 5 and everything after it is.
        if (on_cloth) rec.footcloth = 1;
    }
}

// The two beams carry footcloth separately: cloth met on the left does not mark squares on the
// right. An origin off the board returns 0 before anything is written.
int BoardRules::do_tool_line_row(CellPos pos, bool hit_own) {
    if (!on_board(pos)) return 0;
    beam(pos, 0, -1);
    beam(pos, 0, 1);
    // The beams skip the origin, so this is the only hit it can get here. The three-wide tools
    // pass false and leave their start squares out.
    if (hit_own) add_hit(pos, clear_code::line);
    return 1;
}

int BoardRules::do_tool_line_col(CellPos pos, bool hit_own) {
    if (!on_board(pos)) return 0;
    beam(pos, -1, 0);
    beam(pos, 1, 0);
    if (hit_own) add_hit(pos, clear_code::line);
    return 1;
}

// The bounds test here lets the bomb methods pass squares that hang over the edge without checking
// each one first.
void BoardRules::blast_at(CellPos from, int row, int col) {
    if (!on_board(row, col)) return;
    CellClearing& rec = model->clearings[row][col];
    rec.of_add_hit(clear_code::bomb);
    rec.of_set_effect_time_post(CellPos{row, col}, from, clear_code::bomb);
}

int BoardRules::do_tool_bomb(CellPos pos, bool big) {
    if (!on_board(pos)) return 0;
    // Reach 1 covers a 3x3 square and reach 2 a 5x5 one, so with the centre left out up to 8 or 24
    // squares are hit. A small bomb in a corner hits 3.
    const int reach = big ? 2 : 1;
    for (int r = pos.row - reach; r <= pos.row + reach; ++r)
        for (int c = pos.col - reach; c <= pos.col + reach; ++c)
            if (!(r == pos.row && c == pos.col)) blast_at(pos, r, c);
    return 1;
}

// Hits only the squares that share a side with pos; the diagonals and pos itself get nothing.
int BoardRules::do_tool_bomb_little(CellPos pos) {
    if (!on_board(pos)) return 0;
    blast_at(pos, pos.row, pos.col - 1);
    blast_at(pos, pos.row, pos.col + 1);
    blast_at(pos, pos.row + 1, pos.col);
    blast_at(pos, pos.row - 1, pos.col);
    return 1;
}

int BoardRules::do_tool_bomb_line(const ToolNeeding& need) {
    if (!model) return 0;
    const CellPos p = need.pos;
    // The outer lines may start off the board, and do_tool_line_col then returns 0 without effect.
    // With p in column 0, only columns 0 and 1 are swept.
    if (need.kind == tool_kind::three_cols) {
        do_tool_line_col(p, false);
        do_tool_line_col(CellPos{p.row, p.col - 1}, false);
        do_tool_line_col(CellPos{p.row, p.col + 1}, false);
        return 1;
    }
    if (need.kind == tool_kind::three_rows) {
        do_tool_line_row(p, false);
        do_tool_line_row(CellPos{p.row - 1, p.col}, false);
        do_tool_line_row(CellPos{p.row + 1, p.col}, false);
        return 1;
    }
    return 0;
}

// ---- colour bombs and fish ----

int BoardRules::do_tool_same(ToolNeeding& need) {
    // need is taken by reference because its aims are rewritten below, so the caller can read the
    // chosen squares afterwards. A kind that is refused leaves the old aims in place.
    const ToolKind kind = need.kind;
    if (!model || (kind != tool_kind::same_colour && kind != tool_kind::same_to_lines &&
                   kind != tool_kind::same_to_bombs && kind != tool_kind::same_to_fish))
        return 0;
    const Cell* own = cell_at(need.pos);
    const int cloth = own ? own->footcloth : 0;
    // Only a colour is aimed at: a record queued without one (aim colour -1) would otherwise
    // aim at every empty square, and an item kind above 7 at obstacles or goods.
    if (need.aim_colour >= 0 && need.aim_colour <= cell_kind::colour_last)
        need.aims = model->of_get_same_aims(need.aim_colour, need.pos, need.pos);
    else
        need.aims.clear();
    for (const CellPos& aim : need.aims) {
        Cell* cell = cell_at(aim);
        if (!cell) continue;
        // A covered square only takes the hit. The item under the cover is not turned into a
        // special and receives no footcloth, whatever the kind of the tool.
        const bool covered = cell->lock > 0 || cell->oil > 0 || cell->moveoil > 0;
        if (covered || kind == tool_kind::same_colour) {
            add_hit(aim, clear_code::same, need.aim_colour);
            if (covered) continue;
        }
        if (kind == tool_kind::same_colour) continue;
        if (kind == tool_kind::same_to_lines) {
            // A non-negative draw gives 1 or 2, so the aims of one tool can get different line
            // directions. One number is drawn per uncovered aim, so a change in the covers also
            // shifts the random sequence that follows.
            cell->special = 1 + eng::rand() % 2;
            cell->fire_pending = true;
        } else if (kind == tool_kind::same_to_bombs) {
            // The model's setting picks the form: 3 makes a bomb in state 2, 2 makes one in state
            // 1, and any other value creates no bomb and just hits the square.
            if (model->same_bomb_type == 3) {
                cell->special = special_kind::bomb;
                cell->special_state = 2;
                cell->fire_pending = true;
            } else if (model->same_bomb_type == 2) {
                cell->special = special_kind::bomb;
                cell->special_state = 1;
                cell->fire_pending = true;
            } else {
                add_hit(aim, clear_code::same);
            }
        } else {  // same_to_fish
            cell->special = special_kind::fish;
            cell->hit_next = true;
            cell->fire_pending = true;
        }
        // Reached only by uncovered squares of the three converting kinds, since same_colour has
        // already moved on to its next aim. The value was read from the tool's own square before
        // the loop.
        if (cloth == 1) cell->footcloth = 1;
    }
    return 1;
}

int BoardRules::do_tool_fish(const ToolNeeding& need) {
    // The range test relies on the fish kinds being numbered in one unbroken run from fish to
    // fish_member.
    if (!model || need.kind < tool_kind::fish || need.kind > tool_kind::fish_member) return 0;
    for (const CellPos& t : need.fish_targets) {
        CellClearing* rec = clearing_at(t.row, t.col);
        if (!rec) continue;
        rec->of_add_hit(clear_code::fish);
        // A fish that carries a line or a bomb sets it off where it lands.
        if (need.kind == tool_kind::fish_line || need.kind == tool_kind::fish_bomb) {
            // The follow-up is only stored in the record here, not run. Each record has one slot,
            // so if two targets name the same square, the later write replaces the earlier.
            rec->follow_kind = need.kind;
            rec->follow_pos = t;
        }
    }
    return 1;
}

// ---- booster hit ----

int BoardRules::do_clear_cell_by_magic(int row, int col, bool stone_hit, bool include_goods) {
    const Cell* cell = cell_at(row, col);
    // A return of 0 tells the caller that the booster had no effect on this square, so nothing was
    // recorded.
    if (!cell || !cell->is_board() || cell->wind > 0) return 0;
    const bool goods = cell->kind == cell_kind::goods_a || cell->kind == cell_kind::goods_b;
    // Goods normally refuse a booster, but moveoil on top of them lets the hit through, as does
    // include_goods.
    if (goods && cell->moveoil <= 0 && !include_goods) return 0;
    add_hit(row, col, stone_hit && cell->is_cake_bomb_b() ? clear_code::cake_b : clear_code::plain);
    return 1;
}

// ---- obstacle damage ----

int BoardRules::do_exp_around_all() {
    if (!model) return 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // rec refers to the same grid the helpers below write to. A hit they add to a square
            // on the right or below is therefore seen when the scan gets there, while squares
            // above or to the left are not visited again.
            const CellClearing& rec = model->clearings[r][c];
            if (rec.hits.empty()) continue;
            const Cell* cell = model->grid[r][c].get();
            if (!cell->is_board() || cell->kind > cell_kind::holder || cell->wind > 0) continue;
            const int a = cell->of_get_symbol_hit(rec);
            const int b = cell->of_get_lock_hit(rec);
            // Stones and obstacles react to plain and same hits only. A line clear beside a stone
            // leaves it whole, while the same clear beside chocolate reaches it through the wider
            // test that follows.
            if (a == clear_code::plain || a == clear_code::same) {
                do_exp_around_stone(r, c, rec);
                do_exp_around_move_stone(r, c, rec);
            }
            if (a == clear_code::plain || a == clear_code::line || a == clear_code::bomb ||
                a == clear_code::same || b == clear_code::plain || b == clear_code::bomb) {
                do_exp_around_chocolate(r, c, rec);
                do_exp_around_oil(r, c, rec);
            }
        }
    }
    return 1;
}

// Only records hits; hp is read here but not lowered. A stone that touches two cleared squares
// goes through of_add_hit once for each.
int BoardRules::do_exp_around_stone(int row, int col, const CellClearing& clearing) {
    if (!on_board(row, col)) return 0;
    for (const auto& k : kAround) {
        int r = row + k[0], c = col + k[1];
        const Cell* n = cell_at(r, c);
        if (!n || !n->is_board() || n->kind != cell_kind::obstacle || n->hp <= 0) continue;
        ClearCode code = clear_code::plain;
        const int sk = n->sub_kind;
        if (sk == obstacle_kind::stone) {
            // A stone with a colour from 0 to 7 needs that colour among those cleared. Any value
            // outside the range, such as -1, means every colour will do.
            if (n->obstacle_color >= 0 && n->obstacle_color <= 7 && !has_colour(clearing, n->obstacle_color))
                continue;
        } else if (sk >= obstacle_kind::cake_b_first && sk <= obstacle_kind::cake_b_last) {
            code = clear_code::cake_b;
        } else if (sk == obstacle_kind::charge || sk == obstacle_kind::cover_piece) {
            continue;
        } else if (sk == obstacle_kind::hard_stone) {
            // The hard stone takes neighbour damage only at its last hp; with more than 1 left
            // this route passes it by.
            if (n->hp != 1) continue;
        } else if (sk == obstacle_kind::big_stone) {
            // A big stone counts its hits on its anchor. The anchor comes from the level
            // file, so it is checked against the board before use.
            if (n->bigstone_is_anchor == 0 && !n->bigstone_anchor.is_none()) {
                // Moving r and c sends the hit to the anchor's record. If the part at (4,4) is
                // touched and its anchor is (3,3), then (3,3) gets the hit, so different parts of
                // one stone all add to a single record.
                if (!on_board(n->bigstone_anchor)) continue;
                r = n->bigstone_anchor.row;
                c = n->bigstone_anchor.col;
            }
        }
        CellClearing& target = model->clearings[r][c];
        target.of_add_hit(code);
        copy_delay(clearing, target);
    }
    return 1;
}

// Unlike the other neighbour methods, this one also changes the neighbour cell itself, because a
// bottle takes its colour at once and not when its hit is processed.
int BoardRules::do_exp_around_move_stone(int row, int col, const CellClearing& clearing) {
    if (!on_board(row, col)) return 0;
    const Cell* hit_cell = model->grid[row][col].get();
    const bool held_special = hit_cell->special >= 1 && hit_cell->special <= 7;
    for (const auto& k : kAround) {
        const int r = row + k[0], c = col + k[1];
        Cell* n = cell_at(r, c);
        if (!n || !n->is_board() || n->kind != cell_kind::stone || n->stone_hp <= 0) continue;
        const int v = n->stone_variant;
        if (v != stone_variant::move_stone && v != stone_variant::move_static && v != stone_variant::bottle)
            continue;
        if (v == stone_variant::bottle) {
            if (n->stone_hp == 2) {
                // A full bottle fills with the colour of the match next to it.
                if (held_special) continue;
                // The first colour taken stays: a second cleared square beside the same bottle
                // adds a hit but cannot change the colour.
                if (n->bottle_color < 0) {
                    // Searches from the back, so the latest usable colour wins. For colours 2, 5,
                    // 9 the 9 is out of range and the bottle takes 5.
                    for (auto it = clearing.colours.rbegin(); it != clearing.colours.rend(); ++it) {
                        if (*it >= 0 && *it <= 7) {
                            n->bottle_color = *it;
                            break;
                        }
                    }
                }
            } else if (n->stone_hp == 1) {
                // At hp 1 the bottle accepts only a clear that contains its stored colour; others
                // leave it without a hit.
                if (!has_colour(clearing, n->bottle_color)) continue;
            }
        }
        CellClearing& target = model->clearings[r][c];
        target.of_add_hit(clear_code::plain);
        copy_delay(clearing, target);
    }
    return 1;
}

int BoardRules::do_exp_around_chocolate(int row, int col, const CellClearing& clearing) {
    if (!on_board(row, col)) return 0;
    for (const auto& k : kAround) {
        const int r = row + k[0], c = col + k[1];
        const Cell* n = cell_at(r, c);
        if (!n || !n->is_board() || n->kind != cell_kind::chocolate || n->chocolate <= 0) continue;
        CellClearing& target = model->clearings[r][c];
        target.of_add_hit(clear_code::plain);
        copy_delay(clearing, target);
    }
    return 1;
}

// Looks at the oil on a square whatever kind of item lies beneath, where the chocolate method
// tests the kind.
int BoardRules::do_exp_around_oil(int row, int col, const CellClearing& clearing) {
    if (!on_board(row, col)) return 0;
    for (const auto& k : kAround) {
        const int r = row + k[0], c = col + k[1];
        const Cell* n = cell_at(r, c);
        if (!n || !n->is_board() || n->oil <= 0) continue;
        CellClearing& target = model->clearings[r][c];
        // Oil is hit only when its square has no hit yet. Three clears around it therefore count
        // as one, and a square already hit directly gets no second hit from its neighbours.
        if (!target.hits.empty()) continue;
        target.of_add_hit(clear_code::plain);
        copy_delay(clearing, target);
    }
    return 1;
}

// Takes every stone variant and applies no bottle rule: the colour is neither compared nor stored.
int BoardRules::do_exp_around_cake(int row, int col, const CellClearing& clearing) {
    if (!on_board(row, col)) return 0;
    for (const auto& k : kAround) {
        const int r = row + k[0], c = col + k[1];
        const Cell* n = cell_at(r, c);
        if (!n || !n->is_board() || n->kind != cell_kind::stone || n->stone_hp <= 0) continue;
        CellClearing& target = model->clearings[r][c];
        target.of_add_hit(clear_code::plain);
        copy_delay(clearing, target);
    }
    return 1;
}

// ---- resets ----

int BoardRules::of_reset_wind_marks() {
    if (!model) return 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Cell* cell = model->grid[r][c].get();
            // Only the value 1 is cleared; other wind values remain and go on blocking boosters
            // and neighbour damage.
            if (cell->wind == 1) cell->wind = 0;
        }
    return 1;
}

// Has to run before the next step marks its clears. do_exp_around_all treats any record with hits
// as cleared, so leftovers would damage neighbours again, and old hits on an oiled square would
// keep new ones away.
int BoardRules::of_reset_all_hits() {
    if (!model) return 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            model->clearings[r][c].of_reset();
            model->create_special[r][c] = 0;
            model->gather_pos[r][c] = kNoPos;
            model->group_size[r][c] = 0;
        }
    return 1;
}
