#include "tools/LevelToolsCommand.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <system_error>

#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"
#include "tools/LevelShuffler.h"
#include "tools/ToolReport.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kListAsset = "screen/guanqia_config/model_001";
constexpr const char* kProbeFile = ".level_tools_probe";
// Storage files are small; anything bigger is no record a level start writes.
constexpr std::uintmax_t kMaxSnapshotBytes = 1u << 20;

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

}  // namespace

std::string LevelToolsCommand::usage() {
    return "usage: level_tools <features|pack|shuffle> <asset folder> <writable folder>\n"
           "  features  one line per level of set 001: budget, target pictures, board features\n"
           "            (" + std::string(LevelFeatures::kOutputFile) + ")\n"
           "  pack      packed level files (" + LevelPacker::kFolder + "guanqia_001_NNNN.level)\n"
           "  shuffle   levels after 120 renumbered within blocks (" + LevelShuffler::kFolder +
           ", table " + LevelShuffler::kTableFile + ")\n";
}

int LevelToolsCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help" || args[0] == "help")) {
        out << usage();
        return kExitOk;
    }
    if (args.size() != 3) {
        err << usage();
        return kExitUsage;
    }
    const std::string& command = args[0];
    if (command != "features" && command != "pack" && command != "shuffle") {
        err << "level_tools: unknown tool '" << command << "'\n" << usage();
        return kExitUsage;
    }

    const std::string assets = absolute_folder(args[1]);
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
    const std::string writable = absolute_folder(args[2]);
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
    if (command == "features") {
        const StorageSnapshot before(writable);
        report = LevelFeatures::of_dump_level_features(*tov_game);
        restored = before.restore(LevelFeatures::kOutputFile);
    } else if (command == "pack") {
        report = LevelPacker::of_pack_level_files(*tov_game);
    } else {
        report = LevelShuffler::of_shuffle_level_order(*tov_game);
    }
    print_report(command, report, out, err);
    if (restored > 0)
        out << "undid " << restored << " change" << (restored == 1 ? "" : "s") << " the level starts made to "
            << "storage files in " << writable << "\n";
    return report.ok() ? kExitOk : kExitFailed;
}
