/*
 * Checks how the player's coins, lives, boosters, spin timer and sign-in run are kept, by driving
 * PlayerItems against a fixed wall clock and reading back the text it writes. A test sets fields
 * directly or writes a save file by hand, runs the operation, then compares the fields, the label
 * text or the raw file. The clock is set before a test body runs, so expected times are plain
 * offsets from kNow. Table cases share one body through parameterised fixtures. The sign-in cases
 * also script the platform's date answers and change the global screen size, which has to be put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/TF.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"

namespace {

// Wall time in seconds at the start of a test; timers in the cases are written as distances from
// it.
constexpr std::int64_t kNow = 1'800'000'000;

class PlayerItemsTest : public testsupport::TempWritableTest {
protected:
    // The base fixture is set up first; the clock follows, so that no PlayerItems in a test body
    // can read another time.
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::clock().set_wall_seconds(kNow);
    }
    static void advance(double s) { eng::clock().advance(s); }
    // Raw text of the save file. Tests take an empty result to mean that nothing has been saved
    // yet.
    static std::string saved() { return TF::read_string(PlayerItems::kFileName); }
};

// With no file, of_load leaves the constructor's values alone, sets the spin timer to now and
// writes the file. The wait is then a full two hours, so the spin is not free on the first run.
TEST_F(PlayerItemsTest, FirstRunKeepsDefaultsAndStartsTheSpinTimer) {
    PlayerItems p;
    p.of_load();
    EXPECT_EQ(p.coins, 100);
    EXPECT_EQ(p.lives, 5);
    EXPECT_FALSE(p.is_life_unlimited());
    ASSERT_EQ(p.magic_tools.size(), 6u);
    for (const auto& t : p.magic_tools) EXPECT_EQ(t->count, 1);
    EXPECT_EQ(p.last_spin_time, kNow);
    EXPECT_EQ(p.of_get_spin_time_string(), "2:00:00");
    EXPECT_FALSE(p.is_spin_free());
    EXPECT_EQ(saved(), p.of_to_text());  // the first run is saved at once
}

// Pins the save format byte for byte, since existing saves depend on keys, order and line ends.
// The fields set here get different values, so two swapped records would show. Item records end in
// \r\n, while each booster record has a bare \n on both sides.
TEST_F(PlayerItemsTest, SavedTextHasTheRecordsInTheirOrder) {
    PlayerItems p;
    p.coins = 120;
    p.lives = 3;
    p.life_timer_start = 7;
    p.last_spin_time = 8;
    p.unlimited_life_end = 9;
    p.continue_wait = 1;
    p.magic_tools[1]->count = 4;
    p.of_save();
    EXPECT_EQ(saved(),
              "[_mmm_sss_item_xxx_1289]120[_mmm_sss_item_xxx_1289]\r\n"
              "[_mmm_sss_item_xxx_1292]0[_mmm_sss_item_xxx_1292]\r\n"
              "[_mmm_sss_item_xxx_1293]3[_mmm_sss_item_xxx_1293]\r\n"
              "[_mmm_sss_item_xxx_1282]7[_mmm_sss_item_xxx_1282]\r\n"
              "[_mmm_sss_item_xxx_1285]8[_mmm_sss_item_xxx_1285]\r\n"
              "[_mmm_sss_item_xxx_1296]9[_mmm_sss_item_xxx_1296]\r\n"
              "[_mmm_sss_item_xxx_1276]1[_mmm_sss_item_xxx_1276]\r\n"
              "[_mmm_sss_item_xxx_1288]role1[_mmm_sss_item_xxx_1288]\r\n"
              "[_mmm_sss_item_xxx_1301]role1[_mmm_sss_item_xxx_1301]\r\n"
              "\n[hammer_csb]1[hammer_csb]\n"
              "\n[bomb_csb]4[bomb_csb]\n"
              "\n[same_csb]1[same_csb]\n"
              "\n[beforelineline_csb]1[beforelineline_csb]\n"
              "\n[beforesame_csb]1[beforesame_csb]\n"
              "\n[beforebombbomb_csb]1[beforebombbomb_csb]\n");
}

// Comparing the two texts alone would miss a field that the writer leaves out, so a few fields are
// also compared directly. Booster counts are 10 + index, which makes index 5 load as 15 and would
// reveal a shifted order.
TEST_F(PlayerItemsTest, RoundTripsEveryField) {
    PlayerItems a;
    a.coins = 4321;
    a.second_balance = 12;
    a.lives = 2;
    a.life_timer_start = kNow - 100;
    a.last_spin_time = kNow - 200;
    a.unlimited_life_end = kNow + 300;
    a.continue_wait = 1;
    a.roles = "role1,role2";
    a.current_role = "role2";
    for (std::size_t i = 0; i < a.magic_tools.size(); ++i) a.magic_tools[i]->count = 10 + i;
    a.of_save();

    PlayerItems b;
    b.of_load();
    EXPECT_EQ(b.of_to_text(), a.of_to_text());
    EXPECT_EQ(b.coins, 4321);
    EXPECT_EQ(b.current_role, "role2");
    EXPECT_EQ(b.magic_tools[5]->count, 15);
}

// A file that has any record is not a first run: missing numbers load as 0 instead of the defaults
// 100 and 5, while missing roles fall back to role1. With the timer at 0, the elapsed time covers
// far more than five periods, so the refill stops at 5 and restarts the timer at now.
TEST_F(PlayerItemsTest, AFileWithOnlyCoinsLoadsZeroLivesAndRefillsToFull) {
    TF::write_string(PlayerItems::kFileName, TF::create_key<long>(PlayerItems::kKeyCoins, 77));
    PlayerItems p;
    p.of_load();
    EXPECT_EQ(p.coins, 77);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.life_timer_start, 0);
    EXPECT_EQ(p.roles, "role1");
    EXPECT_EQ(p.magic_tools[0]->count, 1);  // missing booster records keep their counts
    EXPECT_TRUE(p.of_refill_lives());
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.life_timer_start, kNow);
}

// Numbers are read up to the first character that does not fit: "12x" gives 12 and "3.9" gives 3.
// An empty booster record keeps the count of 1 like a missing one, but a negative count is taken
// as written.
TEST_F(PlayerItemsTest, OddValuesReadAsTheirLeadingNumbers) {
    TF::write_string(PlayerItems::kFileName,
                     "[_mmm_sss_item_xxx_1289]12x[_mmm_sss_item_xxx_1289]"
                     "[_mmm_sss_item_xxx_1293]99999999999999999999999[_mmm_sss_item_xxx_1293]"
                     "[_mmm_sss_item_xxx_1276]3.9[_mmm_sss_item_xxx_1276]"
                     "[_mmm_sss_item_xxx_1301]r\n [_mmm_sss_item_xxx_1301]"
                     "[hammer_csb][hammer_csb][bomb_csb]-2[bomb_csb]");
    PlayerItems p;
    p.of_load();
    EXPECT_EQ(p.coins, 12);
    EXPECT_EQ(p.lives, INT64_MAX);  // saturates instead of overflowing
    EXPECT_EQ(p.continue_wait, 3);
    EXPECT_EQ(p.current_role, "role1");  // "r" is too short
    EXPECT_EQ(p.magic_tools[0]->count, 1);
    EXPECT_EQ(p.magic_tools[1]->count, -2);
    // The saturated count is far above the full 5, so there is nothing to refill, and using a life
    // still works.
    EXPECT_FALSE(p.of_refill_lives());
    EXPECT_TRUE(p.of_use_life());
}

// Whether the write or the rename fails, the old file must stay whole. Coins are set to 1 in
// memory before the failing save, so any part of it that reached the file would differ from the
// good text.
TEST_F(PlayerItemsTest, AFailedSaveKeepsTheLastGoodState) {
    PlayerItems p;
    p.coins = 5000;
    p.of_save();
    const std::string good = saved();
    for (auto fault : {eng::files::WriteFault::write, eng::files::WriteFault::rename}) {
        eng::files::set_write_fault(fault);
        p.coins = 1;
        p.of_save();  // interrupted: nothing reported
        // The fault is cleared before the second object loads, so the load runs on working files.
        // A load that took the first-run path would show 100 coins here, not 5000.
        eng::files::set_write_fault(eng::files::WriteFault::none);
        EXPECT_EQ(saved(), good);
        PlayerItems q;
        q.of_load();
        EXPECT_EQ(q.coins, 5000);  // not wiped as a first run
    }
}

// One refill situation: the state before the call, then what must hold after it.
struct RefillCase {
    const char* name;
    std::int64_t lives;
    // Seconds since the life timer started; a negative value puts the start in the future.
    std::int64_t started_ago;
    // Stands for two results at once: what of_refill_lives returns and whether it wrote the save
    // file.
    bool changed;
    std::int64_t lives_after;
    std::int64_t start_after_ago;  // timer start after, as seconds before now
};

class RefillTest : public PlayerItemsTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, AddsTheEarnedLives) {
    const RefillCase& c = GetParam();
    PlayerItems p;
    p.lives = c.lives;
    p.life_timer_start = kNow - c.started_ago;
    EXPECT_EQ(p.of_refill_lives(), c.changed) << c.name;
    EXPECT_EQ(p.lives, c.lives_after) << c.name;
    EXPECT_EQ(kNow - p.life_timer_start, c.start_after_ago) << c.name;
    // Nothing was saved before the call, so a non-empty file proves that this call saved.
    // Restarting the timer at full lives changes a field but is neither reported nor saved.
    EXPECT_EQ(!saved().empty(), c.changed) << c.name;
}

// A life takes 900 seconds and 5 is full. After 1000 seconds one life is earned and the 100 left
// over stay on the timer, so its start moves to 100 seconds ago. After 2000 seconds two lives
// reach 5, and the remaining 200 are dropped with the timer set to now. 899 seconds earn nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefillTest,
    ::testing::Values(RefillCase{"two periods fill up", 3, 2000, true, 5, 0},
                      RefillCase{"one period keeps the part already run", 3, 1000, true, 4, 100},
                      RefillCase{"not a period yet", 3, 899, false, 3, 899},
                      RefillCase{"clock went back", 3, -50, false, 3, -50},
                      RefillCase{"full: timer restarts", 5, 5000, false, 5, 0},
                      RefillCase{"above full is never lowered", 8, 5000, false, 8, 0},
                      RefillCase{"hours away", 0, 100000, true, 5, 0}));

TEST_F(PlayerItemsTest, UseLifeTakesOneUnlessUnlimited) {
    PlayerItems p;
    EXPECT_TRUE(p.of_use_life());
    EXPECT_EQ(p.lives, 4);
    EXPECT_EQ(p.life_timer_start, kNow);  // full before: the timer started now
    // Having no lives does not make the call fail: it returns true and the count stays at 0
    // instead of going negative.
    p.lives = 0;
    EXPECT_TRUE(p.of_use_life());
    EXPECT_EQ(p.lives, 0);
    p.lives = 3;
    p.unlimited_life_end = kNow + 10;
    EXPECT_TRUE(p.of_use_life());
    EXPECT_EQ(p.lives, 3);
    // The unlimited time set above is still running, so no life is taken, yet the negative count
    // is raised to 0.
    p.lives = -2;
    EXPECT_TRUE(p.of_use_life());
    EXPECT_EQ(p.lives, 0);
}

struct LabelCase {
    const char* name;
    std::int64_t lives;
    std::int64_t timer_ago;
    // 0 still counts as unlimited: the last case has full lives but shows "0:00" instead of the
    // full mark. Cases without unlimited lives therefore use -1.
    std::int64_t unlimited_left;  // seconds of unlimited lives left, below 0: none
    const char* language;
    const char* label;
};

class LifeLabelTest : public PlayerItemsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LifeLabelTest, ShowsTheRightCountdown) {
    const LabelCase& c = GetParam();
    PlayerItems p;
    p.lives = c.lives;
    p.life_timer_start = kNow - c.timer_ago;
    p.unlimited_life_end = kNow + c.unlimited_left;
    EXPECT_EQ(p.of_get_life_second_string(c.language), c.label) << c.name;
}

// Unlimited time is shown before anything else, even at full lives. Otherwise the label is 900
// minus the seconds run, held at 0: 900 - 851 gives "0:49" and 2000 gives "0:00". Hours appear
// from 3600 seconds on, so 3599 is still "59:59". The language must be exactly "zh" for "M";
// "zh_CN" gets "F".
INSTANTIATE_TEST_SUITE_P(
    Cases, LifeLabelTest,
    ::testing::Values(LabelCase{"full", 5, 0, -1, "en", "F"},
                      LabelCase{"full in chinese", 5, 0, -1, "zh", "M"},
                      LabelCase{"full, other language", 5, 0, -1, "zh_CN", "F"},
                      LabelCase{"a whole period to go", 4, 0, -1, "en", "15:00"},
                      LabelCase{"some seconds", 4, 851, -1, "en", "0:49"},
                      LabelCase{"overdue", 4, 2000, -1, "en", "0:00"},
                      LabelCase{"unlimited for two hours", 5, 0, 7200, "en", "2:00:00"},
                      LabelCase{"unlimited, one hour", 1, 0, 3600, "en", "1:00:00"},
                      LabelCase{"unlimited, just under", 1, 0, 3599, "en", "59:59"},
                      LabelCase{"unlimited ends now", 5, 0, 0, "zh", "0:00"}));

TEST_F(PlayerItemsTest, SpinIsFreeFromTwoHoursOn) {
    PlayerItems p;
    // Called with false it leaves the file unwritten; the call with true below stores the current
    // time and saves.
    p.of_set_spin_time(false);
    EXPECT_TRUE(saved().empty());
    p.of_set_spin_time(true, false, false);
    EXPECT_EQ(p.last_spin_time, kNow);
    EXPECT_FALSE(saved().empty());
    // The wait is 7200 seconds, so one second is left here. The next second makes the spin free,
    // and it stays free however long the player waits.
    advance(7199);
    EXPECT_FALSE(p.is_spin_free());
    EXPECT_EQ(p.of_get_spin_time_string(), "0:01");
    advance(1);
    EXPECT_TRUE(p.is_spin_free());
    EXPECT_EQ(p.of_get_spin_time_string(), "R");
    advance(100000);
    EXPECT_EQ(p.of_get_spin_time_string(), "R");
}

// No unlimited time is running at first, so one hour counts from now, and the lives are filled
// from 2 to 5. The second call adds its two hours to the running end, not to now, which gives
// three hours in total.
TEST_F(PlayerItemsTest, FreeLivesExtendFromNowOrFromTheRunningEnd) {
    PlayerItems p;
    p.lives = 2;
    p.of_add_life_free(1);
    EXPECT_EQ(p.unlimited_life_end, kNow + 3600);
    EXPECT_EQ(p.lives, 5);
    p.of_add_life_free(2);
    EXPECT_EQ(p.unlimited_life_end, kNow + 3 * 3600);
    EXPECT_TRUE(saved().empty());  // does not save
    EXPECT_EQ(p.of_get_fixed_value(3), 70);
}

// ---- daily sign-in ----

struct SignCase {
    const char* name;
    const char* file;  // "" for none
    int day;           // of_get_sign_day; of_sign_award gives it too, or -1 when below 0
    std::int64_t coins_added;
    // Added on top of the full 5: sign-in awards are not cut at the full count, so day 0 ends with
    // 25 lives.
    std::int64_t lives_added;
};

class SignTest : public PlayerItemsTest, public ::testing::WithParamInterface<SignCase> {
protected:
    void SetUp() override {
        PlayerItemsTest::SetUp();
        // tov_game is shared by all tests, so its screen size is kept here and given back in
        // TearDown.
        saved_size_ = tov_game->visible_size;
        // The size has to be set: on a very small screen the sign-in day is fixed at -1 and the
        // stored file would not matter.
        tov_game->visible_size = {480, 800};
        java_->answer_long("of_get_today_number", 20260105);
        java_->answer_long("of_get_yesterday_number", 20260104);
    }
    void TearDown() override {
        tov_game->visible_size = saved_size_;
        PlayerItemsTest::TearDown();
    }
    eng::java::StandInScope java_;
    VisibleSize saved_size_;
};

std::string sign_file(const char* day, const char* run) {
    return TF::create_key<std::string>(PlayerItems::kKeySignDay, day) +
           TF::create_key<std::string>(PlayerItems::kKeySignRun, run);
}

// The day is read before the award, because the award rewrites the sign-in file and so changes the
// answer. of_load is not called, so the sums start from the default 100 coins and 5 lives.
TEST_P(SignTest, GrantsTheDayOfTheRun) {
    const SignCase& c = GetParam();
    if (*c.file) TF::write_string(PlayerItems::kSignFileName, c.file);
    PlayerItems p;
    EXPECT_EQ(p.of_get_sign_day(), c.day) << c.name;
    EXPECT_EQ(p.of_sign_award(), c.day < 0 ? -1 : c.day) << c.name;
    EXPECT_EQ(p.coins, 100 + c.coins_added) << c.name;
    EXPECT_EQ(p.lives, 5 + c.lives_added) << c.name;
    if (c.day >= 0) {
        std::string f = TF::read_string(PlayerItems::kSignFileName);
        EXPECT_EQ(TF::key(f, PlayerItems::kKeySignDay), c.day == 0 ? "00000000" : "20260105");
        EXPECT_EQ(TF::key(f, PlayerItems::kKeySignRun), std::to_string(c.day));
        // Signed in for today now; day 0 stores the day "00000000", which never equals today.
        EXPECT_EQ(p.of_get_sign_day(), c.day == 0 ? 1 : -1) << c.name;
    }
}

// A run stored for yesterday goes on with run + 1, and 7 wraps to 1. A missing file or a gap also
// starts at 1. The sum is not checked for sense: -1 + 1 gives day 0 with its own award, and -9 + 1
// gives -8, for which of_sign_award returns -1 and grants nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignTest,
    ::testing::Values(SignCase{"no file", "", 1, 0, 2},
                      SignCase{"already today", "[_mmm_sss_item_xxx_1302]20260105[_mmm_sss_item_xxx_1302]"
                                                "[_mmm_sss_item_xxx_1283]3[_mmm_sss_item_xxx_1283]",
                               -1, 0, 0},
                      SignCase{"yesterday, day 3 next", "[_mmm_sss_item_xxx_1302]20260104[_mmm_sss_item_xxx_1302]"
                                                        "[_mmm_sss_item_xxx_1283]2[_mmm_sss_item_xxx_1283]",
                               3, 3, 3},
                      SignCase{"yesterday after day 7 starts again", "[_mmm_sss_item_xxx_1302]20260104[_mmm_sss_item_xxx_1302]"
                                                                     "[_mmm_sss_item_xxx_1283]7[_mmm_sss_item_xxx_1283]",
                               1, 0, 2},
                      SignCase{"a gap starts again", "[_mmm_sss_item_xxx_1302]20260101[_mmm_sss_item_xxx_1302]"
                                                     "[_mmm_sss_item_xxx_1283]5[_mmm_sss_item_xxx_1283]",
                               1, 0, 2},
                      SignCase{"stored run -1 gives day 0", "[_mmm_sss_item_xxx_1302]20260104[_mmm_sss_item_xxx_1302]"
                                                            "[_mmm_sss_item_xxx_1283]-1[_mmm_sss_item_xxx_1283]",
                               0, 100, 20},
                      SignCase{"a negative day grants nothing", "[_mmm_sss_item_xxx_1302]20260104[_mmm_sss_item_xxx_1302]"
                                                                "[_mmm_sss_item_xxx_1283]-9[_mmm_sss_item_xxx_1283]",
                               -8, 0, 0}));

// The stored day is long past and would normally start a new run at day 1. The answer is -1 all
// the same, and the zero call count shows that the size is tested before the platform is asked for
// the date.
TEST_F(PlayerItemsTest, ATinyScreenFixesTheDay) {
    VisibleSize before = tov_game->visible_size;
    tov_game->visible_size = {240, 320};
    eng::java::StandInScope java;
    java->answer_long("of_get_today_number", 20260105);
    TF::write_string(PlayerItems::kSignFileName, sign_file("20000101", "1"));
    PlayerItems p;
    EXPECT_EQ(p.of_get_sign_day(), -1);
    EXPECT_EQ(java->count("of_get_today_number"), 0u);
    // The plain fixture does not restore the screen size, so this test does it itself.
    tov_game->visible_size = before;
}

}  // namespace
