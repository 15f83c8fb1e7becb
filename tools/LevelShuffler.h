#pragma once
// LevelShuffler: renumbers the levels of set "001" for a new release. The first 120 levels
// keep their numbers; the levels after them are shuffled within fixed blocks of 20 (blocks
// starting at list position 999 or below) or 50 (starting at 1000 or above), the last block
// cut at the end of the list, so no level leaves its block. Every level file is copied
// unchanged under its new number to "level_new_order/guanqia_001_" + %04d + ".level" in the
// writable folder, and the storage file "_mmm_sss_file_xxx_1270" gets the table
//   new\told
//   <new number, %04d>\t<old number, %04d>        (one line per level, in list order)
//
// Nothing in the game calls it; the home layer forwards its developer method
// `of_shuffle_level_order` here and the designers' command line runs it. The order draws
// from eng::rand(): one draw per shuffled level.
#include <string>
#include <vector>

#include "tools/ToolReport.h"

class TovGame;

class LevelShuffler {
public:
    static constexpr const char* kFolder = "level_new_order/";
    static constexpr const char* kTableFile = "_mmm_sss_file_xxx_1270";
    // Levels that always keep their numbers.
    static constexpr int kKeptLevels = 120;
    static constexpr int kSmallBlock = 20;
    static constexpr int kLargeBlock = 50;
    // First list position whose block is a large one.
    static constexpr int kLargeBlockStart = 1000;

    // Selects level set "001" on the hub, shuffles, copies every level file and writes the
    // table. An unreadable level file is copied as empty text.
    static ToolReport of_shuffle_level_order(TovGame& hub);

    // order[i] = the new 0-based position of the level at list position i, for `count`
    // levels: the identity up to position 119, each later block drawn position by position
    // (eng::rand() % the positions the block has left).
    static std::vector<int> of_make_order(int count);

    // "level_new_order/guanqia_001_" + %04d of number + ".level".
    static std::string of_get_copy_name(int number);
};
