#pragma once
// File access of the engine: asset search roots (read only) and one writable folder.
// Asset names are relative paths such as "config/apple_setting"; they are looked up in the
// roots in order. A name that would leave its root (an absolute path, a ".." step, a NUL
// byte) is refused: it reads as missing. Reads of missing files give empty results, never
// an error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Asset search roots, searched in order. Each is a folder path.
void set_asset_roots(std::vector<std::string> roots);
void add_asset_root(std::string root);
const std::vector<std::string>& asset_roots();

// The writable folder; the returned path always ends with '/'. The default is "./writable/".
void set_writable_path(std::string path);
const std::string& writable_path();

// True when the name is a safe relative name (no absolute path, no "..", no NUL, not empty).
bool is_safe_relative(std::string_view name);

// Full path of an asset: the first root holding it, or of a file below the writable folder
// when the name is a full path inside it. Empty when not found or refused.
std::string full_path(std::string_view name);
bool exists(std::string_view name);

// Whole-file reads of an asset name or of a full path returned by full_path() or built from
// writable_path(). Empty when missing, unreadable or refused.
std::string read_text(std::string_view name);
std::vector<std::uint8_t> read_bytes(std::string_view name);

// Writes a whole file atomically: the data goes to a temporary file in the same folder,
// which is flushed, closed and then renamed over the target, and then the folder is synced,
// so the new file survives a power cut. On a failure before the rename the old file stays as
// it was and false is returned; when only the folder cannot be synced, the new file is in
// place but false still says it may not survive a power cut. The path must lie inside the
// writable folder.
bool write_atomic(const std::string& path, std::string_view data);

// Creates a folder (and its parents) inside the writable folder; true when it exists after.
bool make_dirs(const std::string& path);

// Test seam: makes the next write_atomic() calls fail at a given step.
enum class WriteFault { none, open, write, rename, sync_folder };
void set_write_fault(WriteFault fault);

}  // namespace eng::files
