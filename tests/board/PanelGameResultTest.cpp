// Turn end, reshuffle and the level result on the board: the failure reasons with their
// words, delays, continue titles and failure count; the reshuffle's paths; what a turn end
// makes of timer bombs, bugs and the budget; the success bonus of a timed or move level and
// its skip; the stars and best score kept in the level list; the continue relief; the video
// gift box arriving at its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardHubState.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using boardtest::BoardMoveFixture;
using testsupport::BoardPicture;

// One frame and a half: what a delayed step may be late on the 1/60 s clock.
constexpr double kFrameSlack = 1.5 / 60;
constexpr const char* kFailCountFile = "_mmm_sss_file_xxx_1273";

class PanelGameResultTest : public boardtest::PhoneScreen<boardtest::FreshLives<BoardMoveFixture>> {
protected:
    void SetUp() override {
        PhoneScreen::SetUp();
        g->first_pass = false;
        g->level_model_id = "001";
    }

    static double now() { return eng::clock().now(); }

    // Steps frame by frame for `seconds` and notes, for every operation in `names`, the
    // times (from `from`) at which the host received it.
    std::vector<std::pair<std::string, double>> record(const std::vector<std::string>& names, double seconds,
                                                       double from) {
        std::vector<std::pair<std::string, double>> seen;
        std::vector<int> counts;
        for (const auto& n : names) counts.push_back(host.count(n));
        const double end = now() + seconds;
        while (now() < end) {
            step_frames(1);
            for (std::size_t i = 0; i < names.size(); ++i) {
                const int c = host.count(names[i]);
                for (; counts[i] < c; ++counts[i]) seen.push_back({names[i], now() - from});
            }
        }
        return seen;
    }
    // Times (from `from`) of the operation `name` in a record.
    static std::vector<double> times_of(const std::vector<std::pair<std::string, double>>& seen,
                                        const std::string& name) {
        std::vector<double> out;
        for (const auto& [n, t] : seen)
            if (n == name) out.push_back(t);
        return out;
    }
    static void expect_times(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_GE(got[i], want[i] - 1e-9) << "event " << i;
            EXPECT_LE(got[i], want[i] + kFrameSlack) << "event " << i;
        }
    }

    // A board of `rows` lines given bottom row first, as board_of counts rows.
    PanelGame& board_rows(const std::vector<std::string>& bottom_first, std::int64_t moves = 20) {
        Grid grid;
        for (const std::string& line : bottom_first) {
            std::vector<std::string> tokens;
            std::size_t at = 0;
            while (at < line.size()) {
                const std::size_t next = line.find(' ', at);
                tokens.push_back(line.substr(at, next - at));
                if (next == std::string::npos) break;
                at = next + 1;
            }
            grid.push_back(tokens);
        }
        return board_of(grid, moves);
    }

    // The default board with one possible move: the 4 at (0, 2) and the 0 above it change
    // places for a line of 0 in the bottom row.
    static Grid movable_grid() {
        Grid grid = plain_grid();
        grid[0][1] = "0";
        return grid;
    }

    // The hub's targets met: no need left.
    void meet_targets() { targets().need_score = 0; }

    int specials_on_board() {
        int n = 0;
        for (const auto& line : model().grid)
            for (const auto& c : line) n += c->special == special_kind::row || c->special == special_kind::column;
        return n;
    }
};

// ---------------------------------------------------------------- failure reasons

// Each reason: its word, the girl (not for a bug), the failure count stored, then the continue
// dialog after 1 s with its title in the hub's message, or the level result after 3 s (a
// life used and the level-end flow) without a continue. A second failure does nothing.
TEST_F(PanelGameResultTest, FailReasonTable) {
    struct Case {
        int reason;
        const char* word;  // "" none
        bool girl;
        const char* message;  // continue dialog's title; nullptr: no continue, result after 3 s
    };
    const Case cases[] = {
        {MOVES_OUT, "of_play_word_no_more_move", true, "fail_moves_out"},
        {TIME_OUT, "of_play_word_out_of_time", true, "fail_time_out"},
        {NO_MOVE, "of_play_word_no_more_match", true, nullptr},
        {TIMER_BOMB, "of_play_word_timer_bomb", true, "fail_moves_out"},
        {BUG_ESCAPED, "", false, "fail_bug_escape"},
        {7, "", true, nullptr},
    };
    const std::vector<std::string> words = {"of_play_word_no_more_move", "of_play_word_out_of_time",
                                            "of_play_word_no_more_match", "of_play_word_timer_bomb"};
    int fails = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        PanelGame& b = board_of(plain_grid());
        host.clear();
        g->message = "before";
        g->continue_count = 0;
        g->player_items->lives = 5;

        b.do_finish_fail(static_cast<FailReason>(c.reason));
        ++fails;
        for (const std::string& w : words) EXPECT_EQ(host.count(w), w == c.word ? 1 : 0) << w;
        EXPECT_EQ(host.count("of_girl_fail"), c.girl ? 1 : 0);
        EXPECT_EQ(g->fail_count, fails);
        EXPECT_EQ(TF::read_string(kFailCountFile), std::to_string(fails));
        EXPECT_FALSE(b.fail_allowed);

        const double t0 = now();
        const auto seen = record({"of_open_continue_dialog", "of_open_level_end"}, 3.5, t0);
        if (c.message) {
            expect_times(times_of(seen, "of_open_continue_dialog"), {1.0});
            EXPECT_TRUE(times_of(seen, "of_open_level_end").empty());
            EXPECT_EQ(g->message, c.message);
            EXPECT_EQ(g->continue_count, 1);
            EXPECT_EQ(g->player_items->lives, 5);
        } else {
            EXPECT_TRUE(times_of(seen, "of_open_continue_dialog").empty());
            expect_times(times_of(seen, "of_open_level_end"), {3.0});
            EXPECT_EQ(g->message, "before");
            EXPECT_EQ(g->continue_count, 0);
            EXPECT_EQ(g->player_items->lives, 4);
            EXPECT_TRUE(b.result_done);
        }

        // Once per level until a continue allows it again.
        host.clear();
        b.do_finish_fail(MOVES_OUT);
        step_seconds(1.5);
        EXPECT_TRUE(host.calls.empty()) << host.text();
        EXPECT_EQ(g->fail_count, fails);
    }
}

// The continue dialog opens only when none is open (found by its node's name anywhere under
// the game layer).
TEST_F(PanelGameResultTest, TheContinueDialogIsNeverOpenedTwice) {
    PanelGame& b = board_of(plain_grid());
    eng::Node* dialog = eng::Node::make();
    eng::Node* root = eng::Node::make();
    root->set_name("dialog_continue_csb");
    dialog->add_child(root);
    layer->add_child(dialog);
    g->message = "before";
    b.of_show_continue_dialog(MOVES_OUT);
    EXPECT_EQ(host.count("of_open_continue_dialog"), 0);
    EXPECT_EQ(g->continue_count, 0);
    EXPECT_EQ(g->message, "before");

    dialog->remove_from_parent();
    b.of_show_continue_dialog(TIME_OUT);
    EXPECT_EQ(host.count("of_open_continue_dialog"), 1);
    EXPECT_EQ(g->continue_count, 1);
    EXPECT_EQ(g->message, "fail_time_out");
}

// A lost level's result slides the board off to the right and hands over once.
TEST_F(PanelGameResultTest, ALostResultUsesALifeAndSlidesTheBoardAway) {
    PanelGame& b = board_of(plain_grid());
    b.do_finish_result();
    b.do_finish_result();
    EXPECT_EQ(host.count("of_open_level_end"), 1);
    EXPECT_EQ(g->player_items->lives, 4);
    EXPECT_EQ(host.count("of_play_bonus_time"), 0);
    step_seconds(0.2);
    EXPECT_FLOAT_EQ(b.board_root->x(), 2 * g->visible_size.width);
}

// ---------------------------------------------------------------- the turn end

// What a turn end makes of the board and the budget, in its order.
TEST_F(PanelGameResultTest, TurnEndTable) {
    struct Case {
        const char* name;
        std::function<void(PanelGame&)> setup;
        const char* word;     // the failure's word or the praise, "" none
        const char* message;  // continue dialog's title 1 s later, "" none
        bool unlocked;        // the board takes touches again at once
    };
    auto ghost_at_top = [this](PanelGame& b) {
        Cell& c = cell({8, 4});
        BoardPicture::set_token(c, "M");
        c.stone_variant = stone_variant::ghost;
        c.stone_hp = 1;
        b.of_init_symbol_single(8, 4);
    };
    const Case cases[] = {
        {"a quiet move", [](PanelGame&) {}, "", "", true},
        {"a big move", [this](PanelGame&) { targets().cleared_cells = 61; },
         "of_play_word_praise", "", true},
        {"four clear steps", [this](PanelGame&) { targets().clear_steps = 4; },
         "of_play_word_praise", "", true},
        {"a big move of the set 100",
         [this](PanelGame&) {
             g->level_model_id = "100";
             targets().cleared_cells = 61;
         },
         "", "", true},
        {"no moves left", [](PanelGame&) { g->moves_left = 0; }, "of_play_word_no_more_move",
         "fail_moves_out", false},
        {"no time left",
         [](PanelGame&) {
             g->moves_total = 0;
             g->moves_left = 0;
             g->time_total = 60;
             g->time_left = 0;
         },
         "of_play_word_out_of_time", "fail_time_out", true},
        {"a bug escapes",
         [ghost_at_top](PanelGame& b) {
             ghost_at_top(b);
             b.turn_count = 1;
         },
         "", "fail_bug_escape", false},
        {"a bug on the first turn end", ghost_at_top, "", "", true},
        {"a bug after the bugs moved",
         [ghost_at_top](PanelGame& b) {
             ghost_at_top(b);
             b.turn_count = 1;
             b.bug_phase_done = true;
         },
         "", "", true},
    };
    const std::vector<std::string> watched = {"of_play_word_praise", "of_play_word_no_more_move",
                                              "of_play_word_out_of_time", "of_play_word_no_more_match"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_of(movable_grid());
        ASSERT_FALSE(model().rules->of_find_move().empty());
        c.setup(b);
        host.clear();
        g->message.clear();
        b.input_locked = true;
        b.do_turn_end_check();
        EXPECT_EQ(!b.input_locked, c.unlocked);
        for (const std::string& w : watched) EXPECT_EQ(host.count(w), w == c.word ? 1 : 0) << w;
        if (std::string(c.name) == "a bug escapes") {
            EXPECT_EQ(host.count("of_play_fail_bug_up(8:4)"), 1);
            EXPECT_EQ(host.count("of_girl_fail"), 0);
        }
        step_seconds(1.0 + kFrameSlack);
        EXPECT_EQ(host.count("of_open_continue_dialog"), *c.message ? 1 : 0);
        EXPECT_EQ(g->message, c.message);
        g->level_model_id = "001";
    }
}

// Timer bombs count down at the end of a turn with a valid swap, except those made in the
// turn; at 0 the level fails with the spent moves' title.
TEST_F(PanelGameResultTest, TimerBombTable) {
    struct Case {
        const char* name;
        bool swapped;
        bool made_this_turn;
        int timer;
        int after;
        bool fails;
    };
    const Case cases[] = {
        {"an old bomb", true, false, 3, 2, false},
        {"a bomb made this turn", true, true, 3, 3, false},
        {"a turn without a swap", false, false, 3, 3, false},
        {"a new bomb without a swap", false, true, 3, 3, false},
        {"the last count", true, false, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_of(movable_grid());
        Cell& bomb = cell({4, 4});
        BoardPicture::set_token(bomb, "2t");
        bomb.timer = c.timer;
        bomb.timer_hold = c.made_this_turn;
        b.of_init_symbol_single(4, 4);
        ASSERT_FALSE(model().rules->of_find_move().empty());
        host.clear();
        new_sounds();
        b.swapped_this_turn = c.swapped ? 1 : 0;
        b.input_locked = true;
        b.do_turn_end_check();
        EXPECT_EQ(bomb.timer, c.after);
        // The made-this-turn mark lasts until the next turn with a swap.
        EXPECT_EQ(bomb.timer_hold, c.made_this_turn && !c.swapped);
        EXPECT_EQ(b.swapped_this_turn, 0);
        EXPECT_EQ(host.count("of_play_word_timer_bomb"), c.fails ? 1 : 0);
        const std::vector<std::string> sounds = new_sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "quillopaz_sound/sound_tool_bomb.mp3"), c.fails ? 1 : 0);
        EXPECT_EQ(b.input_locked, c.fails);
        step_seconds(1.0 + kFrameSlack);
        EXPECT_EQ(host.count("of_open_continue_dialog"), c.fails ? 1 : 0);
        if (c.fails) {
            EXPECT_EQ(g->message, "fail_moves_out");
        }
    }
}

// A lotus hit once and left alone for a turn grows back; one hit this turn does not.
TEST_F(PanelGameResultTest, ALotusLeftAloneGrowsBack) {
    PanelGame& b = board_of(movable_grid());
    auto lotus = [this, &b](CellPos p, int hp, int mark) {
        Cell& c = cell(p);
        BoardPicture::set_token(c, "X");
        c.sub_kind = obstacle_kind::lotus;
        c.hp = hp;
        c.lotus_mark = mark;
        b.of_init_symbol_single(p.row, p.col);
    };
    lotus({7, 1}, 1, 1);  // hit in an earlier turn, not this one
    lotus({7, 4}, 1, 0);  // hit this turn
    lotus({7, 7}, 2, 0);
    b.do_turn_end_check();
    EXPECT_EQ(cell({7, 1}).hp, 2);
    EXPECT_EQ(cell({7, 4}).hp, 1);
    EXPECT_EQ(cell({7, 7}).hp, 2);
    for (CellPos p : {CellPos{7, 1}, CellPos{7, 4}, CellPos{7, 7}}) EXPECT_EQ(cell(p).lotus_mark, 1);
}

// ---------------------------------------------------------------- the reshuffle

// Boards of 4 x 3 cells, bottom row first, whose only movable pieces are the plain ones:
// locked pieces ("@") match but never move, stones ("X") do neither. Each board has no
// possible move at its turn end; what the reshuffle makes of it decides the path.
TEST_F(PanelGameResultTest, ReshufflePaths) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<int> draws;  // the shuffle order (fallback 0)
        const char* set;
        std::vector<double> shuffles;  // times of the shuffle word
        int reshuffles;                // reshuffle_count at the end
        double clear_at;               // time of the clear step, -1 none
        double fail_at;                // time of the failure's word, -1 none
        double end_at;                 // time of the level-end hand-over, -1 none
    };
    const Case cases[] = {
        // The two movable pieces change places: 0 0 0 in the middle row.
        {"a match", {"X X X", "0@ 1 0@", "X X X", "0 X X"}, {}, "001", {1.0}, 1, 2.5, -1, -1},
        // The 2 below and the 0 on top change places: the 1 can now drop a 0 into the row.
        // The jumps end 0.5 s later, the pieces settle and a clear step follows 0.1 s after.
        {"a move", {"X 2 X", "0@ 1 0@", "X X X", "0 X X"}, {0, 1, 0}, "001", {1.0}, 1, 2.1, -1, -1},
        // Swapped and swapped back: still stuck after two reshuffles.
        {"stuck twice", {"X X X", "0@ 1 0@", "X X X", "2 X X"}, {}, "001", {1.0, 4.0}, 2, -1, 6.0, 9.0},
        // One movable piece: nothing to swap.
        {"nothing to shuffle", {"X X X", "0@ 1 0@", "X X X", "X X X"}, {}, "001", {}, 1, -1, 3.0, 6.0},
        // The set without reshuffles only unlocks the board.
        {"the set 100", {"X X X", "0@ 1 0@", "X X X", "2 X X"}, {}, "100", {}, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_rows(c.board);
        g->level_model_id = c.set;
        ASSERT_TRUE(model().rules->of_find_move().empty());
        host.clear();
        eng::ScriptedRandom random({}, 0);
        for (int d : c.draws) random.push(d);
        const std::int64_t steps = targets().clear_steps;
        double clear_at = -1;
        b.input_locked = true;
        b.do_turn_end_check();
        const double t0 = now();
        std::vector<std::pair<std::string, double>> seen;
        while (now() - t0 < 10) {
            auto more = record({"of_play_word_shuffling", "of_play_word_no_more_match", "of_open_level_end",
                                "of_open_continue_dialog"},
                               1.0 / 60, t0);
            seen.insert(seen.end(), more.begin(), more.end());
            if (clear_at < 0 && targets().clear_steps > steps) clear_at = now() - t0;
        }
        expect_times(times_of(seen, "of_play_word_shuffling"), c.shuffles);
        EXPECT_EQ(b.reshuffle_count, c.reshuffles);
        expect_times(times_of(seen, "of_play_word_no_more_match"), c.fail_at < 0 ? std::vector<double>{}
                                                                                   : std::vector<double>{c.fail_at});
        expect_times(times_of(seen, "of_open_level_end"), c.end_at < 0 ? std::vector<double>{}
                                                                       : std::vector<double>{c.end_at});
        EXPECT_TRUE(times_of(seen, "of_open_continue_dialog").empty());
        if (c.clear_at < 0) {
            EXPECT_LT(clear_at, 0);
        } else {
            EXPECT_NEAR(clear_at, c.clear_at, kFrameSlack);
        }
        if (std::string(c.name) == "a move") {
            // The pieces stand in their new cells and a move is there to make.
            EXPECT_EQ(cell({0, 1}).kind, 0);
            EXPECT_EQ(cell({3, 0}).kind, 2);
            ASSERT_NE(b.symbol_sprites[0][1], nullptr);
            EXPECT_FLOAT_EQ(b.symbol_sprites[0][1]->x(), b.cell_center(0, 1).x);
            EXPECT_FLOAT_EQ(b.symbol_sprites[0][1]->position().y, b.cell_center(0, 1).y);
            EXPECT_FALSE(model().rules->of_find_move().empty());
        }
        if (std::string(c.set) == "100") {
            EXPECT_FALSE(b.input_locked);
        }
        g->level_model_id = "001";
    }
}

// A stuck board on its last move is reshuffled before the spent moves end the level.
TEST_F(PanelGameResultTest, AStuckBoardOnItsLastMoveIsReshuffledFirst) {
    PanelGame& b = board_rows({"X X X", "0@ 1 0@", "X X X", "0 X X"}, 20);
    g->moves_left = 0;
    b.do_turn_end_check();
    EXPECT_EQ(host.count("of_play_word_no_more_move"), 0);
    step_seconds(1.0 + kFrameSlack);
    EXPECT_EQ(host.count("of_play_word_shuffling"), 1);
    EXPECT_EQ(host.count("of_play_word_no_more_move"), 0);
    EXPECT_EQ(cell({1, 1}).kind, 0);
}

// ---------------------------------------------------------------- success

// The leftover budget becomes line specials 0.1 s apart, after the win is celebrated: one per
// move left, or one per started 3 seconds left; each is worth the move bonus and costs a move
// or up to 3 seconds. Without budget only the specials already on the board fire.
TEST_F(PanelGameResultTest, SuccessBonusTable) {
    struct Case {
        const char* name;
        std::int64_t moves_left;
        std::int64_t time_left;  // a timed level when moves_left < 0
        int specials;
    };
    const Case cases[] = {
        {"1 s", -1, 1, 1}, {"3 s", -1, 3, 1}, {"4 s", -1, 4, 2}, {"7 s", -1, 7, 3}, {"10 s", -1, 10, 4},
        {"3 moves", 3, 0, 3}, {"no moves", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_of(plain_grid());
        if (c.moves_left < 0) {
            g->moves_total = 0;
            g->moves_left = 0;
            g->time_total = 60;
            g->time_left = c.time_left;
        } else {
            g->moves_left = c.moves_left;
        }
        // A special from the game, to fire with the bonus.
        BoardPicture::set_token(cell({8, 8}), "3c");
        b.of_init_symbol_single(8, 8);
        meet_targets();
        host.target_fly_delay_answer = 0.5f;
        host.clear();
        const std::int64_t score = targets().score;
        b.bonus_mode = true;
        b.do_finish_succ();
        EXPECT_EQ(host.count("of_set_input_on(false)"), 1);
        EXPECT_EQ(host.count("of_girl_win"), 1);

        // The win plays once the target pictures landed; the bonus 2.5 s after that.
        const double t0 = now();
        const auto seen = record({"of_play_win_complete"}, 2.9, t0);
        expect_times(times_of(seen, "of_play_win_complete"), {0.5});
        EXPECT_EQ(specials_on_board(), 1);
        EXPECT_FALSE(cell({8, 8}).fire_pending);
        step_seconds(0.1 + kFrameSlack);
        EXPECT_TRUE(cell({8, 8}).fire_pending);
        EXPECT_EQ(model().colours, 6);
        step_seconds(0.1 * (c.specials - 1) + kFrameSlack);
        EXPECT_EQ(specials_on_board(), 1 + c.specials);
        EXPECT_EQ(targets().score - score, 2000 * c.specials);
        EXPECT_EQ(host.count("of_jump_budget_labels"), c.specials);
        EXPECT_EQ(g->moves_left, 0);
        EXPECT_EQ(g->time_left, 0);
        EXPECT_EQ(targets().clear_steps, 0);

        // Then the clear step that fires them all.
        const double t1 = now();
        const double fired = seconds_until([this] { return targets().clear_steps > 0; }, 1.0);
        EXPECT_GT(fired, 0);
        EXPECT_LE(fired, (c.specials ? 0.6 : 0.5) + kFrameSlack) << (now() - t1);
        EXPECT_EQ(host.count("of_open_level_end"), 0);
        host.target_fly_delay_answer = 0;
    }
}

// Tapping to continue during the bonus stops the specials still to come, and the level-end
// flow follows 0.8 s after the result (the board fading) instead of after the bonus movie.
TEST_F(PanelGameResultTest, SkippingTheBonus) {
    struct Case {
        bool skip;
        int specials;
        double end_at;
    };
    for (const Case& c : {Case{false, 5, 3.0}, Case{true, 1, 0.8}}) {
        SCOPED_TRACE(c.skip);
        PanelGame& b = board_of(plain_grid());
        g->level_list = std::make_unique<LevelList>("001");
        g->level_list->entries.resize(3);
        g->level = 1;
        g->moves_left = 5;
        meet_targets();
        host.clear();
        host.skip_bonus_answer = false;
        b.bonus_mode = true;
        b.do_finish_succ();
        step_seconds(2.5 + kFrameSlack);
        EXPECT_EQ(specials_on_board(), 1);
        host.skip_bonus_answer = c.skip;
        step_seconds(0.5);
        EXPECT_EQ(specials_on_board(), c.specials);

        // The layer's tap-to-continue hands the level to the result.
        b.do_finish_result();
        EXPECT_EQ(host.count("of_play_bonus_time"), c.skip ? 0 : 1);
        const double t0 = now();
        const auto seen = record({"of_open_level_end"}, 3.5, t0);
        expect_times(times_of(seen, "of_open_level_end"), {c.end_at});
        if (c.skip) {
            EXPECT_LT(b.board_root->opacity(), 255);
        }
        EXPECT_EQ(g->player_items->lives, 5);
        host.skip_bonus_answer = false;
    }
}

// Each bonus step takes the first cell off the list it is given and hands the rest to the
// next step as a copy of its own: what becomes of the caller's list afterwards changes
// nothing.
TEST_F(PanelGameResultTest, TheBonusStepsOwnTheCellsStillToCome) {
    PanelGame& b = board_of(plain_grid());
    meet_targets();
    g->moves_left = 3;
    {
        std::vector<CellPos> cells = {{1, 1}, {2, 2}, {3, 3}};
        b.do_finish_succ_step2(cells);
        EXPECT_EQ(cells, (std::vector<CellPos>{{2, 2}, {3, 3}}));
        cells.assign({{7, 7}, {8, 8}});
    }
    step_seconds(0.2 + kFrameSlack);
    for (CellPos p : {CellPos{1, 1}, CellPos{2, 2}, CellPos{3, 3}}) {
        EXPECT_TRUE(cell(p).special == special_kind::row || cell(p).special == special_kind::column);
        EXPECT_TRUE(cell(p).fire_pending);
    }
    for (CellPos p : {CellPos{7, 7}, CellPos{8, 8}}) EXPECT_EQ(cell(p).special, special_kind::none);
    EXPECT_EQ(specials_on_board(), 3);
    EXPECT_EQ(g->moves_left, 0);
}

// A won level keeps the higher of the stored and the reached stars and best score (at least
// one star), unlocks the next level and saves the list.
TEST_F(PanelGameResultTest, StarsAndBestScoreKeepTheirMaxima) {
    struct Case {
        std::int64_t stored_stars, stored_best, stars, best;
        std::int64_t want_stars, want_best;
    };
    const Case cases[] = {
        {2, 5000, 1, 3000, 2, 5000},
        {1, 1000, 3, 9000, 3, 9000},
        {0, 0, 0, 10, 1, 10},
        {3, 100, 2, 800, 3, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        PanelGame& b = board_of(plain_grid());
        g->level_list = std::make_unique<LevelList>("001");
        LevelList& list = *g->level_list;
        list.entries.resize(3);
        for (std::size_t i = 0; i < 3; ++i) list.entries[i].number = static_cast<std::int64_t>(i) + 1;
        list.entries[0].unlocked = true;
        list.entries[1].unlocked = true;
        list.entries[1].stars = c.stored_stars;
        list.entries[1].best_score = c.stored_best;
        g->level = 2;
        meet_targets();
        targets().stars = c.stars;
        targets().best = c.best;
        step_seconds(0.1);  // a sound is not played twice within 0.05 s
        new_sounds();
        b.do_finish_result();
        EXPECT_EQ(list.entries[1].stars, c.want_stars);
        EXPECT_EQ(list.entries[1].best_score, c.want_best);
        EXPECT_GE(targets().stars, 1);
        EXPECT_TRUE(list.entries[2].unlocked);
        const std::vector<std::string> sounds = new_sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "quillopaz_sound/sound_succ.mp3"), 1);

        // The saved progress reads back the same.
        LevelList saved("001");
        saved.entries.resize(3);
        saved.of_load_progress();
        EXPECT_EQ(saved.entries[1].stars, c.want_stars);
        EXPECT_EQ(saved.entries[1].best_score, c.want_best);
        EXPECT_TRUE(saved.entries[2].unlocked);
        EXPECT_EQ(g->player_items->lives, 5);
    }
}

// ---------------------------------------------------------------- the continue relief

// Bugs are knocked off the board and timer bombs at 5 or less get 5 more moves; when anything
// changed the board locks and clears 1 s later, otherwise it is left as it was.
TEST_F(PanelGameResultTest, ContinueReliefTable) {
    struct Case {
        const char* name;
        const char* token;
        int timer;
        int kind_after;   // of the cell
        int timer_after;
        bool relief;      // the board locks and clears after 1 s
    };
    const Case cases[] = {
        {"a bug", "M", 0, cell_kind::empty, 0, true},
        {"a timer bomb at 5", "2t", 5, 2, 10, true},
        {"a timer bomb at 0", "2t", 0, 2, 5, true},
        {"a timer bomb at 6", "2t", 6, 2, 6, false},
        {"a move stone", "M", 0, cell_kind::stone, 0, false},
        {"nothing", "1", 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_of(plain_grid());
        Cell& target = cell({4, 4});
        BoardPicture::set_token(target, c.token);
        if (std::string(c.name) == "a bug") target.stone_variant = stone_variant::ghost;
        target.timer = c.timer;
        target.timer_hold = false;
        b.of_init_symbol_single(4, 4);
        b.input_locked = false;
        const std::int64_t steps = targets().clear_steps;
        b.do_continue_relief();
        EXPECT_EQ(target.kind, c.kind_after);
        EXPECT_EQ(target.timer, c.timer_after);
        if (target.special == special_kind::timer_bomb) {
            EXPECT_EQ(target.timer_hold, c.relief);
        }
        EXPECT_EQ(b.input_locked, c.relief);
        step_seconds(1.0 - 2.0 / 60);
        EXPECT_EQ(targets().clear_steps, steps);
        step_seconds(2.0 / 60 + kFrameSlack);
        EXPECT_EQ(targets().clear_steps, steps + (c.relief ? 1 : 0));
    }
}

// ---------------------------------------------------------------- the video gift box

// The gift box landing on its button enables it, marks it ready and lights it up.
TEST_F(PanelGameResultTest, TheVideoBoxArrivesAtItsButton) {
    PanelGame& b = board_of(plain_grid());
    b.on_video_box_arrived();  // no button: nothing
    EXPECT_FALSE(b.video_box_ready);

    eng::ui::Button* button = eng::ui::Button::make();
    button->set_name(PanelGame::kVideoBoxButton);
    button->set_enabled(false);
    eng::Node* slot = eng::Node::make();
    slot->set_name(PanelGame::kVideoBoxParent);
    slot->set_visible(false);
    button->add_child(slot);
    layer->add_child(button);
    new_sounds();
    b.on_video_box_arrived();
    EXPECT_TRUE(b.video_box_ready);
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(slot->visible());
    EXPECT_EQ(slot->child_count(), 1u);
    const std::vector<std::string> sounds = new_sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "quillopaz_sound/sound_add_charge.mp3"), 1);
}

}  // namespace
