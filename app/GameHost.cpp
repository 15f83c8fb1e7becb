/*
 * Drives the desktop host from the command line to an exit status. GameHost::run parses the
 * arguments, then checks the asset folder, level range, moves file and picture folder before it
 * opens the writable folder and starts the game. From there run_startup reports on the first
 * scene, or run_play hands the levels to LevelPlayer and sums up their results. Both go through
 * game_session in the order prepare, launch, close, and close on failure as well. The engine demo
 * branches off right after parsing and needs no assets. Text goes to the streams passed in, with
 * problems on the error stream.
 */
#include "app/GameHost.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <system_error>

#include "app/BoardText.h"
#include "app/EngineDemo.h"
#include "app/Format.h"
#include "app/GameSession.h"
#include "app/LevelPlayer.h"
#include "app/MovesFile.h"
#include "app/WritableFolder.h"
#include "core/GameApplication.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/java/JavaStandIn.h"

namespace {
using app_text::format;
namespace fs = std::filesystem;

// Both paths are relative to the asset folder. Their presence is what asset_problem takes as the
// sign that a folder holds the game's assets.
constexpr const char* kSettingsAsset = "config/apple_setting";
constexpr const char* kListAsset = "screen/guanqia_config/model_001";
constexpr double kMaxSeconds = 3600;
constexpr int kMaxFrames = 1000000;


// A number of game seconds above 0 and at most an hour.
CLI::Validator seconds_check() {
    // An empty string means the value is accepted; any other text is the error shown. Writing the
    // lower bound as a negated comparison also turns away NaN, which compares false with
    // everything, and infinity fails the upper bound.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double s = 0;
            if (!CLI::detail::lexical_cast(text, s)) return "'" + text + "' is not a number of seconds";
            if (!(s > 0) || s > kMaxSeconds)
                return "'" + text + "' is not above 0 and at most " + format("%.0f", kMaxSeconds) + " seconds";
            return "";
        },
        "SECONDS in (0, 3600]", "seconds");
}

// The options, their help texts and checks; parsing fills `options`.
struct Parser {
    // The options are bound to fields by reference, so the GameHostOptions object has to outlive
    // the parser, and parsing writes straight into it. The seed is the exception: it lands in this
    // struct first, and GameHost::parse copies it over only when it was given.
    CLI::App app;
    GameHostOptions& o;
    std::uint32_t seed = 0;
    CLI::Option* seed_option = nullptr;
    CLI::Option* demo_option = nullptr;
    CLI::Option* startup_option = nullptr;
    CLI::Option* seconds_option = nullptr;
    std::vector<CLI::Option*> game_options;  // every option of the game (not of the demo)
    std::vector<CLI::Option*> play_options;  // the options of play (not of the start-up report)

    // Goes by count(), meaning the option appeared on the command line, so a value equal to the
    // default still counts as given. The first match in list order is the one named in the
    // message.
    static const CLI::Option* first_given(const std::vector<CLI::Option*>& options) {
        for (const CLI::Option* option : options)
            if (option->count() > 0) return option;
        return nullptr;
    }

    // Options that would be ignored unnoticed beside the ones given.
    std::string conflict() const {
        // The demo is tested first because its list is the wider one and includes --startup. So
        // --engine-demo --startup is reported as a clash with the demo, --startup --seed 7 as a
        // clash with the report, and --seconds without --startup is refused at the end.
        if (demo_option->count() > 0) {
            if (const CLI::Option* option = first_given(game_options))
                return "--engine-demo runs the engine stand-in's demo alone; " + option->get_name() +
                       " is an option of the game";
            return "";
        }
        if (startup_option->count() > 0) {
            if (const CLI::Option* option = first_given(play_options))
                return "--startup only starts the application and reports; " + option->get_name() +
                       " is an option of play";
            return "";
        }
        if (seconds_option->count() > 0)
            return "--seconds is how long --startup runs the first scene; a run that plays goes on until its "
                   "levels end";
        return "";
    }

    explicit Parser(GameHostOptions& options)
        : app("The desktop host of the game: starts the game as a phone would, headless, on the\n"
              "virtual clock, and plays levels of set 001 as a player would (the move the board's\n"
              "hint finds, or the moves of a file), printing the board after each move and the\n"
              "result of each level.",
              "game_host"),
          o(options) {
        // expected(0, 1) makes FRAMES optional, so --engine-demo may stand alone. Whether the demo
        // was asked for is therefore read from the option's count and not from the frame number.
        auto* demo = app.add_option("--engine-demo", o.demo_frames,
                                    "run the engine stand-in's own demo scene instead, FRAMES frames")
                         ->expected(0, 1)
                         ->default_str(std::to_string(o.demo_frames))
                         ->type_name("[FRAMES]")
                         ->check(CLI::Range(1, kMaxFrames));
        std::vector<CLI::Option*> game, play;
        // The upper bound here is just the largest level list possible. How many levels the set
        // really has is known only once the asset folder is read, so run checks level and count
        // again.
        play.push_back(app.add_option("--level", o.play.level, "first level of set 001 to play (default 1)")
                           ->type_name("N")
                           ->check(CLI::Range(1, static_cast<int>(LevelList::kMaxLevels))));
        play.push_back(app.add_option("--count", o.play.count, "levels to play in a row (default 1)")
                           ->type_name("N")
                           ->check(CLI::Range(1, static_cast<int>(LevelList::kMaxLevels))));
        seed_option = app.add_option("--seed", seed, "random seed, 0 to 4294967295 (default: the wall clock's)")
                          ->type_name("N");
        play.push_back(seed_option);
        play.push_back(app.add_option("--moves", o.play.moves_file,
                                      "file of the moves to play (default: the board's hint)")
                           ->type_name("FILE")
                           ->check(CLI::ExistingFile));
        play.push_back(app.add_option("--tries", o.play.tries,
                                      "plays of a level at most: a lost level is retried through the fail\n"
                                      "dialog until then (default 1)")
                           ->type_name("N")
                           ->check(CLI::Range(1, GameHost::kMaxTries)));
        play.push_back(app.add_option("--png", o.play.png_dir,
                                      "save a picture of the screen after each move into DIR (made when missing)")
                           ->type_name("DIR"));
        startup_option = app.add_flag("--startup", o.startup,
                                      "start the application, run its first scene for --seconds and print the\n"
                                      "start-up report (node tree, hub settings, Java calls, sounds) instead of playing");
        seconds_option = app.add_option("--seconds", o.seconds, "with --startup: game seconds the first scene runs (default 3)")
                             ->check(seconds_check());
        // The game list starts as a copy of the play list, so an option added to play also clashes
        // with the demo. The asset, writable, language and quiet options go into the game list
        // alone, which is what lets them be combined with --startup.
        game = play;
        game.push_back(startup_option);
        game.push_back(seconds_option);
        game.push_back(app.add_option("--assets", o.assets,
                                      "the game's asset folder (default: the project's assets/)")
                           ->type_name("DIR"));
        game.push_back(app.add_option("--writable", o.writable,
                                      "folder of the saved state, read and kept; created when missing\n"
                                      "(default: a fresh temporary folder, removed at exit)")
                           ->type_name("DIR"));
        game.push_back(app.add_option("--language", o.language, "the device's language (default en)")
                           ->type_name("CODE")
                           ->check(CLI::IsMember(GameHost::languages())));
        game.push_back(app.add_flag("--quiet", o.quiet, "one line a level (with --startup: instead of the report)"));
        demo_option = demo;
        // The lists are stored for conflict(), which can use them only after parsing, when the
        // options have their counts.
        game_options = game;
        play_options = play;
        app.footer(
            "The same options and seed give the same transcript: the phone's calendar starts at\n"
            "2026-01-01 00:00:00 UTC and each run saves into a fresh writable folder unless --writable\n"
            "names one. A moves file holds one move a line: ROW,COL ROW,COL swaps two neighbours,\n"
            "ROW,COL touches one cell, hint plays the hint, level N says which level the moves below\n"
            "are for; rows and columns count from 0 at the bottom left.\n"
            "Exit status:\n"
            "  0  done\n"
            "  1  the asset folder is missing or broken, the writable or picture folder cannot be\n"
            "     created or written, or the game did not launch or its home page did not get ready\n"
            "  2  wrong usage: an unknown option, a value that is not what the option takes, or a\n"
            "     moves file that is not one\n"
            "  3  played, but some level did not reach a result or a check after a level failed");
    }
};

// Prints the hub's fields as they are at the moment of the call. The level list, the player's
// items and the blur state may be null, and each has a fallback or is left out.
void print_settings(const TovGame& hub, std::ostream& out) {
    out << "hub settings:\n";
    out << format("  visible size %.0f x %.0f, ui_scale %.4f, scale_w %.4f, scale_h %.4f\n",
                  hub.visible_size.width, hub.visible_size.height, hub.ui_scale, hub.scale_w, hub.scale_h);
    out << format("  fit_scale_w %.4f, fit_scale_h %.4f, usable_height %.1f, wide %d, tall %d, tiny %d\n",
                  hub.fit_scale_w, hub.fit_scale_h, hub.usable_height, hub.is_wide_screen(),
                  hub.is_tall_screen(), hub.is_tiny_screen());
    out << format("  use_line_movie %d, use_social %d, same_bomb_type %d, doclear_first %d, "
                  "auto_match %d, auto_clear %d, green_model %d\n",
                  hub.use_line_movie, hub.use_social, hub.same_bomb_type, hub.doclear_first, hub.auto_match,
                  hub.auto_clear, hub.green_model);
    out << format("  language %s, sound_on %d, music_on %d\n", hub.language.c_str(), hub.sound_on,
                  hub.music_on);
    // A row counts as having data when its first two numbers are not both zero: {0, 3} counts and
    // {0, 0} does not. The size test comes first so that a shorter row is not read past its end.
    std::size_t fail_rows = 0;
    for (const auto& row : hub.fail_times_table)
        if (row.size() >= 2 && (row[0] != 0 || row[1] != 0)) ++fail_rows;
    out << format("  last_level_started %d, fail_count %d, fail table rows %zu (%zu with data)\n",
                  hub.last_level_started, hub.fail_count, hub.fail_times_table.size(), fail_rows);
    // Without a level list the line still prints, with 0 levels and a last passed index of -1.
    const std::size_t levels = hub.level_list ? hub.level_list->entries.size() : 0;
    out << format("  level set \"%s\": %zu levels, last passed index %d, level %lld\n",
                  hub.level_model_id.c_str(), levels, hub.level_list ? hub.level_list->of_get_last_passed() : -1,
                  static_cast<long long>(hub.level));
    if (hub.player_items)
        out << format("  coins %lld, lives %lld\n", static_cast<long long>(hub.player_items->coins),
                      static_cast<long long>(hub.player_items->lives));
    out << format("  open dialogs %d, blur shader %s\n", hub.open_dialog_count, hub.blur_state ? "built" : "none");
}

// The path of a temporary folder is left out of the text, so this line reads the same from run to
// run. For a named folder the count of saved files decides between the two wordings.
std::string describe_writable(const WritableFolder& folder) {
    if (folder.temporary())
        return "writable folder: a fresh temporary folder, removed at exit (--writable DIR keeps the saved state)";
    const std::size_t n = folder.saved_files();
    if (n == 0) return "writable folder " + folder.path() + "/: nothing saved in it yet; the game saves there";
    return "writable folder " + folder.path() + "/: saved state read from it (" + std::to_string(n) +
           (n == 1 ? " file" : " files") + "); the game saves there";
}

// What is wrong with the folder for the pictures of --png: it cannot be made or takes no
// files. Empty when usable (then it exists).
std::string picture_folder_problem(const std::string& folder) {
    std::error_code ec;
    // Something that exists under this name but is not a folder gets its own message, ahead of the
    // attempt to create it.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        return "picture folder " + folder + " is not a folder";
    // Missing parents are created too, and a folder that is already there is no error. The second
    // test confirms that a folder really stands there now.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return "cannot create picture folder " + folder;
    // Being a folder does not mean that it takes files, so one byte is written to a probe file.
    // The probe is removed again both when this works and when it fails halfway.
    const fs::path probe = fs::path(folder) / ".game_host_probe";
    {
        std::FILE* f = std::fopen(probe.c_str(), "wb");
        if (f == nullptr) return "picture folder " + folder + " does not take files";
        const bool wrote = std::fputc('x', f) != EOF;
        // A buffered write may report its failure only when the file is closed, so both results
        // count. fclose stands first in the condition, so the file is closed even when fputc has
        // already failed.
        if (std::fclose(f) != 0 || !wrote) {
            fs::remove(probe, ec);
            return "picture folder " + folder + " does not take files";
        }
    }
    fs::remove(probe, ec);
    return "";
}

// Runs the first scene for the wanted time, sends the application to the background and back, and
// then reports. Everything printed is read from live objects, so the session is closed after the
// last line.
int run_startup(const GameHostOptions& o, const std::string& assets, const WritableFolder& writable,
                std::ostream& out, std::ostream& err) {
    game_session::prepare(assets, writable.path(), o.language);
    const double interval = GameApplication::kFrameInterval;
    // Adding 0.5 rounds to the nearest frame. With an interval of 1/60 s, 3 seconds give 180
    // frames, and 0.001 seconds would give 0, which max raises to 1 so that at least one frame
    // runs.
    const int frames = std::max(1, static_cast<int>(o.seconds / interval + 0.5));
    if (!game_session::launch(frames)) {
        err << "game_host: the game did not launch\n";
        game_session::close();
        return GameHost::kExitFailed;
    }
    GameApplication* app = game_application();
    eng::Director& d = eng::director();

    // A trip to the background and back, as when the player switches apps.
    eng::enter_background(*app);
    // The state has to be read between the two calls; once the application is in the foreground
    // again it would no longer show whether the pause took effect.
    const bool paused = !d.animating();
    eng::enter_foreground(*app);

    if (o.quiet) {
        const std::size_t levels = tov_game && tov_game->level_list ? tov_game->level_list->entries.size() : 0;
        const eng::Scene* scene = d.running_scene();
        out << format("game_host: %d frames, clock at %.3f s, scene \"%s\", level set 001 of %zu levels\n", frames,
                      eng::clock().now(), scene ? scene->name().c_str() : "", levels);
    } else {
        out << format("%s: %d frames of %.9f s, time scale %.1f, clock at %.3f s\n",
                      d.view() ? d.view()->title().c_str() : "(no window)", frames, d.animation_interval(),
                      d.time_scale(), eng::clock().now());
        out << "asset root " << assets << "\n" << describe_writable(writable) << "\n";
        out << format("background and back: animation stopped %d, running again %d, foreground count %d\n",
                      paused, d.animating(), app->foreground_count);

        if (tov_game) print_settings(*tov_game, out);

        // Counts the calls by method name. The map sorts by name, so the printed order does not
        // depend on which call came first.
        std::map<std::string, int> calls;
        for (const auto& c : eng::java::stand_in().calls()) ++calls[c.method];
        out << "java calls:" << (calls.empty() ? " none" : "") << "\n";
        for (const auto& [method, n] : calls) out << "  " << method << " x" << n << "\n";
        out << "sounds played: " << eng::audio().effects().size() << "\n";
        out << "scenes on the stack: " << d.scene_count() << "\n";
        out << eng::dump_tree(d.running_scene());
    }

    game_session::close();
    return GameHost::kExitOk;
}

// Writes out the seed even when it came from the clock, so a run started without --seed can still
// be repeated. Tries and moves file are added only when they differ from the defaults.
std::string replay_command(const PlayOptions& p, std::uint32_t seed) {
    std::string cmd = format("game_host --level %d --count %d --seed %u", p.level, p.count, seed);
    if (p.tries > 1) cmd += format(" --tries %d", p.tries);
    if (!p.moves_file.empty()) cmd += " --moves " + p.moves_file;
    return cmd;
}

int run_play(const GameHostOptions& o, const std::string& assets, const WritableFolder& writable,
             const MovesFile* moves, std::ostream& out, std::ostream& err, std::vector<LevelResult>* results_out) {
    // The seed: the one given, else the phone's clock (read before the calendar is fixed).
    const std::uint32_t seed = o.play.seed ? *o.play.seed : static_cast<std::uint32_t>(eng::clock().wall_seconds());
    // A fixed calendar, so that the live events' windows and the lives' timers run the same
    // in every replay of a seed.
    eng::clock().set_wall_seconds(eng::Clock::kDefaultWallOrigin);

    // The range includes both ends: level 5 with count 3 plays 5, 6 and 7, so last is 7. With
    // count 1 it equals the first level and the heading leaves out the "to" part.
    const int last = o.play.level + o.play.count - 1;
    if (!o.quiet) {
        out << format("game_host: plays level %d%s of set 001 with seed %u", o.play.level,
                      last > o.play.level ? format(" to %d", last).c_str() : "", seed)
            << (o.play.tries > 1 ? format(", up to %d tries a level", o.play.tries) : std::string())
            << ", moves from " << (moves ? "the file " + o.play.moves_file + " (then the board's hint)" : "the board's hint")
            << "\n";
        out << "  replay: " << replay_command(o.play, seed) << "\n";
        out << "  asset root " << assets << "\n  " << describe_writable(writable) << "\n";
        out << "  the phone's calendar starts at 2026-01-01 00:00:00 UTC; 60 frames a game second\n";
        if (!o.play.png_dir.empty()) out << "  a picture after each move goes into " << o.play.png_dir << "/\n";
        out << "board text:\n" << board_text::legend("  ");
    }

    game_session::prepare(assets, writable.path(), o.language);
    // One frame is enough to launch here. The frames needed until the home page is ready are run
    // by the wait below, which is limited by game time instead of a fixed frame count.
    if (!game_session::launch(1)) {
        err << "game_host: the game did not launch\n";
        game_session::close();
        return GameHost::kExitFailed;
    }
    // The wait alone is not enough: the hub and its level list are used from here on, so a missing
    // one ends the run in the same way as a timeout.
    if (!game_session::wait_for_home_page(GameHost::kHomeReadySeconds) || tov_game == nullptr ||
        !tov_game->level_list) {
        err << format("game_host: the home page did not get ready within %.0f s of game time\n",
                      GameHost::kHomeReadySeconds);
        game_session::close();
        return GameHost::kExitFailed;
    }
    // Read before the first level, because the summary shows the coins before and after play.
    const std::int64_t coins_before = tov_game->player_items ? tov_game->player_items->coins : 0;

    PlayerOptions po;
    po.first_level = o.play.level;
    po.count = o.play.count;
    po.tries = o.play.tries;
    po.seed = seed;
    // This is a borrowed pointer to the moves held by run, which stay alive until run_play has
    // returned. Null means that the board's hint supplies the moves.
    po.moves = moves;
    po.quiet = o.quiet;
    po.png_dir = o.play.png_dir;
    LevelPlayer player(po, out);
    const std::vector<LevelResult> results = player.play();
    // The caller's copy is filled before the summary and the closing of the session, and also when
    // the exit status reports faults. Passing null skips it.
    if (results_out != nullptr) *results_out = results;

    // Each comparison adds 0 or 1. Levels that did not reach a result are counted on their own,
    // and faults are summed over all levels, so one level can add several.
    int won = 0, lost = 0, unplayable = 0, faults = 0;
    double seconds = 0;
    for (const LevelResult& r : results) {
        won += r.end == LevelResult::End::won;
        lost += r.end == LevelResult::End::lost;
        unplayable += !r.reached_result();
        faults += static_cast<int>(r.faults.size());
        seconds += r.seconds;
    }
    if (!o.quiet) {
        const std::int64_t coins_after = tov_game && tov_game->player_items ? tov_game->player_items->coins : 0;
        out << format("game_host: %zu %s played: %d won, %d lost, %d not played to the end; %d %s; coins %lld -> %lld; "
                      "%.1f s of play, clock at %.1f s\n",
                      results.size(), results.size() == 1 ? "level" : "levels", won, lost, unplayable, faults,
                      faults == 1 ? "fault" : "faults", static_cast<long long>(coins_before),
                      static_cast<long long>(coins_after), seconds, eng::clock().now());
    }
    game_session::close();
    // Losing a level is a normal outcome and does not change the status. Three levels with two
    // won, one lost, all brought to a result and without faults give kExitOk; a single fault turns
    // that into kExitLevelFaults.
    return unplayable > 0 || faults > 0 ? GameHost::kExitLevelFaults : GameHost::kExitOk;
}

}  // namespace

// The list lives for the whole process, so the returned reference stays valid. The parser checks
// --language against the same list, which makes a code added here accepted there too.
const std::vector<std::string>& GameHost::languages() {
    // The game has Chinese and English texts; every other device language plays in English.
    static const std::vector<std::string> codes = {"en", "zh"};
    return codes;
}

// The parser needs an options object to bind to even when only the help text is wanted, so a
// throwaway one with the default values serves.
std::string GameHost::usage() {
    GameHostOptions options;
    return Parser(options).app.help();
}

// An empty result means the caller should go on with the filled options; a number is the exit
// status to end with, after help or an error has been printed.
std::optional<int> GameHost::parse(const std::vector<std::string>& args, GameHostOptions& options,
                                   std::ostream& out, std::ostream& err) {
    Parser parser(options);
    try {
        // CLI11 takes a vector of arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        // Help arrives as an exception as well. CallForHelp derives from ParseError, so its
        // handler has to stand first, or asking for help would be reported as wrong usage.
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        out << parser.app.help();
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "game_host: " << e.what() << "\nRun with --help for more information.\n";
        return kExitUsage;
    }
    // Clashes can be judged only after a successful parse, when the options know whether they were
    // given.
    if (const std::string conflict = parser.conflict(); !conflict.empty()) {
        err << "game_host: " << conflict << "\nRun with --help for more information.\n";
        return kExitUsage;
    }
    options.engine_demo = parser.demo_option->count() > 0;
    // The optional stays empty unless --seed was given. That keeps --seed 0, which is a real seed,
    // apart from no seed at all, where run_play takes the clock.
    if (parser.seed_option->count() > 0) options.play.seed = parser.seed;
    return std::nullopt;
}

// A non-empty environment variable wins over the path built into the program under the same name.
// A variable that is set but empty is treated as not set.
std::string GameHost::default_assets() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    const std::string root = env && *env ? env : GAME_SOURCE_DIR;
    return root + "/assets";
}

// Returns what is wrong, or an empty string when the folder will do. levels is set to 0 first and
// receives the real count only on success, so it means something only when no problem is returned.
std::string GameHost::asset_problem(const std::string& folder, int& levels) {
    levels = 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "asset folder " + folder + " does not exist or is not a folder";
    if (!fs::is_regular_file(fs::path(folder) / kSettingsAsset, ec))
        return "asset folder " + folder + " holds no settings " + kSettingsAsset + " (is it the game's assets folder?)";
    if (!fs::is_regular_file(fs::path(folder) / kListAsset, ec))
        return "asset folder " + folder + " holds no level list " + kListAsset + " (is it the game's assets folder?)";
    // The level list is read through the engine's asset roots, so these point at the folder under
    // test for a moment. They are put back before the entries are looked at, so both returns below
    // leave the earlier roots in place.
    const std::vector<std::string> saved_roots = eng::files::asset_roots();
    eng::files::set_asset_roots({folder});
    LevelList list("001");
    list.of_init_from_asset();
    eng::files::set_asset_roots(saved_roots);
    if (list.entries.empty())
        return "asset folder " + folder + ": the level list " + kListAsset + " lists no level (no [level_count])";
    levels = static_cast<int>(list.entries.size());
    return "";
}

// Ends at the first problem with its message and status. The writable folder is opened last, so a
// wrong level, a bad moves file or an unusable picture folder is reported before any saved state
// is touched.
int GameHost::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  std::vector<LevelResult>* results) {
    GameHostOptions o;
    if (const std::optional<int> done = parse(args, o, out, err)) return *done;
    if (o.engine_demo) return run_engine_demo(o.demo_frames, out, err);

    std::error_code ec;
    std::string assets = o.assets.empty() ? default_assets() : o.assets;
    // The path is made absolute and normalised so that messages and asset lookups use one form; if
    // that fails, the text is kept as given. Trailing slashes are then cut, except that a lone
    // slash stays, since it names the root folder.
    if (const fs::path p = fs::absolute(assets, ec); !ec) assets = p.lexically_normal().string();
    while (assets.size() > 1 && assets.back() == '/') assets.pop_back();
    int levels = 0;
    if (const std::string problem = asset_problem(assets, levels); !problem.empty()) {
        err << "game_host: " << problem << "\n";
        return kExitFailed;
    }
    // The level options against the set the asset folder holds.
    if (o.play.level > levels) {
        err << "game_host: --level " << o.play.level << ": level set 001 has " << levels << " levels\n";
        return kExitUsage;
    }
    // The last level to play is what has to fit. In a set of 100, level 99 with count 2 ends at
    // 100 and passes, while count 3 would end at 101 and is refused.
    if (o.play.level + o.play.count - 1 > levels) {
        err << "game_host: --count " << o.play.count << " from level " << o.play.level
            << " goes past the last level of set 001 (" << levels << ")\n";
        return kExitUsage;
    }

    // Declared outside the if because run_play receives a pointer to the contents; the object has
    // to last until that call returns.
    std::optional<MovesFile> moves;
    if (!o.play.moves_file.empty()) {
        std::string error;
        moves = MovesFile::read(o.play.moves_file, error);
        if (!moves) {
            err << "game_host: --moves " << error << "\n";
            return kExitUsage;
        }
    }
    if (!o.play.png_dir.empty()) {
        if (const std::string problem = picture_folder_problem(o.play.png_dir); !problem.empty()) {
            err << "game_host: " << problem << "\n";
            return kExitFailed;
        }
    }

    std::string problem;
    // The folder object stays in scope until the chosen run function has returned, so it outlasts
    // the game session that saves into it.
    std::optional<WritableFolder> writable = WritableFolder::open(o.writable, problem);
    if (!writable) {
        err << "game_host: " << problem << "\n";
        return kExitFailed;
    }
    if (o.startup) return run_startup(o, assets, *writable, out, err);
    return run_play(o, assets, *writable, moves ? &*moves : nullptr, out, err, results);
}
