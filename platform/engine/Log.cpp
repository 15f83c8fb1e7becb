#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
constexpr std::size_t kKeep = 1000;
std::vector<std::string>& lines() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
bool g_echo = true;
}  // namespace

void log(const char* tag, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    if (format) std::vsnprintf(buf, sizeof buf, format, args);
    else buf[0] = 0;
    va_end(args);
    std::string line = std::string(tag ? tag : "") + ": " + buf;
    if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    auto& v = lines();
    if (v.size() >= kKeep) v.erase(v.begin(), v.begin() + static_cast<long>(kKeep / 2));
    v.push_back(std::move(line));
}

const std::vector<std::string>& log_lines() { return lines(); }
void clear_log() { lines().clear(); }
void set_log_echo(bool on) { g_echo = on; }

}  // namespace eng
