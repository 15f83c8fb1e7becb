/*
 * Opens a folder for one run and proves it usable by writing and deleting a small probe file. An
 * empty request makes a uniquely named temporary folder; another request is made absolute and
 * created if needed. The resulting object owns its temporary folder: a move hands that ownership
 * on, and the owner deletes the folder when it is destroyed or assigned over.
 */
#include "app/WritableFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
namespace fs = std::filesystem;

// A file the check writes and removes again; the game's own files have other names.
constexpr const char* kProbeFile = ".game_host_probe";

// Counts regular files directly in the folder, not in subfolders; a listing error ends the count
// at what was reached.
std::size_t count_files(const fs::path& folder) {
    std::size_t n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec)) ++n;
    }
    return n;
}

// Whether a file can be made, written and removed in the folder, as the game's saves do.
std::string write_problem(const fs::path& folder) {
    const fs::path probe = folder / kProbeFile;
    {
        // Cleared first, so that an error code left by an earlier call is not reported as the
        // cause.
        errno = 0;
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return std::string("cannot create a file in it: ") + (errno ? std::strerror(errno) : "refused");
        out << "probe";
        // Closing flushes the buffered bytes, so a full disk shows in the stream state tested
        // next.
        out.close();
        if (!out) return std::string("cannot write a file in it: ") + (errno ? std::strerror(errno) : "refused");
    }
    std::error_code ec;
    fs::remove(probe, ec);
    if (ec) return "cannot remove a file from it: " + ec.message();
    return "";
}

}  // namespace

std::optional<WritableFolder> WritableFolder::open(const std::string& requested, std::string& error) {
    error.clear();
    std::error_code ec;
    if (requested.empty()) {
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string tmpl = (base / "game_host-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, so tmpl holds the real name
        // from here on.
        if (::mkdtemp(tmpl.data()) == nullptr) {
            error = "cannot make a temporary writable folder in " + base.string();
            return std::nullopt;
        }
        WritableFolder folder(tmpl, true, 0);
        if (const std::string problem = write_problem(tmpl); !problem.empty()) {
            error = "temporary writable folder " + tmpl + ": " + problem;
            return std::nullopt;  // the destructor removes it
        }
        // Returned by move, which empties the local object; otherwise its destructor would delete
        // the folder just made.
        return folder;
    }

    fs::path path = fs::absolute(fs::path(requested), ec).lexically_normal();
    if (ec) path = requested;
    std::string shown = path.string();
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
        error = "writable folder " + shown + " is not a folder (a file of that name is in the way)";
        return std::nullopt;
    }
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        error = "cannot create writable folder " + shown + (ec ? ": " + ec.message() : "");
        return std::nullopt;
    }
    if (const std::string problem = write_problem(path); !problem.empty()) {
        error = "writable folder " + shown + " does not take files: " + problem;
        return std::nullopt;
    }
    // Counted after the probe is gone, so the probe is not taken for a saved file.
    return WritableFolder(shown, false, count_files(path));
}

WritableFolder::WritableFolder(WritableFolder&& other) noexcept
    : path_(std::move(other.path_)), temporary_(other.temporary_), saved_files_(other.saved_files_) {
    other.path_.clear();
    other.temporary_ = false;
}

WritableFolder& WritableFolder::operator=(WritableFolder&& other) noexcept {
    if (this != &other) {
        // Must run before path_ is overwritten, or the old temporary folder would be left behind.
        // The test above keeps a self-move from deleting its own folder.
        remove_temporary();
        path_ = std::move(other.path_);
        temporary_ = other.temporary_;
        saved_files_ = other.saved_files_;
        other.path_.clear();
        other.temporary_ = false;
    }
    return *this;
}

WritableFolder::~WritableFolder() { remove_temporary(); }

void WritableFolder::remove_temporary() {
    if (!temporary_ || path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    temporary_ = false;
}
