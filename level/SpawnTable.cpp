/*
 * Turns one section of level text into chance values and weighted colour lists, then rolls new
 * cells from them. of_init fills the fields through tables of member pointers, and the three
 * creators only read them. Each creator draws the base colours, passes one Cell through a series
 * of shared roll helpers and finishes with of_format. The helpers write to the same fields, so
 * their order decides which result survives when several chances hit. The creators differ in which
 * helpers they run and in what order.
 */
#include "level/SpawnTable.h"

#include <algorithm>
#include <array>

#include "base/TF.h"
#include "level/Cell.h"
#include "platform/engine/Random.h"

namespace {

// One chance of "1 in n": draws only when n >= 1.
bool chance(int n) { return n >= 1 && eng::rand() % n == 0; }

// An index 0..n-1 from one draw (n >= 1).
std::size_t draw_index(std::size_t n) {
    // Folds a negative draw to zero or above before the modulo. Adding 1 before negating avoids
    // overflow on the smallest int: -1 becomes 0, and -4 becomes 3, which gives index 0 when n is
    // 3.
    const int value = eng::rand();
    return static_cast<std::size_t>(value < 0 ? -(value + 1) : value) % n;
}

// The chance blocks that several kinds of new cell share. Each draws its chances in the
// order written, a later success overwriting an earlier one.

// Specials 1, 2, 4 to 9, then the egg (11) and the good egg (12) where this cell may hold them.
void roll_specials(const SpawnTable& t, Cell& c, bool egg, bool good_egg) {
    // Pairs of chance and resulting special. The order matters: if the chances for 2 and 6 both
    // hit, the cell ends with 6.
    const std::pair<int, int> specials[] = {
        {t.radio_tool_1, 1}, {t.radio_tool_2, 2}, {t.radio_tool_4, 4}, {t.radio_tool_5, 5},
        {t.radio_tool_6, 6}, {t.radio_tool_7, 7}, {t.radio_tool_8, 8}, {t.radio_tool_9, 9},
    };
    // There is no early exit after a hit. Each chance of 1 or more takes its draw, so the number
    // of draws depends on the table and not on the luck of earlier rolls.
    for (const auto& [n, special] : specials) {
        if (chance(n)) c.special = special;
    }
    // The flag is tested first, so a cell that may not hold an egg spends no draw on it.
    if (egg && chance(t.radio_tool_11)) c.special = 11;
    if (good_egg && chance(t.radio_tool_12)) c.special = 12;
}

// Timer bombs of 5 to 30 moves.
void roll_timer_bombs(const SpawnTable& t, Cell& c) {
    const std::pair<int, int> timers[] = {
        {t.radio_bomb_timer_5, 5},   {t.radio_bomb_timer_7, 7},   {t.radio_bomb_timer_9, 9},
        {t.radio_bomb_timer_12, 12}, {t.radio_bomb_timer_15, 15}, {t.radio_bomb_timer_20, 20},
        {t.radio_bomb_timer_30, 30},
    };
    // A hit replaces any special rolled before, eggs included. If the timers 5 and 12 both hit,
    // the bomb starts at 12, since the later entry overwrites the timer as well.
    for (const auto& [n, timer] : timers) {
        if (chance(n)) {
            c.special = special_kind::timer_bomb;
            c.timer = timer;
        }
    }
}

// Chocolate takes the place of the colour in kind but leaves the special alone. When both chances
// hit, the second wins and the cell has chocolate 2.
void roll_chocolate(const SpawnTable& t, Cell& c) {
    if (chance(t.radio_chocolate_1)) {
        c.kind = cell_kind::chocolate;
        c.chocolate = 1;
    }
    if (chance(t.radio_chocolate_2)) {
        c.kind = cell_kind::chocolate;
        c.chocolate = 2;
    }
}

// A stone of the family of that variant, with 1 to 5 hit points by the chance that hits.
void roll_stone_family(Cell& c, const std::array<int, 5>& chances, int variant) {
    // With chances {0, 10, 0, 5, 0} two draws are made, for 2 and 4 hit points; if both hit, the
    // stone has 4.
    for (int i = 0; i < 5; ++i) {
        if (chance(chances[static_cast<std::size_t>(i)])) {
            c.kind = cell_kind::stone;
            c.stone_hp = i + 1;
            c.stone_variant = variant;
        }
    }
}

void roll_bottle(const SpawnTable& t, Cell& c) {
    if (chance(t.radio_bottle)) {
        // Overwrites all three stone fields, so a stone rolled earlier turns fully into a bottle
        // with 2 hit points.
        c.kind = cell_kind::stone;
        c.stone_hp = 2;
        c.stone_variant = stone_variant::bottle;
    }
}

void roll_coins(const SpawnTable& t, Cell& c) {
    // The coin value is independent of kind and special; 2 replaces 1 when both hit.
    if (chance(t.radio_coin_1)) c.coin = 1;
    if (chance(t.radio_coin_2)) c.coin = 2;
}

}  // namespace

// The member initialisers in the header have already set the presets when of_init runs, which is
// what lets radio_color_N keep -1.
SpawnTable::SpawnTable(const std::string& section, int colours) { of_init(section, colours); }

void SpawnTable::of_init(const std::string& section, int colours) {
    // Ties a key of the section to the field it fills. A member pointer names no object, so one
    // static table serves every SpawnTable. A new chance needs its field and a row here, or it
    // stays at its preset.
    struct Key {
        const char* name;
        int SpawnTable::*field;
    };
    static const Key kNumbers[] = {
        {"radio_map_none", &SpawnTable::radio_map_none},
        {"radio_jelly_1", &SpawnTable::radio_jelly_1},
        {"radio_jelly_2", &SpawnTable::radio_jelly_2},
        {"radio_jelly_3", &SpawnTable::radio_jelly_3},
        {"radio_jelly_4", &SpawnTable::radio_jelly_4},
        {"radio_jelly_5", &SpawnTable::radio_jelly_5},
        {"radio_stone_1", &SpawnTable::radio_stone_1},
        {"radio_stone_2", &SpawnTable::radio_stone_2},
        {"radio_stone_3", &SpawnTable::radio_stone_3},
        {"radio_stone_4", &SpawnTable::radio_stone_4},
        {"radio_stone_5", &SpawnTable::radio_stone_5},
        {"radio_chocolate_1", &SpawnTable::radio_chocolate_1},
        {"radio_chocolate_2", &SpawnTable::radio_chocolate_2},
        {"radio_move_stone_1", &SpawnTable::radio_move_stone_1},
        {"radio_move_stone_2", &SpawnTable::radio_move_stone_2},
        {"radio_move_stone_3", &SpawnTable::radio_move_stone_3},
        {"radio_move_stone_4", &SpawnTable::radio_move_stone_4},
        {"radio_move_stone_5", &SpawnTable::radio_move_stone_5},
        {"radio_hard_move_stone_1", &SpawnTable::radio_hard_move_stone_1},
        {"radio_hard_move_stone_2", &SpawnTable::radio_hard_move_stone_2},
        {"radio_hard_move_stone_3", &SpawnTable::radio_hard_move_stone_3},
        {"radio_hard_move_stone_4", &SpawnTable::radio_hard_move_stone_4},
        {"radio_hard_move_stone_5", &SpawnTable::radio_hard_move_stone_5},
        {"radio_bottle", &SpawnTable::radio_bottle},
        {"radio_bomb_timer_5", &SpawnTable::radio_bomb_timer_5},
        {"radio_bomb_timer_7", &SpawnTable::radio_bomb_timer_7},
        {"radio_bomb_timer_9", &SpawnTable::radio_bomb_timer_9},
        {"radio_bomb_timer_12", &SpawnTable::radio_bomb_timer_12},
        {"radio_bomb_timer_15", &SpawnTable::radio_bomb_timer_15},
        {"radio_bomb_timer_20", &SpawnTable::radio_bomb_timer_20},
        {"radio_bomb_timer_30", &SpawnTable::radio_bomb_timer_30},
        {"radio_color2", &SpawnTable::radio_color2},
        {"radio_lock_1", &SpawnTable::radio_lock_1},
        {"radio_lock_2", &SpawnTable::radio_lock_2},
        {"radio_oil_1", &SpawnTable::radio_oil_1},
        {"radio_oil_2", &SpawnTable::radio_oil_2},
        {"radio_coin_1", &SpawnTable::radio_coin_1},
        {"radio_coin_2", &SpawnTable::radio_coin_2},
        {"radio_tool_1", &SpawnTable::radio_tool_1},
        {"radio_tool_2", &SpawnTable::radio_tool_2},
        {"radio_tool_4", &SpawnTable::radio_tool_4},
        {"radio_tool_5", &SpawnTable::radio_tool_5},
        {"radio_tool_6", &SpawnTable::radio_tool_6},
        {"radio_tool_7", &SpawnTable::radio_tool_7},
        {"radio_tool_8", &SpawnTable::radio_tool_8},
        {"radio_tool_9", &SpawnTable::radio_tool_9},
        {"radio_tool_11", &SpawnTable::radio_tool_11},
        {"radio_tool_12", &SpawnTable::radio_tool_12},
        {"radio_fruit_12", &SpawnTable::radio_fruit_12},
        {"radio_fruit_13", &SpawnTable::radio_fruit_13},
        // Read like the chances: a level without the key gets 0, not the preset 20.
        {"bomb_timer_base_number", &SpawnTable::bomb_timer_base_number},
    };
    // Assigns without checking for a missing key, so the presets of these fields don't survive
    // this loop.
    for (const Key& key : kNumbers) this->*key.field = TF::leading_int(TF::key(section, key.name));

    static const Key kColours[] = {
        {"radio_color_0", &SpawnTable::radio_color_0}, {"radio_color_1", &SpawnTable::radio_color_1},
        {"radio_color_2", &SpawnTable::radio_color_2}, {"radio_color_3", &SpawnTable::radio_color_3},
        {"radio_color_4", &SpawnTable::radio_color_4}, {"radio_color_5", &SpawnTable::radio_color_5},
        {"radio_color_6", &SpawnTable::radio_color_6}, {"radio_color_7", &SpawnTable::radio_color_7},
    };
    for (const Key& key : kColours) {
        const std::string value = TF::key_format(section, key.name);
        // Here an absent or empty value leaves the field as it was, so after construction -1 tells
        // a missing colour key from a written 0.
        if (!value.empty()) this->*key.field = TF::leading_int(value);
    }

    // The colour indices in these lists are cut to the count given here. The creators receive
    // their own count and don't check a drawn colour against it, so both should be the same
    // number.
    of_parse_weight_data(color_weight, TF::key_format(section, "color_weight"), colours);
    of_parse_weight_data(color_weight_tail_5, TF::key_format(section, "color_weight_tail_5"), colours);
    of_parse_weight_data(color_weight_tail_10, TF::key_format(section, "color_weight_tail_10"), colours);
}

void SpawnTable::of_parse_weight_data(std::vector<int>& out, const std::string& text, int colours) {
    // Cleared before any test, so rejected text leaves an empty list, which of_pick_colors takes
    // as no weights.
    out.clear();
    // The length test comes on top of the piece count: "1:1:1" has three counts but only 5
    // characters and is rejected, while "1:1:1:1" has 7 and passes.
    if (text.size() < 7) return;
    const std::vector<std::string> pieces = TF::spilt(text, ":");
    // colours is checked before the cast below, where a negative number would become a huge size.
    if (pieces.size() < 3 || colours < 1) return;
    const std::size_t used = std::min(pieces.size(), static_cast<std::size_t>(colours));
    std::vector<int> counts;
    counts.reserve(used);
    for (std::size_t i = 0; i < used; ++i) counts.push_back(TF::leading_int(pieces[i]));
    // Only the six played colours take weights.
    for (int i = 0; i < colours && i <= 5 && static_cast<std::size_t>(i) < counts.size(); ++i) {
        // Text "3:1:2:1" with 3 colours uses the counts 3, 1 and 2 and gives {0, 0, 0, 1, 2, 2}. A
        // count of zero or less adds nothing. With the cut, six colours make at most 60000
        // entries.
        const int count = std::min(counts[static_cast<std::size_t>(i)], kMaxWeightCount);
        for (int n = 0; n < count; ++n) out.push_back(i);
    }
}

void SpawnTable::of_pick_colors(int colours, int moves_left, int& colour, int& colour2) const {
    if (colours < 3) return;
    const std::vector<int>* list = nullptr;
    // The narrowest list that has entries wins. With 4 moves left an empty tail 5 list falls
    // through to tail 10 and then to the general one; with 8 moves left the search starts at tail
    // 10.
    if (moves_left >= 1 && moves_left <= 5 && !color_weight_tail_5.empty()) {
        list = &color_weight_tail_5;
    } else if (moves_left >= 1 && moves_left <= 10 && !color_weight_tail_10.empty()) {
        list = &color_weight_tail_10;
    } else if (moves_left >= 1 && !color_weight.empty()) {
        list = &color_weight;
    }
    if (list == nullptr) return;
    // A uniform draw over repeated entries gives the weighting: in {0, 0, 0, 1, 2, 2} colour 0
    // comes up 3 times in 6.
    colour = (*list)[draw_index(list->size())];
    // The second colour is any other colour of the level, uniformly.
    std::vector<int> others;
    // With at least 3 colours, two or more remain here, so draw_index is not given zero.
    others.reserve(static_cast<std::size_t>(colours));
    for (int c = 0; c < colours; ++c) {
        if (c != colour) others.push_back(c);
    }
    colour2 = others[draw_index(others.size())];
}

void SpawnTable::pick_base_colours(int colours, int moves_left, int& colour, int& colour2) const {
    int other = 0;
    if (colours >= 2) {
        colour = eng::rand() % colours;
        // Drawn from one colour fewer, so the result is at most colours - 2.
        other = eng::rand() % (colours - 1);
    } else {
        // One colour or none: the draw is still made, so the sequence stays in step.
        colour = colours == 1 ? eng::rand() % 1 : (static_cast<void>(eng::rand()), 0);
    }
    // Keeps the two colours different. With 5 colours, colour 2 and other 2 give colour2 3; since
    // other is at most colours - 2, the step up stays within the level's colours.
    colour2 = other == colour ? colour + 1 : other;
    // When a weight list applies, both colours are replaced. The base draws have been made by
    // then, so such a cell uses four colour draws instead of two.
    of_pick_colors(colours, moves_left, colour, colour2);
}

std::unique_ptr<Cell> SpawnTable::of_create_cell_by_new(int colours, int moves_left, bool more_goods_12,
                                                        bool more_goods_13) const {
    auto cell = std::make_unique<Cell>();
    int colour = 0, colour2 = 0;
    pick_base_colours(colours, moves_left, colour, colour2);
    Cell& c = *cell;
    c.kind = colour;

    roll_specials(*this, c, true, true);
    roll_timer_bombs(*this, c);
    roll_chocolate(*this, c);
    roll_stone_family(c, {radio_move_stone_1, radio_move_stone_2, radio_move_stone_3, radio_move_stone_4,
                          radio_move_stone_5},
                      stone_variant::move_stone);
    roll_stone_family(c, {radio_hard_move_stone_1, radio_hard_move_stone_2, radio_hard_move_stone_3,
                          radio_hard_move_stone_4, radio_hard_move_stone_5},
                      stone_variant::hard_move);
    // Rolled after both stone families, so a bottle wins over a stone that hit earlier.
    roll_bottle(*this, c);
    // colour2 was drawn whether or not this chance hits, so a hit takes no further colour draw.
    if (chance(radio_color2)) c.color2 = colour2;
    roll_coins(*this, c);
    // The goods come after chocolate and stones and replace their kind. With a flag off, its
    // chance takes no draw; if both hit, goods_b remains.
    if (more_goods_12 && chance(radio_fruit_12)) c.kind = cell_kind::goods_a;
    if (more_goods_13 && chance(radio_fruit_13)) c.kind = cell_kind::goods_b;
    // Tested after the rolls, because a timer bomb may have replaced the bomb; set earlier, the
    // state could stay on a cell that is no longer one.
    if (c.special == special_kind::bomb) c.special_state = 1;
    // Must stay last, so that it works on the final combination of fields and no later roll
    // changes the cell again.
    c.of_format();
    return cell;
}

std::unique_ptr<Cell> SpawnTable::of_create_cell_by_tool_11(int colours) const {
    auto cell = std::make_unique<Cell>();
    int colour = 0, colour2 = 0;
    // 100 lies outside both tail ranges, so only the general weight list can apply, however few
    // moves the level has left.
    pick_base_colours(colours, 100, colour, colour2);
    Cell& c = *cell;
    c.kind = colour;

    // An egg never yields another egg.
    roll_specials(*this, c, false, true);
    roll_timer_bombs(*this, c);
    // Obstacles keep their strength in hp, not stone_hp, so roll_stone_family can't be used. A hit
    // on radio_stone_3 gives hp 3, and a higher number that also hits replaces it.
    const int stones[] = {radio_stone_1, radio_stone_2, radio_stone_3, radio_stone_4, radio_stone_5};
    for (int i = 0; i < 5; ++i) {
        if (chance(stones[i])) {
            c.kind = cell_kind::obstacle;
            c.hp = i + 1;
        }
    }
    roll_chocolate(*this, c);
    roll_stone_family(c, {radio_move_stone_1, radio_move_stone_2, radio_move_stone_3, radio_move_stone_4,
                          radio_move_stone_5},
                      stone_variant::move_stone);
    // Here the bottle comes before the hard move stones.
    roll_bottle(*this, c);
    // If both hit, the cell ends as a hard move stone, whereas of_create_cell_by_new would end
    // with the bottle. Swapping the two calls would also change which draw goes to which chance.
    roll_stone_family(c, {radio_hard_move_stone_1, radio_hard_move_stone_2, radio_hard_move_stone_3,
                          radio_hard_move_stone_4, radio_hard_move_stone_5},
                      stone_variant::hard_move);
    if (chance(radio_color2)) c.color2 = colour2;
    // Lock and oil are separate fields, so a cell can get both; within each pair the 2 overwrites
    // the 1.
    if (chance(radio_lock_1)) c.lock = 1;
    if (chance(radio_lock_2)) c.lock = 2;
    if (chance(radio_oil_1)) c.oil = 1;
    if (chance(radio_oil_2)) c.oil = 2;
    roll_coins(*this, c);
    if (c.special == special_kind::bomb) c.special_state = 1;
    c.of_format();
    return cell;
}

std::unique_ptr<Cell> SpawnTable::of_create_cell_by_tool_12(int colours) const {
    auto cell = std::make_unique<Cell>();
    int colour = 0, colour2 = 0;
    // colour2 isn't used here, but its draws are made as in the other creators.
    pick_base_colours(colours, 100, colour, colour2);
    Cell& c = *cell;
    c.kind = colour;
    c.special = 0;
    // With both flags off, neither egg chance is rolled. No step here changes kind, so the cell
    // keeps its drawn colour up to of_format.
    roll_specials(*this, c, false, false);
    roll_coins(*this, c);
    if (c.special == special_kind::bomb) c.special_state = 1;
    c.of_format();
    return cell;
}
