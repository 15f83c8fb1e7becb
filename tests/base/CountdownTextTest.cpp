/*
 * Runs countdown_text over a table of second counts: hours appear from 3600 on, minutes are padded
 * only behind hours, negative counts show as 0:00 and huge ones are capped.
 */
#include "base/CountdownText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(CountdownText, MinutesThenHours) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {59, "0:59"},
        {61, "1:01"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {86399, "23:59:59"},
        {360000, "100:00:00"},
        {-5, "0:00"},
        {std::numeric_limits<std::int64_t>::min(), "0:00"},
        {std::numeric_limits<std::int64_t>::max(), "596523:14:07"},  // 2^31 - 1 seconds
    };
    for (const auto& c : cases) EXPECT_EQ(countdown_text(c.seconds), c.text) << c.seconds;
}

}  // namespace
