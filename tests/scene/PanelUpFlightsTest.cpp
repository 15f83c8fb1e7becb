// The top panel's flights: which target a picture flies to, when nothing flies, the race's
// pending points, how each kind of picture sets off, the order of the random draws, the
// level coins flying in from the board, and that every flight leaves no node behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "events/RankingRace.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "tests/scene/PanelUpFixture.h"

namespace scenetest {
namespace {

// The tests open a level with hand-made targets, let it run for 0.6 s, send pictures or coins off
// through the layer and then look at three places: the board's effect layer, where the flying
// nodes hang, the labels of the panel's target slots, and the race's pending points. The helpers
// find what a flight added by comparing the effect layer before and after the call, so both looks
// have to be taken without a step between them. Time moves only through the steps a test makes,
// which lets it check a flight at a chosen moment.
class PanelUpFlightsTest : public PanelUpTest {
protected:
    // The first cell of the board whose entry in `matrix` is set.
    template <class Matrix>
    static CellPos first_set(const Matrix& matrix) {
        // Searches row by row, so the lowest row wins and then the lowest column. With no entry
        // set it gives kNoPos, which callers must rule out before they use it as an index.
        for (std::size_t r = 0; r < matrix.size(); ++r)
            for (std::size_t c = 0; c < matrix[r].size(); ++c)
                if (matrix[r][c] != nullptr) return {static_cast<int>(r), static_cast<int>(c)};
        return kNoPos;
    }
    // The sprites flying on the effect layer (over everything, or under it while a panda wakes).
    static std::vector<eng::Sprite*> flying(const PanelGame& board) {
        std::vector<eng::Sprite*> out;
        // Both heights count, because a bear's flight starts at 0 and moves up to 999. Sprites at
        // another height and nodes that are not sprites are left out.
        for (eng::Node* c : board.effect_layer->children())
            if (auto* s = eng::as<eng::Sprite>(c); s != nullptr && (s->local_z() == 999 || s->local_z() == 0))
                out.push_back(s);
        return out;
    }
    // The one flying sprite of `after` that `before` did not have, or null.
    static eng::Sprite* new_one(const std::vector<eng::Sprite*>& before, const std::vector<eng::Sprite*>& after) {
        eng::Sprite* found = nullptr;
        for (eng::Sprite* s : after)
            if (std::find(before.begin(), before.end(), s) == before.end()) {
                // Two new sprites also give null, so a flight that makes one too many fails the
                // caller's check instead of being picked at random.
                if (found != nullptr) return nullptr;
                found = s;
            }
        return found;
    }
    // Only the active flag differs between on and off. The window is open in both cases, from 100
    // s ago to 100000 s ahead of the wall clock, so it can never be the reason for missing points.
    void run_race(bool on) {
        RankingRace& race = *hub->ranking_race;
        const std::int64_t now = eng::clock().wall_seconds();
        race.active = on ? 1 : 0;
        race.start_time = now - 100;
        race.end_time = now + 100000;
    }
};

TEST_F(PanelUpFlightsTest, APictureFliesToTheFirstTargetOfItsPictureThatIsNotOverCollected) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>> targets;  // picture, need, done
        std::string name;
        int chosen;
    };
    // A target takes a picture as long as done is not above need. 5 of 5 still takes it: done is
    // counted on the board before the picture flies, so the last one needed sets off when the two
    // are already equal. At 6 of 5 the search moves on to the next target of the same picture, and
    // -1 means that nothing fits.
    const std::vector<Case> cases = {
        {"two targets of one picture: the first", {{"f0.png", {5, 0}}, {"f0.png", {5, 0}}}, "f0.png", 0},
        {"the first is over-collected: the second", {{"f0.png", {5, 6}}, {"f0.png", {5, 0}}}, "f0.png", 1},
        {"a finished target still takes its pictures", {{"f0.png", {5, 5}}, {"f0.png", {5, 0}}}, "f0.png", 0},
        {"both over-collected: none", {{"f0.png", {5, 6}}, {"f0.png", {1, 2}}}, "f0.png", -1},
        {"another picture", {{"f1.png", {5, 0}}, {"f0.png", {5, 0}}}, "f0.png", 1},
        {"no target of that picture", {{"f1.png", {5, 0}}}, "f0.png", -1},
        {"no target at all", {}, "f0.png", -1},
    };
    for (const Case& c : cases) {
        // The target items hold pointers into this vector, with need at 2 * i and done at 2 * i +
        // 1. It must therefore outlive the list and must not grow once the addresses are taken,
        // which is why it is filled completely first.
        std::vector<std::int64_t> counters;
        counters.reserve(2 * c.targets.size());
        for (const auto& t : c.targets) {
            counters.push_back(t.second.first);
            counters.push_back(t.second.second);
        }
        TargetList list;
        for (std::size_t i = 0; i < c.targets.size(); ++i)
            list.push_back(TargetItem{c.targets[i].first, &counters[2 * i], &counters[2 * i + 1], false});
        EXPECT_EQ(PanelUp::of_find_flight_target(list, c.name), c.chosen) << c.what;
    }
}

TEST_F(PanelUpFlightsTest, AFlightLeavesTheCellAndCountsTheIconDownWhenItArrives) {
    LayerGame* layer = open_with_targets(3, [](LevelTargets& t) { t.need_s0 = 5; });
    step(0.6);
    PanelUp& panel = up(layer);
    PanelGame& board = *layer->panel_game;
    const std::size_t before = nodes_under(board.effect_layer);
    g->level_targets->done_s0 = 1;  // the board counts at once
    const auto flown = layer->of_fly_to_targets({"f0.png"}, 2, 3, nullptr);
    // The call returns the names of the pictures that really set off, which the later tests use to
    // tell a flight from a refusal.
    EXPECT_EQ(flown, (std::vector<std::string>{"f0.png"}));
    const auto sprites = flying(board);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->frame_name(), "f0.png");
    EXPECT_EQ(sprites[0]->position(), board.cell_center(2, 3));
    EXPECT_FLOAT_EQ(sprites[0]->scale_x(), 1.3f * board.sprite_scale.x);
    // The girl is glad of it.
    EXPECT_EQ(panel.girl->current_animation(0), "kaixin");

    step(0.5);
    // Done is already 1, but the picture is still in the air, so the label keeps 5. It falls to 4
    // on arrival.
    EXPECT_EQ(label_text(panel.slots[0]), "5");
    step(3);
    EXPECT_EQ(label_text(panel.slots[0]), "4");
    // The effect layer holds as many nodes as before, so the picture and everything it brought
    // along are gone.
    EXPECT_EQ(nodes_under(board.effect_layer), before);
}

TEST_F(PanelUpFlightsTest, NothingFliesInTheGreenModeOrWhileTheSlotsDoNotMatchTheTargets) {
    struct Case {
        const char* what;
        bool green;
        bool extra_target;
        std::int64_t done;
        std::vector<std::string> pictures;
    };
    // Each row has one reason to refuse: the mode, a list of two targets against one slot, 6 done
    // of 5 needed, or pictures that are not among the targets.
    const Case cases[] = {
        {"green mode", true, false, 1, {"f0.png"}},
        {"a target the panel does not show", false, true, 1, {"f0.png"}},
        {"over-collected", false, false, 6, {"f0.png"}},
        {"not a target", false, false, 1, {"f1.png", "target_line.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerGame* layer = open_with_targets(3, [](LevelTargets& t) { t.need_s0 = 5; });
        step(0.6);
        hub->green_model = c.green;
        // Added after the scene was opened, so the panel has built one slot while the target list
        // now has two entries.
        if (c.extra_target) g->level_targets->need_s1 = 2;
        g->level_targets->done_s0 = c.done;
        PanelGame& board = *layer->panel_game;
        const std::size_t before = nodes_under(board.effect_layer);
        EXPECT_TRUE(layer->of_fly_to_targets(c.pictures, 2, 3, nullptr).empty());
        EXPECT_EQ(nodes_under(board.effect_layer), before);
        step(4);
        // The done count was changed above, yet the label still reads 5, because it moves with
        // arrivals and nothing arrived.
        EXPECT_EQ(label_text(up(layer).slots[0]), "5");
        // The hub is shared by the rounds, so the mode must not leak into the next one.
        hub->green_model = false;
    }
}

TEST_F(PanelUpFlightsTest, LinePicturesEarnRacePointsOnlyOnAFirstPlayWhileTheRaceRuns) {
    struct Case {
        bool first_pass;
        bool race;
        const char* picture;
        std::int32_t points;
    };
    // The first row meets all three conditions, and each of the others breaks just one of them: a
    // replay, no race, or a picture other than the line.
    const Case cases[] = {
        {true, true, "target_line.png", 1},
        {false, true, "target_line.png", 0},
        {true, false, "target_line.png", 0},
        {true, true, "target_bomb.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + (c.first_pass ? " first pass" : " replay") + (c.race ? " race" : ""));
        LayerGame* layer = open_with_targets(3, [](LevelTargets& t) {
            t.need_line = 4;
            t.need_bomb = 4;
        }, c.first_pass);
        step(0.6);
        run_race(c.race);
        // Cleared after the level is open, so the count below comes from this one call.
        hub->ranking_race->pending_points = 0;
        PanelGame& board = *layer->panel_game;
        // Both pictures fly in every row. The race decides only about the points, not about the
        // flight.
        EXPECT_EQ(layer->of_fly_to_targets({c.picture, c.picture}, 2, 3, nullptr).size(), 2u);
        // One point for each line picture, so the two sent off here give 2. The points are counted
        // at the start of the flight, and one score effect is made for each.
        EXPECT_EQ(hub->ranking_race->pending_points, 2 * c.points);
        EXPECT_EQ(count_named(board.effect_layer, "effect_add_one_score"), 2 * c.points);
        const std::size_t shown = nodes_under(board.effect_layer);
        step(4);
        EXPECT_LT(nodes_under(board.effect_layer), shown);
        // The score effects remove themselves; a leftover would be counted here.
        EXPECT_EQ(count_named(board.effect_layer, "effect_add_one_score"), 0);
    }
    run_race(false);
}

TEST_F(PanelUpFlightsTest, EachKindOfPictureSetsOffItsOwnWay) {
    LayerGame* layer = open_with_targets(31, [](LevelTargets& t) {
        t.need_bear = 4;
        t.need_s12 = 3;
        t.need_firefly = 3;
        t.need_stone_20 = 3;
        t.need_collect1 = 3;
    });
    step(0.6);
    PanelGame& board = *layer->panel_game;
    const eng::Vec2 s = board.sprite_scale;
    const float w = board.cell_width;
    const eng::Vec2 p = board.cell_center(2, 3);
    // Sends one picture off and returns its sprite. The earlier flights are still in the air,
    // since no time passes between the calls, so the new sprite can be told only by comparing the
    // layer before and after.
    auto fly = [&](const char* picture, CellPos cell) -> eng::Sprite* {
        const auto before = flying(board);
        EXPECT_EQ(layer->of_fly_to_targets({picture}, cell.row, cell.col, nullptr).size(), 1u) << picture;
        const auto after = flying(board);
        EXPECT_EQ(after.size(), before.size() + 1) << picture;
        return new_one(before, after);
    };

    // Goods carry their movie and pop first.
    eng::Sprite* goods = fly("f12.png", {2, 3});
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->frame_name(), PanelUp::kEmptyFrame);
    EXPECT_NE(TUI::of_find_by_name(goods, "symbol_f12"), nullptr);
    // Fireflies grow out of nothing.
    eng::Sprite* firefly = fly("target_firefly.png", {2, 3});
    ASSERT_NE(firefly, nullptr);
    EXPECT_FLOAT_EQ(firefly->scale_x(), 0.01f);
    // Stones rise from the corner of their cell, big.
    eng::Sprite* stone = fly("target_stone_20.png", {2, 3});
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->position(), p + eng::Vec2(0.5f * w, 0.5f * w));
    EXPECT_FLOAT_EQ(stone->scale_x(), 2 * s.x);
    // Collect marks leave from a quarter cell up and right, small.
    eng::Sprite* mark = fly("target_collect1.png", {2, 3});
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->position(), p + eng::Vec2(0.25f * w, 0.25f * w));
    EXPECT_FLOAT_EQ(mark->scale_x(), 0.6f * s.x);
    // A bear leaves from its sprite, as big as it, with a panda that wakes up under the
    // board's other effects and then flies over them.
    const CellPos bear_cell = first_set(board.bear_sprites);
    ASSERT_NE(bear_cell, kNoPos) << "level 31 has bears";
    eng::Sprite* bear_sprite = board.bear_sprites[bear_cell.row][bear_cell.col];
    eng::Sprite* bear = fly("target_bear.png", bear_cell);
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->frame_name(), PanelUp::kBearFlightFrame);
    EXPECT_EQ(bear->local_z(), 0);
    EXPECT_FLOAT_EQ(bear->scale_x(), bear_sprite->scale_x());
    // The bear's sprite and the flight have different parents, so the position goes through world
    // space into that of the effect layer. The rounding on the way is why the checks allow 0.01.
    const eng::Vec2 bear_at = board.effect_layer->to_node_space(bear_sprite->parent()->to_world_space(bear_sprite->position()));
    EXPECT_NEAR(bear->x(), bear_at.x, 0.01f);
    EXPECT_NEAR(bear->y(), bear_at.y, 0.01f);
    skel::SkeletonNode* panda = skeleton_in(bear);
    ASSERT_NE(panda, nullptr);
    EXPECT_FALSE(panda->visible());
    EXPECT_FLOAT_EQ(panda->scale(), 0.335f);
    EXPECT_EQ(panda->current_animation(0), "win");
    EXPECT_EQ(panda->queued(0).back(), "wave");
    // A bear that lies on its side starts its panda turned by 90 degrees. The panda stands upright
    // once it has risen above the other effects.
    EXPECT_FLOAT_EQ(panda->rotation(), bear_sprite->name() == PanelUp::kBearHorizontalName ? 90.0f : 0.0f);

    PanelUp& panel = up(layer);
    // The slots stand in the order of the target list, so the index of the picture in the list is
    // also that of its slot. An unknown picture is reported as a failure and answered with the
    // first slot, since a reference has to be returned.
    auto slot_of = [&](const std::string& picture) -> PanelUp::TargetSlot& {
        const TargetList list = g->level_targets->of_get_target_list();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].picture == picture) return panel.slots[i];
        ADD_FAILURE() << picture;
        return panel.slots[0];
    };
    step(0.15);
    // Caught in the middle of the pop: 0.15 s after the start the goods are past 1.4 of the
    // board's scale.
    EXPECT_GT(goods->scale_x(), 1.4f * s.x);  // popping to 1.5 s
    EXPECT_FALSE(panda->visible());
    step(0.2);
    // 0.35 s after the start. The panda shows now, but the flight stays below the other effects
    // until the check at 0.6 s.
    EXPECT_TRUE(panda->visible());
    EXPECT_EQ(bear->local_z(), 0);
    step(0.25);
    EXPECT_EQ(bear->local_z(), 999);
    EXPECT_FLOAT_EQ(panda->scale(), 0.5f);
    EXPECT_FLOAT_EQ(panda->rotation(), 0.0f);
    // The bear waits 2.3 s before it flies.
    step(1.6);
    // The steps so far add up to 0.15 + 0.2 + 0.25 + 1.6 = 2.2 s, a tenth of a second short of the
    // bear's start.
    EXPECT_NEAR(bear->x(), bear_at.x, 0.01f);
    EXPECT_NEAR(bear->y(), bear_at.y, 0.01f);
    step(6);
    // No done count is touched in this test, so the labels fall through arrivals alone: from 3 to
    // 2 here, and from 4 to 3 for the bear.
    for (const char* picture : {"f12.png", "target_firefly.png", "target_stone_20.png", "target_collect1.png"})
        EXPECT_EQ(label_text(slot_of(picture)), "2") << picture;
    EXPECT_EQ(label_text(slot_of("target_bear.png")), "3");
    EXPECT_TRUE(flying(board).empty());
}

TEST_F(PanelUpFlightsTest, StonesAndGoodsSoundTheFruitClearWhileOtherPicturesGladdenTheGirl) {
    struct Case {
        const char* picture;
        bool fruit;
    };
    // Goods and stones play the fruit sound and leave the girl idle. The other pictures make her
    // glad and leave the sound out, so each row checks both sides.
    const Case cases[] = {{"f12.png", true}, {"f13.png", true}, {"target_stone_10.png", true},
                          {"target_stone_20.png", true}, {"f0.png", false}, {"target_firefly.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        LayerGame* layer = open_with_targets(3, [](LevelTargets& t) {
            t.need_s12 = 1; t.need_s13 = 1; t.need_stone_10 = 1; t.need_stone_20 = 1; t.need_s0 = 1;
            t.need_firefly = 1;
        });
        step(0.6);
        // Both the audio record and the game's sound times are cleared, so a sound from an earlier
        // round or from opening the level can neither be counted here nor affect this one.
        eng::audio().reset();
        g->sound_times.clear();
        ASSERT_EQ(layer->of_fly_to_targets({c.picture}, 1, 1, nullptr).size(), 1u);
        EXPECT_EQ(played(PanelUp::kSoundFruit), c.fruit ? 1 : 0);
        EXPECT_EQ(up(layer).girl->current_animation(0), c.fruit ? "idle1" : "kaixin");
    }
}

TEST_F(PanelUpFlightsTest, TheDrawsComeInTheirOrderAndTheSideDecidesTheSwing) {
    LayerGame* layer = open_with_targets(31, [](LevelTargets& t) {
        t.need_s0 = 9;
        t.need_bear = 9;
        t.need_firefly = 9;
    });
    step(0.6);
    PanelGame& board = *layer->panel_game;
    const CellPos bear_cell = first_set(board.bear_sprites);
    ASSERT_NE(bear_cell, kNoPos);
    // The search needs a cell with no bear sprite to show the flight without a panda. The inner
    // break leaves the row, and the outer condition then ends the search.
    CellPos plain_cell = kNoPos;  // a cell without a bear of its own
    for (int r = 0; r < board.rows() && plain_cell == kNoPos; ++r)
        for (int c = 0; c < board.cols(); ++c)
            if (board.bear_sprites[r][c] == nullptr) {
                plain_cell = {r, c};
                break;
            }

    struct Case {
        const char* picture;
        CellPos cell;
        std::size_t draws;
    };
    // The number of draws matters as much as their values: one draw more or less would shift all
    // random numbers after it. The bear shows this, with six draws where a panda comes along and
    // five where there is none.
    const Case cases[] = {
        {"f0.png", {2, 3}, 5},                // side, then four path numbers
        {"target_firefly.png", {2, 3}, 5},    // the side is drawn, then forced
        {"target_bear.png", bear_cell, 6},    // the panda's reaction first
        {"target_bear.png", plain_cell, 5},   // no bear sprite: no panda
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Reset right before the flight, since opening and running the level may have drawn
        // numbers too.
        eng::reset_draw_count();
        ASSERT_EQ(layer->of_fly_to_targets({c.picture}, c.cell.row, c.cell.col, nullptr).size(), 1u);
        EXPECT_EQ(eng::draw_count(), c.draws);
    }
    {
        // The panda's reaction is the first draw, with its sound.
        eng::ScriptedRandom draws({3, 0, 0, 0, 0, 0});
        eng::audio().reset();
        g->sound_times.clear();
        const auto before = flying(board);
        layer->of_fly_to_targets({"target_bear.png"}, bear_cell.row, bear_cell.col, nullptr);
        skel::SkeletonNode* panda = skeleton_in(new_one(before, flying(board)));
        ASSERT_NE(panda, nullptr);
        EXPECT_EQ(panda->queued(0), (std::vector<std::string>{"nervous1", "wave"}));
        EXPECT_EQ(played(PanelUp::kPandaSounds[3]), 1);
        EXPECT_EQ(draws.remaining(), 0u);
    }
    // Lets the flights launched so far land, so that the comparison below starts on an empty sky.
    step(8);

    // The same flight drawn to either side: the curve swings the way the side says, except
    // a firefly's, which always swings right.
    auto x_midway = [&](const char* picture, int side_draw) {
        eng::ScriptedRandom draws({side_draw, 5000, 5000, 5000, 5000});
        const auto before = flying(board);
        layer->of_fly_to_targets({picture}, 2, 3, nullptr);
        eng::Sprite* sprite = new_one(before, flying(board));
        step(picture == std::string("target_firefly.png") ? 0.9 : 0.4);
        const float x = sprite->x();
        step(8);
        return x;
    };
    // A draw of 0 swings further right than a draw of 1, by more than one unit so that rounding
    // cannot decide. For the firefly both draws give the same x.
    EXPECT_GT(x_midway("f0.png", 0), x_midway("f0.png", 1) + 1);
    EXPECT_FLOAT_EQ(x_midway("target_firefly.png", 0), x_midway("target_firefly.png", 1));
}

TEST_F(PanelUpFlightsTest, CoinsFromOneCellStartHalfACellApartAndEachAddsOneOnArrival) {
    LayerGame* layer = open_with_targets(3, nullptr, true);
    step(0.6);
    PanelUp& panel = up(layer);
    PanelGame& board = *layer->panel_game;
    const std::size_t before = nodes_under(board.effect_layer);
    eng::reset_draw_count();
    layer->of_play_coin_add(2, 3, 3);
    EXPECT_EQ(eng::draw_count(), 18u);  // six per coin
    std::vector<eng::Sprite*> coins;
    // Picked by the start of the frame name, since the coins turn through several frames and other
    // sprites may hang on the same layer.
    for (eng::Node* c : board.effect_layer->children())
        if (auto* s = eng::as<eng::Sprite>(c); s != nullptr && s->frame_name().rfind("effect_coin_turn", 0) == 0)
            coins.push_back(s);
    ASSERT_EQ(coins.size(), 3u);
    const float w = board.cell_width;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // The cell is row 2, column 3, so its middle lies at 3.5 and 2.5 cell widths. The coins
        // start at 3.5, 4 and 4.5 widths, all at the same height.
        EXPECT_FLOAT_EQ(coins[i]->x(), 3.5f * w + 0.5f * w * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(coins[i]->y(), 2.5f * w) << i;
    }
    // The three coins in the air are not counted yet; each adds one when it lands, which takes the
    // count from 10 to 13.
    EXPECT_EQ(panel.level_coins, 10);
    eng::Node* counter = TUI::of_find_by_name(panel.root, PanelUp::kNodeCoinIn);
    bool burst = false;
    // Runs frame by frame, because the burst at the counter is short-lived and a long step could
    // pass over it. The limit of 360 frames keeps the loop finite if a coin never lands.
    for (int f = 0; f < 6 * 60 && panel.level_coins < 13; ++f) {
        eng::director().step_frames(1);
        burst = burst || count_named(counter, "eff_hecheng") > 0;
    }
    EXPECT_EQ(panel.level_coins, 13);
    EXPECT_EQ(panel.label_coin_award->text(), "X13");
    EXPECT_TRUE(burst);
    EXPECT_GE(played(PanelUp::kSoundCoinAdd), 1);
    step(2);
    EXPECT_EQ(nodes_under(board.effect_layer), before);
    EXPECT_EQ(count_named(counter, "eff_hecheng"), 0);
}

TEST_F(PanelUpFlightsTest, EveryFlightRemovesEveryNodeItMade) {
    struct Case {
        int level;
        const char* picture;  // "coin" for a coin flight
        bool from_board;      // from the cell of a bear or a big stone of the level
    };
    // The first rows start from a plain cell. Level 31 supplies a real bear and level 19 a real
    // big stone, whose flights bring extra nodes or start from a node of the board.
    const Case cases[] = {
        {3, "f0.png", false},           {3, "f12.png", false},           {3, "f13.png", false},
        {3, "target_firefly.png", false}, {3, "target_stone_10.png", false}, {3, "target_collect2.png", false},
        {3, "target_bear.png", false},  {31, "target_bear.png", true},   {19, "target_bigstone_type1.png", true},
        {3, "coin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " in level " + std::to_string(c.level));
        LayerGame* layer = open_with_targets(c.level, [](LevelTargets& t) {
            t.need_s0 = 2; t.need_s12 = 2; t.need_s13 = 2; t.need_firefly = 2; t.need_stone_10 = 2;
            t.need_collect2 = 2; t.need_bear = 2; t.need_bigstone_type1 = 2;
        });
        step(0.6);
        PanelGame& board = *layer->panel_game;
        CellPos cell{2, 3};
        std::string picture = c.picture;
        if (c.from_board) {
            cell = c.level == 31 ? first_set(board.bear_sprites) : first_set(board.bigstone_nodes);
            ASSERT_NE(cell, kNoPos);
            if (c.level == 19) {
                // The number after the semicolon names the collect point the piece leaves from:
                // ";1" belongs to sp_collect1. The point is looked up first, so the row cannot
                // pass without one.
                picture += ";1";
                eng::Node* point = TUI::of_find_by_name(board.bigstone_nodes[cell.row][cell.col], "sp_collect1");
                ASSERT_NE(point, nullptr);
            }
        }
        const std::size_t before = nodes_under(board.effect_layer);
        if (picture == "coin") {
            layer->of_play_coin_add(cell.row, cell.col, 2);
        } else {
            ASSERT_EQ(layer->of_fly_to_targets({picture}, cell.row, cell.col, nullptr).size(), 1u);
        }
        step(0.05);
        // Without this check, a flight that made no nodes at all would pass the comparison at the
        // end.
        EXPECT_GT(nodes_under(board.effect_layer), before);
        step(8);
        EXPECT_EQ(nodes_under(board.effect_layer), before);
    }
}

TEST_F(PanelUpFlightsTest, ABigStonePieceLeavesFromItsCollectPoint) {
    LayerGame* layer = open_with_targets(19, [](LevelTargets& t) { t.need_bigstone_type1 = 4; });
    step(0.6);
    PanelGame& board = *layer->panel_game;
    const CellPos cell = first_set(board.bigstone_nodes);
    ASSERT_NE(cell, kNoPos);
    // The stone has several named points, and the suffix ";2" used below must lead to this one and
    // not to the middle of the cell.
    eng::Node* point = TUI::of_find_by_name(board.bigstone_nodes[cell.row][cell.col], "sp_collect2");
    ASSERT_NE(point, nullptr);
    const eng::Vec2 at = board.effect_layer->to_node_space(point->parent()->to_world_space(point->position()));
    // The returned name has lost its suffix, so it is the plain picture name that the targets use.
    ASSERT_EQ(layer->of_fly_to_targets({"target_bigstone_type1.png;2"}, cell.row, cell.col, nullptr),
              (std::vector<std::string>{"target_bigstone_type1.png"}));
    // New sprites come last among the children, so the last one flying is the piece just launched.
    eng::Sprite* sprite = flying(board).back();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frame_name(), "target_bigstone_type1.png");
    EXPECT_NEAR(sprite->x(), at.x, 0.01f);
    EXPECT_NEAR(sprite->y(), at.y, 0.01f);
    EXPECT_FLOAT_EQ(sprite->scale_x(), board.sprite_scale.x);
}

}  // namespace
}  // namespace scenetest
