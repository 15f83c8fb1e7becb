// The board effects on the virtual clock: what each activation kind shows and plays, the
// push wave's reach by kind, the line beam and its sweeps, the shake and the throw, the coin
// burst, the rejected swap, the timer-bomb flash, the selection highlight, and that every
// effect leaves the board with as many nodes as before once it has played to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/board/BoardEffectsFixture.h"

namespace {

using boardtest::full_board_text;
using boardtest::nodes_under;
using boardtest::sounds;

// A movie seen on a layer: its layout's root name, where it stands, its turn and scale.
struct Movie {
    // Taken from the node's own name, which movies_on has already matched against the "eff_"
    // prefix.
    std::string name;
    eng::Vec2 at;
    float rotation;
    float scale;
    // Gives the wanted and the found movies the same order, so they can be compared index by
    // index. Scale takes no part: two movies that differ in scale alone count as equal here, and
    // their order is then unspecified.
    bool operator<(const Movie& o) const {
        return std::tie(name, at.x, at.y, rotation) < std::tie(o.name, o.at.x, o.at.y, o.rotation);
    }
};

// Looks at direct children alone and keeps those whose name starts with "eff_". Coins, particle
// sweeps and a marker named "csbnode_..." on the same layer therefore don't disturb the counts.
// The result is sorted, so the order in which an effect adds its movies doesn't matter.
std::vector<Movie> movies_on(const eng::Node* layer) {
    std::vector<Movie> out;
    for (const eng::Node* child : layer->children())
        if (child->name().rfind("eff_", 0) == 0)
            out.push_back({child->name(), child->position(), child->rotation(), child->scale_x()});
    std::sort(out.begin(), out.end());
    return out;
}

// Each test starts on a full board. Tests that loop over cases call fresh_board again for every
// case, because an effect changes its board: it uses up the pieces' fresh flag, moves the shake
// time and leaves sounds recorded.
class BoardEffectsTest : public boardtest::BoardEffectsFixture {
protected:
    // The level text has to be in use before fresh_board runs, since the board is built over the
    // level in use at that moment.
    void SetUp() override {
        BoardEffectsFixture::SetUp();
        g->sound_times.clear();
        use_level_text(full_board_text());
        fresh_board();
    }
    // A new board (so every piece takes part in a wave again), silence and a shake allowed.
    void fresh_board() {
        // With cells of 80 the centre of (row, col) is ((col + 0.5) x 80, (row + 0.5) x 80), so
        // cell (4, 4) stands at (360, 360) and cell (2, 3) at (280, 200).
        build_effects_board(720);  // cells of 80, s = 0.625, origin (0, 0)
        // A shake is refused for about two seconds after the last one. Ten seconds before time
        // zero is far enough back for a shake at any clock reading, and -10 also serves as the
        // mark for "no shake happened" in the wave test.
        board->last_shake_time = -10;
    }
    // Empties a cell. The slot is cleared along with the node, or the board would still hold a
    // pointer to a sprite it no longer shows. The cell must hold a piece when this is called, as
    // the pointer is used unchecked.
    void drop_piece(int row, int col) {
        board->symbol_sprites[row][col]->remove_from_parent();
        board->symbol_sprites[row][col] = nullptr;
    }
};

// ---- a special goes off ---------------------------------------------------------------

struct ActivationCase {
    ToolKind kind;
    // Matters for the three-line kinds: with pass 1 their beams show at once, with pass 2 they
    // come 0.6 s later.
    int pass;
    std::vector<Movie> effect_movies;    // on the effect layer
    std::vector<Movie> obstacle_movies;  // on the obstacle layer
    std::vector<std::string> sounds;
    // Applies to the sound as well as to the movies.
    bool delayed;                        // shown 0.6 s later instead of at once
};

// Runs one activation at cell (4, 4) per case, then compares both layers and the sounds with the
// table. An empty list is a check too: the kind must put no "eff_" movie on that layer.
TEST_F(BoardEffectsTest, EachActivationKindShowsItsMoviesAndPlaysItsSounds) {
    // Written out as a number, hiding the fixture's member of the same name, so the wanted scales
    // don't depend on what the board worked out.
    const float s = 0.625f;
    const eng::Vec2 c = {360, 360};  // the centre of cell (4, 4)
    const auto line = [&](eng::Vec2 p, float rotation) { return Movie{"eff_line_2", p, rotation, s}; };
    // The rows above and below (4, 4) have their centres at 3.5 x 80 = 280 and 5.5 x 80 = 440. The
    // three columns use the same two numbers for x.
    const std::vector<Movie> three_rows = {line({360, 280}, 0), line(c, 0), line({360, 440}, 0)};
    const std::vector<Movie> three_cols = {line({280, 360}, 90), line(c, 90), line({440, 360}, 90)};
    const std::vector<ActivationCase> cases = {
        {tool_kind::row, 0, {line(c, 0)}, {}, {"sound_tool_line.mp3"}, false},
        {tool_kind::column, 0, {line(c, 90)}, {}, {"sound_tool_line.mp3"}, false},
        {tool_kind::cross, 0, {line(c, 0), line(c, 90)}, {}, {"sound_tool_line.mp3"}, false},
        {tool_kind::bomb_3x3, 0, {{"eff_bomb", c, 0, 1.2f * s}}, {}, {"sound_tool_bomb.mp3"}, false},
        {tool_kind::bomb_small, 0, {}, {{"eff_fish_bomb", c, 0, s}}, {"sound_tool_fish.mp3"}, false},
        {tool_kind::bomb_5x5, 0, {}, {{"eff_bomb_big", c, 0, 0.3f}}, {"sound_tool_bomb.mp3"}, false},
        {tool_kind::three_rows, 1, three_rows, {}, {"sound_tool_bomb_line.mp3"}, false},
        {tool_kind::three_cols, 1, three_cols, {}, {"sound_tool_bomb_line.mp3"}, false},
        {tool_kind::three_rows, 2, three_rows, {}, {"sound_tool_bomb_line.mp3"}, true},
        {tool_kind::three_cols, 2, three_cols, {}, {"sound_tool_bomb_line.mp3"}, true},
        {tool_kind::same_colour, 0, {}, {}, {"sound_tool_same.mp3"}, false},
        {tool_kind::same_to_lines, 0, {}, {}, {"sound_tool_same.mp3"}, false},
        {tool_kind::same_to_bombs, 0, {}, {}, {"sound_tool_same.mp3"}, false},
        {tool_kind::same_to_fish, 0, {}, {}, {"sound_tool_same.mp3"}, false},
        {tool_kind::fish, 0, {}, {}, {"sound_pop_star.mp3"}, false},
        {tool_kind::fish_bomb, 0, {}, {}, {"sound_pop_star.mp3"}, false},
        {tool_kind::fish_line, 0, {}, {}, {"sound_pop_star.mp3"}, false},
        {tool_kind::fish_member, 0, {}, {}, {"sound_pop_star.mp3"}, false},
        {tool_kind::whole_board, 0, {}, {}, {}, false},
        {tool_kind::wheel_first, 0, {}, {}, {}, false},
    };
    for (const ActivationCase& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + " pass " + std::to_string(k.pass));
        fresh_board();
        // With an empty script, every draw gives the second argument.
        eng::ScriptedRandom random({}, 0);  // the bomb's smoke light turns by 0 degrees
        ToolNeeding need(k.kind);
        need.pos = {4, 4};
        need.colour = 2;
        need.pass = k.pass;
        fx->of_play_tool_needing(need);
        // Looks just before the delay ends and again at its end: 0.55 s must still show nothing,
        // and the further 0.05 s reaches 0.6 s.
        if (k.delayed) {
            EXPECT_TRUE(movies_on(board->effect_layer).empty());
            EXPECT_TRUE(sounds().empty());
            step_seconds(0.55);
            EXPECT_TRUE(movies_on(board->effect_layer).empty());
            step_seconds(0.05);
        }
        // Copies, because the case table is const and the lists must be sorted the way movies_on
        // sorts its result.
        std::vector<Movie> want_effect = k.effect_movies, want_obstacle = k.obstacle_movies;
        std::sort(want_effect.begin(), want_effect.end());
        std::sort(want_obstacle.begin(), want_obstacle.end());
        for (const auto& [want, layer] : {std::pair{want_effect, board->effect_layer},
                                          std::pair{want_obstacle, board->obstacle_layer}}) {
            const std::vector<Movie> got = movies_on(layer);
            // Must be an ASSERT: the loop below indexes want by got's size and would run past its
            // end if the sizes differed.
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].name, want[i].name);
                EXPECT_NEAR(got[i].at.x, want[i].at.x, 1e-3);
                EXPECT_NEAR(got[i].at.y, want[i].at.y, 1e-3);
                EXPECT_FLOAT_EQ(got[i].rotation, want[i].rotation);
                EXPECT_NEAR(got[i].scale, want[i].scale, 1e-5);
            }
        }
        EXPECT_EQ(sounds(), k.sounds);
    }
}

// The marker is made by hand here, so the test can see the activation take over an existing node:
// its old action is replaced by a timeline played once, and the node goes when that has finished.
TEST_F(BoardEffectsTest, AColourBombReplaysItsMarkerThenTheMarkerGoes) {
    eng::Node* marker = eng::Node::make();
    // The name ends in the numbers of the cell, and need.pos below is that same cell. With another
    // name the activation would have no marker to replay.
    marker->set_name("csbnode_effect_same_exp_4_4");
    board->effect_layer->add_child(marker, 99);
    // An endless action that never finishes by itself. When one action is left after the
    // activation, and it is a timeline, this one must have been stopped.
    marker->run_action(eng::repeat_forever(eng::rotate_by(1, 90)));

    ToolNeeding need(tool_kind::same_colour);
    need.pos = {4, 4};
    need.aims = {{0, 0}, {8, 8}};
    // Counted beforehand, as the board's root may already run actions of its own.
    const std::size_t steps_before = board->board_root->running_action_count();
    {
        // A draw n out of 10000 gives a delay of n / 10000 x 0.2 s, so 5000 is the middle of the
        // range and 9999 its upper end. One draw is used per aim.
        eng::ScriptedRandom random({5000, 10000 - 1});  // the beams leave after 0.1 s and 0.19998 s
        fx->of_play_tool_needing(need);
        EXPECT_EQ(random.used(), 2u);
    }
    ASSERT_EQ(marker->running_action_count(), 1u);
    auto* timeline = dynamic_cast<eng::ui::Timeline*>(marker->running_actions()[0]);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->playing());
    EXPECT_FALSE(timeline->looping());
    EXPECT_EQ(timeline->start_frame(), 0);
    // One delayed beam per aim, on the board's root.
    EXPECT_EQ(board->board_root->running_action_count(), steps_before + 2);
    // Just past the longer delay of 0.19998 s, so both delayed steps have run and left the root.
    step_seconds(0.21);
    EXPECT_EQ(board->board_root->running_action_count(), steps_before);
    // The timeline's length is in frames at 60 a second. It started with the activation, so the
    // 0.21 s already passed is the margin by which it must be over.
    step_seconds(timeline->length() / 60.0);
    EXPECT_EQ(TUI::of_find_by_name(board->effect_layer, "csbnode_effect_same_exp_4_4"), nullptr);
}

// ---- the push wave --------------------------------------------------------------------

struct WaveCase {
    // The table also holds -1 and 27, kinds for which no wave is expected.
    int kind;
    // 0 means no wave at all: not even the piece at the centre is touched.
    int radius;
    std::size_t reached;  // pieces of the 9 x 9 board a wave round (4, 4) reaches
    bool shakes;
};

TEST_F(BoardEffectsTest, ThePushWaveReachesTheSquareOfItsRadiusWithoutCorners) {
    // Radius R up to 4: (2R + 1)^2 - 4 cells; radius 5 and 9 cover the whole board (the
    // corners they leave out lie off it).
    const std::vector<WaveCase> cases = {
        {0, 1, 5, false},    {1, 2, 21, false},  {2, 2, 21, false},  {3, 2, 21, false},
        {4, 4, 77, false},   {5, 2, 21, false},  {6, 5, 81, false},  {7, 3, 45, false},
        {8, 3, 45, false},   {9, 0, 0, false},   {10, 0, 0, false},  {11, 0, 0, false},
        {12, 9, 81, true},   {13, 0, 0, false},  {17, 0, 0, false},  {24, 9, 81, true},
        {25, 2, 21, false},  {26, 3, 45, false}, {-1, 0, 0, false},  {27, 0, 0, false},
    };
    for (const WaveCase& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        // A piece takes part in a wave once, after which its fresh flag stays down. On a used
        // board the hits of the previous case would be counted again.
        fresh_board();
        const double now = eng::clock().now();
        const std::size_t root_steps = board->board_root->running_action_count();
        // Nothing is stepped after this call: the flags, the shake action and the shake time are
        // all read in the same instant.
        fx->of_play_physical_wave(4, 4, k.kind);
        std::size_t reached = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                // Reach goes by the larger of the two distances. With radius 2, a piece 2 rows and
                // 1 column away is reached, while one 2 rows and 2 columns away is a corner and is
                // left out.
                const int dr = std::abs(r - 4), dc = std::abs(c - 4);
                const bool in_reach = k.radius > 0 && std::max(dr, dc) <= k.radius &&
                                      !(dr == k.radius && dc == k.radius);
                // The wave lowers the flag of the pieces it moves, which tells who was reached
                // without following any motion.
                const bool hit = !piece(r, c)->fresh;
                EXPECT_EQ(hit, in_reach) << r << "," << c;
                reached += hit;
            }
        EXPECT_EQ(reached, k.reached);
        // A shake is one action on the board's root. Without one, the root's count and the -10 set
        // by fresh_board must both be unchanged.
        EXPECT_EQ(board->board_root->running_action_count(), root_steps + (k.shakes ? 1 : 0));
        EXPECT_EQ(board->last_shake_time, k.shakes ? now : -10);
    }
}

// ---- line beams -----------------------------------------------------------------------

TEST_F(BoardEffectsTest, ALineBeamTakesItsStyleAndSweepsBothWaysAlongItself) {
    // Styles 6, 7 and -1 have no movie of their own here and fall back to style 0.
    for (const auto& [style, movie] : std::vector<std::pair<int, std::string>>{
             {0, "eff_line_0"}, {1, "eff_line_1"}, {5, "eff_line_5"}, {6, "eff_line_0"}, {7, "eff_line_0"},
             {-1, "eff_line_0"}}) {
        fresh_board();
        fx->of_play_movie_line(2, 3, 1, style);
        const std::vector<Movie> got = movies_on(board->effect_layer);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].name, movie) << style;
    }

    fresh_board();
    const eng::Vec2 c = at(2, 3);
    // Direction 2 is a column: the beam is the row movie turned by 90 degrees, and its sweeps run
    // along y.
    fx->of_play_movie_line(2, 3, 2, 3);
    EXPECT_FLOAT_EQ(movies_on(board->effect_layer)[0].rotation, 90);
    // Reads the layer anew at each call, since the sweeps appear after the beam and remove
    // themselves. No pointer is kept from one step to the next.
    auto sweeps = [&] {
        std::vector<eng::ParticleSystem*> out;
        for (eng::Node* child : board->effect_layer->children())
            if (auto* p = eng::as<eng::ParticleSystem>(child)) out.push_back(p);
        return out;
    };
    EXPECT_TRUE(sweeps().empty());  // they leave 0.01 s later
    step_frames(1);
    ASSERT_EQ(sweeps().size(), 2u);
    for (eng::ParticleSystem* p : sweeps()) {
        EXPECT_EQ(p->file(), BoardEffects::kLineSweepParticle);
        EXPECT_FLOAT_EQ(p->scale_x(), 2 * s);
        EXPECT_EQ(p->local_z(), 1);
    }
    // By now both sweeps have reached their ends, far off the board: from y = 200 they stand at
    // 200 - 1580 = -1380 and 200 + 1580 = 1780, with x unchanged.
    step_seconds(0.6);
    std::vector<float> ys;
    for (eng::ParticleSystem* p : sweeps()) {
        EXPECT_NEAR(p->position().x, c.x, 1e-3);
        ys.push_back(p->position().y);
    }
    // Sorted so that it doesn't matter which of the two sweeps was added first.
    std::sort(ys.begin(), ys.end());
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], c.y - 1580, 1e-2);
    EXPECT_NEAR(ys[1], c.y + 1580, 1e-2);
    step_seconds(2.0);
    EXPECT_TRUE(sweeps().empty());
}

// ---- reusable actions -----------------------------------------------------------------

TEST_F(BoardEffectsTest, AShakeOfTwoRoundsIsEightMovesThatEndWhereItStarted) {
    // One draw per round sets that round's reach: (0.5 + draw / 10000) x strength.
    eng::ScriptedRandom random({0, 5000});  // c = 0.5 x 8 = 4, then 1.0 x 8 = 8
    eng::Sequence* shake = BoardEffects::create_shake(0.5f, 8, 2);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(random.used(), 2u);
    // Four moves per round: out to the right and down, back, out to the left and down, back. Two
    // rounds make eight moves, which share the 0.5 s equally, 0.0625 s each.
    ASSERT_EQ(shake->actions().size(), 8u);
    for (eng::FiniteTimeAction* move : shake->actions()) {
        EXPECT_STREQ(move->kind(), "MoveBy");
        EXPECT_DOUBLE_EQ(move->duration(), 0.0625);
    }
    EXPECT_DOUBLE_EQ(shake->duration(), 0.5);

    eng::Node* node = eng::Node::make();
    node->set_position(100, 100);
    board->effect_layer->add_child(node);
    node->run_action(shake);
    // The first round swings by 4 and the second by 8. Every second entry is the starting point,
    // so a shake that runs to its end leaves no offset behind.
    const std::vector<eng::Vec2> after_each = {{104, 96}, {100, 100}, {96, 96}, {100, 100},
                                               {108, 92}, {100, 100}, {92, 92}, {100, 100}};
    for (const eng::Vec2 want : after_each) {
        // Ticks by exactly the length of one move. That is 3.75 frames of 1/60 s, so whole frames
        // would not land on the ends of the moves.
        eng::director().tick(0.0625);
        EXPECT_NEAR(node->position().x, want.x, 1e-3);
        EXPECT_NEAR(node->position().y, want.y, 1e-3);
    }
    EXPECT_EQ(node->running_action_count(), 0u);
}

// The side draw picks the direction, 3 for left and 4 for right; the distance is 4u = 213.3 units
// either way.
TEST_F(BoardEffectsTest, AThrownPictureJumpsOffToOneSideAndRemovesItself) {
    // 9 columns: u = 480 / 9.
    const float u = 480.0f / 9;
    for (const auto& [side_draw, dx] : std::vector<std::pair<int, float>>{{3, -4 * u}, {4, 4 * u}}) {
        // The reference keeps the sprite alive after it has removed itself from the layer, so that
        // its parent, position and turn can still be read.
        eng::RefPtr<eng::Sprite> picture(eng::Sprite::make_with_frame_name("f0.png"));
        ASSERT_NE(picture.get(), nullptr);
        picture->set_position(200, 300);
        board->effect_layer->add_child(picture.get());
        {
            // The first draw chooses the side, the second how far down the jump lands.
            eng::ScriptedRandom random({side_draw, 5000});
            picture->run_action(BoardEffects::create_throw({200, 300}));
        }
        // Stops one frame short of the full 0.8 s: the picture must still be on the layer here and
        // be gone one frame later.
        step_seconds(0.8 - 1.0 / 60);
        EXPECT_EQ(picture->parent(), board->effect_layer);
        step_frames(1);
        EXPECT_EQ(picture->parent(), nullptr);
        // The jump lands 5.5 units below (draw 0.5) and the picture turned twice.
        EXPECT_NEAR(picture->position().x, 200 + dx, 1e-2);
        EXPECT_NEAR(picture->position().y, 300 - 5.5f * u, 1e-2);
        EXPECT_NEAR(picture->rotation(), 720, 1e-2);
    }
}

// ---- cells ----------------------------------------------------------------------------

TEST_F(BoardEffectsTest, TheCoinBurstShowsAtMostTenCoinsAndPlaysOneSound) {
    // The cases cover the cap (14 gives 10), kind 0 sharing the picture of kind 1, and counts of
    // zero and below, which give no coins.
    struct Case {
        int kind, count;
        std::size_t coins;
        const char* picture;
    };
    for (const Case& k : {Case{1, 14, 10, "coin1.png"}, Case{2, 3, 3, "coin2.png"}, Case{0, 1, 1, "coin1.png"},
                          Case{1, 0, 0, ""}, Case{1, -2, 0, ""}}) {
        SCOPED_TRACE(k.count);
        fresh_board();
        const std::size_t before = board->effect_layer->child_count();
        eng::ScriptedRandom random({}, 2500);  // every coin lands 32 units left of the centre
        eng::reset_draw_count();
        fx->of_play_coin_burst(k.kind, 3, 5, k.count);
        EXPECT_EQ(eng::draw_count(), k.coins);  // one draw per coin
        std::vector<eng::Sprite*> coins;
        for (eng::Node* child : board->effect_layer->children())
            if (auto* sprite = eng::as<eng::Sprite>(child)) coins.push_back(sprite);
        ASSERT_EQ(coins.size(), before + k.coins);
        for (eng::Sprite* coin : coins) EXPECT_EQ(coin->frame_name(), k.picture);
        // The sound is expected once whatever the count, even when no coin is shown.
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound_coin.mp3"});
        if (k.coins == 0) continue;
        // Holds the first coin past its own removal, to read where it landed: from the cell's
        // centre (440, 280) to (408, 310).
        eng::RefPtr<eng::Sprite> first(coins[0]);
        step_seconds(0.5);
        EXPECT_EQ(board->effect_layer->child_count(), before);
        EXPECT_NEAR(first->position().x, at(3, 5).x - 32, 1e-3);
        EXPECT_NEAR(first->position().y, at(3, 5).y + 30, 1e-3);
    }
}

TEST_F(BoardEffectsTest, ARejectedSwapMovesBothPiecesThereAndBackUnlessOneCannot) {
    struct Case {
        const char* what;
        CellPos b;
        // Runs after fresh_board, and looks its piece up only then, because each case has a new
        // board with new pieces.
        std::function<void()> setup;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"both pieces still", {4, 5}, [] {}, true},
        {"A falling", {4, 5}, [this] { piece(4, 4)->falling = true; }, false},
        {"B falling", {4, 5}, [this] { piece(4, 5)->falling = true; }, false},
        {"B without a piece", {4, 5}, [this] { drop_piece(4, 5); }, false},
        {"B off the board", {4, 9}, [] {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        k.setup();
        SymbolSprite* a = piece(4, 4);
        // Null when the cell is empty or off the board, hence the check before its actions are
        // counted.
        SymbolSprite* b = piece(k.b.row, k.b.col);
        fx->of_play_swap_back({4, 4}, k.b);
        if (!k.plays) {
            EXPECT_EQ(a->running_action_count(), 0u);
            if (b) {
                EXPECT_EQ(b->running_action_count(), 0u);
            }
            EXPECT_TRUE(sounds().empty());
            continue;
        }
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound_no_swap.mp3"});
        // Each way takes 0.15 s. At the turning point the two pieces stand on each other's cells.
        step_seconds(0.15);
        EXPECT_NEAR(a->position().x, at(4, 5).x, 1e-3);
        EXPECT_NEAR(b->position().x, at(4, 4).x, 1e-3);
        step_seconds(0.15);
        // Compared without a tolerance: the pieces must end exactly on their own centres, or
        // repeated rejected swaps could add up to a drift.
        EXPECT_EQ(a->position(), at(4, 4));
        EXPECT_EQ(b->position(), at(4, 5));
        EXPECT_FALSE(a->moving || b->moving);
    }
}

// An empty cell, a row of -1 and a column of 9 must all be passed over without a movie.
TEST_F(BoardEffectsTest, AMadeSpecialPopsItsPieceUnderTheMovieOnlyWhereThereIsOne) {
    drop_piece(0, 0);
    fx->of_play_movie_tool_create(0, 0);
    fx->of_play_movie_tool_create(-1, 3);
    fx->of_play_movie_tool_create(2, 9);
    EXPECT_TRUE(movies_on(board->effect_layer).empty());

    fx->of_play_movie_tool_create(2, 3);
    const std::vector<Movie> got = movies_on(board->effect_layer);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "eff_hecheng");
    EXPECT_EQ(got[0].at, at(2, 3));
    EXPECT_FLOAT_EQ(got[0].scale, 1.5f * s);
    // The list must hold the pop and nothing else, so the piece got one action from the one call
    // that counted.
    EXPECT_EQ(piece(2, 3)->action_tags, std::vector<int>{SymbolSprite::kTagPop});
}

TEST_F(BoardEffectsTest, TheBombsSmokeTurnsAtRandomAndTheWheelSpinsUntilItsRunRemovesIt) {
    {
        // 725 less two full turns of 360 leaves the 5 degrees expected below.
        eng::ScriptedRandom random({725});
        fx->of_play_movie_bomb(4, 4);
        EXPECT_EQ(random.used(), 1u);
    }
    eng::Node* smoke = TUI::of_find_by_name(board->effect_layer, BoardEffects::kBombSmokeNode);
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->rotation(), 5);

    eng::Sprite* wheel = fx->of_create_wheel({2, 6});
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->parent(), board->effect_layer);
    EXPECT_EQ(wheel->frame_name(), BoardEffects::kFrameWheel);
    EXPECT_EQ(wheel->position(), at(2, 6));
    EXPECT_FLOAT_EQ(wheel->scale_x(), s);
    step_seconds(0.5);
    // Half a second for a quarter turn, which is 180 degrees a second.
    EXPECT_NEAR(wheel->rotation(), 90, 1e-2);
    step_seconds(10);
    EXPECT_EQ(wheel->parent(), board->effect_layer);  // kept: its caller removes it
}

TEST_F(BoardEffectsTest, TheTimerBombFlashStandsOverTheCounterOfItsPiece) {
    // Tells the flashes from the layer's other sprites by their frame name, in the order of the
    // layer's children.
    auto flashes = [&] {
        std::vector<eng::Sprite*> out;
        for (eng::Node* child : board->effect_layer->children())
            if (auto* sp = eng::as<eng::Sprite>(child); sp && sp->frame_name() == BoardEffects::kFrameTimerExp)
                out.push_back(sp);
        return out;
    };
    drop_piece(1, 1);
    fx->of_play_movie_bomb_timer_exp(1, 1);  // a board cell without a piece
    EXPECT_TRUE(flashes().empty());

    fx->of_play_movie_bomb_timer_exp(4, 4);
    ASSERT_EQ(flashes().size(), 1u);
    // The counter's point (94, 34) of the 128-unit piece, scaled by s round the piece's centre.
    const eng::Vec2 p = flashes()[0]->position();
    // The point lies 94 - 64 = 30 right of the piece's middle and 64 - 34 = 30 below it in y.
    // Scaled by 0.625 that is 18.75, giving (378.75, 341.25).
    EXPECT_NEAR(p.x, 360 + 30 * s, 1e-3);
    EXPECT_NEAR(p.y, 360 - 30 * s, 1e-3);
    step_frames(3);
    EXPECT_GT(flashes()[0]->scale_x(), 1.5f);  // growing towards 3, again and again

    // Off the board there is no piece to take the counter's place from, so the flash stands on the
    // centre itself: (-1 + 0.5) x 80 = -40. A cell on the board without a piece, as above, shows
    // nothing instead.
    fx->of_play_movie_bomb_timer_exp(-1, 4);  // off the board: at the computed centre
    // The first flash is still playing, so the new one is at index 1.
    ASSERT_EQ(flashes().size(), 2u);
    EXPECT_EQ(flashes()[1]->position(), eng::Vec2(360, -40));
    step_seconds(3.0);
    EXPECT_TRUE(flashes().empty());
}

// A locked cell, an empty one and one off the board give a null marker, which callers have to
// expect.
TEST_F(BoardEffectsTest, TheSelectionHighlightIsAWhiteSilhouetteOfAPieceThatCanMove) {
    g->level_model->cell_at(2, 2)->lock = 1;
    EXPECT_EQ(fx->of_create_select_marker(2, 2), nullptr);  // locked
    drop_piece(3, 3);
    EXPECT_EQ(fx->of_create_select_marker(3, 3), nullptr);  // no piece
    EXPECT_EQ(fx->of_create_select_marker(9, 0), nullptr);  // off the board

    SymbolSprite* p = piece(5, 6);
    auto* marker = eng::as<eng::ClippingNode>(fx->of_create_select_marker(5, 6));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), board->effect_layer);
    EXPECT_EQ(marker->local_z(), 0);
    // Position, scale and size are the piece's own, so that the silhouette lies exactly over it.
    EXPECT_EQ(marker->position(), p->position());
    EXPECT_FLOAT_EQ(marker->scale_x(), p->scale_x());
    EXPECT_EQ(marker->content_size(), p->content_size());
    EXPECT_FLOAT_EQ(marker->alpha_threshold(), 0.6f);
    auto* stencil = eng::as<eng::Sprite>(marker->stencil());
    ASSERT_NE(stencil, nullptr);
    // The stencil is the piece's current picture: the white child shows only where that picture is
    // opaque enough to pass the alpha threshold, which gives the outline.
    EXPECT_EQ(stencil->frame_name(), p->frame_name);
    ASSERT_EQ(marker->child_count(), 1u);
    auto* white = eng::as<eng::Sprite>(marker->children()[0]);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->file_name(), BoardEffects::kPictureWhite);
    EXPECT_EQ(white->local_z(), 1);
}

TEST_F(BoardEffectsTest, TheFullScreenBlastKeepsTheBoardShakeOffForTwoSeconds) {
    // Moves the clock on from the moment the board was built, so the time noted by the blast is
    // clearly its own.
    step_seconds(1);
    fx->of_play_movie_bomb_full_screen(100, 200);
    // The blast notes itself as the latest shake. That is what makes the wave below skip its
    // shake.
    EXPECT_EQ(board->last_shake_time, eng::clock().now());
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound_tool_samesame.mp3"});
    const std::vector<Movie> got = movies_on(board->obstacle_layer);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "eff_bomb_big");
    EXPECT_FLOAT_EQ(got[0].scale, 0.5f);

    const std::size_t root_steps = board->board_root->running_action_count();
    // Kind 24 does shake on a fresh board, so an unchanged count here comes from the blast alone.
    fx->of_play_physical_wave(4, 4, 24);  // its wave asks for a shake: too soon
    EXPECT_EQ(board->board_root->running_action_count(), root_steps);
    step_seconds(2.05);
    // Most pieces have already taken part in the first wave, but the shake doesn't depend on that:
    // it comes as soon as the two seconds are over.
    fx->of_play_physical_wave(4, 4, 24);
    EXPECT_EQ(board->board_root->running_action_count(), root_steps + 1);
}

// ---- every effect removes what it made --------------------------------------------------

struct CleanupCase {
    const char* what;
    std::function<void()> play;
    // When false, the growth is simply not checked; the count afterwards must match all the same.
    bool shows_nodes;  // it adds nodes while it plays
};

TEST_F(BoardEffectsTest, EveryEffectLeavesTheBoardWithTheNodesItHadBefore) {
    // Returns a call to be made later, so kind and pass are captured by value. The need is built
    // anew at each call.
    auto tool = [this](ToolKind kind, int pass = 0) {
        return [this, kind, pass] {
            ToolNeeding need(kind);
            need.pos = {4, 4};
            need.colour = 1;
            need.pass = pass;
            need.aims = {{1, 1}, {7, 7}};
            fx->of_play_tool_needing(need);
        };
    };
    std::vector<CleanupCase> cases = {
        {"special made", [this] { fx->of_play_movie_tool_create(3, 3); }, true},
        {"special made at a point", [this] { fx->of_play_movie_tool_create_do(50, 60); }, true},
        {"line beam", [this] { fx->of_play_movie_line(3, 3, 1, 4); }, true},
        {"column beam", [this] { fx->of_play_movie_line(3, 3, 2, 9); }, true},
        {"bomb", [this] { fx->of_play_movie_bomb(3, 3); }, true},
        {"small bomb", [this] { fx->of_play_movie_bomb_little(3, 3); }, true},
        {"big bomb", [this] { fx->of_play_movie_bomb_big(3, 3); }, true},
        {"full-screen blast", [this] { fx->of_play_movie_bomb_full_screen(300, 300); }, true},
        {"charge special", [this] { fx->of_play_movie_juneng_create(3, 3); }, true},
        {"timer bomb", [this] { fx->of_play_movie_bomb_timer_exp(3, 3); }, true},
        {"timer bomb off the board", [this] { fx->of_play_movie_bomb_timer_exp(9, 3); }, true},
        {"cell light", [this] { fx->of_play_cell_light(3, 3); }, true},
        {"coin burst", [this] { fx->of_play_coin_burst(2, 3, 3, 12); }, true},
        {"rejected swap", [this] { fx->of_play_swap_back({3, 3}, {3, 4}); }, false},
        {"push wave", [this] { fx->of_play_physical_wave(3, 3, 6); }, false},
        {"score popup", [this] { fx->of_play_score_popup({3, 3}, 120, 1); }, false},
        {"wheel lines", [this] {
             ToolNeeding need(tool_kind::three_cols);
             need.pos = {0, 8};  // two of the three lines stand beyond the board's edge
             fx->of_play_wheel_lines(need);
         }, true},
        {"thrown picture", [this] {
             eng::Sprite* picture = eng::Sprite::make_with_frame_name("target_move_static_stone.png");
             picture->set_position(at(3, 3));
             // The picture has to be on the layer before it is thrown, since the throw ends by
             // removing it from its parent.
             board->effect_layer->add_child(picture);
             picture->run_action(BoardEffects::create_throw(at(3, 3)));
         }, true},
        {"colour-bomb marker", [this, tool] {
             eng::Node* marker = TUI::of_create_movie_by_csb_once(
                 board->effect_layer, std::string(BoardEffects::kMovieFolder) + BoardEffects::kMovieSameExp,
                 at(4, 4).x, at(4, 4).y, 99, 1.5f * s);
             // Named before the activation runs, which finds the marker by this name, plays it
             // once more and removes it.
             marker->set_name("csbnode_effect_same_exp_4_4");
             tool(tool_kind::same_colour)();
         }, true},
    };
    // Kinds up to 8 must add nodes while they play; those above are held only to leaving none
    // behind.
    for (ToolKind kind = 1; kind <= 17; ++kind)
        cases.push_back({"activation", tool(kind), kind <= 8});
    cases.push_back({"activation, second pass", tool(tool_kind::three_rows, 2), true});
    cases.push_back({"activation, second pass", tool(tool_kind::three_cols, 2), true});

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CleanupCase& k = cases[i];
        // Many cases share the name "activation", so the index is needed to tell which one failed.
        SCOPED_TRACE(std::string(k.what) + " (case " + std::to_string(i) + ")");
        fresh_board();
        // Counts the whole tree below the root, pieces included, so a node left on any layer of
        // the board shows up.
        const std::size_t before = nodes_under(board->board_root);
        k.play();
        // The peak is kept over the frames, because an effect may show its nodes late or drop them
        // before the second is over. The first reading comes straight after the call, for what
        // appears at once.
        std::size_t most = nodes_under(board->board_root);
        for (int f = 0; f < 60; ++f) {  // the delayed parts show within the first second
            step_frames(1);
            most = std::max(most, nodes_under(board->board_root));
        }
        if (k.shows_nodes) {
            EXPECT_GT(most, before);
        }
        step_seconds(4);  // longer than any effect: the timer-bomb flash lasts 3 s
        EXPECT_EQ(nodes_under(board->board_root), before);
    }
}

}  // namespace
