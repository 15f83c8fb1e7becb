// The soak of the game: every level of set 001 played to its end by the host's simulated
// player, in one run from level 1 to 40 through the real level-end flow and next-level path,
// for several seeds. After each level: a result was reached, the board was never locked
// for 30 s of game time with nothing pending, the nodes made during the level and its end
// were all freed once their screens had gone, and the holdings and the level progress read
// back from the writable folder as the game holds them (the player's own checks, each a
// fault of the level's result).
//
// A seed that once failed stays below as a regression case, with the levels it needs.
// Labelled "soak" (its own program): ctest -L soak runs it alone, ctest -LE soak leaves it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/LevelPlayer.h"
#include "tests/app/GameHostFixture.h"

namespace {
using apptest::GameHostTest;

struct SoakCase {
    std::uint32_t seed;
    int first_level;
    int count;
    const char* why;  // for a regression case: what once went wrong
};

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << "seed " << c.seed << ", levels " << c.first_level << " to " << c.first_level + c.count - 1 << " (" << c.why
        << ")";
}

std::string name_of(const testing::TestParamInfo<SoakCase>& info) {
    return "seed_" + std::to_string(info.param.seed) + "_levels_" + std::to_string(info.param.first_level) + "_to_" +
           std::to_string(info.param.first_level + info.param.count - 1);
}

class LevelSoakTest : public GameHostTest, public testing::WithParamInterface<SoakCase> {};

TEST_P(LevelSoakTest, EveryLevelPlaysToAResultAndLeavesNothingBehind) {
    const SoakCase& c = GetParam();
    std::vector<LevelResult> results;
    const int status = run({"--level", std::to_string(c.first_level), "--count", std::to_string(c.count), "--seed",
                            std::to_string(c.seed), "--quiet"},
                           &results);
    EXPECT_EQ(status, GameHost::kExitOk) << out_.str() << err_.str();
    ASSERT_EQ(results.size(), static_cast<std::size_t>(c.count)) << out_.str();
    int won = 0;
    double seconds = 0, longest_lock = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const LevelResult& r = results[i];
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(r.level, c.first_level + static_cast<int>(i));
        EXPECT_TRUE(r.reached_result()) << r.reason;
        EXPECT_LE(r.longest_lock, LevelPlayer::kStuckSeconds);
        for (const std::string& fault : r.faults) ADD_FAILURE() << "fault: " << fault;
        won += r.end == LevelResult::End::won;
        seconds += r.seconds;
        longest_lock = std::max(longest_lock, r.longest_lock);
    }
    std::cout << "seed " << c.seed << ": " << results.size() << " levels, " << won << " won, " << seconds
              << " s of play, longest lock with nothing pending " << longest_lock << " s\n"
              << out_.str();
}

// Seeds of the soak, and below them the regression cases: a seed whose run once failed, with
// the levels up to the one that failed (the run goes from its first level, as the failure
// came after the levels before it) and what went wrong.
const SoakCase kCases[] = {
    {1, 1, 40, "soak"},
    {2, 1, 40, "soak"},
    {3, 1, 40, "soak"},
    {4, 1, 40, "soak"},
};

INSTANTIATE_TEST_SUITE_P(Set001, LevelSoakTest, testing::ValuesIn(kCases), name_of);

}  // namespace
