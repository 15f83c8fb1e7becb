// BoardEffects: the debris, bursts and sounds of cleared cells.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ParticleBatchNode.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "rules/LevelTargets.h"

namespace {

// Debris emitters are drawn three times the size of a piece's pictures.
constexpr float kDebrisScale = 3;
// The burst of a removed symbol: 1.8 times a piece, a little transparent, shown after
// 0.15 s, seven frames of 0.04 s.
constexpr float kBurstScale = 1.8f;
constexpr std::uint8_t kBurstOpacity = 220;
constexpr double kBurstDelay = 0.15;
constexpr int kBurstFrames = 7;
constexpr float kBurstFrameTime = 0.04f;
// The colour-bomb marker over the effect layer's other movies.
constexpr int kMarkerZ = 99;
constexpr float kMarkerScale = 1.5f;
// A hit big stone shakes 0.3 s by a tenth of a cell.
constexpr float kBigstoneShakeTime = 0.3f;
constexpr float kBigstoneShakeShare = 0.1f;
// The firefly's bottle movie.
constexpr int kFireflyMovieZ = 9;
// Below this effect delay a clearing effect plays at once.
constexpr float kNoDelay = 0.0001f;
// Stones have at most five levels.
constexpr int kTopLevel = 5;

// The levels a layer crossed, highest first: k with before >= k > after, k in 1..5.
std::vector<int> crossed(int before, int after) {
    std::vector<int> out;
    for (int k = std::min(before, kTopLevel); k >= 1 && k > after; --k) out.push_back(k);
    return out;
}

// A target the level does not ask for, or that is met already.
bool absent_or_met(std::int64_t need, std::int64_t done) { return need < 1 || done >= need; }

bool has_hit(const CellClearing& record, ClearCode code) {
    return std::find(record.hits.begin(), record.hits.end(), code) != record.hits.end();
}

// The hub's targets of the level, or a record of none when there is no level.
const LevelTargets& targets() {
    static const LevelTargets none("");
    return (g && g->level_targets) ? *g->level_targets : none;
}

}  // namespace

// ---------------------------------------------------------------- one changed cell

void BoardEffects::of_play_effect_clearing(CellPos cell, const Cell& before, const Cell& after,
                                           const CellClearing& record) {
    if (record.delay < kNoDelay) {
        of_play_effect_clearing_post(cell, before, after, record);
        return;
    }
    // The board changes meanwhile: the effect shows what this step did.
    run_later(record.delay, [this, cell, before, after, record] { of_play_effect_clearing_post(cell, before, after, record); });
}

void BoardEffects::of_play_effect_clearing_post(CellPos cell, const Cell& b, const Cell& a,
                                                const CellClearing& record) {
    if (!board) return;
    const int row = cell.row;
    const int col = cell.col;
    const LevelTargets& goal = targets();
    const auto debris = [&](const std::string& frame, int style) { of_play_particle_other(row, col, frame, style); };
    const auto numbered = [](const std::string& prefix, int k) { return prefix + std::to_string(k) + ".png"; };

    // 1. Jelly: its sound also when a hit left the jelly as it was.
    if (b.jelly >= 1) {
        if (a.jelly >= 1 && a.jelly < b.jelly) debris("particle_jelly2.png", 1);
        if (a.jelly <= 0) debris("particle_jelly1.png", 1);
        play_sound("sound_clear_jelly.mp3");
    }
    // 2. Lock. The last lock's debris shows only when no target waits for it: otherwise the
    // lock flies to its target.
    if (b.lock >= 1 && a.lock < b.lock) {
        if (b.lock >= 3) debris("particle_lock3.png", 1);
        if (b.lock >= 2) debris("particle_lock2.png", 1);
        if (a.lock <= 0 && absent_or_met(goal.need_lock, goal.done_lock)) debris("particle_lock1.png", 1);
        play_sound("sound_clear_lock.mp3");
    }
    // 3. Moving oil.
    if (b.moveoil >= 1 && a.moveoil < b.moveoil) {
        debris("particle_moveoil1.png", 2);
        play_sound("sound_clear_lock.mp3");
    }
    // 4. Oil, the last layer's debris as for the lock.
    if (b.oil >= 1 && a.oil < b.oil) {
        if (b.oil >= 2) debris("particle_oil2.png", 1);
        if (a.oil <= 0 && absent_or_met(goal.need_oil, goal.done_oil)) debris("particle_oil1.png", 1);
        play_sound("sound_clear_oil.mp3");
    }
    // 5. The stone family, one picture per crossed level.
    if (b.kind == cell_kind::stone && a.stone_hp < b.stone_hp) {
        const std::vector<int> levels = crossed(b.stone_hp, a.stone_hp);
        if (b.stone_variant == stone_variant::move_stone) {
            for (int k : levels) debris(numbered("particle_move_stone", k), k >= 3 ? 2 : 1);
            play_sound("sound_clear_move_stone.mp3");
        } else if (b.stone_variant == stone_variant::hard_move) {
            for (int k : levels) debris(numbered("particle_hard_move_stone", k), 2);
            play_sound("sound_clear_move_stone.mp3");
        } else if (b.stone_variant == stone_variant::move_static) {
            for (int k : levels) {
                debris(numbered("particle_move_static_stone", k), 1);
                play_sound(k == 5 ? "sound_clear_lock.mp3" : k >= 3 ? "sound_clear_stone_oil.mp3" : "sound_clear_stone.mp3");
            }
            // A stone gone that its target no longer needs is thrown off the board.
            const bool gone = !levels.empty() && levels.back() == 1;
            if (gone && goal.need_move_static_stone < goal.done_move_static_stone && board->effect_layer) {
                if (eng::Sprite* picture = eng::Sprite::make_with_frame_name(kFrameMoveStaticStone)) {
                    const eng::Vec2 c = center(row, col);
                    picture->set_position(c);
                    picture->set_scale(scale());
                    board->effect_layer->add_child(picture);
                    picture->run_action(create_throw(c));
                }
            }
        }
    }
    // 6. Chocolate.
    if (b.kind == cell_kind::chocolate && a.chocolate < b.chocolate) {
        if (b.chocolate == 2) debris("particle_chocolate2.png", 2);
        if (a.chocolate == 0 && goal.need_chocolate <= 0) debris("particle_chocolate1.png", 2);
        play_sound("sound_clear_chocolate.mp3");
    }
    // 7. Obstacles, by sub-kind; one sound at the end.
    if (b.kind == cell_kind::obstacle && a.hp < b.hp) {
        std::string sound = "sound_clear_stone.mp3";
        if (b.sub_kind == obstacle_kind::stone_oil && goal.need_stone_1 <= 0) {
            debris("particle_stone_oil.png", 1);
            sound = "sound_clear_stone_oil.mp3";
        }
        if (b.sub_kind == obstacle_kind::stone && b.obstacle_color < 0) {
            for (int k : crossed(b.hp, a.hp)) debris(numbered("particle_stone", k), k >= 2 ? 2 : 1);
        }
        if (b.sub_kind == obstacle_kind::stone && b.obstacle_color >= 0 && b.obstacle_color <= 5) {
            std::vector<int> levels = crossed(b.hp, a.hp);
            std::reverse(levels.begin(), levels.end());  // a coloured stone shows its lowest level first
            const std::string prefix = "particle_stone_color" + std::to_string(b.obstacle_color) + "_";
            for (int k : levels) debris(numbered(prefix, k), 1);
        }
        if (b.sub_kind == obstacle_kind::hard_stone) {
            for (int k : crossed(b.hp, a.hp)) debris(numbered("particle_hardstone", k), 1);
        }
        if (b.sub_kind >= obstacle_kind::cake_a_first && b.sub_kind <= obstacle_kind::cake_a_last)
            debris("particleother_symbol_light.png", 1);
        if (b.is_cake_bomb_b()) debris("particleother_symbol_light.png", 1);
        if (b.is_firefly()) {
            if (goal.need_firefly <= 0 || goal.need_firefly < goal.done_firefly) debris("particle_firefly.png", 1);
            if (a.kind < 0 && board->effect_layer) {
                const eng::Vec2 c = center(row, col);
                TUI::of_create_movie_by_csb_once(board->effect_layer, kFireflyThrowMovie, c.x, c.y, kFireflyMovieZ,
                                                 scale());
            }
            sound = "sound_clear_firefly.mp3";
        }
        if (b.is_mushroom()) {
            if (b.hp == 2) debris("particle_mushroom2.png", 2);
            if (b.hp == 1) debris("particle_mushroom1.png", 2);
        }
        play_sound(sound);
    }
    // 8. A big stone shakes its picture from its anchor cell's corner.
    if (b.is_big_stone() && b.bigstone_is_anchor && a.bigstone_count < b.bigstone_count) {
        eng::Node* stone = nullptr;
        if (row >= 0 && col >= 0 && static_cast<std::size_t>(row) < board->bigstone_nodes.size() &&
            static_cast<std::size_t>(col) < board->bigstone_nodes[static_cast<std::size_t>(row)].size())
            stone = board->bigstone_nodes[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        if (stone) {
            stone->stop_action_by_tag(kTagBigstoneShake);
            stone->set_position(static_cast<float>(col) * board->cell_width, static_cast<float>(row) * board->cell_height);
            eng::Sequence* shake = create_shake(kBigstoneShakeTime, kBigstoneShakeShare * board->cell_width, 1);
            shake->set_tag(kTagBigstoneShake);
            stone->run_action(shake);
            play_sound("sound_clear_stone.mp3");
        }
    }
    // 9. A removed symbol, by its special.
    if (b.kind >= 0 && b.kind <= cell_kind::colour_last && a.kind < 0) {
        const int k = b.kind;
        switch (b.special) {
            case special_kind::fish:  // its fish show for it
                break;
            case special_kind::egg:
                debris(numbered("particle_egg", k), 1);
                play_sound("sound_clear_stone.mp3");
                [[fallthrough]];
            case special_kind::timer_bomb:
                debris(numbered("particle_f", k), 2);
                play_sound("sound_clear_stone.mp3");
                break;
            case special_kind::lucky:
                debris(numbered("particle_luck", k), 2);
                play_sound("sound_clear_luck.mp3");
                break;
            default:
                of_play_movie_box_exp(row, col, k);
                break;
        }
        const bool nudges = b.special == special_kind::none ||
                            (b.special >= special_kind::add_seconds && b.special <= special_kind::lucky);
        if (nudges) of_play_physical_wave(row, col, 0);
    }
    // 10. A removed colour bomb leaves its marker, which its activation plays again; not when
    // it went with the whole board or with a cake block.
    if (b.kind == cell_kind::holder && b.special == special_kind::same && a.kind < 0 &&
        !has_hit(record, clear_code::same_same) && !has_hit(record, clear_code::cake_a_remove) && board->effect_layer) {
        const eng::Vec2 c = center(row, col);
        if (eng::Node* marker = play_movie(board->effect_layer, kMovieSameExp, c, kMarkerZ, kMarkerScale * scale()))
            marker->set_name(std::string(kSameMarkerPrefix) + std::to_string(row) + "_" + std::to_string(col));
    }
    // 11. Goods.
    if ((b.kind == cell_kind::goods_a || b.kind == cell_kind::goods_b) && a.kind < 0) play_sound("sound_clear_fruit.mp3");
}

// ---------------------------------------------------------------- debris and bursts

int BoardEffects::of_thin_particles(int total, std::int64_t cells_hit, int rows) {
    const std::int64_t r = rows;
    if (cells_hit <= r) return total;
    if (cells_hit <= 2 * r) return static_cast<int>(total / 1.2);
    if (cells_hit <= 3 * r) return static_cast<int>(total / 1.5);
    if (cells_hit <= 4 * r) return total / 2;
    return static_cast<int>(total / 2.2);
}

void BoardEffects::of_play_particle_other(int row, int col, const std::string& frame, int style) {
    if (!board || !board->particle_batch) return;
    if (!eng::sprite_frames().has_frame(frame)) return;
    eng::SpriteFrame* picture = eng::sprite_frames().frame(frame);
    eng::ParticleSystem* emitter = eng::ParticleSystem::make_from_file(style == 2 ? kDebrisParticle2 : kDebrisParticle1);
    if (!picture || !emitter) return;
    emitter->set_total_particles(of_thin_particles(emitter->total_particles(), board->cells_to_clear, board->rows()));
    TUI::of_scale_particle(emitter, kDebrisScale * scale());
    // One atlas for all debris: the batch's texture, this frame's part of it.
    emitter->set_texture(board->particle_batch->texture());
    emitter->set_texture_rect(picture->rect());
    emitter->set_position(center(row, col));
    emitter->auto_remove_on_finish = true;
    board->particle_batch->add_system(emitter);
}

void BoardEffects::of_play_movie_box_exp(int row, int col, int kind) {
    if (!board || !board->obstacle_layer) return;
    // A symbol pulled into a new special slides there instead of bursting.
    if (const LevelModel* m = board->model()) {
        if (row >= 0 && col >= 0 && static_cast<std::size_t>(row) < m->gather_pos.size() &&
            static_cast<std::size_t>(col) < m->gather_pos[static_cast<std::size_t>(row)].size()) {
            const CellPos gather = m->gather_pos[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (on_board(gather.row, gather.col)) return;
        }
    }
    const std::string prefix = std::string(kFrameBurstPrefix) + std::to_string(kind) + "_0000";
    // The turn is drawn whether or not the pictures are there, so the draws that follow do
    // not depend on the art.
    const float turn = static_cast<float>(eng::rand() % 360);
    eng::Sprite* burst = eng::Sprite::make_with_frame_name(prefix + "0.png");
    if (!burst) return;
    burst->set_position(center(row, col));
    board->obstacle_layer->add_child(burst, 0);
    burst->set_scale(kBurstScale * scale());
    burst->set_opacity(kBurstOpacity);
    burst->set_visible(false);
    burst->set_rotation(turn);
    std::vector<std::string> frames;
    for (int i = 1; i <= kBurstFrames; ++i) frames.push_back(prefix + std::to_string(i) + ".png");
    burst->run_action(eng::sequence({eng::delay(kBurstDelay), eng::show(),
                                     eng::animate(eng::Animation::make_from_names(frames, kBurstFrameTime)),
                                     eng::remove_self()}));
}
