/*
 * Loads the goals of a level from its text, tracks score and stars, and reports what is still left
 * to do. A goal is a need counter paired with a done counter, and a need below 1 switches it off.
 * The pairs are listed twice, once for the pass test and once with pictures for display, so a new
 * goal has to be added to both or it will count without being shown, or the reverse. The score is
 * an ordinary pair in these lists, but it should change through of_add_score, which moves best and
 * stars along with it.
 */
#include "rules/LevelTargets.h"

#include <limits>

#include "base/TF.h"
#include "platform/engine/Files.h"

namespace {

// The settings file whose "game_score_type" picks the scoring of every level.
constexpr const char* kSettingsFile = "config/apple_setting";

}  // namespace

LevelTargets::LevelTargets(const std::string& level_text) {
    // Every field starts at 0 (member initialisers) and move_bonus at 2000.
    of_init(level_text);
}

// Running this again replaces the needs it reads, the thresholds and the score type, but leaves
// score, best, stars and all done counters as they are. A fresh start therefore calls for a new
// object. text is a private copy, which the read helper refers to until the method ends.
void LevelTargets::of_init(std::string text) {
    // Values read as their leading integer; a value too long for 64 bits saturates.
    auto read = [&text](const char* key) { return TF::leading_long(TF::key(text, key)); };

    // The needs for jelly, bear, footcloth and the nine collect goals have no key here. They keep
    // their current value, 0 in a new object, until something else sets them.
    need_score = read("target_score");
    need_s0 = read("target_s0");
    need_s1 = read("target_s1");
    need_s2 = read("target_s2");
    need_s3 = read("target_s3");
    need_s4 = read("target_s4");
    need_s5 = read("target_s5");
    need_s6 = read("target_s6");
    need_s7 = read("target_s7");
    need_s12 = read("target_s12");
    need_s13 = read("target_s13");
    need_line = read("target_line");
    need_bomb = read("target_bomb");
    need_same = read("target_same");
    need_line_line = read("target_line_line");
    need_bomb_bomb = read("target_bomb_bomb");
    need_bomb_line = read("target_bomb_line");
    need_same_same = read("target_same_same");
    need_same_line = read("target_same_line");
    need_same_bomb = read("target_same_bomb");
    star1 = read("target_score_star1");
    star2 = read("target_score_star2");
    // This is the one threshold taken from the level text that lasts; it must be read before the
    // fractions below are worked out.
    star3 = read("target_score_star3");
    need_stone_0 = read("target_stone_0");
    need_stone_1 = read("target_stone_1");
    need_stone_10 = read("target_stone_10");
    need_stone_20 = read("target_stone_20");
    need_movestone = read("target_movestone");
    need_chocolate = read("target_chocolate");
    need_lock = read("target_lock");
    need_oil = read("target_oil");
    need_firefly = read("target_firefly");
    need_move_static_stone = read("target_move_static_stone");
    need_hard_move_stone = read("target_hard_move_stone");
    need_bottle = read("target_bottle");
    need_hardstone1 = read("target_hardstone1");
    need_bigstone_type1 = read("target_bigstone_type1");
    need_bigstone_type2 = read("target_bigstone_type2");
    need_bigstone_type3 = read("target_bigstone_type3");
    need_bigstone_type4 = read("target_bigstone_type4");
    need_bigstone_type5 = read("target_bigstone_type5");
    need_bigstone_type6 = read("target_bigstone_type6");
    need_bigstone_type7 = read("target_bigstone_type7");
    need_bigstone_type8 = read("target_bigstone_type8");

    // The one- and two-star scores always follow from the three-star score; the values in
    // the file are ignored. The double product of a clamped star3 may not fit back into 64
    // bits, so it is bounded before the conversion.
    auto fraction_of_star3 = [this](double f) -> std::int64_t {
        const double v = f * static_cast<double>(star3);
        constexpr double kLimit = 9.2e18;
        // 9.2e18 lies just under the 64-bit maximum of about 9.223e18. Converting a double beyond
        // that maximum to an integer is undefined in C++, so the test must come before the cast.
        if (v >= kLimit) return static_cast<std::int64_t>(kLimit);
        if (v <= -kLimit) return -static_cast<std::int64_t>(kLimit);
        return static_cast<std::int64_t>(v);  // truncates toward zero
    };
    // With star3 at 1234, 0.4 gives 493.6 and 0.7 gives 863.8, so the thresholds become 493 and
    // 863. For a star3 of 0 or more this also keeps star1 <= star2 <= star3, which of_add_score
    // depends on.
    star1 = fraction_of_star3(0.4);
    star2 = fraction_of_star3(0.7);

    const std::string settings = eng::files::read_text(eng::files::full_path(kSettingsFile));
    // Any setting other than 2 ends up as 1, so after this line score_type is always one of the
    // two. The file is read anew on every call.
    score_type = TF::leading_long(TF::key(settings, "game_score_type")) == 2 ? 2 : 1;
}

namespace {

// Every (need, done) pair that decides whether the level is passed, in field order.
template <typename Targets, typename F>
void for_each_target(Targets& t, F&& f) {
    // Targets is a template parameter so that the const object of is_passed can be walked as well.
    // done_fish and done_same_fish do not appear because they have no need to be compared with.
    f(t.need_score, t.score);
    f(t.need_jelly, t.done_jelly);
    f(t.need_s0, t.done_s0);
    f(t.need_s1, t.done_s1);
    f(t.need_s2, t.done_s2);
    f(t.need_s3, t.done_s3);
    f(t.need_s4, t.done_s4);
    f(t.need_s5, t.done_s5);
    f(t.need_s6, t.done_s6);
    f(t.need_s7, t.done_s7);
    f(t.need_s12, t.done_s12);
    f(t.need_s13, t.done_s13);
    f(t.need_line, t.done_line);
    f(t.need_bomb, t.done_bomb);
    f(t.need_same, t.done_same);
    f(t.need_line_line, t.done_line_line);
    f(t.need_bomb_bomb, t.done_bomb_bomb);
    f(t.need_bomb_line, t.done_bomb_line);
    f(t.need_same_same, t.done_same_same);
    f(t.need_same_line, t.done_same_line);
    f(t.need_same_bomb, t.done_same_bomb);
    f(t.need_stone_0, t.done_stone_0);
    f(t.need_stone_1, t.done_stone_1);
    f(t.need_stone_10, t.done_stone_10);
    f(t.need_stone_20, t.done_stone_20);
    f(t.need_movestone, t.done_movestone);
    f(t.need_chocolate, t.done_chocolate);
    f(t.need_lock, t.done_lock);
    f(t.need_oil, t.done_oil);
    f(t.need_bear, t.done_bear);
    f(t.need_firefly, t.done_firefly);
    f(t.need_move_static_stone, t.done_move_static_stone);
    f(t.need_hard_move_stone, t.done_hard_move_stone);
    f(t.need_hardstone1, t.done_hardstone1);
    f(t.need_bottle, t.done_bottle);
    f(t.need_footcloth, t.done_footcloth);
    f(t.need_collect1, t.done_collect1);
    f(t.need_collect2, t.done_collect2);
    f(t.need_collect3, t.done_collect3);
    f(t.need_collect4, t.done_collect4);
    f(t.need_collect5, t.done_collect5);
    f(t.need_collect6, t.done_collect6);
    f(t.need_collect7, t.done_collect7);
    f(t.need_collect8, t.done_collect8);
    f(t.need_collect9, t.done_collect9);
    f(t.need_bigstone_type1, t.done_bigstone_type1);
    f(t.need_bigstone_type2, t.done_bigstone_type2);
    f(t.need_bigstone_type3, t.done_bigstone_type3);
    f(t.need_bigstone_type4, t.done_bigstone_type4);
    f(t.need_bigstone_type5, t.done_bigstone_type5);
    f(t.need_bigstone_type6, t.done_bigstone_type6);
    f(t.need_bigstone_type7, t.done_bigstone_type7);
    f(t.need_bigstone_type8, t.done_bigstone_type8);
}

}  // namespace

// A level in which no need is above 0 counts as passed from the start. Stars play no part in the
// result; only the pairs do.
bool LevelTargets::is_passed() const {
    bool passed = true;
    for_each_target(*this, [&passed](std::int64_t need, std::int64_t done) {
        // A need of 20 fails at 19 and is met at 20 or 25. The flag only ever goes from true to
        // false, so the order of the pairs does not matter.
        if (need > 0 && done < need) passed = false;
    });
    return passed;
}

void LevelTargets::of_add_score(std::int64_t n) {
    // Saturate rather than overflow: a score never wraps round to a negative value.
    if (n > 0 && score > std::numeric_limits<std::int64_t>::max() - n) {
        // The test compares score with the room left, because computing score + n first would
        // already overflow, which is undefined for signed integers. With score 5 below the maximum
        // and n at 10, the room needed is missing and the score stops at the maximum. Checking the
        // sign of n first keeps the subtraction itself in range.
        score = std::numeric_limits<std::int64_t>::max();
    } else if (n < 0 && score < std::numeric_limits<std::int64_t>::min() - n) {
        score = std::numeric_limits<std::int64_t>::min();
    } else {
        score += n;
    }
    // Comes after the change so that it sees the new score. A negative n can lower score, but best
    // keeps its peak.
    if (score > best) best = score;
    // A threshold is reached at equality. Stars only ever rise: a cell change that takes
    // score away (a cover that grows) never costs a star already shown.
    std::int64_t reached = 0;
    // The tests run from low to high and the last one that holds wins: with thresholds 400, 700
    // and 1000, a score of 750 gives 2. If star3 is 0, all three thresholds are 0 and any score of
    // 0 or more gives 3.
    if (score >= star1) reached = 1;
    if (score >= star2) reached = 2;
    if (score >= star3) reached = 3;
    if (reached > stars) stars = reached;
}

// Works from a newly built list and not from the stored target_list, so it reflects the needs as
// they stand now. Finished goals stay in as 0, which keeps each index in step with the display
// list.
std::vector<int> LevelTargets::of_get_left_counts() {
    std::vector<int> left;
    for (const TargetItem& item : of_get_target_list()) {
        // Need 30 with 12 done leaves 18; with 35 done the difference is -5 and is raised to 0.
        std::int64_t rest = *item.need - *item.done;
        if (rest < 0) rest = 0;
        // The counters have 64 bits and the result is an int, so larger values are capped before
        // the cast instead of being cut to a wrong number.
        if (rest > std::numeric_limits<int>::max()) rest = std::numeric_limits<int>::max();
        left.push_back(static_cast<int>(rest));
    }
    return left;
}

TargetList LevelTargets::of_get_target_list() {
    TargetList list;
    // need and done must be references to the members, since their addresses go into the entry.
    // Taken by value, they would leave pointers to parameters that are gone once the lambda
    // returns.
    auto add = [&list](std::int64_t& need, std::int64_t& done, const char* picture) {
        // The last value is fixed when the entry is built, while the two pointers follow the
        // counters. After later clears, compare through the pointers or build a new list to learn
        // whether a goal is met. For integers need >= 1 selects the same goals as need > 0 in
        // is_passed.
        if (need >= 1) list.push_back(TargetItem{picture, &need, &done, done >= need});
    };
    add(need_score, score, "target_score.png");
    add(need_jelly, done_jelly, "jelly1.png");
    add(need_s0, done_s0, "f0.png");
    add(need_s1, done_s1, "f1.png");
    add(need_s2, done_s2, "f2.png");
    add(need_s3, done_s3, "f3.png");
    add(need_s4, done_s4, "f4.png");
    add(need_s5, done_s5, "f5.png");
    add(need_s6, done_s6, "f6.png");
    add(need_s7, done_s7, "f7.png");
    add(need_s12, done_s12, "f12.png");
    add(need_s13, done_s13, "f13.png");
    add(need_line, done_line, "target_line.png");
    add(need_bomb, done_bomb, "target_bomb.png");
    add(need_same, done_same, "target_same.png");
    add(need_line_line, done_line_line, "target_line_line.png");
    add(need_bomb_bomb, done_bomb_bomb, "target_bomb_bomb.png");
    add(need_bomb_line, done_bomb_line, "target_bomb_line.png");
    add(need_same_same, done_same_same, "target_same_same.png");
    add(need_same_line, done_same_line, "target_same_line.png");
    add(need_same_bomb, done_same_bomb, "target_same_bomb.png");
    // Picture names do not follow the counter names: need_stone_0 shows target_stone1.png and
    // need_stone_1 shows stone_oil.png. They have to be written out here and cannot be built from
    // the key.
    add(need_stone_0, done_stone_0, "target_stone1.png");
    add(need_stone_1, done_stone_1, "stone_oil.png");
    add(need_stone_10, done_stone_10, "target_stone_10.png");
    add(need_stone_20, done_stone_20, "target_stone_20.png");
    add(need_movestone, done_movestone, "move_stone1.png");
    add(need_chocolate, done_chocolate, "chocolate1.png");
    add(need_lock, done_lock, "lock1.png");
    add(need_oil, done_oil, "oil1.png");
    add(need_bear, done_bear, "target_bear.png");
    add(need_firefly, done_firefly, "target_firefly.png");
    add(need_move_static_stone, done_move_static_stone, "target_move_static_stone.png");
    add(need_hard_move_stone, done_hard_move_stone, "target_hard_move_stone.png");
    // The bottle is shown before the hard stone, unlike their field order.
    add(need_bottle, done_bottle, "target_bottle.png");
    add(need_hardstone1, done_hardstone1, "hardstone1.png");
    add(need_footcloth, done_footcloth, "footcloth.png");
    add(need_collect1, done_collect1, "target_collect1.png");
    add(need_collect2, done_collect2, "target_collect2.png");
    add(need_collect3, done_collect3, "target_collect3.png");
    add(need_collect4, done_collect4, "target_collect4.png");
    add(need_collect5, done_collect5, "target_collect5.png");
    add(need_collect6, done_collect6, "target_collect6.png");
    add(need_collect7, done_collect7, "target_collect7.png");
    add(need_collect8, done_collect8, "target_collect8.png");
    add(need_collect9, done_collect9, "target_collect9.png");
    add(need_bigstone_type1, done_bigstone_type1, "target_bigstone_type1.png");
    add(need_bigstone_type2, done_bigstone_type2, "target_bigstone_type2.png");
    add(need_bigstone_type3, done_bigstone_type3, "target_bigstone_type3.png");
    add(need_bigstone_type4, done_bigstone_type4, "target_bigstone_type4.png");
    add(need_bigstone_type5, done_bigstone_type5, "target_bigstone_type5.png");
    add(need_bigstone_type6, done_bigstone_type6, "target_bigstone_type6.png");
    add(need_bigstone_type7, done_bigstone_type7, "target_bigstone_type7.png");
    add(need_bigstone_type8, done_bigstone_type8, "target_bigstone_type8.png");
    return list;
}

// The pointer leads into this object, so writing through it changes the goal itself, and it is
// valid only while the object lives. Kinds 8 to 11 give null like any other unlisted value, so
// callers check before using it.
std::int64_t* LevelTargets::need_symbol(int kind) {
    switch (kind) {
        case 0: return &need_s0;
        case 1: return &need_s1;
        case 2: return &need_s2;
        case 3: return &need_s3;
        case 4: return &need_s4;
        case 5: return &need_s5;
        case 6: return &need_s6;
        case 7: return &need_s7;
        case 12: return &need_s12;
        case 13: return &need_s13;
        default: return nullptr;
    }
}

// The cases must stay the same as in need_symbol, so that a kind with a need also has a done
// counter and one null check can cover both.
std::int64_t* LevelTargets::done_symbol(int kind) {
    switch (kind) {
        case 0: return &done_s0;
        case 1: return &done_s1;
        case 2: return &done_s2;
        case 3: return &done_s3;
        case 4: return &done_s4;
        case 5: return &done_s5;
        case 6: return &done_s6;
        case 7: return &done_s7;
        case 12: return &done_s12;
        case 13: return &done_s13;
        default: return nullptr;
    }
}
