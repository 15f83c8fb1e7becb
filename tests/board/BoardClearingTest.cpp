// The clearing effects: from a cell before and after a clear step to the debris emitters
// (their atlas frames in order, with their styles), the sounds, the small push wave and the
// movies of a removed piece or colour bomb; the thinning of debris on big steps; a hit big
// stone; a delayed record; and every effect gone again once it has played.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ParticleBatchNode.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardEffectsFixture.h"

namespace {

using boardtest::full_board_text;
using boardtest::nodes_under;
using boardtest::sounds;

using Debris = std::vector<std::pair<std::string, int>>;  // atlas frame, style

// The cell whose effects the table plays, and its right-hand neighbour, which a push wave
// of radius 1 reaches.
constexpr int kRow = 4, kCol = 4;

// Builds a full board and reads back what a clearing effect put on it. The helpers each watch one
// place: debris() the particle batch, shown() the obstacle and effect layers, waved() the
// right-hand neighbour. They look at the children present at that moment, so call them before
// stepping time far enough for the effects to remove themselves.
class BoardClearingTest : public boardtest::BoardEffectsFixture {
protected:
    void SetUp() override {
        BoardEffectsFixture::SetUp();
        fresh_board();
        // Every debris frame of the atlas by its rectangle, to read an emitter's picture back.
        const eng::ValueMap sheet = eng::plist::read_dict("pic/hetu/hetu_particle.plist");
        for (const auto& [name, value] : eng::value_at(sheet, "frames").as_dict()) {
            // The plist supplies only the names; the rectangle comes from the loaded frame, to be
            // in the same form as an emitter's texture_rect(). The corner alone is the key, which
            // works as long as no two debris frames share one.
            const eng::Rect r = eng::sprite_frames().frame(name)->rect();
            frame_at_[{r.origin.x, r.origin.y}] = name;
        }
    }
    // Starts again from an untouched board, so that emitters, sounds and waved symbols of one
    // table case are not counted in the next.
    void fresh_board() {
        use_level_text(full_board_text());
        build_effects_board(720);  // cells of 80, s = 0.625
    }
    // The emitters in the particle batch, in the order they were started.
    Debris debris() const {
        Debris out;
        for (eng::Node* child : board->particle_batch->children()) {
            auto* p = eng::as<eng::ParticleSystem>(child);
            if (!p) continue;
            const eng::Rect r = p->texture_rect();
            auto it = frame_at_.find({r.origin.x, r.origin.y});
            // A picture that is not in the atlas is listed as "?", so a wrong frame fails the
            // comparison and does not just drop out. Style 2 means the second particle file;
            // anything else counts as 1.
            out.emplace_back(it == frame_at_.end() ? "?" : it->second, p->file() == BoardEffects::kDebrisParticle2 ? 2 : 1);
        }
        return out;
    }
    // What else the effect put on the board: the burst of a removed symbol, the colour-bomb
    // marker, the firefly's bottle, a thrown stone picture.
    std::vector<std::string> shown() const {
        // Entries from the obstacle layer come before those from the effect layer, and the
        // expected lists have to follow that order.
        std::vector<std::string> out;
        for (eng::Node* child : board->obstacle_layer->children())
            if (auto* sp = eng::as<eng::Sprite>(child); sp && sp->frame_name().rfind("movie_f", 0) == 0)
                out.push_back("burst " + sp->frame_name());
        for (eng::Node* child : board->effect_layer->children()) {
            if (child->name().rfind(BoardEffects::kSameMarkerPrefix, 0) == 0) out.push_back("marker " + child->name());
            if (child->name() == "symbol_baomihua_bottle_throw") out.push_back("bottle");
            if (auto* sp = eng::as<eng::Sprite>(child); sp && sp->frame_name() == BoardEffects::kFrameMoveStaticStone)
                out.push_back("thrown");
        }
        return out;
    }
    // A symbol on a new board is fresh, and the push wave takes that flag away when it reaches it.
    // The neighbour must therefore hold a symbol, which the full board provides.
    bool waved() const { return !board->symbol_at(kRow, kCol + 1)->fresh; }

    std::map<std::pair<float, float>, std::string> frame_at_;
};

// ---- the clearing table -----------------------------------------------------------------

struct ClearingCase {
    const char* what;
    std::function<void(Cell& b, Cell& a)> cells;  // from a board cell holding nothing
    // In the order the emitters must start. The styles run parallel to this list, so both need the
    // same length.
    std::vector<std::string> debris_frames;       // with their styles below
    std::vector<int> debris_styles;
    std::vector<std::string> sounds;
    // Whether the neighbour must have been pushed. In the table that happens only where a symbol
    // is removed, and not for a row special, a fish or a wheel.
    bool wave = false;
    std::vector<std::string> shown = {};
    // Adjusts the level's targets before the effect plays. An open target often takes the debris
    // away: the last lock bursts when no lock target is set or the target is met, but at 2 of 4
    // done only its sound remains.
    std::function<void(LevelTargets&)> targets = {};
    // The codes of the blasts that hit the cell, one plain hit unless a case says otherwise. The
    // colour bomb needs it: a same_same or cake_a_remove code among the hits suppresses its
    // marker.
    std::vector<ClearCode> hits = {clear_code::plain};
};

// Colour and kind share one field, so a colour bomb can be made here too, by passing
// cell_kind::holder in place of a colour.
void symbol(Cell& c, int colour, int special = 0) {
    c.kind = colour;
    c.special = special;
}

// Plays the effect of one cell for each table entry and compares debris, sounds, wave and other
// nodes, so an unexpected extra fails as surely as something missing. Both cells start out empty.
// A case that fills only b describes something that vanished; to describe something that was hit
// but stayed, it must fill a as well.
TEST_F(BoardClearingTest, EachChangedLayerShowsItsDebrisAndPlaysItsSound) {
    // The hub plays a sound of one name once in a short while: a step naming it twice is
    // heard once.
    const std::vector<ClearingCase> cases = {
        // ---- jelly, locks, oil
        {"jelly hit but kept", [](Cell& b, Cell& a) { b.jelly = a.jelly = 1; symbol(b, 3); symbol(a, 3); },
         {}, {}, {"sound_clear_jelly.mp3"}},
        {"jelly 2 to 1", [](Cell& b, Cell& a) { b.jelly = 2; a.jelly = 1; },
         {"particle_jelly2.png"}, {1}, {"sound_clear_jelly.mp3"}},
        {"jelly 1 to 0", [](Cell& b, Cell& a) { b.jelly = 1; a.jelly = 0; },
         {"particle_jelly1.png"}, {1}, {"sound_clear_jelly.mp3"}},
        {"lock 3 to 2", [](Cell& b, Cell& a) { b.lock = 3; a.lock = 2; symbol(b, 1); symbol(a, 1); },
         {"particle_lock3.png", "particle_lock2.png"}, {1, 1}, {"sound_clear_lock.mp3"}},
        {"lock 2 to 0", [](Cell& b, Cell& a) { b.lock = 2; a.lock = 0; },
         {"particle_lock2.png", "particle_lock1.png"}, {1, 1}, {"sound_clear_lock.mp3"}},
        {"last lock, no lock target", [](Cell& b, Cell& a) { b.lock = 1; a.lock = 0; },
         {"particle_lock1.png"}, {1}, {"sound_clear_lock.mp3"}},
        {"last lock, its target still open", [](Cell& b, Cell& a) { b.lock = 1; a.lock = 0; },
         {}, {}, {"sound_clear_lock.mp3"}, false, {},
         [](LevelTargets& t) { t.need_lock = 4; t.done_lock = 2; }},
        {"last lock, its target met", [](Cell& b, Cell& a) { b.lock = 1; a.lock = 0; },
         {"particle_lock1.png"}, {1}, {"sound_clear_lock.mp3"}, false, {},
         [](LevelTargets& t) { t.need_lock = 2; t.done_lock = 2; }},
        {"moving oil", [](Cell& b, Cell& a) { b.moveoil = 1; a.moveoil = 0; },
         {"particle_moveoil1.png"}, {2}, {"sound_clear_lock.mp3"}},
        {"oil 2 to 1", [](Cell& b, Cell& a) { b.oil = 2; a.oil = 1; },
         {"particle_oil2.png"}, {1}, {"sound_clear_oil.mp3"}},
        {"last oil, no oil target", [](Cell& b, Cell& a) { b.oil = 1; a.oil = 0; },
         {"particle_oil1.png"}, {1}, {"sound_clear_oil.mp3"}},
        {"last oil, its target still open", [](Cell& b, Cell& a) { b.oil = 1; a.oil = 0; },
         {}, {}, {"sound_clear_oil.mp3"}, false, {},
         [](LevelTargets& t) { t.need_oil = 3; t.done_oil = 1; }},
        {"jelly and lock on a symbol that stays",
         [](Cell& b, Cell& a) { b.jelly = 1; b.lock = 1; symbol(b, 2); symbol(a, 2); },
         {"particle_jelly1.png", "particle_lock1.png"}, {1, 1}, {"sound_clear_jelly.mp3", "sound_clear_lock.mp3"}},
        // ---- the stone family
        {"move stone 5 gone",
         [](Cell& b, Cell&) { b.kind = cell_kind::stone; b.stone_variant = stone_variant::move_stone; b.stone_hp = 5; },
         {"particle_move_stone5.png", "particle_move_stone4.png", "particle_move_stone3.png", "particle_move_stone2.png",
          "particle_move_stone1.png"},
         {2, 2, 2, 1, 1}, {"sound_clear_move_stone.mp3"}},
        {"hard move stone 2 to 1",
         [](Cell& b, Cell& a) {
             // Both cells are made stones; with a left empty this would be a stone that is gone.
             // Going from 2 to 1 loses one level, so there is one emitter, showing the level that
             // was lost.
             b.kind = a.kind = cell_kind::stone;
             b.stone_variant = a.stone_variant = stone_variant::hard_move;
             b.stone_hp = 2;
             a.stone_hp = 1;
         },
         {"particle_hard_move_stone2.png"}, {2}, {"sound_clear_move_stone.mp3"}},
        {"move static stone 5 to 3, a sound per level",
         [](Cell& b, Cell& a) {
             // From 5 to 3 the levels 5 and 4 are lost, so two emitters start, the higher level
             // first. Their sounds have different names and both are heard, whereas the stone that
             // goes from 2 to nothing in the next case is heard as a single sound.
             b.kind = a.kind = cell_kind::stone;
             b.stone_variant = a.stone_variant = stone_variant::move_static;
             b.stone_hp = 5;
             a.stone_hp = 3;
         },
         {"particle_move_static_stone5.png", "particle_move_static_stone4.png"}, {1, 1},
         {"sound_clear_lock.mp3", "sound_clear_stone_oil.mp3"}},
        {"move static stone gone beyond its target",
         [](Cell& b, Cell&) { b.kind = cell_kind::stone; b.stone_variant = stone_variant::move_static; b.stone_hp = 2; },
         {"particle_move_static_stone2.png", "particle_move_static_stone1.png"}, {1, 1}, {"sound_clear_stone.mp3"},
         false, {"thrown"}, [](LevelTargets& t) { t.need_move_static_stone = 1; t.done_move_static_stone = 2; }},
        {"move static stone gone, its target met just now",
         [](Cell& b, Cell&) { b.kind = cell_kind::stone; b.stone_variant = stone_variant::move_static; b.stone_hp = 1; },
         {"particle_move_static_stone1.png"}, {1}, {"sound_clear_stone.mp3"}, false, {},
         [](LevelTargets& t) { t.need_move_static_stone = 2; t.done_move_static_stone = 2; }},
        {"a bug lost a hit point", [](Cell& b, Cell& a) {
             // The stone family does not always show something: a ghost that drops from 2 to 1
             // leaves the debris and sound lists empty.
             b.kind = a.kind = cell_kind::stone;
             b.stone_variant = a.stone_variant = stone_variant::ghost;
             b.stone_hp = 2;
             a.stone_hp = 1;
         }, {}, {}, {}},
        // ---- chocolate
        {"chocolate 2 to 1", [](Cell& b, Cell& a) { b.kind = a.kind = cell_kind::chocolate; b.chocolate = 2; a.chocolate = 1; },
         {"particle_chocolate2.png"}, {2}, {"sound_clear_chocolate.mp3"}},
        {"chocolate gone, no target", [](Cell& b, Cell&) { b.kind = cell_kind::chocolate; b.chocolate = 1; },
         {"particle_chocolate1.png"}, {2}, {"sound_clear_chocolate.mp3"}},
        {"chocolate gone, a chocolate target", [](Cell& b, Cell&) { b.kind = cell_kind::chocolate; b.chocolate = 1; },
         {}, {}, {"sound_clear_chocolate.mp3"}, false, {}, [](LevelTargets& t) { t.need_chocolate = 5; }},
        // ---- obstacles
        {"plain stone 5 gone at once", [](Cell& b, Cell&) { b.kind = cell_kind::obstacle; b.hp = 5; },
         {"particle_stone5.png", "particle_stone4.png", "particle_stone3.png", "particle_stone2.png", "particle_stone1.png"},
         {2, 2, 2, 2, 1}, {"sound_clear_stone.mp3"}},
        {"plain stone 3 to 2", [](Cell& b, Cell& a) { b.kind = a.kind = cell_kind::obstacle; b.hp = 3; a.hp = 2; },
         {"particle_stone3.png"}, {2}, {"sound_clear_stone.mp3"}},
        {"colour stone 2 gone, lowest level first",
         [](Cell& b, Cell&) { b.kind = cell_kind::obstacle; b.hp = 2; b.obstacle_color = 2; },
         {"particle_stone_color2_1.png", "particle_stone_color2_2.png"}, {1, 1}, {"sound_clear_stone.mp3"}},
        {"oil stone, no stone target", [](Cell& b, Cell&) {
             // Without a stone target the oil stone has debris and a sound of its own. The next
             // case sets need_stone_1, and then the debris is gone and the ordinary stone sound
             // plays.
             b.kind = cell_kind::obstacle; b.sub_kind = obstacle_kind::stone_oil; b.hp = 1;
         }, {"particle_stone_oil.png"}, {1}, {"sound_clear_stone_oil.mp3"}},
        {"oil stone with its target", [](Cell& b, Cell&) {
             b.kind = cell_kind::obstacle; b.sub_kind = obstacle_kind::stone_oil; b.hp = 1;
         }, {}, {}, {"sound_clear_stone.mp3"}, false, {}, [](LevelTargets& t) { t.need_stone_1 = 3; }},
        {"hard stone 3 to 1", [](Cell& b, Cell& a) {
             // The levels 3 and 2 are lost, highest first, unlike the colour stone above, whose
             // frames start from the lowest level.
             b.kind = a.kind = cell_kind::obstacle; b.sub_kind = a.sub_kind = obstacle_kind::hard_stone;
             b.hp = 3; a.hp = 1;
         }, {"particle_hardstone3.png", "particle_hardstone2.png"}, {1, 1}, {"sound_clear_stone.mp3"}},
        {"cake A", [](Cell& b, Cell& a) {
             // Both cake cases expect the same single light frame, here for 2 to 1 and in the next
             // for 3 to 2: unlike the stone frames, it does not depend on the level.
             b.kind = a.kind = cell_kind::obstacle; b.sub_kind = a.sub_kind = 11; b.hp = 2; a.hp = 1;
         }, {"particleother_symbol_light.png"}, {1}, {"sound_clear_stone.mp3"}},
        {"cake B", [](Cell& b, Cell& a) {
             b.kind = a.kind = cell_kind::obstacle; b.sub_kind = a.sub_kind = 22; b.hp = 3; a.hp = 2;
         }, {"particleother_symbol_light.png"}, {1}, {"sound_clear_stone.mp3"}},
        {"firefly gone", [](Cell& b, Cell&) {
             // The bottle belongs to the firefly's end, when hp goes from 1 to nothing. In the
             // next case the firefly only drops from 3 to 2 with 1 of 3 done, and nothing but the
             // sound is expected.
             b.kind = cell_kind::obstacle; b.sub_kind = obstacle_kind::firefly; b.hp = 1;
         }, {"particle_firefly.png"}, {1}, {"sound_clear_firefly.mp3"}, false, {"bottle"}},
        {"firefly hit, its target open", [](Cell& b, Cell& a) {
             b.kind = a.kind = cell_kind::obstacle; b.sub_kind = a.sub_kind = obstacle_kind::firefly;
             b.hp = 3; a.hp = 2;
         }, {}, {}, {"sound_clear_firefly.mp3"}, false, {},
         [](LevelTargets& t) { t.need_firefly = 3; t.done_firefly = 1; }},
        {"mushroom 2 to 1", [](Cell& b, Cell& a) {
             // The picture is that of the level being lost: mushroom2 for 2 to 1 here, mushroom1
             // for the last level in the next case.
             b.kind = a.kind = cell_kind::obstacle; b.sub_kind = a.sub_kind = obstacle_kind::mushroom;
             b.hp = 2; a.hp = 1;
         }, {"particle_mushroom2.png"}, {2}, {"sound_clear_stone.mp3"}},
        {"mushroom gone", [](Cell& b, Cell&) {
             b.kind = cell_kind::obstacle; b.sub_kind = obstacle_kind::mushroom; b.hp = 1;
         }, {"particle_mushroom1.png"}, {2}, {"sound_clear_stone.mp3"}},
        // ---- removed symbols, by their special
        {"plain symbol", [](Cell& b, Cell&) { symbol(b, 3); }, {}, {}, {}, true, {"burst movie_f3_00000.png"}},
        {"row special", [](Cell& b, Cell&) { symbol(b, 1, special_kind::row); }, {}, {}, {}, false,
         {"burst movie_f1_00000.png"}},
        {"special 7 on a symbol of colour 7", [](Cell& b, Cell&) { symbol(b, 7, special_kind::wheel); }, {}, {}, {},
         false, {"burst movie_f7_00000.png"}},
        {"add-5-moves piece", [](Cell& b, Cell&) { symbol(b, 0, special_kind::add_moves); }, {}, {}, {}, true,
         {"burst movie_f0_00000.png"}},
        {"fish", [](Cell& b, Cell&) { symbol(b, 3, special_kind::fish); }, {}, {}, {}, false},
        {"egg", [](Cell& b, Cell&) { symbol(b, 3, special_kind::egg); },
         {"particle_egg3.png", "particle_f3.png"}, {1, 2}, {"sound_clear_stone.mp3"}, true},
        {"timer bomb", [](Cell& b, Cell&) { symbol(b, 5, special_kind::timer_bomb); },
         {"particle_f5.png"}, {2}, {"sound_clear_stone.mp3"}, true},
        {"good egg", [](Cell& b, Cell&) { symbol(b, 2, special_kind::lucky); },
         {"particle_luck2.png"}, {2}, {"sound_clear_luck.mp3"}, true},
        {"symbol under lock on jelly",
         [](Cell& b, Cell&) { b.jelly = 1; b.lock = 1; symbol(b, 4); },
         {"particle_jelly1.png", "particle_lock1.png"}, {1, 1}, {"sound_clear_jelly.mp3", "sound_clear_lock.mp3"},
         true, {"burst movie_f4_00000.png"}},
        {"symbol that stays", [](Cell& b, Cell& a) { symbol(b, 3); symbol(a, 3); }, {}, {}, {}},
        // ---- colour bombs and goods
        {"colour bomb", [](Cell& b, Cell&) { symbol(b, cell_kind::holder, special_kind::same); }, {}, {}, {}, false,
         {"marker csbnode_effect_same_exp_4_4"}},
        {"colour bomb with the whole board", [](Cell& b, Cell&) { symbol(b, cell_kind::holder, special_kind::same); },
         {}, {}, {}, false, {}, {}, {clear_code::plain, clear_code::same_same}},
        {"colour bomb in a cake blast", [](Cell& b, Cell&) { symbol(b, cell_kind::holder, special_kind::same); },
         {}, {}, {}, false, {}, {}, {clear_code::cake_a_remove}},
        {"wheel", [](Cell& b, Cell&) { symbol(b, cell_kind::holder, special_kind::wheel); }, {}, {}, {}},
        {"goods", [](Cell& b, Cell&) { b.kind = cell_kind::goods_a; }, {}, {}, {"sound_clear_fruit.mp3"}},
        {"goods staying", [](Cell& b, Cell& a) { b.kind = a.kind = cell_kind::goods_b; }, {}, {}, {}},
    };
    for (const ClearingCase& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        // Comes after the rebuild, so that it changes the targets of the level now in play, and
        // before the effect, which depends on them.
        if (k.targets) k.targets(*g->level_targets);
        // A copy is changed and not the model, so the board itself stays full and the push wave
        // still finds its neighbour.
        Cell b = *g->level_model->cell_at(kRow, kCol);
        b.of_reset_content();
        // Cleared by hand, so that the table does not depend on of_reset_content() doing it.
        b.special = 0;
        Cell a = b;
        k.cells(b, a);
        CellClearing record;
        record.hits = k.hits;
        // While this object lives, the draws of the effect, such as the turn of a burst, come from
        // it and not from chance.
        eng::ScriptedRandom random({}, 0);
        fx->of_play_effect_clearing({kRow, kCol}, b, a, record);

        Debris want;
        // The loop below indexes the styles by the length of the frame list, so a mismatch has to
        // end the test here.
        ASSERT_EQ(k.debris_frames.size(), k.debris_styles.size());
        for (std::size_t i = 0; i < k.debris_frames.size(); ++i) want.emplace_back(k.debris_frames[i], k.debris_styles[i]);
        EXPECT_EQ(debris(), want);
        EXPECT_EQ(sounds(), k.sounds);
        EXPECT_EQ(waved(), k.wave);
        EXPECT_EQ(shown(), k.shown);
    }
}

// ---- the pieces of one effect -----------------------------------------------------------

TEST_F(BoardClearingTest, ADebrisEmitterIsAFrameOfTheBoardsAtlasAtTheCellScaledThreeTimes) {
    fx->of_play_particle_other(2, 6, "particle_oil2.png", 1);
    fx->of_play_particle_other(2, 6, "particle_chocolate1.png", 2);
    // A frame name that the atlas does not hold starts no emitter, which is why three calls leave
    // two children.
    fx->of_play_particle_other(2, 6, "particle_not_in_the_atlas.png", 1);
    const std::vector<eng::Node*>& emitters = board->particle_batch->children();
    ASSERT_EQ(emitters.size(), 2u);
    // The same particle file loaded without the board serves as the measure, so the expected sizes
    // follow the file and need no change when it is tuned.
    eng::RefPtr<eng::ParticleSystem> plain(eng::ParticleSystem::make_from_file(BoardEffects::kDebrisParticle1));
    ASSERT_NE(plain.get(), nullptr);
    for (std::size_t i = 0; i < 2; ++i) {
        auto* p = eng::as<eng::ParticleSystem>(emitters[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->file(), i == 0 ? BoardEffects::kDebrisParticle1 : BoardEffects::kDebrisParticle2);
        EXPECT_EQ(p->position(), board->cell_center(2, 6));
        EXPECT_EQ(p->texture(), board->particle_batch->texture());
        EXPECT_TRUE(p->auto_remove_on_finish);
    }
    auto* first = eng::as<eng::ParticleSystem>(emitters[0]);
    EXPECT_EQ(first->texture_rect().origin, eng::sprite_frames().frame("particle_oil2.png")->rect().origin);
    EXPECT_EQ(first->texture_rect().size, eng::sprite_frames().frame("particle_oil2.png")->rect().size);
    // Start size and speed both grow by 3 * s; with s = 0.625 that is 1.875 times the value in the
    // file.
    EXPECT_FLOAT_EQ(first->start_size, plain->start_size * 3 * s);
    EXPECT_FLOAT_EQ(first->speed, plain->speed * 3 * s);
    EXPECT_EQ(first->total_particles(), plain->total_particles());  // nothing hit: no thinning
    // Long enough for both emitters to run out. They then take themselves off the batch through
    // auto_remove_on_finish.
    step_seconds(2);
    EXPECT_EQ(board->particle_batch->child_count(), 0u);
}

struct ThinCase {
    int total;
    std::int64_t cells_hit;
    int rows;
    int kept;
};

TEST_F(BoardClearingTest, DebrisThinsOutByTheShareOfCellsHit) {
    // The hits are measured in rows' worth of cells. Up to one row keeps every particle; up to two
    // rows divides by 1.2, up to three by 1.5, up to four by 2, and more than that by 2.2, with
    // the fraction cut off. For 40 particles, 19 hits and 9 rows, 19 lies between 18 and 27, so 40
    // / 1.5 = 26.67 leaves 26.
    const std::vector<ThinCase> cases = {
        {100, 0, 8, 100}, {100, 8, 8, 100},  {100, 9, 8, 83},   {100, 16, 8, 83},
        {100, 17, 8, 66}, {100, 20, 8, 66},  {100, 24, 8, 66},  {100, 25, 8, 50},
        {100, 32, 8, 50}, {100, 33, 8, 45},  {100, 40, 8, 45},  {40, 9, 9, 40},
        {40, 10, 9, 33},  {40, 19, 9, 26},   {41, 30, 9, 20},   {40, 81, 9, 18},
        {7, 81, 9, 3},    {0, 81, 9, 0},
    };
    for (const ThinCase& k : cases)
        EXPECT_EQ(BoardEffects::of_thin_particles(k.total, k.cells_hit, k.rows), k.kept)
            << k.total << " particles, " << k.cells_hit << " cells hit, " << k.rows << " rows";

    // On the board (9 rows): a step hitting 20 cells leaves the first emitter 100 / 1.5.
    eng::RefPtr<eng::ParticleSystem> plain(eng::ParticleSystem::make_from_file(BoardEffects::kDebrisParticle1));
    ASSERT_NE(plain.get(), nullptr);
    // The 66 and 45 expected below hold only for a file with 100 particles, so a changed file is
    // reported here first.
    ASSERT_EQ(plain->total_particles(), 100);
    board->cells_to_clear = 20;
    fx->of_play_particle_other(0, 0, "particle_jelly1.png", 1);
    // 40 hits are more than four rows of nine, so 100 / 2.2 leaves 45. The count is read when an
    // emitter starts: the first one, begun at 20 hits, keeps its 66.
    board->cells_to_clear = 40;
    fx->of_play_particle_other(0, 0, "particle_jelly1.png", 1);
    ASSERT_EQ(board->particle_batch->child_count(), 2u);
    EXPECT_EQ(eng::as<eng::ParticleSystem>(board->particle_batch->children()[0])->total_particles(), 66);
    EXPECT_EQ(eng::as<eng::ParticleSystem>(board->particle_batch->children()[1])->total_particles(), 45);
}

TEST_F(BoardClearingTest, ARemovedSymbolBurstsTurnedByOneDrawUnlessItJoinsANewSpecial) {
    {
        // The single draw is the turn in degrees. 725 is two full turns and 5 degrees, so the
        // rotation checked below is 5. The inner scope ends the script before the later bursts.
        eng::ScriptedRandom random({725});
        fx->of_play_movie_box_exp(3, 5, 2);
        EXPECT_EQ(random.used(), 1u);
    }
    ASSERT_EQ(board->obstacle_layer->child_count(), 1u);
    // Holds the sprite alive after it has left the layer, so that its parent and its last frame
    // can still be read at the end.
    eng::RefPtr<eng::Sprite> burst(eng::as<eng::Sprite>(board->obstacle_layer->children()[0]));
    ASSERT_NE(burst.get(), nullptr);
    EXPECT_EQ(burst->frame_name(), "movie_f2_00000.png");
    EXPECT_EQ(burst->position(), board->cell_center(3, 5));
    EXPECT_EQ(burst->local_z(), 0);
    EXPECT_FLOAT_EQ(burst->scale_x(), 1.8f * s);
    EXPECT_EQ(burst->opacity(), 220);
    EXPECT_FLOAT_EQ(burst->rotation(), 5);
    // The burst is on the layer at once but stays hidden through its wait of 0.15 s.
    EXPECT_FALSE(burst->visible());
    step_seconds(0.15);
    EXPECT_TRUE(burst->visible());
    step_seconds(0.1);
    // 0.25 s have passed, 0.1 s of them in the movie: two frames of 0.04 s are over and the third
    // shows. The movie begins at 00001, after the still picture 00000, so its seven frames end at
    // 00007.
    EXPECT_EQ(burst->frame_name(), "movie_f2_00003.png");
    // The movie is over at 0.15 + 7 * 0.04 = 0.43 s, just within the 0.45 s stepped by now.
    step_seconds(0.2);  // seven frames of 0.04 s after the 0.15 s wait
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_EQ(burst->frame_name(), "movie_f2_00007.png");

    // Pulled into a special on the board: nothing, and no draw. A gather entry off the board
    // counts as none.
    g->level_model->gather_pos[3][5] = {3, 6};
    // The earlier burst made a draw, so the count is set back before checking that this call makes
    // none.
    eng::reset_draw_count();
    fx->of_play_movie_box_exp(3, 5, 2);
    EXPECT_EQ(eng::draw_count(), 0u);
    EXPECT_EQ(board->obstacle_layer->child_count(), 0u);
    // Columns run from 0 to 8 on a board 720 wide with cells of 80, so 9 is the first one outside.
    g->level_model->gather_pos[3][5] = {3, 9};
    fx->of_play_movie_box_exp(3, 5, 2);
    EXPECT_EQ(board->obstacle_layer->child_count(), 1u);
}

TEST_F(BoardClearingTest, ARemovedColourBombLeavesItsMarkerOverTheEffects) {
    Cell b = *g->level_model->cell_at(2, 3);
    b.kind = cell_kind::holder;
    b.special = special_kind::same;
    Cell a = b;
    // The cell after the step starts as a copy of the one before and is then emptied, which makes
    // the pair read as a bomb that was removed.
    a.of_reset_content();
    fx->of_play_effect_clearing({2, 3}, b, a, CellClearing{});
    std::vector<eng::Node*> markers;
    // The marker's name ends in its row and column. Collecting every match, and not stopping at
    // the first, lets the size check catch a marker that was added twice.
    for (eng::Node* child : board->effect_layer->children())
        if (child->name() == "csbnode_effect_same_exp_2_3") markers.push_back(child);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->position(), board->cell_center(2, 3));
    EXPECT_EQ(markers[0]->local_z(), 99);
    EXPECT_FLOAT_EQ(markers[0]->scale_x(), 1.5f * s);
}

TEST_F(BoardClearingTest, AHitBigStoneShakesItsPictureFromItsAnchorCorner) {
    eng::Node* stone = eng::Node::make();
    // The test supplies the stone's picture itself. The effect finds it through bigstone_nodes
    // under the anchor's row and column, so it has to be entered there as well as added to the
    // layer.
    board->obstacle_layer->add_child(stone);
    stone->set_position(7, 7);  // a shake interrupted half way
    board->bigstone_nodes[1][2] = stone;
    Cell b = *g->level_model->cell_at(1, 2);
    b.kind = cell_kind::obstacle;
    b.sub_kind = obstacle_kind::big_stone;
    b.hp = 1;
    b.bigstone_is_anchor = 1;
    b.bigstone_count = 4;
    Cell a = b;
    // The two cells differ in this count alone, 4 before and 3 after, while hp stays 1; so it is
    // the count, not hp, that tells the effect about the hit.
    a.bigstone_count = 3;
    // The second round strikes 0.1 s into a shake of 0.3 s. It must put the stone back on its
    // corner and replace the running action; adding a second shake would leave two, and one begun
    // from a shifted position would end in the wrong place.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The hub holds back a sound of the same name for a short while, and the rounds are only
        // 0.1 s apart. Without forgetting the last time, the second hit could stay silent; the
        // audio reset then empties the list of sounds already heard.
        g->sound_times.clear();
        eng::audio().reset();
        fx->of_play_effect_clearing({1, 2}, b, a, CellClearing{});
        // The corner of cell (1, 2), column times width and row times height. The picture covers
        // several cells, so it is not placed by a cell centre as the other effects are.
        EXPECT_EQ(stone->position(), eng::Vec2(2 * board->cell_width, 1 * board->cell_height));
        EXPECT_EQ(stone->running_action_count(), 1u);  // a new hit restarts the shake
        eng::Action* shake = stone->action_by_tag(BoardEffects::kTagBigstoneShake);
        ASSERT_NE(shake, nullptr);
        EXPECT_NEAR(dynamic_cast<eng::FiniteTimeAction*>(shake)->duration(), 0.3, 1e-6);
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound_clear_stone.mp3"});
        step_seconds(0.1);
    }
    // The second shake has run for 0.1 s, so 0.3 s more takes it past its end, where the stone
    // must be on its corner again up to float error.
    step_seconds(0.3);
    EXPECT_NEAR(stone->position().x, 2 * board->cell_width, 1e-3);
    EXPECT_NEAR(stone->position().y, 1 * board->cell_height, 1e-3);

    // A cell of the block that is not its anchor, or an anchor without its picture: nothing.
    g->sound_times.clear();
    eng::audio().reset();
    Cell other = b;
    other.bigstone_is_anchor = 0;
    fx->of_play_effect_clearing({1, 2}, other, a, CellClearing{});
    // Only the entry is removed; the node stays in the layer, so its action count can still be
    // read below.
    board->bigstone_nodes[1][2] = nullptr;
    fx->of_play_effect_clearing({1, 2}, b, a, CellClearing{});
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(stone->running_action_count(), 0u);
}

TEST_F(BoardClearingTest, ADelayedRecordShowsWhatTheStepDidWhenTheBlastArrives) {
    Cell b = *g->level_model->cell_at(4, 4);
    b.jelly = 2;
    Cell a = b;
    a.jelly = 1;
    CellClearing record;
    record.delay = 0.35f;
    fx->of_play_effect_clearing({4, 4}, b, a, record);
    // The caller's cell and record are changed while the effect is still waiting. It must
    // therefore work on values of its own: reading these variables late would find jelly 0 and
    // show something else, or nothing.
    b.jelly = 0;  // later changes do not reach the delayed effect
    record.delay = 0;
    EXPECT_TRUE(debris().empty());
    EXPECT_TRUE(sounds().empty());
    // 0.33 s is just short of the delay of 0.35 s, and the 0.03 s stepped next takes the clock
    // past it.
    step_seconds(0.33);
    EXPECT_TRUE(debris().empty());
    step_seconds(0.03);
    EXPECT_EQ(debris(), (Debris{{"particle_jelly2.png", 1}}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound_clear_jelly.mp3"});

    fresh_board();
    // Set to 2 again, because the first half of the test left this copy at 0.
    b.jelly = 2;
    CellClearing quick;
    // So short a delay counts as none: the effect plays within the call, and its debris is there
    // before any time is stepped.
    quick.delay = 0.00005f;
    fx->of_play_effect_clearing({4, 4}, b, a, quick);
    EXPECT_EQ(debris(), (Debris{{"particle_jelly2.png", 1}}));
}

// Counts the nodes under the board's root before an effect, while it plays and long after. The
// check in the middle matters as much as the last one: without it, an effect that never appeared
// would pass as one that cleaned up after itself.
TEST_F(BoardClearingTest, EveryClearingEffectLeavesTheBoardWithTheNodesItHadBefore) {
    struct Case {
        const char* what;
        std::function<void(Cell& b, Cell& a)> cells;
        float delay;
    };
    const std::vector<Case> cases = {
        {"stone and jelly", [](Cell& b, Cell&) { b.kind = cell_kind::obstacle; b.hp = 5; b.jelly = 2; }, 0},
        {"removed symbol", [](Cell& b, Cell&) { b.kind = 2; }, 0},
        {"removed symbol, delayed", [](Cell& b, Cell&) { b.kind = 2; b.lock = 3; }, 0.4f},
        {"egg", [](Cell& b, Cell&) { b.kind = 1; b.special = special_kind::egg; }, 0},
        {"colour bomb", [](Cell& b, Cell&) { b.kind = cell_kind::holder; b.special = special_kind::same; }, 0},
        {"firefly", [](Cell& b, Cell&) { b.kind = cell_kind::obstacle; b.sub_kind = obstacle_kind::firefly; b.hp = 1; }, 0},
        {"move static stone thrown", [](Cell& b, Cell&) {
             b.kind = cell_kind::stone; b.stone_variant = stone_variant::move_static; b.stone_hp = 1;
         }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh_board();
        g->level_targets->done_move_static_stone = 1;  // beyond its need of 0: thrown away
        // Taken from the finished board right before the effect, so that the later difference is
        // the effect's alone.
        const std::size_t before = nodes_under(board->board_root);
        Cell b = *g->level_model->cell_at(4, 4);
        b.of_reset_content();
        b.special = 0;
        Cell a = b;
        k.cells(b, a);
        CellClearing record;
        record.delay = k.delay;
        fx->of_play_effect_clearing({4, 4}, b, a, record);
        // Goes 0.05 s past the delay, so that a delayed case has begun too, yet stays early enough
        // for the short ones to be still on the board.
        step_seconds(k.delay + 0.05);
        EXPECT_GT(nodes_under(board->board_root), before);
        // Four seconds outlast the waits, the debris and the movies of these cases; a node still
        // there after that would pile up on the board with every further clear.
        step_seconds(4);
        EXPECT_EQ(nodes_under(board->board_root), before);
    }
}

}  // namespace
