#pragma once
// LevelToolsCommand: the level designers' command line (app/level_tools.cpp is only its
// main). It runs one level-authoring tool on an asset folder and a writable folder of the
// designer's choice and says what it wrote and where:
//
//   level_tools features <asset folder> <writable folder>   feature statistics
//   level_tools pack     <asset folder> <writable folder>   packed level files
//   level_tools shuffle  <asset folder> <writable folder>   renumbered copies and their table
//   level_tools screenshots <asset folder> <writable folder>  a picture of every level
//
// `screenshots` opens every level of the set in its game scene on the virtual clock, one
// after the other (tools/LevelScreenshots.h), after the home page's start-up and its sheets;
// it tells "screenshots: level k of n" on stderr as each level starts and ends by saying how
// many pictures went where ("screen_shot/" in the writable folder).
//
// Options are parsed by CLI11: `level_tools --help` and `level_tools <tool> --help` print
// the usage, and a usage error names what is wrong.
//
// The asset folder must hold the level list "screen/guanqia_config/model_001"; the writable
// folder must exist and take files.
//
// It reports honestly: every level of the set that is missing, does not start or whose
// text loads as no level (no header, no board: garbage bytes, a file cut off) gets a warning
// naming it, whichever tool ran; `shuffle` says how many levels moved, also when none did.
//
// The random generator is seeded from the wall clock before the tool runs (the program's
// main sets that clock from the system's), so two packings or shufflings differ.
//
// The tools work on the process's hub (`tov_game`) as the home layer does. The feature
// statistics and the screenshots start every level, and a level start also rewrites the
// hub's level-start records in the writable folder (last level, failures, tracker); the
// command puts those files back as they were, so only the statistics or the pictures are
// left behind. The hub itself keeps
// the last level loaded: the process ends after one tool.
#include <iosfwd>
#include <string>
#include <vector>

class LevelToolsCommand {
public:
    // Exit status, also listed in the usage text.
    static constexpr int kExitOk = 0;        // done, every level of the set is usable
    static constexpr int kExitFailed = 1;    // a folder is missing or unusable, an output was not written,
                                             // or the capture stopped before the last level
    static constexpr int kExitUsage = 2;     // wrong usage
    static constexpr int kExitWarnings = 3;  // done, but some level is missing, did not start or is no level

    // `args` are the arguments after the program name.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static std::string usage();

    // What makes the text of a level file no level, as the level start reads it (a packed
    // file's main board when it has a hidden one): too short to start, no board size in its
    // header, or no board cell. Empty when it is a level. Builds the board, so it draws from
    // eng::rand() like a level start.
    static std::string no_level_reason(const std::string& text);
};
