// PanelGame: special activations, charge stones and the charge bar, colour factories and the
// in-level video gift box.
//
// The runner of the ordinary queue is built (the clear step's waves depend on it); the other
// bodies are placeholders until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

namespace {

bool is_colour_group(ToolKind kind) {
    return kind == tool_kind::same_colour || kind == tool_kind::same_to_lines || kind == tool_kind::same_to_bombs ||
           kind == tool_kind::same_to_fish;
}

bool is_fish_group(ToolKind kind) { return kind >= tool_kind::fish && kind <= tool_kind::fish_member; }

// The group an activation runs in: 1 ordinary, 2 fish, 3 colour aims.
int group_of(ToolKind kind) { return is_colour_group(kind) ? 3 : is_fish_group(kind) ? 2 : 1; }

}  // namespace

int PanelGame::do_tool_needing_run(int group) {
    LevelModel* m = model();
    if (!m) return 0;
    std::vector<ToolNeeding>& queue = m->tool_queue;

    // The board has changed since the activations were queued: fish look for their targets
    // again, colour bombs for their aims.
    for (ToolNeeding& need : queue) {
        if (group == 2 && is_fish_group(need.kind)) {
            need.fish_targets = m->of_get_fish_positions(need.pos, need.pos, need.target_count, need.kind);
            if (effects) effects->of_create_fish_active(need);
        } else if (group == 3 && is_colour_group(need.kind)) {
            need.aims = m->of_get_same_aims(need.aim_colour, need.pos, need.pos);
        }
    }

    // Last queued first. A three-row or three-column cross runs twice: its first pass stays
    // queued as the other direction for a second pass.
    int ran = 0;
    bool shakes = false;
    for (std::size_t i = queue.size(); i-- > 0;) {
        if (group_of(queue[i].kind) != group) continue;
        m->rules->do_need_tool_clearing(queue[i]);
        if (effects) effects->of_play_tool_needing(queue[i]);
        ++ran;
        const ToolKind kind = queue[i].kind;
        shakes = shakes || kind == tool_kind::bomb_3x3 || kind == tool_kind::bomb_5x5 || kind == tool_kind::whole_board;
        if ((kind == tool_kind::three_rows || kind == tool_kind::three_cols) && queue[i].pass == 1) {
            queue[i].kind = kind == tool_kind::three_rows ? tool_kind::three_cols : tool_kind::three_rows;
            queue[i].pass = 2;
        } else {
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (shakes) play_panel_shake(0.1f);
    return ran;
}

float PanelGame::do_clear_big_same() { return 0.4f; }

int PanelGame::do_wheel_tool_run() { return 0; }

void PanelGame::do_power_full_screen() {}

int PanelGame::do_charge_stone_fire() { return 0; }

void PanelGame::do_clear_charge_screen_end(int row, int col, int tool, int colour) {}

void PanelGame::of_charge_stone_progress_refresh(int row, int col) {}

void PanelGame::of_charge_fly_to_bar(int row, int col, int value) {}

void PanelGame::do_charge_add(int row, int col, int value) {}

int PanelGame::do_charge_full_create(float& delay) { return 0; }

bool PanelGame::do_clear_factory_create(float& delay) { return false; }

void PanelGame::do_video_active_begin(int row, int col) {}
