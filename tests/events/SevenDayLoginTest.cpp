/*
 * Checks which day of the login row is due, given the claim stored in a file and the two day
 * numbers that the Java side answers. Each case sets both anew before asking, because
 * of_get_login_day() takes only the screen flag and reads the rest itself.
 */
#include "events/SevenDayLogin.h"

#include <gtest/gtest.h>

#include <string>

#include "base/TF.h"
#include "tests/events/EventFixtures.h"

namespace {

// Year, month and day packed in one number compare in date order, but subtracting 1 fails on the
// first of a month. That's why yesterday is a separate answer.
constexpr std::int64_t kToday = 20260105;
constexpr std::int64_t kYesterday = 20260104;

class SevenDayLoginTest : public eventtest::EventTest {
protected:
    static std::string claim(std::int64_t box, std::int64_t day) {
        return TF::create_key(SevenDayLogin::kKeyLastBox, box) +
               TF::create_key(SevenDayLogin::kKeyClaimDay, day);
    }
};

TEST_F(SevenDayLoginTest, LoginDay) {
    struct Case {
        const char* what;
        std::string file;  // "" = no file
        bool tiny;
        bool java_missing;
        std::int64_t day;
    };
    // A claim from yesterday gives its box + 1, an older one starts again at 1, and one from today
    // or later gives 0. A box below 1 counts as none. On a tiny screen a single claim, however
    // old, ends the row.
    const Case cases[] = {
        {"first ever opening", "", false, false, 1},
        {"box 3 yesterday", claim(3, kYesterday), false, false, 4},
        {"box 3 two days ago", claim(3, 20260103), false, false, 1},
        {"taken today", claim(3, kToday), false, false, 0},
        {"a claim dated after today", claim(2, 20260210), false, false, 0},
        {"box 7 yesterday (the dialog caps 8 to 7)", claim(7, kYesterday), false, false, 8},
        {"box 0 yesterday", claim(0, kYesterday), false, false, 1},
        {"negative box yesterday", claim(-4, kYesterday), false, false, 1},
        {"no box recorded, yesterday", TF::create_key(SevenDayLogin::kKeyClaimDay, kYesterday),
         false, false, 1},
        {"unreadable file", "garbage", false, false, 1},
        {"tiny screen, first time", "", true, false, 1},
        {"tiny screen, taken once ever", claim(1, 20000101), true, false, 0},
        {"no Java day: nothing is due", claim(1, 20250101), false, true, 0},
        {"no Java day, no claim", "", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the methods marked missing by an earlier case.
        java->reset();
        java->answer_long("of_get_today_number", kToday);
        java->answer_long("of_get_yesterday_number", kYesterday);
        if (c.java_missing) {
            java->set_missing("of_get_today_number");
            java->set_missing("of_get_yesterday_number");
        }
        store(SevenDayLogin::kFileName, c.file);
        EXPECT_EQ(SevenDayLogin::of_get_login_day(c.tiny), c.day);
    }
}

}  // namespace
