/*
 * Plays levels by sending touches and button taps to the running game, one engine tick at a time,
 * and writes a transcript while it checks the outcome. For each try, play() gets a level scene,
 * play_level() drives it to a result and run_level_end() answers the dialogs up to the next scene.
 * Both loops call press_dialog() once a frame; it keeps dialog_open_ and the dialog timers that
 * the board checks read afterwards. The per-level members are shared by the methods and must be
 * reset before a level starts. Limits in game time end each wait.
 */
#include "app/LevelPlayer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "app/BoardText.h"
#include "app/Format.h"
#include "board/PanelGame.h"
#include "core/DialogBase.h"
#include "core/GameApplication.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/DialogRankResult.h"
#include "frontend/DialogRankStart.h"
#include "frontend/DialogSevenDay.h"
#include "frontend/DialogSnowmanStart.h"
#include "frontend/DialogTreasureExit.h"
#include "frontend/DialogTreasureShow.h"
#include "frontend/PanelTopBar.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Random.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widget.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "scene/DialogAward.h"
#include "scene/DialogBuyLife.h"
#include "scene/DialogBuyMagic.h"
#include "scene/DialogContinue.h"
#include "scene/DialogLevelStart.h"
#include "scene/DialogPause.h"
#include "scene/DialogRate.h"
#include "scene/LayerGame.h"
#include "scene/PanelFinish.h"
#include "scene/PanelUp.h"

namespace {
using app_text::format;

// Ticks and the hand-kept timers (lock_idle_, the shifted opening time) advance by this same step,
// so the timers agree with the engine's clock.
constexpr double kFrame = GameApplication::kFrameInterval;
// The level-end flow's own dialogs, made from layouts (their roots' names), and the button
// that leads on in each.
struct LayoutDialog {
    // Compared with a node's name, since these dialogs are recognised by name and not by type.
    const char* root;
    const char* what;
    const char* button;
};
// classify() looks here before its DialogBase test, so an entry is recognised whatever its node's
// type is.
constexpr LayoutDialog kLayoutDialogs[] = {
    {"csb_dialog_finish_show_video_box", "video gift offer", "button_close"},
    {"dialog_succ_box_gift", "gift box", "button_clame"},
    {"nodecsb_dialog_box_treasure_get", "treasure reward", "button_close_treasure"},
};
constexpr const char* kSuccessNext = "button_next";
constexpr const char* kFailRetry = "button_retry";

std::string cell_text(CellPos p) { return std::to_string(p.row) + "," + std::to_string(p.col); }

// Null when no scene runs or the running one is not a level scene. The loops compare the result
// with the layer they hold to notice that the game has changed scenes, so they must ask again each
// frame rather than keep the answer.
LayerGame* running_layer() {
    eng::Scene* scene = eng::director().running_scene();
    if (scene == nullptr) return nullptr;
    return eng::as<LayerGame>(scene->child_by_name(LayerGame::kNodeName));
}

// A button that a finger could press now: shown, with every parent shown, and enabled.
eng::Node* pressable(eng::Node* root, const std::string& name) {
    // Null covers three cases alike: no such button, a hidden button or parent, and a disabled
    // widget. A node that is not a widget has no enabled state to ask, so being visible is enough
    // for it.
    eng::Node* node = TUI::of_find_by_name(root, name);
    if (node == nullptr || !node->visible_in_tree()) return nullptr;
    if (const auto* widget = eng::as<eng::ui::Widget>(node); widget != nullptr && !widget->enabled()) return nullptr;
    return node;
}

// Touches are sent in world coordinates, while cell_center() is converted here from the space of
// symbol_layer. The layer must have its board: nothing here tests for null.
eng::Vec2 world_of(LayerGame* layer, CellPos p) {
    PanelGame* board = layer->panel_game.get();
    return board->symbol_layer->to_world_space(board->cell_center(p.row, p.col));
}

}  // namespace

// What one look at the screen found. top_dialog() fills it anew each time, so whatever must last
// from frame to frame (since when the dialog is open, how often it was pressed) lives in the
// player's dialog_ members instead.
struct LevelPlayer::Dialog {
    eng::Node* node = nullptr;
    std::string what;                  // for the transcript
    std::vector<std::string> buttons;  // the first pressable one is pressed
    bool fail_dialog = false;
    bool continue_dialog = false;
    bool level_start = false;
    bool once = false;  // one press leads on by itself; the dialog may stay up meanwhile
};

namespace {

// What a node is when it is a dialog the player answers, and which button answers it.
bool classify(eng::Node* node, LayerGame* layer, std::string& what, std::vector<std::string>& buttons, bool& fail,
              bool& offer, bool& level_start, bool& once) {
    // The flags are cleared on each call, but what and buttons are written just on a match; after
    // a false return they hold whatever the caller put there.
    fail = offer = level_start = once = false;
    // The result dialog is known by its pointer, and this test comes first so that neither the
    // name table nor the type tests below can claim it with another button.
    if (PanelFinish* finish = layer->panel_finish.get(); finish != nullptr && node == finish->result_dialog) {
        what = finish->passed ? "success dialog" : "fail dialog";
        buttons = {finish->passed ? kSuccessNext : kFailRetry};
        fail = !finish->passed;
        once = true;
        return true;
    }
    for (const LayoutDialog& d : kLayoutDialogs) {
        if (node->name() == d.root) {
            what = d.what;
            buttons = {d.button};
            return true;
        }
    }
    // The coin bar is built as a dialog but is a bar on one (the level-start dialog's).
    if (!eng::is<DialogBase>(node) || eng::is<PanelTopBar>(node)) return false;
    // Fills both texts and returns true, so each case below can name its dialog and return in one
    // statement.
    auto answer = [&](const char* w, std::vector<std::string> b) {
        what = w;
        buttons = std::move(b);
        return true;
    };
    // The flag lets press_dialog() hold back the press while the player has no life.
    if (eng::is<DialogLevelStart>(node)) {
        level_start = once = true;
        return answer("level-start dialog", {DialogLevelStart::kButtonPlay});
    }
    // The player turns the offer of going on down, so a level that has failed moves on to its
    // loss. The flag makes press_dialog() read the reason of the loss when this dialog appears.
    if (eng::is<DialogContinue>(node)) {
        offer = once = true;
        return answer("continue dialog", {DialogContinue::kButtonClose});
    }
    if (eng::is<DialogTreasureExit>(node)) return answer("treasure warning", {DialogTreasureExit::kButtonYes});
    if (eng::is<DialogAward>(node)) return answer("award dialog", {DialogAward::kButtonClose});
    if (eng::is<DialogRate>(node)) return answer("rating dialog", {DialogRate::kButtonClose});
    // Two close buttons are listed because either may be the one showing; press_dialog() takes the
    // first that is pressable.
    if (eng::is<DialogBuyLife>(node))
        return answer("life dialog", {DialogBuyLife::kButtonClose, DialogBuyLife::kButtonCloseUnneeded});
    if (eng::is<DialogBuyMagic>(node)) return answer("booster purchase dialog", {DialogBuyMagic::kButtonClose});
    if (eng::is<DialogPause>(node)) return answer("pause dialog", {DialogPause::kButtonClose});
    if (eng::is<DialogRankStart>(node)) return answer("race start dialog", {DialogRankStart::kButtonContinue});
    if (eng::is<DialogSnowmanStart>(node)) return answer("snowman start dialog", {DialogSnowmanStart::kButtonContinue});
    if (eng::is<DialogSevenDay>(node)) return answer("seven-day reward", {DialogSevenDay::kButtonGetOne});
    if (eng::is<DialogTreasureShow>(node))
        return answer("treasure dialog", {DialogTreasureShow::kButtonContinue, DialogTreasureShow::kButtonClose});
    if (eng::is<DialogRankResult>(node))
        return answer("race result dialog", {DialogRankResult::kButtonCollect, DialogRankResult::kButtonClose});
    // Any other dialog gets its kind as its name and a button name to try. If that button does not
    // turn up, press_dialog() reports the dialog as stuck, so a new dialog with another button
    // needs its own case above.
    return answer(node->kind(), {"button_close"});
}

}  // namespace

// The stream is held by reference, so it must outlive the player.
LevelPlayer::LevelPlayer(PlayerOptions options, std::ostream& out) : o_(std::move(options)), out_(out) {}

double LevelPlayer::now() const { return eng::clock().now(); }

// Quiet mode drops these lines. Text that must appear in both modes, such as a level's result line
// or a picture that could not be written, goes to out_ directly.
void LevelPlayer::say(const std::string& line) {
    if (!o_.quiet) out_ << line << "\n";
}

// The hook runs after the tick and sees the layer as the tick left it; it gets null while no level
// scene runs.
bool LevelPlayer::frame() {
    eng::director().tick(kFrame);
    if (o_.after_frame) o_.after_frame(running_layer());
    return true;
}

// The condition is tested before the deadline, so one that already holds runs no frame, one that
// comes true on the last frame still counts, and with 0 seconds it is tested once. These ticks go
// straight to the director and do not call the after_frame hook.
bool LevelPlayer::run_until(double seconds, const std::function<bool()>& done) {
    const double end = eng::clock().now() + seconds;
    while (!done()) {
        if (eng::clock().now() >= end) return false;
        eng::director().tick(kFrame);
    }
    return true;
}

// Reads what the game has saved into fresh objects and compares them with the ones in memory; each
// difference becomes one line, and an empty list means they agree. The held objects are just read,
// so the check does not disturb the next level.
std::vector<std::string> LevelPlayer::saved_state_problems() {
    std::vector<std::string> problems;
    if (g == nullptr) return problems;
    if (const PlayerItems* held = g->player_items.get()) {
        const std::string saved = TF::read_string(held->file_name);
        // So short a text is taken as nothing saved, and the comparison is skipped; it would
        // otherwise report each value as different.
        if (saved.size() < 20) {
            problems.push_back("no holdings saved in " + held->file_name);
        } else {
            // A separate object with the same file name: loading into the held one would overwrite
            // the very values to compare with.
            PlayerItems read;
            read.file_name = held->file_name;
            read.of_load();
            // Both values are widened to 64 bits, so one format serves counters of different
            // types.
            auto same = [&](const char* what, std::int64_t a, std::int64_t b) {
                if (a != b) problems.push_back(format("holdings: %s %lld saved, %lld held", what, static_cast<long long>(a),
                                                   static_cast<long long>(b)));
            };
            same("coins", read.coins, held->coins);
            same("lives", read.lives, held->lives);
            same("second balance", read.second_balance, held->second_balance);
            same("unlimited lives until", read.unlimited_life_end, held->unlimited_life_end);
            // The loop ends with the shorter list and skips a slot that is empty on either side,
            // so both pointers are valid when their counts are read.
            for (std::size_t i = 0; i < held->magic_tools.size() && i < read.magic_tools.size(); ++i)
                if (held->magic_tools[i] && read.magic_tools[i])
                    same(held->magic_tools[i]->name.c_str(), read.magic_tools[i]->count, held->magic_tools[i]->count);
        }
    }
    if (const LevelList* held = g->level_list.get()) {
        // The entries come from the asset first and the saved progress is loaded onto them, so the
        // order of these two calls matters.
        LevelList read(held->model_id());
        read.of_init_from_asset();
        read.of_load_progress();
        // With different lengths the same index need not mean the same level, so the lengths alone
        // are reported.
        if (read.entries.size() != held->entries.size()) {
            problems.push_back(format("progress: %zu levels read back, %zu held", read.entries.size(), held->entries.size()));
        } else {
            for (std::size_t i = 0; i < held->entries.size(); ++i) {
                const LevelEntry& a = read.entries[i];
                const LevelEntry& b = held->entries[i];
                if (a.unlocked != b.unlocked || a.stars != b.stars || a.best_score != b.best_score)
                    problems.push_back(format("progress of level %zu: saved %s, %lld stars, best %lld; held %s, %lld stars, "
                                           "best %lld",
                                           i + 1, a.unlocked ? "unlocked" : "locked", static_cast<long long>(a.stars),
                                           static_cast<long long>(a.best_score), b.unlocked ? "unlocked" : "locked",
                                           static_cast<long long>(b.stars), static_cast<long long>(b.best_score)));
            }
        }
    }
    return problems;
}

// ---------------------------------------------------------------- dialogs

bool LevelPlayer::top_dialog(LayerGame* layer, Dialog& dialog) const {
    // The scan goes on after a match and each later match replaces the earlier one. With a life
    // dialog open inside the level-start dialog, the level-start dialog is stored first, then the
    // life dialog, which is the one returned.
    bool found = false;
    // The layer's children in drawing order; inside a dialog every node, since dialogs open
    // on dialogs. The last one found is drawn on top.
    std::function<void(eng::Node*, bool)> scan = [&](eng::Node* parent, bool inside) {
        for (eng::Node* child : parent->children()) {
            // A hidden node is skipped with all it contains, so a dialog under a hidden parent is
            // not answered.
            if (!child->visible()) continue;
            // A fresh value for each child, so the texts of a node tried before cannot leak into
            // this one.
            Dialog d;
            bool offer = false, level_start = false, once = false;
            if (classify(child, layer, d.what, d.buttons, d.fail_dialog, offer, level_start, once)) {
                d.node = child;
                d.continue_dialog = offer;
                d.level_start = level_start;
                d.once = once;
                dialog = d;
                found = true;
                scan(child, true);
            } else if (inside) {
                // Nodes that are no dialogs are searched just inside a dialog. Of the layer itself
                // the direct children are tested, which spares a walk through the whole board each
                // frame.
                scan(child, true);
            }
        }
    };
    scan(layer, false);
    return found;
}

// Looks at the topmost dialog and presses its button when the time has come. True means that a
// dialog is open, not that it was pressed. A dialog that does not yield is reported through
// dialog_stuck_, which the caller must test after each call.
bool LevelPlayer::press_dialog(LayerGame* layer, Follow follow, LevelResult& result, bool& at_fail_dialog) {
    Dialog d;
    waiting_for_life_ = false;
    dialog_open_ = top_dialog(layer, d);
    if (!dialog_open_) {
        // Forgetting the node makes a dialog that opens again later count as new, even if it is
        // the same node.
        dialog_node_ = nullptr;
        return false;
    }
    // Another dialog is on top than a frame ago: its reaction time and its count of presses start
    // from zero. A time of -1 stands for not pressed yet.
    if (d.node != dialog_node_) {
        dialog_node_ = d.node;
        dialog_since_ = now();
        dialog_pressed_at_ = -1;
        dialog_presses_ = 0;
        // The title tells a bug and the clock apart, but anything else would read as out of moves.
        // A timer bomb already noted by note_failure_start() is therefore kept.
        if (d.continue_dialog && g != nullptr) {
            // The board names the loss in the title it hands the continue dialog.
            if (g->message == "fail_bug_escape") fail_reason_ = "a bug escaped";
            else if (g->message == "fail_time_out") fail_reason_ = "out of time";
            else if (fail_reason_ != "a timer bomb went off") fail_reason_ = "out of moves";
        }
    }
    // Retry is the one answer given to the fail dialog. With any other follow nothing is pressed,
    // and run_level_end() ends the level when it sees at_fail_dialog.
    if (d.fail_dialog) {
        at_fail_dialog = true;
        if (follow != Follow::retry) {
            say("   fail dialog: no try left; the player leaves the level");
            return true;
        }
    }
    // Without a life the level-start dialog's play only offers lives for coins: the player
    // waits for the next life instead.
    waiting_for_life_ = d.level_start && !has_a_life();
    if (waiting_for_life_) {
        // This branch is taken each frame of the wait, so the flag keeps the line from being
        // repeated.
        if (!life_wait_said_) {
            life_wait_said_ = true;
            say("   level-start dialog: no life left; the player waits for the next one");
        }
        // Moving the start along keeps the wait from counting as a stuck dialog. Once a life is
        // there, the player still takes the usual reaction time before pressing.
        dialog_since_ = now();
        return true;
    }
    if (now() - dialog_since_ < kReactionSeconds) return true;
    // These dialogs get one press. A second could reach the game while it is already leading on,
    // so from here on the player just watches how long the dialog stays.
    if (d.once && dialog_presses_ > 0) {
        // Pressed: it leads on by itself; a dialog that does not within the stuck time is.
        if (now() - dialog_pressed_at_ > kStuckSeconds)
            dialog_stuck_ = format("the %s was still open %.0f s after its %s was pressed", d.what.c_str(), kStuckSeconds,
                                d.buttons.front().c_str());
        return true;
    }
    // A dialog still open after a press may be busy with it (coins flying, a box opening):
    // the player looks again later each time.
    if (dialog_pressed_at_ >= 0 &&
        now() - dialog_pressed_at_ < kReactionSeconds * static_cast<double>(1 << std::min(dialog_presses_, 6)))
        return true;

    eng::Node* button = nullptr;
    std::string name;
    // The order of the list is the order of preference: the first button that can be pressed wins.
    for (const std::string& b : d.buttons) {
        if ((button = pressable(d.node, b)) != nullptr) {
            name = b;
            break;
        }
    }
    // A dialog may still be opening, so no button yet is not a fault at once. It becomes one after
    // the stuck time if nothing was ever pressed; after a press, missing buttons may mean that the
    // dialog is closing, and the caller's time limits apply.
    if (button == nullptr) {
        if (now() - dialog_since_ > kStuckSeconds && dialog_presses_ == 0) {
            dialog_stuck_ = format("the %s showed none of its buttons to press for %.0f s", d.what.c_str(), kStuckSeconds);
        }
        return true;
    }
    // Tested before the press, so a dialog gets at most kMaxPresses taps.
    if (dialog_presses_ >= kMaxPresses) {
        dialog_stuck_ = format("the %s was still open after %d presses of %s", d.what.c_str(), dialog_presses_, name.c_str());
        return true;
    }
    say("   " + d.what + ": presses " + name);
    // This time and the count set the wait before the next look: 2 reaction times after the first
    // press, 4 after the second, and 64 from the sixth on, where the shift is capped.
    dialog_pressed_at_ = now();
    ++dialog_presses_;
    eng::ui::tap(button);
    return true;
}

// Without holdings there is nothing to wait for, so the answer is yes. With no lives it depends on
// the wall clock: for a timer started at 1000 and a period of 600 it is yes from 1600 on, although
// the lives count still reads 0.
bool LevelPlayer::has_a_life() const {
    const PlayerItems* holdings = g != nullptr ? g->player_items.get() : nullptr;
    if (holdings == nullptr || holdings->lives > 0 || holdings->is_life_unlimited()) return true;
    // The refill adds one when the dialog's play asks for it.
    return eng::clock().wall_seconds() - holdings->life_timer_start >= holdings->life_period;
}

// ---------------------------------------------------------------- the board's state

bool LevelPlayer::board_pending(LayerGame* layer) const {
    // Tells watch_lock() whether a locked board has a reason to be locked: an open dialog, a
    // panel, a running effect, flight, fall or action. It reads dialog_open_, so press_dialog()
    // must have run in the same frame.
    const PanelGame* b = layer->panel_game.get();
    if (b == nullptr) return false;
    return dialog_open_ || layer->panel_finish != nullptr || layer->target_panel != nullptr || b->drop_mode ||
           b->pending_effects > 0 || b->pending_flights > 0 || b->fall_match_pending || b->wheel_cells_pending > 0 ||
           (b->board_root != nullptr && b->board_root->running_action_count() > 0);
}

// Strict on purpose: a touch made while any of these holds could be swallowed or could disturb a
// sequence, and the transcript would then show a move that the board did not take.
bool LevelPlayer::ready_for_move(LayerGame* layer) const {
    const PanelGame* b = layer->panel_game.get();
    if (b == nullptr || g == nullptr || !layer->started || !layer->input_on || dialog_open_) return false;
    if (b->input_locked || b->bonus_mode || b->result_done || !b->fail_allowed || layer->panel_finish) return false;
    // A total below 1 means that the level has no such budget. With 20 moves in total and 0 left
    // the answer is no; with a total of 0 the moves left are not looked at, and the same goes for
    // the time below.
    if (g->moves_total >= 1 && g->moves_left < 1) return false;
    if (g->time_total >= 1 && g->time_left < 1) return false;
    return true;
}

// True once the board can be shown after a move: it waits for the next one, or play has gone over
// to a bonus, a result, a failure or a dialog. Without the later cases the state after a last move
// would stay pending.
bool LevelPlayer::settled(LayerGame* layer) const {
    const PanelGame* b = layer->panel_game.get();
    if (b == nullptr) return true;
    return ready_for_move(layer) || b->bonus_mode || b->result_done || !b->fail_allowed || layer->panel_finish ||
           dialog_open_;
}

// Call it once a frame: each call with an unexplained lock adds one frame's time. Any frame that
// is unlocked or has something pending sets the sum back to 0, so it measures one unbroken
// stretch.
void LevelPlayer::watch_lock(LayerGame* layer, LevelResult& result, bool& stuck) {
    const PanelGame* b = layer->panel_game.get();
    if (b == nullptr) return;
    const bool locked = b->input_locked || !layer->input_on;
    if (locked && !board_pending(layer)) {
        lock_idle_ += kFrame;
    } else {
        lock_idle_ = 0;
    }
    // Kept for locks below the limit too, so the result shows how close the level came to being
    // stuck.
    result.longest_lock = std::max(result.longest_lock, lock_idle_);
    if (lock_idle_ > kStuckSeconds) {
        stuck = true;
        result.faults.push_back(format("the board stayed locked for %.0f s of game time with nothing pending "
                                    "(input %s, board %s, bonus %d, result %d, fail allowed %d, %lld moves and %lld s left)",
                                    kStuckSeconds, layer->input_on ? "on" : "off", b->input_locked ? "locked" : "unlocked",
                                    b->bonus_mode, b->result_done, b->fail_allowed,
                                    static_cast<long long>(g ? g->moves_left : 0),
                                    static_cast<long long>(g ? g->time_left : 0)));
    }
}

void LevelPlayer::note_failure_start(LayerGame* layer) {
    const PanelGame* b = layer->panel_game.get();
    // Works once a level, at the first frame on which the board no longer allows failure.
    // fail_seen_ keeps later frames from replacing the reason with a state that has moved on.
    if (fail_seen_ || b == nullptr || b->fail_allowed || g == nullptr || !g->level_model) return;
    // A passed level is not a failure, whatever the board allows.
    if (g->level_targets && g->level_targets->is_passed()) return;
    fail_seen_ = true;
    // The failure sequence has just started: the state it started from says why (the
    // continue dialog's title, when it opens, has the last word).
    LevelModel& m = *g->level_model;
    // The order decides when several causes hold: a bomb that goes off on the last move leaves 0
    // moves as well, and is reported as the bomb. The last case is what remains when no other
    // cause is found.
    if (!m.of_get_expired_timers().empty()) fail_reason_ = "a timer bomb went off";
    else if (g->moves_total >= 1 && g->moves_left < 1) fail_reason_ = "out of moves";
    else if (g->time_total >= 1 && g->time_left < 1) fail_reason_ = "out of time";
    else if (m.rules && m.rules->of_find_move().empty()) fail_reason_ = "no possible move after reshuffling";
    else fail_reason_ = "a bug escaped";
}

// ---------------------------------------------------------------- output

void LevelPlayer::print_state(LayerGame* layer) {
    if (o_.quiet || g == nullptr || !g->level_model) return;
    out_ << board_text::board(*g->level_model, "   ");
    std::string budget;
    if (g->moves_total >= 1) {
        budget = format("%lld of %lld moves left", static_cast<long long>(g->moves_left),
                     static_cast<long long>(g->moves_total));
        // Bonus moves are shown apart, as in "12 of 20 moves left (+3)".
        if (g->bonus_moves > 0) budget += format(" (+%lld)", static_cast<long long>(g->bonus_moves));
    } else {
        budget = format("%lld of %lld s left", static_cast<long long>(g->time_left), static_cast<long long>(g->time_total));
    }
    const std::string targets = g->level_targets ? board_text::targets(*g->level_targets) : "none";
    out_ << "   " << budget << "; score " << (g->level_targets ? g->level_targets->score : 0) << "; targets " << targets
         << "\n";
}

void LevelPlayer::save_picture(const LevelResult& result, int move) {
    // After one failed write the rest of the run skips pictures, so the message below is printed
    // once.
    if (o_.png_dir.empty() || png_failed_) return;
    eng::Scene* scene = eng::director().running_scene();
    if (scene == nullptr) return;
    const eng::Size size = eng::director().visible_size();
    eng::RenderTexture* picture = eng::RenderTexture::make(size.width, size.height);
    if (picture == nullptr) return;
    picture->begin_with_clear({0, 0, 0, 1});
    picture->draw(scene);
    picture->end();
    // The try appears from the second on: level 7, move 3 gives level_007_move_003.png, and on try
    // 2 level_007_try2_move_003.png. A retry thus does not overwrite the pictures of the try
    // before.
    const std::string name = result.attempt > 1 ? format("level_%03d_try%d_move_%03d.png", result.level, result.attempt, move)
                                                : format("level_%03d_move_%03d.png", result.level, move);
    // The picture folder is the host's, outside the game's writable folder: the host writes
    // the encoded picture itself.
    const std::string path = (std::filesystem::path(o_.png_dir) / name).string();
    std::vector<std::uint8_t> bytes;
    bool saved = picture->image().encode_png(bytes);
    if (saved) {
        // Written under another name and then renamed, so a file with the final name is a complete
        // picture even if the run is cut short while writing.
        const std::string part = path + ".part";
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes; the state is tested afterwards so that a failure at that
        // point, such as a full disk, is noticed.
        file.close();
        std::error_code ec;
        // The comma runs the rename first and then tests its error code; the rename is not tried
        // at all when writing failed.
        saved = file.good() && (std::filesystem::rename(part, path, ec), !ec);
        if (!saved) std::filesystem::remove(part, ec);
    }
    if (!saved) {
        png_failed_ = true;
        out_ << "game_host: cannot write the picture " << path << "; no more pictures are saved\n";
    }
}

// ---------------------------------------------------------------- moves

bool LevelPlayer::booster_tutorial_step(LayerGame* layer) {
    // True means that this call did something in place of an ordinary move. The tutorial takes two
    // calls: one presses the tool's button, and a later one, when the tool is selected, touches
    // the cell.
    LevelModel* m = g->level_model.get();
    if (m == nullptr || m->helping_magic.empty() || !g->player_items) return false;
    MagicTool* tool = g->player_items->of_get_magic(m->helping_magic);
    // Without one the tutorial ends at the first touch, which the move below makes.
    if (tool == nullptr || tool->count < 1) return false;
    if (!tool->selected) {
        // If the presses do not select the tool, the limit makes the player fall back to an
        // ordinary move.
        if (tool->button == nullptr || booster_presses_ >= kMaxPresses) return false;
        ++booster_presses_;
        say("   booster tutorial: presses the " + tool->name + " button");
        eng::ui::tap(tool->button);
        return true;
    }
    // The first listed point that lies on the board is touched. The move is numbered for the
    // transcript, but it is not added to the level's counted moves, and no line of the moves file
    // is used up.
    for (const CellPos& p : m->helping_magic_points) {
        if (!m->is_inside(p)) continue;
        ++moves_made_;
        say(format("-- move %d (booster tutorial): the %s on %s", moves_made_, tool->name.c_str(), cell_text(p).c_str()));
        eng::events().touch_began(1, world_of(layer, p));
        frame();
        eng::events().touch_ended(1, world_of(layer, p));
        return true;
    }
    return false;
}

// Makes one move and may run a few frames doing so. It expects ready_for_move() to have just said
// yes, which also covers g being set.
void LevelPlayer::play_move(LayerGame* layer, LevelResult& result) {
    LevelModel* m = g->level_model.get();
    PanelGame* board = layer->panel_game.get();
    if (m == nullptr || board == nullptr) return;
    if (booster_tutorial_step(layer)) return;

    // A scripted line comes first, and the hint steps in when there is none. A line may also ask
    // for the hint itself; the transcript then still names the line as the source.
    PlayMove move;
    std::string source = "hint";
    if (script_next_ < script_.size()) {
        move = script_[script_next_];
        source = "line " + std::to_string(move.line);
    } else if (!script_.empty() && !script_ran_out_said_) {
        script_ran_out_said_ = true;
        say("   the moves file has no more moves for this level: the hint plays on");
    }
    if (move.kind == PlayMove::Kind::hint) {
        const std::vector<CellPos> found = m->rules ? m->rules->of_find_move() : std::vector<CellPos>{};
        if (found.empty()) {
            // The time of the first fruitless search is kept, and play_level() gives up when it
            // lies too far back. Returning here leaves script_next_ alone, so a line that asks for
            // the hint is tried again.
            if (no_move_since_ < 0) no_move_since_ = now();
            return;
        }
        move.a = found[0];
        move.kind = PlayMove::Kind::tap;
        // Two cells or more make a swap of the first two; a single one is a special to be tapped.
        if (found.size() >= 2) {
            move.b = found[1];
            move.kind = PlayMove::Kind::swap;
        }
    }
    no_move_since_ = -1;
    // The line is used up here, once it is certain that there is a move to make, even if the board
    // then refuses it.
    if (script_next_ < script_.size()) ++script_next_;
    ++moves_made_;

    std::string line = format("-- move %d (%s): %s", moves_made_, source.c_str(), move.text().c_str());
    // The target cell is tested for a swap alone, since a tap does not use it. No touch is sent,
    // yet the move keeps its number, so play_level() prints the board after it.
    if (!m->is_inside(move.a) || (move.kind == PlayMove::Kind::swap && !m->is_inside(move.b))) {
        say(line + " -> off the board, not played");
        return;
    }
    const std::int64_t used = g->moves_used;
    if (move.kind == PlayMove::Kind::swap) {
        // A finger down on one cell, sliding onto its neighbour, lifted there.
        eng::events().touch_began(1, world_of(layer, move.a));
        // A frame between the touch events gives the game time to act on each one before the next
        // arrives.
        frame();
        eng::events().touch_moved(1, world_of(layer, move.b));
        frame();
        eng::events().touch_ended(1, world_of(layer, move.b));
    } else {
        // Two quick taps on the cell: a special that fires where it stands.
        for (int tap = 0; tap < 2; ++tap) {
            if (tap == 1) frame();
            eng::events().touch_began(1, world_of(layer, move.a));
            frame();
            eng::events().touch_ended(1, world_of(layer, move.a));
        }
    }
    // Whether the board took the move is read from its own counter, compared with the value before
    // the touches. Otherwise a locked board is reported as a rejection and an unlocked one as no
    // effect.
    const bool accepted = g->moves_used != used;
    if (accepted) ++result.moves;
    say(line + (accepted ? " -> played" : board->input_locked ? " -> rejected by the board" : " -> nothing happened"));
}

// ---------------------------------------------------------------- a level

LayerGame* LevelPlayer::open_directly(int level, LevelResult& result) {
    if (g == nullptr) return nullptr;
    // As the level map does once its level-start dialog said play.
    g->message = LayerGame::kMessageFromMap;
    // Levels are counted from 1 here and from 0 in of_start(): level 5 is started as 4. Any return
    // but 1 is a failure.
    if (g->of_start(level - 1) != 1) {
        // The message was set for a scene that will not be made, so it must not stay for whoever
        // reads it next.
        g->message.clear();
        // The path is just for the report; the range test keeps a level number outside the list
        // from being used as an index.
        std::string path;
        if (g->level_list && level >= 1 && static_cast<std::size_t>(level) <= g->level_list->entries.size())
            path = g->level_list->entries[static_cast<std::size_t>(level - 1)].path;
        result.reason = "its level file " + path + " is missing or broken";
        return nullptr;
    }
    eng::director().replace_scene(LayerGame::createScene());
    // The layer is looked up after two frames, so that the change of scene has taken place and the
    // new scene runs.
    frame();
    frame();
    LayerGame* layer = running_layer();
    if (layer == nullptr) result.reason = "the level scene could not be made";
    return layer;
}

void LevelPlayer::play_level(LayerGame* layer, LevelResult& result) {
    // Not const, as frames spent waiting for a life move it forward. The limit for the whole level
    // counts from here, while the reported seconds count from the start of play.
    double opened = now();
    // One player plays all levels and tries, so everything it remembers about a level is reset
    // here. A new per-level member belongs in this block, or it carries over into the next try.
    lock_idle_ = 0;
    no_move_since_ = -1;
    fail_reason_.clear();
    fail_seen_ = false;
    dialog_node_ = nullptr;
    dialog_open_ = false;
    dialog_stuck_.clear();
    waiting_for_life_ = false;
    life_wait_said_ = false;
    moves_made_ = 0;
    booster_presses_ = 0;
    script_next_ = 0;
    script_ran_out_said_ = false;

    if (!o_.quiet && g != nullptr && g->level_model) {
        const LevelModel& m = *g->level_model;
        std::string budget = g->moves_total >= 1 ? format("%lld moves", static_cast<long long>(g->moves_total))
                                                 : format("%lld s", static_cast<long long>(g->time_total));
        const LevelTargets* t = g->level_targets.get();
        out_ << format("== level %d of set %s, try %d: %d x %d, %d colours, %s; stars at %lld, %lld, %lld\n", result.level,
                    g->level_model_id.c_str(), result.attempt, m.rows, m.cols, m.colours, budget.c_str(),
                    static_cast<long long>(t ? t->star1 : 0), static_cast<long long>(t ? t->star2 : 0),
                    static_cast<long long>(t ? t->star3 : 0));
    }

    // Returns nothing, so "return give_up(...)" records the reason and leaves play_level() in one
    // statement. The level then counts as not having reached a result.
    auto give_up = [&](const std::string& why) {
        result.end = LevelResult::End::unplayable;
        result.reason = why;
    };

    // The opening: dialogs, the target panel, until play starts.
    const eng::Node* target_panel = nullptr;
    double target_since = 0;
    while (!layer->started) {
        if (running_layer() != layer) return give_up("the level scene went away before play started");
        bool at_fail = false;
        press_dialog(layer, Follow::leave, result, at_fail);
        if (!dialog_stuck_.empty()) return give_up(dialog_stuck_);
        // While a dialog is open, it is dealt with first and the panel waits.
        if (layer->target_panel != nullptr && !dialog_open_) {
            // A panel seen for the first time starts its reaction time; the pointer tells a new
            // panel from the one already waiting.
            if (layer->target_panel != target_panel) {
                target_panel = layer->target_panel;
                target_since = now();
            } else if (now() - target_since >= kReactionSeconds) {
                if (eng::Node* button = pressable(layer->target_panel, LayerGame::kButtonTarget)) {
                    say("   target panel: presses " + std::string(LayerGame::kButtonTarget));
                    eng::ui::tap(button);
                }
                // Set whether or not the button could be pressed. The time lies in the future, so
                // the difference above is negative and the panel is left alone for at least the
                // stuck time.
                target_since = now() + kStuckSeconds;  // once; it closes by itself too
            }
        }
        // Waiting for a life does not count against the opening.
        if (waiting_for_life_) opened += kFrame;
        if (now() - opened > kOpeningSecondsCap)
            return give_up(format("play did not start within %.0f s of the level's scene", kOpeningSecondsCap));
        frame();
    }
    // The board before the first move, hence picture number 0.
    print_state(layer);
    save_picture(result, 0);

    const double started = now();
    // A move is printed later than it is made: the flag waits until settled() says that the
    // falling and matching it caused are over.
    bool print_pending = false;
    double ready_since = -1;
    // The order inside a turn matters. The reason of a failure is noted before the finish panel
    // ends the loop, and press_dialog() comes before settled(), watch_lock() and ready_for_move(),
    // which use the dialog_open_ it sets.
    for (;;) {
        if (running_layer() != layer) return give_up("the level scene was replaced during play");
        if (!layer->panel_game || g == nullptr) return give_up("the level scene lost its board");
        note_failure_start(layer);
        if (layer->panel_finish) break;
        bool at_fail = false;
        press_dialog(layer, Follow::leave, result, at_fail);
        if (!dialog_stuck_.empty()) return give_up(dialog_stuck_);
        if (print_pending && settled(layer)) {
            print_pending = false;
            print_state(layer);
            save_picture(result, moves_made_);
        }
        bool stuck = false;
        watch_lock(layer, result, stuck);
        if (stuck) return give_up("the board got stuck");
        if (ready_for_move(layer)) {
            // The board must stay ready for the whole delay; a frame that is not ready starts the
            // delay again.
            if (ready_since < 0) ready_since = now();
            if (now() - ready_since >= kMoveDelay) {
                // The move number tells whether anything was played. Pressing a booster's button
                // or finding no hint leaves it unchanged, and then there is nothing new to print.
                const int before = moves_made_;
                play_move(layer, result);
                ready_since = -1;
                if (moves_made_ != before) print_pending = true;
                if (no_move_since_ >= 0 && now() - no_move_since_ > kStuckSeconds)
                    return give_up(format("the board took touches but its hint found no move for %.0f s", kStuckSeconds));
            }
        } else {
            ready_since = -1;
        }
        if (now() - opened > kLevelSecondsCap)
            return give_up(format("no result within %.0f s of game time", kLevelSecondsCap));
        frame();
    }

    // The board handed the level over to the level-end flow: the result is decided.
    result.seconds = now() - started;
    const LevelTargets* t = g->level_targets.get();
    // The finish panel decides between won and lost; stars and score are copied as they stand and
    // do not change that.
    const bool passed = layer->panel_finish->passed;
    result.end = passed ? LevelResult::End::won : LevelResult::End::lost;
    result.stars = t ? t->stars : 0;
    result.score = t ? t->score : 0;
    result.coins = layer->panel_up ? layer->panel_up->level_coins : 0;
    // A loss whose start was not noticed still gets a reason.
    if (!passed) result.reason = fail_reason_.empty() ? "lost" : fail_reason_;
    // The picture of the last move is still due if the board went to its end before settling;
    // otherwise it has been saved. The text state is printed in either case, as the final one.
    if (print_pending) save_picture(result, moves_made_);
    print_state(layer);
}

// Returns the level scene that follows. Null stands for several ends: the player leaves at the
// fail dialog, the flow got stuck, or the next screen is no level scene.
LayerGame* LevelPlayer::run_level_end(LayerGame* layer, Follow follow, LevelResult& result) {
    const double start = now();
    double last_dialog = start;
    // The timers kept from play belong to another phase; without this reset a dialog already known
    // would be treated as long open.
    dialog_node_ = nullptr;
    dialog_stuck_.clear();
    for (;;) {
        LayerGame* current = running_layer();
        if (current != layer) {
            // The next screen: let the old one go before anything is measured.
            frame();
            frame();
            // Asked again after the two frames, because the scene that runs now is the one to hand
            // on.
            return running_layer();
        }
        bool at_fail = false;
        const bool open = press_dialog(layer, follow, result, at_fail);
        if (at_fail && follow != Follow::retry) return nullptr;
        if (!dialog_stuck_.empty()) {
            result.faults.push_back("level end: " + dialog_stuck_);
            return nullptr;
        }
        // Time without a dialog is measured from the last frame that had one, so a long chain of
        // dialogs is not taken for a standstill. The limit below covers the chain as a whole,
        // including a wait for a life.
        if (open) last_dialog = now();
        if (now() - last_dialog > kStuckSeconds) {
            result.faults.push_back(format("level end: the level-end flow showed nothing to press for %.0f s", kStuckSeconds));
            return nullptr;
        }
        if (now() - start > kEndingSecondsCap) {
            result.faults.push_back(format("level end: the level-end flow led to no next screen within %.0f s", kEndingSecondsCap));
            return nullptr;
        }
        frame();
    }
}

void LevelPlayer::finish_level(LevelResult& r) {
    std::string line = format("level %d", r.level);
    if (r.attempt > 1) line += format(" (try %d)", r.attempt);
    switch (r.end) {
        case LevelResult::End::won:
            line += format(": won, %lld stars, score %lld, %lld coins, %d %s, %.1f s", static_cast<long long>(r.stars),
                        static_cast<long long>(r.score), static_cast<long long>(r.coins), r.moves,
                        r.moves == 1 ? "move" : "moves", r.seconds);
            break;
        case LevelResult::End::lost:
            // No stars on a loss: the score may have passed star marks, but a lost level earns none.
            line += format(": lost (%s), score %lld, %d %s, %.1f s", r.reason.c_str(),
                        static_cast<long long>(r.score), r.moves,
                        r.moves == 1 ? "move" : "moves", r.seconds);
            break;
        default: line += ": not played to its end: " + r.reason; break;
    }
    // In quiet mode the faults stay on the level's one line; otherwise each gets a line of its
    // own.
    for (const std::string& f : r.faults) line += (o_.quiet ? "; fault: " : "\n   fault: ") + f;
    out_ << (o_.quiet ? "" : "== ") << line << "\n";
}

// Nodes made from now on count towards the new batch. The result is held as an index, since the
// vector of results grows and a pointer into it could become invalid.
void LevelPlayer::begin_batch(std::size_t result, std::string stretch) {
    batches_.push_back(Batch{eng::Node::begin_batch(), result, std::move(stretch), false});
}

// Call it once a new screen runs. With the batches play 1, ending 1 (which built the next screen)
// and play 2, it counts play 1, keeps ending 1 for the next call and leaves play 2, the current
// one, alone.
void LevelPlayer::check_batches(std::vector<LevelResult>& results) {
    // Every batch but the current one has ended, and the screens it was made for are gone,
    // but for one that built the screen now running: that one waits for the next change.
    std::vector<Batch> kept;
    while (batches_.size() > 1) {
        Batch b = batches_.front();
        batches_.erase(batches_.begin());
        if (b.built_next_screen) {
            // Cleared, so the batch is put off once and counted at the next change of screen.
            b.built_next_screen = false;
            kept.push_back(b);
            continue;
        }
        const std::size_t alive = eng::Node::live_in_batch(b.id);
        // An index past the results belongs to no level, so no level is blamed for such a batch.
        if (alive == 0 || b.result >= results.size()) continue;
        LevelResult& r = results[b.result];
        const std::string fault = format("%zu nodes made during %s are still alive after its screen went", alive,
                                      b.stretch.c_str());
        r.faults.push_back(fault);
        // Written at once, because the summary line of that level has already been printed.
        out_ << (o_.quiet ? "" : "   ") << format("level %d: fault: ", r.level) << fault << "\n";
    }
    // The postponed batches go back to the front, so the list stays in order of age and the
    // current batch stays last.
    batches_.insert(batches_.begin(), kept.begin(), kept.end());
}

std::vector<LevelResult> LevelPlayer::play() {
    std::vector<LevelResult> results;
    batches_.clear();
    // Seeded once for the whole run and not for each level, so what a level draws depends on the
    // levels and tries played before it.
    eng::srand(o_.seed);
    LayerGame* arrived = nullptr;  // a level scene the game opened itself

    for (int n = 0; n < o_.count; ++n) {
        const int level = o_.first_level + n;
        const bool last = n + 1 == o_.count;
        for (int attempt = 1; attempt <= o_.tries; ++attempt) {
            // Adding a result may move the vector's contents, so the entry is reached by index
            // until the reference r is taken further down; that one lasts until the next try adds
            // its own.
            const std::size_t index = results.size();
            results.emplace_back();
            results[index].level = level;
            results[index].attempt = attempt;
            script_ = o_.moves ? o_.moves->moves_for(level, level == o_.first_level) : std::vector<PlayMove>{};
            LayerGame* layer = arrived;
            // Taken over by this try. Unless its ending delivers another scene, the next level is
            // opened directly.
            arrived = nullptr;
            if (layer != nullptr) {
                // The scene the game built came with the batch of the level before.
                if (!batches_.empty()) {
                    batches_.back().stretch += format(" and the building of level %d's scene", level);
                    batches_.back().built_next_screen = true;
                }
                begin_batch(index, format("level %d (from its first frame to its result)", level));
            } else {
                // The batch starts before the scene is made, so the nodes of the scene itself are
                // counted in it.
                begin_batch(index, format("level %d (from its opening to its result)", level));
                layer = open_directly(level, results[index]);
            }
            // A new screen runs: what the screens before it made must be gone (when the level
            // did not open, the screen before still runs).
            if (layer != nullptr) check_batches(results);
            LevelResult& r = results[index];
            // A level that cannot be opened would fail the same way again, so its remaining tries
            // are dropped and the run goes on with the next level.
            if (layer == nullptr) {
                finish_level(r);
                break;
            }
            play_level(layer, r);
            begin_batch(index, format("the level-end flow of level %d", level));

            // With 3 levels and 2 tries: a win on level 1 follows on to the next, a loss on try 1
            // is retried, a loss on try 2 leaves, and a win on level 3 finishes. A level without a
            // result leaves as well.
            Follow follow = Follow::leave;
            if (r.end == LevelResult::End::won) follow = last ? Follow::finish : Follow::next;
            if (r.end == LevelResult::End::lost) follow = attempt < o_.tries ? Follow::retry : Follow::leave;
            if (r.reached_result()) {
                say(r.end == LevelResult::End::won
                        ? format("   won: %lld stars, score %lld, %lld coins", static_cast<long long>(r.stars),
                              static_cast<long long>(r.score), static_cast<long long>(r.coins))
                        : "   lost: " + r.reason);
            }
            LayerGame* next = r.reached_result() ? run_level_end(layer, follow, r) : nullptr;
            // Done after the level-end flow, so that what the game saves during that flow is
            // compared too.
            for (const std::string& p : saved_state_problems()) r.faults.push_back("saved state: " + p);
            finish_level(r);

            if (next != nullptr && g != nullptr) {
                // A scene is accepted as the next one if the game's own level number fits: the
                // same level for a retry, one more after a win. Otherwise arrived stays null and
                // the wanted level is opened directly.
                const bool retried = follow == Follow::retry && g->level == level;
                const bool advanced = follow == Follow::next && g->level == level + 1;
                if (retried || advanced) {
                    arrived = next;
                } else if (follow == Follow::next) {
                    say(format("   the game did not open level %d after level %d (it opened level %lld)", level + 1, level,
                            static_cast<long long>(g->level)));
                }
            }
            // Another try needs the scene that the game reopened; without it the level ends here,
            // even if tries are left.
            if (follow == Follow::retry && arrived != nullptr) continue;
            break;
        }
    }
    // The last screen goes, as when the player leaves the game.
    begin_batch(results.size(), "the end");
    // An empty scene pushes out the last level's screen, and after the two frames check_batches()
    // can count what is left of it.
    eng::director().replace_scene(eng::Scene::make());
    frame();
    frame();
    check_batches(results);
    return results;
}
