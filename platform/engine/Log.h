#pragma once
// Logging with a tag: log("main", "started %d", n). Lines go to stderr (unless echo is
// off) and the last 1000 are kept for tests.
#include <string>
#include <vector>

namespace eng {

void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines kept so far, each "tag: message".
const std::vector<std::string>& log_lines();
void clear_log();
// Echo to stderr on (default) or off.
void set_log_echo(bool on);

}  // namespace eng
