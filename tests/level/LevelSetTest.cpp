// The game's own level set "001" and its settings files, as shipped under assets/.
//
// Every level of the set is loaded the way the level start loads it (a packed file gives its
// main board from "main_level_data" and its hidden board from "hide_level_data"), over several
// random fills of its open cells. Each must load cleanly, keep its header in range, ask for at
// least one target once the board-counted needs are filled in, open without a ready match and
// with a possible move. A table ties some levels to the features they exist for, and the set
// as a whole must keep every board feature the level file knows, so an edit that drops the only
// level of a feature is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/TF.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Files.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/core/LevelHubFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// Random fills tried per level. The opening board must be fine for each of them.
constexpr unsigned kFills = 6;

// One level file split into the boards it holds. For a plain file main is a copy of the whole
// text, so the tests can parse main without asking which form the file has.
struct LevelFile {
    int number = 0;
    std::string path;
    std::string text;    // the whole file
    std::string main;    // the main board's level text
    std::string hidden;  // the hidden board's level text ("" when not packed)
};

// Walks the level list in its order and reads each file once. The result says nothing about
// whether a text is usable; an empty one is caught by the list test's length check.
std::vector<LevelFile> load_set() {
    LevelList list("001");
    list.of_init_from_asset();
    std::vector<LevelFile> out;
    for (const LevelEntry& e : list.entries) {
        LevelFile f;
        f.number = static_cast<int>(e.number);
        f.path = e.path;
        f.text = eng::files::read_text(e.path);
        const std::string hide = TF::key(f.text, "hide_level_data");
        // A hidden part shorter than 11 characters is treated as absent. The file is then read
        // whole as one board, and hidden stays empty, which the other tests take as the sign of a
        // plain level.
        if (hide.size() >= 11) {
            f.main = TF::key(f.text, "main_level_data");
            f.hidden = hide;
        } else {
            f.main = f.text;
        }
        out.push_back(std::move(f));
    }
    return out;
}

const std::vector<LevelFile>& level_set() {
    // Loaded on the first call and shared by the tests after that, so the files are read once per
    // run. The vector is const and never rebuilt, which keeps the pointers handed out by
    // level_file valid until the program ends.
    static const std::vector<LevelFile> set = load_set();
    return set;
}

// Looks a level up by its number in the list, not by its position. The result is null for a number
// the set lacks, so the caller has to check it before use.
const LevelFile* level_file(int number) {
    for (const LevelFile& f : level_set())
        if (f.number == number) return &f;
    return nullptr;
}

// Reads a number straight from the file's text. The model clamps its header, so a test that wants
// the file's own value must come here and not ask the model.
std::int64_t number_of(const std::string& text, const std::string& key) {
    return TF::leading_long(TF::key(text, key));
}

// The targets as the level start completes them: the keys of the file plus the needs
// counted on the board.
std::unique_ptr<LevelTargets> targets_of(const std::string& text, const LevelModel& m) {
    // Starts with the needs written in the file and then fills in those that depend on the board.
    // The model must be built from the same text, or the counts belong to another level.
    auto t = std::make_unique<LevelTargets>(text);
    t->need_jelly = m.of_count_jelly();
    t->need_bear = m.of_count_jelly_bear();
    t->need_footcloth = m.of_count_footcloth_need();
    // These calls get the need field itself and may change it in place, unlike the three counts
    // above, which overwrite their field in any case.
    m.of_cal_target_chocolate(text, t->need_chocolate);
    m.of_cal_target_firefly(text, t->need_firefly);
    m.of_cal_target_hardstone1(text, t->need_hardstone1);
    m.of_cal_target_lock(text, t->need_lock);
    m.of_cal_target_movestone(text, t->need_movestone);
    m.of_cal_target_move_static_stone(text, t->need_move_static_stone);
    m.of_cal_target_hard_move_stone(text, t->need_hard_move_stone);
    m.of_cal_target_bottle(text, t->need_bottle);
    m.of_cal_target_oil(text, t->need_oil);
    m.of_cal_target_stone_0(text, t->need_stone_0);
    m.of_cal_target_stone_1(text, t->need_stone_1);
    m.of_cal_target_stone_10(text, t->need_stone_10);
    m.of_cal_target_stone_20(text, t->need_stone_20);
    // The nine collect needs are separate fields, so an array of pointers lets one loop serve
    // them: type 1 uses index 0 and type 9 index 8. The order of the entries must follow the type
    // numbers.
    std::int64_t* collect[9] = {&t->need_collect1, &t->need_collect2, &t->need_collect3,
                                &t->need_collect4, &t->need_collect5, &t->need_collect6,
                                &t->need_collect7, &t->need_collect8, &t->need_collect9};
    for (int type = 1; type <= 9; ++type) m.of_cal_target_collect(type, *collect[type - 1]);
    // A level with bears does not ask for jelly as well. This has to run after both counts are
    // set: with 3 bears and 20 jelly cells the jelly need ends as 0, while without bears it stays
    // 20.
    if (t->need_bear >= 1) t->need_jelly = 0;
    return t;
}

// What a level's board and text use, in designer's words.
std::set<std::string> features_of(const LevelFile& f, const LevelModel& m) {
    // Names go into a set, so a feature found on many cells counts once and the order of the
    // checks doesn't matter. A name must be spelled exactly as in the wanted lists of the tests
    // below, or they report it as lost.
    std::set<std::string> out;
    const std::string& text = f.main;
    auto has_key = [&](const std::string& k) { return !TF::key_format(text, k).empty(); };
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const Cell& cell = *m.grid[r][c];
            // A cell off the board gives "irregular" and at most the chocolate source, then the
            // loop moves on. Nothing else stored on such a cell counts as a feature.
            if (cell.map != 1) {
                out.insert("irregular");
                if (cell.map == 5) out.insert("chocolate_source");
                continue;
            }
            // The position lies inside the grid, so the result is not null. For a covered cell
            // this is the content under the cover; it is used for the collect check, while the
            // other checks look at the visible cell.
            const Cell& e = *m.effective_cell(r, c);
            if (cell.jelly >= 1) out.insert("jelly");
            // Levels of strength add up: a cell with jelly 2 gives both "jelly" and
            // "double_jelly". Lock works the same way.
            if (cell.jelly >= 2) out.insert("double_jelly");
            if (cell.bear_origin_flag == 1) out.insert("jelly_bear");
            if (cell.lock >= 1) out.insert("lock");
            if (cell.lock >= 2) out.insert("double_lock");
            if (cell.oil >= 1) out.insert("oil");
            if (cell.moveoil >= 1) out.insert("moving_oil");
            if (cell.wind == 2) out.insert("wind");
            if (cell.road) out.insert("road");
            if (!cell.feed_links_in.empty()) out.insert("portal");
            if (cell.bar_top || cell.bar_bottom || cell.bar_left || cell.bar_right) out.insert("bar");
            if (cell.exit && r > 0) out.insert("raised_exit");
            if (cell.footcloth == 1) out.insert("footcloth");
            if (cell.coin >= 1) out.insert("coin");
            if (cell.color2 >= 0) out.insert("second_colour");
            if (cell.covered == 1) out.insert("covering");
            if (e.collect_type >= 1) out.insert("collect");
            // have_obstacle is text and uses "0" for nothing, while the other two are numbers. An
            // empty string would therefore count as hidden contents.
            if (cell.have_chocolate >= 1 || cell.have_tool >= 1 || cell.have_obstacle != "0")
                out.insert("hidden_contents");
            // Type 0 is the plain spawner that a board gets by default, so it is no feature. From
            // type 1 on, the counting flag decides between the two names.
            if (cell.spawner && cell.spawn_type >= 1) {
                out.insert(cell.spawn_counting ? "counting_spawner" : "fixed_type_spawner");
            }
            // sub_kind is read only for obstacles here, so a value left in it on another kind of
            // cell is never taken for a stone or a factory.
            if (cell.kind == cell_kind::obstacle) {
                switch (cell.sub_kind) {
                case obstacle_kind::stone:
                    // A negative colour means a stone without one. Strength is judged separately,
                    // so a coloured stone with hp 4 gives "colour_stone" and "strong_stone".
                    out.insert(cell.obstacle_color >= 0 ? "colour_stone" : "stone");
                    if (cell.hp >= 4) out.insert("strong_stone");
                    break;
                case obstacle_kind::stone_oil: out.insert("second_stone"); break;
                case obstacle_kind::factory: out.insert("factory"); break;
                case obstacle_kind::charge: out.insert("charge_stone"); break;
                case obstacle_kind::firefly: out.insert("firefly"); break;
                case obstacle_kind::hard_stone: out.insert("hard_stone"); break;
                case obstacle_kind::mushroom: out.insert("mushroom"); break;
                case obstacle_kind::lotus: out.insert("lotus"); break;
                case obstacle_kind::big_stone: out.insert("big_stone"); break;
                default:
                    // Cake pieces take up a range of sub kinds with both ends included, so they
                    // are tested here instead of with one case per piece.
                    if (cell.sub_kind >= obstacle_kind::cake_a_first && cell.sub_kind <= obstacle_kind::cake_a_last)
                        out.insert("cake_bomb_a");
                    if (cell.sub_kind >= obstacle_kind::cake_b_first && cell.sub_kind <= obstacle_kind::cake_b_last)
                        out.insert("cake_bomb_b");
                }
            }
            if (cell.kind == cell_kind::chocolate) out.insert("chocolate");
            if (cell.kind == cell_kind::stone) {
                static const char* names[] = {"move_stone", "bug", "move_static_stone",
                                              "hard_move_stone", "bottle"};
                // The variant is the index into names, so variant 2 gives "move_static_stone". The
                // range check keeps other values from reading past the five entries; a new variant
                // needs both a new name and a higher limit.
                if (cell.stone_variant >= 0 && cell.stone_variant <= 4) out.insert(names[cell.stone_variant]);
            }
            if (cell.kind == cell_kind::goods_a || cell.kind == cell_kind::goods_b) out.insert("goods");
            // This runs for board cells of any kind, so one cell can add a special along with the
            // lock, oil or jelly found above.
            switch (cell.special) {
            case special_kind::row:
            case special_kind::column: out.insert("line_special"); break;
            case special_kind::bomb: out.insert("bomb_special"); break;
            case special_kind::same: out.insert("colour_bomb"); break;
            case special_kind::fish: out.insert("fish"); break;
            case special_kind::wheel: out.insert("wheel"); break;
            case special_kind::add_moves: out.insert("add_moves"); break;
            case special_kind::timer_bomb: out.insert("timer_bomb"); break;
            case special_kind::egg: out.insert("egg"); break;
            case special_kind::lucky: out.insert("good_egg"); break;
            default: break;
            }
        }
    }
    // Refill scripts: the scripted codes that only the B and T tokens produce.
    for (std::size_t q = 0; q < m.refill_queues.size(); ++q) {
        // A queue counts as used as soon as one cell has a code. The queues exist in full size on
        // every level, so their mere presence says nothing.
        bool filled = false;
        for (const auto& row : m.refill_queues[q])
            for (const auto& codes : row) {
                if (!codes.empty()) filled = true;
                for (std::int32_t code : codes) {
                    // The refill tests show where these numbers come from: with a colour draw of 2
                    // the token "B3" gives 8205, and with a draw of 1 the token "T12" gives 9121.
                    // The two ranges do not overlap.
                    if (code >= 8001 && code <= 8999) out.insert("scripted_timer_bomb");
                    if (code >= 9010 && code <= 9125) out.insert("scripted_special");
                }
            }
        // Queue 0 is the basic script, and the others are named by their index, not by their step:
        // queue 1 comes from "new_cell_data_step_5" and queue 6 from "new_cell_data_step_30".
        if (filled) out.insert(q == 0 ? "refill_script" : "refill_step_" + std::to_string(q));
    }
    // This is searched in the raw text because loading expands the repeats, and the finished codes
    // no longer show whether they were written out or repeated.
    if (text.find("REPEAT(") != std::string::npos) out.insert("refill_repeat");
    if (!m.roads.empty()) out.insert("road");
    // The switch alone is not enough: a tutorial without points has nothing to show and does not
    // count. The booster tutorial below likewise needs both its name and its points.
    if (m.help_on && !m.help_points.empty()) out.insert("tutorial");
    if (!m.helping_magic.empty() && !m.helping_magic_points.empty()) out.insert("booster_tutorial");
    if (m.jelly_bear_png_type == "apple") out.insert("apple_bears");
    if (!f.hidden.empty()) out.insert("hidden_board");
    // Moves take precedence: a text with both numbers would be named "moves" and not "timed".
    if (number_of(text, "time_total") > 0 && number_of(text, "moves_total") <= 0) out.insert("timed");
    if (number_of(text, "moves_total") > 0) out.insert("moves");
    if (TF::key_format(text, "magic_charge_use") == "true") out.insert("charge_bar");
    // The colour weights are looked up inside the "radio" part, so the same key elsewhere in the
    // level does not count. The egg tables are searched in the whole text, and both must be there.
    const std::string radio = TF::key(text, "radio");
    if (!TF::key_format(radio, "color_weight").empty()) out.insert("colour_weights");
    if (!TF::key_format(radio, "color_weight_tail_5").empty()) out.insert("colour_weight_tails");
    if (!TF::key(text, "radio_egg").empty() && !TF::key(text, "radio_egg_good").empty())
        out.insert("egg_tables");
    if (has_key("magic_gaming")) out.insert("booster_choice");
    return out;
}

// Loads a level under a given random fill.
std::unique_ptr<LevelModel> load(const LevelFile& f, unsigned fill) {
    // The seed must be set before the model is built, because loading draws the colours of the
    // open cells. Level 3 with fill 2 uses 1000 + 291 + 2 = 1293. Levels are 97 seeds apart, so
    // with fewer than 97 fills no two levels share one, and a failing board can be built again
    // from its number and fill.
    eng::srand(1000u + 97u * static_cast<unsigned>(f.number) + fill);
    return std::make_unique<LevelModel>(f.main);
}

// Adds nothing to its base class, whose set-up runs before each test here and so also before the
// first use of level_set.
class LevelSetTest : public testsupport::TempWritableTest {};

TEST_F(LevelSetTest, ListHoldsFortyLevelsWithTheirFiles) {
    const std::string list_text = eng::files::read_text("screen/guanqia_config/model_001");
    LevelList list("001");
    list.of_init(list_text);
    // This stops the test on a wrong count, so entries[0] below is never read from an empty list.
    ASSERT_EQ(list.entries.size(), 40u);
    EXPECT_EQ(list.entries[0].path, "screen/guanqia_001/guanqia_001_0001.level");
    // The list has a comma at both ends, so a level can be searched as ",10," without also
    // matching a longer number that contains 10.
    EXPECT_EQ(list.boss_list, ",10,20,30,40,");
    for (const LevelFile& f : level_set()) {
        SCOPED_TRACE(f.path);
        EXPECT_GE(f.main.size(), 20u) << "missing or empty level file";
    }
}

TEST_F(LevelSetTest, EveryLevelLoadsWithItsHeaderInRangeAndAtLeastOneTarget) {
    for (const LevelFile& f : level_set()) {
        SCOPED_TRACE(f.path);
        // The sizes are read from the text because the model would hide a mistake: a row count of
        // 3 loads as 4 and would look correct there.
        const std::int64_t rows = number_of(f.main, "row_count");
        const std::int64_t cols = number_of(f.main, "column_count");
        const std::int64_t colours = number_of(f.main, "color_count");
        EXPECT_GE(rows, 4);
        EXPECT_LE(rows, 9);
        EXPECT_GE(cols, 3);
        EXPECT_LE(cols, 9);
        EXPECT_GE(colours, 4);
        EXPECT_LE(colours, 6);
        const std::int64_t moves = number_of(f.main, "moves_total");
        const std::int64_t seconds = number_of(f.main, "time_total");
        // Comparing the two conditions with != demands exactly one of them. A level with neither
        // fails just like a level with both.
        EXPECT_TRUE((moves > 0) != (seconds > 0)) << "a level has either moves or time";
        if (moves > 0) {
            EXPECT_GE(moves, 10);
            EXPECT_LE(moves, 40);
        } else {
            EXPECT_GE(seconds, 60);
            EXPECT_LE(seconds, 180);
        }
        EXPECT_GT(number_of(f.main, "target_score_star3"), 0);

        // One fill is enough here, since the header and the size of the board do not depend on the
        // random draws.
        auto m = load(f, 0);
        // The file's own values, not the loader's clamps.
        EXPECT_EQ(m->rows, rows);
        EXPECT_EQ(m->cols, cols);
        EXPECT_EQ(m->colours, colours);
        // Irregular boards are allowed, but their top line must hold at least one board cell.
        EXPECT_EQ(m->top_row, m->rows - 1) << "the top grid row holds board cells";

        auto t = targets_of(f.main, *m);
        // The list is taken after the board counts are filled in. Its entries point to their
        // needs, so t has to stay alive as long as the list is in use.
        TargetList list = t->of_get_target_list();
        EXPECT_GE(list.size(), 1u) << "a level asks for at least one target";
        EXPECT_LE(list.size(), 5u) << "the target panel shows few targets";
        // Before the first move no level may count as won, which would happen if its needs were
        // all zero.
        EXPECT_FALSE(t->is_passed());
        for (const auto& item : list) {
            SCOPED_TRACE(item.picture);
            EXPECT_GT(*item.need, 0);
        }
        if (!f.hidden.empty()) {
            // The hidden board is loaded without a seed of its own, because only its size matters
            // here. It must match the main board in rows and columns.
            LevelModel hidden(f.hidden);
            EXPECT_EQ(hidden.rows, m->rows);
            EXPECT_EQ(hidden.cols, m->cols);
        }
    }
}

TEST_F(LevelSetTest, EveryOpeningBoardHasNoReadyMatchAndAPossibleMove) {
    for (const LevelFile& f : level_set()) {
        for (unsigned fill = 0; fill < kFills; ++fill) {
            SCOPED_TRACE(f.path + " fill " + std::to_string(fill));
            // The model is built afresh for each fill, and the lines below change it to switch the
            // tutorial off. Sharing one model between fills would carry that change along.
            auto m = load(f, fill);
            EXPECT_FALSE(m->rules->of_has_match()) << "the board opens with a ready match";
            // A scripted swap has exactly two cells; tutorials with another number of points are
            // not checked as moves.
            if (m->help_on && m->help_points.size() == 2) {
                // The tutorial's scripted swap must be a real move.
                BoardRules::Matrix colours = m->of_get_color_matrix();
                // The action is 0 when the swap achieves nothing. The check must come before the
                // tutorial data is cleared, since it takes its two cells from there.
                EXPECT_NE(m->rules->of_get_action(m->help_points[0], m->help_points[1], colours, true), 0)
                    << "the tutorial's swap is no move";
            }
            // The search answers with the tutorial's cells while one runs; look past it.
            m->help_on = false;
            m->help_points.clear();
            // The booster tutorial is cleared too, so that neither kind of help can answer for the
            // board and hide that it has no move left.
            m->helping_magic.clear();
            m->helping_magic_points.clear();
            // An empty result means the player would be stuck at once. It is checked for each of
            // the fills, because a board can have moves under one colouring and none under
            // another.
            EXPECT_FALSE(m->rules->of_find_move().empty()) << "no possible move at the start";
        }
    }
}

TEST_F(LevelSetTest, LevelsKeepTheFeaturesTheyAreFor) {
    const std::map<int, std::vector<std::string>> table = {
        {1, {"tutorial", "moves"}},
        {2, {"colour_weights"}},
        {3, {"jelly"}},
        {9, {"timed", "irregular"}},
        {10, {"chocolate", "hidden_contents"}},
        {11, {"goods", "raised_exit", "irregular"}},
        {15, {"move_stone", "counting_spawner"}},
        {16, {"bug", "booster_tutorial"}},
        {18, {"covering", "collect"}},
        {22, {"portal", "bar", "irregular", "double_jelly"}},
        {24, {"charge_stone", "charge_bar"}},
        {27, {"timer_bomb", "counting_spawner", "scripted_timer_bomb"}},
        {28, {"egg", "good_egg", "coin", "egg_tables"}},
        {31, {"jelly_bear", "apple_bears"}},
        {33, {"refill_script", "refill_repeat", "scripted_special", "refill_step_1", "refill_step_6"}},
        {34, {"hidden_board", "jelly"}},
        {35, {"timed", "hidden_contents"}},
        {36, {"fixed_type_spawner", "chocolate_source"}},
    };
    for (const auto& [number, wanted] : table) {
        const LevelFile* f = level_file(number);
        // A missing level ends the whole test here, since f is dereferenced on the next line. A
        // lost feature below only records a failure, so one run names them all.
        ASSERT_NE(f, nullptr) << "level " << number;
        auto m = load(*f, 0);
        const std::set<std::string> have = features_of(*f, *m);
        // The table lists what a level must have, not all that it has; extra features are fine.
        // Only the fill with number 0 is looked at.
        for (const std::string& feature : wanted) {
            EXPECT_TRUE(have.count(feature)) << "level " << number << " lost " << feature;
        }
    }
}

TEST_F(LevelSetTest, TheSetUsesEveryBoardFeature) {
    std::set<std::string> all;
    for (const LevelFile& f : level_set()) {
        auto m = load(f, 0);
        const std::set<std::string> have = features_of(f, *m);
        // The features of all levels are merged, so it does not matter which level supplies one.
        // Moving a feature from one level to another passes here but may still break the table in
        // the test above.
        all.insert(have.begin(), have.end());
    }
    const char* wanted[] = {
        "jelly", "double_jelly", "jelly_bear", "lock", "double_lock", "oil", "moving_oil",
        "stone", "colour_stone", "strong_stone", "second_stone", "cake_bomb_a", "cake_bomb_b",
        "factory", "charge_stone", "firefly", "hard_stone", "mushroom", "lotus", "big_stone",
        "chocolate", "chocolate_source", "move_stone", "bug", "move_static_stone",
        "hard_move_stone", "bottle", "goods", "raised_exit", "covering", "collect",
        "hidden_contents", "hidden_board", "wind", "road", "portal", "bar", "fixed_type_spawner",
        "counting_spawner", "footcloth", "timer_bomb", "egg", "good_egg", "coin", "second_colour",
        "line_special", "bomb_special", "colour_bomb", "fish", "wheel", "add_moves",
        "refill_script", "refill_repeat", "scripted_timer_bomb", "scripted_special",
        "refill_step_1", "refill_step_2", "refill_step_3", "refill_step_4", "refill_step_5",
        "refill_step_6", "tutorial", "booster_tutorial", "timed", "moves", "charge_bar",
        "colour_weights", "colour_weight_tails", "egg_tables", "irregular", "apple_bears",
        "booster_choice",
    };
    // A failure means either that the last level with this feature lost it, or that the name here
    // no longer matches the one features_of inserts.
    for (const char* feature : wanted) EXPECT_TRUE(all.count(feature)) << "no level has " << feature;
}

TEST_F(LevelSetTest, EveryTargetKindIsAskedForSomewhere) {
    std::set<std::string> pictures;
    for (const LevelFile& f : level_set()) {
        auto m = load(f, 0);
        auto t = targets_of(f.main, *m);
        // A target kind is recognised by the picture it shows. Renaming a picture therefore needs
        // a change here as well, even if the levels stay the same.
        for (const auto& item : t->of_get_target_list()) pictures.insert(item.picture);
    }
    const char* wanted[] = {
        "target_score.png", "jelly1.png", "f0.png", "f2.png", "f12.png", "f13.png",
        "target_line.png", "target_bomb.png", "target_same.png", "target_line_line.png",
        "target_bomb_bomb.png", "target_bomb_line.png", "target_same_same.png",
        "target_same_line.png", "target_same_bomb.png", "target_stone1.png", "stone_oil.png",
        "target_stone_10.png", "target_stone_20.png", "move_stone1.png", "chocolate1.png",
        "lock1.png", "oil1.png", "target_bear.png", "target_firefly.png",
        "target_move_static_stone.png", "target_hard_move_stone.png", "target_bottle.png",
        "hardstone1.png", "footcloth.png",
    };
    for (const char* p : wanted) EXPECT_TRUE(pictures.count(p)) << "no level asks for " << p;
    // The nine collect targets and the eight big stone types below have numbered pictures, so
    // their names are built from the number, starting at 1.
    for (int i = 1; i <= 9; ++i) {
        const std::string p = "target_collect" + std::to_string(i) + ".png";
        EXPECT_TRUE(pictures.count(p)) << "no level asks for " << p;
    }
    for (int i = 1; i <= 8; ++i) {
        const std::string p = "target_bigstone_type" + std::to_string(i) + ".png";
        EXPECT_TRUE(pictures.count(p)) << "no level asks for " << p;
    }
}

TEST_F(LevelSetTest, TutorialPicturesExist) {
    EXPECT_TRUE(eng::files::exists("pic/help/help_001.png"));
    EXPECT_TRUE(eng::files::exists("pic/help/help_016.png"));
    const std::vector<std::uint8_t> png = eng::files::read_bytes("pic/help/help_001.png");
    // The comparison below reads eight bytes from the start of the file, so a shorter or missing
    // file has to stop the test first.
    ASSERT_GE(png.size(), 8u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Comparing the fixed first bytes of the PNG format shows that the file holds a picture and
    // not merely something with the right name.
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
}

// ---- settings files ----

TEST_F(LevelSetTest, SettingsHoldTheirSwitches) {
    const std::string s = eng::files::read_text("config/apple_setting");
    // Switches are compared as text, so "True" or "1" would fail here. The numeric settings below
    // go through leading_long instead.
    EXPECT_EQ(TF::key_format(s, "tov_auto_match"), "true");
    EXPECT_EQ(TF::key_format(s, "tov_auto_clear"), "true");
    EXPECT_EQ(TF::key_format(s, "unlock_all"), "false");
    EXPECT_EQ(TF::leading_long(TF::key(s, "app_same_bomb_type")), 1);
    EXPECT_EQ(TF::leading_long(TF::key(s, "game_score_type")), 1);
    EXPECT_EQ(TF::key_format(s, "tov_current_language"), "") << "the device language decides";

    const std::string gift = eng::files::read_text("config/apple_setting_coin_reward");
    EXPECT_GT(TF::leading_long(TF::key(gift, "award_count")), 0);
    EXPECT_GE(TF::leading_long(TF::key(gift, "time_count")), 1);
}

TEST_F(LevelSetTest, FailTableNamesLevelsOfTheSetOnce) {
    const std::string text = eng::files::read_text("config/level_max_fail_times_001");
    auto table = TF::read_int_matrix(TF::key_format(text, "max_fail_times"), ",", 1000, 2, 0);
    std::set<int> levels;
    for (const auto& row : table) {
        // Rows whose first number is 0 name no level and are passed over, so they count neither as
        // entries nor as duplicates.
        if (row[0] == 0) continue;
        EXPECT_GE(row[0], 1);
        EXPECT_LE(row[0], 40);
        EXPECT_GE(row[1], 1);
        // insert reports false in second when the number is already there, so one call both
        // collects the level and finds a repeat.
        EXPECT_TRUE(levels.insert(row[0]).second) << "level " << row[0] << " twice";
    }
    // Not all 40 levels need an entry, but at least 30 different ones must have one. This also
    // fails if the table could not be read and the loop above checked nothing.
    EXPECT_GE(levels.size(), 30u);
}

TEST_F(LevelSetTest, PreloadListNamesSoundsAndSheets) {
    const std::string text = eng::files::read_text("config/apple_resource_loading_file_list");
    const auto sounds = TF::spilt(TF::key_format(text, "sound"), "\n");
    const auto sheets = TF::spilt(TF::key_format(text, "picture"), "\n");
    EXPECT_GE(sounds.size(), 40u);
    EXPECT_GE(sheets.size(), 1u);
    for (const std::string& s : sounds) {
        // The last ".mp3" must begin four characters before the end, so "a.mp3" with 5 characters
        // expects position 1. A name with anything after the ending fails.
        EXPECT_EQ(s.rfind(".mp3"), s.size() - 4) << s;
        EXPECT_EQ(s.find("quillopaz_sound/"), std::string::npos) << "the folder is added by the loader";
    }
}

TEST_F(LevelSetTest, RivalListGivesAFullRace) {
    const eng::ValueMap names = eng::plist::read_dict("config/xml_name_list.plist");
    auto it = names.find("list_names");
    ASSERT_NE(it, names.end());
    std::string text = it->second.as_string();
    // Cleans the text in place, so it has to run before the split into lines. It works on this
    // test's own string.
    TF::format_string(text);
    int usable = 0;
    std::set<std::string> seen;
    for (const std::string& line : TF::spilt(text, "\n")) {
        // Lines under four characters are too short to hold a rival and are skipped without a
        // failure, so blank lines may separate the entries.
        if (line.size() < 4) continue;
        const auto fields = TF::spilt(line, ",");
        // The checks below read fields 1 and 2, so a line with another number of fields ends the
        // test here and prints itself.
        ASSERT_EQ(fields.size(), 3u) << line;
        EXPECT_TRUE(fields[1] == "1" || fields[1] == "2") << line;
        EXPECT_EQ(fields[2].size(), 2u) << line;
        // The first field identifies a rival, so it may occur once in the list, whatever the other
        // two fields say.
        EXPECT_TRUE(seen.insert(fields[0]).second) << "rival " << fields[0] << " twice";
        ++usable;
    }
    EXPECT_GE(usable, 49) << "a race has 49 rivals";
}

TEST_F(LevelSetTest, AchievementLaddersRise) {
    const std::string text = eng::files::read_text("screen/guanqia_config/achievement");
    for (const char* list : {"star", "succ_box"}) {
        SCOPED_TRACE(list);
        // Starting from 0 for each list makes the first target at least 1, and the two ladders are
        // not compared with each other.
        std::int64_t prev = 0;
        int steps = 0;
        for (const std::string& line : TF::spilt(TF::key_format(text, list), "\n")) {
            if (line.size() <= 4) continue;
            const std::int64_t target = TF::leading_long(line);
            // Each step must lie strictly above the one before: 5, 10, 20 passes, while 5, 10, 10
            // fails because the third step would be reached together with the second.
            EXPECT_GT(target, prev) << line;
            prev = target;
            ++steps;
            // A step comes in one of two forms. After "::" stand awards split by ";", each a pair,
            // so "5::a,1;b,2" has two valid awards. Without "::" the line itself needs at least
            // three fields split by commas.
            const std::size_t award = line.find("::");
            if (award != std::string::npos) {
                for (const std::string& entry : TF::spilt(line.substr(award + 2), ";"))
                    EXPECT_EQ(TF::spilt(entry, ",").size(), 2u) << line;
            } else {
                EXPECT_GE(TF::spilt(line, ",").size(), 3u) << line;
            }
        }
        // An unreadable or missing list would make the loop above check nothing, so a minimum of
        // five steps is asked for.
        EXPECT_GE(steps, 5);
    }
}

}  // namespace
