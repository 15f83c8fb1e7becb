#pragma once
// SpawnTable: what a newly created random cell holds. Each level builds three from its level
// file when it starts: the refill table (section "radio") for every random cell a spawner
// drops, the egg table ("radio_egg") for what a broken egg candy leaves, and the good-egg
// table ("radio_egg_good") for a broken good egg.
//
// A chance value N reads "1 in N" (1 = always); N <= 0 is never and draws nothing. Creation
// draws from eng::rand() in a fixed order (base colours, weighted colour, then each chance
// in table order), and later successes overwrite earlier ones; the order of the draws
// decides which cells appear, so it is part of the behaviour.
//
// The table never changes after construction and holds nothing of the board.
#include <memory>
#include <string>
#include <vector>

class Cell;

class SpawnTable {
public:
    // Presets every chance to 0 (bomb_timer_base_number to 20, radio_color_N to -1), then
    // reads `section` (the value of the level file's section) with of_init.
    SpawnTable(const std::string& section, int colours);

    // Reads every key of the section; a missing or non-numeric value reads as 0 (so
    // bomb_timer_base_number is 0 when its key is absent).
    void of_init(const std::string& section, int colours);

    // A weight text "3:1:1:1:1:1" (at least 7 characters, at least 3 counts) as a list in
    // which colour i occurs count(i) times, for the first min(counts, colours, 6) colours.
    // Anything shorter gives an empty list.
    static void of_parse_weight_data(std::vector<int>& out, const std::string& text, int colours);

    // With 3 or more colours and a weight list for the moves left (tail 5, tail 10, then the
    // general list; none with 0 moves left), draws `colour` from it and then `colour2` among
    // the other colours: two draws. Otherwise both stay as they are and nothing is drawn.
    void of_pick_colors(int colours, int moves_left, int& colour, int& colour2) const;

    // A random refill cell. `moves_left` is 100 on a level without a move budget; the goods
    // chances apply only while the caller needs more goods of that kind.
    std::unique_ptr<Cell> of_create_cell_by_new(int colours, int moves_left, bool more_goods_12,
                                                bool more_goods_13) const;
    // What a broken egg candy leaves (never another egg).
    std::unique_ptr<Cell> of_create_cell_by_tool_11(int colours) const;
    // What a broken good egg leaves: a candy, maybe a special, maybe a coin value.
    std::unique_ptr<Cell> of_create_cell_by_tool_12(int colours) const;

    // Longest list one weight text can make: each count is cut to this many entries, so a
    // level file cannot make the table allocate without bound.
    static constexpr int kMaxWeightCount = 10000;

    // ---- chances, in the order of the section's keys ----
    int radio_map_none = 0;  // read and kept; no creation uses it
    int radio_jelly_1 = 0, radio_jelly_2 = 0, radio_jelly_3 = 0, radio_jelly_4 = 0, radio_jelly_5 = 0;  // kept
    int radio_stone_1 = 0, radio_stone_2 = 0, radio_stone_3 = 0, radio_stone_4 = 0, radio_stone_5 = 0;  // egg only
    int radio_chocolate_1 = 0, radio_chocolate_2 = 0;
    int radio_move_stone_1 = 0, radio_move_stone_2 = 0, radio_move_stone_3 = 0, radio_move_stone_4 = 0,
        radio_move_stone_5 = 0;
    int radio_hard_move_stone_1 = 0, radio_hard_move_stone_2 = 0, radio_hard_move_stone_3 = 0,
        radio_hard_move_stone_4 = 0, radio_hard_move_stone_5 = 0;
    int radio_bottle = 0;
    int radio_bomb_timer_5 = 0, radio_bomb_timer_7 = 0, radio_bomb_timer_9 = 0, radio_bomb_timer_12 = 0,
        radio_bomb_timer_15 = 0, radio_bomb_timer_20 = 0, radio_bomb_timer_30 = 0;
    int radio_color2 = 0;
    int radio_lock_1 = 0, radio_lock_2 = 0;  // egg only
    int radio_oil_1 = 0, radio_oil_2 = 0;    // egg only
    int radio_coin_1 = 0, radio_coin_2 = 0;
    int radio_tool_1 = 0, radio_tool_2 = 0, radio_tool_4 = 0, radio_tool_5 = 0, radio_tool_6 = 0,
        radio_tool_7 = 0, radio_tool_8 = 0, radio_tool_9 = 0;
    int radio_tool_11 = 0, radio_tool_12 = 0;
    int radio_fruit_12 = 0, radio_fruit_13 = 0;  // refill only, while more goods are needed
    // Starting timer of the timer bombs that fixed timer-bomb spawners drop.
    int bomb_timer_base_number = 20;
    int radio_color_0 = -1, radio_color_1 = -1, radio_color_2 = -1, radio_color_3 = -1, radio_color_4 = -1,
        radio_color_5 = -1, radio_color_6 = -1, radio_color_7 = -1;  // kept; no creation uses them

    // ---- colour weights: colour indices, each as often as its weight ----
    std::vector<int> color_weight;          // while at least 1 move is left
    std::vector<int> color_weight_tail_5;   // while 1..5 moves are left
    std::vector<int> color_weight_tail_10;  // while 1..10 moves are left

private:
    // Base colour and second colour of a new cell (two draws, or one with fewer than two
    // colours), then the weighted pick.
    void pick_base_colours(int colours, int moves_left, int& colour, int& colour2) const;
};
