// Counting a clear: the score of each cell change, the done counters it raises and the
// pictures it flies, as one table of (cell before, cell after, move state) cases.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/Cell.h"
#include "rules/LevelTargets.h"

namespace {

using Counter = std::int64_t LevelTargets::*;

// Every done counter by name, so a case can list the counters it changes and the test can
// check that no other counter moved.
const std::vector<std::pair<const char*, Counter>>& done_counters() {
    // Built on the first call and then shared by reference, so the tests in this file walk the
    // same list. The score row sits with the counters on purpose: no case lists a change for it,
    // so counting must hand its points back to the caller and leave t.score as it was.
    static const std::vector<std::pair<const char*, Counter>> list = {
        {"done_jelly", &LevelTargets::done_jelly},
        {"done_s0", &LevelTargets::done_s0}, {"done_s1", &LevelTargets::done_s1},
        {"done_s2", &LevelTargets::done_s2}, {"done_s3", &LevelTargets::done_s3},
        {"done_s4", &LevelTargets::done_s4}, {"done_s5", &LevelTargets::done_s5},
        {"done_s6", &LevelTargets::done_s6}, {"done_s7", &LevelTargets::done_s7},
        {"done_s12", &LevelTargets::done_s12}, {"done_s13", &LevelTargets::done_s13},
        {"done_line", &LevelTargets::done_line}, {"done_bomb", &LevelTargets::done_bomb},
        {"done_same", &LevelTargets::done_same}, {"done_fish", &LevelTargets::done_fish},
        {"done_line_line", &LevelTargets::done_line_line},
        {"done_bomb_bomb", &LevelTargets::done_bomb_bomb},
        {"done_bomb_line", &LevelTargets::done_bomb_line},
        {"done_same_same", &LevelTargets::done_same_same},
        {"done_same_line", &LevelTargets::done_same_line},
        {"done_same_bomb", &LevelTargets::done_same_bomb},
        {"done_same_fish", &LevelTargets::done_same_fish},
        {"done_stone_0", &LevelTargets::done_stone_0}, {"done_stone_1", &LevelTargets::done_stone_1},
        {"done_stone_10", &LevelTargets::done_stone_10},
        {"done_stone_20", &LevelTargets::done_stone_20},
        {"done_movestone", &LevelTargets::done_movestone},
        {"done_chocolate", &LevelTargets::done_chocolate},
        {"done_lock", &LevelTargets::done_lock}, {"done_oil", &LevelTargets::done_oil},
        {"done_bear", &LevelTargets::done_bear}, {"done_firefly", &LevelTargets::done_firefly},
        {"done_move_static_stone", &LevelTargets::done_move_static_stone},
        {"done_hard_move_stone", &LevelTargets::done_hard_move_stone},
        {"done_hardstone1", &LevelTargets::done_hardstone1},
        {"done_bottle", &LevelTargets::done_bottle},
        {"done_footcloth", &LevelTargets::done_footcloth},
        {"done_collect1", &LevelTargets::done_collect1}, {"done_collect2", &LevelTargets::done_collect2},
        {"done_collect3", &LevelTargets::done_collect3}, {"done_collect4", &LevelTargets::done_collect4},
        {"done_collect5", &LevelTargets::done_collect5}, {"done_collect6", &LevelTargets::done_collect6},
        {"done_collect7", &LevelTargets::done_collect7}, {"done_collect8", &LevelTargets::done_collect8},
        {"done_collect9", &LevelTargets::done_collect9},
        {"done_bigstone_type1", &LevelTargets::done_bigstone_type1},
        {"done_bigstone_type2", &LevelTargets::done_bigstone_type2},
        {"done_bigstone_type3", &LevelTargets::done_bigstone_type3},
        {"done_bigstone_type4", &LevelTargets::done_bigstone_type4},
        {"done_bigstone_type5", &LevelTargets::done_bigstone_type5},
        {"done_bigstone_type6", &LevelTargets::done_bigstone_type6},
        {"done_bigstone_type7", &LevelTargets::done_bigstone_type7},
        {"done_bigstone_type8", &LevelTargets::done_bigstone_type8},
        {"score", &LevelTargets::score},
    };
    return list;
}

// Copies the counters out by value, so a later change to t does not reach the copy. Two snapshots
// have the same keys, which is why the tests can look up a name from the end snapshot in the start
// snapshot with at().
std::map<std::string, std::int64_t> snapshot(const LevelTargets& t) {
    std::map<std::string, std::int64_t> m;
    // The name is the map key, so the names in done_counters must be unique. With a repeated name
    // the later field would overwrite the earlier one and only one of the two would be compared.
    for (const auto& [name, field] : done_counters()) m[name] = t.*field;
    return m;
}

// Starts from a default Cell and lets the callback change just the fields a case cares about.
// Fields left alone hold the Cell defaults on both sides of a case, so they add no difference
// between before and after.
Cell make(const std::function<void(Cell&)>& set) {
    Cell c;
    set(c);
    return c;
}

// A cell holding one symbol. The cases use special 1 and 2 for the row and column specials, 4 for
// the bomb, 6 for the fish and 10 for the timer bomb; the colour bomb and the wheel holder are
// kind 8 with special 5 and 7. State matters for the bomb: 1 is armed, 2 has fired once, 3 is
// armed again and 4 has fired twice.
Cell symbol(int kind, int special = 0, int state = 0) {
    return make([=](Cell& c) {
        c.kind = kind;
        c.special = special;
        c.special_state = state;
    });
}

// A default Cell stands for a cell with nothing in it. As the after side it means the content was
// removed, and as both sides it must give no score, counter or picture.
Cell empty() { return Cell{}; }

// The cases fill this struct by position. Steps, falls, score type and score are neighbouring
// integers, so swapping two of them still compiles and merely tests something else; keep the order
// when adding a field or a case.
struct CountCase {
    const char* name;
    Cell before;
    Cell after;
    // Matters under score type 1, where a removed colour symbol earns 20 per step: 3 steps give 60
    // for a plain symbol.
    std::int64_t clear_steps;
    // Matters under score type 2. A plain symbol gives 250 after 3 falls and 500 after 10, and a
    // row special gives 200 more in both cases, 450 and 700.
    std::int64_t fall_count;
    int score_type;
    // The final score, after of_cal and of_cal_score_type2 have both run. It can be negative: a
    // lock that appears on a bare symbol costs 100.
    std::int64_t score;
    // Lists just the counters that move, and a counter left out must stay put. The test walks
    // done_counters and looks each name up here, so a key has to be spelled exactly as in that
    // list to be compared.
    std::map<std::string, std::int64_t> changes;
    // Compared as a vector, so order and repeats count. A firefly that drops from 5 to 3 hit
    // points must yield the same picture twice, and a cleared jelly comes before the symbol above
    // it.
    std::vector<std::string> pictures;
};

// Under score type 1 the expected scores are sums of parts. The colour bomb is 1500 plus 2 steps
// at 20, so 1540; the column special is 500 plus 20; a fired bomb is 1000 plus 20. Each jelly
// layer gives 1000, so a jelly cleared with its symbol in 2 steps gives 1040. A lock layer or a
// stone hit point gives 100, a chocolate layer or a firefly hit point 200.
std::vector<CountCase> count_cases() {
    // The same empty cell under a name that reads better in the stone rows. Each case gets its own
    // copy.
    const Cell obstacle_gone = empty();
    return {
        {"plain symbol removed scores 20 per clear step", symbol(0), empty(), 3, 0, 1, 60,
         {{"done_s0", 1}}, {"f0.png"}},
        {"colour bomb removed", symbol(8, 5), empty(), 2, 0, 1, 1540,
         {{"done_same", 1}}, {"target_same.png"}},
        {"row special removed", symbol(3, 1), empty(), 0, 0, 1, 500,
         {{"done_line", 1}, {"done_s3", 1}}, {"f3.png", "target_line.png"}},
        {"column special removed", symbol(4, 2), empty(), 1, 0, 1, 520,
         {{"done_line", 1}, {"done_s4", 1}}, {"f4.png", "target_line.png"}},
        {"fish removed counts the fish but flies only its colour", symbol(5, 6), empty(), 0, 0, 1,
         500, {{"done_fish", 1}, {"done_s5", 1}}, {"f5.png"}},
        {"timer bomb removed", symbol(1, 10), empty(), 0, 0, 1, 1000, {{"done_s1", 1}}, {"f1.png"}},
        {"fired bomb removed", symbol(2, 4, 2), empty(), 1, 0, 1, 1020,
         {{"done_bomb", 1}, {"done_s2", 1}}, {"f2.png", "target_bomb.png"}},
        {"twice-fired bomb removed", symbol(2, 4, 4), empty(), 0, 0, 1, 1000,
         {{"done_bomb", 1}, {"done_s2", 1}}, {"f2.png", "target_bomb.png"}},
        {"armed bomb removed is a plain symbol", symbol(2, 4, 1), empty(), 1, 0, 1, 20,
         {{"done_s2", 1}}, {"f2.png"}},
        {"bomb fires its first blast and stays", symbol(2, 4, 1), symbol(2, 4, 2), 2, 0, 1, 0,
         {{"done_s2", 1}}, {"f2.png"}},
        {"re-armed bomb fires again and stays", symbol(6, 4, 3), symbol(6, 4, 4), 0, 0, 1, 0,
         {{"done_s6", 1}}, {"f6.png"}},
        {"wheel holder removed counts no colour", symbol(8, 7), empty(), 1, 0, 1, 20, {}, {}},
        {"symbol that stays counts nothing", symbol(1), symbol(1), 4, 0, 1, 0, {}, {}},
        {"double jelly thinned to one", make([](Cell& c) { c.jelly = 2; c.kind = 1; }),
         make([](Cell& c) { c.jelly = 1; c.kind = 1; }), 0, 0, 1, 1000, {}, {}},
        {"last jelly layer cleared", make([](Cell& c) { c.jelly = 1; c.kind = 1; }),
         make([](Cell& c) { c.jelly = 0; c.kind = 1; }), 0, 0, 1, 1000, {{"done_jelly", 1}},
         {"jelly1.png"}},
        {"jelly and its symbol cleared", make([](Cell& c) { c.jelly = 1; c.kind = 0; }), empty(), 2,
         0, 1, 1040, {{"done_jelly", 1}, {"done_s0", 1}}, {"jelly1.png", "f0.png"}},
        {"jelly bear freed", make([](Cell& c) { c.bear_origin_flag = 1; c.kind = 2; }),
         make([](Cell& c) { c.bear_origin_flag = 0; c.kind = 2; }), 0, 0, 1, 1000,
         {{"done_bear", 1}}, {"target_bear.png"}},
        {"two-layer lock broken over a symbol that stays",
         make([](Cell& c) { c.lock = 2; c.kind = 3; }), symbol(3), 0, 0, 1, 200, {{"done_lock", 1}},
         {"lock1.png"}},
        {"one lock layer of two", make([](Cell& c) { c.lock = 2; c.kind = 3; }),
         make([](Cell& c) { c.lock = 1; c.kind = 3; }), 0, 0, 1, 100, {}, {}},
        {"oil freed", make([](Cell& c) { c.oil = 1; c.kind = 3; }), symbol(3), 0, 0, 1, 100,
         {{"done_oil", 1}}, {"oil1.png"}},
        {"a lock that grows costs score", symbol(3), make([](Cell& c) { c.lock = 1; c.kind = 3; }),
         0, 0, 1, -100, {}, {}},
        {"stone removed", make([](Cell& c) { c.kind = 9; c.sub_kind = 0; c.hp = 2; }), obstacle_gone,
         0, 0, 1, 200, {{"done_stone_0", 1}}, {"target_stone1.png"}},
        {"stone of the second sort removed", make([](Cell& c) { c.kind = 9; c.sub_kind = 1; c.hp = 1; }),
         obstacle_gone, 0, 0, 1, 100, {{"done_stone_1", 1}}, {"stone_oil.png"}},
        {"stone hit but standing", make([](Cell& c) { c.kind = 9; c.sub_kind = 0; c.hp = 3; }),
         make([](Cell& c) { c.kind = 9; c.sub_kind = 0; c.hp = 2; }), 0, 0, 1, 100, {}, {}},
        {"cake A piece removed", make([](Cell& c) { c.kind = 9; c.sub_kind = 10; c.hp = 1; }),
         obstacle_gone, 0, 0, 1, 100, {{"done_stone_10", 1}}, {"target_stone_10.png"}},
        {"cake B piece removed", make([](Cell& c) { c.kind = 9; c.sub_kind = 20; c.hp = 2; }),
         obstacle_gone, 0, 0, 1, 200, {{"done_stone_20", 1}}, {"target_stone_20.png"}},
        {"hard stone removed", make([](Cell& c) { c.kind = 9; c.sub_kind = 60; c.hp = 1; }),
         obstacle_gone, 0, 0, 1, 100, {{"done_hardstone1", 1}}, {"hardstone1.png"}},
        {"mushroom removed counts no target", make([](Cell& c) { c.kind = 9; c.sub_kind = 70; c.hp = 1; }),
         obstacle_gone, 0, 0, 1, 100, {}, {}},
        {"firefly loses two hit points", make([](Cell& c) { c.kind = 9; c.sub_kind = 50; c.hp = 5; }),
         make([](Cell& c) { c.kind = 9; c.sub_kind = 50; c.hp = 3; }), 0, 0, 1, 400,
         {{"done_firefly", 2}}, {"target_firefly.png", "target_firefly.png"}},
        {"big stone anchor loses three hits",
         make([](Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 3;
                            // The hit points are 1 on both sides, so the result comes from
                            // bigstone_count alone: 5 down to 2 is three hits, worth 3 times 100
                            // points and 3 on the counter of type 3.
                            c.bigstone_is_anchor = 1; c.bigstone_count = 5; }),
         make([](Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 3;
                            // Each hit flies its own picture, and the number after the semicolon
                            // is the count left after that hit. Going from 5 to 2 gives 2, 3 and
                            // 4, listed from the lowest up.
                            c.bigstone_is_anchor = 1; c.bigstone_count = 2; }),
         0, 0, 1, 300, {{"done_bigstone_type3", 3}},
         {"target_bigstone_type3.png;2", "target_bigstone_type3.png;3", "target_bigstone_type3.png;4"}},
        {"big stone piece off its anchor counts nothing",
         make([](Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 3;
                            // Same drop from 5 to 2, but bigstone_is_anchor keeps its default.
                            // Only the anchor cell may count; if the other pieces counted too, one
                            // hit on a big stone would be scored several times.
                            c.bigstone_count = 5; }),
         make([](Cell& c) { c.kind = 9; c.sub_kind = 100; c.hp = 1; c.bigstone_type = 3;
                            c.bigstone_count = 2; }),
         0, 0, 1, 0, {}, {}},
        {"chocolate removed", make([](Cell& c) { c.kind = 10; c.chocolate = 2; }), empty(), 0, 0, 1,
         400, {{"done_chocolate", 1}}, {"chocolate1.png"}},
        {"move stone removed", make([](Cell& c) { c.kind = 11; c.stone_variant = 0; c.stone_hp = 1; }),
         empty(), 0, 0, 1, 100, {{"done_movestone", 1}}, {"move_stone1.png"}},
        {"ghost removed counts no target", make([](Cell& c) { c.kind = 11; c.stone_variant = 1; c.stone_hp = 1; }),
         empty(), 0, 0, 1, 100, {}, {}},
        {"move-static stone removed", make([](Cell& c) { c.kind = 11; c.stone_variant = 2; c.stone_hp = 2; }),
         empty(), 0, 0, 1, 200, {{"done_move_static_stone", 1}}, {"target_move_static_stone.png"}},
        {"hard move stone removed", make([](Cell& c) { c.kind = 11; c.stone_variant = 3; c.stone_hp = 1; }),
         empty(), 0, 0, 1, 100, {{"done_hard_move_stone", 1}}, {"target_hard_move_stone.png"}},
        {"bottle removed", make([](Cell& c) { c.kind = 11; c.stone_variant = 4; c.stone_hp = 2; }),
         empty(), 0, 0, 1, 200, {{"done_bottle", 1}}, {"target_bottle.png"}},
        {"goods 12 leave", symbol(12), empty(), 3, 0, 1, 0, {{"done_s12", 1}}, {"f12.png"}},
        {"goods 13 leave", symbol(13), empty(), 0, 0, 1, 0, {{"done_s13", 1}}, {"f13.png"}},
        {"collect type 4 cleared", make([](Cell& c) { c.kind = 1; c.collect_type = 4; }), empty(), 0,
         0, 1, 0, {{"done_s1", 1}, {"done_collect4", 1}}, {"f1.png", "target_collect4.png"}},
        {"an empty cell counts nothing", empty(), empty(), 5, 5, 1, 0, {}, {}},
        // Scoring by falls: only colour symbols score.
        {"falls: plain symbol after 3 falls", symbol(0), empty(), 2, 3, 2, 250, {{"done_s0", 1}},
         {"f0.png"}},
        {"falls: row special after 3 falls", symbol(0, 1), empty(), 2, 3, 2, 450,
         {{"done_s0", 1}, {"done_line", 1}}, {"f0.png", "target_line.png"}},
        {"falls: plain symbol after 10 falls", symbol(0), empty(), 0, 10, 2, 500, {{"done_s0", 1}},
         {"f0.png"}},
        {"falls: row special after 10 falls", symbol(0, 1), empty(), 0, 10, 2, 700,
         {{"done_s0", 1}, {"done_line", 1}}, {"f0.png", "target_line.png"}},
        {"falls: bomb fires and stays", symbol(2, 4, 1), symbol(2, 4, 2), 0, 2, 2, 200,
         {{"done_s2", 1}}, {"f2.png"}},
        {"falls: colour bomb holder scores nothing", symbol(8, 5), empty(), 0, 2, 2, 0,
         {{"done_same", 1}}, {"target_same.png"}},
        {"falls: stone scores nothing but counts", make([](Cell& c) { c.kind = 9; c.hp = 1; }),
         obstacle_gone, 0, 2, 2, 0, {{"done_stone_0", 1}}, {"target_stone1.png"}},
        {"falls: jelly under a symbol that stays scores nothing",
         make([](Cell& c) { c.jelly = 1; c.kind = 1; }), symbol(1), 0, 2, 2, 0, {{"done_jelly", 1}},
         {"jelly1.png"}},
    };
}

// Carries one CountCase for each run. The parameterised test registers as Cells/CountTest, while
// the plain tests below register as CountTest, so the two groups can use different fixture classes
// without a clash in GoogleTest.
class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, ScoreCountersAndPictures) {
    const CountCase& c = GetParam();
    LevelTargets t("");
    // The constructor takes the score type from the settings file, so it is overwritten here.
    // Without this line the expected scores would depend on the assets found at run time.
    t.score_type = c.score_type;
    t.clear_steps = c.clear_steps;
    t.fall_count = c.fall_count;
    // Taken after the inputs are set and before anything is counted. The checks compare
    // differences, so they do not rely on counters starting at zero.
    const auto start = snapshot(t);

    // The order matters, since the second call receives the result of the first. Under type 1 it
    // must pass the score through; under type 2 the falls decide, so a plain symbol with 2 clear
    // steps and 3 falls ends at 250, not at the 40 that steps would give.
    std::int64_t s = t.of_cal(c.before, c.after);
    const std::int64_t returned = t.of_cal_score_type2(c.before, c.after, s);
    // The final score must be both returned and left in s, whichever of the two a caller reads.
    EXPECT_EQ(returned, s);
    EXPECT_EQ(s, c.score);

    // Taken after both calls, so a second call that raised a counter again would show up as 2
    // where the case expects 1.
    const auto end = snapshot(t);
    for (const auto& [name, value] : end) {
        const auto it = c.changes.find(name);
        // A name missing from changes wants a difference of 0. This is how the row for a fired
        // bomb also proves that done_line, done_same and the rest did not move.
        const std::int64_t want = it == c.changes.end() ? 0 : it->second;
        EXPECT_EQ(value - start.at(name), want) << name;
    }
    EXPECT_EQ(t.of_get_target_play_imgs(c.before, c.after), c.pictures);
}

// The name function turns the case text into a test name. GoogleTest accepts letters, digits and
// underscores there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cells, CountTest, ::testing::ValuesIn(count_cases()),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 // Any other character becomes an underscore, so "twice-fired bomb
                                 // removed" runs as twice_fired_bomb_removed. Two cases that
                                 // differ only in spaces or punctuation would end up with the same
                                 // name. The cast is needed because isalnum is undefined for a
                                 // negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

// The falls are set to 5 so that a fall score would be visible if it slipped in under type 1. The
// start value 777 matches no expected score in the table, which makes any replacement easy to
// spot.
TEST(CountTest, ScoreTypeOneLeavesTheScoreAlone) {
    LevelTargets t("");
    t.score_type = 1;
    t.fall_count = 5;
    std::int64_t s = 777;
    EXPECT_EQ(t.of_cal_score_type2(Cell{}, Cell{}, s), 777);
    EXPECT_EQ(s, 777);
}

// A combination is described by its action alone, without cells, because of_cal_big counts the
// pair itself and not the cells it clears.
struct BigCase {
    ClearAction action;
    std::map<std::string, std::int64_t> changes;
    std::vector<std::string> pictures;
};

// A pair does not always raise the counters of its parts. Line with bomb raises the pair, the bomb
// and the line; line with line raises only the pair; colour bomb with bomb raises the pair and the
// bomb but not done_same. Fish with colour bomb is counted yet flies no picture.
TEST(CountTest, CombinationsOfTwoSpecials) {
    const std::vector<BigCase> cases = {
        {clear_action::line_line, {{"done_line_line", 1}}, {"target_line_line.png"}},
        {clear_action::bomb_bomb, {{"done_bomb_bomb", 1}}, {"target_bomb_bomb.png"}},
        {clear_action::line_bomb, {{"done_bomb_line", 1}, {"done_bomb", 1}, {"done_line", 1}},
         {"target_bomb_line.png", "target_bomb.png", "target_line.png"}},
        {clear_action::same_symbol, {}, {}},
        {clear_action::same_line, {{"done_same_line", 1}}, {"target_same_line.png"}},
        {clear_action::same_bomb, {{"done_same_bomb", 1}, {"done_bomb", 1}},
         {"target_same_bomb.png", "target_bomb.png"}},
        {clear_action::same_same, {{"done_same_same", 1}}, {"target_same_same.png"}},
        {clear_action::fish_same, {{"done_same_fish", 1}}, {}},
        {clear_action::fish_line, {}, {}},
        {clear_action::wheel_wheel, {}, {}},
        {clear_action::swap, {}, {}},
        {clear_action::invalid, {}, {}},
    };
    for (const BigCase& c : cases) {
        // A new object for each action, so nothing counted for one pair can carry over into the
        // next.
        LevelTargets t("");
        const auto start = snapshot(t);
        // The result is 1 even for swap and invalid, which change nothing, so a caller cannot use
        // it to learn whether a counter moved.
        EXPECT_EQ(t.of_cal_big(c.action), 1);
        const auto end = snapshot(t);
        for (const auto& [name, value] : end) {
            const auto it = c.changes.find(name);
            const std::int64_t want = it == c.changes.end() ? 0 : it->second;
            EXPECT_EQ(value - start.at(name), want) << "action " << c.action << " " << name;
        }
        EXPECT_EQ(t.of_get_target_play_imgs_big(c.action), c.pictures) << "action " << c.action;
    }
}

// A firefly normally flies one picture for each lost hit point. Here the loss is 2000000000 minus
// -2000000000, which is 4000000000 and does not fit in 32 bits, so the difference has to be taken
// in 64 bits.
TEST(CountTest, CorruptHitPointsDoNotFloodThePictureList) {
    LevelTargets t("");
    Cell before = make([](Cell& c) { c.kind = 9; c.sub_kind = 50; c.hp = 2000000000; });
    Cell after = make([](Cell& c) { c.kind = 9; c.sub_kind = 50; c.hp = -2000000000; });
    EXPECT_EQ(t.of_cal(before, after), 800000000000LL);  // 4e9 lost points, 200 each
    // The score follows the full loss but the pictures are capped. Without the cap the list would
    // try to hold four billion strings.
    EXPECT_LE(t.of_get_target_play_imgs(before, after).size(), 256u);
}

}  // namespace
