// The board's flights on the virtual clock: the colour-bomb beam's strip and its hit, the
// board's pending effects (raised once per beam or fish and lowered exactly once however the
// flight ends, also when its node or the whole board goes first), the fish waiting and
// flying, the collect burst, the coin flight in both modes, the order of their draws, and
// that every flight leaves the board with the nodes it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/ArrowTo.h"
#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "tests/board/BoardEffectsFixture.h"

namespace {

using boardtest::full_board_text;
using boardtest::nodes_under;
using boardtest::sounds;

// Looks at direct children only, in child order, and keeps those that cast to T. The list is a
// snapshot of plain pointers: it does not follow later changes, and a test that looks at a node
// after its removal has to hold an eng::RefPtr to it.
template <class T>
std::vector<T*> children_of(const eng::Node* node) {
    std::vector<T*> out;
    for (eng::Node* child : node->children())
        if (auto* t = eng::as<T>(child)) out.push_back(t);
    return out;
}

// Matches the whole name among direct children only. With no match the list is empty, so its size
// tells both whether an effect plays and how many copies of it do.
std::vector<eng::Node*> named(const eng::Node* node, const std::string& name) {
    std::vector<eng::Node*> out;
    for (eng::Node* child : node->children())
        if (child->name() == name) out.push_back(child);
    return out;
}

// The flight sequence a fish runs (its flapping runs beside it).
eng::Sequence* flight_of(eng::Node* fish) {
    // Returns the first Sequence among the running actions, so a fish that only flaps gives null.
    // The test of lists with different lengths reads that null as "still waiting", which holds
    // only while the flapping is not itself a Sequence.
    for (eng::Action* a : fish->running_actions())
        if (auto* s = dynamic_cast<eng::Sequence*>(a)) return s;
    return nullptr;
}

// Every test starts on a new board 900 wide. Tests that loop over cases call fresh_board again for
// each one, so that nodes and pending effects of one case do not count in the next.
class BoardFlightsTest : public boardtest::BoardEffectsFixture {
protected:
    void SetUp() override {
        BoardEffectsFixture::SetUp();
        use_level_text(full_board_text());
        fresh_board();
    }
    // Cells of 100 on a 900-wide panel: s = 100 / 128 = 0.78125.
    void fresh_board(float width = 900) { build_effects_board(width); }
    std::vector<eng::ClippingNode*> beams() const { return children_of<eng::ClippingNode>(board->effect_layer); }
    std::vector<eng::Sprite*> fish() const {
        std::vector<eng::Sprite*> out;
        // rfind with start 0 matches only at the front of the name. The prefix alone is compared
        // because flapping swaps the frame, for example from fish3.png to fish3_1.png, and the
        // colour digit differs between activations.
        for (eng::Sprite* sp : children_of<eng::Sprite>(board->effect_layer))
            if (sp->frame_name().rfind("fish", 0) == 0) out.push_back(sp);
        return out;
    }
    // A fish activation on (4, 4) with its fish waiting.
    ToolNeeding fish_need(std::vector<CellPos> targets, int colour = 2) {
        ToolNeeding need(tool_kind::fish);
        need.pos = {4, 4};
        need.fish_colour = colour;
        need.fish_targets = std::move(targets);
        // The targets have to be set before this call, which makes one sprite per target and puts
        // them into need.fish_sprites. Nothing is pending yet; the returned activation goes to
        // of_play_fish_flights, which flies the fish only if both lists have the same length.
        fx->of_create_fish_active(need);
        return need;
    }
};

// ---- the colour-bomb beam -------------------------------------------------------------

struct BeamCase {
    const char* what;
    CellPos from, to;
    // Whole tiles needed to cover the distance, rounded up. 0 when the aim is the starting cell.
    int tiles;       // tiles of the strip, the last one the head
    float scale;     // of the clipping node
    // Row numbers grow upwards on the screen, so a beam to a higher row has a negative angle.
    float rotation;  // degrees, clockwise
};

TEST_F(BoardFlightsTest, TheBeamIsAStripOfTilesWithAHeadStretchedFromTheColourBombToItsAim) {
    // A tile is 128 units, which is one cell of 100 at s. The strip has whole tiles and is then
    // scaled to end exactly on the aim: from (0, 0) to (1, 2) is 200 across and 100 up, 223.6
    // long, so 3 tiles of 384 units shrink by 223.6 / 384 = 0.582 and turn by -atan(100 / 200) =
    // -26.57 degrees. A distance of 0 would give no tiles and a scale of 0 / 0, hence the fixed
    // scale in the last case.
    const std::vector<BeamCase> cases = {
        {"five rows up", {0, 4}, {5, 4}, 5, 500.0f / 640, -90},
        {"the next cell", {4, 4}, {4, 5}, 1, 100.0f / 128, 0},
        {"three rows down", {7, 2}, {4, 2}, 3, 300.0f / 384, 90},
        {"a diagonal of 500", {1, 0}, {4, 4}, 5, 500.0f / 640, -36.8699f},
        {"part of a tile over", {0, 0}, {1, 2}, 3, std::sqrt(50000.0f) / 384, -26.5651f},
        {"its own cell", {3, 3}, {3, 3}, 0, 100.0f / 128, 0},  // no strip: the board's s
    };
    for (const BeamCase& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        fx->of_play_same_arrow(k.from, k.to, false, tool_kind::same_colour, 1.7f);
        ASSERT_EQ(beams().size(), 1u);
        eng::ClippingNode* beam = beams()[0];
        EXPECT_EQ(beam->local_z(), 0);
        EXPECT_EQ(beam->position(), at(k.from.row, k.from.col));
        // The anchor is the middle of the left edge, so both the stretch and the turn pivot on the
        // centre of the colour bomb's cell.
        EXPECT_EQ(beam->anchor(), eng::Vec2(0, 0.5f));
        EXPECT_NEAR(beam->rotation(), k.rotation, 1e-3);
        EXPECT_NEAR(beam->scale_x(), k.scale, 1e-5);
        EXPECT_NEAR(beam->scale_y(), k.scale, 1e-5);
        EXPECT_FLOAT_EQ(beam->alpha_threshold(), 0);
        ASSERT_NE(beam->stencil(), nullptr);
        const std::vector<eng::Node*>& tiles = beam->stencil()->children();
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(k.tiles));
        for (int i = 0; i < k.tiles; ++i) {
            auto* tile = eng::as<eng::Sprite>(tiles[static_cast<std::size_t>(i)]);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->frame_name(), i == k.tiles - 1 ? BoardEffects::kFrameBeamHead : BoardEffects::kFrameBeamTile);
            // Positions are in the beam's own unscaled units: three tiles have their centres at
            // 64, 192 and 320, and the strip ends at 384, where the fly movie sits.
            EXPECT_EQ(tile->position(), eng::Vec2(64.0f + 128.0f * static_cast<float>(i), 0));
        }
        // The fly movie sits at the far end, flattened; the beam shows a frame later.
        const std::vector<eng::Node*> fly = named(beam, "eff_same_fly");
        ASSERT_EQ(fly.size(), 1u);
        EXPECT_EQ(fly[0]->position(), eng::Vec2(128.0f * static_cast<float>(k.tiles), 0));
        EXPECT_EQ(fly[0]->local_z(), 1);
        EXPECT_FLOAT_EQ(fly[0]->scale_x(), 1);
        EXPECT_FLOAT_EQ(fly[0]->scale_y(), 0.7f);
        EXPECT_FALSE(beam->visible());
        step_frames(2);
        EXPECT_TRUE(beam->visible());
    }
}

TEST_F(BoardFlightsTest, ABeamWhoseAimHoldsNoColourSymbolShowsNothingAndKeepsNoOneWaiting) {
    struct Case {
        const char* what;
        CellPos to;
        std::function<void()> setup;
    };
    // The first two aims lie outside the grid. The third loses its sprite while the model keeps
    // its kind, and the last three keep their sprite while the model's kind is no colour symbol. A
    // beam therefore needs both a sprite on the board and a colour in the model.
    const std::vector<Case> cases = {
        {"off the board", {9, 4}, [] {}},
        {"below the board", {-1, 0}, [] {}},
        {"no piece", {2, 2},
         [this] {
             // The sprite leaves the tree before its table entry is cleared; the other way round,
             // the pointer needed to remove it would be gone.
             board->symbol_sprites[2][2]->remove_from_parent();
             board->symbol_sprites[2][2] = nullptr;
         }},
        {"colour 6", {2, 2}, [] { g->level_model->cell_at(2, 2)->kind = 6; }},
        {"a colour bomb", {2, 2}, [] { g->level_model->cell_at(2, 2)->kind = cell_kind::holder; }},
        {"empty", {2, 2}, [] { g->level_model->cell_at(2, 2)->kind = cell_kind::empty; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        k.setup();
        // Counted after the setup, because the "no piece" case itself takes a node away.
        const std::size_t before = nodes_under(board->board_root);
        fx->of_play_same_arrow({4, 4}, k.to, false, tool_kind::same_colour, 1.7f);
        EXPECT_EQ(nodes_under(board->board_root), before);
        EXPECT_EQ(board->pending_effects, 0);
    }
}

TEST_F(BoardFlightsTest, TheBeamsHitRebuildsTheAimOnlyForKindsThatChangeIt) {
    struct Case {
        ToolKind kind;
        bool rebuilt;
    };
    for (const Case& k : {Case{tool_kind::same_colour, false}, Case{tool_kind::same_to_lines, true},
                          Case{tool_kind::same_to_bombs, true}, Case{tool_kind::same_to_fish, true}}) {
        SCOPED_TRACE(k.kind);
        fresh_board();
        SymbolSprite* old_piece = piece(6, 1);
        // Keeps the first sprite alive after a rebuild. Without it the new sprite could be given
        // the freed address, and the pointer comparison below would report no rebuild.
        eng::RefPtr<SymbolSprite> keep(old_piece);
        g->level_model->cell_at(6, 1)->special = special_kind::row;  // what the rules made of the aim
        fx->of_play_same_arrow({4, 4}, {6, 1}, false, k.kind, 1.7f);
        step_seconds(0.1);
        EXPECT_EQ(named(board->effect_layer, "eff_same_exp_end").size(), 0u);
        step_seconds(0.05);  // the hit comes 0.11 s after the beam starts
        const std::vector<eng::Node*> hit = named(board->effect_layer, "eff_same_exp_end");
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_EQ(hit[0]->position(), at(6, 1));
        EXPECT_EQ(hit[0]->local_z(), 9);
        EXPECT_FLOAT_EQ(hit[0]->scale_x(), 0.8f * s);
        // The model's special changed in every case, yet with same_colour the old sprite has to
        // stay. The wobble is then looked up on whichever sprite the table holds now, so after a
        // rebuild it has to run on the new one.
        EXPECT_EQ(piece(6, 1) != old_piece, k.rebuilt);
        EXPECT_NE(piece(6, 1)->action_by_tag(SymbolSprite::kTagWobble), nullptr);
    }
}

// The wobble lasts the asked time less 0.1 s, with 1.1 s as the floor: 1.7 gives 1.6, 1.2 lands
// exactly on 1.1, and 1.19 would give 1.09 and is raised to 1.1.
TEST_F(BoardFlightsTest, ALaterBeamsAimWobblesShorterButNeverBelowOnePointOneSeconds) {
    // The wobble's action is whole 0.1 s pairs filling the time, then 0.05 s back to rest.
    for (const auto& [asked, wobble] : std::vector<std::pair<float, float>>{
             {1.7f, 1.6f}, {1.5f, 1.4f}, {1.2f, 1.1f}, {1.19f, 1.1f}, {0.5f, 1.1f}}) {
        SCOPED_TRACE(asked);
        fresh_board();
        fx->of_play_same_arrow_end({4, 4}, {3, 7}, false, tool_kind::same_colour, asked);
        eng::Action* w = piece(3, 7)->action_by_tag(SymbolSprite::kTagWobble);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(dynamic_cast<eng::FiniteTimeAction*>(w)->duration(), wobble + 0.05, 1e-4);
    }
    // A hit whose aim has lost its colour symbol meanwhile shows nothing.
    fresh_board();
    // Only the model is emptied; the sprite stays in the table, so piece(3, 7) can still be asked
    // for its wobble. The kind same_to_lines is one that would otherwise rebuild the aim.
    g->level_model->cell_at(3, 7)->kind = cell_kind::empty;
    fx->of_play_same_arrow_end({4, 4}, {3, 7}, false, tool_kind::same_to_lines, 1.7f);
    EXPECT_TRUE(named(board->effect_layer, "eff_same_exp_end").empty());
    EXPECT_EQ(piece(3, 7)->action_by_tag(SymbolSprite::kTagWobble), nullptr);
}

TEST_F(BoardFlightsTest, EachBeamKeepsTheBoardWaitingForOnePointSixOneSeconds) {
    // A colour bomb with three aims; the draws send its beams 0, 0.1 and 0.19998 s later.
    ToolNeeding need(tool_kind::same_colour);
    need.pos = {4, 4};
    need.aims = {{0, 0}, {8, 8}, {2, 6}};
    {
        // Each draw becomes a delay of draw / 10000 * 0.2 s, so 5000 gives 0.1 s and 9999 gives
        // 0.19998 s. All three are drawn during the call, one per aim, and not when the beams
        // leave.
        eng::ScriptedRandom random({0, 5000, 9999});
        fx->of_play_tool_needing(need);
        EXPECT_EQ(random.used(), 3u);
        EXPECT_EQ(random.overruns(), 0u);
    }
    EXPECT_EQ(board->pending_effects, 0);  // the beams leave on later frames
    const double start = eng::clock().now();
    // Steps to a time counted from start instead of by a fixed amount, so rounding to whole frames
    // does not add up over the calls.
    auto at_time = [&](double t) { step_seconds(start + t - eng::clock().now()); };
    at_time(0.25);
    EXPECT_EQ(beams().size(), 3u);
    EXPECT_EQ(board->pending_effects, 3);
    // The beams left at about 0, 0.1 and 0.2 s (each on the frame its delay ran out); each
    // ends its wait 1.61 s after it left.
    at_time(1.55);
    EXPECT_EQ(board->pending_effects, 3);
    at_time(1.65);
    EXPECT_EQ(board->pending_effects, 2);
    at_time(1.75);
    EXPECT_EQ(board->pending_effects, 1);
    // The third beam ends at 0.19998 + 1.61 = 1.80998 s, so the checks at 1.80 and 1.83 lie on
    // either side of it.
    at_time(1.80);
    EXPECT_EQ(board->pending_effects, 1);
    ASSERT_EQ(beams().size(), 1u);
    // From (4, 4) to (2, 6) is two cells right and two down, which is 45 degrees clockwise.
    EXPECT_NEAR(beams()[0]->rotation(), 45, 1e-3);  // the third draw's beam, to (2, 6)
    at_time(1.83);
    EXPECT_EQ(board->pending_effects, 0);
    EXPECT_TRUE(beams().empty());
}

TEST_F(BoardFlightsTest, OneBeamEndsItsWaitAtOnePointSixOneSecondsAndTheCounterStopsAtZero) {
    fx->of_play_same_arrow({4, 4}, {0, 4}, false, tool_kind::same_colour, 1.7f);
    EXPECT_EQ(board->pending_effects, 1);
    // 0.01 + 0.1 + 1.5 s later it ends.
    step_seconds(1.60);
    EXPECT_EQ(board->pending_effects, 1);
    ASSERT_EQ(beams().size(), 1u);
    step_seconds(0.02);
    EXPECT_EQ(board->pending_effects, 0);
    EXPECT_TRUE(beams().empty());
    // One call too many leaves the counter at zero rather than at -1. That also means a double
    // lowering cannot be seen from zero, which is why the test of flights that end early starts
    // from 5.
    board->of_pending_effect_done();
    EXPECT_EQ(board->pending_effects, 0);
}

// ---- fish -----------------------------------------------------------------------------

TEST_F(BoardFlightsTest, TheFishWaitStackedOnTheirSpecialAndALaterCallReplacesThem) {
    const std::size_t before = nodes_under(board->board_root);
    ToolNeeding need = fish_need({{0, 0}, {8, 8}, {2, 6}}, 3);
    ASSERT_EQ(need.fish_sprites.size(), 3u);
    ASSERT_EQ(fish().size(), 3u);
    for (eng::Sprite* f : fish()) {
        EXPECT_EQ(f->position(), at(4, 4));
        EXPECT_EQ(f->local_z(), BoardEffects::kFishZ);
        EXPECT_FLOAT_EQ(f->scale_x(), s);
        EXPECT_EQ(f->frame_name(), "fish3.png");
    }
    step_seconds(0.15);  // flapping: the second frame after 0.1 s
    for (eng::Sprite* f : fish()) EXPECT_EQ(f->frame_name(), "fish3_1.png");
    step_seconds(0.1);
    for (eng::Sprite* f : fish()) EXPECT_EQ(f->frame_name(), "fish3.png");

    // These references keep the replaced fish alive, so that their missing parent can be read
    // after the next call has dropped them.
    std::vector<eng::RefPtr<eng::Sprite>> first;
    for (eng::Sprite* f : fish()) first.emplace_back(f);
    // need still holds the three old sprites while its target list is new. The call removes the
    // sprites it finds there and makes one for each target now listed; with the list cleared
    // further down, it only removes.
    need.fish_targets = {{1, 1}};
    fx->of_create_fish_active(need);
    ASSERT_EQ(fish().size(), 1u);
    for (const auto& f : first) EXPECT_EQ(f->parent(), nullptr);
    first.clear();
    EXPECT_EQ(board->pending_effects, 0);  // waiting fish keep no one waiting
    need.fish_targets.clear();
    fx->of_create_fish_active(need);
    step_frames(1);
    EXPECT_EQ(nodes_under(board->board_root), before);
}

struct FishCase {
    CellPos target;
    double duration;  // clamped to 0.7 .. 0.9 s
};

TEST_F(BoardFlightsTest, AFishFliesAnArrowToItsTargetInPointSevenToPointNineSeconds) {
    // The unclamped time is distance * 1.5 / 480, or 320 units a second. Two cells diagonally are
    // 282.8 units and take 0.884 s, the one case inside the range; 223.6 units give 0.699 s, just
    // under the floor, and 300 units give 0.9375 s, just over the ceiling.
    const std::vector<FishCase> cases = {
        {{4, 5}, 0.7},                                 // 100 away: 0.3125 s, raised
        {{6, 5}, 0.7},                                 // 223.6 away: 0.699 s, raised
        {{6, 6}, std::sqrt(80000.0) * 1.5 / 480},      // 282.8 away: 0.884 s
        {{4, 7}, 0.9},                                 // 300 away: 0.9375 s, lowered
        {{0, 4}, 0.9},                                 // 400 away: 1.25 s, lowered
        {{4, 4}, 0.7},                                 // its own cell
    };
    for (const FishCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.target.row) + "," + std::to_string(k.target.col));
        fresh_board();
        ToolNeeding need = fish_need({k.target});
        // The fish removes itself at the end of its flight; this reference lets the test read its
        // parent afterwards.
        eng::RefPtr<eng::Sprite> f(fish()[0]);
        // Reset after the fish are made, so the count covers the flight call alone. A draw made
        // there would shift all later draws from the seeded source.
        eng::reset_draw_count();
        fx->of_play_fish_flights(need);
        EXPECT_EQ(eng::draw_count(), 0u);
        EXPECT_TRUE(need.fish_sprites.empty());  // the flight took the fish over
        EXPECT_EQ(board->pending_effects, 1);

        eng::Sequence* flight = flight_of(f.get());
        ASSERT_NE(flight, nullptr);
        ASSERT_EQ(flight->actions().size(), 4u);
        auto* arrow = dynamic_cast<ArrowTo*>(flight->actions()[0]);
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->duration(), k.duration, 1e-6);
        EXPECT_FLOAT_EQ(arrow->angle_offset(), 90);
        const eng::Vec2 s0 = at(4, 4), t = at(k.target.row, k.target.col);
        EXPECT_EQ(arrow->config().end, t);
        // The control points lie 20% in from each end and 50 units below it. For the target (6,
        // 6), 200 across, the first is 40 right of the start and the second 40 left of the target.
        // With its own cell as target both fall 50 below the same point, so the fish dips and
        // comes back.
        EXPECT_NEAR(arrow->config().control_1.x, s0.x + 0.2f * (t.x - s0.x), 1e-3);
        EXPECT_NEAR(arrow->config().control_1.y, s0.y - 50, 1e-3);
        EXPECT_NEAR(arrow->config().control_2.x, t.x - 0.2f * (t.x - s0.x), 1e-3);
        EXPECT_NEAR(arrow->config().control_2.y, t.y - 50, 1e-3);

        // It lands, rests 0.2 s, then ends its wait and goes.
        step_frames(1);
        step_seconds(k.duration);
        EXPECT_EQ(f->position(), t);
        EXPECT_EQ(f->parent(), board->effect_layer);
        // Landing does not end the wait: the board stays pending through the 0.2 s rest, and the
        // 0.21 s step below passes it.
        EXPECT_EQ(board->pending_effects, 1);
        step_seconds(0.21);
        EXPECT_EQ(f->parent(), nullptr);
        EXPECT_EQ(board->pending_effects, 0);
    }
}

TEST_F(BoardFlightsTest, FishWhoseListsDifferInLengthStayWhereTheyWait) {
    ToolNeeding need = fish_need({{0, 0}, {8, 8}});
    // Now there are three targets for two fish. The call flies none of them, not even the two that
    // could be paired, and leaves the sprites in the activation.
    need.fish_targets.push_back({2, 2});
    fx->of_play_fish_flights(need);
    EXPECT_EQ(board->pending_effects, 0);
    EXPECT_EQ(need.fish_sprites.size(), 2u);
    for (eng::Sprite* f : fish()) EXPECT_EQ(flight_of(f), nullptr);

    ToolNeeding none(tool_kind::fish);
    fx->of_play_fish_flights(none);
    EXPECT_EQ(board->pending_effects, 0);
}

TEST_F(BoardFlightsTest, AFishThatLandedAndWentIsNeverTouchedByALaterCallForACopyOfItsActivation) {
    // The queue keeps copies of an activation: each copy holds the fish as long as it lives,
    // so remaking the fish of a copy whose fish flew and removed themselves is safe.
    ToolNeeding need = fish_need({{0, 0}, {8, 8}});
    // Copied before the flight, because starting it empties need.fish_sprites. The copy therefore
    // still lists two fish that have landed and left the tree by the time it is used.
    ToolNeeding copy = need;
    fx->of_play_fish_flights(need);
    EXPECT_EQ(board->pending_effects, 2);
    // The longest flight is 0.9 s and the rest 0.2 s, so 1.2 s sees both fish gone.
    step_seconds(1.2);
    EXPECT_EQ(board->pending_effects, 0);
    EXPECT_TRUE(fish().empty());

    fx->of_create_fish_active(copy);  // lets the landed fish go, makes two new ones
    EXPECT_EQ(copy.fish_sprites.size(), 2u);
    EXPECT_EQ(fish().size(), 2u);
    EXPECT_EQ(board->pending_effects, 0);

    // A second call for the activation whose fish are in the air leaves them flying.
    ToolNeeding again = fish_need({{1, 1}, {7, 7}});
    fx->of_play_fish_flights(again);
    // The flight took the sprites out of this activation, so the call finds nothing to remove and
    // only adds one waiting fish. The pending count stays at the two in the air.
    again.fish_targets = {{3, 3}};
    fx->of_create_fish_active(again);
    EXPECT_EQ(board->pending_effects, 2);
    step_seconds(1.2);
    EXPECT_EQ(board->pending_effects, 0);
    EXPECT_EQ(fish().size(), 3u);  // the copy's two and the new one, waiting
}

TEST_F(BoardFlightsTest, AFlightThatEndsEarlyLowersTheWaitExactlyOnce) {
    struct Case {
        const char* what;
        std::function<void()> end_early;
    };
    const std::vector<Case> cases = {
        {"the fish removed", [this] { fish()[0]->remove_from_parent(); }},
        {"the beam removed", [this] { beams()[0]->remove_from_parent(); }},
        {"the effect layer emptied", [this] { board->effect_layer->remove_all_children(); }},
        {"the board's nodes taken from the scene", [this] { board->board_grid->remove_from_parent(); }},
        {"actions stopped under the board's root", [this] { board->board_root->cleanup(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        board->pending_effects = 5;  // other effects in the air: lowering twice would show
        ToolNeeding need = fish_need({{0, 0}});
        fx->of_play_fish_flights(need);
        fx->of_play_same_arrow({4, 4}, {8, 8}, false, tool_kind::same_colour, 1.7f);
        EXPECT_EQ(board->pending_effects, 7);
        // At 0.3 s both flights are under way: the fish needs at least 0.7 s and the beam 1.61 s.
        step_seconds(0.3);
        k.end_early();
        step_frames(1);
        const std::int64_t left = board->pending_effects;
        // Removing one fish or one beam leaves the other flight to end by itself, so at this point
        // the count only has to be below 7.
        EXPECT_LT(left, 7);
        // Long enough for both flights to have passed their normal end as well. If the early end
        // and the normal one both lowered the counter, it would finish below 5.
        step_seconds(2);
        EXPECT_EQ(board->pending_effects, 5);
    }
}

TEST_F(BoardFlightsTest, ABoardDeletedWithFlightsInTheAirLeavesNothingThatCallsIt) {
    ToolNeeding fish_activation = fish_need({{0, 0}, {8, 8}});
    ToolNeeding waiting = fish_need({{1, 1}});
    fx->of_play_fish_flights(fish_activation);
    ToolNeeding colour(tool_kind::same_colour);
    colour.pos = {4, 4};
    colour.aims = {{0, 8}, {8, 0}};
    fx->of_play_tool_needing(colour);
    step_frames(2);
    CellClearing record;
    // The delay keeps the clearing effect waiting when the board is deleted, so it is cut off
    // before its start while the fish are cut off in flight.
    record.delay = 0.5f;
    Cell before = *g->level_model->cell_at(2, 2);
    Cell after = before;
    after.kind = cell_kind::empty;
    fx->of_play_effect_clearing({2, 2}, before, after, record);
    fx->of_play_power_collect(300, 300);

    // Holds the layer beyond the board and the panel's children, so it is released last, after the
    // activations have let go of their fish.
    eng::RefPtr<eng::Node> effect_layer(board->effect_layer);
    delete_board();
    // Outlasts the fish, at most 1.1 s, and the beams, at most 0.2 + 1.61 s. No expectation
    // follows: a callback that still reached the deleted board would have to show itself as a
    // crash or in a memory checker.
    step_seconds(3);
    // The nodes stay until the scene lets them go; the waiting fish's activation still holds
    // its fish and lets it go after the scene did.
    panel->remove_all_children();
    step_frames(1);
    fish_activation = ToolNeeding(tool_kind::none);
    waiting = ToolNeeding(tool_kind::none);
    effect_layer.reset();
    step_frames(1);
}

// ---- the collect burst ----------------------------------------------------------------

TEST_F(BoardFlightsTest, TheCollectBurstPlaysTwoParticlesAndTheCreationMovieEightTimes) {
    const std::size_t before = nodes_under(board->board_root);
    fx->of_play_power_collect(250, 350);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound_power_collect.mp3"});
    std::vector<std::string> lists;
    for (eng::ParticleSystem* p : children_of<eng::ParticleSystem>(board->effect_layer)) {
        lists.push_back(p->file());
        EXPECT_EQ(p->position(), eng::Vec2(250, 350));
    }
    EXPECT_EQ(lists, (std::vector<std::string>{BoardEffects::kPowerCollectParticle1, BoardEffects::kPowerCollectParticle2}));
    // One creation movie every 0.2 s, the first on the next frame; each lasts half a second.
    std::vector<std::size_t> movies;
    // Each sample falls just after a new movie starts. Movies last 0.5 s and start 0.2 s apart, so
    // those begun 0, 0.2 and 0.4 s ago are visible together; the count climbs 1, 2, 3 and stays at
    // 3.
    for (int i = 0; i < 8; ++i) {
        step_seconds(i == 0 ? 1.0 / 60 : 0.2);
        std::size_t n = 0;
        for (eng::Node* m : named(board->effect_layer, "eff_hecheng")) {
            EXPECT_EQ(m->position(), eng::Vec2(250, 350));
            ++n;
        }
        movies.push_back(n);
    }
    EXPECT_EQ(movies, (std::vector<std::size_t>{1, 2, 3, 3, 3, 3, 3, 3}));
    step_seconds(3);
    EXPECT_EQ(nodes_under(board->board_root), before);
}

// ---- the coin flight ------------------------------------------------------------------

struct CoinCase {
    bool fancy;
    eng::Vec2 to;
    double wait;  // before it leaves
    double time;  // of the flight itself
};

TEST_F(BoardFlightsTest, ACoinFlightTakesHalfASecondPlainAndItsDistanceFancy) {
    // A plain flight takes 0.5 s at any distance. The fancy times fit 0.8 s plus distance * 1.5 /
    // 480: 480 units give 0.8 + 1.5 = 2.3 s and 960 units give 0.8 + 3 = 3.8 s.
    const std::vector<CoinCase> cases = {
        {false, {480, 0}, 0, 0.5},
        {false, {30, 1200}, 0, 0.5},
        {true, {480, 0}, 0.3, 2.3},
        {true, {0, 960}, 0.3, 3.8},
    };
    for (const CoinCase& k : cases) {
        SCOPED_TRACE(std::string(k.fancy ? "fancy " : "plain ") + std::to_string(k.to.y));
        eng::Node* parent = eng::Node::make();
        // Starts without children, so a child count of 0 at the end proves that the coin, its
        // streak and its trail are all gone.
        layer->add_child(parent);
        int arrived = 0;
        {
            // Plain flights use up the same six draws as fancy ones, so the mode does not change
            // what later callers draw.
            eng::ScriptedRandom random({3, 2500, 5000, 0, 5000, 5000});
            BoardEffects::of_play_coin_add_one(parent, {0, 0}, k.to, eng::call([&] { ++arrived; }), k.fancy);
            EXPECT_EQ(random.used(), 6u);  // in both modes
        }
        auto coins = [&] {
            std::vector<eng::Sprite*> out;
            for (eng::Sprite* sp : children_of<eng::Sprite>(parent))
                if (sp->local_z() == 999) out.push_back(sp);
            return out;
        };
        ASSERT_EQ(coins().size(), 1u);
        eng::RefPtr<eng::Sprite> coin(coins()[0]);
        EXPECT_FLOAT_EQ(coin->scale_x(), 0.5f);
        const std::vector<eng::MotionStreak*> streaks = children_of<eng::MotionStreak>(parent);
        const std::vector<eng::ParticleSystem*> trails = children_of<eng::ParticleSystem>(parent);
        ASSERT_EQ(streaks.size(), 1u);
        ASSERT_EQ(trails.size(), 1u);
        EXPECT_EQ(streaks[0]->local_z(), 998);
        EXPECT_EQ(streaks[0]->blend_func(), eng::BlendFunc::additive());
        EXPECT_EQ(streaks[0]->picture(), BoardEffects::kCoinStreakPicture);
        EXPECT_EQ(trails[0]->file(), BoardEffects::kCoinFlyParticle);
        EXPECT_EQ(trails[0]->local_z(), 998);
        EXPECT_FALSE(streaks[0]->visible());
        EXPECT_FALSE(trails[0]->visible());

        const double start = eng::clock().now();
        auto at_time = [&](double t) { step_seconds(start + t - eng::clock().now()); };
        // The streak shows from 20% of the flight and the trail from 60%. In the 2.3 s case that
        // is 0.3 + 0.46 = 0.76 s and 0.3 + 1.38 = 1.68 s. The extra 0.02 s is a little more than
        // one frame.
        at_time(k.wait + 0.2 * k.time + 0.02);
        EXPECT_TRUE(streaks[0]->visible());
        EXPECT_FALSE(trails[0]->visible());
        at_time(k.wait + 0.6 * k.time + 0.02);
        EXPECT_TRUE(trails[0]->visible());
        at_time(k.wait + k.time - 0.02);
        EXPECT_EQ(arrived, 0);
        at_time(k.wait + k.time + 0.01);
        EXPECT_EQ(arrived, 1);
        EXPECT_NEAR(coin->position().x, k.to.x, 1e-2);
        EXPECT_NEAR(coin->position().y, k.to.y, 1e-2);
        EXPECT_FLOAT_EQ(coin->scale_x(), 0.25f);
        // The arrival action has run by now; the coin and its followers get about 0.1 s more to
        // go, and the action must not run again.
        at_time(k.wait + k.time + 0.12);
        EXPECT_EQ(parent->child_count(), 0u);
        EXPECT_EQ(arrived, 1);
        parent->remove_from_parent();
    }
}

TEST_F(BoardFlightsTest, TheCoinsDrawsGiveItsFirstSpinFrameThenItsSide) {
    // A fancy coin flying straight up swings out to the side the second draw picks.
    for (const auto& [spin, side_draw, side] : std::vector<std::tuple<int, int, float>>{
             {7, 2500, 1}, {13, 7500, -1}, {0, 4999, 1}, {9, 5000, -1}}) {
        SCOPED_TRACE(spin);
        eng::Node* parent = eng::Node::make();
        layer->add_child(parent);
        {
            eng::ScriptedRandom random({spin, side_draw, 5000, 0, 5000, 5000});
            BoardEffects::of_play_coin_add_one(parent, {0, 0}, {0, 480}, eng::call([] {}), true);
        }
        eng::Sprite* coin = nullptr;
        for (eng::Sprite* sp : children_of<eng::Sprite>(parent))
            if (sp->local_z() == 999) coin = sp;
        ASSERT_NE(coin, nullptr);
        step_frames(1);  // the spin shows its first frame
        EXPECT_EQ(coin->frame_name(), "effect_coin_turn" + std::to_string(spin % 10) + ".png");
        // The flight over 480 units lasts 2.3 s after the 0.3 s wait, so this is close to its
        // middle, where the coin is well off the straight line.
        step_seconds(0.3 + 1.2);  // half way along its curve
        // Multiplying by the side lets one bound serve both directions: x = -30 with side -1
        // becomes 30.
        EXPECT_GT(coin->position().x * side, 20);
        parent->remove_from_parent();
    }
    // A plain coin does not spin.
    eng::Node* parent = eng::Node::make();
    layer->add_child(parent);
    BoardEffects::of_play_coin_add_one(parent, {0, 0}, {0, 480}, eng::call([] {}), false);
    step_seconds(0.3);
    for (eng::Sprite* sp : children_of<eng::Sprite>(parent)) {
        if (sp->local_z() == 999) {
            EXPECT_EQ(sp->frame_name(), "effect_coin_turn0.png");
        }
    }
    parent->remove_from_parent();
}

// ---- every flight removes what it made ------------------------------------------------

TEST_F(BoardFlightsTest, EveryFlightLeavesTheBoardWithTheNodesItHadBefore) {
    struct Case {
        const char* what;
        std::function<void()> play;
    };
    const std::vector<Case> cases = {
        {"beam", [this] { fx->of_play_same_arrow({4, 4}, {0, 0}, false, tool_kind::same_to_bombs, 1.7f); }},
        {"beam to its own cell", [this] { fx->of_play_same_arrow({4, 4}, {4, 4}, false, tool_kind::same_colour, 1.7f); }},
        {"beam's hit", [this] { fx->of_play_same_arrow_end({4, 4}, {0, 0}, false, tool_kind::same_to_lines, 1.3f); }},
        {"colour bomb with aims", [this] {
             ToolNeeding need(tool_kind::same_to_fish);
             need.pos = {4, 4};
             need.aims = {{0, 0}, {1, 1}, {8, 2}};
             fx->of_play_tool_needing(need);
         }},
        {"fish activation", [this] {
             ToolNeeding need = fish_need({{0, 0}, {8, 8}, {4, 5}});
             fx->of_play_tool_needing(need);
         }},
        {"collect burst", [this] { fx->of_play_power_collect(450, 450); }},
        {"coin flight on the effect layer", [this] {
             BoardEffects::of_play_coin_add_one(board->effect_layer, at(1, 1), at(8, 8), eng::call([] {}), true);
         }},
        {"plain coin flight", [this] {
             BoardEffects::of_play_coin_add_one(board->effect_layer, at(1, 1), at(8, 8), eng::call([] {}), false);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        const std::size_t before = nodes_under(board->board_root);
        k.play();
        std::size_t most = nodes_under(board->board_root);
        // Sampled on every frame for half a second, because some nodes come late: a colour bomb's
        // beams leave up to 0.2 s after the call.
        for (int f = 0; f < 30; ++f) {
            step_frames(1);
            most = std::max(most, nodes_under(board->board_root));
        }
        // Shows that something was really played; a flight that made no nodes would pass the final
        // comparison as well.
        EXPECT_GT(most, before);
        // The slowest case is the fancy coin from (1, 1) to (8, 8): 990 units take about 0.8 + 3.1
        // s after a wait of 0.3 s, some 4.2 s in all.
        step_seconds(5);
        EXPECT_EQ(nodes_under(board->board_root), before);
        EXPECT_EQ(board->pending_effects, 0);
    }
}

}  // namespace
