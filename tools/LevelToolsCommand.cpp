#include "tools/LevelToolsCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>

#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"
#include "tools/LevelScreenshots.h"
#include "tools/LevelShuffler.h"
#include "tools/ToolReport.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kListAsset = "screen/guanqia_config/model_001";
// As the level start reads a level file: a packed file whose hidden part is this long holds
// its main board in a record of its own, and a shorter level text does not start.
constexpr std::size_t kMinPackedHiddenLength = 11;
constexpr std::size_t kMinLevelTextLength = 20;
constexpr const char* kProbeFile = ".level_tools_probe";
// Storage files are small; anything bigger is no record a level start writes.
constexpr std::uintmax_t kMaxSnapshotBytes = 1u << 20;
// The sheets the home page preloads before any level scene opens.
constexpr const char* kPreloadList = "config/apple_resource_loading_file_list";
constexpr double kFrameSeconds = 1.0 / 60;
// A level's capture takes 1.3 s of the virtual clock; one that has not closed after this
// long never will (its scene was taken off the stack under it).
constexpr double kMaxSecondsPerLevel = 30;

std::string absolute_folder(const std::string& arg) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(arg), ec).lexically_normal();
    std::string s = ec ? arg : p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool is_folder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The files directly in the writable folder, to put back what a level start rewrote.
class StorageSnapshot {
public:
    explicit StorageSnapshot(std::string folder) : folder_(std::move(folder)) {
        for (const std::string& name : names()) files_[name] = read(name);
    }

    // Puts back every file but `keep` as it was: new files go, changed or removed files get
    // their old text. Returns the number of files undone.
    int restore(const std::string& keep) const {
        int restored = 0;
        std::error_code ec;
        for (const std::string& name : names()) {
            if (name == keep) continue;
            const auto was = files_.find(name);
            if (was == files_.end()) {
                if (fs::remove(fs::path(folder_) / name, ec)) ++restored;
                continue;
            }
            if (!was->second) continue;  // too big to be a record; never touched
            if (read(name) != was->second && eng::files::write_atomic(folder_ + "/" + name, *was->second))
                ++restored;
        }
        for (const auto& [name, text] : files_) {
            if (name == keep || !text) continue;
            if (!fs::exists(fs::path(folder_) / name, ec) && eng::files::write_atomic(folder_ + "/" + name, *text))
                ++restored;
        }
        return restored;
    }

private:
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code type_ec;
            if (it->is_regular_file(type_ec)) out.push_back(it->path().filename().string());
        }
        return out;
    }
    std::optional<std::string> read(const std::string& name) const {
        std::error_code ec;
        const std::string path = folder_ + "/" + name;
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec || size > kMaxSnapshotBytes) return std::nullopt;
        return eng::files::read_text(path);
    }

    std::string folder_;
    std::map<std::string, std::optional<std::string>> files_;
};

void print_report(const std::string& command, const ToolReport& report, std::ostream& out,
                  std::ostream& err) {
    const std::string& root = eng::files::writable_path();
    out << command << ": " << report.levels << " level" << (report.levels == 1 ? "" : "s")
        << " of set 001\n";
    // Files inside a folder are told as one line per folder, the others one by one.
    std::map<std::string, std::vector<std::string>> by_folder;
    std::vector<std::string> folders;
    for (const std::string& name : report.written) {
        const std::size_t slash = name.rfind('/');
        if (slash == std::string::npos) {
            out << "wrote " << root << name << "\n";
            continue;
        }
        const std::string folder = name.substr(0, slash + 1);
        if (!by_folder.count(folder)) folders.push_back(folder);
        by_folder[folder].push_back(name.substr(slash + 1));
    }
    for (const std::string& folder : folders) {
        const auto& files = by_folder[folder];
        out << "wrote " << files.size() << " file" << (files.size() == 1 ? "" : "s") << " to " << root
            << folder << " (" << files.front();
        if (files.size() > 1) out << " ... " << files.back();
        out << ")\n";
    }
    for (const std::string& warning : report.warnings) err << "level_tools: warning: " << warning << "\n";
    for (const std::string& name : report.failed) err << "level_tools: could not write " << root << name << "\n";
}


// Warns about every level of the set that the tool did not already name and whose file is
// missing or loads as no level. Runs after the tool, so the boards it builds draw nothing
// the tool's output depends on.
void check_levels(const TovGame& hub, ToolReport& report) {
    if (hub.level_list == nullptr) return;
    std::set<std::string> named;
    for (const std::string& warning : report.warnings) named.insert(warning.substr(0, warning.find(':')));
    for (const LevelEntry& entry : hub.level_list->entries) {
        if (named.count(entry.path)) continue;
        const std::string text = eng::files::read_text(eng::files::full_path(entry.path));
        std::string reason = text.empty() ? "missing or empty level file"
                                          : LevelToolsCommand::no_level_reason(text);
        if (reason.empty()) continue;
        report.warnings.push_back(entry.path + ": " + reason);
        named.insert(entry.path);
    }
}

// What the home page does before the first level scene: the hub's start-up and the preload
// list's sprite sheets (sounds and skeletons are not drawn, so they are left out).
void prepare_level_scenes(TovGame& hub) {
    eng::set_log_echo(false);
    hub.of_init_settings();
    const std::string section = TF::key_format(eng::files::read_text(eng::files::full_path(kPreloadList)), "picture");
    for (const std::string& line : TF::spilt(section, "\n"))
        if (!line.empty()) TUI::of_add_cache(line);
}

// Captures every level of set 001 on the virtual clock, from a stand-in of the home page,
// telling "level k of n" on `err` as each level starts. False when the chain stopped
// before the last level.
bool capture_all_levels(TovGame& hub, ToolReport& report, std::ostream& err) {
    prepare_level_scenes(hub);
    hub.of_set_level_model("001");
    eng::Scene* home = eng::Scene::make();
    eng::Layer* layer = eng::Layer::make();
    home->add_child(layer);
    eng::director().run_with_scene(home);

    LevelCapture::Listener listener;
    std::size_t at = 0;
    listener.level_started = [&err, &at](std::size_t index, std::size_t count) {
        at = index;
        err << "screenshots: level " << index + 1 << " of " << count << "\n";
    };
    LevelCapture* chain = LevelCapture::make(hub, std::move(listener));
    layer->add_child(chain);
    chain->of_capture_screen(0);
    const double limit = eng::clock().now() + kMaxSecondsPerLevel * static_cast<double>(chain->report().levels + 1);
    while (!chain->finished() && eng::clock().now() < limit) eng::director().tick(kFrameSeconds);
    const bool finished = chain->finished();
    const std::size_t count = chain->report().levels;
    report = chain->report();
    if (!finished)
        err << "level_tools: the capture stopped at level " << at + 1 << " of " << count
            << ": its scene never closed\n";
    eng::director().end();
    eng::pool::drain();
    return finished;
}

// The shuffle's table "new\told" and one line per level: how many got a new number.
std::optional<std::size_t> moved_levels(const std::string& table) {
    if (table.empty()) return std::nullopt;
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // header
    std::size_t moved = 0;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && line.substr(0, tab) != line.substr(tab + 1)) ++moved;
    }
    return moved;
}

struct Tool {
    const char* name;
    std::string summary;
};

const std::vector<Tool>& tools() {
    static const std::vector<Tool> list = {
        {"features", "one line per level of set 001: budget, target pictures, board features (" +
                         std::string(LevelFeatures::kOutputFile) + ")"},
        {"pack", "packed level files (" + std::string(LevelPacker::kFolder) + "guanqia_001_NNNN.level)"},
        {"shuffle", "levels after " + std::to_string(LevelShuffler::kKeptLevels) +
                        " renumbered within blocks (" + LevelShuffler::kFolder + ", table " +
                        LevelShuffler::kTableFile + ")"},
        {"screenshots", "a picture of every level's opening board (" + std::string(LevelScreenshots::kFolder) +
                            "level_001_N.png); progress on stderr"},
    };
    return list;
}

// The command line's options, parsed by CLI11 into `assets` and `writable`; the chosen tool
// is the one subcommand that got parsed.
struct Parser {
    CLI::App app{"The level designers' command line: runs one level tool on level set 001 of an asset\n"
                 "folder and writes into a writable folder (which must exist).",
                 "level_tools"};
    std::string assets;
    std::string writable;

    Parser() {
        app.require_subcommand(1);
        app.footer(
            "Every level that is missing, does not start or whose text loads as no level (no header,\n"
            "no board) gets a warning naming it.\n"
            "Exit status:\n"
            "  0  done, every level of the set is usable\n"
            "  1  a folder is missing or unusable, an output could not be written, or the capture\n"
            "     of the screenshots stopped before the last level\n"
            "  2  wrong usage\n"
            "  3  done, but some level was missing, did not start or is no level (see the warnings)");
        for (const Tool& tool : tools()) {
            CLI::App* sub = app.add_subcommand(tool.name, tool.summary);
            sub->add_option("assets", assets, "the asset folder, holding " + std::string(kListAsset))->required();
            sub->add_option("writable", writable, "the writable folder the tool writes into")->required();
        }
    }

    std::string chosen() const {
        for (const CLI::App* sub : app.get_subcommands()) return sub->get_name();
        return "";
    }
};

}  // namespace

std::string LevelToolsCommand::usage() { return Parser().app.help(); }

std::string LevelToolsCommand::no_level_reason(const std::string& level_text) {
    std::string text = level_text;
    if (TF::key(text, "hide_level_data").size() >= kMinPackedHiddenLength) text = TF::key(text, "main_level_data");
    if (text.size() < kMinLevelTextLength) return "too short to be a level";
    if (TF::key(text, "row_count").empty() || TF::key(text, "column_count").empty())
        return "loads as no level: no board size ([row_count], [column_count]) in its header";
    const LevelModel board(text);
    for (int row = 0; row < board.rows; ++row)
        for (int col = 0; col < board.cols; ++col)
            if (const Cell* cell = board.cell_at(row, col); cell && cell->is_board()) return "";
    return "loads as no level: no board cell (its [screen] or [map] section is missing or cut off)";
}

int LevelToolsCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Parser parser;
    if (args.size() == 1 && args[0] == "help") {
        out << parser.app.help();
        return kExitOk;
    }
    // A word where the tool belongs is most likely a misspelt tool: say so plainly.
    if (!args.empty() && !args[0].empty() && args[0][0] != '-' &&
        std::none_of(tools().begin(), tools().end(), [&](const Tool& t) { return args[0] == t.name; })) {
        err << "level_tools: unknown tool '" << args[0] << "' (the tools are features, pack, shuffle, screenshots)\n"
            << parser.app.help();
        return kExitUsage;
    }
    try {
        // CLI11 takes a vector of arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        parser.app.exit(e, out, err);
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "level_tools: " << e.what() << "\n" << parser.app.help();
        return kExitUsage;
    }
    const std::string command = parser.chosen();

    const std::string assets = absolute_folder(parser.assets);
    if (!is_folder(assets)) {
        err << "level_tools: asset folder " << assets << " does not exist or is not a folder\n";
        return kExitFailed;
    }
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(assets) / kListAsset, ec)) {
        err << "level_tools: asset folder " << assets << " holds no level list " << kListAsset
            << " (is it the game's assets folder?)\n";
        return kExitFailed;
    }
    const std::string writable = absolute_folder(parser.writable);
    if (!is_folder(writable)) {
        err << "level_tools: writable folder " << writable << " does not exist or is not a folder"
            << " (create it first)\n";
        return kExitFailed;
    }

    eng::files::set_asset_roots({assets});
    eng::files::set_writable_path(writable);
    const std::string probe = eng::files::writable_path() + kProbeFile;
    if (!eng::files::write_atomic(probe, "")) {
        err << "level_tools: writable folder " << writable << " does not take files\n";
        return kExitFailed;
    }
    fs::remove(probe, ec);

    // The packer's filler lines and the shuffled order draw from the generator; seeded once
    // from the wall clock as the game's start-up does, so each run draws anew.
    eng::srand(static_cast<unsigned>(eng::clock().wall_seconds()));

    ToolReport report;
    int restored = 0;
    bool stopped = false;
    if (command == "screenshots") {
        // The level starts and the opening scenes rewrite storage records; only the pictures
        // are left behind.
        const StorageSnapshot before(writable);
        stopped = !capture_all_levels(*tov_game, report, err);
        restored = before.restore("");
    } else if (command == "features") {
        const StorageSnapshot before(writable);
        report = LevelFeatures::of_dump_level_features(*tov_game);
        restored = before.restore(LevelFeatures::kOutputFile);
    } else if (command == "pack") {
        report = LevelPacker::of_pack_level_files(*tov_game);
    } else {
        report = LevelShuffler::of_shuffle_level_order(*tov_game);
    }
    check_levels(*tov_game, report);
    print_report(command, report, out, err);
    const auto& written = report.written;
    if (command == "shuffle" &&
        std::find(written.begin(), written.end(), LevelShuffler::kTableFile) != written.end()) {
        const std::optional<std::size_t> moved = moved_levels(
            eng::files::read_text(eng::files::writable_path() + LevelShuffler::kTableFile));
        if (moved && *moved == 0) {
            out << "shuffle: no level moved";
            if (report.levels <= static_cast<std::size_t>(LevelShuffler::kKeptLevels))
                out << " (the first " << LevelShuffler::kKeptLevels << " levels always keep their numbers)";
            out << "\n";
        } else if (moved) {
            out << "shuffle: " << *moved << " of " << report.levels << " levels got a new number\n";
        }
    }
    if (restored > 0)
        out << "undid " << restored << " change" << (restored == 1 ? "" : "s") << " the level starts made to "
            << "storage files in " << writable << "\n";
    if (command == "screenshots") {
        const std::size_t pictures = report.written.size();
        out << "screenshots: " << pictures << " picture" << (pictures == 1 ? "" : "s") << " of " << report.levels
            << " level" << (report.levels == 1 ? "" : "s") << " in " << eng::files::writable_path()
            << LevelScreenshots::kFolder << "\n";
    }
    if (stopped || !report.ok()) return kExitFailed;
    return report.warnings.empty() ? kExitOk : kExitWarnings;
}
