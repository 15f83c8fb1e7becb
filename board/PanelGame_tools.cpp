// PanelGame: special activations, charge stones and the charge bar, colour factories and the
// in-level video gift box.
//
// Removed specials do not act at once: the apply queues one activation each, and the clear
// step runs the queue group by group (ordinary, colour aims, fish), so beams, blasts, fish and
// colour bombs go off in separate waves. Wheels wait in their own queue for the end of the
// turn and roll across the board. The charge economy lives here too: charge stones that fill
// with symbols of their colour and fire a tool, the lower panel's charge bar that fills with
// every special made and drops a gift, the colour factories and the video gift box.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/BoardRules.h"

namespace {

constexpr const char* kSoundLine = "quillopaz_sound/sound_tool_line.mp3";
constexpr const char* kSoundBomb = "quillopaz_sound/sound_tool_bomb.mp3";
constexpr const char* kSoundSameSame = "quillopaz_sound/sound_tool_samesame.mp3";
constexpr const char* kSoundWordCool = "quillopaz_sound/word/word_cool.mp3";
constexpr const char* kSoundAddCharge = "quillopaz_sound/sound_add_charge.mp3";
constexpr const char* kSoundStarShow = "quillopaz_sound/sound_starshow.mp3";
constexpr const char* kSoundCreate = "quillopaz_sound/sound_create.mp3";
constexpr const char* kSoundFactory = "quillopaz_sound/sound_create_factory.mp3";
constexpr const char* kSoundGiftGet = "quillopaz_sound/sound_gift_get.mp3";

constexpr const char* kMovieBombBig = "csb/tessarune_effect_2021/eff_bomb_big.csb";
constexpr const char* kMovieChargeAdding = "csb/tessarune_effect_2021/eff_juneng_adding.csb";
constexpr const char* kMovieChargeFull = "csb/tessarune_effect_2021/eff_juneng_full.csb";
constexpr const char* kMovieChargeFly = "csb/tessarune_effect_2021/eff_juneng_fly.csb";
constexpr const char* kParticleChargeAdding = "particle/particle_juneng_adding.plist";
constexpr const char* kVideoBoxSkeleton = "spine/ad/lihe.skel";
constexpr const char* kVideoBoxAtlas = "spine/ad/lihe.atlas";
constexpr const char* kVideoBoxTrack = "n_video_gaming_box_show";
constexpr const char* kChargeToolChild = "charge_tool_gaming";

// The level set whose boards have no charge bar flights and no video gift box.
constexpr const char* kChargeGiftSet = "100";

// Push waves that are not tool kinds.
constexpr int kWaveFullScreen = 24;
// Line movie directions.
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

// Flights travel at this many units a second (before their own factors).
constexpr double kFlightSpeed = 480.0;

// The full-screen blast: when the board goes on, when its movies and its word come.
constexpr double kFullScreenHold = 2.3;
constexpr double kFullScreenMovie = 2.0;
constexpr double kFullScreenWave = 1.9;
constexpr double kFullScreenWord = 2.8;

// A charged stone: when its tool strikes, and when the board goes on after that.
constexpr double kChargeStrike = 2.5;
constexpr double kChargeResume = 0.3;
// Booster hits a charge stone's bomb gives each cell of its square.
constexpr int kChargeBombHits = 8;

// The charge bar holds at most this many times its need.
constexpr int kChargeCap = 4;
// A colour factory emits at most this many symbols and then counts down again from 4.
constexpr int kFactoryEmits = 4;
constexpr int kFactoryRestart = 4;

// Seconds the hand-over waits for a charge gift and for a factory's symbols, at least.
constexpr float kChargeGiftDelay = 1.6f;
constexpr float kFactoryDelay = 0.7f;

bool is_colour_group(ToolKind kind) {
    return kind == tool_kind::same_colour || kind == tool_kind::same_to_lines || kind == tool_kind::same_to_bombs ||
           kind == tool_kind::same_to_fish;
}

bool is_fish_group(ToolKind kind) { return kind >= tool_kind::fish && kind <= tool_kind::fish_member; }

// The group an activation runs in: 1 ordinary, 2 fish, 3 colour aims.
int group_of(ToolKind kind) { return is_colour_group(kind) ? 3 : is_fish_group(kind) ? 2 : 1; }

bool is_wheel_kind(ToolKind kind) { return kind >= tool_kind::wheel_first && kind <= tool_kind::wheel_last; }

void play_sound(const std::string& path) {
    if (g) g->play_sound(path);
}

double distance(eng::Vec2 a, eng::Vec2 b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A picture that flies: a sprite of the frame, or an empty node standing in for it when the
// frame is missing, so what the flight does when it lands still happens.
eng::Node* flight_node(const std::string& frame) {
    if (eng::Sprite* sprite = eng::Sprite::make_with_frame_name(frame)) return sprite;
    return eng::Node::make();
}

// A layout movie looping on `parent` at `at` (it stays until its actions remove it), or an
// empty node in its place when the layout is missing.
eng::Node* flight_movie(eng::Node* parent, const std::string& csb, eng::Vec2 at, int z, float scale) {
    if (eng::Node* movie = TUI::of_create_movie_by_csb_repeatforever(parent, csb, at.x, at.y, z, scale)) return movie;
    eng::Node* node = eng::Node::make();
    node->set_position(at);
    node->set_scale(scale);
    parent->add_child(node, z);
    return node;
}

// Where `node` stands, in the coordinates of `space`.
eng::Vec2 position_in(const eng::Node* node, const eng::Node* space) {
    const eng::Vec2 world = node->parent() ? node->parent()->to_world_space(node->position()) : node->position();
    return space->to_node_space(world);
}

// The lower panel under the game layer (the layer itself when it has none) and the nodes of
// its charge bar.
eng::Node* panel_down(eng::Node* layer) {
    if (!layer) return nullptr;
    eng::Node* panel = TUI::of_find_by_name(layer, PanelGame::kPanelDownNode);
    return panel ? panel : layer;
}
eng::Node* charge_bar(eng::Node* layer) { return TUI::of_find_by_name(panel_down(layer), PanelGame::kChargeDownNode); }
eng::Node* charge_effect(eng::Node* layer) {
    eng::Node* bar = charge_bar(layer);
    return TUI::of_find_by_name(bar ? bar : panel_down(layer), PanelGame::kChargeEffectNode);
}

}  // namespace

// ---------------------------------------------------------------- the ordinary queue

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

// ---------------------------------------------------------------- colour bomb + colour bomb

float PanelGame::do_clear_big_same() {
    LevelModel* m = model();
    if (!m || !m->board_tool) return 0.4f;
    ToolNeeding& board = *m->board_tool;
    const CellPos at = board.pos;
    const CellPos second = board.pos2;

    // Every listed cell that can still match is aimed at, the nearer ones first.
    for (const CellPos& p : board.cells) {
        const Cell* cell = m->cell_at(p);
        if (!cell || !cell->can_match()) continue;
        CellClearing& rec = m->clearings[p.row][p.col];
        rec.of_add_hit(clear_code::same);
        rec.of_set_effect_time_post(p, at, clear_code::same);
    }
    // Swapped on footcloth, the blast spreads it everywhere it reaches; the delays are
    // counted again from the other cell of the swap (the nearer of the two wins).
    const bool footcloth = m->of_get_footcolth_by_region({at, second});
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            CellClearing& rec = m->clearings[r][c];
            if (rec.hits.empty()) continue;
            if (footcloth) rec.footcloth = 1;
            rec.of_set_effect_time_post({r, c}, second, clear_code::same);
        }
    }

    if (effects) effects->of_play_physical_wave(second.row, second.col, tool_kind::whole_board);
    for (const CellPos& p : {second, at}) {
        const eng::Vec2 centre = cell_center(p.row, p.col);
        TUI::of_create_movie_by_csb_once(effect_layer, kMovieBombBig, centre.x, centre.y, 9, 0.5f);
    }
    // Spent: the next step goes on with what the blast left.
    board = ToolNeeding(tool_kind::none);
    play_sound(kSoundSameSame);
    of_play_sound_post(0.8f, kSoundWordCool);
    return 0.4f;
}

// ---------------------------------------------------------------- wheels

std::vector<CellPos> PanelGame::of_wheel_path(CellPos from, int kind, int direction, int rows, int cols) {
    std::vector<CellPos> path{from};
    const int r = from.row;
    const int c = from.col;
    if (kind == tool_kind::wheel_first) {
        switch (direction) {
            case 1: path.insert(path.end(), {{r, c - 1}, {r, c - 2}}); break;
            case 2: path.insert(path.end(), {{r + 1, c}, {r + 2, c}}); break;
            case 3: path.insert(path.end(), {{r, c + 1}, {r, c + 2}}); break;
            case 4: path.insert(path.end(), {{r - 1, c}, {r - 2, c}}); break;
            default: break;
        }
    } else if (is_wheel_kind(kind)) {
        // Once round the row or column, away from the wheel and on from the far edge.
        switch (direction) {
            case 1:
                for (int cc = c - 1; cc >= 0; --cc) path.push_back({r, cc});
                for (int cc = cols - 1; cc > c; --cc) path.push_back({r, cc});
                break;
            case 2:
                for (int rr = r + 1; rr < rows; ++rr) path.push_back({rr, c});
                for (int rr = 0; rr < r; ++rr) path.push_back({rr, c});
                break;
            case 3:
                for (int cc = c + 1; cc < cols; ++cc) path.push_back({r, cc});
                for (int cc = 0; cc < c; ++cc) path.push_back({r, cc});
                break;
            case 4:
                for (int rr = r - 1; rr >= 0; --rr) path.push_back({rr, c});
                for (int rr = rows - 1; rr > r; --rr) path.push_back({rr, c});
                break;
            default: break;
        }
    }
    path.erase(std::remove_if(path.begin(), path.end(),
                              [rows, cols](CellPos p) { return p.row < 0 || p.col < 0 || p.row >= rows || p.col >= cols; }),
               path.end());
    return path;
}

void PanelGame::of_wheel_resume_cascade() {
    if (LevelModel* m = model()) m->rules->of_clear_pass();
    run_later(0.2, [this] { do_clear(clear_action::swap); });
}

int PanelGame::do_wheel_tool_run() {
    LevelModel* m = model();
    if (!m || m->tool_queue_next.empty()) return 0;
    const ToolNeeding wheel = m->tool_queue_next.front();
    m->tool_queue_next.erase(m->tool_queue_next.begin());
    eng::Node* sprite = static_cast<eng::Node*>(wheel.extra_ref);

    // Something else in the wheel queue is no wheel: it goes, and the turn goes on without
    // waiting for a roll that never comes.
    if (!is_wheel_kind(wheel.kind)) {
        if (sprite) sprite->remove_from_parent();
        return 0;
    }

    const int direction = wheel.extra;
    const std::vector<CellPos> path = of_wheel_path(wheel.pos, wheel.kind, direction, m->rows, m->cols);
    const int footcloth = m->of_get_footcolth_by_region(path) ? 1 : 0;
    std::vector<CellPos> cells = path;
    if (!cells.empty() && cells.front() == wheel.pos) cells.erase(cells.begin());
    wheel_cells_pending = static_cast<std::int32_t>(cells.size());

    const ToolKind kind = wheel.kind;
    auto reach = [this, kind, direction, footcloth](CellPos p) {
        return [this, p, kind, direction, footcloth] { do_tool_need_ending_wheel_do(p.row, p.col, kind, direction, footcloth); };
    };
    constexpr double kTurn = 0.1;
    constexpr double kRollPerCell = 0.5;
    if (sprite) {
        // The wheel faces its way, then rolls from cell to cell.
        sprite->stop_all_actions();
        std::vector<eng::FiniteTimeAction*> steps{eng::rotate_to(kTurn, direction == 1 || direction == 3 ? 0.0f : 90.0f)};
        for (const CellPos& p : cells) {
            steps.push_back(eng::move_to(kRollPerCell, cell_center(p.row, p.col)));
            steps.push_back(eng::call(guarded(reach(p))));
        }
        steps.push_back(eng::remove_self());
        sprite->run_action(eng::sequence(steps));
    } else {
        // No picture to roll: the cells are reached on the same beat all the same.
        double at = kTurn;
        for (const CellPos& p : cells) {
            at += kRollPerCell;
            run_later(at, reach(p));
        }
    }
    if (cells.empty()) of_wheel_resume_cascade();
    return 1;
}

// ---------------------------------------------------------------- the full-screen blast

void PanelGame::do_power_full_screen() {
    LevelModel* m = model();
    if (!m) return;

    // The marked cakes: their stones go whole, everything else on the board takes the blast.
    std::vector<CellPos> anchors;
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            const Cell* cell = m->cell_at(r, c);
            const bool cake_a = cell->is_cake_bomb_a();
            if (!cell->block_marked || (!cake_a && !cell->is_cake_bomb_b())) continue;
            if (cell->sub_kind == obstacle_kind::cake_a_first || cell->sub_kind == obstacle_kind::cake_b_first)
                anchors.push_back({r, c});
        }
    }
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            const Cell* cell = m->cell_at(r, c);
            if (!cell->is_board()) continue;
            const bool cake_a = cell->is_cake_bomb_a();
            const bool cake_stone = cell->block_marked && (cake_a || cell->is_cake_bomb_b());
            const ClearCode code =
                cake_stone && !cake_a ? clear_code::cake_b_remove : clear_code::cake_a_remove;
            if (!anchors.empty() || cake_stone) m->clearings[r][c].of_add_hit(code);
        }
    }

    const double now = eng::clock().now();
    for (const CellPos& a : anchors) {
        // The cake's 2x2 middle, half a cell up and right of its anchor's centre.
        const eng::Vec2 centre = cell_center(a.row, a.col) + eng::Vec2{cell_width / 2, cell_height / 2};
        if (effects) effects->of_play_power_collect(centre.x, centre.y);
        run_later(kFullScreenMovie, [this, centre] {
            if (effects) effects->of_play_movie_bomb_full_screen(centre.x, centre.y);
        });
        run_later(kFullScreenWave, [this, a] {
            if (effects) effects->of_play_physical_wave(a.row, a.col, kWaveFullScreen);
        });
        of_play_sound_post(static_cast<float>(kFullScreenWord), kSoundWordCool);
        for (int r = 0; r < m->rows; ++r)
            for (int c = 0; c < m->cols; ++c)
                if (!m->clearings[r][c].hits.empty())
                    m->clearings[r][c].of_set_effect_time_post({r, c}, a, clear_code::cake_a_remove);
    }
    // The blast is shake enough.
    last_shake_time = now;

    // The board waits for the blast; then its own step takes the hits.
    ++suspend_count;
    run_later(kFullScreenHold, [this] {
        of_release_suspend();
        do_clear(clear_action::full_screen);
    });
}

// ---------------------------------------------------------------- charge stones

int PanelGame::do_charge_stone_fire() {
    LevelModel* m = model();
    if (!m) return 0;
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* stone = m->cell_at(r, c);
            if (stone->kind != cell_kind::obstacle || stone->sub_kind != obstacle_kind::charge || stone->hp != 1) continue;
            const int tool = stone->charge_tool;
            const int colour = stone->obstacle_color;
            // Spent: the cell is empty in the model; the stone stays on screen until its tool
            // has struck.
            stone->hp = 0;
            stone->kind = cell_kind::empty;
            stone->sub_kind = 0;
            if (SymbolSprite* sprite = symbol_at(r, c)) {
                if (eng::Node* icon = TUI::of_find_by_name(sprite, kChargeToolChild)) {
                    icon->run_action(eng::sequence(
                        {eng::delay(1),
                         eng::spawn({eng::sequence({eng::scale_to(0.1, 1.3f), eng::scale_to(0.1, 1.1f)}),
                                     eng::rotate_by(1, 360)})}));
                }
            }
            run_later(kChargeStrike, [this, r, c, tool, colour] { do_clear_charge_screen_end(r, c, tool, colour); });
            run_later(kChargeStrike + kChargeResume, [this, r, c] {
                of_init_symbol_single(r, c);
                do_clear(clear_action::swap);
            });
            return 1;
        }
    }
    return 0;
}

void PanelGame::do_clear_charge_screen_end(int row, int col, int tool, int colour) {
    LevelModel* m = model();
    if (!m) return;
    BoardRules& rules = *m->rules;
    switch (tool) {
        case special_kind::row:
            for (int c = 0; c < m->cols; ++c) rules.do_clear_cell_by_magic(row, c, false, false);
            if (effects) effects->of_play_movie_line(row, col, kHorizontal, colour);
            play_sound(kSoundLine);
            break;
        case special_kind::column:
            for (int r = 0; r < m->rows; ++r) rules.do_clear_cell_by_magic(r, col, false, false);
            if (effects) effects->of_play_movie_line(row, col, kVertical, colour);
            play_sound(kSoundLine);
            break;
        case special_kind::bomb:
            // The rules ignore the cells of the square that lie off the board.
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c)
                    for (int i = 0; i < kChargeBombHits; ++i) rules.do_clear_cell_by_magic(r, c, false, false);
            if (effects) effects->of_play_movie_bomb(row, col, 0);
            play_sound(kSoundBomb);
            break;
        default: break;
    }
}

void PanelGame::of_charge_stone_progress_refresh(int row, int col) {
    LevelModel* m = model();
    const Cell* stone = m ? m->cell_at(row, col) : nullptr;
    SymbolSprite* sprite = symbol_at(row, col);
    if (!stone || !sprite) return;
    auto* ring = eng::as<eng::ProgressTimer>(TUI::of_find_by_name(sprite, kChargeBarName));
    if (!ring) return;
    const double total = m->charge_screen_tool_need;
    double percent = 100;
    if (total > 0) percent = (total - std::max(stone->hp - 1, 0)) * 100 / total;
    percent = std::clamp(percent, 0.0, 100.0);
    // Only a charged stone shows a full ring.
    if (percent > 98 && percent < 100) percent = 98;
    ring->set_percentage(static_cast<float>(percent));
}

// ---------------------------------------------------------------- the charge bar

void PanelGame::of_charge_fly_to_bar(int row, int col, int value) {
    if (!g || g->level_model_id == kChargeGiftSet) return;
    do_video_active_begin(row, col);
    PlayerItems* items = g->player_items.get();
    if (!items || !items->charge_enabled || !effect_layer) return;

    // The charge flies from the new special to the bar (where there is no bar it stays on
    // the cell) and is added when it arrives.
    const eng::Vec2 from = cell_center(row, col);
    eng::Node* bar = charge_bar(layer_node);
    const eng::Vec2 to = bar ? position_in(bar, effect_layer) : from;
    eng::Node* spark = eng::ParticleSystem::make_from_file(kParticleChargeAdding);
    if (!spark) spark = eng::Node::make();
    spark->set_position(from);
    spark->set_visible(!g->green_model);
    effect_layer->add_child(spark, 1);
    spark->run_action(eng::sequence({eng::move_to(1, to),
                                     eng::call(guarded([this, row, col, value] { do_charge_add(row, col, value); })),
                                     eng::delay(0.3), eng::remove_self()}));
}

void PanelGame::do_charge_add(int row, int col, int value) {
    PlayerItems* items = g ? g->player_items.get() : nullptr;
    if (!items) return;
    // value x value, never past four times the need (and never round past the int range).
    const long long need = items->charge_need;
    const long long cap = std::max(0LL, need) * kChargeCap;
    const long long added = static_cast<long long>(value) * value;
    items->charge_count = static_cast<int>(std::min(cap, static_cast<long long>(items->charge_count) + added));
    if (layer_game) layer_game->of_refresh_charge_bar();

    if (eng::Node* icon = TUI::of_find_by_name(panel_down(layer_node), kChargeToolIcon))
        icon->run_action(eng::sequence({eng::rotate_by(0.2, 60), eng::rotate_by(0.3, -60)}));
    play_sound(kSoundAddCharge);
    if (eng::Node* effect = charge_effect(layer_node)) TUI::of_create_movie_by_csb_once(effect, kMovieChargeAdding, 0, 0, 1, 1);

    // A full bar on an idle board drops its gift now (the clear step hands it out); while a
    // cascade runs the hand-over of that cascade does.
    if (items->charge_count >= items->charge_need) {
        LevelModel* m = model();
        if (!m) return;
        auto marks = TF::create_matrix<std::int32_t>(static_cast<std::uint64_t>(m->rows),
                                                     static_cast<std::uint64_t>(m->cols), 0);
        if (!m->of_get_pos_create_symbol_or_tool(1, -1, marks).empty() && !input_locked) do_clear(clear_action::swap);
    }
}

int PanelGame::do_charge_full_create(float& delay) {
    PlayerItems* items = g ? g->player_items.get() : nullptr;
    LevelModel* m = model();
    if (!items || !m || items->charge_count < items->charge_need) return 0;
    eng::Node* effect = charge_effect(layer_node);
    if (effect) TUI::of_create_movie_by_csb_once(effect, kMovieChargeFull, 0, 0, 2, 0.3f);

    auto marks =
        TF::create_matrix<std::int32_t>(static_cast<std::uint64_t>(m->rows), static_cast<std::uint64_t>(m->cols), 0);
    const std::vector<CellPos> picked = m->of_get_pos_create_symbol_or_tool(1, -1, marks);
    if (picked.empty()) return 0;
    const CellPos p = picked.front();
    items->charge_count -= items->charge_need;
    if (layer_game) layer_game->of_refresh_charge_bar();

    // The gift is on the board at once; it shows when its flight lands.
    Cell* cell = m->cell_at(p);
    cell->of_set_special(items->charge_color, items->charge_tool);

    const eng::Vec2 from = effect ? position_in(effect, effect_layer) : cell_center(p.row, p.col);
    const eng::Vec2 to = cell_center(p.row, p.col);
    auto jump = [to] { return eng::ease(eng::EaseKind::quad_in, eng::jump_to(1.2, to, 200, 1)); };
    ++pending_flights;
    eng::Node* flight = flight_movie(effect_layer, kMovieChargeFly, from, 9, 0.38f);
    flight->run_action(eng::sequence({eng::call([] { play_sound(kSoundStarShow); }), eng::delay(0.1), jump(),
                                      eng::delay(0.1), eng::call(guarded([this, p] {
                                          of_init_symbol_single(p.row, p.col);
                                          if (effects) effects->of_play_movie_juneng_create(p.row, p.col);
                                          play_sound(kSoundCreate);
                                      })),
                                      eng::delay(0.1), eng::call(guarded([this] { of_flight_done(); })),
                                      eng::remove_self()}));
    if (eng::ParticleSystem* trail = eng::ParticleSystem::make_from_file(kParticleChargeAdding)) {
        trail->set_position(from);
        effect_layer->add_child(trail, 9);
        trail->run_action(eng::sequence({eng::delay(0.1), jump(), eng::delay(0.2), eng::remove_self()}));
    }
    delay = std::max(delay, kChargeGiftDelay);
    return 1;
}

// ---------------------------------------------------------------- colour factories

bool PanelGame::do_clear_factory_create(float& delay) {
    LevelModel* m = model();
    if (!m) return false;
    // One set of marks for the whole call: two factories never pick the same cell.
    auto marks =
        TF::create_matrix<std::int32_t>(static_cast<std::uint64_t>(m->rows), static_cast<std::uint64_t>(m->cols), 0);
    bool emitted = false;
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* factory = m->cell_at(r, c);
            const int colour = factory->obstacle_color;
            if (factory->kind != cell_kind::obstacle || factory->sub_kind != obstacle_kind::factory || factory->hp != 1 ||
                colour < 0 || colour > cell_kind::colour_last)
                continue;
            emitted = true;
            play_sound(kSoundFactory);
            factory->hp = kFactoryRestart;
            of_init_symbol_single(r, c);

            const std::vector<CellPos> picked = m->of_get_pos_create_symbol_or_tool(kFactoryEmits, colour, marks);
            const eng::Vec2 centre = cell_center(r, c);
            // The symbols leave from the four corners of the factory.
            static constexpr float kCorners[4][2] = {{-0.3f, 0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}};
            for (std::size_t i = 0; i < picked.size(); ++i) {
                const CellPos p = picked[i];
                Cell* cell = m->cell_at(p);
                cell->kind = colour;
                cell->special = special_kind::none;
                cell->special_state = 0;
                cell->color2 = -1;
                cell->of_format();

                const float* corner = kCorners[i % 4];
                const eng::Vec2 from = centre + eng::Vec2{corner[0] * cell_width, corner[1] * cell_height};
                const eng::Vec2 to = cell_center(p.row, p.col);
                const float s = sprite_scale.x;
                eng::Node* symbol = flight_node("f" + std::to_string(colour) + ".png");
                symbol->set_position(from);
                symbol->set_scale(s / 2);
                effect_layer->add_child(symbol, 1);
                ++pending_flights;
                symbol->run_action(eng::sequence(
                    {eng::spawn({eng::scale_to(0.3, 1.1f * s), eng::rotate_to(0.2, 90)}),
                     eng::spawn({eng::scale_to(0.1, s), eng::rotate_to(0.2, 0)}),
                     eng::jump_to(2 * distance(from, to) / kFlightSpeed, to, 2 * cell_width, 1),
                     eng::call(guarded([this, p] {
                         of_init_symbol_single(p.row, p.col);
                         of_flight_done();
                     })),
                     eng::remove_self()}));
            }
        }
    }
    if (emitted) delay = std::max(delay, kFactoryDelay);
    return emitted;
}

// ---------------------------------------------------------------- the video gift box

void PanelGame::do_video_active_begin(int row, int col) {
    if (!g || g->level_model_id == kChargeGiftSet || g->green_model || !effect_layer) return;
    eng::Node* button = TUI::of_find_by_name(layer_node, kVideoBoxButton);
    if (!button || eng::rand() % 3 != 1 || !g->of_video_can_play(kVideoBoxPlacement)) return;
    if (g->event_tracker) g->event_tracker->of_track_function_event(kVideoBoxTrack);
    if (g->level < 5 || video_box_shown) return;
    video_box_shown = true;

    // The box jumps from the new special to its button, where the player can open it.
    const eng::Vec2 from = cell_center(row, col);
    eng::Node* slot = TUI::of_find_by_name(button, kVideoBoxParent);
    const eng::Vec2 to = position_in(slot ? slot : button, effect_layer);
    eng::Node* box = skel::SkeletonNode::make_from_files(kVideoBoxSkeleton, kVideoBoxAtlas);
    if (auto* skeleton = eng::as<skel::SkeletonNode>(box)) skeleton->set_animation(0, "act_normal", true);
    if (!box) box = eng::Node::make();
    box->set_position(from);
    box->set_scale(0.5f);
    effect_layer->add_child(box);
    box->run_action(eng::sequence({eng::delay(1), eng::jump_to(0.5, to, 150, 1),
                                   eng::call(guarded([this] { on_video_box_arrived(); })), eng::remove_self()}));
    play_sound(kSoundGiftGet);
}
