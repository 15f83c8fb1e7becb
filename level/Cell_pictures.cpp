// Cell: picture names of the item layer, and the fixed-type drop of a spawner.
#include <string>

#include "level/Cell.h"
#include "platform/engine/Random.h"

namespace {

// Every item that the board view draws by other means shares this frame.
constexpr const char* kSharedFrame = "batch_back_128.png";

// Both helpers print the value as it is, with no padding or range test: png("stone", 3) gives
// "stone3.png" and name("row", 3) gives "row3". The value has to be in range before the call.
std::string png(const char* prefix, int value) { return prefix + std::to_string(value) + ".png"; }
std::string name(const char* prefix, int value) { return prefix + std::to_string(value); }

}  // namespace

// Picks the item layer's picture from kind first, then from special, sub_kind or stone_variant. An
// empty string means this layer has no picture for the cell. With plain_lines set, row and column
// specials look like plain symbols of their colour; the other specials keep their own picture.
std::string Cell::of_get_tex_file_symbol(bool plain_lines) const {
    if (!is_board() || kind < 0) return "";
    if (kind <= cell_kind::colour_last) {
        switch (special) {
            case special_kind::none:
            // These two keep the plain symbol picture; their badge comes from of_get_overlay_tex.
            case special_kind::add_seconds:
            case special_kind::add_moves:
                return png("f", kind);
            case special_kind::row:
                return png(plain_lines ? "f" : "row", kind);
            case special_kind::column:
                return png(plain_lines ? "f" : "col", kind);
            case special_kind::bomb:
                return png("bomb", kind);
            case special_kind::fish:
                return png("fish", kind);
            case special_kind::timer_bomb:
                return png("timer_bomb", kind);
            case special_kind::egg:
                return png("egg", kind);
            case special_kind::lucky:
                return png("luck", kind);
            // Colour bombs and wheels end here on a coloured kind: of_format moves them to the
            // holder, whose pictures are chosen below.
            default:
                return "";
        }
    }
    switch (kind) {
        case cell_kind::holder:
            if (special == special_kind::same) return "same.png";
            if (special == special_kind::wheel) return "wheel.png";
            return "";
        case cell_kind::obstacle:
            // Tested before the hit points, so these kinds get the shared frame even at 0 hit
            // points, unlike the stones and the mushroom below.
            if ((sub_kind >= obstacle_kind::cake_a_first && sub_kind <= obstacle_kind::cake_a_last) ||
                (sub_kind >= obstacle_kind::cake_b_first && sub_kind <= obstacle_kind::cake_b_last) ||
                sub_kind == obstacle_kind::factory || sub_kind == obstacle_kind::charge ||
                sub_kind == obstacle_kind::firefly || sub_kind == obstacle_kind::cover_piece ||
                sub_kind == obstacle_kind::big_stone) {
                return kSharedFrame;
            }
            if (sub_kind == obstacle_kind::lotus) return png("lotus", hp);  // drawn at 0 hit points too
            if (hp < 1) return "";
            switch (sub_kind) {
                case obstacle_kind::stone:
                    // A coloured stone names colour and hit points: colour 3 with 2 hit points
                    // gives "stone_color3_2.png". The uncoloured value -1 falls through to
                    // "stone2.png".
                    if (obstacle_color >= 0 && obstacle_color <= 7) {
                        return "stone_color" + std::to_string(obstacle_color) + "_" + std::to_string(hp) + ".png";
                    }
                    return png("stone", hp);
                case obstacle_kind::stone_oil:
                    return "stone_oil.png";
                case obstacle_kind::hard_stone:
                    return png("hardstone", hp);
                case obstacle_kind::mushroom:
                    return png("mushroom", hp);
                default:
                    return "";
            }
        case cell_kind::chocolate:
        case cell_kind::goods_a:
        case cell_kind::goods_b:
            return kSharedFrame;
        case cell_kind::stone:
            switch (stone_variant) {
                case stone_variant::move_stone:
                    return stone_hp >= 1 ? png("move_stone", stone_hp) : "";
                case stone_variant::ghost:
                    return stone_hp == 1 ? kSharedFrame : "";
                case stone_variant::move_static:
                    return stone_hp >= 1 ? png("move_static_stone", stone_hp) : "";
                case stone_variant::hard_move:
                    return stone_hp >= 1 ? png("hard_move_stone", stone_hp) : "";
                case stone_variant::bottle:
                    // The colour shows only at 1 hit point. The plain hit that takes a bottle from
                    // 2 to 1 in do_hit also turns a negative bottle_color into 0, so the name
                    // built next has a usable number.
                    if (stone_hp == 2) return "bottle_empty.png";
                    if (stone_hp == 1) return png("bottle", bottle_color);
                    return "";
                default:
                    return "";
            }
        default:
            return "";
    }
}

// Names without ".png", for line specials, bombs and the two holder specials only. A fish gives an
// empty string here although of_get_special_tex has a picture for it.
std::string Cell::of_get_special_name() const {
    if (!is_board() || kind < 0) return "";
    if (kind <= cell_kind::colour_last) {
        if (special == special_kind::row) return name("row", kind);
        if (special == special_kind::column) return name("col", kind);
        if (special == special_kind::bomb) return name("bomb", kind);
        return "";
    }
    if (kind == cell_kind::holder) {
        if (special == special_kind::same) return "same";
        if (special == special_kind::wheel) return "wheel";
    }
    return "";
}

// Second picture for coloured symbols whose special needs a badge or a number. A timer bomb at 0
// still shows "num0.png".
std::string Cell::of_get_overlay_tex() const {
    if (!is_board() || kind < 0 || kind > cell_kind::colour_last) return "";
    if (special == special_kind::add_seconds) return "add5seconds.png";
    if (special == special_kind::add_moves) return "add5moves.png";
    if (special == special_kind::timer_bomb && timer >= 0) return png("num", timer);
    return "";
}

// Non-empty only for a row, column, bomb, fish, colour bomb or wheel, so plain symbols and timer
// bombs give nothing. It has no plain_lines switch: line specials always get their own picture.
std::string Cell::of_get_special_tex() const {
    if (!is_board() || kind < 0) return "";
    if (kind <= 5) {
        switch (special) {
            case special_kind::row:
                return png("row", kind);
            case special_kind::column:
                return png("col", kind);
            case special_kind::bomb:
                return png("bomb", kind);
            case special_kind::fish:
                return png("fish", kind);
            default:
                return "";
        }
    }
    if (kind == cell_kind::holder) {
        if (special == special_kind::same) return "same.png";
        if (special == special_kind::wheel) return "wheel.png";
    }
    return "";
}

// Returns true when out holds a drop. Only the fields of that drop are written, so everything else
// in out stays as the caller set it; on false, out is untouched. The spawner's own counter and
// cycle position can change either way.
bool Cell::of_create_by_new_type(int colours, int timer_value, bool more12, bool more13, bool none12, bool none13,
                                 Cell& out) {
    // A second type alone never drops.
    if (!spawner || spawn_type == 0) return false;

    // The values of spawn_type and spawn_type_alt. A second type of -1 matches no case below and
    // drops nothing.
    enum { kNone = 0, kGoods = 1, kTimerBomb = 2, kMoveStone = 3, kChocolate = 4 };
    int drop = kNone;
    bool goods_override = false;
    // Counting mode uses only spawn_type; the second type and the none12 and none13 flags matter
    // only in chance mode. spawn_counter is read and reset here, never advanced.
    if (spawn_counting) {
        const int cycle = spawn_cycle;
        int& pos = spawn_cycle_pos;
        if (cycle >= 1 && pos >= 1 && pos < cycle) {
            // A burst is under way: drop once per call until the cycle ends.
            drop = spawn_type;
            // Held at 0 during the burst, so the wait for the next one starts after the last drop.
            spawn_counter = 0;
            if (++pos >= cycle) pos = 0;
        } else if (cycle >= 1) {
            // Starts a burst. With period 5 and cycle 3, a count of 5 drops once and sets pos to
            // 1; the next two calls drop as well, and pos goes to 2, then 3, which wraps to 0.
            // With cycle 1 it wraps at once, giving one drop per period.
            if (spawn_counter >= spawn_period) {
                drop = spawn_type;
                spawn_counter = 0;
                if (++pos >= cycle) pos = 0;
            } else if (pos >= cycle) {
                pos = 0;
            }
        } else {
            // Without a cycle, each full count gives a single drop, and a leftover position is
            // cleared.
            if (pos >= cycle) pos = 0;
            if (spawn_counter >= spawn_period) {
                drop = spawn_type;
                spawn_counter = 0;
            }
        }
    } else {
        // A chance of 1 in spawn_period per call: period 20 hits about 5% of the time, period 1
        // every time. The test for at least 1 also keeps the modulo from dividing by zero.
        if (spawn_period >= 1 && eng::rand() % spawn_period == 0) drop = spawn_type;
        // The second type wins when both draws hit.
        if (spawn_period_alt >= 1 && eng::rand() % spawn_period_alt == 0) drop = spawn_type_alt;
        // While a goods target has none on the board, a goods spawner drops goods at once.
        goods_override = (none12 || none13) && (spawn_type == kGoods || spawn_type_alt == kGoods);
    }
    // Replaces whatever was drawn, but more12 and more13 still decide below whether goods may
    // drop, and which.
    if (goods_override) drop = kGoods;

    switch (drop) {
        case kGoods:
            if (more12 && more13) {
                out.kind = eng::rand() % 2 != 0 ? cell_kind::goods_b : cell_kind::goods_a;
            } else if (more12) {
                out.kind = cell_kind::goods_a;
            } else if (more13) {
                out.kind = cell_kind::goods_b;
            } else {
                // Neither kind of goods is wanted, so nothing drops; in counting mode the count
                // and the burst step are spent all the same.
                return false;
            }
            return true;
        case kTimerBomb:
            // With 5 colours this gives kinds 0 to 4; a count of 0 or less gives kind 0 instead of
            // a modulo by zero.
            out.kind = colours > 0 ? eng::rand() % colours : 0;
            out.timer = timer_value;
            out.special = special_kind::timer_bomb;
            return true;
        case kMoveStone:
            out.kind = cell_kind::stone;
            // stone_variant is not set here, so the stone keeps the variant that out came with.
            out.stone_hp = 1;
            return true;
        case kChocolate:
            out.kind = cell_kind::chocolate;
            // One layer: the first hit that reaches it in do_hit empties the cell.
            out.chocolate = 1;
            return true;
        default:
            return false;
    }
}
