#pragma once
// LevelFeatures: the level designers' feature statistics of level set "001". Every level
// of the set is started through the hub in turn, and one text line per level tells its
// budget, its target pictures and every board feature and spawn option it uses, so that a
// designer can search the whole set for the levels with a given obstacle:
//
//   <level file path>:<moves_total>,<time_total>:,<target picture>,...:,<word>,,<word>,...
//
// The lines are written together to the storage file "_mmm_sss_file_xxx_1269" in the
// writable folder, replacing what was there.
//
// Nothing in the game calls it; the home layer forwards its developer method
// `of_dump_level_features` here and the designers' command line (app/level_tools.cpp) runs
// it. Starting the levels changes the hub like any level start (the current level, the
// level objects, the level-start records in storage) and leaves the last level of the set
// loaded.
#include <string>

#include "tools/ToolReport.h"

class TovGame;
class LevelModel;
class SpawnTable;
struct LevelEntry;

class LevelFeatures {
public:
    // Storage file of the statistics.
    static constexpr const char* kOutputFile = "_mmm_sss_file_xxx_1269";
    // Written in place of the budget, targets and features of a level that did not start.
    static constexpr const char* kNotStarted = "not_started";

    // Selects level set "001" on the hub, starts every level in list order and writes the
    // statistics. A level that does not start gets the line "<path>:not_started" and a
    // warning in the report.
    static ToolReport of_dump_level_features(TovGame& hub);

    // Appends ",item," to the list unless the item is empty or already occurs in the list
    // as text. The test is a plain substring search: "oil1" counts as listed once
    // "moveoil1" is, and the files designers keep depend on exactly this.
    static void of_add_unique_item(std::string& list, const std::string& item);

    // The feature words of a started level: the main grid row by row from row 0, each row
    // from column 0, then the refill table (`radio` may be null).
    static std::string of_get_level_features(const LevelModel& model, const SpawnTable* radio);

    // The whole line of the level the hub has just started from `entry`, with its "\n".
    static std::string of_get_level_line(const TovGame& hub, const LevelEntry& entry);
};
