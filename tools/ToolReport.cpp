/*
 * Resolves names against the writable folder and files each outcome in the report's lists, where
 * one failed entry turns ok() false.
 */
#include "tools/ToolReport.h"

#include <string_view>

#include "platform/engine/Files.h"

bool ToolReport::write(const std::string& name, const std::string& text) {
    const std::size_t nul = text.find('\0');
    // The view copies nothing; "ab\0cd" writes two bytes, a leading NUL an empty file.
    const std::string_view data =
        std::string_view(text).substr(0, nul == std::string::npos ? text.size() : nul);
    const bool ok = eng::files::write_atomic(eng::files::writable_path() + name, data);
    (ok ? written : failed).push_back(name);
    return ok;
}

bool ToolReport::make_folder(const std::string& name) {
    const bool ok = eng::files::make_dirs(eng::files::writable_path() + name);
    // Success goes unrecorded, since callers count `written` as files.
    if (!ok) failed.push_back(name);
    return ok;
}
