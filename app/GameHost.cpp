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

#include "app/DeveloperTools.h"
#include "app/EngineDemo.h"
#include "app/WritableFolder.h"
#include "core/GameApplication.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "frontend/FrontendStart.h"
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
namespace fs = std::filesystem;

constexpr const char* kSettingsAsset = "config/apple_setting";
constexpr const char* kListAsset = "screen/guanqia_config/model_001";
constexpr double kMaxSeconds = 3600;
constexpr int kMaxFrames = 1000000;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// A number of game seconds above 0 and at most an hour.
CLI::Validator seconds_check() {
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
    CLI::App app;
    GameHostOptions& o;
    std::uint32_t seed = 0;
    CLI::Option* seed_option = nullptr;
    CLI::Option* demo_option = nullptr;
    std::vector<CLI::Option*> game_options;

    // The demo is the engine's alone: a game option beside it would be ignored unnoticed.
    std::string demo_conflict() const {
        if (demo_option->count() == 0) return "";
        for (const CLI::Option* option : game_options)
            if (option->count() > 0)
                return "--engine-demo runs the engine stand-in's demo alone; " + option->get_name() +
                       " is an option of the game";
        return "";
    }

    explicit Parser(GameHostOptions& options)
        : app("The desktop host of the game: starts the game as a phone would, headless, runs it on\n"
              "the virtual clock and prints what happened (the node tree, the hub's settings, the\n"
              "Java calls, the sounds).",
              "game_host"),
          o(options) {
        auto* demo = app.add_option("--engine-demo", o.demo_frames,
                                    "run the engine stand-in's own demo scene instead, FRAMES frames")
                         ->expected(0, 1)
                         ->default_str(std::to_string(o.demo_frames))
                         ->type_name("[FRAMES]")
                         ->check(CLI::Range(1, kMaxFrames));
        std::vector<CLI::Option*> game;
        game.push_back(app.add_option("--seconds", o.seconds, "game seconds the first scene runs (default 3)")
                           ->check(seconds_check()));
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
        game.push_back(app.add_flag("--quiet", o.quiet, "print one line instead of the whole report"));
        game.push_back(app.add_option("--level", o.play.level, "first level of set 001 to play (default 1)")
                           ->type_name("N")
                           ->check(CLI::Range(1, static_cast<int>(LevelList::kMaxLevels))));
        game.push_back(app.add_option("--count", o.play.count, "levels to play in a row (default 1)")
                           ->type_name("N")
                           ->check(CLI::Range(1, static_cast<int>(LevelList::kMaxLevels))));
        seed_option = app.add_option("--seed", seed, "random seed, 0 to 4294967295 (default: the wall clock's)")
                          ->type_name("N");
        game.push_back(seed_option);
        game.push_back(app.add_option("--moves", o.play.moves_file,
                                      "file of the moves to play (default: the board's hint)")
                           ->type_name("FILE")
                           ->check(CLI::ExistingFile));
        demo_option = demo;
        game_options = game;
        app.footer(
            "Playing levels comes with the level scene: until then --level, --count, --seed and --moves\n"
            "are checked (a level past the end of the set is refused) and kept for it, and a run starts\n"
            "the application and runs its first scene.\n"
            "Exit status:\n"
            "  0  done\n"
            "  1  the asset folder is missing or broken, the writable folder cannot be created or\n"
            "     written, or the game did not launch\n"
            "  2  wrong usage: an unknown option, or a value that is not what the option takes");
    }
};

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
    std::size_t fail_rows = 0;
    for (const auto& row : hub.fail_times_table)
        if (row.size() >= 2 && (row[0] != 0 || row[1] != 0)) ++fail_rows;
    out << format("  last_level_started %d, fail_count %d, fail table rows %zu (%zu with data)\n",
                  hub.last_level_started, hub.fail_count, hub.fail_times_table.size(), fail_rows);
    const std::size_t levels = hub.level_list ? hub.level_list->entries.size() : 0;
    out << format("  level set \"%s\": %zu levels, last passed index %d, level %lld\n",
                  hub.level_model_id.c_str(), levels, hub.level_list ? hub.level_list->of_get_last_passed() : -1,
                  static_cast<long long>(hub.level));
    if (hub.player_items)
        out << format("  coins %lld, lives %lld\n", static_cast<long long>(hub.player_items->coins),
                      static_cast<long long>(hub.player_items->lives));
    out << format("  open dialogs %d, blur shader %s\n", hub.open_dialog_count, hub.blur_state ? "built" : "none");
}

std::string describe_writable(const WritableFolder& folder) {
    if (folder.temporary())
        return "writable folder: a fresh temporary folder, removed at exit (--writable DIR keeps the saved state)";
    const std::size_t n = folder.saved_files();
    if (n == 0) return "writable folder " + folder.path() + "/: nothing saved in it yet; the game saves there";
    return "writable folder " + folder.path() + "/: saved state read from it (" + std::to_string(n) +
           (n == 1 ? " file" : " files") + "); the game saves there";
}

int run_game(const GameHostOptions& o, const std::string& assets, const WritableFolder& writable,
             std::ostream& out, std::ostream& err) {
    eng::files::set_asset_roots({assets});
    eng::files::set_writable_path(writable.path());
    // The game's art is not in this repository: missing pictures and frames get stand-ins.
    eng::textures().set_stand_ins(true);
    eng::sprite_frames().set_stand_ins(true);
    GameApplication::set_device_language(o.language);
    // What the front end lends the layers below it (the home page as the first scene, the
    // level scene's event dialogs) and the tools behind the home page's developer methods.
    frontend_install();
    install_developer_tools();

    GameApplication* app = game_application_init(nullptr);
    const double interval = GameApplication::kFrameInterval;
    const int frames = std::max(1, static_cast<int>(o.seconds / interval + 0.5));
    if (eng::run_application(*app, frames) != 0) {
        err << "game_host: the game did not launch\n";
        game_application_release();
        eng::reset_engine();
        return GameHost::kExitFailed;
    }
    eng::Director& d = eng::director();

    // A trip to the background and back, as when the player switches apps.
    eng::enter_background(*app);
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

        std::map<std::string, int> calls;
        for (const auto& c : eng::java::stand_in().calls()) ++calls[c.method];
        out << "java calls:" << (calls.empty() ? " none" : "") << "\n";
        for (const auto& [method, n] : calls) out << "  " << method << " x" << n << "\n";
        out << "sounds played: " << eng::audio().effects().size() << "\n";
        out << "scenes on the stack: " << d.scene_count() << "\n";
        out << eng::dump_tree(d.running_scene());
    }

    game_application_release();
    eng::reset_engine();
    return GameHost::kExitOk;
}

}  // namespace

const std::vector<std::string>& GameHost::languages() {
    // The game has Chinese and English texts; every other device language plays in English.
    static const std::vector<std::string> codes = {"en", "zh"};
    return codes;
}

std::string GameHost::usage() {
    GameHostOptions options;
    return Parser(options).app.help();
}

std::optional<int> GameHost::parse(const std::vector<std::string>& args, GameHostOptions& options,
                                   std::ostream& out, std::ostream& err) {
    Parser parser(options);
    try {
        // CLI11 takes a vector of arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        out << parser.app.help();
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "game_host: " << e.what() << "\nRun with --help for more information.\n";
        return kExitUsage;
    }
    if (const std::string conflict = parser.demo_conflict(); !conflict.empty()) {
        err << "game_host: " << conflict << "\nRun with --help for more information.\n";
        return kExitUsage;
    }
    options.engine_demo = parser.demo_option->count() > 0;
    if (parser.seed_option->count() > 0) options.play.seed = parser.seed;
    return std::nullopt;
}

std::string GameHost::default_assets() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    const std::string root = env && *env ? env : GAME_SOURCE_DIR;
    return root + "/assets";
}

std::string GameHost::asset_problem(const std::string& folder, int& levels) {
    levels = 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "asset folder " + folder + " does not exist or is not a folder";
    if (!fs::is_regular_file(fs::path(folder) / kSettingsAsset, ec))
        return "asset folder " + folder + " holds no settings " + kSettingsAsset + " (is it the game's assets folder?)";
    if (!fs::is_regular_file(fs::path(folder) / kListAsset, ec))
        return "asset folder " + folder + " holds no level list " + kListAsset + " (is it the game's assets folder?)";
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

int GameHost::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameHostOptions o;
    if (const std::optional<int> done = parse(args, o, out, err)) return *done;
    if (o.engine_demo) return run_engine_demo(o.demo_frames, out, err);

    std::error_code ec;
    std::string assets = o.assets.empty() ? default_assets() : o.assets;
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
    if (o.play.level + o.play.count - 1 > levels) {
        err << "game_host: --count " << o.play.count << " from level " << o.play.level
            << " goes past the last level of set 001 (" << levels << ")\n";
        return kExitUsage;
    }

    std::string problem;
    std::optional<WritableFolder> writable = WritableFolder::open(o.writable, problem);
    if (!writable) {
        err << "game_host: " << problem << "\n";
        return kExitFailed;
    }
    return run_game(o, assets, *writable, out, err);
}
