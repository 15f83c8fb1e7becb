// Level targets: the keys of the level text, the star thresholds, the score type from the
// settings file, the result of the level and the score.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/engine/Files.h"
#include "rules/LevelTargets.h"
#include "tests/support/TestEnv.h"

namespace {
namespace fs = std::filesystem;

// A temporary asset root holding only what a test writes into it.
class TargetsWithSettings : public ::testing::Test {
protected:
    // Builds the temporary root and points the file layer at it. If mkdtemp fails, the assertion
    // leaves SetUp early and the test body is skipped, but TearDown still runs, with root_ empty.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tovgame-targets-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of the string, and
        // tmpl holds the real directory name afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        // An output stream does not create missing directories, so config must exist before
        // write_settings opens a file in it.
        fs::create_directories(root_ / "config");
        eng::files::set_asset_roots({root_.string()});
    }
    // The asset roots outlive the test object, so they are set back before the directory goes
    // away; otherwise later tests in the same process would search a deleted root.
    void TearDown() override {
        eng::files::set_asset_roots({testsupport::asset_dir()});
        // With an error code remove_all does not throw, so a directory that cannot be deleted does
        // not turn into a test failure.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Opening truncates the file, so each call replaces the earlier settings. The stream is a
    // temporary that closes at the end of the statement, which puts the text on disk before the
    // next line builds a LevelTargets.
    void write_settings(const std::string& text) {
        std::ofstream(root_ / "config" / "apple_setting", std::ios::binary) << text;
    }
    fs::path root_;
};

// Nearly every key gets its own number, so a value stored in the wrong need shows up as a
// mismatch. A value stands between two copies of the same tag, and the line breaks between entries
// carry no meaning.
TEST(LevelTargetsTest, ReadsEveryKeyIntoItsNeed) {
    const std::string text = R"(
[target_score]5000[target_score]
[target_s0]1[target_s0][target_s3]4[target_s3][target_s7]8[target_s7]
[target_s12]12[target_s12][target_s13]13[target_s13]
[target_line]21[target_line][target_bomb]22[target_bomb][target_same]23[target_same]
[target_line_line]31[target_line_line][target_bomb_bomb]32[target_bomb_bomb]
[target_bomb_line]33[target_bomb_line][target_same_same]34[target_same_same]
[target_same_line]35[target_same_line][target_same_bomb]36[target_same_bomb]
[target_stone_0]40[target_stone_0][target_stone_1]41[target_stone_1]
[target_stone_10]42[target_stone_10][target_stone_20]43[target_stone_20]
[target_movestone]50[target_movestone][target_chocolate]51[target_chocolate]
[target_lock]52[target_lock][target_oil]53[target_oil][target_firefly]54[target_firefly]
[target_move_static_stone]55[target_move_static_stone]
[target_hard_move_stone]56[target_hard_move_stone]
[target_bottle]57[target_bottle][target_hardstone1]58[target_hardstone1]
[target_bigstone_type1]61[target_bigstone_type1][target_bigstone_type8]68[target_bigstone_type8]
[target_score_star3]9000[target_score_star3]
)";
    LevelTargets t(text);
    EXPECT_EQ(t.need_score, 5000);
    EXPECT_EQ(t.need_s0, 1);
    // A key that the text leaves out gives 0, which is_passed treats as nothing to do.
    EXPECT_EQ(t.need_s1, 0);
    EXPECT_EQ(t.need_s3, 4);
    EXPECT_EQ(t.need_s7, 8);
    EXPECT_EQ(t.need_s12, 12);
    EXPECT_EQ(t.need_s13, 13);
    EXPECT_EQ(t.need_line, 21);
    EXPECT_EQ(t.need_bomb, 22);
    EXPECT_EQ(t.need_same, 23);
    EXPECT_EQ(t.need_line_line, 31);
    EXPECT_EQ(t.need_bomb_bomb, 32);
    EXPECT_EQ(t.need_bomb_line, 33);
    EXPECT_EQ(t.need_same_same, 34);
    EXPECT_EQ(t.need_same_line, 35);
    EXPECT_EQ(t.need_same_bomb, 36);
    EXPECT_EQ(t.need_stone_0, 40);
    EXPECT_EQ(t.need_stone_1, 41);
    EXPECT_EQ(t.need_stone_10, 42);
    EXPECT_EQ(t.need_stone_20, 43);
    EXPECT_EQ(t.need_movestone, 50);
    EXPECT_EQ(t.need_chocolate, 51);
    EXPECT_EQ(t.need_lock, 52);
    EXPECT_EQ(t.need_oil, 53);
    EXPECT_EQ(t.need_firefly, 54);
    EXPECT_EQ(t.need_move_static_stone, 55);
    EXPECT_EQ(t.need_hard_move_stone, 56);
    EXPECT_EQ(t.need_bottle, 57);
    EXPECT_EQ(t.need_hardstone1, 58);
    EXPECT_EQ(t.need_bigstone_type1, 61);
    EXPECT_EQ(t.need_bigstone_type2, 0);
    EXPECT_EQ(t.need_bigstone_type8, 68);
    EXPECT_EQ(t.star3, 9000);
    // Needs that only the level start sets are never read from the text.
    EXPECT_EQ(t.need_jelly, 0);
    EXPECT_EQ(t.need_bear, 0);
    EXPECT_EQ(t.need_footcloth, 0);
    EXPECT_EQ(t.need_collect1, 0);
    // Initial state.
    EXPECT_EQ(t.score, 0);
    EXPECT_EQ(t.best, 0);
    EXPECT_EQ(t.stars, 0);
    // The one number in this group that does not start at zero.
    EXPECT_EQ(t.move_bonus, 2000);
    // Stays empty although the text names many targets, so the constructor alone does not fill it.
    EXPECT_TRUE(t.target_list.empty());
}

struct StarCase {
    const char* text;
    std::int64_t star1, star2, star3;
};

// The first star is 40 percent and the second 70 percent of the third, with the fraction dropped:
// 999 gives 399 and 699, and 1 gives 0 and 0. Star 1 and star 2 keys in the text are ignored, as
// the case with 5 and 6 shows.
TEST(LevelTargetsTest, StarThresholdsFollowFromTheThreeStarScore) {
    const StarCase cases[] = {
        {"[target_score_star3]1000[target_score_star3]", 400, 700, 1000},
        {"[target_score_star3]999[target_score_star3]", 399, 699, 999},
        {"[target_score_star1]5[target_score_star1][target_score_star2]6[target_score_star2]"
         "[target_score_star3]1000[target_score_star3]",
         400, 700, 1000},
        {"[target_score_star3]0[target_score_star3]", 0, 0, 0},
        {"", 0, 0, 0},
        {"[target_score_star3]1[target_score_star3]", 0, 0, 1},
        {"[target_score_star3]-1000[target_score_star3]", -400, -700, -1000},
    };
    for (const StarCase& c : cases) {
        LevelTargets t(c.text);
        EXPECT_EQ(t.star1, c.star1) << c.text;
        EXPECT_EQ(t.star2, c.star2) << c.text;
        EXPECT_EQ(t.star3, c.star3) << c.text;
    }
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// not a digit, so "12abc" is 12 and "1 2" is 1. Without digits the value is 0. A number too large
// for 64 bits is held at the nearest limit instead of wrapping.
TEST(LevelTargetsTest, ValuesReadAsTheirLeadingInteger) {
    struct Case {
        const char* value;
        std::int64_t need;
    };
    const Case cases[] = {
        {"30", 30},
        {" 30", 30},
        {"\r\n\t 30\r\n", 30},
        {"+7", 7},
        {"-3", -3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"1 2", 1},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<std::int64_t>::max()},
        {"123456789012345678901234567890", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        LevelTargets t(std::string("[target_lock]") + c.value + "[target_lock]");
        // The quotes in the message make blanks and empty values visible when a case fails.
        EXPECT_EQ(t.need_lock, c.need) << '"' << c.value << '"';
    }
}

// The star score is held at the 64-bit maximum. Multiplying that by 40 or 70 before dividing would
// overflow, and the lower thresholds could turn negative or fall out of order, which the three
// comparisons would catch.
TEST(LevelTargetsTest, HugeThreeStarScoreDoesNotOverflow) {
    LevelTargets t("[target_score_star3]99999999999999999999[target_score_star3]");
    EXPECT_EQ(t.star3, std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(t.star1, 0);
    EXPECT_GT(t.star2, t.star1);
    EXPECT_GT(t.star3, t.star2);
}

// Only 2 selects scoring by falls. Any other number here, and a file without the key, falls back
// to 1.
TEST_F(TargetsWithSettings, ScoreTypeComesFromTheSettingsFile) {
    struct Case {
        const char* settings;
        std::int64_t type;
    };
    const Case cases[] = {
        {"[game_score_type]2[game_score_type]", 2},
        {"[game_score_type] 2 [game_score_type]", 2},
        {"[game_score_type]3[game_score_type]", 1},
        {"[game_score_type]1[game_score_type]", 1},
        {"[game_score_type]0[game_score_type]", 1},
        {"[other]2[other]", 1},
    };
    for (const Case& c : cases) {
        // The constructor reads the score type, so the file must be written first. Every round
        // rewrites the same path, so settings kept from an earlier round would fail the next case.
        write_settings(c.settings);
        LevelTargets t("");
        EXPECT_EQ(t.score_type, c.type) << c.settings;
    }
}

// No settings are written, so the temporary root holds just an empty config directory.
TEST_F(TargetsWithSettings, MissingSettingsFileGivesNormalScoring) {
    LevelTargets t("[game_score_type]2[game_score_type]");  // the level text does not count
    EXPECT_EQ(t.score_type, 1);
}

// With all needs at 0 there is nothing left to reach, and a key such as moves_total does not count
// as a target.
TEST(LevelTargetsTest, LevelWithoutTargetsIsPassedAtOnce) {
    LevelTargets t("[moves_total]20[moves_total]");
    EXPECT_TRUE(t.is_passed());
}

TEST(LevelTargetsTest, IsPassedNeedsEveryTargetMet) {
    LevelTargets t("[target_s2]3[target_s2][target_lock]2[target_lock][target_score]100[target_score]");
    EXPECT_FALSE(t.is_passed());
    t.done_s2 = 3;
    t.done_lock = 2;
    EXPECT_FALSE(t.is_passed());  // the score is still missing
    // One point short of the 100 needed, so the next single point must tip the result.
    t.of_add_score(99);
    EXPECT_FALSE(t.is_passed());
    t.of_add_score(1);
    EXPECT_TRUE(t.is_passed());
    // The result is worked out anew on each call and not remembered: dropping a counter below its
    // need makes a passed level unpassed again.
    t.done_lock = 1;
    EXPECT_FALSE(t.is_passed());
}

TEST(LevelTargetsTest, EveryPairDecidesTheResult) {
    // Each need that the level start or the text can set blocks the result on its own.
    using Field = std::int64_t LevelTargets::*;
    const std::pair<Field, Field> pairs[] = {
        {&LevelTargets::need_jelly, &LevelTargets::done_jelly},
        {&LevelTargets::need_bear, &LevelTargets::done_bear},
        {&LevelTargets::need_footcloth, &LevelTargets::done_footcloth},
        {&LevelTargets::need_collect9, &LevelTargets::done_collect9},
        {&LevelTargets::need_bigstone_type8, &LevelTargets::done_bigstone_type8},
        {&LevelTargets::need_hardstone1, &LevelTargets::done_hardstone1},
        {&LevelTargets::need_bottle, &LevelTargets::done_bottle},
        {&LevelTargets::need_same_bomb, &LevelTargets::done_same_bomb},
        {&LevelTargets::need_s13, &LevelTargets::done_s13},
    };
    // One done out of two must block and two out of two must pass, with all other needs at 0. A
    // pair left out of the comparison in is_passed would pass at the first check and fail here.
    for (const auto& [need, done] : pairs) {
        LevelTargets t("");
        t.*need = 2;
        t.*done = 1;
        EXPECT_FALSE(t.is_passed());
        t.*done = 2;
        EXPECT_TRUE(t.is_passed());
    }
}

TEST(LevelTargetsTest, CountersWithoutNeedNeverDecide) {
    // The need becomes -5 and done_s1 is 0, which already exceeds it.
    LevelTargets t("[target_s1]-5[target_s1]");
    t.done_fish = 0;
    t.done_same_fish = 0;
    EXPECT_TRUE(t.is_passed());  // a negative need asks for nothing
}

TEST(LevelTargetsTest, AddScoreRaisesBestAndStars) {
    LevelTargets t("[target_score_star3]1000[target_score_star3]");
    // The thresholds are 400, 700 and 1000. A best above the current score must stay until the
    // score overtakes it, so 399 leaves it at 500 and 700 replaces it.
    t.best = 500;
    t.of_add_score(399);
    EXPECT_EQ(t.score, 399);
    EXPECT_EQ(t.best, 500);
    EXPECT_EQ(t.stars, 0);
    t.of_add_score(1);
    EXPECT_EQ(t.stars, 1);  // a score equal to a threshold reaches it
    t.of_add_score(300);
    EXPECT_EQ(t.score, 700);
    EXPECT_EQ(t.best, 700);
    EXPECT_EQ(t.stars, 2);
    t.of_add_score(299);
    EXPECT_EQ(t.stars, 2);
    t.of_add_score(1);
    EXPECT_EQ(t.stars, 3);
    t.of_add_score(-600);  // a growing cover can take score away; stars stay
    EXPECT_EQ(t.score, 400);
    EXPECT_EQ(t.best, 1000);
    EXPECT_EQ(t.stars, 3);
}

// All three thresholds are 0 and a score of 0 reaches them, but stars are worked out in
// of_add_score, so they stay at 0 until it is first called, even with 0 points.
TEST(LevelTargetsTest, ZeroThreeStarScoreGivesThreeStarsOnTheFirstScore) {
    LevelTargets t("");
    EXPECT_EQ(t.stars, 0);
    t.of_add_score(0);
    EXPECT_EQ(t.stars, 3);
}

TEST(LevelTargetsTest, ScoreSaturatesInsteadOfWrapping) {
    LevelTargets t("");
    t.of_add_score(std::numeric_limits<std::int64_t>::max());
    // Five more points would wrap a signed 64-bit sum to a negative score, so the addition has to
    // stop at the limit.
    t.of_add_score(5);
    EXPECT_EQ(t.score, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(t.best, std::numeric_limits<std::int64_t>::max());
}

TEST(LevelTargetsTest, LeftCountsFollowTheDisplayList) {
    LevelTargets t("[target_s2]10[target_s2][target_lock]5[target_lock][target_score]100[target_score]");
    t.done_s2 = 4;
    t.done_lock = 7;  // more than needed counts as met
    t.of_add_score(30);
    // The order is that of the display list, not of the text: score first with 100 - 30 = 70, then
    // the symbol with 10 - 4 = 6, then the lock, where 5 - 7 is raised to 0.
    EXPECT_EQ(t.of_get_left_counts(), (std::vector<int>{70, 6, 0}));
}

}  // namespace
