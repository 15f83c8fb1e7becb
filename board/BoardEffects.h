#pragma once
// BoardEffects: what the player sees and hears on the board beyond the pieces' own motions
// (movies of specials being made and going off, push waves, flights, debris), and a few
// reusable actions. It decides nothing: the board calls it at the moments it chooses, and it
// only reads the board and the hub's current level model to place and size what it shows.
//
// It keeps no nodes. Every node it makes is a child of one of the board's layers (or of a
// piece) and removes itself when done: a remove-self step at the end of its actions, a
// layout movie played once, or a particle system sent off with a remove-self step. The
// wheel sprite and the selection highlight are the two nodes handed back; their callers
// remove them. The waiting fish of a fish activation are kept in the activation itself
// until they fly (or are remade). Delayed steps (the line sweep, the wheel lines of a second pass, the
// colour-bomb beams) run as actions on `root`, the board's root, so they stop with the
// board.
//
// Geometry: every layer of the board stands at the board's origin with anchor (0, 0), so one
// coordinate system serves all of them: the centre of cell (row, col) is
// ((col + 0.5) x W, (row + 0.5) x H), row 0 at the bottom; s is the board's sprite scale
// (cell size / 128). A cell is on the board when it lies inside the current level model.
// Sounds play through the hub under "quillopaz_sound/", movies are layouts under
// "csb/tessarune_effect_2021/".
//
// The board makes one when it is built, after its nodes exist, and deletes it with itself.
//
// Implementation split by role:
//   BoardEffects.cpp           construction, the reusable actions, shared helpers
//   BoardEffects_movies.cpp    movies of specials made and going off, timer-bomb blast, wheel
//   BoardEffects_tools.cpp     a special going off, its wheel lines and the push wave
//   BoardEffects_cells.cpp     rejected swap, cell light, coin burst, selection, score popup
//   BoardEffects_flights.cpp   colour-bomb beams, fish, the collect burst and coin flights
//   BoardEffects_clearing.cpp  debris and bursts of cleared cells
#include <cstdint>
#include <functional>
#include <string>

#include "level/Cell.h"
#include "level/ClearStep.h"
#include "platform/engine/Types.h"

namespace eng {
class FiniteTimeAction;
class Node;
class RepeatForever;
class Sequence;
class Sprite;
}  // namespace eng

class PanelGame;

class BoardEffects {
public:
    // Folders of the sounds and the movies.
    static constexpr const char* kSoundFolder = "quillopaz_sound/";
    static constexpr const char* kMovieFolder = "csb/tessarune_effect_2021/";
    // The movies (file names in kMovieFolder).
    static constexpr const char* kMovieToolCreate = "eff_hecheng.csb";
    static constexpr const char* kMovieBomb = "eff_bomb.csb";
    static constexpr const char* kMovieBombLittle = "eff_fish_bomb.csb";
    static constexpr const char* kMovieBombBig = "eff_bomb_big.csb";
    static constexpr const char* kMovieCharge = "eff_juneng_end.csb";
    static constexpr const char* kMovieSameExp = "eff_same_exp.csb";
    // "eff_line_" + style + ".csb", styles 0..5 (any other style plays 0).
    static constexpr const char* kMovieLinePrefix = "eff_line_";
    static constexpr int kLineStyles = 6;
    // The node of the bomb movie that is turned at random.
    static constexpr const char* kBombSmokeNode = "node_effect_smoke_light";
    // The colour-bomb marker left on the effect layer when a colour bomb is cleared:
    // kSameMarkerPrefix + row + "_" + col.
    static constexpr const char* kSameMarkerPrefix = "csbnode_effect_same_exp_";
    // The sweep particles of a line beam.
    static constexpr const char* kLineSweepParticle = "particle_clear/particle_hengshuxiao_tov.plist";
    // Frames and pictures.
    static constexpr const char* kFrameTimerExp = "effect_bomb_timer_exp.png";
    static constexpr const char* kFrameWheel = "wheel.png";
    static constexpr const char* kFrameCellLight = "effect_map_cell_light.png";
    static constexpr const char* kPictureWhite = "pic/tov/white_256.png";

    // `root` is the board's root node, `board` the board it plays for (neither owned).
    BoardEffects(eng::Node* root, PanelGame* board) : root(root), board(board) {}
    BoardEffects(const BoardEffects&) = delete;
    BoardEffects& operator=(const BoardEffects&) = delete;

    // ==== reusable actions (BoardEffects.cpp; autoreleased, for the caller to run) ====

    // A shake of `rounds` rounds (at least one) over `duration` seconds: each round draws
    // c = (draw + 0.5) x amplitude, a draw being (rand() % 10000) / 10000, and moves by
    // (+c, -c), (-c, +c), (-c, -c), (+c, +c), each a quarter of the round; the node ends where
    // it started.
    static eng::Sequence* create_shake(float duration, float amplitude, int rounds);
    // A picture thrown off the board from `position`: with u = 480 / the level's column
    // count, a jump of 0.8 s (height 3u, one hop) to 4u left (rand() odd) or right and five
    // to six units below, turning twice meanwhile; then the node removes itself.
    static eng::Sequence* create_throw(eng::Vec2 position);

    // ==== movies (BoardEffects_movies.cpp) ====

    // A special was created on the cell: its piece pops and the creation movie plays over
    // it. Nothing off the board or on a cell without a piece.
    void of_play_movie_tool_create(int row, int col);
    // The creation movie at a board point (the int is not used).
    void of_play_movie_tool_create_do(float x, float y, int unused = 0);
    // A line beam through the cell (direction 2 vertical, else horizontal) in the colour
    // `style`, and 0.01 s later its two sweep particles.
    void of_play_movie_line(int row, int col, int direction, int style);
    // The two sweep particles of a beam, flying out both ways along it.
    void of_play_movie_line_post(int row, int col, int direction, int style);
    // Blasts of a 3x3 bomb, a small bomb and a 5x5 bomb on a cell (the ints are not used).
    void of_play_movie_bomb(int row, int col, int unused = 0);
    void of_play_movie_bomb_little(int row, int col, int unused = 0);
    void of_play_movie_bomb_big(int row, int col, int unused = 0);
    // The full-screen blast at a board point; the board does not shake for the next 2 s.
    void of_play_movie_bomb_full_screen(float x, float y);
    // A charge special was made on the cell: the charge movie on its piece.
    void of_play_movie_juneng_create(int row, int col);
    // A timer bomb goes off: a pulsing flash over its counter for 3 s. Nothing on a board
    // cell without a piece; off the board it shows at the computed cell centre.
    void of_play_movie_bomb_timer_exp(int row, int col);
    // The spinning wheel sprite of a wheel run, on the effect layer; null when its frame is
    // missing. The wheel run keeps and removes it.
    eng::Sprite* of_create_wheel(CellPos cell);

    // ==== a special going off (BoardEffects_tools.cpp) ====

    // Movies and sounds of an activation by its kind (lines, bombs, colour-bomb marker and
    // beams, fish, wheel lines; the wheel lines of a second pass 0.6 s later), then its push
    // wave, whatever the kind.
    void of_play_tool_needing(ToolNeeding& need);
    // Three parallel line beams: rows row-1..row+1 for kind 7, columns col-1..col+1 for kind
    // 8 (at their centres, also beyond the board's edge), then the bomb-line sound; other
    // kinds nothing.
    void of_play_wheel_lines(ToolNeeding need);
    // The push wave of a blast of `kind` (a tool kind, or 0 plain piece, 24 full-screen
    // blast, 25 hammer, 26 bomb booster) on the pieces of the square of its radius around
    // the cell, corners left out; the whole board and the full-screen blast also shake the
    // board. Kinds without a radius make no wave.
    void of_play_physical_wave(int row, int col, int kind);

    // ==== cells (BoardEffects_cells.cpp) ====

    // A rejected swap: both pieces move to each other and back, with the no-swap sound.
    // Nothing (not even the sound) unless both cells are on the board and have pieces and
    // neither piece is falling.
    void of_play_swap_back(CellPos a, CellPos b);
    // A light on the cell's tile that fades out in 0.5 s.
    void of_play_cell_light(int row, int col);
    // Coins of picture kind 1 or 2 jump out of the cell (at most 10), then the coin sound
    // once, also when no coin shows.
    void of_play_coin_burst(int kind, int row, int col, int count);
    // The highlight of a touched piece (a white silhouette of it on the effect layer), or
    // null when the cell is off the board, cannot move or has no piece. The board keeps the
    // node and removes it.
    eng::Node* of_create_select_marker(int row, int col);
    // The score of a clear pass over one of its cells: shows nothing in this game.
    void of_play_score_popup(CellPos cell, std::int64_t score, int kind);

    // ==== flights (BoardEffects_flights.cpp) ====
    // Things that travel on a curve. The colour-bomb beams and the fish are pending effects
    // of the board: each raises the board's `pending_effects` by one when it starts and
    // lowers it exactly once when it ends, whether it arrives or its node goes before (the
    // board's layers removed, the level left); while any is in the air the board's per-frame
    // fall does not advance. A beam keeps the board waiting 1.61 s.

    // The beam's movies, the collect burst's and the coin flight's particle lists, the coin
    // flight's streak picture and the beam's strip tiles.
    static constexpr const char* kMovieSameFly = "eff_same_fly.csb";
    static constexpr const char* kMovieSameExpEnd = "eff_same_exp_end.csb";
    static constexpr const char* kPowerCollectParticle1 = "particle/particle_power_collect1.plist";
    static constexpr const char* kPowerCollectParticle2 = "particle/particle_power_collect2.plist";
    static constexpr const char* kCoinFlyParticle = "particle/particle_coin_collect_fly.plist";
    static constexpr const char* kCoinStreakPicture = "pic/tov/steak.png";
    static constexpr const char* kFrameBeamTile = "effect_white_128.png";
    static constexpr const char* kFrameBeamHead = "effect_white_128_head.png";
    // "effect_coin_turn" + k + ".png", k = 0..9: the turning coin.
    static constexpr const char* kFrameCoinTurnPrefix = "effect_coin_turn";
    // A fish waits and flies above everything else on the effect layer.
    static constexpr int kFishZ = 999;

    // One coin flying in `parent`'s space from `from` to `to` (a static operation: the
    // panels call it with their own parent). `done` (a call action) runs when the coin
    // arrives; a plain flight takes 0.5 s whatever the distance, a fancy one spins, swings
    // out to a side and takes distance / 480 x 1.5 + 0.8 s after a 0.3 s start delay. Six
    // draws in both modes: the spin's first frame, the side, then four swing amounts. A
    // streak and a particle trail follow the coin; everything removes itself. Nothing (and no
    // draw) without a parent or an arrival call.
    static void of_play_coin_add_one(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, eng::FiniteTimeAction* done,
                                     bool fancy);
    // The collect burst of the full-screen blast at a board point: two particle bursts, the
    // creation movie eight times 0.2 s apart, and its sound at once.
    void of_play_power_collect(float x, float y);
    // One colour-bomb beam from `from` to the aim `to` (the flag is not used): a strip of
    // 128-unit tiles with a head tile at the far end, stretched to reach from one centre to
    // the other, showing the fly movie at the aim. Nothing (and no pending effect) unless the
    // aim is on the board, has a piece and holds a symbol of colour 0..5. 0.11 s later the
    // hit on the aim; the beam stays 1.61 s.
    void of_play_same_arrow(CellPos from, CellPos to, bool unused, ToolKind kind, float wobble);
    // The beam's hit: the hit movie on the aim, the aim's view rebuilt for the colour-bomb
    // kinds that change what they aim at (10, 11, 17), and its piece wobbling for 1.1 s
    // (`wobble` < 1.2) or `wobble` - 0.1 s. Nothing unless the aim is on the board and still
    // holds a symbol of colour 0..5.
    void of_play_same_arrow_end(CellPos from, CellPos to, bool unused, ToolKind kind, float wobble);
    // The fish of a fish activation, one per target, waiting stacked on the special's cell
    // and flapping; stored in the activation's fish sprites, each with a counted reference.
    // The fish of an earlier call that still wait are removed first.
    void of_create_fish_active(ToolNeeding& need);
    // The flapping of a fish of `colour`: its two frames, 0.1 s each, for ever.
    static eng::RepeatForever* of_create_fish_fly(int colour);
    // Sends each waiting fish of the activation to its target along an arrow (0.7 to 0.9 s
    // by distance, dipping 50 units near both ends and turned along its path); each lands,
    // waits 0.2 s, ends its pending effect and removes itself. Nothing unless the activation
    // has targets and exactly as many fish. The flights take the fish over: the activation's
    // list is empty afterwards, so a later call for it never touches a fish in the air.
    void of_play_fish_flights(ToolNeeding& need);

    // ==== clearing (BoardEffects_clearing.cpp) ====
    // What a clear step did to one cell, told from its copies before (B) and after (A) the
    // step: debris of every layer that lost hit points (jelly, locks, moving oil, oil, the
    // stone families, chocolate, obstacles, big stones), the burst of a removed piece, the
    // marker of a removed colour bomb, the small push wave round a removed plain piece, and
    // the sounds. A layer crosses level k when B's hit points >= k > A's; every crossed level
    // of a stone shows its own picture. Debris pictures are frames of the board's shared
    // particle atlas: every emitter goes into the board's particle batch and takes its
    // texture, so two emitter definitions serve every kind of debris.

    static constexpr const char* kDebrisParticle1 = "particle_clear/particle_zhangaiwu_01.plist";
    static constexpr const char* kDebrisParticle2 = "particle_clear/particle_zhangaiwu_02.plist";
    static constexpr const char* kFireflyThrowMovie = "csb/tessarune_ui_spine_symbol/symbol_baomihua_bottle_throw.csb";
    static constexpr const char* kFrameMoveStaticStone = "target_move_static_stone.png";
    // "movie_f" + colour + "_0000" + i + ".png", i = 0..7: the burst of a removed symbol.
    static constexpr const char* kFrameBurstPrefix = "movie_f";
    // The tag of a hit big stone's shake (a new hit restarts it).
    static constexpr int kTagBigstoneShake = 10000;

    // The effects of one changed cell: at once when the record's effect delay is below
    // 0.0001 s, else after that delay (the beam or blast reaches the cell then) with copies
    // of the cells and the record made now.
    void of_play_effect_clearing(CellPos cell, const Cell& before, const Cell& after, const CellClearing& record);
    // The effects themselves, in their fixed order.
    void of_play_effect_clearing_post(CellPos cell, const Cell& before, const Cell& after,
                                      const CellClearing& record);
    // One debris emitter at the cell centre showing the atlas frame `frame` (style 2 the
    // second emitter definition, else the first); nothing when the frame is not loaded. On a
    // big step (many cells hit for the board's row count) the emitter has fewer particles.
    void of_play_particle_other(int row, int col, const std::string& frame, int style);
    // The burst of a removed symbol of colour `kind`: a short frame animation on the
    // obstacle layer, turned at random (one draw). Nothing when the symbol is pulled into a
    // new special (its gather cell lies on the board).
    void of_play_movie_box_exp(int row, int col, int kind);
    // The particles an emitter of `total` keeps when `cells_hit` cells are hit on a board of
    // `rows` rows: all of them up to one row's worth, then / 1.2, / 1.5, / 2 and / 2.2 past
    // 1, 2, 3 and 4 rows' worth (cut to whole particles).
    static int of_thin_particles(int total, std::int64_t cells_hit, int rows);

    // ==== fields ====
    eng::Node* root = nullptr;    // the board's root; the effects' delayed steps run on it
    PanelGame* board = nullptr;   // the board

private:
    // ---- shared helpers (BoardEffects.cpp) ----
    // A draw in [0, 1): (rand() % 10000) / 10000.
    static double draw();
    // Plays kSoundFolder + name through the hub.
    static void play_sound(const std::string& name);
    // A layout movie of kMovieFolder + name played once on `parent`; null when missing.
    static eng::Node* play_movie(eng::Node* parent, const std::string& name, eng::Vec2 at, int z, float scale);
    // The board's sprite scale s (x), the centre of a cell, whether it is on the board.
    float scale() const;
    eng::Vec2 center(int row, int col) const;
    bool on_board(int row, int col) const;
    // Runs `fn` after `seconds` as an action on `root`; nothing once the board is gone.
    void run_later(double seconds, std::function<void()> fn);
    // Runs `actions` on `node`, followed by the node removing itself.
    static void run_then_remove(eng::Node* node, eng::FiniteTimeAction* actions);
    // The radius of the push wave of a kind; 0 for none.
    static int wave_radius(int kind);
    // The colour-bomb marker of the activation's cell, played again and then removed.
    void replay_same_marker(const ToolNeeding& need);
};
