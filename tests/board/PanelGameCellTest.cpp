// The cell view: what one cell's rebuild puts into each slot (frame, layer, depth, when it
// shows, how the old sprite goes), the charge ring, jelly bears, a timer bomb under a delayed
// refresh, covering counters, big-stone marks, missing pictures, and rebuilds that leave no
// node behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "level/LevelModel.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/java/JavaStandIn.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace {

// Rebuilds single cells of a board and compares the sprites that appear, and the way the old ones
// leave, with the cell's data. A test edits a Cell in the level model, calls refresh, then reads
// the board's slot arrays and layers; model and board are joined only through that rebuild, so an
// edit shows nothing until it runs. Moving time on with step_seconds lets delayed sprites appear
// and leaving ones finish. The first and largest test runs from a table of cell setups; the later
// ones take up parts that need more than one slot or one change, such as counters, skeleton data
// and node counts.
constexpr int kRow = 1;
constexpr int kCol = 1;
// The panel width passed to build_board is 5 * 80 = 400, and the expected positions and sizes
// below are worked out from this value, so changing it moves both sides together.
constexpr float kCell = 80;  // a 5 x 5 board on a panel 400 wide
constexpr float kDelay = 0.4f;

class PanelGameCellTest : public testsupport::BoardFixture {
protected:
    // An empty 5 x 5 board with cells 80 wide.
    PanelGame& empty_board() {
        use_level_text(boardtest::level_text(boardtest::full(5, 5)));
        return build_board(5 * kCell);
    }
    Cell& cell(int r = kRow, int c = kCol) { return *g->level_model->grid[r][c]; }
    // Rebuilds a cell with a refresh delay, put back to 0 afterwards as callers do.
    void refresh(float delay, int r = kRow, int c = kCol) {
        // The delay is a field of the board that the rebuild reads, not an argument. It has to be
        // set before the call and cleared after it, or a later direct call to
        // of_init_symbol_single in the same test would still hide its new sprites for a while.
        board->cell_refresh_delay = delay;
        board->of_init_symbol_single(r, c);
        board->cell_refresh_delay = 0;
    }
    // On screen: the node still hangs below the board's root.
    bool attached(const eng::Node* n) const {
        // Walks up the parent chain, so a node counts as gone when it or anything above it has
        // been taken out, and a null node gives false. The caller must hold a reference to a node
        // that may have left, because the walk reads it.
        for (; n; n = n->parent())
            if (n == board->board_root) return true;
        return false;
    }
    static std::size_t count_nodes(const eng::Node* n) {
        // Starts at 1 for the node itself, so a leaf counts as 1 and a root with two leaves as 3.
        std::size_t total = 1;
        for (const eng::Node* child : n->children()) total += count_nodes(child);
        return total;
    }
    static eng::Sprite* child_with_frame(eng::Node* parent, const std::string& frame) {
        // A null parent gives null, so a missing piece or layout node ends in the caller's
        // ASSERT_NE rather than in a crash. Only direct children are searched, and the first with
        // the frame wins.
        if (!parent) return nullptr;
        for (eng::Node* child : parent->children())
            if (auto* s = eng::as<eng::Sprite>(child); s && s->frame_name() == frame) return s;
        return nullptr;
    }
    // The error events the board sent through the tracker.
    static std::size_t error_events(const eng::java::StandInScope& java) {
        std::size_t n = 0;
        // The tracker call carries other events too, so only those whose text holds the rebuild's
        // error prefix are counted.
        for (const auto& call : java->calls_of("of_satcic_norrel_track"))
            n += call.text.find("of_init_symbol_single error_level:") != std::string::npos ? 1 : 0;
        return n;
    }
    // The column gives x and the row gives y, with row 0 at the bottom: cell (1, 1) has its centre
    // at (120, 120), and row 2 lies above it at y = 200.
    eng::Vec2 centre(int r = kRow, int c = kCol) const { return {(c + 0.5f) * kCell, (r + 0.5f) * kCell}; }
};

// ---- one table: a cell's setup, what its slot holds, and how the old sprite goes --------

enum class Slot { jelly, bear, piece, oil, lock, wind, wind_move, on_piece };
// The layer is named by an enum because the table is built before the board whose layer pointers
// it means; the test turns the name into a node once the board exists.
enum class Parent { jelly_layer, obstacle_layer, symbol_layer, piece };

using CellChange = std::function<void(PanelGame&, LevelModel&, Cell&)>;

// One row describes two rebuilds: setup and the expected look after the first, then the next
// change and the old sprite's exit after the second. Both rebuilds run with the delay kDelay, and
// gone_at counts from the second one. A gone_at of 0 means the old sprite is off the board as soon
// as that rebuild returns, with no time passing.
struct SlotCase {
    const char* what;
    CellChange setup;
    Slot slot;
    const char* frame;
    Parent parent;
    int z;
    eng::Vec2 at;       // from the cell's centre; on a piece, in the piece's own space
    bool shown_late;    // hidden until the refresh delay (0.4 s) has passed
    CellChange then;    // what the cell becomes next (null: emptied)
    double gone_at;     // seconds after the next refresh when the old sprite has left
    int old_z;          // its depth meanwhile
};

// Writes the kind and nothing else, so a lock, oil or coin already on the cell stays there.
void plain(Cell& c, int colour) { c.kind = colour; }

std::vector<SlotCase> slot_cases() {
    // Most rows touch only the cell, so this wraps a function of one Cell into the three-argument
    // form that the table stores. Rows that also need the board or the model write the full form
    // themselves.
    const auto set = [](auto fn) -> CellChange { return [fn](PanelGame&, LevelModel&, Cell& c) { fn(c); }; };
    // Comes to 0.4 + 0.06 + 0.16 = 0.62 s. Marks lying on a plain piece use the same time, since
    // they leave with the piece that carries them.
    const double pop = kDelay + 0.06 + 0.16;  // waits for the new look, grows, shrinks away
    return {
        {"jelly", set([](Cell& c) { c.jelly = 2; }), Slot::jelly, "jelly2.png", Parent::jelly_layer, 0, {0, 0},
         false, nullptr, kDelay + 0.1, 1},
        {"bear lying across two cells", set([](Cell& c) { c.bear_origin_flag = 1, c.bear_rows = 1, c.bear_cols = 2; }),
         Slot::bear, "jellybear_frame.png", Parent::jelly_layer, -1, {kCell / 2, 0}, false, nullptr, 0.3, -1},
        {"lock", set([](Cell& c) { plain(c, 0), c.lock = 2; }), Slot::lock, "lock2.png", Parent::symbol_layer, 3,
         {0, 0}, true, set([](Cell& c) { c.lock = 0; }), kDelay + 0.1, 4},
        {"oil", set([](Cell& c) { plain(c, 0), c.oil = 1; }), Slot::oil, "oil1.png", Parent::symbol_layer, 2, {0, 0},
         true, set([](Cell& c) { c.oil = 0; }), kDelay + 0.1, 3},
        {"broken wind", set([](Cell& c) { c.wind = 1; }), Slot::wind, "wind_broken.png", Parent::symbol_layer, 4,
         {0, 0}, false, nullptr, 0, 4},
        {"turning wind", set([](Cell& c) { c.wind = 2; }), Slot::wind_move, "wind.png", Parent::symbol_layer, 5,
         {0, 0}, false, nullptr, 0, 5},
        {"plain symbol pops", set([](Cell& c) { plain(c, 2); }), Slot::piece, "f2.png", Parent::symbol_layer, 1,
         {0, 0}, true, nullptr, pop, 1},
        {"symbol still wanted by a target goes at once", set([](Cell& c) { plain(c, 2); }), Slot::piece, "f2.png",
         Parent::symbol_layer, 1, {0, 0}, true,
         [](PanelGame&, LevelModel&, Cell& c) {
             // With colour 2 still needed, the same piece that popped for 0.62 s in the row before
             // must leave at once, so only the target separates the two rows.
             g->level_targets->need_s2 = 5;
             c = Cell{};
         },
         0, 1},
        {"symbol merging into a special slides to the gather cell", set([](Cell& c) { plain(c, 2); }), Slot::piece,
         "f2.png", Parent::symbol_layer, 1, {0, 0}, true,
         [](PanelGame&, LevelModel& m, Cell& c) {
             // The gather position is kept in the model and not in the cell, so it survives the
             // reset on the next line and is there when the rebuild looks for it. The slide takes
             // 0.1 s and does not wait for the 0.4 s refresh delay.
             m.gather_pos[kRow][kCol] = {kRow, kCol + 1};
             c = Cell{};
         },
         0.1, 1},
        {"symbol under a new colour bomb waits for the new look",
         set([](Cell& c) { plain(c, 2); }), Slot::piece, "f2.png", Parent::symbol_layer, 1, {0, 0}, true,
         set([](Cell& c) { c.of_set_special(8, special_kind::same); }), kDelay, 2},
        {"colour change shrinks the old piece", set([](Cell& c) { plain(c, 2); }), Slot::piece, "f2.png",
         Parent::symbol_layer, 1, {0, 0}, true,
         [](PanelGame& b, LevelModel&, Cell& c) {
             // The phase is a flag of the board, read during the rebuild, so it must be set before
             // the test refreshes the cell. The cell then holds the new colour 4 as its kind and
             // the old colour 2 as color2.
             b.color_changing = true;
             c.kind = 4;
             c.color2 = 2;
         },
         0.4, 1},
        {"row special is drawn by its skeleton and goes at once",
         set([](Cell& c) { c.of_set_special(3, special_kind::row); }), Slot::piece, "batch_back_128.png",
         Parent::symbol_layer, 1, {0, 0}, true, nullptr, 0, 1},
        {"stone waits for the new look", set([](Cell& c) { c.kind = cell_kind::obstacle, c.sub_kind = 0, c.hp = 2; }),
         Slot::piece, "stone2.png", Parent::obstacle_layer, -1, {0, 0}, true, nullptr, kDelay, 2},
        {"timer bomb shows at once", set([](Cell& c) { c.of_set_special(1, special_kind::timer_bomb), c.timer = 7; }),
         Slot::piece, "timer_bomb1.png", Parent::symbol_layer, 1, {0, 0}, false, nullptr, 0, 1},
        {"+5 moves mark", set([](Cell& c) { c.of_set_special(0, special_kind::add_moves); }), Slot::on_piece,
         "add5moves.png", Parent::piece, 1, {80, 80}, true, nullptr, pop, 1},
        {"coin", set([](Cell& c) { plain(c, 0), c.coin = 2; }), Slot::on_piece, "coin2.png", Parent::piece, 3, {80, 30},
         true, nullptr, pop, 3},
        {"collect mark", set([](Cell& c) { plain(c, 0), c.collect_type = 4; }), Slot::on_piece, "target_collect4.png",
         Parent::piece, 1000, {96, 96}, true, nullptr, pop, 1000},
        {"second colour", set([](Cell& c) { plain(c, 1), c.color2 = 3; }), Slot::on_piece, "change.png", Parent::piece,
         4, {64, 64}, true, nullptr, pop, 4},
        {"moving oil", set([](Cell& c) { plain(c, 1), c.moveoil = 1; }), Slot::on_piece, "moveoil1.png", Parent::piece,
         99, {64, 64}, true, nullptr, pop, 99},
        {"line movie over a column blaster",
         [](PanelGame&, LevelModel&, Cell& c) {
             // This switch sits in the shared hub and not on the board, so a new board does not
             // clear it; the test turns it off before each row's setup.
             g->use_line_movie = true;
             c.of_set_special(5, special_kind::column);
         },
         Slot::on_piece, "symbol_line0.png", Parent::piece, 2, {64, 64}, true, nullptr, 0, 2},
    };
}

// Each row gets a fresh board, so its slot holds nothing from the row before. The first rebuild is
// checked for frame, parent, depth, place, scale and the moment of showing. The second rebuild is
// checked for the old sprite leaving its slot immediately and its layer at the time the row gives.
TEST_F(PanelGameCellTest, EachCellSetupFillsItsSlotAndTheOldSpriteGoesByItsRule) {
    for (const SlotCase& t : slot_cases()) {
        SCOPED_TRACE(t.what);
        PanelGame& b = empty_board();
        LevelModel& m = *g->level_model;
        // Must come before setup, because the line movie row turns the switch on there.
        g->use_line_movie = false;
        t.setup(b, m, cell());
        refresh(kDelay);

        SymbolSprite* piece = b.symbol_sprites[kRow][kCol];
        eng::Node* parent = nullptr;
        eng::Node* node = nullptr;
        switch (t.parent) {
            case Parent::jelly_layer: parent = b.jelly_layer; break;
            case Parent::obstacle_layer: parent = b.obstacle_layer; break;
            case Parent::symbol_layer: parent = b.symbol_layer; break;
            case Parent::piece: parent = piece; break;
        }
        // For a mark on a piece the lookup is by frame, so a wrong picture shows up as a null node
        // here and not in the frame comparison below.
        switch (t.slot) {
            case Slot::jelly: node = b.jelly_sprites[kRow][kCol]; break;
            case Slot::bear: node = b.bear_sprites[kRow][kCol]; break;
            case Slot::piece: node = piece; break;
            case Slot::oil: node = b.oil_sprites[kRow][kCol]; break;
            case Slot::lock: node = b.lock_sprites[kRow][kCol]; break;
            case Slot::wind: node = b.wind_sprites[kRow][kCol]; break;
            case Slot::wind_move: node = b.wind_move_sprites[kRow][kCol]; break;
            case Slot::on_piece: node = child_with_frame(piece, t.frame); break;
        }
        ASSERT_NE(node, nullptr);
        auto* sprite = eng::as<eng::Sprite>(node);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->frame_name(), t.frame);
        EXPECT_EQ(node->parent(), parent);
        EXPECT_EQ(node->local_z(), t.z);
        // A mark's place is in its piece's own space, so it is compared as it stands. Other places
        // are offsets from the cell's centre: the bear over two cells has (40, 0), which puts it
        // at (160, 120).
        EXPECT_EQ(node->position(), t.slot == Slot::on_piece ? t.at : centre() + t.at);
        // Marks get their size through the piece they hang on, and a bear's frame is stretched to
        // its own measure, which the bear test checks; the remaining sprites carry the board's
        // scale themselves.
        if (t.slot != Slot::on_piece && t.slot != Slot::bear) {
            EXPECT_FLOAT_EQ(node->scale_x(), b.sprite_scale.x);
            EXPECT_FLOAT_EQ(node->scale_y(), b.sprite_scale.y);
        }
        // Asks about the whole chain of parents, because a mark can be visible by its own flag
        // while the piece that carries it is still hidden by the delay.
        EXPECT_EQ(node->visible_in_tree(), !t.shown_late);
        // The extra 0.04 s puts the check clearly past the 0.4 s delay instead of on the very
        // frame where it ends.
        step_seconds(kDelay + 0.04);
        EXPECT_TRUE(node->visible_in_tree());

        // The next change: the old sprite leaves its slot at once and the layer by its rule.
        eng::RefPtr<eng::Node> old(t.slot == Slot::on_piece ? piece : node);
        // The reference taken just above keeps the old sprite alive through this change. For a
        // mark it holds the piece, since the mark leaves as a child of that piece and stays alive
        // with it.
        if (t.then) t.then(b, m, cell());
        else cell() = Cell{};
        refresh(kDelay);
        // Comparing addresses is sound only because the old sprite is still held: were it freed, a
        // new sprite could be given the same address and the check would fail for no reason.
        EXPECT_NE(b.symbol_sprites[kRow][kCol], old.get());
        EXPECT_NE(b.jelly_sprites[kRow][kCol], old.get());
        EXPECT_NE(b.lock_sprites[kRow][kCol], old.get());
        // These sprites must be off the board without a single step of time, so there is no
        // waiting window to test and the row ends here.
        if (t.gone_at == 0) {
            EXPECT_FALSE(attached(old.get()));
            continue;
        }
        EXPECT_TRUE(attached(old.get()));
        // Several leaving sprites are lifted so that they lie over their replacement: an old lock
        // goes from 3 to 4 while a new one would be at 3, and an old stone goes from -1 to 2. For
        // a mark this reads the mark's own depth, which does not change.
        EXPECT_EQ(node->local_z(), t.old_z);
        // Brackets the exit from both sides. For a popping symbol with 0.62 s, the sprite must
        // still be there at 0.58 s and be gone at 0.66 s, so leaving too early fails as well as
        // leaving too late.
        step_seconds(t.gone_at - 0.04);
        EXPECT_TRUE(attached(old.get()));
        step_seconds(0.08);
        EXPECT_FALSE(attached(old.get()));
    }
}

TEST_F(PanelGameCellTest, ASlidingPieceEndsOnTheGatherCellAndAColourChangeGrowsTheNewOne) {
    PanelGame& b = empty_board();
    plain(cell(), 2);
    refresh(0);
    // Held by the test because the slot gives the piece up at the next rebuild and the layer drops
    // it when the slide ends, yet its position is read after both.
    eng::RefPtr<SymbolSprite> slid(b.symbol_sprites[kRow][kCol]);
    g->level_model->gather_pos[kRow][kCol] = {kRow + 1, kCol};
    cell() = Cell{};
    refresh(0);
    step_seconds(0.05);
    // Half way through the 0.1 s slide the piece must lie strictly between y = 120 and y = 200,
    // which a jump straight to the target would not pass.
    EXPECT_GT(slid->y(), centre().y);
    EXPECT_LT(slid->y(), centre(kRow + 1).y);
    step_seconds(0.06);
    // At 0.11 s the slide is over. The position is read from the held piece, which keeps the place
    // it ended on after leaving the layer.
    EXPECT_EQ(slid->position(), centre(kRow + 1));

    // The colour-change phase: the old colour shrinks away, the new one grows in.
    g->level_model->gather_pos[kRow][kCol] = {-1, -1};
    plain(cell(), 2);
    refresh(0);
    b.color_changing = true;
    cell().kind = 4;
    cell().color2 = 2;
    refresh(0);
    // The flag can be cleared as soon as the rebuild has returned, because the shrinking and
    // growing were started by the rebuild and go on without it.
    b.color_changing = false;
    SymbolSprite* grown = b.symbol_sprites[kRow][kCol];
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->frame_name, "f4.png");
    EXPECT_FLOAT_EQ(grown->scale_x(), 0);
    step_seconds(0.4);
    // The new piece stays at scale 0 for the 0.4 s that the old one takes to shrink, then grows to
    // full size by 0.65 s, so the two colours are not seen growing and shrinking over each other.
    EXPECT_FLOAT_EQ(grown->scale_x(), 0);
    step_seconds(0.25);
    EXPECT_FLOAT_EQ(grown->scale_x(), b.sprite_scale.x);
}

// ---- a timer bomb under a delayed refresh ------------------------------------------------

TEST_F(PanelGameCellTest, TimerBombShowsAtOnceWithItsCounterWhileTheRestWaits) {
    PanelGame& b = empty_board();
    cell().of_set_special(2, special_kind::timer_bomb);
    cell().timer = 12;
    cell().lock = 1;
    plain(cell(kRow, kCol + 1), 3);
    // Both cells get the same delay, so the only thing that can make the bomb show earlier than
    // its neighbour is its being a timer bomb.
    refresh(kDelay);
    refresh(kDelay, kRow, kCol + 1);

    SymbolSprite* bomb = b.symbol_sprites[kRow][kCol];
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->visible_in_tree());
    // The counter is one picture for the whole number, so a timer of 12 is looked up as num12.png
    // and not as two digits.
    eng::Sprite* counter = child_with_frame(bomb, "num12.png");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->position(), b.timer_label_offset);
    EXPECT_EQ(b.timer_label_offset, (eng::Vec2{94, 34}));  // "sp_pos" of its layout
    EXPECT_TRUE(counter->visible_in_tree());
    // Its lock and the neighbour's piece appear with the new look.
    EXPECT_FALSE(b.lock_sprites[kRow][kCol]->visible());
    EXPECT_FALSE(b.symbol_sprites[kRow][kCol + 1]->visible());
    step_seconds(kDelay + 0.04);
    EXPECT_TRUE(b.lock_sprites[kRow][kCol]->visible());
    EXPECT_TRUE(b.symbol_sprites[kRow][kCol + 1]->visible());
}

// ---- the charge ring --------------------------------------------------------------------

TEST_F(PanelGameCellTest, ChargeRingFillsAsTheStoneTakesItsCharge) {
    PanelGame& b = empty_board();
    // The need belongs to the level model, so it stays in force while the loop resets the cell for
    // each row.
    g->level_model->charge_screen_tool_need = 10;
    struct RingCase {
        int need;
        int hp;
        float percent;
    };
    // The expected percentages follow (need + 1 - hp) / need, held between 0 and 100. With a need
    // of 10, hp 11 gives 0, hp 10 gives 1 / 10 = 10 percent and hp 1 gives 10 / 10 = 100. Hp 40
    // would come out negative and must show 0. In the row with hp 0 the percentage is not
    // compared, as there is no ring.
    for (const RingCase& t : {RingCase{10, 11, 0}, RingCase{10, 10, 10}, RingCase{10, 1, 100}, RingCase{10, 0, 100},
                              RingCase{10, 40, 0}}) {
        SCOPED_TRACE("hp " + std::to_string(t.hp));
        cell() = Cell{};
        cell().kind = cell_kind::obstacle;
        cell().sub_kind = obstacle_kind::charge;
        cell().hp = t.hp;
        cell().obstacle_color = 2;
        cell().charge_tool = 4;
        refresh(0);
        SymbolSprite* stone = b.symbol_sprites[kRow][kCol];
        ASSERT_NE(stone, nullptr);
        eng::Node* movie = stone->child_by_name(PanelGame::kChargeNodeName);
        if (t.hp <= 0) {
            // Nothing to charge any more: no decoration.
            EXPECT_EQ(movie, nullptr);
            continue;
        }
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->position(), (eng::Vec2{64, 64}));
        auto* ring = eng::as<eng::ProgressTimer>(TUI::of_find_by_name(movie, PanelGame::kChargeBarName));
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->parent(), TUI::of_find_by_name(movie, "node_bar"));
        EXPECT_FLOAT_EQ(ring->percentage(), t.percent);
        EXPECT_EQ(ring->type(), eng::ProgressTimer::Type::radial);
        EXPECT_FLOAT_EQ(ring->scale(), 1.6f);
        auto* tool = eng::as<eng::Sprite>(TUI::of_find_by_name(movie, "charge_tool_gaming"));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->frame_name(), "charge_tool_4.png");
        EXPECT_FLOAT_EQ(tool->scale(), 0.96f);
        // The frame picture takes its number from the stone's colour, 2 here, while the tool
        // picture above takes its number from charge_tool, 4. The different values would reveal
        // the two being swapped.
        EXPECT_NE(child_with_frame(TUI::of_find_by_name(movie, "node_frame"), "symbol_charge_frame2.png"), nullptr);
        // Refreshing the same piece again does not double the decoration.
        b.of_big_symbol_ui_refresh(kRow, kCol, cell(), stone);
        std::size_t movies = 0;
        for (eng::Node* child : stone->children()) movies += child->name() == PanelGame::kChargeNodeName ? 1 : 0;
        EXPECT_EQ(movies, 1u);
    }
}

// ---- jelly bears ------------------------------------------------------------------------

TEST_F(PanelGameCellTest, JellyBearsStandOverTheirCellsLyingOrStanding) {
    PanelGame& b = empty_board();
    struct BearCase {
        int rows, cols;
        const char* name;
        const char* idle;
        eng::Vec2 at;
    };
    // The bear stands at the middle of the cells it covers, counted from the origin cell (1, 0).
    // Lying over 1 x 2 cells gives x = 160 / 2 = 80 and y = 120; standing over 2 x 1 cells gives x
    // = 40 and y = 80 + 160 / 2 = 160.
    for (const BearCase& t : {BearCase{1, 2, "name_sp_bear_heng", "idle_heng1", {kCell, 1.5f * kCell}},
                              BearCase{2, 1, "name_sp_bear_shu", "idle_shu1", {0.5f * kCell, 2 * kCell}}}) {
        SCOPED_TRACE(t.name);
        Cell& origin = cell(kRow, 0);
        origin.bear_origin_flag = 1;
        origin.bear_rows = t.rows;
        origin.bear_cols = t.cols;
        refresh(0, kRow, 0);
        eng::Sprite* bear = b.bear_sprites[kRow][0];
        ASSERT_NE(bear, nullptr);
        EXPECT_EQ(bear->name(), t.name);
        EXPECT_EQ(bear->position(), t.at);
        // The frame is one cell wide and two cells high either way.
        EXPECT_FLOAT_EQ(bear->scale_x(), kCell / 128);
        EXPECT_FLOAT_EQ(bear->scale_y(), 2 * kCell / 128);
        ASSERT_EQ(bear->child_count(), 1u);
        auto* skeleton = eng::as<skel::SkeletonNode>(bear->children()[0]);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->current_animation(0), t.idle);
        EXPECT_TRUE(skeleton->current_loops(0));
        EXPECT_EQ(skeleton->position(), (eng::Vec2{64, 64}));
        EXPECT_FLOAT_EQ(skeleton->scale(), 0.5f);
        // Only the origin cell draws the bear.
        EXPECT_EQ(b.bear_sprites[kRow][1], nullptr);
    }
}

TEST_F(PanelGameCellTest, TheSkeletonsAreTheHubsOnceThePreloadHasReadThemAndTheBoardsOwnBefore) {
    PanelGame& b = empty_board();
    // Takes references before the hub's pointers are cleared, so the shared data stays alive
    // during the test and can be put back at the end for whoever uses the hub next.
    eng::RefPtr<skel::SkeletonData> saved_symbol = g->symbol_skeleton, saved_panda = g->panda_skeleton;
    g->symbol_skeleton = nullptr;
    g->panda_skeleton = nullptr;
    // Never preloaded (a test, a host without the home page): the board reads its own.
    skel::SkeletonData* own_symbol = b.of_symbol_skeleton();
    skel::SkeletonData* own_bear = b.of_bear_skeleton();
    ASSERT_NE(own_symbol, nullptr);
    ASSERT_NE(own_bear, nullptr);
    EXPECT_EQ(own_symbol->skeleton_file(), PanelGame::kSymbolSkeleton);
    EXPECT_EQ(own_bear->skeleton_file(), PanelGame::kBearSkeleton);

    // Preloaded: the hub's data, also for the bear a rebuild makes.
    eng::RefPtr<skel::SkeletonData> symbol(skel::SkeletonData::load(PanelGame::kSymbolSkeleton, PanelGame::kSymbolAtlas));
    eng::RefPtr<skel::SkeletonData> panda(skel::SkeletonData::load(PanelGame::kBearSkeleton, PanelGame::kBearAtlas));
    g->symbol_skeleton = symbol;
    g->panda_skeleton = panda;
    EXPECT_EQ(b.of_symbol_skeleton(), symbol.get());
    EXPECT_EQ(b.of_bear_skeleton(), panda.get());
    Cell& origin = cell(kRow, 0);
    origin.bear_origin_flag = 1;
    origin.bear_rows = 1;
    origin.bear_cols = 2;
    refresh(0, kRow, 0);
    ASSERT_NE(b.bear_sprites[kRow][0], nullptr);
    ASSERT_EQ(b.bear_sprites[kRow][0]->child_count(), 1u);
    auto* skeleton = eng::as<skel::SkeletonNode>(b.bear_sprites[kRow][0]->children()[0]);
    ASSERT_NE(skeleton, nullptr);
    // Compares the data object itself and not its file name, since the board's own copy was read
    // from the same file and would have the same name.
    EXPECT_EQ(skeleton->data(), panda.get());

    g->symbol_skeleton = saved_symbol;
    g->panda_skeleton = saved_panda;
    // With the hub empty again, the board must hand out the same object as the first time, which
    // shows that it keeps the data it read and does not load it once more. If the hub had data
    // before the test, that data takes precedence.
    EXPECT_EQ(b.of_symbol_skeleton(), saved_symbol ? saved_symbol.get() : own_symbol);
}

// ---- coverings --------------------------------------------------------------------------

TEST_F(PanelGameCellTest, CoveringCounterCountsDownAsPiecesLandAndNeverUp) {
    // The cover is written into the model before the board is built, so this test sees the node
    // that the first build makes; empty_board would build too early for that.
    use_level_text(boardtest::level_text(boardtest::full(5, 5)));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) g->level_model->grid[r][c]->covered = 1;
    Cell& anchor = *g->level_model->grid[0][0];
    anchor.cover_is_anchor = 1;
    anchor.cover_color = 3;
    anchor.cover_count = 3;
    anchor.cover_rows = 2;
    anchor.cover_cols = 3;
    PanelGame& b = build_board(5 * kCell);

    eng::Node* node = b.covering_nodes[0][0];
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), b.effect_layer);
    EXPECT_EQ(node->local_z(), -1);
    EXPECT_EQ(node->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(b.covering_nodes[0][1], nullptr);  // anchors only
    // The anchor is the lower left cell of the cover, so the frame reaches right and up from it: 3
    // columns by 2 rows give 240 x 160, and the target sits in the middle at (120, 80).
    EXPECT_EQ(TUI::of_find_by_name(node, "sp_convering_frame")->content_size(), (eng::Size{3 * kCell, 2 * kCell}));
    eng::Node* target = TUI::of_find_by_name(node, PanelGame::kCoveringTarget);
    EXPECT_EQ(target->position(), (eng::Vec2{1.5f * kCell, kCell}));
    EXPECT_FLOAT_EQ(target->scale(), b.sprite_scale.x * 1.2f);
    eng::Node* demo = TUI::of_find_by_name(target, PanelGame::kCoveringDemo);
    EXPECT_FALSE(demo->visible());
    eng::Sprite* colour = child_with_frame(TUI::of_find_by_name(target, "node_symbol"), "f3.png");
    ASSERT_NE(colour, nullptr);
    // The layout's demo node is hidden and serves only as the place where the symbol of the wanted
    // colour is put.
    EXPECT_EQ(colour->position(), demo->position());

    auto* label = eng::as<eng::ui::Text>(TUI::of_find_by_name(node, "label_real"));
    eng::Node* tick = TUI::of_find_by_name(node, "sp_right");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(tick, nullptr);
    // At zero the label keeps the text "0" but is hidden, and the tick takes its place, so exactly
    // one of the two is visible at any count.
    auto expect_shows = [&](const std::string& text) {
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->visible(), text != "0");
        EXPECT_EQ(tick->visible(), text == "0");
    };
    expect_shows("3");

    // Two pieces collected: the model counts at once, the label as each flight lands.
    anchor.cover_count = 1;
    // A plain rebuild must leave the label at 3 although the model already says 1, because the two
    // pieces are still on their way. From here each landing takes one off, stopping at the model's
    // counter.
    b.of_init_symbol_single(0, 0);
    EXPECT_EQ(b.covering_nodes[0][0], node);
    expect_shows("3");
    b.of_covering_ui_refresh(0, 0, true);
    expect_shows("2");
    b.of_covering_ui_refresh(0, 0, true);
    expect_shows("1");
    // A landing the model did not count: never below what is still needed.
    b.of_covering_ui_refresh(0, 0, true);
    expect_shows("1");
    anchor.cover_count = 0;
    b.of_covering_ui_refresh(0, 0, true);
    expect_shows("0");
    // A counter that went up again does not make the label count up.
    anchor.cover_count = 5;
    b.of_covering_ui_refresh(0, 0, true);
    expect_shows("0");
    b.of_covering_ui_refresh(0, 0, false);
    expect_shows("0");
}

// A landing normally takes one off the label, but here there is no node yet. The new node starts
// from the model's counter, which has already counted the piece, so it must show 4 and not 3.
TEST_F(PanelGameCellTest, CoveringNodeMadeByALandingShowsTheModelsCounter) {
    PanelGame& b = empty_board();
    Cell& anchor = cell(0, 0);
    anchor.covered = 1;
    anchor.cover_is_anchor = 1;
    anchor.cover_count = 4;
    anchor.cover_rows = anchor.cover_cols = 1;
    b.of_covering_ui_refresh(0, 0, true);
    ASSERT_NE(b.covering_nodes[0][0], nullptr);
    EXPECT_EQ(eng::as<eng::ui::Text>(TUI::of_find_by_name(b.covering_nodes[0][0], "label_real"))->text(), "4");
    // A covered cell that is not the anchor, or an uncovered one, gets no node.
    cell(0, 1).covered = 1;
    b.of_covering_ui_refresh(0, 1, true);
    b.of_covering_ui_refresh(2, 2, true);
    EXPECT_EQ(b.covering_nodes[0][1], nullptr);
    EXPECT_EQ(b.covering_nodes[2][2], nullptr);
}

// ---- big stones -------------------------------------------------------------------------

TEST_F(PanelGameCellTest, BigStoneShowsOneMarkPerHitStillNeeded) {
    PanelGame& b = empty_board();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            Cell& part = cell(r, c);
            part.kind = cell_kind::obstacle;
            part.sub_kind = obstacle_kind::big_stone;
            part.hp = 1;
            part.bigstone_type = 2;
            part.bigstone_rows = part.bigstone_cols = 2;
            part.bigstone_anchor = {0, 0};
        }
    // The four cells all point to (0, 0) as their anchor, but only this one carries the flag, and
    // only its slot may receive the node that draws the whole stone.
    cell(0, 0).bigstone_is_anchor = 1;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) refresh(0, r, c);

    eng::Node* stone = b.bigstone_nodes[0][0];
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->name(), "node_bigstone2");
    EXPECT_EQ(stone->parent(), b.symbol_layer);
    EXPECT_EQ(stone->local_z(), 0);
    EXPECT_EQ(stone->position(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(stone->scale_x(), b.sprite_scale.x);
    EXPECT_EQ(b.bigstone_nodes[0][1], nullptr);
    EXPECT_EQ(b.bigstone_nodes[1][1], nullptr);

    // Returns the number of visible marks and checks on the way that they have no gap. If marks 0
    // and 2 were visible and mark 1 hidden, mark 2 would meet a count of 1 and fail.
    auto marks_shown = [&] {
        int shown = 0;
        for (int i = 0; i < 16; ++i) {
            eng::Node* mark = TUI::of_find_by_name(stone, "sp_collect" + std::to_string(i));
            EXPECT_NE(mark, nullptr);
            if (!mark || !mark->visible()) continue;
            EXPECT_EQ(i, shown) << "marks fill from sp_collect0";
            ++shown;
        }
        return shown;
    };
    // The order matters: going from 16 to 1 on the same node requires marks to be hidden again,
    // which rising counts alone would not show.
    for (int count : {0, 5, 16, 1}) {
        SCOPED_TRACE(count);
        cell(0, 0).bigstone_count = count;
        refresh(0, 0, 0);
        EXPECT_EQ(b.bigstone_nodes[0][0], stone);  // updated, not made again
        EXPECT_EQ(marks_shown(), count);
    }
    // Every size has its layout.
    for (int type = 1; type <= 8; ++type) {
        eng::RefPtr<eng::Node> layout(eng::ui::LayoutReader::create_node(
            std::string(PanelGame::kBigstoneLayoutPrefix) + std::to_string(type) + ".csb"));
        EXPECT_NE(layout.get(), nullptr) << type;
    }
}

// ---- missing pictures -------------------------------------------------------------------

TEST_F(PanelGameCellTest, AMissingPictureIsSkippedAndReportedOncePerBoard) {
    // Must exist before the board is built, so that an event sent during the build is recorded as
    // well.
    eng::java::StandInScope java;
    PanelGame& b = empty_board();
    ASSERT_EQ(error_events(java), 0u);
    eng::sprite_frames().remove_frame("lock2.png");
    eng::sprite_frames().remove_frame("f3.png");
    plain(cell(), 3);
    cell().lock = 2;
    cell().oil = 1;
    refresh(0);
    // Piece and lock both lack their picture in this one rebuild, which still gives a single
    // event. The oil has its picture and is drawn all the same, so a missing sprite does not stop
    // the rest of the cell.
    EXPECT_EQ(b.symbol_sprites[kRow][kCol], nullptr);
    EXPECT_EQ(b.lock_sprites[kRow][kCol], nullptr);
    ASSERT_NE(b.oil_sprites[kRow][kCol], nullptr);
    EXPECT_TRUE(b.symbol_error_tracked);
    EXPECT_EQ(error_events(java), 1u);
    // Neither the same cell again nor a second cell with the same missing picture may add an
    // event, because the board remembers that it has reported.
    refresh(0);
    plain(cell(0, 0), 3);
    refresh(0, 0, 0);
    EXPECT_EQ(error_events(java), 1u);
    // A new board reports again.
    build_board(5 * kCell);
    // The new board is built from the same model, which still holds the cells with missing
    // pictures, so its build alone sends the second event.
    EXPECT_EQ(error_events(java), 2u);
}

// ---- rebuilds leave nothing behind ------------------------------------------------------

TEST_F(PanelGameCellTest, HundredRebuildsOfACellLeaveTheNodeCountAsItWas) {
    struct Setup {
        const char* what;
        std::function<void(Cell&)> fill;
    };
    const std::vector<Setup> setups = {
        {"chocolate under jelly, lock and oil",
         [](Cell& c) { c.kind = cell_kind::chocolate, c.chocolate = 2, c.jelly = 1, c.lock = 1, c.oil = 1; }},
        {"colour bomb", [](Cell& c) { c.of_set_special(8, special_kind::same); }},
        {"row special with coin and collect mark",
         [](Cell& c) { c.of_set_special(1, special_kind::row), c.coin = 1, c.collect_type = 2; }},
        {"timer bomb on turning wind", [](Cell& c) { c.of_set_special(1, special_kind::timer_bomb), c.timer = 3, c.wind = 2; }},
        {"charge stone", [](Cell& c) { c.kind = 9, c.sub_kind = 40, c.hp = 5, c.obstacle_color = 1; }},
        {"factory", [](Cell& c) { c.kind = 9, c.sub_kind = 30, c.hp = 3, c.obstacle_color = 4; }},
        {"firefly", [](Cell& c) { c.kind = 9, c.sub_kind = 50, c.hp = 2; }},
        {"bug", [](Cell& c) { c.kind = 11, c.stone_variant = stone_variant::ghost, c.stone_hp = 1; }},
        {"goods on a bear", [](Cell& c) { c.kind = 12, c.bear_origin_flag = 1, c.bear_rows = c.bear_cols = 2; }},
        {"second colour with moving oil", [](Cell& c) { c.kind = 2, c.color2 = 4, c.moveoil = 2, c.fire_pending = true; }},
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.what);
        PanelGame& b = empty_board();
        s.fill(cell());
        refresh(0);
        // The first sprites need to appear and settle before the nodes are counted, or the
        // baseline would be taken in a passing state.
        step_seconds(1);
        const std::size_t before = count_nodes(b.board_root);
        // Delays of 0.4 s and 0 alternate and no time passes between the rebuilds, so old sprites
        // that leave slowly pile up together with their pending actions. The last rebuild has no
        // delay, as i is 99.
        for (int i = 0; i < 100; ++i) refresh(i % 2 ? 0 : kDelay);
        // One second is longer than the slowest exit in the slot table, 0.62 s, so whatever is
        // still there afterwards would stay for good.
        step_seconds(1);
        EXPECT_EQ(count_nodes(b.board_root), before);
    }
}

TEST_F(PanelGameCellTest, ChocolateStaysOnItsFirstFrameAndLeavesWithItsPiece) {
    PanelGame& b = empty_board();
    cell().kind = cell_kind::chocolate;
    cell().chocolate = 1;
    refresh(0);
    SymbolSprite* piece = b.symbol_sprites[kRow][kCol];
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->child_count(), 1u);
    eng::RefPtr<eng::Node> movie(piece->children()[0]);
    EXPECT_EQ(movie->name(), "symbol_chocolate1");
    EXPECT_EQ(movie->local_z(), 1);
    EXPECT_EQ(movie->position(), (eng::Vec2{64, 64}));
    std::vector<eng::Action*> actions = movie->running_actions();
    ASSERT_EQ(actions.size(), 1u);
    auto* timeline = dynamic_cast<eng::ui::Timeline*>(actions[0]);
    ASSERT_NE(timeline, nullptr);
    step_seconds(1);
    // The movie has its timeline attached as a running action, yet after a second it is still
    // paused on frame 0, so a running action does not mean here that the animation plays.
    EXPECT_FALSE(timeline->playing());
    EXPECT_DOUBLE_EQ(timeline->current_frame(), 0);

    // Chocolate of two hit points has its own look; the old piece goes with its movie, and
    // nothing but this test holds the movie afterwards.
    cell().chocolate = 2;
    refresh(0);
    EXPECT_EQ(b.symbol_sprites[kRow][kCol]->children()[0]->name(), "symbol_chocolate2");
    EXPECT_FALSE(attached(movie.get()));
    // References waiting in the autorelease pool are given up only when it is drained. Without
    // this the count below could include them and look like a leak.
    eng::pool::drain();
    EXPECT_EQ(movie->ref_count(), 1);
}

// ---- the cell view's layouts -------------------------------------------------------------

TEST_F(PanelGameCellTest, EveryLayoutOfTheCellViewHasItsNamesAndOnlyFramesOfTheBoardSheets) {
    const std::string dir = "csb/tessarune_ui_spine_symbol/";
    struct LayoutUse {
        std::string layout;
        std::vector<std::string> nodes;
    };
    std::vector<LayoutUse> uses = {
        {dir + "symbol_chocolate1.csb", {}},
        {dir + "symbol_chocolate2.csb", {}},
        {dir + "symbol_ghost.csb", {}},
        {dir + "symbol_f12.csb", {}},
        {dir + "symbol_f13.csb", {}},
        {"csb/tessarune_effect_2021/eff_same_daiji.csb", {}},
        {dir + "symbol_stone_40_node.csb", {"node_tool", "node_frame", "node_bar"}},
        {dir + "symbol_baomihua.csb", {"sp_baomihua1", "sp_baomihua2", "sp_baomihua3", "sp_baomihua4", "sp_baomihua5"}},
        {PanelGame::kCoveringLayout,
         {"sp_convering_frame", PanelGame::kCoveringTarget, "node_symbol", PanelGame::kCoveringDemo, "label_real",
          "sp_right"}},
    };
    // Both cakes have the four corner nodes, but the first has 3 layers and the second 6, so they
    // are asked for 7 and 10 names.
    for (const char* cake : {"a", "b"}) {
        LayoutUse use{dir + "cakebomb/cakebomb_" + cake + ".csb", {}};
        for (int i = 0; i < 4; ++i) use.nodes.push_back("node_angle" + std::to_string(i));
        for (int j = 1; j <= (cake[0] == 'a' ? 3 : 6); ++j) use.nodes.push_back("sp_layer" + std::to_string(j));
        uses.push_back(use);
    }
    // Six first numbers with three second numbers each give 18 layouts. They are only loaded and
    // checked for their pictures, as no node name is asked of them.
    for (int c = 0; c <= 5; ++c)
        for (int k = 1; k <= 3; ++k) uses.push_back({dir + "factory_" + std::to_string(c) + "_" + std::to_string(k) + ".csb", {}});
    for (int n = 1; n <= 8; ++n) {
        LayoutUse use{std::string(PanelGame::kBigstoneLayoutPrefix) + std::to_string(n) + ".csb", {}};
        for (int i = 0; i < 16; ++i) use.nodes.push_back("sp_collect" + std::to_string(i));
        uses.push_back(use);
    }
    for (const LayoutUse& use : uses) {
        SCOPED_TRACE(use.layout);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutReader::create_node(use.layout));
        ASSERT_NE(root.get(), nullptr);
        for (const std::string& name : use.nodes) EXPECT_NE(TUI::of_find_by_name(root.get(), name), nullptr) << name;
        // Every picture the layout shows is a frame of the board's sheets (a missing one
        // would stand in as an empty placeholder).
        std::vector<const eng::Node*> open = {root.get()};
        // Goes through the whole tree with a list of open nodes instead of recursion. Nodes that
        // are not sprites are passed over, but their children are still added, so a picture deep
        // inside a plain node is checked too.
        while (!open.empty()) {
            const eng::Node* n = open.back();
            open.pop_back();
            if (auto* s = eng::as<eng::Sprite>(n)) {
                EXPECT_FALSE(s->placeholder()) << s->name();
                EXPECT_TRUE(eng::sprite_frames().has_frame(s->frame_name())) << s->frame_name();
            }
            for (const eng::Node* child : n->children()) open.push_back(child);
        }
    }
    // The particle file is no layout and has no node names to look up, so being able to make a
    // system from it is the whole check.
    EXPECT_NE(eng::ParticleSystem::make_from_file("particle/play_effect_particle_daoju_star.plist"), nullptr);
}

}  // namespace
