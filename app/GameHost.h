#pragma once
// GameHost: the desktop host of the game, the stand-in for the phone (app/game_host.cpp is
// only its main). It parses the command line with CLI11, checks the asset folder and the
// writable folder, starts the game as the phone would (the platform's start hook makes the
// application, the engine host launches it: window, frame interval, first scene), runs it
// on the virtual clock and prints what happened: the node tree, the hub's settings, the
// Java calls and the sounds.
//
//     game_host [--seconds S] [--assets DIR] [--writable DIR] [--language CODE] [--quiet]
//               [--level N] [--count N] [--seed N] [--moves FILE]
//     game_host --engine-demo [FRAMES]
//
// The level options (level, count, seed, moves) are checked now and kept in PlayOptions,
// which the level player takes once the level scene exists; until then a run starts the
// application and runs its first scene.
//
// Exit status: 0 done; 1 the asset folder is missing or broken, the writable folder cannot
// be created or written, or the game did not launch; 2 wrong usage (an unknown option, a
// value that is not what the option takes).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// What the level player takes: which levels, with which random seed and which moves.
struct PlayOptions {
    int level = 1;                       // first level of set 001, 1-based
    int count = 1;                       // levels played in a row from it
    std::optional<std::uint32_t> seed;   // random seed; none: the wall clock's, as on a phone
    std::string moves_file;              // file of the moves to play; empty: the board's hint
};

struct GameHostOptions {
    bool engine_demo = false;
    int demo_frames = 120;
    double seconds = 3;       // game seconds the first scene runs
    std::string assets;       // asset folder; empty: the project's assets/
    std::string writable;     // writable folder; empty: a fresh temporary one
    std::string language = "en";
    bool quiet = false;       // one line instead of the whole report
    PlayOptions play;
};

class GameHost {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;

    // Device language codes the game knows; any other would play as English unnoticed.
    static const std::vector<std::string>& languages();

    // Parses `args` (after the program name) into `options`. Empty when the run goes on;
    // otherwise the exit status, with the help written to `out` (0) or the error to `err` (2).
    static std::optional<int> parse(const std::vector<std::string>& args, GameHostOptions& options,
                                    std::ostream& out, std::ostream& err);

    // The whole run: parse, check, play, print. Returns the exit status.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The project's asset folder: $GAME_SOURCE_DIR/assets, or the source folder's.
    static std::string default_assets();
    // What is wrong with an asset folder for the game: no folder, no settings
    // "config/apple_setting", no level list "screen/guanqia_config/model_001" or one without
    // levels. Empty when usable; then `levels` is the number of levels of set 001.
    static std::string asset_problem(const std::string& folder, int& levels);

    static std::string usage();
};
