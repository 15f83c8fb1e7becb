#pragma once
// FakeBoardHost: a BoardHost that records every call the board makes on its level scene, in
// order, as one line each: the operation's name, then its arguments in brackets separated by
// ","; a list argument is its entries joined by " " ("of_play_fail_bug_up(1:2 3:4)"). Tests
// compare the lines or count them; the answers the board reads are set in the fields below.
#include <string>
#include <vector>

#include "board/BoardHost.h"

namespace testsupport {

class FakeBoardHost : public BoardHost {
public:
    // ---- what the tests read and set ----
    std::vector<std::string> calls;
    // Answers of the operations that return something.
    bool skip_bonus_answer = false;
    float target_fly_delay_answer = 0;

    // Number of recorded calls of the operation `name` (any arguments).
    int count(const std::string& name) const;
    // The recorded calls as one text, a line each.
    std::string text() const;
    void clear() { calls.clear(); }

    // ---- BoardHost ----
    void of_girl_happy() override;
    void of_girl_happy_combo() override;
    void of_girl_happy_chain() override;
    void of_girl_cheer() override;
    void of_girl_hint() override;
    void of_girl_win() override;
    void of_girl_fail() override;
    void of_play_fail_bug_up(const std::vector<CellPos>& positions) override;
    void of_gift_notice() override;

    std::vector<std::string> of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                               const Cell* cell) override;
    void of_play_coin_add(int row, int col, int count) override;
    void of_refresh_counters() override;
    void of_refresh_target(bool animate, const std::string& picture) override;
    void of_warn_moves() override;
    void of_play_moves_left_added() override;
    void of_jump_budget_labels() override;
    void of_show_coin_award() override;
    float of_get_target_fly_delay() override;

    void of_play_word_praise() override;
    void of_play_word_shuffling() override;
    void of_play_word_no_more_move() override;
    void of_play_word_out_of_time() override;
    void of_play_word_no_more_match() override;
    void of_play_word_timer_bomb() override;
    void of_play_win_complete() override;
    void of_play_bonus_time() override;

    void of_refresh_panel_down() override;
    void of_refresh_charge_bar() override;

    bool skip_bonus() const override;
    void of_set_input_on(bool on) override;
    void of_open_continue_dialog() override;
    void of_open_level_end() override;

private:
    void record(std::string line) { calls.push_back(std::move(line)); }
};

}  // namespace testsupport
