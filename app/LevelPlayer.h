#pragma once
// LevelPlayer: the game host's simulated player. On an application that has launched and
// whose home page is ready, it plays levels of set 001 as a player on a phone would, through
// the same entry points a finger reaches, and writes a transcript of what happened.
//
// The frame loop. Everything runs on the virtual clock at the application's frame interval
// (1/60 s): the player ticks the director one frame at a time and looks at the game between
// frames. It never calls into the board or the level-end flow to make something happen; it
// only touches.
//
// A level. The player opens the level as the level map does after its level-start dialog:
// the hub's hand-over text "LayerStageMap_open_LayerGame", TovGame::of_start, then the
// running scene replaced by LayerGame::createScene. It taps the target panel away, and once
// play has started and the board takes touches it waits a moment (kMoveDelay) and plays a
// move: a swap is a finger going down on one cell, sliding to its neighbour and lifting, a
// touch on one cell is two quick taps, all through the engine's touch events, so the game
// layer's touch routing hands them to the board. The move is the one the board's own hint
// finds (the rules' possible-move search through the level model) or the next one of a
// moves file. A booster tutorial that waits for its booster gets its button pressed and then
// one of its cells touched. Every dialog that opens is answered as a player would, by
// tapping its button (eng::ui::tap) after a short look (kReactionSeconds): the level-start
// dialog's play, the continue dialog's close (the player gives up), an award's box, the
// success dialog's next, the fail dialog's retry while tries are left, and so on (classify in
// the source). Without a life the player waits at the level-start dialog for the next one.
//
// After a level. A won level goes on through the level-end flow and the success dialog's
// next button into the next level, which the game opens itself. A lost level is retried
// through the fail dialog while tries are left; after the last try the player goes on as the
// map would, opening the next level directly. A level that cannot be played (its file is
// missing or broken, the board stays locked with nothing going on for 30 s of game time, no
// result after kLevelSecondsCap, a level-end flow that shows nothing to press) ends with a
// message and the run goes on with the next level.
//
// Checks after every level (each failure is a fault in the level's result): a result was
// reached; the board was never locked for more than kStuckSeconds with nothing pending (no
// action on the board's root, no fall, flight or effect, no dialog, no level-end flow); the
// nodes made from a level's opening to its result, and those made from its result to the
// next level's first frame, are all freed once the screens they were made for have gone
// (counted by eng::Node::begin_batch), so the node count is back to its value before the
// level; the holdings and the level progress read back from the writable folder as the game
// holds them.
//
// Determinism. The random source is seeded once with the run's seed right before the first
// level opens; with the same seed, moves, options and a fresh writable folder the transcript
// is the same byte for byte (it shows game time only, never the wall clock).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/MovesFile.h"

class LayerGame;

namespace eng {
class Node;
}

struct PlayerOptions {
    int first_level = 1;        // 1-based, in set 001
    int count = 1;              // levels played in a row
    int tries = 1;              // plays of a level at most (retries through the fail dialog)
    std::uint32_t seed = 0;     // the random source's seed
    const MovesFile* moves = nullptr;  // moves to play; null: the hint
    bool quiet = false;         // one line per level instead of the whole transcript
    std::string png_dir;        // a picture of the board after each move goes here; empty: none
    // Called after every frame the player runs, with the game layer then running (null
    // between levels). A seam for tests that break the game on purpose to see the checks
    // find it; the host leaves it empty.
    std::function<void(LayerGame*)> after_frame;
};

struct LevelResult {
    enum class End {
        won,
        lost,
        unplayable,  // the level never reached a result (the reason says why)
    };
    int level = 0;
    int attempt = 1;
    End end = End::unplayable;
    std::string reason;             // lost: why ("out of moves", ...); unplayable: what happened
    std::int64_t stars = 0;
    std::int64_t score = 0;
    std::int64_t coins = 0;         // coins earned in the level
    int moves = 0;                  // moves the board accepted
    double seconds = 0;             // game seconds from the start of play to the result
    double longest_lock = 0;        // longest stretch the board was locked with nothing pending
    std::vector<std::string> faults;  // checks that failed, each said precisely

    bool reached_result() const { return end != End::unplayable; }
};

class LevelPlayer {
public:
    // Seconds the player looks at a dialog or the target panel before pressing, and waits
    // on a board that takes touches before the next move.
    static constexpr double kReactionSeconds = 0.5;
    static constexpr double kMoveDelay = 0.3;
    // A board locked this long with nothing pending is stuck.
    static constexpr double kStuckSeconds = 30;
    // Game seconds a level may take from its scene to its result, and the level-end flow
    // from the hand-over to the next screen, before the player gives up on it.
    static constexpr double kLevelSecondsCap = 900;
    static constexpr double kOpeningSecondsCap = 60;
    static constexpr double kEndingSecondsCap = 120;
    // Presses of one dialog before the player calls it stuck; it looks again 1, 2, 4, ... s
    // after each press.
    static constexpr int kMaxPresses = 8;

    LevelPlayer(PlayerOptions options, std::ostream& out);

    // Plays the levels on the running application (its home page ready) and returns one
    // result per level played (a retried level gives one per try). Writes the transcript
    // as it goes. Leaves the application on an empty scene.
    std::vector<LevelResult> play();

    // The holdings and the level progress as saved in the writable folder, against the
    // hub's; empty when they agree, otherwise what differs.
    static std::vector<std::string> saved_state_problems();
    // Runs frames until `done` answers true or `seconds` of game time have passed; true
    // when it answered. For the host's start-up (the home page getting ready).
    static bool run_until(double seconds, const std::function<bool()>& done);

private:
    struct Dialog;
    enum class Follow { next, retry, leave, finish };

    LayerGame* open_directly(int level, LevelResult& result);
    void play_level(LayerGame* layer, LevelResult& result);
    LayerGame* run_level_end(LayerGame* layer, Follow follow, LevelResult& result);
    void finish_level(LevelResult& result);

    bool frame();
    bool top_dialog(LayerGame* layer, Dialog& dialog) const;
    bool press_dialog(LayerGame* layer, Follow follow, LevelResult& result, bool& at_fail_dialog);
    bool ready_for_move(LayerGame* layer) const;
    bool settled(LayerGame* layer) const;
    bool board_pending(LayerGame* layer) const;
    void watch_lock(LayerGame* layer, LevelResult& result, bool& stuck);
    void play_move(LayerGame* layer, LevelResult& result);
    bool booster_tutorial_step(LayerGame* layer);
    bool has_a_life() const;
    void note_failure_start(LayerGame* layer);
    void print_state(LayerGame* layer);
    void save_picture(const LevelResult& result, int move);
    void say(const std::string& line);
    // Node batches (eng::Node::begin_batch): one from each level's opening to its result,
    // one from the result to the next level; each checked once its screens are gone.
    struct Batch {
        int id;
        std::size_t result;   // the level result a fault goes to
        std::string stretch;  // what the batch covers, for the fault
        bool built_next_screen;  // it made the screen that came after it
    };
    void begin_batch(std::size_t result, std::string stretch);
    void check_batches(std::vector<LevelResult>& results);
    std::vector<Batch> batches_;

    PlayerOptions o_;
    std::ostream& out_;
    double now() const;

    // Per level.
    std::vector<PlayMove> script_;
    std::size_t script_next_ = 0;
    bool script_ran_out_said_ = false;
    int moves_made_ = 0;       // moves tried (accepted or not), for the pictures' names
    double lock_idle_ = 0;
    double no_move_since_ = -1;
    std::string fail_reason_;
    bool fail_seen_ = false;
    // The dialog now on top, since when, and how often pressed.
    const eng::Node* dialog_node_ = nullptr;
    bool dialog_open_ = false;      // a dialog was on top at the last look
    std::string dialog_stuck_;      // set when a dialog cannot be answered: what happened
    int booster_presses_ = 0;
    bool waiting_for_life_ = false;  // the level-start dialog waits for a life
    bool life_wait_said_ = false;
    double dialog_since_ = 0;
    double dialog_pressed_at_ = -1;
    int dialog_presses_ = 0;
    bool png_failed_ = false;
    bool first_level_of_run_ = true;
};
