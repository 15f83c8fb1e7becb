// Cell: hit and clear rules, and the range and consistency rules of of_format.
#include <algorithm>
#include <string_view>

#include "level/Cell.h"
#include "platform/engine/Random.h"

namespace {

void clamp_to(int& value, int low, int high) { value = std::clamp(value, low, high); }

void clamp_pos(CellPos& pos, int low, int high) {
    clamp_to(pos.row, low, high);
    clamp_to(pos.col, low, high);
}

// Every hidden-content code that a level may put under an obstacle.
constexpr const char* kHiddenContentCodes = "0ABCDEHIJKOPQRSTUVXY";

// The obstacle leaves the square (kind and sub-kind -1); the code was taken.
int remove_obstacle(Cell& cell) {
    cell.kind = -1;
    cell.sub_kind = -1;
    return 1;
}

// A piece of a cake bomb B block or of the mushroom group: a hit takes one of its points
// down to the last, which only its block's own removal code takes once the whole block is
// marked; then the piece goes. Only the removal answers 1.
int hit_block_piece(Cell& cell, ClearCode code, ClearCode removal) {
    if (cell.hp > 1) --cell.hp;
    if (cell.hp == 1 && cell.block_marked && code == removal) {
        cell.obstacle_color = -1;
        cell.hp = 0;
        return remove_obstacle(cell);
    }
    return 0;
}

}  // namespace

int Cell::do_hit(ClearCode code) {
    if (code == clear_code::none) return 0;
    if (wind == 1) return 0;  // a wind cell takes one strike per turn
    if (covered == 1) return 0;
    if (moveoil >= 1) {
        --moveoil;
        return 1;
    }
    if (kind == cell_kind::obstacle && sub_kind == obstacle_kind::charge && hp <= 0) return 0;

    // Standing wind takes beams and blasts itself (once per turn); the moving wind's sweep
    // and every other code go on to the item.
    if (wind == 2 && (code == clear_code::line || code == clear_code::bomb || code == clear_code::cake_a_remove)) {
        wind = 1;
        return 1;
    }

    if (code == clear_code::wind_sweep) {
        // The moving wind carries the item away with its lock and oil.
        if (kind >= 0 && kind <= cell_kind::holder) {
            lock = 0;
            oil = 0;
            kind = cell_kind::empty;
            return 1;
        }
        if (kind == cell_kind::chocolate) {
            kind = cell_kind::empty;
            chocolate = 0;
            return 1;
        }
        if (kind == cell_kind::stone && (stone_variant == stone_variant::move_stone ||
                                         stone_variant == stone_variant::move_static ||
                                         stone_variant == stone_variant::hard_move)) {
            kind = cell_kind::empty;
            stone_hp = 0;
        }
    }

    bool bomb_fires = false;
    if (fire_pending) {
        lock = 0;
        oil = 0;
        moveoil = 0;
        if (special != special_kind::bomb) {
            kind = cell_kind::empty;
            return 1;
        }
        bomb_fires = true;  // the bomb itself decides below
    }
    if (!bomb_fires) {
        if (lock >= 1) {
            --lock;
            return 1;
        }
        if (oil >= 1) {
            --oil;
            return 1;
        }
    }

    switch (kind) {
        case cell_kind::obstacle:
            switch (sub_kind) {
                case obstacle_kind::stone:
                case obstacle_kind::stone_oil:
                case obstacle_kind::factory:
                case obstacle_kind::firefly:
                case obstacle_kind::hard_stone:
                    if (sub_kind == obstacle_kind::factory && hp < 2) {
                        hp = 1;  // a factory never runs dry
                    } else {
                        --hp;
                    }
                    if (hp <= 0) return remove_obstacle(*this);
                    return 0;
                case obstacle_kind::lotus:
                    if (hp >= 1) {
                        if (lotus_mark < 1) return 0;
                        lotus_mark = 0;
                        const int before = hp--;
                        if (before == 1) return remove_obstacle(*this);
                        return 0;
                    }
                    return remove_obstacle(*this);
                case obstacle_kind::big_stone:
                    // Only the anchor keeps the count for the whole stone.
                    if (bigstone_is_anchor == 1 && bigstone_type >= 1) {
                        bigstone_count = std::max(bigstone_count - 1, 0);
                        return 1;
                    }
                    return 0;
                case obstacle_kind::mushroom:
                    return hit_block_piece(*this, code, clear_code::mushroom_remove);
                default:
                    break;
            }
            if (sub_kind >= obstacle_kind::cake_a_first && sub_kind <= obstacle_kind::cake_a_last) {
                if (hp > 1 && code != clear_code::cake_a_remove) {
                    --hp;
                    return 1;
                }
                if (hp == 1 && code == clear_code::cake_a_remove && block_marked) {
                    hp = 0;
                    return remove_obstacle(*this);
                }
                return 0;
            }
            if (sub_kind >= obstacle_kind::cake_b_first && sub_kind <= obstacle_kind::cake_b_last)
                return hit_block_piece(*this, code, clear_code::cake_b_remove);
            return 0;  // charge stone with hit points, cover piece, unknown sub-kinds
        case cell_kind::chocolate:
            if (--chocolate <= 0) kind = cell_kind::empty;
            return 1;
        case cell_kind::stone:
            switch (stone_variant) {
                case stone_variant::bottle:
                    if (stone_hp == 2) {
                        // A full bottle only breaks open by a direct hit.
                        if (code != clear_code::plain) return 0;
                        --stone_hp;
                        if (bottle_color < 0) bottle_color = 0;
                        return 1;
                    }
                    [[fallthrough]];
                case stone_variant::move_stone:
                case stone_variant::move_static:
                case stone_variant::hard_move:
                    if (--stone_hp <= 0) kind = cell_kind::empty;
                    return 1;
                default:
                    return 0;  // the ghost and unknown variants
            }
        case cell_kind::goods_a:
        case cell_kind::goods_b:
            if (code != clear_code::plain) return 0;
            kind = cell_kind::empty;
            return 1;
        case cell_kind::empty:
            if (jelly > 0 && (code == clear_code::plain || code == clear_code::line || code == clear_code::bomb ||
                              code == clear_code::fish || code == clear_code::cake_a_remove)) {
                --jelly;
            }
            return 0;
        default:
            break;
    }
    if (kind >= 0 && kind <= cell_kind::holder) {
        if (special == special_kind::bomb && (special_state == 1 || special_state == 3) && !in_combination) {
            // An armed bomb fires instead of going; it goes with its last blast.
            if (special_state == 1) {
                special_state = 2;
            } else {
                special_state = 4;
                hit_next = true;
            }
            match_allowed = false;
            fire_pending = true;
        } else {
            kind = cell_kind::empty;
        }
        if (jelly > 0) --jelly;
        return 1;
    }
    return 0;
}

int Cell::do_clear(const CellClearing& record) {
    if (!is_board() || wind == 1 || record.hits.empty() || !match_allowed) return 0;
    if (kind == cell_kind::stone && stone_variant == stone_variant::ghost) return 0;

    const bool lotus = kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::lotus;
    const bool big_stone = kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::big_stone;
    const bool bottle = kind == cell_kind::stone && stone_hp > 0 && stone_variant == stone_variant::bottle;

    int counted = 0;
    for (ClearCode code : record.hits) {
        counted += do_hit(code) == 1 ? 1 : 0;
        if (wind == 1 || !match_allowed) break;  // the wind was struck, or a bomb fired
        if (big_stone) {
            if (counted >= 4) break;
        } else if (lotus) {
            break;  // a lotus takes at most one code per step
        } else if (counted > 0 && !(fire_pending && !bottle)) {
            break;
        }
    }

    if (kind < 0) {
        color2 = -1;
        hit_next = false;
        fire_pending = false;
        collect_type = 0;
    }
    if (special_state == 2 || special_state == 4) color2 = -1;
    return counted > 0 ? 1 : 0;
}

void Cell::of_format() {
    clamp_to(map, 0, 5);
    clamp_to(footcloth, 0, 1);
    clamp_to(jelly, 0, 5);
    clamp_to(covered, 0, 1);
    clamp_to(cover_color, 0, 7);
    clamp_to(cover_count, 0, 300);
    clamp_to(cover_rows, 0, 20);
    clamp_to(cover_cols, 0, 20);
    clamp_pos(cover_anchor, -1, 20);
    clamp_to(cover_is_anchor, 0, 1);
    clamp_to(bigstone_type, 0, 8);
    clamp_to(bigstone_count, 0, 16);
    clamp_to(bigstone_rows, 0, 20);
    clamp_to(bigstone_cols, 0, 20);
    clamp_pos(bigstone_anchor, -1, 20);
    clamp_to(bigstone_is_anchor, 0, 1);
    clamp_to(collect_type, 0, 9);
    clamp_to(spawn_type, 0, 4);
    clamp_to(spawn_type_alt, -1, 4);
    // The unset second period (-1) becomes 1 here, so a chance spawner's second draw always
    // hits; shipped levels were tuned with this.
    clamp_to(spawn_period, 1, 10000);
    clamp_to(spawn_period_alt, 1, 10000);
    clamp_to(kind, -1, 13);

    auto hp_and_colour = [this](int hp_max, bool coloured) {
        clamp_to(hp, 0, hp_max);
        if (coloured) {
            clamp_to(obstacle_color, -1, 7);
        } else {
            obstacle_color = -1;
        }
    };
    if (sub_kind == obstacle_kind::stone) {
        hp_and_colour(5, true);
    } else if (sub_kind == obstacle_kind::stone_oil) {
        hp_and_colour(1, false);
    } else if (sub_kind >= obstacle_kind::cake_a_first && sub_kind <= obstacle_kind::cake_a_last) {
        hp_and_colour(3, false);
    } else if (sub_kind >= obstacle_kind::cake_b_first && sub_kind <= obstacle_kind::cake_b_last) {
        hp_and_colour(6, false);
    } else if (sub_kind == obstacle_kind::factory) {
        hp_and_colour(4, true);
    } else if (sub_kind == obstacle_kind::charge) {
        hp_and_colour(201, true);
    } else if (sub_kind == obstacle_kind::firefly) {
        hp_and_colour(200, false);
    } else if (sub_kind == obstacle_kind::hard_stone) {
        hp_and_colour(5, false);
    } else if (sub_kind == obstacle_kind::mushroom || sub_kind == obstacle_kind::cover_piece) {
        hp_and_colour(2, false);
    } else if (sub_kind == obstacle_kind::lotus) {
        hp_and_colour(2, false);
        lotus_mark = 0;
    } else if (sub_kind == obstacle_kind::big_stone) {
        hp_and_colour(20, false);
    }

    clamp_to(bottle_color, -1, 5);
    clamp_to(bear_origin_flag, 0, 1);
    clamp_to(bear_rows, 0, 9);
    clamp_to(bear_cols, 0, 9);
    clamp_to(charge_tool, 0, 7);
    clamp_to(stone_hp, 0, 5);
    clamp_to(chocolate, 0, 2);
    clamp_to(moveoil, 0, 2);
    clamp_to(have_chocolate, 0, 2);
    clamp_to(have_tool, 0, 7);
    if (have_tool == special_kind::legacy_row) have_tool = 0;
    if (have_obstacle.empty() || std::string_view(kHiddenContentCodes).find(have_obstacle) == std::string_view::npos) {
        have_obstacle = "0";
    }
    clamp_to(special, 0, 12);
    clamp_to(special_state, 0, 4);
    clamp_to(timer, 0, 30);
    clamp_to(color2, -1, 7);
    clamp_to(lock, 0, 3);
    clamp_to(oil, 0, 2);
    clamp_to(coin, 0, 2);
    clamp_to(wind, 0, 2);
    if (spawn_type == 0) spawn_type_alt = -1;

    // 1. Only a board cell carries anything.
    if (map != 1) {
        bear_origin_flag = 0;
        kind = -1;
        lock = 0;
        oil = 0;
        jelly = 0;
        footcloth = 0;
        wind = 0;
        moveoil = 0;
        have_chocolate = 0;
        have_tool = 0;
        have_obstacle = "0";
        collect_type = 0;
    }
    // 2-3. The fields of each kind stay only on that kind.
    if (kind != cell_kind::obstacle) {
        sub_kind = 0;
        obstacle_color = -1;
        hp = 0;
    }
    if (kind != cell_kind::chocolate) chocolate = 0;
    if (kind != cell_kind::stone) {
        stone_hp = 0;
        stone_variant = 0;
    }
    // 4. Obstacles, chocolate, stones, goods and empty squares carry no special and no cover.
    if (kind >= cell_kind::obstacle || kind == cell_kind::empty) {
        special = 0;
        lock = 0;
        oil = 0;
        coin = 0;
        if (kind == cell_kind::empty) collect_type = 0;
    }
    // 5.
    if ((kind == cell_kind::stone && stone_variant == stone_variant::ghost) ||
        (kind == cell_kind::obstacle && sub_kind >= obstacle_kind::factory)) {
        moveoil = 0;
    }
    // 6-7. Hidden content only under items that can hide it.
    const bool hides_chocolate =
        kind == cell_kind::obstacle ||
        (kind == cell_kind::stone && (stone_variant == stone_variant::move_stone ||
                                      stone_variant == stone_variant::move_static ||
                                      stone_variant == stone_variant::hard_move));
    if (!hides_chocolate) have_chocolate = 0;
    if (kind < cell_kind::obstacle || kind > cell_kind::stone) {
        have_tool = 0;
        have_obstacle = "0";
    }
    // 8. Colour bombs and wheels stand on the colourless holder, and the holder carries one.
    if (special == special_kind::same || special == special_kind::wheel) {
        kind = cell_kind::holder;
    } else if (kind == cell_kind::holder) {
        special = special_kind::same;
    }
    if (special == special_kind::legacy_row) special = special_kind::row;
    // 9. A second colour must differ from the first.
    if (kind >= 0 && kind == color2) color2 = kind == 0 ? 1 : kind - 1;
    // 10. Wind blows a symbol away; colours 6 and 7 are not played, so they become a
    // playable colour.
    if (wind >= 1 && kind >= 0 && kind <= cell_kind::holder) {
        kind = cell_kind::empty;
        special = 0;
    } else if (kind == 6 || kind == 7) {
        kind = eng::rand() % 6;
    }
    // 11-12.
    if (road) jelly = 0;
    if (kind == cell_kind::obstacle && hp >= 1 &&
        (sub_kind == obstacle_kind::factory || (sub_kind == obstacle_kind::firefly && hp >= 100))) {
        jelly = 0;
    }
}
