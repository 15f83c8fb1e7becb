// The idle hint and the tutorial help through the board's entry points: the one-second tick,
// showing and removing the tutorial, the hand; boosters armed through their records as the
// lower panel arms them, with a button node of their own standing in for the panel's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "rules/BoardRules.h"
#include "tests/board/BoardHubState.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using Shape = eng::DrawNode::Shape;

// On a phone-sized screen (a tiny one drops a level's tutorial).
class PanelGameHelpTest : public boardtest::PhoneScreen<boardtest::BoardMoveFixture> {
protected:
    // A booster button as the lower panel has one: its help region 100 x 60 at (10, 20)
    // inside the button at (300, 100) of the game layer, so the region's centre is
    // (360, 150) on the screen.
    eng::Node* make_button(MagicTool& tool) {
        eng::Node* button = eng::Node::make();
        button->set_position(300, 100);
        eng::Node* region = eng::Node::make();
        region->set_name(PanelGame::kHelpRegionNode);
        region->set_anchor({0, 0});
        region->set_content_size({100, 60});
        region->set_position(10, 20);
        button->add_child(region);
        layer->add_child(button);
        tool.button = button;
        return button;
    }

    // The children of board_root at one depth.
    std::vector<eng::Node*> at_depth(const PanelGame& b, int z) const {
        std::vector<eng::Node*> out;
        for (eng::Node* child : b.board_root->children())
            if (child->local_z() == z) out.push_back(child);
        return out;
    }
    // The hand on the help layer (the only child that is a layout's root), null when none.
    static eng::Node* hand(const PanelGame& b) {
        if (!b.help_layer) return nullptr;
        for (eng::Node* child : b.help_layer->children())
            if (child->name().rfind("help_hand_", 0) == 0) return child;
        return nullptr;
    }
    static eng::Sprite* picture(const PanelGame& b) {
        if (!b.help_layer) return nullptr;
        for (eng::Node* child : b.help_layer->children())
            if (auto* s = eng::as<eng::Sprite>(child); s && s->file_name().rfind("pic/help/", 0) == 0) return s;
        return nullptr;
    }
    static eng::Vec2 on_screen(const eng::Node* node) { return node->parent()->to_world_space(node->position()); }
    static const eng::DrawNode* stencil(const PanelGame& b) {
        auto* mask = eng::as<eng::ClippingNode>(b.help_mask);
        return mask ? eng::as<eng::DrawNode>(mask->stencil()) : nullptr;
    }
    // The cells the stencil opens, from its squares (row, col).
    std::set<std::pair<int, int>> open_cells(const PanelGame& b) const {
        std::set<std::pair<int, int>> out;
        if (const eng::DrawNode* s = stencil(b))
            for (const auto& p : s->primitives()) {
                if (p.shape != Shape::solid_rect) continue;
                const int col = static_cast<int>(p.points[0].x / b.cell_width);
                const int row = static_cast<int>(p.points[0].y / b.cell_height);
                EXPECT_FLOAT_EQ(p.points[1].x - p.points[0].x, b.cell_width);
                EXPECT_FLOAT_EQ(p.points[1].y - p.points[0].y, b.cell_height);
                out.insert({row, col});
            }
        return out;
    }

    // 5 x 5 boards and the move the rules find on each.
    static Grid sideways_move() {  // (0, 2) with (0, 3) makes 1 1 1
        Grid grid = plain_grid(5, 5);
        grid[0][0] = grid[0][1] = "1";
        return grid;
    }
    static Grid upward_move() {  // (0, 4) with (1, 4) makes 3 3 3 upright
        Grid grid = plain_grid(5, 5);
        grid[2][4] = grid[3][4] = "3";
        return grid;
    }
    static Grid tap_move() {  // a row special in a corner walled in by stones
        Grid grid = plain_grid(5, 5);
        grid[4][4] = "2r";
        grid[3][4] = grid[4][3] = "X";
        return grid;
    }
    static Grid no_move() { return plain_grid(5, 5); }
};

// A tutorial with a booster step for the hammer on cell (2, 2).
const std::string kHammerTutorial =
    "[help]\r\n[help_png_begin]help_016.png[help_png_begin]\r\n[helping_magic_gaming]hammer[helping_magic_gaming]\r\n"
    "[helping_magic_gaming_points]\r\n2,2\r\n[helping_magic_gaming_points]\r\n[help]\r\n";
// A tutorial picture over no cell at all.
const std::string kClosedTutorial =
    "[help]\r\n[help_png_begin]help_001.png[help_png_begin]\r\n[help_screen]\r\n00000\r\n00000\r\n00000\r\n00000\r\n"
    "00000\r\n[help_screen]\r\n[help]\r\n";

// ---- the idle hint ---------------------------------------------------------------------

TEST_F(PanelGameHelpTest, TheIdleHintComesAfterItsQuietTicks) {
    struct Case {
        const char* name;
        bool tutorial, locked;
        std::int64_t moves_total, moves_left, time_total, time_left;
        std::vector<int> fired;  // the ticks (1..14) on which the hint shows
    };
    const Case cases[] = {
        {"a quiet player", false, false, 20, 20, 0, 0, {7, 14}},
        {"during a tutorial", true, false, 20, 20, 0, 0, {2, 4, 6, 8, 10, 12, 14}},
        {"the board is locked", false, true, 20, 20, 0, 0, {}},
        {"no moves left", false, false, 20, 0, 0, 0, {}},
        {"a timed level with time left", false, false, 0, 0, 60, 30, {7, 14}},
        {"no time left", false, false, 0, 0, 60, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PanelGame& b = board_of(sideways_move());
        model().help_on = k.tutorial;
        b.input_locked = k.locked;
        g->moves_total = k.moves_total;
        g->moves_left = k.moves_left;
        g->time_total = k.time_total;
        g->time_left = k.time_left;
        host.clear();
        std::vector<int> fired;
        for (int tick = 1; tick <= 14; ++tick) {
            const int before = host.count("of_girl_hint");
            b.of_idle_hint_tick();
            const int hinted = host.count("of_girl_hint") - before;
            if (hinted) {
                fired.push_back(tick);
                EXPECT_EQ(hinted, 2) << "once per piece of the move";
            }
        }
        EXPECT_EQ(fired, k.fired);
    }
}

// The hint wobbles exactly the pieces of the move the rules find, under the hint's tag,
// and a touch starts the count again.
TEST_F(PanelGameHelpTest, TheHintWobblesThePiecesOfTheFoundMove) {
    PanelGame& b = board_of(sideways_move());
    ASSERT_EQ(model().rules->of_find_move(), (std::vector<CellPos>{{0, 2}, {0, 3}}));
    for (int tick = 0; tick < 6; ++tick) b.of_idle_hint_tick();
    b.do_touch_apptype_1(centre({4, 4}), false, false);  // a touch: the quiet spell begins again
    b.do_touch_apptype_1(centre({4, 4}), true, false);
    EXPECT_EQ(b.idle_ticks, 0);
    for (int tick = 0; tick < 6; ++tick) b.of_idle_hint_tick();
    EXPECT_EQ(host.count("of_girl_hint"), 0);
    b.of_idle_hint_tick();
    EXPECT_EQ(b.idle_ticks, 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            SymbolSprite* s = b.symbol_sprites[r][c];
            const bool hinted = r == 0 && (c == 2 || c == 3);
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            EXPECT_EQ(s->action_by_tag(SymbolSprite::kTagHint) != nullptr, hinted);
            EXPECT_EQ(std::count(s->action_tags.begin(), s->action_tags.end(), SymbolSprite::kTagHint), hinted ? 1 : 0);
        }
    SymbolSprite* left = b.symbol_sprites[0][2];
    step_seconds(0.2);
    EXPECT_NEAR(left->rotation(), 30, 3);
    step_seconds(0.4);
    EXPECT_NEAR(left->rotation(), -30, 3);
    step_seconds(0.4);
    EXPECT_NEAR(left->rotation(), 30, 3);
    step_seconds(0.25);
    EXPECT_FLOAT_EQ(left->rotation(), 0);
    EXPECT_EQ(left->action_by_tag(SymbolSprite::kTagHint), nullptr);
}

// ---- the hand --------------------------------------------------------------------------

TEST_F(PanelGameHelpTest, TheHandFollowsTheBoosterOrTheFoundMove) {
    enum Button { none, button };
    struct Case {
        const char* name;
        Grid (*grid)();
        bool booster_tutorial;
        Button with_button;
        bool armed;
        const char* hand;  // the hand's layout root, "" for none
        CellPos on;        // the cell it stands on; (-1, -1): the button's help region
    };
    const Case cases[] = {
        {"a sideways swap: on the left cell", sideways_move, false, none, false, "help_hand_left_right", {0, 2}},
        {"an upward swap: on the upper cell", upward_move, false, none, false, "help_hand_up_down", {1, 4}},
        {"a special to tap: on it", tap_move, false, none, false, "help_hand_click", {4, 4}},
        {"no move at all: no hand", no_move, false, none, false, "", kNoPos},
        {"a booster not armed yet: on its button", no_move, true, button, false,
         "help_hand_click", kNoPos},
        {"the booster armed: on its cell", no_move, true, button, true, "help_hand_click",
         {2, 2}},
        {"a booster without a button: on its cell", no_move, true, none, false,
         "help_hand_click", {2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PanelGame& b = board_of(k.grid(), 20, k.booster_tutorial ? kHammerTutorial : "");
        MagicTool& hammer = arm("hammer", 1);
        hammer.selected = k.armed;
        hammer.button = k.with_button ? make_button(hammer) : nullptr;
        b.of_create_help_hand();
        ASSERT_NE(b.help_layer, nullptr);
        EXPECT_EQ(b.help_layer->local_z(), 12);  // the hand made the layer
        eng::Node* h = hand(b);
        if (!*k.hand) {
            EXPECT_EQ(h, nullptr);
            continue;
        }
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->name(), k.hand);
        EXPECT_EQ(h->local_z(), 1);
        EXPECT_FLOAT_EQ(h->scale_x(), 1.5f * b.sprite_scale.x);
        if (k.on == kNoPos) {
            EXPECT_NEAR(on_screen(h).x, 360, 0.01);
            EXPECT_NEAR(on_screen(h).y, 150, 0.01);
        } else {
            EXPECT_EQ(h->position(), b.cell_center(k.on.row, k.on.col));
        }
    }
}

// ---- showing and removing the tutorial -------------------------------------------------

// No open cell: the picture stands on the board's bottom edge, across the screen's middle.
TEST_F(PanelGameHelpTest, AHelpPictureOverNoCellStandsOnTheBoardsBottomEdge) {
    PanelGame& b = board_of(plain_grid(5, 5), 20, kClosedTutorial);
    ASSERT_TRUE(model().help_on);
    b.of_show_help();
    EXPECT_TRUE(open_cells(b).empty());
    eng::Sprite* p = picture(b);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->file_name(), "pic/help/help_001.png");
    EXPECT_EQ(p->anchor(), (eng::Vec2{0.5f, 0}));
    EXPECT_EQ(p->local_z(), 2);
    EXPECT_FLOAT_EQ(p->position().y, 0);
    EXPECT_NEAR(on_screen(p).x, 540, 0.01);
    EXPECT_EQ(hand(b), nullptr);  // the plain board has no move
    EXPECT_EQ(b.help_layer->local_z(), 11);
}

TEST_F(PanelGameHelpTest, RemovingTheHelpTwiceIsHarmless) {
    PanelGame& b = board_of(plain_grid(5, 5), 20, kClosedTutorial);
    b.of_show_help();
    ASSERT_NE(b.help_mask, nullptr);
    ASSERT_NE(b.help_layer, nullptr);
    b.of_remove_help();
    EXPECT_FALSE(model().help_on);
    EXPECT_EQ(b.help_mask, nullptr);
    EXPECT_EQ(b.help_layer, nullptr);
    EXPECT_TRUE(at_depth(b, 10).empty());
    const std::size_t children = b.board_root->children().size();
    b.of_remove_help();
    EXPECT_EQ(b.board_root->children().size(), children);
    step_seconds(0.15);  // the help layer has faded out and gone
    EXPECT_TRUE(at_depth(b, 11).empty());
    EXPECT_TRUE(at_depth(b, 12).empty());

    // With a booster step each removal builds the step anew: one mask and one hand, always.
    PanelGame& c = board_of(plain_grid(5, 5), 20, kHammerTutorial);
    c.of_show_help();
    c.of_remove_help();
    c.of_remove_help();
    step_seconds(0.15);
    EXPECT_EQ(at_depth(c, 10).size(), 1u);
    EXPECT_TRUE(at_depth(c, 11).empty());
    ASSERT_EQ(at_depth(c, 12).size(), 1u);
    EXPECT_EQ(at_depth(c, 12)[0], c.help_layer);
    EXPECT_NE(hand(c), nullptr);
}

// The booster step: a hole on the button until the booster is armed, then on its cell; the
// used booster ends the tutorial.
TEST_F(PanelGameHelpTest, TheBoosterStepOpensTheButtonThenTheCellAndEndsWithTheUse) {
    PanelGame& b = board_of(plain_grid(5, 5), 20, kHammerTutorial);
    MagicTool& hammer = arm("hammer", 2);
    hammer.selected = false;
    make_button(hammer);
    ASSERT_TRUE(model().help_on);
    b.of_show_help();

    // The button's help region is a round hole: its centre, half its width as the radius.
    const eng::DrawNode* s = stencil(b);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->primitives().size(), 1u);
    const auto& dot = s->primitives()[0];
    EXPECT_EQ(dot.shape, Shape::dot);
    const eng::Vec2 centre_on_screen = b.help_mask->to_world_space(dot.points[0]);
    EXPECT_NEAR(centre_on_screen.x, 360, 0.01);
    EXPECT_NEAR(centre_on_screen.y, 150, 0.01);
    EXPECT_NEAR(dot.radius, 50, 0.01);
    EXPECT_TRUE(open_cells(b).empty());
    EXPECT_FLOAT_EQ(picture(b)->position().y, 0);

    // The lower panel arms the hammer and removes the help: the booster step opens its cell.
    hammer.selected = true;
    b.of_remove_help();
    EXPECT_FALSE(model().help_on);
    EXPECT_EQ(open_cells(b), (std::set<std::pair<int, int>>{{2, 2}}));
    ASSERT_NE(hand(b), nullptr);
    EXPECT_EQ(hand(b)->position(), b.cell_center(2, 2));
    EXPECT_EQ(picture(b), nullptr);

    // Only the booster's cell takes the hammer; using it there ends the tutorial.
    b.do_touch_apptype_1(centre({0, 0}), false, false);
    EXPECT_TRUE(hammer.selected);
    EXPECT_FALSE(b.input_locked);
    b.do_touch_apptype_1(centre({2, 2}), false, false);
    EXPECT_FALSE(hammer.selected);
    EXPECT_TRUE(model().helping_magic.empty());
    EXPECT_EQ(b.help_mask, nullptr);
    EXPECT_EQ(b.help_layer, nullptr);
    step_seconds(0.15);
    EXPECT_TRUE(at_depth(b, 10).empty());
    EXPECT_TRUE(at_depth(b, 12).empty());
}

// Level 1 of the set "001": the mask opens the tutorial's four cells, the up-down hand and
// the hint show the scripted swap, the picture stands on the highest open cell, and the
// swap itself removes the tutorial.
TEST_F(PanelGameHelpTest, LevelOnesTutorialOverItsScriptedSwap) {
    ASSERT_TRUE(start_level(1, 7));
    PanelGame& b = build_board(720);
    LevelModel& m = model();
    ASSERT_TRUE(m.help_on);
    ASSERT_EQ(m.help_points, (std::vector<CellPos>{{3, 5}, {4, 5}}));
    b.of_show_help();

    auto* mask = eng::as<eng::ClippingNode>(b.help_mask);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->inverted());
    EXPECT_EQ(mask->parent(), b.board_root);
    EXPECT_EQ(mask->local_z(), 10);
    EXPECT_EQ(mask->position(), b.origin);
    EXPECT_EQ(mask->content_size(), (eng::Size{1080, 1920}));
    EXPECT_EQ(open_cells(b), (std::set<std::pair<int, int>>{{3, 3}, {3, 4}, {3, 5}, {4, 5}}));
    // The dark cover reaches half a screen below and above the screen.
    eng::Sprite* cover = nullptr;
    for (eng::Node* child : mask->children())
        if (auto* sp = eng::as<eng::Sprite>(child); sp && sp->file_name() == PanelGame::kHelpMaskPicture) cover = sp;
    ASSERT_NE(cover, nullptr);
    const eng::Vec2 low = mask->to_world_space(cover->position() - eng::Vec2{cover->content_size().width * cover->scale_x() / 2,
                                                                              cover->content_size().height * cover->scale_y() / 2});
    EXPECT_NEAR(low.x, 0, 0.5);
    EXPECT_NEAR(low.y, -960, 0.5);
    EXPECT_NEAR(cover->content_size().width * cover->scale_x(), 1080, 0.5);
    EXPECT_NEAR(cover->content_size().height * cover->scale_y(), 3840, 0.5);

    EXPECT_EQ(b.help_layer->local_z(), 11);
    ASSERT_NE(hand(b), nullptr);
    EXPECT_EQ(hand(b)->name(), "help_hand_up_down");
    EXPECT_EQ(hand(b)->position(), b.cell_center(4, 5));
    ASSERT_NE(picture(b), nullptr);
    EXPECT_EQ(picture(b)->file_name(), "pic/help/help_001.png");
    EXPECT_FLOAT_EQ(picture(b)->position().y, 5 * b.cell_height);  // the top edge of row 4

    // Two quiet seconds: the tutorial's cells wobble.
    b.of_idle_hint_tick();
    b.of_idle_hint_tick();
    EXPECT_EQ(host.count("of_girl_hint"), 2);
    EXPECT_NE(b.symbol_sprites[3][5]->action_by_tag(SymbolSprite::kTagHint), nullptr);
    EXPECT_NE(b.symbol_sprites[4][5]->action_by_tag(SymbolSprite::kTagHint), nullptr);

    // The scripted swap is the move that ends the tutorial.
    drag({3, 5}, {4, 5});
    ASSERT_TRUE(b.input_locked);
    EXPECT_FALSE(m.help_on);
    EXPECT_EQ(b.help_mask, nullptr);
    EXPECT_EQ(b.help_layer, nullptr);
    step_seconds(0.15);
    EXPECT_TRUE(at_depth(b, 10).empty());
    EXPECT_TRUE(at_depth(b, 11).empty());
}

}  // namespace
