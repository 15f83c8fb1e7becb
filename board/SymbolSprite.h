#pragma once
// SymbolSprite: the sprite of one board piece (a colour symbol, a special, goods, an obstacle
// that moves with the pieces). The board keeps one per occupied cell in its sprite matrix; a
// sprite moves from slot to slot as its piece moves.
//
// The sprite carries its own motion state. Every animation the board or the board effects
// play on a piece is one of the operations below and runs under a fixed action tag; the tag
// goes into `action_tags`, so that stop motion can end exactly what the sprite started.
// Stop motion also puts scale and rotation back, so a piece never keeps a half-finished
// squash or turn. The moves, the jump, the push wave and the fall start stop what ran
// before; the pop, the shake and the wobble run beside it.
//
// The per-frame fall is driven by the board: it starts a leg, steps it every frame, chains
// the next leg from where the piece stands or lands it. A straight vertical leg accelerates
// (distance 800 t + 250 t^2), a slanted one runs at 800 units a second; a retarget keeps the
// elapsed time, so a piece falling through several cells keeps its speed.
//
// Positions are in the board's own coordinates: the centre of cell (row, col) is
// ((col + 0.5) x cell width, (row + 0.5) x cell height), row 0 at the bottom. The sprite's
// resting scale s is the board's sprite scale (cell size / 128).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"

class PanelGame;

class SymbolSprite : public eng::Sprite {
public:
    // ---- action tags ----
    static constexpr int kTagJump = 10001;
    static constexpr int kTagPop = 11001;
    static constexpr int kTagPush = 20001;
    static constexpr int kTagHint = 20002;  // started by the board's idle hint
    static constexpr int kTagMove = 30001;
    static constexpr int kTagMovePulse = 30002;
    static constexpr int kTagMoveAndBack = 30009;
    static constexpr int kTagShake = 30050;
    static constexpr int kTagLand = 40001;
    static constexpr int kTagWobble = 180001;

    // ---- creation and reset ----
    // A sprite of the frame `name` of the sprite-frame cache for `board` (not owned), handed
    // to the autorelease pool; null when it cannot be allocated or the frame is unknown.
    // The board adds it to a layer and then writes frame_name, kind, sub_kind and special.
    static SymbolSprite* createWithSpriteFrameName(const std::string& name, PanelGame* board);
    ~SymbolSprite() override;

    // Stops every action whose tag is in action_tags, sets the scale back to s and the
    // rotation to 0, clears the four motion flags and empties action_tags.
    void of_stop_motion();

    // ---- motions (positions in board coordinates, durations in seconds) ----
    // Swap and road move: to `pos` in `duration` (moving, swap_moving until it ends), with a
    // scale pulse to 1.2 s and back lasting twice as long. `board` gives s (this sprite's
    // board when null).
    void do_move(PanelGame* board, float duration, eng::Vec2 pos);
    // Rejected swap: to `via` and on to `to`, each in `duration`, with a scale pulse.
    void do_move_and_back(float duration, eng::Vec2 via, eng::Vec2 to);
    // Reshuffle jump to `pos` in 0.5 s (jumping until it ends).
    void do_jump(eng::Vec2 pos);
    // Rotation wobble: whole pairs of +10 / -10 degrees of 0.05 s each filling half of
    // `duration` (at least one pair), then back to 0.
    void of_play_wobble(float duration);
    // Rotate-and-grow pop of a special being made.
    void of_play_pop();
    // Short shake of a piece that cannot move.
    void of_play_shake();
    // Push wave of a blast centred on cell (r0, c0) with `radius`, reaching this sprite at
    // (row, col): the sprite leans away from the blast and comes back. A sprite takes part
    // in one wave until it is fresh again (the end of a wave that moved it, or the board).
    void of_play_phisical(int row, int col, int r0, int c0, int radius);

    // ---- the per-frame fall ----
    // Starts a leg from the current position to `target`; the piece narrows and stretches.
    void of_fall_start(eng::Vec2 target);
    // A new end for the current leg, measured from the kept start; the elapsed time stays.
    void of_fall_retarget(eng::Vec2 target);
    // Advances the leg by dt seconds (0 while fall_hold is set); true once the piece has
    // reached or passed its target. The last step may overshoot in y.
    bool of_fall_step(double dt);
    // Ends the fall on the target with a landing bounce.
    void of_fall_land();

    // ---- fields ----
    PanelGame* board = nullptr;      // the creating board (not owned)
    std::string frame_name;          // the frame the board made the sprite with
    std::int64_t kind = -1;          // the cell's item kind when the sprite was made
    std::int64_t sub_kind = 0;       // the cell's obstacle sub-kind
    std::int64_t special = 0;        // the cell's special
    bool fresh = true;               // may still be moved by a push wave
    bool moving = false;             // a move runs
    bool swap_moving = false;        // a swap move runs
    bool jumping = false;            // a reshuffle jump runs
    bool pushed = false;             // a push wave runs
    std::vector<int> action_tags;    // tags of the actions this sprite started
    eng::Vec2 fall_start{0, 0};      // where the current leg began
    eng::Vec2 fall_target{0, 0};     // where it ends
    eng::Vec2 fall_distance{0, 0};   // |dx|, |dy| from start to target
    eng::Vec2 fall_sign{1, 1};       // direction of the leg in x and y (+1 or -1)
    float fall_ratio = 0;            // |dx| / |dy|; 1 when dy is 0
    bool falling = false;            // a per-frame fall runs
    double fall_elapsed = 0;         // seconds spent on the current leg
    bool fall_hold = false;          // waiting for its next cell: the leg's time stands still

private:
    explicit SymbolSprite(PanelGame* b) : board(b) {}
    // The resting scale s (x and y) of the board's pieces.
    eng::Vec2 rest_scale(const PanelGame* b = nullptr) const;
    // Runs `action` under `tag` and remembers the tag.
    void run_tagged(eng::Action* action, int tag);
    // Distance, sign and ratio of the leg from fall_start to fall_target.
    void measure_fall();
    // Callbacks of the motions.
    void down_end() { moving = false; }
    void down_end_2() { swap_moving = false; }
    void jump_end() { jumping = false; }
    void phisical_end() { pushed = false; fresh = true; }
};
