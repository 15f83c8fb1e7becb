// PanelGame: boosters used on the board.
//
// The lower panel arms one of the three in-level boosters; the touch handler then offers the
// touched cell to each booster of the holdings (do_touch_tool). A booster that applies marks
// its hits through the rules (or, for "same", queues a colour bomb's activation), plays its
// movie and sounds, is consumed and counted, and starts a clear step after its own delay.
// A booster use locks the board like a move, but it is no move: no move is spent and the
// end-of-turn one-shots stay as they were.
#include <string>

#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kHammer = "hammer";
constexpr const char* kBomb = "bomb";
constexpr const char* kSame = "same";

constexpr const char* kMovieGhost = "csb/tessarune_ui_spine_symbol/symbol_ghost.csb";

constexpr const char* kSoundCool = "quillopaz_sound/word/word_cool.mp3";
constexpr const char* kSoundBombLine = "quillopaz_sound/sound_tool_bomb_line.mp3";
constexpr const char* kSoundHammer = "quillopaz_sound/sound_magic_hammer.mp3";

// Depth of the boosters' movies on the effect layer.
constexpr int kMovieZ = 9;

// "same": the word after the movie; the clear step at once.
constexpr float kSameWordDelay = 1.8f;
constexpr float kSameClearDelay = 0.f;

// "bomb": the beams and the clear step after the movie's blast, the sound and the push wave
// just before.
constexpr float kBombMovieScale = 1.5f;
constexpr double kBombBeamDelay = 1.5;
constexpr float kBombSoundDelay = 1.0f;
constexpr double kBombWaveDelay = 1.3;
constexpr float kBombClearDelay = 1.5f;
constexpr int kBombBeamStyle = 0;
constexpr int kBeamHorizontal = 1;
constexpr int kBeamVertical = 2;

// "hammer": the blow's sound, its push wave and the word, then the clear step.
constexpr float kHammerSoundDelay = 0.5f;
constexpr double kHammerWaveDelay = 0.7;
constexpr float kHammerWordDelay = 1.0f;
constexpr float kHammerClearDelay = 0.8f;

// Push-wave kinds of the two boosters that shake the pieces around them.
constexpr int kWaveHammer = 25;
constexpr int kWaveBomb = 26;

// A bug knocked off the board: it waits, then jumps away to this point of the effect layer
// and is gone.
constexpr float kGhostScale = 1.6f;
constexpr double kGhostWait = 0.7;
constexpr double kGhostJumpSeconds = 1.0;
constexpr float kGhostJumpHeight = 100;
const eng::Vec2 kGhostJumpTarget{200, 800};

// The clear step a booster starts is a plain one.
constexpr int kBoosterClearAction = 1;

}  // namespace

bool PanelGame::do_tool_apply(MagicTool& tool, int row, int col, bool moved) {
    LevelModel* m = model();
    Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !cell->is_board() || !g || !g->player_items) return false;
    if (!tool.selected || !tool.allowed_in_game) return false;
    // The boosters act on the touch that begins, never on a drag.
    if (moved) return false;
    const bool same = tool.name == kSame, bomb = tool.name == kBomb, hammer = tool.name == kHammer;
    if (!same && !bomb && !hammer) return false;
    // None owned: nothing to consume, so nothing happens (the lower panel offers the
    // purchase instead of arming such a booster).
    if (tool.count < 1) return false;

    for (const auto& line : symbol_sprites)
        for (SymbolSprite* s : line)
            if (s) s->fresh = true;  // the booster's push wave may move every piece
    const eng::Vec2 p = cell_center(row, col);
    const float s = sprite_scale.x;

    float delay = 0;
    if (same) {
        const int colour = cell->of_get_color();
        if (colour < 0) return false;
        ToolNeeding need(tool_kind::same_colour);
        need.pos = {row, col};
        need.colour = colour;
        need.aim_colour = colour;
        need.aims = m->of_get_same_aims(colour, kNoPos, kNoPos);
        m->tool_queue.push_back(std::move(need));
        TUI::of_create_movie_by_csb_once(effect_layer, kMovieToolSame, p.x, p.y, kMovieZ, s);
        of_play_sound_post(kSameWordDelay, kSoundCool);
        delay = kSameClearDelay;
    } else if (bomb) {
        // The whole column, then the rest of the row.
        for (int r = 0; r < rows(); ++r) m->rules->do_clear_cell_by_magic(r, col, false, false);
        for (int c = 0; c < cols(); ++c)
            if (c != col) m->rules->do_clear_cell_by_magic(row, c, false, false);
        // Footcloth runs outward along each arm from the first cell that has it (the touched
        // cell included): every cell from there on takes it when it clears.
        static constexpr int kArms[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (const auto& arm : kArms) {
            bool spreading = cell->footcloth > 0;
            for (int r = row + arm[0], c = col + arm[1]; m->is_inside(r, c); r += arm[0], c += arm[1]) {
                if (m->cell_at(r, c)->footcloth > 0) spreading = true;
                if (spreading) m->clearings[r][c].footcloth = 1;
            }
        }
        TUI::of_create_movie_by_csb_once(effect_layer, kMovieToolBomb, p.x, p.y, kMovieZ, kBombMovieScale * s);
        run_later(kBombBeamDelay, [this, row, col] {
            if (!effects) return;
            effects->of_play_movie_line(row, col, kBeamHorizontal, kBombBeamStyle);
            effects->of_play_movie_line(row, col, kBeamVertical, kBombBeamStyle);
        });
        of_play_sound_post(kBombSoundDelay, kSoundBombLine);
        run_later(kBombWaveDelay, [this, row, col] {
            if (effects) effects->of_play_physical_wave(row, col, kWaveBomb);
        });
        delay = kBombClearDelay;
    } else {
        // Something must be there to take the blow; a charge stone takes no blows.
        if (cell->kind < 0 && cell->jelly <= 0) return false;
        if (cell->kind == cell_kind::obstacle && cell->sub_kind == obstacle_kind::charge) return false;
        TUI::of_create_movie_by_csb_once(effect_layer, kMovieToolHammer, p.x, p.y, kMovieZ, s);
        m->rules->do_clear_cell_by_magic(row, col, true, true);
        of_clear_ghost_single(row, col);
        of_play_sound_post(kHammerSoundDelay, kSoundHammer);
        run_later(kHammerWaveDelay, [this, row, col] {
            if (effects) effects->of_play_physical_wave(row, col, kWaveHammer);
        });
        of_play_sound_post(kHammerWordDelay, kSoundCool);
        delay = kHammerClearDelay;
    }

    // Used: a booster tutorial is over, the booster is consumed and counted.
    m->helping_magic.clear();
    of_remove_help();
    tool.selected = false;
    g->player_items->of_use_magic(tool.name);
    if (g->achievements) g->achievements->of_add_key(Achievements::kKeyBoostersUsed);
    if (layer_game) layer_game->of_refresh_panel_down();
    if (g->daily_task) g->daily_task->of_add_booster_used();

    input_locked = true;
    if (LevelTargets* targets = g->level_targets.get()) {
        targets->fall_count = 0;
        targets->clear_steps = 0;
        targets->cleared_cells = 0;
        targets->move_score = 0;
    }
    run_later(delay, [this] { do_clear(kBoosterClearAction); });
    return true;
}

void PanelGame::of_clear_ghost_single(int row, int col) {
    LevelModel* m = model();
    Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || cell->kind != cell_kind::stone || cell->stone_variant != stone_variant::ghost) return;
    cell->kind = cell_kind::empty;
    of_init_symbol_single(row, col);

    const eng::Vec2 p = cell_center(row, col);
    eng::Node* ghost =
        TUI::of_create_movie_by_csb_repeatforever(effect_layer, kMovieGhost, p.x, p.y, kMovieZ, kGhostScale * sprite_scale.x);
    if (!ghost) return;
    ghost->run_action(eng::sequence({eng::delay(kGhostWait),
                                     eng::jump_to(kGhostJumpSeconds, kGhostJumpTarget, kGhostJumpHeight, 1),
                                     eng::remove_self()}));
}
