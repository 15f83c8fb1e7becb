#pragma once
// LevelToolsCommand: the level designers' command line (app/level_tools.cpp is only its
// main). It runs one level-authoring tool on an asset folder and a writable folder of the
// designer's choice and says what it wrote and where:
//
//   level_tools features <asset folder> <writable folder>   feature statistics
//   level_tools pack     <asset folder> <writable folder>   packed level files
//   level_tools shuffle  <asset folder> <writable folder>   renumbered copies and their table
//
// The asset folder must hold the level list "screen/guanqia_config/model_001"; the writable
// folder must exist and take files. Exit status: 0 done, 1 a folder is missing or unusable or
// an output could not be written, 2 wrong usage.
//
// The random generator is seeded from the wall clock before the tool runs (the program's
// main sets that clock from the system's), so two packings or shufflings differ.
//
// The tools work on the process's hub (`tov_game`) as the home layer does. The feature
// statistics start every level, and a level start also rewrites the hub's level-start
// records in the writable folder (last level, failures, tracker); the command puts those
// files back as they were, so only the statistics are left behind. The hub itself keeps
// the last level loaded: the process ends after one tool.
#include <iosfwd>
#include <string>
#include <vector>

class LevelToolsCommand {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;

    // `args` are the arguments after the program name.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static std::string usage();
};
