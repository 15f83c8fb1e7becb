// The target display list: which targets a level shows, in which order, with which
// pictures, and that its entries read the live counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/LevelTargets.h"

namespace {

// Reduces a list to its picture names in list order, so one comparison with an expected vector
// checks which targets are shown, how many there are and their order.
std::vector<std::string> pictures(const TargetList& list) {
    std::vector<std::string> out;
    for (const TargetItem& item : list) out.push_back(item.picture);
    return out;
}

struct ListCase {
    const char* text;
    std::vector<std::string> pictures;
};

TEST(TargetListTest, OrderAndPicturesForLevelTexts) {
    // A field is written as [name]value[name]. The needs of 0 and -2 in the third case give an
    // empty list, so a target needs a positive count to be shown. The order doesn't follow the
    // text: in the fourth case target_lock is written first, yet lock1.png comes last, after the
    // score and f5.png.
    const ListCase cases[] = {
        {"[target_s2]30[target_s2]", {"f2.png"}},
        {"", {}},
        {"[target_s0]0[target_s0][target_lock]-2[target_lock]", {}},
        {"[target_lock]4[target_lock][target_s5]3[target_s5][target_score]1000[target_score]",
         {"target_score.png", "f5.png", "lock1.png"}},
        // The bottle comes before the hard stone although its field comes after.
        {"[target_hardstone1]2[target_hardstone1][target_bottle]3[target_bottle]"
         "[target_hard_move_stone]1[target_hard_move_stone]",
         {"target_hard_move_stone.png", "target_bottle.png", "hardstone1.png"}},
        {"[target_bigstone_type4]6[target_bigstone_type4][target_firefly]9[target_firefly]"
         "[target_stone_20]2[target_stone_20][target_stone_1]2[target_stone_1]"
         "[target_same_bomb]1[target_same_bomb][target_line_line]1[target_line_line]"
         "[target_s13]2[target_s13][target_s12]2[target_s12]",
         {"f12.png", "f13.png", "target_line_line.png", "target_same_bomb.png", "stone_oil.png",
          "target_stone_20.png", "target_firefly.png", "target_bigstone_type4.png"}},
        {"[target_line]1[target_line][target_bomb]1[target_bomb][target_same]1[target_same]"
         "[target_bomb_bomb]1[target_bomb_bomb][target_bomb_line]1[target_bomb_line]"
         "[target_same_same]1[target_same_same][target_same_line]1[target_same_line]"
         "[target_stone_0]1[target_stone_0][target_stone_10]1[target_stone_10]"
         "[target_movestone]1[target_movestone][target_chocolate]1[target_chocolate]"
         "[target_oil]1[target_oil][target_move_static_stone]1[target_move_static_stone]",
         {"target_line.png", "target_bomb.png", "target_same.png", "target_bomb_bomb.png",
          "target_bomb_line.png", "target_same_same.png", "target_same_line.png",
          "target_stone1.png", "target_stone_10.png", "move_stone1.png", "chocolate1.png",
          "oil1.png", "target_move_static_stone.png"}},
    };
    for (const ListCase& c : cases) {
        // A new object for each case keeps needs from one text out of the next. The text is
        // printed on failure because the cases have no names.
        LevelTargets t(c.text);
        EXPECT_EQ(pictures(t.of_get_target_list()), c.pictures) << c.text;
    }
}

// Two needs come from the text and five are assigned afterwards, and the list mixes them:
// jelly1.png stands before f1.png, and the big stone from the text comes last. The list has to be
// built after the assignments to include them.
TEST(TargetListTest, NeedsSetByTheLevelStartHaveTheirPlaces) {
    LevelTargets t("[target_s1]2[target_s1][target_bigstone_type1]1[target_bigstone_type1]");
    t.need_jelly = 10;
    t.need_bear = 2;
    t.need_footcloth = 20;
    t.need_collect3 = 4;
    t.need_collect9 = 1;
    EXPECT_EQ(pictures(t.of_get_target_list()),
              (std::vector<std::string>{"jelly1.png", "f1.png", "target_bear.png", "footcloth.png",
                                        "target_collect3.png", "target_collect9.png",
                                        "target_bigstone_type1.png"}));
}

TEST(TargetListTest, EntriesPointAtTheLiveCounters) {
    LevelTargets t("[target_s2]30[target_s2]");
    const TargetList list = t.of_get_target_list();
    // ASSERT ends the test here if the list is empty, before list[0] is read.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(*list[0].need, 30);
    // Compares addresses, not values: an entry holding its own copy of 30 would fail. Entries
    // point into t, so a list must not be used after its LevelTargets is gone.
    EXPECT_EQ(list[0].need, &t.need_s2);
    EXPECT_EQ(list[0].done, &t.done_s2);
    EXPECT_FALSE(list[0].reached);
    t.done_s2 = 12;
    EXPECT_EQ(*list[0].done, 12);
    // A continue that jumps over the level writes every done counter through its entry.
    *list[0].done = *list[0].need;
    // The write went through a const list, which protects the entries but not the counters they
    // point to. It raised done_s2 from 12 to 30, the level's only need.
    EXPECT_TRUE(t.is_passed());
}

TEST(TargetListTest, ReachedIsTakenWhenTheEntryIsMade) {
    LevelTargets t("[target_lock]3[target_lock][target_oil]2[target_oil]");
    t.done_lock = 3;
    // One target is complete (3 of 3) and one is short (1 of 2), so both values of the flag are
    // covered.
    t.done_oil = 1;
    const TargetList list = t.of_get_target_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].reached);
    EXPECT_FALSE(list[1].reached);
    t.done_oil = 2;
    // Unlike need and done, reached is a stored value. Code that wants the current state must
    // compare the counters or build the list again.
    EXPECT_FALSE(list[1].reached);  // not updated later
}

TEST(TargetListTest, StoredListIsRebuiltByAssignment) {
    LevelTargets t("[target_score]100[target_score][target_s4]5[target_s4]");
    t.need_jelly = 8;
    t.target_list = t.of_get_target_list();
    // Score and s4 come from the text, jelly from the assignment.
    ASSERT_EQ(t.target_list.size(), 3u);
    // The level start drops the score target once another target exists.
    t.need_score = 0;
    // Setting need_score to 0 leaves the stored list as it was, with its score entry; only this
    // new call drops it.
    t.target_list = t.of_get_target_list();
    EXPECT_EQ(pictures(t.target_list), (std::vector<std::string>{"jelly1.png", "f4.png"}));
}

}  // namespace
