// Level list: the list asset, the unlock rule and the progress file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/TF.h"
#include "level/LevelList.h"
#include "platform/engine/Files.h"
#include "tests/support/TestEnv.h"

namespace {

std::string rec(const std::string& key, const std::string& value) { return "[" + key + "]" + value + "[" + key + "]\r\n"; }

TEST(LevelListInit, PathsAndFirstUnlock) {
    // Level numbers count from 1 and entries from 0, so entries[2] is number 3, and the path pads
    // that number to four digits. Only the first level starts open.
    LevelList list("001");
    list.of_init(rec("level_count", "3"));
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].path, "screen/guanqia_001/guanqia_001_0001.level");
    EXPECT_EQ(list.entries[2].path, "screen/guanqia_001/guanqia_001_0003.level");
    EXPECT_EQ(list.entries[2].number, 3);
    EXPECT_TRUE(list.entries[0].unlocked);
    EXPECT_FALSE(list.entries[1].unlocked);
    EXPECT_FLOAT_EQ(list.entries[1].map_x, 100);
    EXPECT_EQ(LevelList::of_get_level_path("002", 123), "screen/guanqia_002/guanqia_002_0123.level");
}

TEST(LevelListInit, BossFraming) {
    LevelList list("001");
    list.of_init(rec("boss", "\r\n  10\r\n20\r\n") + rec("level_count", "25"));
    // Blanks and line breaks are dropped and each number gets a comma on both sides. That keeps 2
    // from being found inside 20, and 1 inside 10.
    EXPECT_EQ(list.boss_list, ",10,20,");
    EXPECT_TRUE(list.is_boss(10));
    EXPECT_TRUE(list.is_boss(20));
    EXPECT_FALSE(list.is_boss(2));
    EXPECT_FALSE(list.is_boss(1));
}

TEST(LevelListInit, EmptyListStaysEmpty) {
    // No text at all, a zero count and a negative count must give the same empty list.
    for (const std::string& text : {std::string(), rec("level_count", "0"), rec("level_count", "-4")}) {
        LevelList list("001");
        list.of_init(text);
        EXPECT_TRUE(list.entries.empty());
        // On an empty list this query answers 0 while the two below answer -1, so a 0 from it does
        // not prove that entries[0] exists.
        EXPECT_EQ(list.of_get_last_unlocked(), 0);
        EXPECT_EQ(list.of_get_last_passed(), -1);
        EXPECT_EQ(list.of_get_next_to_play(), -1);
        EXPECT_FALSE(list.has_level_index(0));
    }
}

TEST(LevelListInit, HugeCountIsBounded) {
    LevelList list("001");
    // The count does not fit in 32 bits, and it must end at the cap rather than wrap to a small or
    // negative number.
    list.of_init(rec("level_count", "99999999999"));
    EXPECT_EQ(list.entries.size(), static_cast<std::size_t>(LevelList::kMaxLevels));
}

TEST(LevelListQueries, PassedAndNext) {
    LevelList list("001");
    list.of_init(rec("level_count", "5"));
    EXPECT_EQ(list.of_get_next_to_play(), 0);
    // Indices 0 to 2 are open and scored, and index 3 is open without a score. The last passed is
    // therefore 2, while the next to play and the last unlocked are both 3.
    for (int i = 0; i < 3; ++i) {
        list.entries[i].unlocked = true;
        list.entries[i].best_score = 100;
    }
    list.entries[3].unlocked = true;
    EXPECT_EQ(list.of_get_last_passed(), 2);
    EXPECT_EQ(list.of_get_next_to_play(), 3);
    EXPECT_EQ(list.of_get_last_unlocked(), 3);
    for (auto& e : list.entries) {
        e.unlocked = true;
        e.best_score = 1;
    }
    EXPECT_EQ(list.of_get_next_to_play(), 4);  // never past the last level
    EXPECT_TRUE(list.has_level_index(4));
    EXPECT_FALSE(list.has_level_index(5));
    // The answer is false for 0 even though entries[0] exists, so this is not a plain bounds test
    // on entries.
    EXPECT_FALSE(list.has_level_index(0));
}

class LevelListProgress : public testsupport::TempWritableTest {};

TEST_F(LevelListProgress, RoundTrip) {
    LevelList list("001");
    list.of_init(rec("level_count", "4"));
    list.entries[0].best_score = 1500;
    list.entries[0].stars = 3;
    list.entries[1].unlocked = true;
    list.entries[1].extra_value = 42;
    list.entries[1].extra_flag = true;
    list.of_save_progress();
    // The fields are number, unlocked, stars, best score, extra value and extra flag, with no line
    // break after the last level. A change of order or count here would make progress already
    // saved unreadable.
    EXPECT_EQ(TF::read_string("_nir_duq_tvta_omp_0758001"),
              "1,true,3,1500,0,false\n2,true,0,0,42,true\n3,false,0,0,0,false\n4,false,0,0,0,false");

    LevelList again("001");
    again.of_init(rec("level_count", "4"));
    again.of_load_progress();
    EXPECT_EQ(again.entries[0].stars, 3);
    EXPECT_EQ(again.entries[0].best_score, 1500);
    EXPECT_TRUE(again.entries[1].unlocked);
    EXPECT_EQ(again.entries[1].extra_value, 42);
    EXPECT_TRUE(again.entries[1].extra_flag);
    // Level 2 was loaded as open but has no score, so the unlock rule does not open level 3.
    EXPECT_FALSE(again.entries[2].unlocked);
    // Another level set keeps its own progress.
    LevelList other("002");
    other.of_init(rec("level_count", "4"));
    other.of_load_progress();
    EXPECT_FALSE(other.entries[1].unlocked);
}

TEST_F(LevelListProgress, UnlockRule) {
    // The first field is the level number, so 5 fills entries[4]. Numbers 9 and 0 match no level
    // in a list of six.
    TF::write_string("_nir_duq_tvta_omp_0758001", "5,false,2,1500,0,false\n9,true,1,1,0,false\n0,true,1,1,0,false");
    LevelList list("001");
    list.of_init(rec("level_count", "6"));
    list.entries[3].unlocked = false;
    list.of_load_progress();
    EXPECT_FALSE(list.entries[4].unlocked);  // "false" never locks, and level 4 has no score
    EXPECT_EQ(list.entries[4].stars, 2);
    EXPECT_EQ(list.entries[4].best_score, 1500);
    EXPECT_TRUE(list.entries[5].unlocked);   // the level after a scored one opens
    EXPECT_FALSE(list.entries[3].unlocked);
}

TEST_F(LevelListProgress, ShortTextIgnored) {
    LevelList list("001");
    list.of_init(rec("level_count", "3"));
    // This score gives the unlock rule something to act on: entries[1] opens if the rule runs and
    // stays shut if it does not.
    list.entries[0].best_score = 5;
    TF::write_string("_nir_duq_tvta_omp_0758001", "123456789");  // 9 characters: not even the unlock rule runs
    list.of_load_progress();
    EXPECT_FALSE(list.entries[1].unlocked);
    // The line has four fields instead of six, so level 3 takes neither its "true" nor its star.
    // The text is long enough for the unlock rule to run, though, and the score set above opens
    // entries[1].
    TF::write_string("_nir_duq_tvta_omp_0758001", "3,true,1,1");  // 10 characters, a line of too few fields
    list.of_load_progress();
    EXPECT_TRUE(list.entries[1].unlocked);
    EXPECT_FALSE(list.entries[2].unlocked);
    EXPECT_EQ(list.entries[2].stars, 0);
}

}  // namespace
