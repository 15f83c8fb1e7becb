/*
 * Formats in a single pass through a fixed stack buffer, without measuring the length first.
 */
#include "app/Format.h"

#include <cstdarg>
#include <cstdio>

namespace app_text {

std::string format(const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

}  // namespace app_text
