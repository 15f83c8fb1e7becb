#pragma once
// printf-style formatting into a string, for the hosts' transcripts and reports.
#include <string>

namespace app_text {

// Formats as std::snprintf does; a result longer than 1023 bytes is cut there.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace app_text
