#pragma once
// ToolReport: what one run of a level-authoring tool did. The home layer ignores it; the
// designers' command line prints it. Every file a tool writes goes through `write`, so a
// file that could not be written is listed instead of being lost without a word.
#include <cstddef>
#include <string>
#include <vector>

struct ToolReport {
    std::size_t levels = 0;             // list entries the tool went through
    std::vector<std::string> written;   // names inside the writable folder, in writing order
    std::vector<std::string> failed;    // names that could not be written
    std::vector<std::string> warnings;  // levels the tool could not use as they are

    bool ok() const { return failed.empty(); }

    // Writes `text` (up to its first NUL, as every storage file) as the whole file `name`
    // inside the writable folder, atomically, and records the outcome.
    bool write(const std::string& name, const std::string& text);
    // Creates the folder `name` (and its parents) inside the writable folder; a folder that
    // cannot be made is recorded as failed.
    bool make_folder(const std::string& name);
};
