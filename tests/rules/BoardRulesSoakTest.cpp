// Soak of the rules engine: every board of the game's level set plays a few hundred random
// moves through the board view's calls (mostly the move the search offers, sometimes any two
// cells or any action code, now and then a booster), with the stand-in apply step of
// RulesSoakDriver.h between them, and the records, queues and cells keep their invariants
// after every step. Seeded, so a failure names the level and the seed that reproduce it.
// Inputs the rules fuzzer once found harmful are replayed from tests/rules/fuzz_regressions/.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/rules/RulesSoakDriver.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMoves = 60;
constexpr unsigned kSeeds[] = {3, 7, 20240};  // same-bomb types 1, 2 and 3

struct Board {
    std::string name;
    std::string text;
};

// Every board the level start builds from the set: the main one, and the hidden one of a
// packed file.
std::vector<Board> boards_of_set() {
    LevelList list("001");
    list.of_init_from_asset();
    std::vector<Board> out;
    for (const LevelEntry& e : list.entries) {
        const std::string text = eng::files::read_text(e.path);
        const std::string hide = TF::key(text, "hide_level_data");
        if (hide.size() >= 11) {
            out.push_back({e.path + " main", TF::key(text, "main_level_data")});
            out.push_back({e.path + " hidden", hide});
        } else {
            out.push_back({e.path, text});
        }
    }
    return out;
}

CellPos any_pos(const LevelModel& m, bool off_board_too) {
    if (!off_board_too) return CellPos{eng::rand() % m.rows, eng::rand() % m.cols};
    return CellPos{eng::rand() % (m.rows + 2) - 1, eng::rand() % (m.cols + 2) - 1};
}

// Mostly the searched move, as a player follows the hint; otherwise a neighbour pair, any
// pair, a tap, or a forced action code.
rules_soak::Move random_move(LevelModel& m) {
    rules_soak::Move mv;
    const int pick = eng::rand() % 100;
    const std::vector<CellPos> found = m.rules->of_find_move();
    if (pick < 70 && !found.empty()) {
        mv.a = found[0];
        mv.b = found.size() >= 2 ? found[1] : found[0];
    } else if (pick < 85) {
        static constexpr int d[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        const int k = eng::rand() % 4;
        mv.a = any_pos(m, false);
        mv.b = CellPos{mv.a.row + d[k][0], mv.a.col + d[k][1]};
    } else if (pick < 93) {
        mv.a = any_pos(m, true);
        mv.b = eng::rand() % 4 == 0 ? mv.a : any_pos(m, true);
    } else {
        mv.a = any_pos(m, false);
        mv.b = any_pos(m, false);
        mv.force_action = true;
        mv.action = eng::rand() % 21 - 1;  // -1..19
    }
    mv.keep_pending = eng::rand() % 8 == 0;
    mv.cascade_passes = 2 + eng::rand() % 4;
    if (eng::rand() % 10 == 0) {
        mv.magic = any_pos(m, true);
        mv.stone_hit = eng::rand() % 2 == 0;
        mv.include_goods = eng::rand() % 2 == 0;
    }
    return mv;
}

class BoardRulesSoak : public testsupport::TempWritableTest {};

TEST_F(BoardRulesSoak, EveryBoardOfTheSetKeepsItsInvariantsOverRandomMoves) {
    const std::vector<Board> boards = boards_of_set();
    ASSERT_GE(boards.size(), 40u);
    int moves = 0;
    for (const Board& board : boards) {
        for (unsigned seed : kSeeds) {
            eng::srand(seed);
            LevelModel m(board.text);
            LevelTargets targets(board.text);
            targets.need_jelly = m.of_count_jelly();
            targets.need_bear = m.of_count_jelly_bear();
            targets.need_footcloth = m.of_count_footcloth_need();
            targets.done_footcloth = m.of_count_footcloth_done();
            m.targets = &targets;
            m.same_bomb_type = 1 + static_cast<int>(seed % 3);
            ASSERT_EQ(rules_soak::check_records(m), "") << board.name;
            for (int i = 0; i < kMoves; ++i) {
                const rules_soak::Move mv = random_move(m);
                const std::string broken = rules_soak::play(m, mv);
                ASSERT_EQ(broken, "") << board.name << " seed " << seed << " move " << i << " ("
                                      << mv.a.row << "," << mv.a.col << ")-(" << mv.b.row << "," << mv.b.col
                                      << ") action " << (mv.force_action ? mv.action : -100);
                ++moves;
            }
            m.targets = nullptr;
        }
    }
    EXPECT_EQ(moves, static_cast<int>(boards.size()) * kMoves * static_cast<int>(std::size(kSeeds)));
}

// Faults the soak and the fuzzer found: a colour-bomb run aimed at an item kind instead of a
// colour, and a cover piece that kept the special and covers of the content under it.

TEST(BoardRulesSoakFaults, ColourBombRunForcedOntoAnObstacleAimsAtNothing) {
    // Colour bomb + bomb (same-bomb type 3) forced on a colour bomb and a stone: the stones
    // must not become bombs that wait to fire.
    testsupport::BoardPicture b("X . . X\n. . . .\n. S X .\n. . . .\n");
    b.model().same_bomb_type = 3;
    b.rules().do_clear(CellPos{1, 1}, CellPos{1, 2}, clear_action::same_bomb);
    ASSERT_EQ(b.model().tool_queue.size(), 1u);
    EXPECT_TRUE(b.model().tool_queue[0].aims.empty());
    b.rules().do_need_tool_clearing(b.model().tool_queue[0]);
    for (const CellPos p : {CellPos{3, 0}, CellPos{3, 3}, CellPos{1, 2}}) {
        EXPECT_EQ(b.cell(p.row, p.col).special, 0);
        EXPECT_FALSE(b.cell(p.row, p.col).fire_pending);
    }
}

TEST(BoardRulesSoakFaults, ColourBombAndBombForcedOntoAnObstacleLeavesTheObstacle) {
    testsupport::BoardPicture b("3 . . 3\n. . . .\n. S X .\n. . . .\n");
    b.model().same_bomb_type = 1;
    b.rules().do_clear(CellPos{1, 1}, CellPos{1, 2}, clear_action::same_bomb);
    EXPECT_EQ(b.cell(1, 2).kind, cell_kind::obstacle);
    EXPECT_EQ(b.cell(1, 2).special, 0);
    EXPECT_TRUE(b.cell(1, 2).match_allowed);
}

TEST(BoardRulesSoakFaults, ColourRunQueuedWithoutAColourTurnsNoEmptySquareIntoASpecial) {
    // A record queued with the default aim colour (-1): the empty squares are no aims.
    testsupport::BoardPicture b("3 . . 3\n. . . .\n. S . .\n. . . .\n");
    b.rules().of_reset_hits();
    for (ToolKind kind : {tool_kind::same_colour, tool_kind::same_to_lines, tool_kind::same_to_bombs,
                          tool_kind::same_to_fish}) {
        ToolNeeding need(kind);
        need.pos = CellPos{1, 1};
        b.model().same_bomb_type = 3;
        b.rules().do_need_tool_clearing(need);
        EXPECT_TRUE(need.aims.empty()) << kind;
    }
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c) {
            if (b.cell(r, c).kind >= 0) continue;
            EXPECT_EQ(b.cell(r, c).special, 0) << r << "," << c;
            EXPECT_FALSE(b.cell(r, c).fire_pending) << r << "," << c;
        }
}

TEST(BoardRulesSoakFaults, ColourRunStillAimsAtItsColour) {
    testsupport::BoardPicture b("3 . . 3\n. . . .\n. S 3 .\n. . . .\n");
    b.rules().do_clear(CellPos{1, 1}, CellPos{1, 2}, clear_action::same_symbol);
    ASSERT_EQ(b.model().tool_queue.size(), 1u);
    EXPECT_EQ(b.model().tool_queue[0].aims, (std::vector<CellPos>{{1, 2}, {3, 0}, {3, 3}}));
    b.rules().do_need_tool_clearing(b.model().tool_queue[0]);
    EXPECT_EQ(b.model().tool_queue[0].aims, (std::vector<CellPos>{{1, 2}, {3, 0}, {3, 3}}));
    EXPECT_EQ(b.rec(3, 0).hits, (std::vector<ClearCode>{clear_code::same}));
}

TEST(BoardRulesSoakFaults, CoverPieceCarriesNoneOfTheContentItCovers) {
    // A covering over a locked colour bomb: the bomb and its lock lie in the second grid, the
    // cover piece is a bare obstacle.
    LevelModel m(R"([row_count]4[row_count][column_count]3[column_count][color_count]4[color_count]
[screen][map]
111
111
111
111
[map][symbol]
1,2,3
2,3,1
3,1,2
8,2,3
[symbol][lock]
000
000
000
100
[lock][covering]
0,0,1,1,2,5
[covering][screen])");
    const Cell& cover = *m.grid[0][0];
    const Cell& under = *m.under_grid[0][0];
    EXPECT_EQ(cover.covered, 1);
    EXPECT_EQ(cover.kind, cell_kind::obstacle);
    EXPECT_EQ(cover.sub_kind, obstacle_kind::cover_piece);
    EXPECT_EQ(cover.special, 0);
    EXPECT_EQ(cover.lock, 0);
    EXPECT_EQ(under.kind, cell_kind::holder);
    EXPECT_EQ(under.special, special_kind::same);
    EXPECT_EQ(under.lock, 1);
    EXPECT_EQ(m.effective_cell(0, 0), &under);
}

fs::path regression_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR) / "tests/rules/fuzz_regressions";
}

// The fuzzer's own draws, so a kept input replays exactly as it was found.
struct FuzzDraws {
    std::uint32_t state = 12345;
    FuzzDraws() {
        eng::set_random_source([this] {
            state = state * 1103515245u + 12345u;
            return static_cast<int>((state >> 1) & 0x7fffffff);
        });
    }
    ~FuzzDraws() { eng::set_random_source({}); }
};

TEST(BoardRulesFuzzRegression, EveryKeptInputPlaysCleanly) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(regression_dir())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        FuzzDraws draws;
        EXPECT_EQ(rules_soak::play_input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path().filename().string();
        ++files;
    }
    EXPECT_GE(files, 1);
}

}  // namespace
