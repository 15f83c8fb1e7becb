#pragma once
// LevelPacker: turns the authored level files of set "001" into the files the game ships.
// Each level file and its optional hidden-board file (the same path with ".hide" appended)
// become one tagged text: the original path in "[ori_file_name]", the main board in
// "[main_level_data]" and the hidden board in "[hide_level_data]" when there is one. All
// blanks go (also inside values), sections that only repeat their default are dropped, and
// random filler lines "TINSERT_dddddd" are put in front of some sections. The level start
// reads the result as it reads an authored file: it ignores text outside the sections it
// reads and takes a missing section as its default.
//
// The packed file of list position i (0-based) is "level/guanqia_001_" + %04d of i + 1 +
// ".level" in the writable folder.
//
// Nothing in the game calls it; the home layer forwards its developer method
// `of_pack_level_files` here and the designers' command line runs it. The filler lines draw
// from eng::rand(), so two runs give different files for the same input.
#include <cstddef>
#include <string>

#include "tools/ToolReport.h"

class TovGame;

class LevelPacker {
public:
    // Folder of the packed files inside the writable folder.
    static constexpr const char* kFolder = "level/";
    // A hidden-board file needs more characters than this to be packed with its level.
    static constexpr std::size_t kMaxUnpackedHiddenLength = 10;

    // Selects level set "001" on the hub and packs every level of its list. A missing level
    // or hidden-board file reads as empty text; a missing level still gets its file, holding
    // only its "[ori_file_name]".
    static ToolReport of_pack_level_files(TovGame& hub);

    // The packed text of the level file at `path` with text `level` and hidden-board text
    // `hidden`: wrapped, cleaned, encoded and cleaned again.
    static std::string of_pack_level_text(const std::string& path, const std::string& level,
                                          const std::string& hidden);

    // Drops the sections that only repeat their default (9 x 9 default grids written one
    // row per line, single "0" values of the refill chances and targets, then the emptied
    // refill and structure sections), cleans the text and adds filler lines, in place.
    static void of_create_new_screen_data_encode_level(std::string& text);

    // One draw: when it is even and the text holds "[key]", two or three more draws put one
    // or two filler lines just before the first "[key]".
    static void of_create_new_screen_data_encode_level_addline(std::string& text,
                                                               const std::string& key);

    // "level/guanqia_001_" + %04d of number + ".level".
    static std::string of_get_packed_name(int number);
};
