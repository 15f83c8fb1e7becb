#pragma once
// GameHost: the desktop host of the game, the stand-in for the phone (app/game_host.cpp is
// only its main). It parses the command line with CLI11, checks the asset folder and the
// writable folder, starts the game as the phone would (the platform's start hook makes the
// application, the engine host launches it: window, frame interval, first scene) and runs
// it on the virtual clock at 60 frames a second.
//
//     game_host [--level N] [--count N] [--seed N] [--moves FILE] [--tries N] [--png DIR]
//               [--assets DIR] [--writable DIR] [--language CODE] [--quiet]
//     game_host --startup [--seconds S] [--assets DIR] [--writable DIR] [--language CODE] [--quiet]
//     game_host --engine-demo [FRAMES]
//
// A run plays levels: once the home page is ready, the simulated player (app/LevelPlayer.h)
// plays `count` levels of set 001 from `level` and prints their transcript: the board as
// text after each move, the budget, score and targets left, every dialog it answers and the
// result of each level (quiet: one line a level). The phone's calendar starts at a fixed
// date (2026-01-01 00:00:00 UTC, running on with game time) and the random source is seeded
// with the seed, so the same options give the same transcript.
//
// --startup runs the first scene for --seconds and prints the start-up report instead: the
// node tree, the hub's settings, the Java calls and the sounds.
//
// Exit status: 0 done; 1 the asset folder is missing or broken, the writable folder or the
// picture folder cannot be created or written, or the game did not launch or its home page
// did not get ready; 2 wrong usage (an unknown option, a value that is not what the option
// takes, a moves file that is not one); 3 played, but some level did not reach a result (a
// broken level file, a stuck board) or one of the checks after a level failed.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct LevelResult;

// What the level player takes: which levels, with which random seed and which moves.
struct PlayOptions {
    int level = 1;                       // first level of set 001, 1-based
    int count = 1;                       // levels played in a row from it
    int tries = 1;                       // plays of a level at most (a lost level is retried)
    std::optional<std::uint32_t> seed;   // random seed; none: the wall clock's, as on a phone
    std::string moves_file;              // file of the moves to play; empty: the board's hint
    std::string png_dir;                 // a picture of the board after each move; empty: none
};

struct GameHostOptions {
    bool engine_demo = false;
    int demo_frames = 120;
    bool startup = false;     // the start-up report instead of play
    double seconds = 3;       // game seconds the first scene runs (--startup)
    std::string assets;       // asset folder; empty: the project's assets/
    std::string writable;     // writable folder; empty: a fresh temporary one
    std::string language = "en";
    bool quiet = false;       // one line a level (--startup: one line instead of the report)
    PlayOptions play;
};

class GameHost {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    static constexpr int kExitLevelFaults = 3;
    // Most tries of one level.
    static constexpr int kMaxTries = 10;
    // Game seconds the home page may take to get ready before the first level opens.
    static constexpr double kHomeReadySeconds = 60;

    // Device language codes the game knows; any other would play as English unnoticed.
    static const std::vector<std::string>& languages();

    // Parses `args` (after the program name) into `options`. Empty when the run goes on;
    // otherwise the exit status, with the help written to `out` (0) or the error to `err` (2).
    static std::optional<int> parse(const std::vector<std::string>& args, GameHostOptions& options,
                                    std::ostream& out, std::ostream& err);

    // The whole run: parse, check, play, print. Returns the exit status. A run that plays
    // also hands its level results to `results` when given (app/LevelPlayer.h).
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   std::vector<LevelResult>* results = nullptr);

    // The project's asset folder: $GAME_SOURCE_DIR/assets, or the source folder's.
    static std::string default_assets();
    // What is wrong with an asset folder for the game: no folder, no settings
    // "config/apple_setting", no level list "screen/guanqia_config/model_001" or one without
    // levels. Empty when usable; then `levels` is the number of levels of set 001.
    static std::string asset_problem(const std::string& folder, int& levels);

    static std::string usage();
};
