/*
 * Turns the calls a board makes on its host into lines of text and does nothing else with them.
 * Each recording override formats its arguments and hands one line to record(), which appends it
 * to calls; count() and text() only read that list. Lines pile up until clear() is called, so a
 * test that looks at one step clears the list before it. Operations with a result answer from a
 * public field or from their own arguments.
 */
#include "tests/support/FakeBoardHost.h"

namespace testsupport {

namespace {

// Spelled out because std::to_string would print a bool as 1 or 0.
std::string flag(bool on) { return on ? "true" : "false"; }

std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace

// A line matches if it is the bare name or starts with the name and "(". The bracket keeps longer
// names apart: counting "of_girl_happy" does not pick up "of_girl_happy_combo".
int FakeBoardHost::count(const std::string& name) const {
    int n = 0;
    for (const auto& line : calls)
        if (line == name || line.rfind(name + "(", 0) == 0) ++n;
    return n;
}

// Every line ends with a newline, the last one too; without calls the text is empty.
std::string FakeBoardHost::text() const {
    std::string out;
    for (const auto& line : calls) out += line + "\n";
    return out;
}

void FakeBoardHost::of_girl_happy() { record("of_girl_happy"); }
void FakeBoardHost::of_girl_happy_combo() { record("of_girl_happy_combo"); }
void FakeBoardHost::of_girl_happy_chain() { record("of_girl_happy_chain"); }
void FakeBoardHost::of_girl_cheer() { record("of_girl_cheer"); }
void FakeBoardHost::of_girl_hint() { record("of_girl_hint"); }
void FakeBoardHost::of_girl_win() { record("of_girl_win"); }
void FakeBoardHost::of_girl_fail() { record("of_girl_fail"); }

// Positions are written as row:col in the order given. An empty list still leaves its brackets:
// "of_play_fail_bug_up()".
void FakeBoardHost::of_play_fail_bug_up(const std::vector<CellPos>& positions) {
    std::vector<std::string> cells;
    for (const CellPos& p : positions) cells.push_back(std::to_string(p.row) + ":" + std::to_string(p.col));
    record("of_play_fail_bug_up(" + join(cells) + ")");
}

void FakeBoardHost::of_gift_notice() { record("of_gift_notice"); }

// The cell is noted only as present or not and is never read through the pointer. Pictures "a" and
// "b" at row 2, column 3 without a cell give "of_fly_to_targets(a b,2,3,none)". The whole list
// goes back unchanged as the answer.
std::vector<std::string> FakeBoardHost::of_fly_to_targets(const std::vector<std::string>& pictures, int row,
                                                          int col, const Cell* cell) {
    record("of_fly_to_targets(" + join(pictures) + "," + std::to_string(row) + "," + std::to_string(col) + "," +
           (cell ? "cell" : "none") + ")");
    return pictures;
}

void FakeBoardHost::of_play_coin_add(int row, int col, int count) {
    record("of_play_coin_add(" + std::to_string(row) + "," + std::to_string(col) + "," + std::to_string(count) + ")");
}

void FakeBoardHost::of_refresh_counters() { record("of_refresh_counters"); }

// With an empty picture the comma stays, as in "of_refresh_target(true,)".
void FakeBoardHost::of_refresh_target(bool animate, const std::string& picture) {
    record("of_refresh_target(" + flag(animate) + "," + picture + ")");
}

void FakeBoardHost::of_warn_moves() { record("of_warn_moves"); }
void FakeBoardHost::of_play_moves_left_added() { record("of_play_moves_left_added"); }
void FakeBoardHost::of_jump_budget_labels() { record("of_jump_budget_labels"); }
void FakeBoardHost::of_show_coin_award() { record("of_show_coin_award"); }

// Recorded although it only returns a value, so each read of the delay adds a line that an
// expected text must include.
float FakeBoardHost::of_get_target_fly_delay() {
    record("of_get_target_fly_delay");
    return target_fly_delay_answer;
}

void FakeBoardHost::of_play_word_praise() { record("of_play_word_praise"); }
void FakeBoardHost::of_play_word_shuffling() { record("of_play_word_shuffling"); }
void FakeBoardHost::of_play_word_no_more_move() { record("of_play_word_no_more_move"); }
void FakeBoardHost::of_play_word_out_of_time() { record("of_play_word_out_of_time"); }
void FakeBoardHost::of_play_word_no_more_match() { record("of_play_word_no_more_match"); }
void FakeBoardHost::of_play_word_timer_bomb() { record("of_play_word_timer_bomb"); }
void FakeBoardHost::of_play_win_complete() { record("of_play_win_complete"); }
void FakeBoardHost::of_play_bonus_time() { record("of_play_bonus_time"); }

void FakeBoardHost::of_refresh_panel_down() { record("of_refresh_panel_down"); }
void FakeBoardHost::of_refresh_charge_bar() { record("of_refresh_charge_bar"); }

// A query, not a call the scene acts on: not recorded.
bool FakeBoardHost::skip_bonus() const { return skip_bonus_answer; }

// count("of_set_input_on") adds up switching on and off; to tell them apart, compare the full
// line.
void FakeBoardHost::of_set_input_on(bool on) { record("of_set_input_on(" + flag(on) + ")"); }
void FakeBoardHost::of_open_continue_dialog() { record("of_open_continue_dialog"); }
void FakeBoardHost::of_open_level_end() { record("of_open_level_end"); }

}  // namespace testsupport
