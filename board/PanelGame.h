#pragma once
// PanelGame: the board controller of a level.
//
// One plain object (no engine node, no virtual operations) that the game layer creates when
// the level scene is built and deletes when the scene is released. It lays the current level
// (the hub's `level_model`) out under the game layer's "panel_game" node, keeps one node per
// visible layer of every cell, takes the player's touches, runs the swap, the clear cascade,
// the fall, the end-of-turn phases and the level result, and asks the rules and the level
// model for every decision: the board never decides a rule, it shows what the rules wrote.
// Whatever the scene must do in answer (reactions, flights, words, dialogs, the level-end
// flow) goes through its host, `BoardHost`.
//
// Geometry. Every layer of the board stands at `origin` inside `board_root` with anchor
// (0, 0), so one coordinate system serves all of them: the centre of cell (row, col) is
// ((col + 0.5) x cell_width, (row + 0.5) x cell_height), row 0 at the bottom. The cell size is
// the panel's width over the longer side of the board; the board is centred horizontally,
// stands on the panel's bottom edge, and is shifted so that the cells that exist are centred
// (empty edge rows and columns do not count). Pictures are drawn in a 128-unit space and
// scaled by `sprite_scale` (cell size / 128). A model with 0 rows or columns builds an empty
// board.
//
// Node tree (z among siblings):
//   "panel_game" (the game layer's layout)
//     board_grid (0) -> board_root: tile_layer 1, footcloth_layer 1, jelly_layer 2,
//       road_layer 3, obstacle_layer 4, clipping node 6 -> symbol_layer 1, particle_batch 7,
//       effect_layer 8, an empty layer 8, a second particle batch 9, help_mask 10,
//       help_layer 11 (12 when the help hand makes it).
// The clipping node shows the pieces over the board cells and one cell around them
// vertically, except above spawners and across feed-link doors, so new pieces appear out of
// nothing.
//
// Timing. Every delayed step of the board is an action on `board_root` (run_later), so
// removing the board's nodes stops the cascade. Callbacks that run on other nodes go through
// guarded(), which makes them do nothing once the board is deleted. The destructor stops
// every action under `board_root`; it removes no node (the game layer releases the scene's
// children itself). The board reads the hub's level model and targets and must not outlive
// them. Main thread only.
//
// The node matrices are indexed [row][col] with one entry per cell and do not own their
// nodes: the nodes belong to the scene graph, and an entry is set to null when its node is
// removed.
//
// Implementation split by role (each file holds the operations of its group below):
//   PanelGame.cpp           construction, geometry, delayed steps
//   PanelGame_cell.cpp      cell view: rebuilding one cell's sprites
//   PanelGame_touch.cpp     touch input and swap
//   PanelGame_clear.cpp     the clear step and the start effect of a move
//   PanelGame_apply.cpp     applying a clear step to the cells
//   PanelGame_fall.cpp      the live fall and refill
//   PanelGame_phases.cpp    drop hand-over and end-of-turn phases
//   PanelGame_result.cpp    turn end, reshuffle, the level result and the level-end hand-over
//   PanelGame_tools.cpp     special activations, charge and factories
//   PanelGame_cover.cpp     coverings, big stones and hidden contents
//   PanelGame_boosters.cpp  boosters used on the board
//   PanelGame_help.cpp      idle hint and tutorial help
//   PanelGame_decor.cpp     board decoration
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/ClearStep.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace skel {
class SkeletonData;
}  // namespace skel

namespace eng {
class Action;
class Node;
class ParticleBatchNode;
class Sprite;
}  // namespace eng

class BoardEffects;
class BoardHost;
class LevelModel;
class MagicTool;
class SymbolSprite;

// Why a level is lost. 0, 1, 3 and 4 offer the continue dialog after 1 s; 2 (and any value
// above 4) ends the level after 3 s.
enum FailReason : std::int32_t {
    MOVES_OUT = 0,    // no moves left at a turn end
    TIME_OUT = 1,     // the clock of a timed level ran out
    NO_MOVE = 2,      // no possible move after the reshuffles, or nothing to shuffle
    TIMER_BOMB = 3,   // a timer bomb reached 0
    BUG_ESCAPED = 4,  // a bug reached its way out
};

class PanelGame {
public:
    using NodeMatrix = std::vector<std::vector<eng::Node*>>;
    using SpriteMatrix = std::vector<std::vector<eng::Sprite*>>;
    using SymbolMatrix = std::vector<std::vector<SymbolSprite*>>;
    using IntMatrix = std::vector<std::vector<std::int32_t>>;

    // Layouts and frames the construction uses.
    static constexpr const char* kPanelNodeName = "panel_game";
    static constexpr const char* kTimerPosLayout = "csb/tessarune_ui_spine_symbol/symbol_timerbomb_pos.csb";
    static constexpr const char* kTimerPosNodeName = "sp_pos";
    static constexpr const char* kLayerFrame = "batch_back_128.png";
    static constexpr const char* kStencilFrame = "effect_white_128.png";
    static constexpr const char* kParticlePicture = "pic/hetu/hetu_particle.png";

    // ==== construction and geometry (PanelGame.cpp) ====

    // Builds the whole board for the hub's current level under the node "panel_game" found
    // below `layer_node`; `host` is the level scene (not owned, may be null in tools).
    // Called once by the game layer's initialisation after its layout is loaded.
    PanelGame(BoardHost* host, eng::Node* layer_node);
    // Deletes `effects`, stops every action under `board_root`; removes no node.
    ~PanelGame();
    PanelGame(const PanelGame&) = delete;
    PanelGame& operator=(const PanelGame&) = delete;

    // Resets the fall state, builds the panel, the decoration and every cell, and creates
    // `effects`. Called by the constructor only.
    void of_init();
    // Grid, root, cell size, origin, sprite scale and the layers.
    void of_init_panel();
    // Moves `origin` so that the rows and columns holding board cells are centred.
    void of_init_center_offset();
    // The clipping node with its stencil of open cells, and `symbol_layer` inside it.
    void of_init_clipping_mask();
    // Empties and refills every matrix, then rebuilds every cell (rows from 0 up, columns
    // from 0 right).
    void of_init_symbol_all();
    // A layer sprite: the empty frame at `origin`, anchor (0, 0), added to `board_root` at z.
    // The name and the flag are not used. Never null (an empty sprite stands in when the
    // frame is missing).
    eng::Sprite* of_init_back_create_batch_new(const std::string& name, int z, bool antialias);
    // Makes `matrix` rows x cols of null entries (the nodes of the old one are not touched).
    void of_init_symbol_create_sp_matrix(NodeMatrix& matrix);
    void of_init_symbol_create_sp_matrix(SpriteMatrix& matrix);
    void of_init_symbol_create_sp_matrix(SymbolMatrix& matrix);

    // The hub's current level model (null when no level is loaded), its row and column
    // counts (0 without a model), and whether (row, col) lies inside it.
    LevelModel* model() const;
    int rows() const;
    int cols() const;
    bool is_inside(int row, int col) const;
    // Centre of cell (row, col) in board coordinates.
    eng::Vec2 cell_center(int row, int col) const;
    // The piece of a cell, null off the board or where there is none.
    SymbolSprite* symbol_at(int row, int col) const;

    // Runs `fn` after `seconds` as an action on `board_root` (a delay, then a call); the call
    // does nothing once the board is deleted. Returns the action.
    eng::Action* run_later(double seconds, std::function<void()> fn);
    // `fn` made safe for an action on any node: it does nothing once the board is deleted.
    std::function<void()> guarded(std::function<void()> fn) const;

    // ==== cell view (PanelGame_cell.cpp) ====
    // Every change of a Cell reaches the screen through of_init_symbol_single: afterwards the
    // cell's slots hold exactly the sprites its Cell calls for. `cell_refresh_delay` lets the
    // caller show the new look after an effect has played; the old sprites leave their slots
    // at once and go by themselves (fade, pop, slide to the gather cell or plain removal).
    // A sprite whose frame is not in the loaded sheets is skipped, and the first one of a
    // board sends the error event "of_init_symbol_single error_level:" + level.

    // Rebuilds every sprite of cell (row, col) from its Cell after `cell_refresh_delay`:
    // jelly, jelly bear, the piece with its decorations, oil, lock, wind, the covering and
    // the big stone. Nothing off the board or for a cell that is not a board cell.
    void of_init_symbol_single(int row, int col);
    // Rebuilds the two wind overlays of a cell (broken wind, and the turning wind).
    void of_reset_wind_single(int row, int col);
    // Decorates the sprite of a kind-9 cell with hit points: the cakes' layers (the three
    // other cells of a cake hand over to its anchor), the colour factory, the charge stone
    // with its ring, the firefly. Nothing for a null sprite.
    void of_big_symbol_ui_refresh(int row, int col, const Cell& cell, SymbolSprite* sprite);
    // Builds the covering node of an anchor cell, or updates its counter: with `animate` a
    // collected piece has landed and the label counts down by one (never up, never below
    // the model's counter); without it an existing node is left alone.
    void of_covering_ui_refresh(int row, int col, bool animate);
    // Builds the big-stone node of an anchor cell and shows one collect mark per hit still
    // needed; `animate` has no effect.
    void of_bigstone_ui_refresh(int row, int col, bool animate);
    // The skeleton data of the specials and of the jelly bears: the hub's, read once by the
    // home page's preload, when it has them; otherwise the board reads its own on first use
    // and keeps it while it lives. Null when the description is missing.
    skel::SkeletonData* of_symbol_skeleton();
    skel::SkeletonData* of_bear_skeleton();

    // Layouts, skeletons and node names of the cell view that other roles look up.
    static constexpr const char* kSymbolSkeleton = "spine/spine_symbol.json";
    static constexpr const char* kSymbolAtlas = "spine/spine_symbol.atlas";
    static constexpr const char* kBearSkeleton = "spine/panda.json";
    static constexpr const char* kBearAtlas = "spine/panda.atlas";
    static constexpr const char* kSpecialSkeletonName = "spine_symbol";
    static constexpr const char* kCoveringLayout = "csb/tessarune_ui_spine_symbol/symbol_covering_top.csb";
    static constexpr const char* kCoveringTarget = "node_covering_collect_target";
    static constexpr const char* kCoveringDemo = "sp_target_single_demo";
    static constexpr const char* kBigstoneLayoutPrefix = "csb/tessarune_ui_spine_symbol/bigstone/node_bigstone";
    static constexpr const char* kChargeNodeName = "node_charge_gaming";
    static constexpr const char* kChargeBarName = "bar_charge_circle_gaming";
    static constexpr const char* kFactoryNodeName = "node_color_factory";
    static constexpr const char* kFireflyNodeName = "node_firfly_gaming";
    static constexpr const char* kCakeNodeName = "node_symbol_cakebomb_showing";
    // What of_symbol_skeleton and of_bear_skeleton read themselves when the hub has no data
    // (skeleton data).
    eng::RefPtr<eng::Ref> symbol_skeleton_ref;
    eng::RefPtr<eng::Ref> bear_skeleton_ref;

    // ==== touch input and swap (PanelGame_touch.cpp) ====
    // Points are in `symbol_layer`'s space (the game layer converts its touches), which is
    // the board's own space: cell (row, col) covers [col, col + 1) x [row, row + 1) cells.
    // Touches are ignored while `input_locked` is set, while a swap moves, and when the
    // level's move or time budget is spent. An accepted move uses a bonus move, else a move,
    // locks the board for the whole cascade and starts the first clear step after the start
    // effect's delay; a rejected one plays the swap back and unlocks after 0.5 s.

    // The cell under a point, (-1, -1) off the board (rounded down, then range-tested, so a
    // point left of or below the board is off it).
    CellPos of_get_touch_cell(eng::Vec2 point);
    // The touch handler: moved = false when a touch begins (tap: the second touch of a double
    // tap on the same cell), moved = true once a drag passed its threshold or the touch ends.
    // A drag whose finger is still short of a neighbour picks the neighbour in its dominant
    // direction (sideways on an exact diagonal); one shorter than 0.05 cell is no move.
    void do_touch_apptype_1(eng::Vec2 point, bool moved, bool tap);
    // Offers the cell to the player's boosters in list order; true when one was used.
    bool do_touch_tool(int row, int col, bool moved);
    // Clears `input_locked` (the delayed end of a rejected move).
    void do_unlock();
    // Swaps two cells in the model and on screen, the pieces moving in `duration`; nothing
    // unless both are on the board and both have a piece.
    void do_exchange(CellPos a, CellPos b, float duration);

    // ==== the clear step (PanelGame_clear.cpp) ====

    // One clear step of the cascade; `action` is the move code that started it (passed on
    // when the step schedules itself; 19 after a full-screen blast holds the hand-over at
    // least 1.2 s). Nothing while the success bonus is skipped or `suspend_count` is above 0.
    // Applies the records, then the first of: the whole-board colour bomb (next step after
    // 0.4 s), ordinary activations (0.2 s, 0.75 s while a three-row or -column cross waits
    // for its second pass), colour aims (`group3_delay`), fish (0.9 s), a charged stone
    // (which goes on by itself), else the hand-over to the fall after at least 0.33 s.
    void do_clear(int action);
    // Plays the start effect of a move (the cells are already exchanged) and returns the
    // delay before the first clear step: 2.0 s for bomb + bomb, line + bomb and colour bomb
    // + colour bomb, 0.8 s for line + line and the fish combinations, else 0.3 s.
    float play_big_tool_effect(CellPos a, CellPos b, int action);
    // Plays `path` after `delay` seconds.
    void of_play_sound_post(float delay, const std::string& path);

    // ==== applying a clear step to the cells (PanelGame_apply.cpp) ====

    // Applies every cell's hits (rows from 0 up, columns from 0 right): the cell takes its
    // record, targets and score are counted, pictures fly, charge and coverings collect,
    // removed specials queue their activations, and the cell is rebuilt after the record's
    // effect delay. Then freed bears leave, and one clear sound is chosen: the bear's, else a
    // combo sound once per combo value, the plain clear sound while the combo is 0. Fills
    // the lists of plain eggs and good eggs to hatch (eggs swept by wind do not hatch).
    void do_clear_symbol(std::vector<CellPos>& eggs, std::vector<CellPos>& good_eggs);
    // Hatches the eggs of the two lists from the hub's egg and good-egg tables; a good egg's
    // coins go to the player's holdings (saved) and leave its cell empty.
    void do_clear_break_eggs(const std::vector<CellPos>& eggs, const std::vector<CellPos>& good_eggs);
    // Turns matched groups into their new specials (colours: each cell's colour before the
    // step); raises `delay` to 0.4 s when one will fall. Empties the model's create marks.
    void do_clear_combine(const IntMatrix& colours, float& delay);
    // A removed colour symbol charges the first charge stone of its colour (scan order) whose
    // need is above 1, and its picture flies there.
    void do_clear_symbol_add_charge(const Cell& before, const Cell& after, int row, int col);
    // What a changed cell sets off: at most one activation in the ordinary queue (and a fish's
    // own blast, and a carried follow-up), or a wheel run in the wheel queue (the model's
    // `tool_queue_next`), which carries its direction 1..4 in `extra` and its wheel sprite
    // (may be null) in `extra_ref`.
    void do_clear_symbol_add_needing(const Cell& before, const Cell& after, int row, int col,
                                     const CellClearing& record);

    // ==== the live fall and refill (PanelGame_fall.cpp) ====
    // After a clear step the pieces fall into the holes and spawners drop new pieces, frame
    // by frame, until the board is still; then do_down_finish takes over. Each piece belongs
    // to exactly one cell of the model at any time: it moves its content one cell ahead when
    // it starts a leg towards that cell, and its sprite animates the leg (SymbolSprite's
    // fall). A resting piece enters a cell only 0.3 s after that cell was cleared, a falling
    // one continues into it only after 0.2 s. Matches that form among landed pieces while
    // others still fall are cleared 0.3 s after they were first seen.

    // The board's per-frame hook, driven by the game layer.
    void update(double dt);
    // Counts the frame and runs the fall while it is on (or a piece waits on hold) and no
    // flight or effect is pending.
    void of_fall_frame(double dt);
    // Refills empty spawner cells (one piece per spawner and frame, dropping in from one cell
    // above) and starts resting pieces on their next leg (columns from the left, rows from
    // the bottom).
    void of_fall_spawn_and_start();
    // Moves the falling pieces, chains or lands them (one landing sound a frame), ends the
    // fall when the board is still, clears mid-fall matches.
    void of_fall_advance(double dt);
    // A piece leaves (mode 2) or enters (mode 1) a cell through a feed-link door. Nothing is
    // shown yet.
    void of_map_play_through(int row, int col, int mode);
    // A colour-bomb beam or a fish reached its aim: one pending effect less (not below 0).
    void of_pending_effect_done();
    // No spawner is empty (unless it was asked in this frame and had nothing to drop) and no
    // piece waits on hold.
    bool of_fall_is_still() const;
    // The match check of a frame in which a piece landed: marks what is still on its way,
    // asks the rules, and clears a match whose deadline has come with a new clear step.
    void of_fall_match_check(double now);
    // Moves the content of `from` into the empty cell `to`, with its sprite's slot.
    void of_fall_move_piece(CellPos from, CellPos to);

    // Fall state besides the fields below. Spawners that were asked in this frame and had
    // nothing to drop (counting and fixed-type spawners between drops): they do not keep the
    // board from settling.
    std::vector<CellPos> fall_empty_spawners;
    // Clear steps started by a mid-fall match whose hand-over is still to come: the fall does
    // not settle before them, or the turn would end under a running cascade.
    std::int32_t fall_clears_pending = 0;
    // A piece without a sprite (its picture is missing) moved or waits in this frame: the
    // board is not still yet.
    bool fall_unseen_busy = false;
    // The falling pieces of the current sweep (kept to spare an allocation a frame).
    std::vector<CellPos> fall_sweep;

    // ==== drop hand-over and end-of-turn phases (PanelGame_phases.cpp) ====

    // A move is a chain of clear steps, each followed by a fall. Once the fall has settled,
    // do_down_finish starts a new clear step when the fallen pieces match; otherwise it runs
    // the end-of-turn phases in a fixed order (colour change, wind, roads, wheels,
    // mushrooms, cake squares, chocolate, bugs, the charge bar, the charge gift, the gift
    // box, coverings), each of which may start another clear step and so end the call, and
    // finally the turn-end check or the success sequence. The colour change, wind, roads,
    // bugs and the charge gift run at most once between two valid swaps (their one-shots).

    // The clear step is done: waits for flights (0.05 s at a time), then starts the fall.
    void do_clear_finish_wait();
    // Every piece has landed: a new clear step, the end-of-turn phases or the turn end
    // (waits for flights 0.01 s at a time first).
    void do_down_finish();
    // Where the piece of (row, col) falls next: straight down, else through its feed links,
    // else one of the free diagonals below that nothing above will fill (a draw picks one);
    // (-1, -1) when it cannot fall.
    CellPos of_get_fall_target(int row, int col);
    // One flight fewer on its way.
    void of_flight_done();
    // The end of a delayed sound.
    void of_play_sound_post_do(const std::string& path);
    // The phase bodies; each returns whether it changed the board.
    bool do_color_change_all();
    bool do_wind_move();
    bool do_road_move();
    bool do_bug_move_up();
    bool do_charge_gift_create();
    bool do_gift_box_create();
    // The end of a reshuffle that left a move.
    void do_wait_jump_then_clear();
    void of_snap_symbols_to_cells();

    // ==== turn end, reshuffle, the level result and the level-end hand-over
    //      (PanelGame_result.cpp) ====

    // The board has settled and the level is not passed. In this order, the first that
    // applies ends the turn: no possible move (reshuffle after 1 s), a bug escaping (from the
    // second turn end, not in a turn the bugs moved), then the timer bombs count down (only
    // after a valid swap, not those made this turn) and lotus flowers grow back, an expired
    // timer bomb, no moves left, no time left (the time-over check); otherwise the move is
    // over (a praise word after a big one) and the board takes touches again.
    void do_turn_end_check();
    // The reshuffle (none in the level set "100", which only unlocks the board): the pairs
    // of the model's shuffle positions change places and their pieces jump. A match is
    // cleared after 1.5 s, a move settles after 1 s, a board still stuck is reshuffled once
    // more after 3 s and then fails (NO_MOVE, 2 s later), as does a board with nothing to
    // swap. notice_off suppresses the attempt count and the shuffle word.
    void do_finish_down_reset_screen_array(bool notice_off);
    // A timed level's clock is out: waits (0.2 s polls) until the cascade is over, then once:
    // the success bonus when the targets are met, else the failure TIME_OUT.
    void do_time_over_check();
    // The failure sequence, once until a continue sets `fail_allowed` again: the reason's
    // word and the girl (not for an escaped bug), the failure count stored, then the continue
    // dialog after 1 s, or the result after 3 s for NO_MOVE and unknown reasons.
    void do_finish_fail(FailReason reason);
    // Writes the dialog's title into the hub's message ("fail_time_out", "fail_bug_escape",
    // else "fail_moves_out"), counts the opening and opens it through the host; nothing
    // while a continue dialog is open.
    void of_show_continue_dialog(FailReason reason);
    // The success sequence: the win celebrated once the targets' pictures landed, then every
    // special left fires and the moves left (or one per 3 s left) become line specials worth
    // the targets' move bonus each, 0.1 s apart; the level result follows when nothing is
    // left to fire. The skip flag of the host stops the specials. `cells` loses its first
    // entry; the rest is handed to the next delayed step as its own copy.
    void do_finish_succ();
    void do_finish_succ_step2(std::vector<CellPos>& cells);
    void do_finish_succ_create_tool(int row, int col);
    // Stores the result once per level and hands over to the level-end flow: a lost level
    // uses a life; a won one keeps the best stars and score in the level list, unlocks the
    // next level and saves, then the hand-over after the bonus-time movie (3 s), or after
    // 0.8 s of a 1 s fade when the bonus was skipped.
    void do_finish_result();
    // The board slides away (0.1 s) and the level-end flow takes over.
    void of_show_finish();
    // The player continues a lost level: bugs are knocked off the board and timer bombs at
    // 5 or less get 5 more moves (skipping their next countdown); when anything changed the
    // board locks and a clear step follows after 1 s.
    void do_continue_relief();
    // Shakes the board after `delay` unless it shook less than 2 s ago.
    void play_panel_shake(float delay);
    // A running wheel tool reached (row, col).
    void do_tool_need_ending_wheel_do(int row, int col, int wheel_kind, int direction, int footcloth);
    // A full-screen blast's suspension ends.
    void of_release_suspend();
    // The video gift box reached its button: the button is enabled and glows, and
    // `video_box_ready` is set. Nothing without the button.
    void on_video_box_arrived();

    // ==== special activations, charge and factories (PanelGame_tools.cpp) ====
    // Removed specials wait in the model's queues and go off here, one group per clear step.
    // Every flight started here raises `pending_flights` and lowers it through
    // of_flight_done when it lands, so the fall waits for it; a picture whose frame is
    // missing flies as an empty node, so what its landing does still happens.

    // Runs the queued activations of a group (1 ordinary, 2 fish, 3 colour), last queued
    // first; returns how many. Fish and colour bombs look for their targets again first. A
    // three-row or three-column cross stays queued once more, turned the other way (pass 2).
    // A bomb or the whole board shakes the board 0.1 s later (at most every 2 s).
    int do_tool_needing_run(int group);
    // The whole-board colour bomb (colour bomb + colour bomb): every listed cell that can
    // match takes a colour-bomb aim, timed by its distance from the swap, the board takes
    // the push wave and the activation is emptied, so the next step goes on. Returns the
    // delay before the next step (0.4 s).
    float do_clear_big_same();
    // Runs the first entry of the wheel queue: the wheel rolls along its path (of_wheel_path,
    // without its own cell) and every cell it reaches gets the wheel's special through
    // do_tool_need_ending_wheel_do, which resumes the cascade at the last one;
    // `wheel_cells_pending` counts the cells still to reach. A wheel with no cell to reach
    // resumes the cascade at once. 1 when a wheel took over the turn; 0 when the queue was
    // empty or its first entry was no wheel (that entry is dropped with its sprite), so the
    // turn goes on.
    int do_wheel_tool_run();
    // The cells a wheel of `kind` (18..23) on `from` rolls through, starting with its own
    // cell; cells off a rows x cols board are left out. Kind 18 rolls two cells; kinds 19..23
    // once round the row (directions 1 and 3) or the column (2 and 4), away from the wheel
    // and wrapping at the edge: 1 towards column 0, 2 towards the top row, 3 towards the last
    // column, 4 towards row 0. Another kind or direction gives only the own cell.
    static std::vector<CellPos> of_wheel_path(CellPos from, int kind, int direction, int rows, int cols);
    // The wheel is done: the rules look for matches, and a clear step follows after 0.2 s.
    void of_wheel_resume_cascade();
    // The full-screen blast of the marked 2x2 cakes: their stones take their removal hit,
    // every other board cell a blast hit timed from the cake's centre; the board is held
    // (`suspend_count`) for 2.3 s, then released and the blast's own step (action 19) runs.
    void do_power_full_screen();
    // Charge stones: the first stone (scan order) whose need is down to 1 fires: it leaves
    // its cell, its tool pops, 2.5 s later do_clear_charge_screen_end strikes and 0.3 s after
    // that the next clear step runs. 1 when a stone fired.
    int do_charge_stone_fire();
    // A charge stone's strike on (row, col): tool 1 one booster hit on every cell of the
    // row, 2 of the column, 4 eight on each cell of the 3x3 square; other tools nothing.
    void do_clear_charge_screen_end(int row, int col, int tool, int colour);
    // The ring of a charge stone shows how much of the model's charge need it has taken
    // (100 when the need is 0 or less; just short of full shows 98).
    void of_charge_stone_progress_refresh(int row, int col);
    // The lower panel's charge bar: a new special's charge (its group size) flies to it and
    // is added as value x value, at most four times the need; a full bar drops the level's
    // charge gift onto a plain or empty cell at the hand-over (raising the delay to 1.6 s).
    void of_charge_fly_to_bar(int row, int col, int value);
    void do_charge_add(int row, int col, int value);
    int do_charge_full_create(float& delay);
    // Colour factories whose counter is down to 1 emit up to four symbols of their colour
    // onto plain or empty cells (never one cell twice in one call, whichever factory picks
    // it) and start again at 4; true when one did (the delay is then at least 0.7 s).
    bool do_clear_factory_create(float& delay);
    // A new special may send the in-level video gift box to its button (one chance in three
    // when a video is ready); it is sent once a level, from level 5 on.
    void do_video_active_begin(int row, int col);

    // Nodes of the lower panel and sounds this role looks up.
    static constexpr const char* kPanelDownNode = "node_panel_down";
    static constexpr const char* kChargeDownNode = "node_charge_down";
    static constexpr const char* kChargeEffectNode = "node_effect";
    static constexpr const char* kChargeToolIcon = "charge_tool_tov_down";
    static constexpr const char* kVideoBoxButton = "button_video_box_gaming";
    static constexpr const char* kVideoBoxParent = "node_spine_parent";
    static constexpr const char* kVideoBoxPlacement = "n_video_gaming_box";

    // ==== coverings, big stones and hidden contents (PanelGame_cover.cpp) ====
    // A covering counts down in the model at the moment a piece clears and on screen when
    // the piece's flight lands. A big stone keeps its count on its anchor cell.

    // A cleared colour piece (kind 0..7 before, gone after) lowers the first covering of its
    // colour (scan order) that still needs pieces, and its picture flies into it.
    void of_covering_collect(const Cell& before, const Cell& after, int row, int col);
    // 1 when a used-up covering anchored at (row, col) was removed: its cells are left empty
    // (the caller reveals what lay under them) and its node slides away.
    int of_covering_check_and_clear_single(int row, int col);
    // Fills every empty playable cell, row by row, from the first of: its hidden-content
    // code, its pending chocolate, its pending special, the second grid's cell, the hidden
    // board's cell (only when that board has the level's size, never a cake stone).
    void of_reveal_hidden_symbols();
    // The content a hidden-content code puts into an empty cell; false (and the cell
    // unchanged) for a code of no content.
    static bool of_apply_hidden_code(Cell& cell, const std::string& code);
    // Removes every used-up big stone (its node is knocked off the board) and reveals what
    // the emptied cells hide; 1 when any was removed.
    int of_bigstone_check_and_clear();
    // Before the cells take their hits: a hit big-stone cell hands one hit to its anchor
    // (with its effect delay and source), and an anchor takes at most 4 hits a step.
    void of_bigstone_pass_effects();

    // ==== boosters used on the board (PanelGame_boosters.cpp) ====
    // The in-level boosters "hammer", "bomb" and "same" act on the cell a touch begins on,
    // only while armed (selected and allowed in the level) and only when one is owned. A
    // used booster is consumed, counted (the boosters-used counter file, today's daily task)
    // and ends a booster tutorial; the board locks as after a move (no move is spent) and
    // the clear step follows after the booster's delay: "same" at once, "hammer" 0.8 s,
    // "bomb" 1.5 s.

    // The boosters' movies, played once on the touched cell.
    static constexpr const char* kMovieToolSame = "csb/tessarune_effect_2021/eff_magic/eff_tool_same_do.csb";
    static constexpr const char* kMovieToolBomb = "csb/tessarune_effect_2021/eff_magic/eff_tool_bomb_do.csb";
    static constexpr const char* kMovieToolHammer = "csb/tessarune_effect_2021/eff_magic/eff_tool_hammer_do.csb";

    // Uses `tool` on the cell when it applies; true when used. "same" queues a colour
    // bomb's activation for the cell's colour (not on a cell without one); "bomb" hits the
    // whole row and column, footcloth spreading along each arm from the first cell that
    // has it; "hammer" hits the cell once, stones of cake levels harder and goods too, but
    // not an empty cell without jelly nor a charge stone, and knocks a bug off the board.
    bool do_tool_apply(MagicTool& tool, int row, int col, bool moved);
    // A bug under the hammer leaves the board: its cell empties at once, and it jumps away
    // to (200, 800) of the effect layer after 0.7 s.
    void of_clear_ghost_single(int row, int col);

    // ==== idle hint and tutorial help (PanelGame_help.cpp) ====

    // The hands of the tutorial (looping), the node of a booster button the tutorial opens,
    // the dark cover and the folder of the help pictures.
    static constexpr const char* kHelpHandClick = "csb/tessarune_effect_2021/help_hand_click.csb";
    static constexpr const char* kHelpHandLeftRight = "csb/tessarune_effect_2021/help_hand_left_right.csb";
    static constexpr const char* kHelpHandUpDown = "csb/tessarune_effect_2021/help_hand_up_down.csb";
    static constexpr const char* kHelpRegionNode = "panel_help_region";
    static constexpr const char* kHelpMaskPicture = "pic/tov/black_tex.png";
    static constexpr const char* kHelpPictureFolder = "pic/help/";

    // Once a second from the game layer: the pieces of the move the rules find wobble after
    // 7 quiet ticks (2 while a tutorial shows), and every 7 (2) after that; nothing while
    // the board is locked or the move or time budget is spent.
    void of_idle_hint_tick();
    // Shows the tutorial when the model's help flag is set: the mask, the hand and the help
    // picture standing on the highest open cell.
    void of_show_help();
    // Clears the help flag and removes the mask and the help layer (the layer fades out);
    // while the model names a helping booster, builds the booster step's mask and hand.
    // Harmless when nothing is shown.
    void of_remove_help();
    // The tutorial mask (returns the highest row it opens, or -1) and the hand: on the
    // booster's button until it is armed, else on the move the rules find.
    int of_create_help_mask();
    void of_create_help_hand();

    // ==== board decoration (PanelGame_decor.cpp) ====
    // What is drawn is worked out by BoardDecor (board/BoardDecor.h) from the level model's
    // board shape; these operations add its pieces as nodes on the layers.

    // The geometry dump, a debug output: written below the writable folder (the folder made
    // when missing) by every board build while the hub's `dump_map_position` setting is on,
    // and never otherwise.
    static constexpr const char* kMapDumpFolder = "sdcard/morvane_candy";
    static constexpr const char* kMapDumpFile = "map_postion";

    // Sets `map_scale` and `map_cell_size`, then adds the tiles, exit markers, frame pieces,
    // walls, feed-link doors and roads of the board's shape, then the geometry dump when asked.
    void of_create_map();
    // A sprite of the frame at `map_scale` on `tile_layer`, z 1; null when the frame is missing.
    eng::Sprite* of_create_map_sprite(const std::string& frame);
    // A footcloth node for every cell with footcloth that has no node yet (so running it again
    // adds nothing), stored in `footcloth_nodes`. Run at the build and after every clear step.
    void of_init_footcloth();
    // Adds the road tile of `point` between its previous and next cells of a path.
    void of_create_map_road_cell_new(CellPos previous, CellPos point, CellPos next);
    // Writes the geometry dump (kMapDumpFolder/kMapDumpFile below the writable folder).
    void of_write_map_dump();

    // ==== fields, in declaration order ====
    // Flags and counters start at these values; the constructor sets each explicitly. A
    // prefix names the role that drives the field (PanelGame_<role>.cpp); fields without one
    // belong to the construction (PanelGame.cpp).

    float cell_refresh_delay = 0;       // cell: delay of the next rebuild's new look (< 0 counts as 0)
    bool input_locked = false;          // touch: touches are ignored while set
    bool bonus_mode = false;            // result: the level is passed and the success bonus runs
    bool time_over_done = false;        // result: the time-over check has run
    bool color_phase_done = false;      // phases: one-shot of this turn, colour change ran
    bool road_phase_done = false;       // phases: conveyor roads moved
    bool wind_phase_done = false;       // phases: wind moved
    bool bug_phase_done = false;        // phases: bugs moved
    bool charge_gift_done = false;      // phases: the charge gift was made
    bool gift_box_pending = false;      // phases: a video gift box waits to drop its special
    std::int32_t last_combo_sounded = 0;  // apply: combo value whose sound played last
    std::int32_t turn_count = 0;          // phases, result: turn ends seen in this level
    std::int32_t swapped_this_turn = 0;   // touch: 1 after a valid move; result clears it
    std::int32_t reshuffle_count = 0;     // result: reshuffles since the last turn end
    std::int32_t chocolate_counter = 0;   // touch: +1 per valid move; apply, phases: chocolate growth
    std::int32_t chocolate_parity = 0;    // touch: +1 per valid move with chocolate_counter
    eng::Vec2 touch_start{-1, -1};        // touch: where the current touch began (symbol-layer space)
    std::vector<CellPos> selection;       // touch: cells picked by the current touch (0..2)
    std::int64_t cells_to_clear = 0;      // clear: cells hit in the current clear step
    bool video_box_shown = false;         // tools: the in-level video gift box was sent this level
    bool video_box_ready = false;         // result: the gift box reached its button; the lower panel clears it
    std::int64_t pending_flights = 0;     // phases, tools: flights on their way; the fall and turn end wait
    std::int32_t wheel_cells_pending = 0; // tools, result: cells a running wheel has still to reach
    std::int32_t suspend_count = 0;       // clear, tools: a clear step does nothing while above 0
    bool color_changing = false;          // phases: the colour change rebuilds cells (cell reads it)
    std::vector<CellPos> shuffle_positions;  // result: positions of the last reshuffle, in pairs
    bool succ_started = false;            // result: success sequence one-shot
    bool win_shown = false;               // result: success sequence one-shot
    bool symbol_error_tracked = false;    // cell: the missing-texture event was sent
    bool fail_allowed = true;             // result: the fail reaction may run; the game layer sets it after a continue
    bool result_done = false;             // result: the level result has been decided
    std::int64_t idle_ticks = 0;          // help: one-second ticks since the last touch
    BoardHost* layer_game = nullptr;      // the level scene (owner; not owned)
    eng::Node* layer_node = nullptr;      // the game layer's node, above "panel_game" (not owned)
    std::unique_ptr<BoardEffects> effects;  // owned effects player, made by of_init
    eng::Node* board_grid = nullptr;      // grid node on "panel_game"
    eng::Node* board_root = nullptr;      // root of the board's nodes; delayed steps run on it
    double last_shake_time = 0;           // clear, result: time of the last board shake (now at construction)
    eng::Vec2 origin{0, 0};               // bottom-left corner of cell (0, 0) inside board_root
    float cell_width = 0;                 // width of one cell
    float cell_height = 0;                // height of one cell (equal to the width)
    eng::Vec2 sprite_scale{0, 0};         // cell size / 128, the scale of the 128-unit pictures
    eng::Vec2 map_scale{0, 0};            // decor: cell size / 128
    eng::Vec2 map_cell_size{0, 0};        // decor: cell width and height
    eng::Sprite* tile_layer = nullptr;    // decoration tiles (hidden in the green model)
    eng::Sprite* jelly_layer = nullptr;   // jelly and jelly bears
    eng::Sprite* road_layer = nullptr;    // conveyor roads
    eng::Sprite* obstacle_layer = nullptr;  // multi-cell obstacles (kind 9), back halves of doors
    eng::Sprite* symbol_layer = nullptr;  // pieces and their lock and oil covers, clipped to the board
    eng::Sprite* effect_layer = nullptr;  // movies, flights, particles, front halves of doors
    eng::Sprite* footcloth_layer = nullptr;  // decor: footcloth decorations
    eng::ParticleBatchNode* particle_batch = nullptr;  // holds every clearing debris emitter
    eng::Node* help_mask = nullptr;       // help: tutorial mask
    eng::Node* help_layer = nullptr;      // help: tutorial help layer
    eng::Node* select_marker = nullptr;   // touch: highlight of the touched cell
    NodeMatrix footcloth_nodes;           // decor: footcloth decorations per cell
    NodeMatrix covering_nodes;            // cell, cover: covering nodes, on anchor cells only
    NodeMatrix bigstone_nodes;            // cell, cover: big-stone nodes, on anchor cells only
    SpriteMatrix jelly_sprites;           // cell: jelly per cell
    SpriteMatrix bear_sprites;            // cell: jelly bear, on its origin cell
    SpriteMatrix lock_sprites;            // cell: lock covers
    SpriteMatrix oil_sprites;             // cell: oil covers
    SpriteMatrix wind_sprites;            // cell: wind overlays
    SpriteMatrix wind_move_sprites;       // cell: second wind overlay
    SymbolMatrix symbol_sprites;          // the piece of each cell, null where there is none
    float group3_delay = 1.7f;            // clear: seconds before the next step after colour aims
    std::vector<std::vector<double>> clear_times;  // apply, fall: when each cell was last cleared
    bool drop_mode = false;               // fall: the per-frame fall runs
    std::int64_t fall_frame_count = 0;    // fall: frames counted by the fall hook
    double last_fall_match_check = 0;     // fall: time of the last mid-fall match check
    double fall_match_deadline = 0;       // fall: when a mid-fall match is cleared
    bool fall_match_pending = false;      // fall: a mid-fall match waits for its deadline
    std::int64_t pending_effects = 0;     // fall: colour-bomb arrows and fish in the air
    eng::Vec2 timer_label_offset{0, 0};   // cell: where a timer bomb's counter sits on its piece

private:
    // Keeps the board's own nodes alive until the board is deleted, so the destructor can
    // stop their actions even after the scene has let them go.
    eng::RefPtr<eng::Node> grid_ref_;
    eng::RefPtr<eng::Node> root_ref_;
    // Expires with the board: guarded callbacks test it before they run.
    std::shared_ptr<const PanelGame*> alive_;
};
