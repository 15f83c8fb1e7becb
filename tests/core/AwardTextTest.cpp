/*
 * Feeds award texts to PlayerItems::of_award_by_string and checks the coins, lives, boosters and
 * unlimited-life time that result. The parameterised test builds a fresh PlayerItems for each row
 * under a fixed clock and also checks that the saved file matches the object. A separate test
 * covers further booster names with file writing switched off.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/TF.h"
#include "core/PlayerItems.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

struct AwardCase {
    const char* text;
    std::int64_t coins;      // after, from 100
    std::int64_t lives;      // after, from `lives_before`
    std::int64_t hammer;     // after, from 1
    std::int64_t bomb;       // after, from 1
    std::int64_t unlimited;  // seconds of unlimited lives after (from `unlimited_before`)
    // The defaults let a row leave out its last values; they come last because rows are filled by
    // position.
    std::int64_t lives_before = 5;
    std::int64_t unlimited_before = -1;  // seconds left before, below 0: none
};

class AwardTextTest : public testsupport::TempWritableTest,
                      public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardTextTest, GrantsEveryWellFormedEntryAndSaves) {
    const AwardCase& c = GetParam();
    // Must precede the award, because the end of unlimited lives is reckoned from the current
    // time.
    eng::clock().set_wall_seconds(kNow);
    PlayerItems p;
    p.lives = c.lives_before;
    p.unlimited_life_end = c.unlimited_before < 0 ? 0 : kNow + c.unlimited_before;
    p.of_award_by_string(c.text);
    EXPECT_EQ(p.coins, c.coins) << c.text;
    EXPECT_EQ(p.lives, c.lives) << c.text;
    EXPECT_EQ(p.of_get_magic("hammer")->count, c.hammer) << c.text;
    EXPECT_EQ(p.of_get_magic("bomb")->count, c.bomb) << c.text;
    // An end already past reads as -1, while an end exactly at kNow reads as 0, which is what
    // "life_unlimited,0" leaves.
    EXPECT_EQ(p.unlimited_life_end < kNow ? -1 : p.unlimited_life_end - kNow, c.unlimited)
        << c.text;
    EXPECT_EQ(TF::read_string(PlayerItems::kFileName), p.of_to_text()) << c.text;  // always saved
}

// A bad entry is skipped without stopping the rest: in "bomb,1;;hammer,x,y;bomb,4" the bombs go 1
// + 1 + 4 = 6 and the hammer stays at 1. Leading digits count, so "12x" adds 12, and a huge number
// stops at INT64_MAX. Unlimited time extends what is left: 1800 seconds plus 2 hours gives 9000,
// and lives are filled to 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, AwardTextTest,
    ::testing::Values(
        AwardCase{"", 100, 5, 1, 1, -1},
        AwardCase{";", 100, 5, 1, 1, -1},
        AwardCase{"coin_big,100;coin_big,50", 250, 5, 1, 1, -1},
        AwardCase{"coin_normal,7;coin_little,3", 110, 5, 1, 1, -1},
        AwardCase{"coin_big,-5", 100, 5, 1, 1, -1},
        AwardCase{"coin_big,abc", 100, 5, 1, 1, -1},
        AwardCase{"coin_big,12x", 112, 5, 1, 1, -1},
        AwardCase{"hammer,1,2", 100, 5, 1, 1, -1},
        AwardCase{"hammer", 100, 5, 1, 1, -1},
        AwardCase{"Hammer,1", 100, 5, 1, 1, -1},
        AwardCase{"ONLY_SHOW:coin_big,30", 100, 5, 1, 1, -1},
        AwardCase{"hammer,2;bomb,2", 100, 5, 3, 3, -1},
        AwardCase{"bomb,1;;hammer,x,y;bomb,4", 100, 5, 1, 6, -1},
        AwardCase{"coin_big,99999999999999999999999", INT64_MAX, 5, 1, 1, -1},
        AwardCase{"life_one,1", 100, 5, 1, 1, -1},
        AwardCase{"life_one,1", 100, 5, 1, 1, -1, 7},  // above the maximum: set to it
        AwardCase{"life_one,2", 100, 4, 1, 1, -1, 2},
        AwardCase{"life_unlimited,2", 100, 5, 1, 1, 2 * 3600 + 1800, 1, 1800},
        AwardCase{"life_unlimited,2", 100, 5, 1, 1, 2 * 3600, 3},
        AwardCase{"life_unlimited,0", 100, 5, 1, 1, 0, 2},
        AwardCase{"life_unlimited,1;coin_little,50", 150, 5, 1, 1, 3600}));

TEST(AwardTextBoosters, EveryBoosterNameAddsToItsOwnRecord) {
    PlayerItems p;
    // The award still takes effect in memory when its save cannot open the file. The fault is
    // global, so it must be cleared before any later test writes.
    eng::files::set_write_fault(eng::files::WriteFault::open);  // no file needed here
    p.of_award_by_string("coin_big,3000;beforesame,1;beforebombbomb,2;same,3;beforelineline,4");
    eng::files::set_write_fault(eng::files::WriteFault::none);
    EXPECT_EQ(p.coins, 3100);
    // The amounts differ, so a name that reached the wrong record would show: 1 + 1 = 2 here, then
    // 3, 4 and 5.
    EXPECT_EQ(p.of_get_magic("beforesame")->count, 2);
    EXPECT_EQ(p.of_get_magic("beforebombbomb")->count, 3);
    EXPECT_EQ(p.of_get_magic("same")->count, 4);
    EXPECT_EQ(p.of_get_magic("beforelineline")->count, 5);
    EXPECT_EQ(p.of_get_magic("hammer")->count, 1);
}

}  // namespace
