#pragma once
// LevelLoader: the readers of a level file's sections. A loader is made for one LevelModel
// ({rows, cols, model}) by LevelModel::of_load and of_load_help and writes into that model's
// main grid, second grid, lists and matrices.
//
// Every reader takes the section text already cut out of the level text (TF::key_format: no
// blanks, no empty lines) and sees an empty text when the section is missing. Grid sections
// go through TF's grid readers (the last line is row 0); list sections are cut into lines at
// "\n", a line shorter than 3 characters is skipped, and fields are cut at ",".
//
// Level files come from outside: every position is range-checked before it is used, numbers
// saturate instead of overflowing, and the refill scripts' REPEAT is bounded.
//
// Implementation, by role:
//   LevelLoader.cpp          numbers and the board-structure sections (map ... road, covering)
//   LevelLoader_content.cpp  the content sections (symbol ... bigstone, jelly bears)
//   LevelLoader_refill.cpp   refill scripts and REPEAT
//   LevelLoader_help.cpp     tutorial readers and the Tiled-map layer converter
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelModel.h"

class LevelLoader {
public:
    LevelLoader(std::int32_t rows, std::int32_t cols, LevelModel* model)
        : rows(rows), cols(cols), model(model) {}

    std::int32_t rows;
    std::int32_t cols;
    LevelModel* model;  // not owned

    // ---- numbers ----

    // atoi / atol of a level-file field, as a 32-bit integer: leading blanks skipped, an
    // optional sign, the digits up to the first non-digit; 0 without digits. Values beyond
    // the 32-bit range saturate.
    static std::int32_t to_int(std::string_view text);

    // ---- board-structure sections ----

    void load_map(const std::string& text);           // board flags, then top_row
    void load_map_top_half(const std::string& text);  // top_half
    void load_jelly(const std::string& text);
    void load_new(const std::string& text);           // spawners
    void load_from(std::string text);                 // feed links
    void load_exit(const std::string& text);
    void load_bar(const std::string& text);
    void load_road(const std::string& text);
    void load_covering(const std::string& text);      // after of_format of every cell

    // ---- content sections ----

    void load_symbol(const std::string& text);
    void load_tool(const std::string& text);
    void load_timer(const std::string& text);
    void load_color2(const std::string& text);
    // A one-character layer section ("lock" ... "wind", "footcloth") copied into one field
    // of every cell. `min_length` is the length below which the section is ignored.
    void load_layer(const std::string& text, int Cell::*field, std::size_t min_length);
    void load_have_obstacle(const std::string& text);
    void load_jelly_bear(const std::string& text, bool auto_move);
    void load_factory_symbol(const std::string& text);
    void load_charge(const std::string& need_color, const std::string& tool);
    void load_stone_0_color(const std::string& text);
    void load_firefly(const std::string& text);
    void load_hardstone(const std::string& text);
    void load_mushroom(const std::string& text);
    void load_lotus(const std::string& text);
    void load_move_static_stone(const std::string& text);
    void load_hard_move_stone(const std::string& text);
    void load_bigstone(const std::string& text);

    // ---- refill scripts ----

    // Most copies one REPEAT makes; a bigger count is cut to this.
    static constexpr std::int32_t kMaxRepeatCount = 1000;
    // Most characters the REPEATs of one line may add together; copies beyond it are left out.
    static constexpr std::size_t kMaxRepeatChars = 16384;
    // Most codes one cell's refill list keeps; tokens beyond it are not read (and draw nothing).
    static constexpr std::size_t kMaxRefillCodes = 1024;

    // Reads one refill section ("new_cell_data" ...) into its queue: each line row,col,tokens
    // replaces the list of that cell. A text of fewer than 5 characters does nothing.
    void of_load_data_new(std::string text, LevelModel::RefillQueue& queue);
    // Expands every REPEAT(n:text) of one line in place into n copies of text each followed
    // by ",". A REPEAT without a later "(" and ")" stays as it is.
    static void of_load_data_new_replace_repeat(std::string& line);
    // Refill code of one token; draws its colour from eng::rand(), and a second number for
    // every two-character token that is not T1, T2, T4, T6 or a "B" token (TA/TB/TC choose
    // with it, the others are read as numbers).
    std::int32_t refill_code(const std::string& token) const;

    // ---- tutorial ----

    void load_help_screen(const std::string& text);  // help_region
    void load_help_points(const std::string& text);  // help_points
    void load_helping_magic_points(const std::string& text);  // helping_magic_points
    // Converts one layer of a Tiled map (TMX, CSV data) into level grid text; `out` is
    // written only when there is something to write.
    static void parse_tmx_standard1(std::string& out, const std::string& layer,
                                    const std::string& map);

private:
    Cell* at(std::int32_t row, std::int32_t col) const { return model->cell_at(row, col); }
    // Board cell that is no cake bomb piece: where the one-cell obstacle sections act.
    Cell* obstacle_target(std::int32_t row, std::int32_t col) const;
    // The cells of "line" sections: lines of at least 3 characters cut at ",".
    static std::vector<std::vector<std::string>> list_lines(const std::string& text,
                                                            std::size_t min_length = 3);
    // The stone sections "hardstone", "mushroom", "lotus": kind 9 of `sub_kind` with hit
    // points 1..max_hp.
    void load_one_cell_obstacle(const std::string& text, int sub_kind, int max_hp);
    void load_move_stone_variant(const std::string& text, int variant);
};
