#pragma once
// Shared pieces of the fuzz drivers (tests/<folder>/*FuzzDriver.h), which both the fuzz
// targets under fuzz/targets/ and the tests that replay kept inputs run. Nothing here uses
// the test framework: the fuzz targets do not link it.
//
//   split(text, sep)        the pieces of a text between separators (empty ones kept)
//   Scratch                 a scratch asset folder and writable folder of the process, in
//                           memory where the machine allows it, removed at exit
//   FilesScope              the engine's asset roots and writable folder set for a scope and
//                           put back afterwards, so a replaying test leaves them as it found them
//   put_file(root, name, bytes)  writes a file below a folder, making its parents
//   tree_snapshot(folder)   every file below a folder with its size and a checksum, to show
//                           that a reader wrote nothing where it must not
//   DrawScope               the same random draws for the same input
//   difference(a, b)        where two texts part, for the report of a failed round trip
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Random.h"

namespace fuzzsupport {

inline std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        const std::size_t next = text.find(sep, at);
        if (next == std::string::npos) {
            out.push_back(text.substr(at));
            return out;
        }
        out.push_back(text.substr(at, next - at));
        at = next + sep.size();
    }
}

// Where two texts part: "at <offset>: ...<a's text there>... / ...<b's text there>...".
inline std::string difference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t from = i < 80 ? 0 : i - 80;
    return "at " + std::to_string(i) + ": ..." + a.substr(from, 240) + "... / ..." + b.substr(from, 240) + "...";
}

inline std::string project_assets() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return std::string(env && *env ? env : GAME_SOURCE_DIR) + "/assets";
}

// Removes everything inside a folder, keeping the folder.
inline void empty_folder(const std::string& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
}

// Writes the bytes as they are (a NUL included) to root/name, making the folders on the way.
inline void put_file(const std::string& root, const std::string& name, const std::string& bytes) {
    const std::filesystem::path p = std::filesystem::path(root) / name;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// One line per file below the folder: its relative name, size and a checksum of its bytes.
inline std::string tree_snapshot(const std::string& dir) {
    std::vector<std::string> lines;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = std::filesystem::relative(it->path(), dir, ec).string();
        if (!it->is_regular_file(ec)) {
            lines.push_back(name + "/");
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
        lines.push_back(name + " " + std::to_string(bytes.size()) + " " + std::to_string(h));
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The process's scratch folders for one driver: <root>/assets and <root>/writable.
class Scratch {
public:
    static const Scratch& of(const std::string& name) {
        // Kept for the whole process (the folders go at exit, the objects with the process).
        static auto* made = new std::vector<Scratch*>();
        for (const Scratch* s : *made)
            if (s->name_ == name) return *s;
        auto* s = new Scratch(name);
        made->push_back(s);
        static const bool cleanup = [] {
            std::atexit([] {
                std::error_code ec;
                for (const Scratch* s : *made) std::filesystem::remove_all(s->root, ec);
            });
            return true;
        }();
        (void)cleanup;
        return *s;
    }
    std::string root, assets, writable;

    // Both folders emptied.
    void clear() const {
        empty_folder(assets);
        empty_folder(writable);
    }

private:
    explicit Scratch(std::string name) : name_(std::move(name)) {
        // Saves are written through and synced: a folder in memory keeps runs fast.
        std::string in_memory = "/dev/shm/tovgame_" + name_ + "_XXXXXX";
        std::string on_disk = (std::filesystem::temp_directory_path() / ("tovgame_" + name_ + "_XXXXXX")).string();
        const char* made = mkdtemp(in_memory.data());
        if (!made) made = mkdtemp(on_disk.data());
        if (!made) std::abort();
        root = made;
        assets = root + "/assets";
        writable = root + "/writable";
        std::filesystem::create_directories(assets);
        std::filesystem::create_directories(writable);
    }
    std::string name_;
};

// Asset roots and writable folder for the scope; the previous ones come back afterwards.
class FilesScope {
public:
    FilesScope(std::vector<std::string> roots, const std::string& writable)
        : roots_(eng::files::asset_roots()), writable_(eng::files::writable_path()) {
        eng::files::set_asset_roots(std::move(roots));
        eng::files::set_writable_path(writable);
    }
    ~FilesScope() {
        eng::files::set_asset_roots(roots_);
        eng::files::set_writable_path(writable_);
    }
    FilesScope(const FilesScope&) = delete;
    FilesScope& operator=(const FilesScope&) = delete;

private:
    std::vector<std::string> roots_;
    std::string writable_;
};

// The same draws for the same input, so that every finding reproduces.
class DrawScope {
public:
    DrawScope() {
        eng::set_random_source([this] {
            state_ = state_ * 1103515245u + 12345u;
            return static_cast<int>((state_ >> 1) & 0x7fffffff);
        });
    }
    ~DrawScope() { eng::set_random_source({}); }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    std::uint32_t state_ = 12345;
};

}  // namespace fuzzsupport
