#pragma once
// WritableFolder: the writable folder of one run of the game host, where the game keeps
// its saved state.
//
// Without a folder named, a run gets a fresh temporary folder of its own, removed when the
// run ends, so what a run prints never depends on what an earlier run saved. A named folder
// is created (with its parents) when missing and kept; the game reads the state saved in
// it. Either way the folder must take files: a run that could not save is refused before
// the game starts, rather than played on without saving.
#include <cstddef>
#include <optional>
#include <string>

class WritableFolder {
public:
    // The folder `requested` (relative to the working folder), or a fresh temporary folder
    // when it is empty. Empty when the folder cannot be created or does not take files;
    // `error` then says which folder and why.
    static std::optional<WritableFolder> open(const std::string& requested, std::string& error);

    WritableFolder(WritableFolder&& other) noexcept;
    WritableFolder& operator=(WritableFolder&& other) noexcept;
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;
    // Removes a temporary folder with everything in it; a named folder stays.
    ~WritableFolder();

    // Absolute path, without a trailing '/'.
    const std::string& path() const { return path_; }
    // A temporary folder made for this run.
    bool temporary() const { return temporary_; }
    // Files that were in the folder when it was opened: the saved state the game reads.
    std::size_t saved_files() const { return saved_files_; }

private:
    void remove_temporary();
    WritableFolder(std::string path, bool temporary, std::size_t saved_files)
        : path_(std::move(path)), temporary_(temporary), saved_files_(saved_files) {}

    std::string path_;
    bool temporary_ = false;
    std::size_t saved_files_ = 0;
};
