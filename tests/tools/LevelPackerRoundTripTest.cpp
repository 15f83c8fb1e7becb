// A packed level is the same level: every level of the project's set, started from its
// packed file, gets the same boards cell by cell (main grid, the content under coverings and
// the hidden board), the same targets, budget and refill tables as from its authored file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Random.h"
#include "rules/LevelTargets.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/LevelPacker.h"

namespace {
using namespace toolsfixture;

constexpr int kProjectLevels = 40;
constexpr unsigned kSeed = 29;

// Stands before the vector template below, so that the template's o << x can find it when the
// elements are positions.
std::ostream& operator<<(std::ostream& o, const CellPos& p) { return o << '(' << p.row << ',' << p.col << ')'; }

// Lets FIELD print members that are vectors the same way as plain values. Nested vectors work too,
// because the template is visible in its own body. The brackets keep an empty vector visible as
// [].
template <typename T>
std::ostream& operator<<(std::ostream& o, const std::vector<T>& v) {
    o << '[';
    for (const T& x : v) o << x << ' ';
    return o << ']';
}

// Writes one member as " name=value", with the name taken from the code itself. It expects a
// stream o and a cell c where it is used and is undefined again after describe.
#define FIELD(name) o << " " #name "=" << c.name

// Turns a cell into one line of text, so that comparing two cells is comparing two strings and a
// failure prints both in full. A member that is not listed here is not compared: a field added to
// Cell needs its FIELD entry, or a difference in it passes unseen. The text starts with a blank,
// so callers append it straight to their label.
std::string describe(const Cell& c) {
    std::ostringstream o;
    FIELD(map); FIELD(jelly); FIELD(footcloth); FIELD(bear_origin_flag); FIELD(bear_rows); FIELD(bear_cols);
    FIELD(bear_origin); FIELD(spawner); FIELD(spawn_type); FIELD(spawn_type_alt); FIELD(spawn_period);
    FIELD(spawn_period_alt); FIELD(spawn_cycle); FIELD(spawn_counting); FIELD(spawn_counter);
    FIELD(spawn_cycle_pos); FIELD(bar_top); FIELD(bar_left); FIELD(bar_right); FIELD(bar_bottom);
    FIELD(feed_links_in); FIELD(feed_links_out); FIELD(exit); FIELD(road); FIELD(portal_in); FIELD(portal_out);
    FIELD(kind); FIELD(sub_kind); FIELD(lotus_mark); FIELD(hp); FIELD(block_marked); FIELD(obstacle_color);
    FIELD(charge_tool); FIELD(stone_hp); FIELD(stone_variant); FIELD(bottle_color); FIELD(chocolate);
    FIELD(special); FIELD(special_state); FIELD(timer); FIELD(timer_hold); FIELD(color2); FIELD(lock);
    FIELD(oil); FIELD(coin); FIELD(wind); FIELD(moveoil); FIELD(have_chocolate); FIELD(have_tool);
    FIELD(have_obstacle); FIELD(collect_type); FIELD(last_drop_color); FIELD(covered); FIELD(cover_color);
    FIELD(cover_count); FIELD(cover_rows); FIELD(cover_cols); FIELD(cover_anchor); FIELD(cover_is_anchor);
    FIELD(bigstone_type); FIELD(bigstone_count); FIELD(bigstone_rows); FIELD(bigstone_cols);
    FIELD(bigstone_anchor); FIELD(bigstone_is_anchor); FIELD(wheel_mode); FIELD(wheel_dir);
    FIELD(match_allowed); FIELD(hit_next); FIELD(fire_pending); FIELD(in_combination); FIELD(match_excluded);
    return o.str();
}

#undef FIELD

// Every line names what it describes, so a difference says where it is.
void describe_board(std::vector<std::string>& out, const std::string& name, const LevelModel* m) {
    // A board that is absent still gives a line. A hidden board present on one side only thus
    // shows up as a difference in the text.
    if (m == nullptr) {
        out.push_back(name + " none");
        return;
    }
    std::ostringstream o;
    o << name << " rows=" << m->rows << " cols=" << m->cols << " colours=" << m->colours
      << " top_row=" << m->top_row << " charge_need=" << m->charge_screen_tool_need
      << " goods_spawner=" << m->has_goods_spawner << " bear_png=" << m->jelly_bear_png_type
      << " top_half=" << m->top_half << " roads=" << m->roads;
    out.push_back(o.str());
    std::ostringstream help;
    help << name << " help_on=" << m->help_on << " help_png=" << m->help_png << " help_points=" << m->help_points
         << " helping_magic=" << m->helping_magic << " helping_magic_points=" << m->helping_magic_points
         << " region=";
    for (const auto& region_row : m->help_region) help << region_row;
    out.push_back(help.str());
    // The queue number is part of the line, so the same rows under another queue do not compare
    // equal.
    for (std::size_t q = 0; q < m->refill_queues.size(); ++q) {
        std::ostringstream queue;
        queue << name << " refill queue " << q << " ";
        for (const auto& queue_row : m->refill_queues[q]) queue << queue_row;
        out.push_back(queue.str());
    }
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            const std::string at = name + " (" + std::to_string(r) + "," + std::to_string(c) + ")";
            out.push_back(at + " main" + describe(*m->grid[r][c]));
            // under_grid may have fewer rows or columns than the main grid, so both indexes are
            // checked before the cell is read. A line is written only where something lies under
            // the cell; content that gets lost therefore changes the number of lines as well.
            if (static_cast<std::size_t>(r) < m->under_grid.size() &&
                static_cast<std::size_t>(c) < m->under_grid[r].size() && m->under_grid[r][c]) {
                out.push_back(at + " under" + describe(*m->under_grid[r][c]));
            }
        }
    }
}

// A refill table is described by what it makes: the same seed gives the same cells only
// when every weight, chance and colour list is the same.
void describe_refills(std::vector<std::string>& out, const std::string& name, const SpawnTable* t, int colours) {
    // As with boards, a missing table is recorded rather than skipped.
    if (t == nullptr) {
        out.push_back(name + " none");
        return;
    }
    // Seeding again for each table makes its cells independent of how many draws the start or an
    // earlier table used up, so a difference stays with the table that has it.
    eng::srand(kSeed);
    for (int i = 0; i < 60; ++i) {
        // moves runs from 1 to 12 and starts over: i = 11 gives 12, i = 12 gives 1. The two flags
        // repeat every 6 calls and take all four combinations within them (i = 0 both true, 1 both
        // false, 2 the first, 3 the second). The 60 calls are thus five passes over the same 12
        // argument sets, each pass with new draws.
        const int moves = i % 12 + 1;
        std::unique_ptr<Cell> cell = t->of_create_cell_by_new(colours, moves, i % 2 == 0, i % 3 == 0);
        // The table may return no cell; that outcome is compared too.
        out.push_back(name + " new " + std::to_string(i) + (cell ? describe(*cell) : " none"));
    }
    for (int i = 0; i < 10; ++i) {
        // Both calls draw from the stream that the 60 cells above left behind, so a table that
        // used more or fewer draws there also changes these.
        std::unique_ptr<Cell> egg = t->of_create_cell_by_tool_11(colours);
        std::unique_ptr<Cell> good = t->of_create_cell_by_tool_12(colours);
        out.push_back(name + " egg " + std::to_string(i) + (egg ? describe(*egg) : " none"));
        out.push_back(name + " good egg " + std::to_string(i) + (good ? describe(*good) : " none"));
    }
    out.push_back(name + " bomb_timer_base=" + std::to_string(t->bomb_timer_base_number));
}

// What the game has after starting list position `index`.
std::vector<std::string> start_and_describe(int index) {
    // The same hub state and draws before each start.
    g->fail_count = 0;
    g->last_level_started = 0;
    g->level = 0;
    eng::srand(kSeed);
    std::vector<std::string> out;
    // This has to stay the first line: the tests read front() to see that the level started before
    // they compare anything else.
    out.push_back("started=" + std::to_string(g->of_start(index)));
    std::ostringstream o;
    o << "level=" << g->level << " moves=" << g->moves_total << " time=" << g->time_total
      << " need_passed=" << g->need_passed_count << " assist=" << g->refill_assist;
    // Without player items the charge part is left out, which makes the line differ from one that
    // has it.
    if (g->player_items != nullptr) {
        const PlayerItems& p = *g->player_items;
        o << " charge=" << p.charge_enabled << "," << p.charge_need << "," << p.charge_tool << ","
          << p.charge_color << "," << p.charge_count << "," << p.charge_price;
    }
    out.push_back(o.str());
    if (const LevelTargets* t = g->level_targets.get()) {
        std::ostringstream s;
        s << "targets score_type=" << t->score_type << " stars=" << t->star1 << "," << t->star2 << ","
          << t->star3 << " best=" << t->best;
        for (const TargetItem& item : t->target_list) {
            // An unset need or done is written as -1, which keeps it apart from a count of 0: need
            // 15 with done unset reads 15/-1.
            s << " " << item.picture << "=" << (item.need ? *item.need : -1) << "/" << (item.done ? *item.done : -1);
        }
        out.push_back(s.str());
    }
    // The refill calls take the number of colours as an argument. It comes from the main board;
    // without one, 0 is passed.
    const int colours = g->level_model ? g->level_model->colours : 0;
    describe_board(out, "main", g->level_model.get());
    describe_board(out, "hidden", g->hidden_model.get());
    describe_refills(out, "radio", g->spawn_tables[0].get(), colours);
    describe_refills(out, "radio_egg", g->spawn_tables[1].get(), colours);
    describe_refills(out, "radio_egg_good", g->spawn_tables[2].get(), colours);
    return out;
}

void expect_same(const std::vector<std::string>& authored, const std::vector<std::string>& packed, int number) {
    // Equal sizes are checked first because the loop indexes packed by authored's length. The
    // assertions stop at the first difference, so a level that went wrong reports one line, not
    // each cell after it. They leave this function only: the caller goes on with the next level.
    ASSERT_EQ(authored.size(), packed.size()) << "level " << number;
    for (std::size_t i = 0; i < authored.size(); ++i) {
        ASSERT_EQ(authored[i], packed[i]) << "level " << number;
    }
}

class LevelPackerRoundTripTest : public ToolsTest {};

TEST_F(LevelPackerRoundTripTest, EveryPackedLevelOfTheProjectsSetLoadsAsItsAuthoredFile) {
    eng::files::set_asset_roots({testsupport::asset_dir()});
    g->of_set_level_model("001");
    ASSERT_NE(g->level_list, nullptr);
    // The loops below index the list by position up to kProjectLevels, so its length is settled
    // first.
    ASSERT_EQ(g->level_list->entries.size(), static_cast<std::size_t>(kProjectLevels));
    std::vector<std::vector<std::string>> authored;
    for (int i = 0; i < kProjectLevels; ++i) {
        // All authored descriptions are taken before anything is packed and serve as the reference
        // for the three packings. Position i in the list is level i + 1.
        authored.push_back(start_and_describe(i));
        ASSERT_EQ(authored.back().front(), "started=1") << "level " << i + 1;
    }

    // Several packings: the filler lines land differently each time.
    for (unsigned seed : {1u, 7u, 12345u}) {
        // From the second round on, the roots still have the packed files in front. Going back to
        // the project's assets makes the packer read the authored files again instead of its own
        // output.
        eng::files::set_asset_roots({testsupport::asset_dir()});
        eng::srand(seed);
        const ToolReport report = LevelPacker::of_pack_level_files(*g);
        ASSERT_TRUE(report.ok());
        ASSERT_EQ(report.written.size(), static_cast<std::size_t>(kProjectLevels));
        for (int n = 1; n <= kProjectLevels; ++n) {
            // The packed text is stored under the path of the authored level, so the game opens it
            // through the unchanged level list.
            write_file(root_ / level_path(n), read_writable(LevelPacker::of_get_packed_name(n)));
        }
        // The list file is there already in the second and third round; without overwrite_existing
        // the copy would fail then.
        fs::copy_file(fs::path(testsupport::asset_dir()) / "screen/guanqia_config/model_001",
                      root_ / "screen/guanqia_config/model_001", fs::copy_options::overwrite_existing);
        // The packed level files come first; pictures and the rest from the project's assets.
        eng::files::set_asset_roots({root_.string(), testsupport::asset_dir()});
        // The list is read again now that the roots have changed, so the starts below run on the
        // packed set.
        g->of_set_level_model("001");
        for (int i = 0; i < kProjectLevels; ++i) {
            // expect_same names only the level; the trace adds which packing the difference
            // belongs to.
            SCOPED_TRACE("packing seed " + std::to_string(seed));
            expect_same(authored[static_cast<std::size_t>(i)], start_and_describe(i), i + 1);
        }
    }
}

// Every section the encoder may drop, each at its default, beside a board that uses what
// those sections would change: the level must load the same with and without them.
TEST_F(LevelPackerRoundTripTest, ALevelWithEveryDroppableSectionLoadsTheSameWithoutThem) {
    // Repeats one row nine times with breaks between the rows but none after the last, which is
    // the body of a 9x9 section.
    const auto rows_of = [](const std::string& row) {
        std::string body;
        for (int r = 0; r < 9; ++r) body += (r ? "\r\n" : "") + row;
        return body;
    };
    std::string screen;
    for (const char* key : {"firefly", "oil", "lock", "bigstone", "lotus", "collect_type", "moveoil",
                            "haveobstacle", "havetool", "havechocolate", "hard_move_stone", "move_static_stone",
                            "mushroom", "hardstone", "charge_tool", "wind", "coin", "footcloth", "jelly_bear",
                            "jelly"}) {
        screen += section(key, rows_of("000000000"));
    }
    // Not every grid has 0 as its default: the symbol and stone colour grids use z and the second
    // colour uses -1. The last three have several characters per cell and so are separated by
    // commas.
    screen += section("factory_symbol", rows_of("zzzzzzzzz")) + section("stone_0_color", rows_of("zzzzzzzzz")) +
              section("color2", rows_of("-1,-1,-1,-1,-1,-1,-1,-1,-1")) +
              section("timer", rows_of("0,0,0,0,0,0,0,0,0")) + section("tool", rows_of("0,0,0,0,0,0,0,0,0"));
    for (const char* key : {"new", "from", "exit", "bar", "road", "covering"}) screen += section(key, "");
    // What the dropped sections would act on: random and fixed symbols, a stone, a charge stone
    // (its tool list is one of the dropped grids) and a second colour drawn at random.
    screen += section("charge_need_color", grid_with(9, 9, 'Z', 4, 4, '2'));
    std::string radio;
    for (const char* key : {"radio_chocolate_1", "radio_move_stone_3", "radio_bomb_timer_12", "radio_color2",
                            "radio_tool_5", "radio_fruit_13"}) {
        // Weights and targets of 0 are entries that the encoder drops one by one, in contrast to
        // the whole grids above.
        radio += std::string("[") + key + "]0[" + key + "]\r\n";
    }
    std::string targets;
    for (const char* key : {"target_s0", "target_line_line", "target_stone_20", "target_bigstone_type3",
                            "target_bottle"}) {
        targets += std::string("[") + key + "]0[" + key + "]\r\n";
    }
    // One target and, below, one refill weight differ from 0, so the target and radio sections
    // survive with a single entry and the level still has something to collect and to refill with.
    targets += "[target_s2]15[target_s2]\r\n";
    const std::string header = "  [moves_total]20[moves_total]\r\n";
    std::string authored = level(9, 9, header, screen,
                                 section("radio", radio + "[radio_tool_6]3[radio_tool_6]") +
                                     section("radio_egg", "") + section("radio_egg_good", "") +
                                     section("target", targets));
    // Random symbols and a stone in place of the fixed colours.
    const std::size_t symbol_at = authored.find("[symbol]\r\n") + std::string("[symbol]\r\n").size();
    authored[symbol_at] = '*';
    authored[symbol_at + 2] = '9';

    write_list(1);
    write_level(1, authored);
    g->of_set_level_model("001");
    // Taken while the authored text is the level's file; the same path gets the packed text
    // further down.
    const std::vector<std::string> before = start_and_describe(0);
    ASSERT_EQ(before.front(), "started=1");

    std::string packed;
    {
        // The block ends the scripted draws with the packing, since start_and_describe needs
        // seeded ones again.
        eng::ScriptedRandom no_fillers;
        // One odd draw for each of the 62 keys that may get a filler line means no filler at all.
        // That none is left over shows that the packer asked for each of them.
        for (int i = 0; i < 62; ++i) no_fillers.push(1);
        packed = LevelPacker::of_pack_level_text(level_path(1), authored, "");
        EXPECT_EQ(no_fillers.remaining(), 0u);
    }
    // Nothing but the header, the targets, the map, the symbols, the charge stone and the
    // refill table's one weight is left.
    for (const char* key : {"oil", "jelly", "factory_symbol", "color2", "timer", "[tool]", "new", "covering",
                            "radio_egg", "target_s0", "radio_fruit_13"}) {
        // The keys are searched as bare text, which also catches closing tags and longer names.
        // Only tool is given with its brackets, because the weight that is kept, radio_tool_6,
        // contains the word.
        EXPECT_EQ(packed.find(key), std::string::npos) << key << "\n" << packed;
    }
    // Overwrites the authored file. The level list stays loaded, and the second start reads the
    // new text from the same path.
    write_level(1, packed);
    expect_same(before, start_and_describe(0), 1);
}

}  // namespace
