// The girl on the top panel: where she stands, the queue of her reactions (the 2 s gap, the
// tense tail of a short budget, the success bonus and the win), the win and fail poses, and
// the escaping bugs' pieces.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/SymbolSprite.h"
#include "tests/scene/PanelUpFixture.h"

namespace scenetest {
namespace {

using PanelUpGirlTest = PanelUpTest;

TEST_F(PanelUpGirlTest, TheGirlIdlesOnHerNode) {
    LayerGame* layer = open_level(3);
    PanelUp& panel = up(layer);
    ASSERT_NE(panel.girl, nullptr);
    EXPECT_EQ(panel.girl->parent(), TUI::of_find_by_name(panel.root, PanelUp::kNodeGirl));
    EXPECT_EQ(panel.girl->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(skeleton_file(panel.girl), PanelUp::kGirlSkeleton);
    EXPECT_EQ(panel.girl->current_animation(0), "idle1");
    EXPECT_TRUE(panel.girl->current_loops(0));
    EXPECT_FALSE(panel.won);
    EXPECT_EQ(panel.last_girl_time, 0);
}

TEST_F(PanelUpGirlTest, TheReactionQueueKeepsItsGapsItsBudgetTailAndStaysQuietAfterTheWin) {
    // Each step: seconds after the step before (a little over 2 where the 2 s window must have
    // passed, since the frame-stepped clock lands a rounding off whole seconds), the state it runs in, the reaction, and
    // what the girl then plays (current, queued after it; empty: nothing changed).
    struct Step {
        double after;
        std::int64_t moves_left;
        bool bonus;
        bool won;
        const char* reaction;
        std::vector<std::string> plays;
        bool window_restarts;
    };
    struct Case {
        const char* what;
        int level;  // 3 has moves, 9 has time
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a reaction, then its idle",
         3, {{0, 20, false, false, "happy", {"kaixin", "idle1"}, true}}},
        {"two reactions 1.5 s apart: the second is dropped; 2 s on it plays",
         3, {{0, 20, false, false, "combo", {"kaixin", "idle1"}, true},
             {1.5, 20, false, false, "cheer", {}, false},
             {0.55, 20, false, false, "cheer", {"shengli1", "shengli2", "idle1"}, true}}},
        {"with 4 moves left every reaction ends tense",
         3, {{0, 4, false, false, "chain", {"kaixin", "jinzhang1", "jinzhang2"}, true},
             {2.05, 4, false, false, "hint", {"idle2", "jinzhang1", "jinzhang2"}, true},
             {2.05, 5, false, false, "idle", {"idle1", "idle1"}, true}}},
        {"with 10 s left the timed level's reactions end tense",
         9, {{0, 0, false, false, "collect", {"kaixin", "jinzhang1", "jinzhang2"}, true}}},
        {"the success bonus drops a reaction but restarts the window",
         3, {{0, 20, true, false, "happy", {}, true},
             {1, 20, false, false, "happy", {}, false},
             {1.05, 20, false, false, "happy", {"kaixin", "idle1"}, true}}},
        {"after the win every reaction is dropped",
         3, {{0, 20, false, true, "cheer", {}, true}, {3, 20, false, true, "combo", {}, true}}},
    };
    const std::map<std::string, std::function<void(LayerGame*)>> reactions = {
        {"happy", [](LayerGame* l) { l->of_girl_happy(); }},
        {"combo", [](LayerGame* l) { l->of_girl_happy_combo(); }},
        {"chain", [](LayerGame* l) { l->of_girl_happy_chain(); }},
        {"cheer", [](LayerGame* l) { l->of_girl_cheer(); }},
        {"hint", [](LayerGame* l) { l->of_girl_hint(); }},
        {"collect", [](LayerGame* l) { l->panel_up->of_girl_happy_collect(); }},
        {"idle", [](LayerGame* l) { l->panel_up->of_girl_idle(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Play has started and the opening's own idle of the girl (1 s after the layout's
        // timeline) lies more than a reaction window behind.
        LayerGame* layer = play_level(c.level);
        step(2.5);
        PanelUp& panel = up(layer);
        if (c.level == 9) {
            ASSERT_GE(g->time_total, 1);
            g->time_left = 10;
        }
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            const Step& s = c.steps[k];
            SCOPED_TRACE(k);
            step(s.after);
            if (c.level != 9) g->moves_left = s.moves_left;
            layer->panel_game->bonus_mode = s.bonus;
            panel.won = s.won;
            panel.girl->set_animation(0, "UI_shengli", true);  // a marker: "nothing changed"
            const double window = panel.last_girl_time;
            reactions.at(s.reaction)(layer);
            if (s.plays.empty()) {
                EXPECT_EQ(panel.girl->current_animation(0), "UI_shengli");
                EXPECT_TRUE(panel.girl->queued(0).empty());
            } else {
                EXPECT_EQ(panel.girl->current_animation(0), s.plays.front());
                EXPECT_EQ(panel.girl->queued(0), std::vector<std::string>(s.plays.begin() + 1, s.plays.end()));
                EXPECT_FALSE(panel.girl->current_loops(0));
            }
            EXPECT_EQ(panel.last_girl_time != window, s.window_restarts);
        }
        layer->panel_game->bonus_mode = false;
    }
}

TEST_F(PanelUpGirlTest, TheWinDancesOnceAndTheFailPoseComesAtOnce) {
    LayerGame* layer = open_level(3);
    PanelUp& panel = up(layer);
    layer->of_girl_cheer();
    // No 2 s gap for the win.
    layer->of_girl_win();
    EXPECT_TRUE(panel.won);
    EXPECT_EQ(panel.girl->current_animation(0), "shengli1");
    EXPECT_FALSE(panel.girl->current_loops(0));
    EXPECT_EQ(panel.girl->queued(0), (std::vector<std::string>{"shengli2"}));
    step(3);
    EXPECT_EQ(panel.girl->current_animation(0), "shengli2");
    EXPECT_TRUE(panel.girl->current_loops(0));
    // Once per level.
    layer->of_girl_win();
    EXPECT_EQ(panel.girl->current_animation(0), "shengli2");

    LayerGame* lost = open_level(3);
    up(lost).of_girl_hint();
    lost->of_girl_fail();
    EXPECT_EQ(up(lost).girl->current_animation(0), "shibai1");
    EXPECT_EQ(up(lost).girl->queued(0), (std::vector<std::string>{"shibai2"}));
    EXPECT_FALSE(up(lost).won);
}

TEST_F(PanelUpGirlTest, EscapingBugsPiecesGrowToOneAndAHalfTimesThePieceScale) {
    LayerGame* layer = open_level(3);
    PanelGame& board = *layer->panel_game;
    SymbolSprite* grown = board.symbol_at(2, 2);
    SymbolSprite* kept = board.symbol_at(2, 3);
    ASSERT_TRUE(grown != nullptr && kept != nullptr);
    const float before = kept->scale_x();
    // Off-board positions are skipped.
    layer->of_play_fail_bug_up({{2, 2}, {-1, 0}, {99, 99}});
    EXPECT_FLOAT_EQ(grown->scale_x(), 1.5f * board.sprite_scale.x);
    EXPECT_FLOAT_EQ(grown->scale_y(), 1.5f * board.sprite_scale.y);
    EXPECT_FLOAT_EQ(kept->scale_x(), before);
}

}  // namespace
}  // namespace scenetest
