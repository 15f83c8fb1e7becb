/*
 * Finds and reads files by name under the asset roots and the writable folder, and writes files
 * there by way of a temporary file. Names pass through resolve(), which accepts either a path
 * already inside an allowed folder or a relative name to try under each root. Lookups and reads
 * report failure as an empty result, writes as false. The roots, the writable path and the write
 * fault are process-wide state, and a fault stays set until it is changed.
 */
#include "platform/engine/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace eng::files {
namespace fs = std::filesystem;
namespace {

std::vector<std::string>& roots() {
    static std::vector<std::string> r;
    return r;
}
std::string& writable() {
    static std::string w = "./writable/";
    return w;
}
WriteFault g_fault = WriteFault::none;

std::string with_slash(std::string p) {
    if (p.empty()) return "./";
    if (p.back() != '/') p.push_back('/');
    return p;
}

bool has_dotdot(std::string_view name) {
    // Compares whole path components, so "a/../b" is caught but "a..b" is not.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// True when an absolute or root-relative path lies inside one of the allowed folders.
bool inside_allowed(std::string_view path) {
    // A NUL is refused because the system calls take C strings and would stop at it, opening
    // another path than the one checked.
    if (path.find('\0') != std::string_view::npos || has_dotdot(path)) return false;
    auto under = [&](const std::string& root) {
        // The closing slash keeps root "/data/a" from matching "/data/ab/x". The match is on text
        // alone: with the default folder, "./writable/x" is inside and "writable/x" is not. The
        // folder itself does not count as inside.
        std::string r = with_slash(root);
        return path.size() > r.size() && path.compare(0, r.size(), r) == 0;
    };
    if (under(writable())) return true;
    for (const auto& r : roots())
        if (under(r)) return true;
    return false;
}

bool is_regular(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string resolve(std::string_view name) {
    if (name.empty()) return {};
    // Returned without a check that it exists; full_path() does that.
    if (inside_allowed(name)) return std::string(name);
    if (!is_safe_relative(name)) return {};
    // Roots are tried in order and the first one with a regular file of that name wins, so an
    // earlier root overrides a later one.
    for (const auto& r : roots()) {
        std::string p = with_slash(r) + std::string(name);
        if (is_regular(p)) return p;
    }
    return {};
}

// Writes out the folder's entry for a file just renamed into it, so that the new file
// survives a power cut and not only a killed process. A file system that cannot sync a
// folder (EINVAL) has nothing more to write.
bool sync_folder_of(const std::string& path) {
    if (g_fault == WriteFault::sync_folder) return false;
    const std::string folder = fs::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

void set_asset_roots(std::vector<std::string> r) { roots() = std::move(r); }
void add_asset_root(std::string root) { roots().push_back(std::move(root)); }
const std::vector<std::string>& asset_roots() { return roots(); }

void set_writable_path(std::string path) { writable() = with_slash(std::move(path)); }
const std::string& writable_path() { return writable(); }

bool is_safe_relative(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    return !has_dotdot(name);
}

std::string full_path(std::string_view name) {
    std::string p = resolve(name);
    return (!p.empty() && is_regular(p)) ? p : std::string();
}

bool exists(std::string_view name) { return !full_path(name).empty(); }

std::string read_text(std::string_view name) {
    std::string p = full_path(name);
    // A missing file and an empty one both give an empty string; exists() tells them apart.
    if (p.empty()) return {};
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::uint8_t> read_bytes(std::string_view name) {
    std::string t = read_text(name);
    return std::vector<std::uint8_t>(t.begin(), t.end());
}

bool write_atomic(const std::string& path, std::string_view data) {
    if (!inside_allowed(path)) return false;
    fs::path target(path);
    // The temporary file sits in the target's folder, so the rename stays within one file system
    // and replaces the old file in a single step. A failure before that leaves the old content as
    // it was.
    std::string tmp = path + ".tmp";
    if (g_fault == WriteFault::open) return false;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    if (g_fault == WriteFault::write) {
        // Simulates a disk that fills up half way: a short temporary file is left behind.
        (void)!::write(fd, data.data(), data.size() / 2);
        ok = false;
    } else {
        std::size_t done = 0;
        // write() may take only part of the data: if 6 of 10 bytes go out, the next call starts at
        // byte 6.
        while (done < data.size()) {
            ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n <= 0) { ok = false; break; }
            done += static_cast<std::size_t>(n);
        }
    }
    // The data is synced before the rename, so the final name does not come to point at content
    // that has not reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && g_fault == WriteFault::rename) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // A false from here differs from the ones above: the rename is done and the new content is
    // already in place.
    return sync_folder_of(path);
}

bool make_dirs(const std::string& path) {
    // The writable folder is named separately because inside_allowed() does not accept a folder
    // itself.
    if (!inside_allowed(path) && path != writable()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The result comes from looking at the path, so a folder that was already there counts as
    // success.
    return fs::is_directory(path, ec);
}

void set_write_fault(WriteFault fault) { g_fault = fault; }

}  // namespace eng::files
