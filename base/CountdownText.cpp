/*
 * Clamps the time to 0..INT_MAX, then splits it by division and remainder: 3725 seconds reads
 * "1:02:05" and 75 reads "1:15".
 */
#include "base/CountdownText.h"

#include <algorithm>
#include <climits>
#include <cstdio>

std::string countdown_text(std::int64_t seconds) {
    const int s = static_cast<int>(std::clamp<std::int64_t>(seconds, 0, INT_MAX));
    char buf[64];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%01d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%01d:%02d", s / 60, s % 60);
    return buf;
}
