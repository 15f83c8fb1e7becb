/*
 * Keeps Unix time as an origin plus floored engine time, so setting the wall clock shifts only the
 * origin.
 */
#include "platform/engine/Clock.h"

#include <cmath>

namespace eng {

std::int64_t Clock::wall_seconds() const {
    return wall_origin_ + static_cast<std::int64_t>(std::floor(now_));
}

void Clock::set_wall_seconds(std::int64_t unix_seconds) {
    wall_origin_ = unix_seconds - static_cast<std::int64_t>(std::floor(now_));
}

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace eng
