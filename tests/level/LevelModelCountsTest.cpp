// Level model: board counts for the targets counted at level start.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelModel.h"
#include "tests/level/LevelFixtures.h"

namespace {

using levelfixture::fill;
using levelfixture::level;
using levelfixture::section;

TEST(LevelModelCounts, FootclothNeedCoversWholeBoard) {
    // 5 x 8 = 40 board cells with one footcloth cell.
    LevelModel with(level(5, 8, section("map", fill(5, 8, '1')) + section("footcloth", "00000000\n00000000\n00000000\n00000000\n00100000")));
    EXPECT_EQ(with.of_count_footcloth_need(), 40);
    EXPECT_EQ(with.of_count_footcloth_done(), 1);
    LevelModel without(level(5, 8, section("map", fill(5, 8, '1'))));
    EXPECT_EQ(without.of_count_footcloth_need(), 0);
    EXPECT_EQ(without.of_count_footcloth_done(), 0);
    without.cell_at(2, 2)->footcloth = 2;  // any footcloth counts as done
    EXPECT_EQ(without.of_count_footcloth_done(), 1);
    EXPECT_EQ(without.of_count_footcloth_need(), 0);
}

TEST(LevelModelCounts, JellyAndBears) {
    LevelModel m(level(4, 3, section("map", "111\n111\n110\n111") + section("jelly", "100\n020\n001\n000")));
    EXPECT_EQ(m.of_count_jelly(), 2);  // the non-board cell loses its jelly
    m.cell_at(0, 0)->bear_origin_flag = 1;
    m.cell_at(0, 1)->bear_origin = {0, 0};
    EXPECT_EQ(m.of_count_jelly_bear(), 1);
}

// A covering at (1, 1) over a locked candy of collect type 3; another locked candy of type
// 3 at (0, 0); jelly under the cover stays on the main cell.
const std::string kCovered = level(4, 3,
                                   section("map", fill(4, 3, '1')) + section("symbol", "z,z,z\nz,z,z\nz,2,z\n1,z,z") +
                                       section("lock", "000\n000\n010\n100") + section("collect_type", "000\n000\n030\n300") +
                                       section("jelly", "000\n000\n010\n000") + section("covering", "1,1,1,1,2,5"),
                                   5, "[target_lock_auto]2[target_lock_auto]\r\n[target_lock]5[target_lock]\r\n");

TEST(LevelModelCounts, CoveredCellCountsWhatLiesUnder) {
    LevelModel m(kCovered);
    ASSERT_EQ(m.cell_at(1, 1)->covered, 1);
    ASSERT_EQ(m.cell_at(1, 1)->sub_kind, obstacle_kind::cover_piece);
    std::int64_t need = -1;
    EXPECT_EQ(m.of_cal_target_collect(3, need), 2);
    EXPECT_EQ(need, 2);
    EXPECT_EQ(m.of_cal_target_collect(4, need), 0);
    EXPECT_EQ(need, 0);  // always written
    std::int64_t locks = 5;
    EXPECT_EQ(m.of_cal_target_lock(kCovered, locks), 2);
    EXPECT_EQ(locks, 2);
    EXPECT_EQ(m.of_count_jelly(), 1);  // jelly counts the main grid
    // The cover piece itself is an obstacle of sub-kind 80: no stone family counts it.
    std::int64_t stones = 7;
    EXPECT_EQ(m.of_cal_target_stone_0(kCovered + "[target_stone_0_auto]", stones), 0);
    EXPECT_EQ(stones, 0);
}

TEST(LevelModelCounts, AutoTagsPresentAndAbsent) {
    const std::string no_tags = level(4, 3, section("map", fill(4, 3, '1')) + section("symbol", "z,z,z\nz,z,z\nz,z,z\nz,z,z"));
    LevelModel m(no_tags);
    std::int64_t need = 5;
    EXPECT_EQ(m.of_cal_target_lock(no_tags, need), 0);
    EXPECT_EQ(need, 5);  // the need of "target_lock" stays
    const std::string tagged = no_tags + "[target_lock_auto]";
    EXPECT_EQ(m.of_cal_target_lock(tagged, need), 0);
    EXPECT_EQ(need, 0);  // a board without locks sets the need to 0
}

TEST(LevelModelCounts, FamilyMembers) {
    const std::string text = level(4, 5,
                                   section("map", fill(4, 5, '1')) +
                                       section("symbol", "z,z,z,z,z\ng,z,a,f,z\nh,j,n,w,z\nx,2,z,z,z") +
                                       section("firefly", "00000\n00000\n00000\n00320") +
                                       section("move_static_stone", "00300\n00000\n00000\n00000") +
                                       section("hard_move_stone", "00020\n00000\n00000\n00000") +
                                       section("hardstone", "00000\n00003\n00000\n00000") +
                                       section("oil", "00000\n00000\n00000\n01000"));
    LevelModel m(text);
    const std::string all =
        "[target_stone_0_auto][target_stone_1_auto][target_stone_10_auto][target_stone_20_auto]"
        "[target_movestone_auto][target_chocolate_auto][target_oil_auto][target_firefly_auto]"
        "[target_move_static_stone_auto][target_hard_move_stone_auto][target_hardstone1_auto]"
        "[target_bottle_auto]";
    std::int64_t out = -1;
    EXPECT_EQ(m.of_cal_target_stone_0(all, out), 1);
    EXPECT_EQ(m.of_cal_target_stone_1(all, out), 1);
    EXPECT_EQ(m.of_cal_target_stone_10(all, out), 1);  // the anchor piece only
    EXPECT_EQ(m.of_cal_target_stone_20(all, out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(m.of_cal_target_chocolate(all, out), 1);
    EXPECT_EQ(m.of_cal_target_movestone(all, out), 1);
    EXPECT_EQ(m.of_cal_target_bottle(all, out), 1);
    EXPECT_EQ(m.of_cal_target_oil(all, out), 1);
    EXPECT_EQ(m.of_cal_target_firefly(all, out), 5);  // hit points 3 and 2
    EXPECT_EQ(out, 5);
    EXPECT_EQ(m.of_cal_target_move_static_stone(all, out), 1);
    EXPECT_EQ(m.of_cal_target_hard_move_stone(all, out), 1);
    EXPECT_EQ(m.of_cal_target_hardstone1(all, out), 1);
}

}  // namespace
