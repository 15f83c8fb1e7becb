// PanelGame: the cell view, rebuilding the sprites of one cell from its Cell, the wind
// overlays, the decorations of multi-cell obstacles, and the covering and big-stone nodes.
//
// Layers and depths (board coordinates, P = the cell's centre, s = sprite_scale):
//   jelly_layer     jelly (z 0; an old one z 1 while it waits), the jelly bear's frame (z -1)
//   obstacle_layer  the pieces of kind 9 (z -1)
//   symbol_layer    the other pieces (z 1; a bug z 9), oil (2), lock (3), broken wind (4),
//                   turning wind (5), big-stone nodes (0)
//   effect_layer    covering nodes (z -1)
// Decorations of a piece are its children in its own 128-unit space, (64, 64) its centre.
#include <algorithm>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/EventTracker.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kCsbFolder = "csb/tessarune_ui_spine_symbol/";
constexpr const char* kColourBombMovie = "csb/tessarune_effect_2021/eff_same_daiji.csb";
constexpr const char* kColourBombStars = "particle/play_effect_particle_daoju_star.plist";

// A piece's own space: pictures are drawn 128 units square.
constexpr eng::Vec2 kPieceCentre{64, 64};

// Seconds an old jelly, oil or lock stays after the new look appears, and an old bear.
constexpr double kCoverLinger = 0.1;
constexpr double kBearLinger = 0.3;

std::string csb(const std::string& name) { return std::string(kCsbFolder) + name + ".csb"; }

// The first missing picture of a board sends the error event; later ones are only skipped.
void track_symbol_error(PanelGame& b) {
    if (b.symbol_error_tracked) return;
    b.symbol_error_tracked = true;
    if (g && g->event_tracker)
        g->event_tracker->of_track_error_event("of_init_symbol_single error_level:" + std::to_string(g->level));
}

// A sprite of a frame of the loaded sheets on `parent` at `pos` and z; null (nothing added)
// when the frame is missing.
eng::Sprite* frame_sprite(PanelGame& b, eng::Node* parent, const std::string& frame, eng::Vec2 pos, int z) {
    eng::Sprite* sprite = eng::Sprite::make_with_frame_name(frame);
    if (!sprite) {
        track_symbol_error(b);
        return nullptr;
    }
    sprite->set_position(pos);
    if (parent) parent->add_child(sprite, z);
    return sprite;
}

// Removes the node after `seconds`, as an action of its own (so it goes with its layer).
void remove_after(eng::Node* node, double seconds) {
    node->run_action(eng::sequence({eng::delay(seconds), eng::remove_self()}));
}

// Hides the node until `seconds` have passed; without a delay it stays as it is.
void show_after(eng::Node* node, double seconds) {
    if (seconds <= 0) return;
    node->set_visible(false);
    node->run_action(eng::sequence({eng::delay(seconds), eng::show()}));
}

// A layout shown on its first frame and kept there: the node belongs to its parent alone,
// so it leaves with it.
eng::Node* movie_on_first_frame(eng::Node* parent, const std::string& layout, eng::Vec2 pos, int z) {
    eng::Node* node = eng::ui::LayoutReader::create_node(layout);
    if (!node) return nullptr;
    node->set_position(pos);
    node->set_scale(1);
    if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(layout)) {
        node->run_action(timeline);
        timeline->goto_and_pause(0);
    }
    parent->add_child(node, z);
    return node;
}

eng::Node* loop_movie(eng::Node* parent, const std::string& layout, eng::Vec2 pos, int z) {
    return TUI::of_create_movie_by_csb_repeatforever(parent, layout, pos.x, pos.y, z, 1);
}

// A looping movie on a piece under a name; one of that name already there goes first, so
// a decoration refreshed on the same piece is never doubled.
eng::Node* named_loop_movie(eng::Node* piece, const std::string& layout, const char* name) {
    if (eng::Node* old = piece->child_by_name(name)) old->remove_from_parent();
    eng::Node* movie = loop_movie(piece, layout, kPieceCentre, 1);
    if (movie) movie->set_name(name);
    return movie;
}

// The text of a layout's label, whichever kind of label it is.
eng::Node* find_label(eng::Node* root, const std::string& name, std::string* text) {
    eng::Node* node = TUI::of_find_by_name(root, name);
    if (auto* t = eng::as<eng::ui::Text>(node)) {
        if (text) *text = t->text();
    } else if (auto* t = eng::as<eng::ui::TextBMFont>(node)) {
        if (text) *text = t->text();
    } else if (auto* t = eng::as<eng::Label>(node)) {
        if (text) *text = t->text();
    } else {
        return nullptr;
    }
    return node;
}

void set_label_text(eng::Node* label, const std::string& text) {
    if (auto* t = eng::as<eng::ui::Text>(label)) t->set_text(text);
    else if (auto* t = eng::as<eng::ui::TextBMFont>(label)) t->set_text(text);
    else if (auto* t = eng::as<eng::Label>(label)) t->set_text(text);
}

// A colour symbol whose colour the level still has to collect: its piece leaves at once,
// the target flight shows it.
bool colour_still_needed(int colour) {
    LevelTargets* t = g ? g->level_targets.get() : nullptr;
    if (!t) return false;
    const std::int64_t* need = t->need_symbol(colour);
    const std::int64_t* done = t->done_symbol(colour);
    return need && done && *need > 0 && *done < *need;
}

bool is_fired_special(std::int64_t special) {
    switch (special) {
        case special_kind::row:
        case special_kind::column:
        case special_kind::bomb:
        case special_kind::same:
        case special_kind::fish:
        case special_kind::wheel:
        case special_kind::timer_bomb: return true;
        default: return false;
    }
}

template <class Matrix>
auto& slot_of(Matrix& m, int row, int col) {
    return m[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

template <class Matrix>
bool has_slot(const Matrix& m, int row, int col) {
    return row >= 0 && col >= 0 && static_cast<std::size_t>(row) < m.size() &&
           static_cast<std::size_t>(col) < m[static_cast<std::size_t>(row)].size();
}

// Takes a cover sprite out of its slot: it stays over the new one (z) for `linger` seconds.
void retire_cover(eng::Sprite*& slot, int z, double linger) {
    if (!slot) return;
    slot->set_local_z(z);
    remove_after(slot, linger);
    slot = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- skeleton data

skel::SkeletonData* PanelGame::of_symbol_skeleton() {
    if (g != nullptr && g->symbol_skeleton) return g->symbol_skeleton.get();
    if (!symbol_skeleton_ref) symbol_skeleton_ref = skel::SkeletonData::load(kSymbolSkeleton, kSymbolAtlas);
    return static_cast<skel::SkeletonData*>(symbol_skeleton_ref.get());
}

skel::SkeletonData* PanelGame::of_bear_skeleton() {
    if (g != nullptr && g->panda_skeleton) return g->panda_skeleton.get();
    if (!bear_skeleton_ref) bear_skeleton_ref = skel::SkeletonData::load(kBearSkeleton, kBearAtlas);
    return static_cast<skel::SkeletonData*>(bear_skeleton_ref.get());
}

// ---------------------------------------------------------------- the cell rebuild

void PanelGame::of_init_symbol_single(int row, int col) {
    LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !cell->is_board()) return;
    // Every matrix has the model's shape once the board is built; before that nothing shows.
    if (!has_slot(symbol_sprites, row, col) || !has_slot(jelly_sprites, row, col) ||
        !has_slot(bear_sprites, row, col) || !has_slot(lock_sprites, row, col) || !has_slot(oil_sprites, row, col))
        return;

    const float d = std::max(cell_refresh_delay, 0.0f);
    const eng::Vec2 p = cell_center(row, col);
    const eng::Vec2 s = sprite_scale;
    const float cell_size = cell_width;

    // 1. Jelly: the old one stays over the new one until shortly after the new look.
    retire_cover(slot_of(jelly_sprites, row, col), 1, d + kCoverLinger);
    if (cell->jelly > 0) {
        if (eng::Sprite* jelly = frame_sprite(*this, jelly_layer, "jelly" + std::to_string(cell->jelly) + ".png", p, 0)) {
            jelly->set_scale(s.x, s.y);
            slot_of(jelly_sprites, row, col) = jelly;
        }
    }

    // 2. Jelly bear, drawn from its origin cell over its whole extent.
    if (eng::Sprite*& old_bear = slot_of(bear_sprites, row, col)) {
        remove_after(old_bear, kBearLinger);
        old_bear = nullptr;
    }
    if (cell->bear_origin_flag == 1) {
        const float w = cell_size * static_cast<float>(cell->bear_cols);
        const float h = cell_size * static_cast<float>(cell->bear_rows);
        const eng::Vec2 at{static_cast<float>(col) * cell_size + w / 2, static_cast<float>(row) * cell_size + h / 2};
        if (eng::Sprite* bear = frame_sprite(*this, jelly_layer, "jellybear_frame.png", at, -1)) {
            const eng::Size size = bear->content_size();
            if (size.width > 0 && size.height > 0)
                bear->set_scale(std::min(w, h) / size.width, std::max(w, h) / size.height);
            const bool lying = w > h;
            bear->set_name(lying ? "name_sp_bear_heng" : "name_sp_bear_shu");
            if (skel::SkeletonNode* skeleton = skel::SkeletonNode::make(of_bear_skeleton())) {
                skeleton->set_position(size.width / 2, size.height / 2);
                skeleton->set_scale(0.5f);
                skeleton->set_animation(0, lying ? "idle_heng1" : "idle_shu1", true);
                bear->add_child(skeleton, 0);
            }
            slot_of(bear_sprites, row, col) = bear;
        }
    }

    // 3. The old piece.
    bool faded = false;
    if (SymbolSprite*& old = slot_of(symbol_sprites, row, col)) {
        if (color_changing && cell->kind >= 0 && cell->color2 >= 0 && cell->color2 <= cell_kind::colour_last) {
            // The new colour grows in where the old one shrank.
            old->run_action(eng::sequence({eng::delay(0.2), eng::scale_to(0.2, 0), eng::remove_self()}));
            faded = true;
        } else if (old->kind >= 0 && old->kind <= cell_kind::holder && cell->special != special_kind::same) {
            const CellPos gather = has_slot(m->gather_pos, row, col) ? slot_of(m->gather_pos, row, col) : CellPos{-1, -1};
            if (old->kind <= cell_kind::colour_last && colour_still_needed(static_cast<int>(old->kind))) {
                old->remove_from_parent();
            } else if (is_inside(gather.row, gather.col)) {
                old->run_action(eng::sequence({eng::ease(eng::EaseKind::cubic_in,
                                                         eng::move_to(0.1, cell_center(gather.row, gather.col))),
                                               eng::remove_self()}));
            } else if (is_fired_special(old->special)) {
                old->remove_from_parent();
            } else {
                old->run_action(eng::sequence({eng::delay(d), eng::scale_to(0.06, 1.2f * s.x, 1.2f * s.y),
                                               eng::ease(eng::EaseKind::cubic_in, eng::scale_to(0.16, 0)),
                                               eng::remove_self()}));
            }
        } else if (d <= 0.0001f) {
            old->remove_from_parent();
        } else {
            old->set_local_z(2);
            remove_after(old, d);
        }
        old = nullptr;
    }

    // 4. The new piece.
    if (cell->kind >= 0) {
        std::string frame = cell->of_get_tex_file_symbol(g && g->use_line_movie);
        const std::string special_name = cell->of_get_special_name();
        if (frame.size() < 3) {
            frame = kLayerFrame;
            track_symbol_error(*this);
        } else if (frame.size() > 3 && !special_name.empty()) {
            frame = kLayerFrame;  // the special is drawn by its skeleton
        }
        SymbolSprite* piece = SymbolSprite::createWithSpriteFrameName(frame, this);
        if (!piece) {
            track_symbol_error(*this);
        } else {
            piece->frame_name = frame;
            piece->kind = cell->kind;
            piece->sub_kind = cell->sub_kind;
            piece->special = cell->special;
            piece->set_position(p);
            piece->set_scale(s.x, s.y);
            if (cell->kind == cell_kind::obstacle) obstacle_layer->add_child(piece, -1);
            else symbol_layer->add_child(piece, 1);
            slot_of(symbol_sprites, row, col) = piece;

            if (!special_name.empty()) {
                if (skel::SkeletonNode* skeleton = skel::SkeletonNode::make(of_symbol_skeleton())) {
                    skeleton->set_position(kPieceCentre);
                    skeleton->set_name(kSpecialSkeletonName);
                    skeleton->set_skin(special_name);
                    skeleton->set_animation(0, "normal", true);
                    piece->add_child(skeleton);
                }
                if (cell->special == special_kind::same) {
                    if (eng::Node* glow = loop_movie(piece, kColourBombMovie, kPieceCentre, -1)) show_after(glow, 1);
                    if (eng::ParticleSystem* stars = eng::ParticleSystem::make_from_file(kColourBombStars)) {
                        stars->set_position(kPieceCentre);
                        piece->add_child(stars);
                    }
                }
            }
            if (cell->kind == cell_kind::obstacle) of_big_symbol_ui_refresh(row, col, *cell, piece);
            if (cell->kind == cell_kind::chocolate)
                movie_on_first_frame(piece, csb(cell->chocolate == 2 ? "symbol_chocolate2" : "symbol_chocolate1"),
                                     kPieceCentre, 1);
            if (cell->kind == cell_kind::stone && cell->stone_variant == stone_variant::ghost && cell->stone_hp == 1) {
                loop_movie(piece, csb("symbol_ghost"), kPieceCentre, 9);
                piece->set_local_z(9);
            }
            if (const std::string overlay = cell->of_get_overlay_tex(); overlay.size() > 3) {
                eng::Vec2 at{0, 0};
                if (cell->special == special_kind::add_seconds || cell->special == special_kind::add_moves) at = {80, 80};
                else if (cell->special == special_kind::timer_bomb) at = timer_label_offset;
                frame_sprite(*this, piece, overlay, at, 1);
            }
            const bool colour = cell->kind <= cell_kind::colour_last;
            if (g && g->use_line_movie && colour &&
                (cell->special == special_kind::row || cell->special == special_kind::column)) {
                if (eng::Sprite* line = frame_sprite(*this, piece, "symbol_line0.png", kPieceCentre, 2)) {
                    if (cell->special == special_kind::column) line->set_rotation(90);
                    std::vector<std::string> names;
                    for (int i = 0; i < 4; ++i) names.push_back("symbol_line" + std::to_string(i) + ".png");
                    line->run_action(eng::repeat_forever(eng::animate(eng::Animation::make_from_names(names, 0.1f))));
                }
            }
            if (cell->coin == 1 || cell->coin == 2) {
                if (eng::Sprite* coin = frame_sprite(*this, piece, "coin" + std::to_string(cell->coin) + ".png", {80, 30}, 3))
                    coin->set_scale(1.3f);
            }
            if (cell->collect_type > 0) {
                if (eng::Sprite* mark = frame_sprite(*this, piece, "target_collect" + std::to_string(cell->collect_type) + ".png",
                                                     kPieceCentre + eng::Vec2{32, 32}, 1000))
                    mark->set_scale(0.5f);
            }
            if (colour && cell->color2 >= 0 && cell->color2 <= cell_kind::colour_last) {
                frame_sprite(*this, piece, "change.png", kPieceCentre, 4);
                if (faded) {
                    piece->set_scale(0);
                    piece->run_action(eng::sequence({eng::delay(0.4), eng::scale_to(0.2, s.x, s.y)}));
                }
            }
            if (cell->kind == cell_kind::goods_a || cell->kind == cell_kind::goods_b)
                loop_movie(piece, csb(cell->kind == cell_kind::goods_a ? "symbol_f12" : "symbol_f13"), kPieceCentre, 9);
            if (cell->fire_pending)
                piece->run_action(eng::repeat_forever(eng::sequence({eng::fade_to(0.5, 160), eng::fade_to(0.5, 255)})));
            if (cell->moveoil > 0)
                frame_sprite(*this, piece, "moveoil" + std::to_string(cell->moveoil) + ".png", kPieceCentre, 99);
            // A timer bomb shows its count at once, whatever effect plays over the cell.
            if (cell->special != special_kind::timer_bomb) show_after(piece, d);
        }
    }

    // 5. Oil and 6. lock: the old cover stays over the new one a little past the new look.
    retire_cover(slot_of(oil_sprites, row, col), 3, d + kCoverLinger);
    if (cell->oil > 0) {
        if (eng::Sprite* oil = frame_sprite(*this, symbol_layer, "oil" + std::to_string(cell->oil) + ".png", p, 2)) {
            oil->set_scale(s.x, s.y);
            show_after(oil, d);
            slot_of(oil_sprites, row, col) = oil;
        }
    }
    retire_cover(slot_of(lock_sprites, row, col), 4, d + kCoverLinger);
    if (cell->lock > 0) {
        if (eng::Sprite* lock = frame_sprite(*this, symbol_layer, "lock" + std::to_string(cell->lock) + ".png", p, 3)) {
            lock->set_scale(s.x, s.y);
            show_after(lock, d);
            slot_of(lock_sprites, row, col) = lock;
        }
    }

    // 7. Wind, the covering and the big stone.
    of_reset_wind_single(row, col);
    of_covering_ui_refresh(row, col, false);
    of_bigstone_ui_refresh(row, col, false);
}

// ---------------------------------------------------------------- wind

void PanelGame::of_reset_wind_single(int row, int col) {
    const LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !has_slot(wind_sprites, row, col) || !has_slot(wind_move_sprites, row, col)) return;
    for (SpriteMatrix* matrix : {&wind_sprites, &wind_move_sprites}) {
        eng::Sprite*& slot = slot_of(*matrix, row, col);
        if (slot) slot->remove_from_parent();
        slot = nullptr;
    }
    if (cell->wind <= 0) return;
    const eng::Vec2 p = cell_center(row, col);
    if (eng::Sprite* broken = frame_sprite(*this, symbol_layer, "wind_broken.png", p, 4)) {
        broken->set_scale(sprite_scale.x, sprite_scale.y);
        slot_of(wind_sprites, row, col) = broken;
    }
    if (cell->wind == 2) {
        if (eng::Sprite* turning = frame_sprite(*this, symbol_layer, "wind.png", p, 5)) {
            turning->set_scale(sprite_scale.x, sprite_scale.y);
            turning->run_action(eng::repeat_forever(eng::rotate_by(1, 360)));
            slot_of(wind_move_sprites, row, col) = turning;
        }
    }
}

// ---------------------------------------------------------------- multi-cell obstacles

void PanelGame::of_big_symbol_ui_refresh(int row, int col, const Cell& cell, SymbolSprite* sprite) {
    if (!sprite || cell.kind != cell_kind::obstacle || cell.hp <= 0) return;
    const LevelModel* m = model();
    if (!m) return;
    const int sub = cell.sub_kind;

    // The other three cells of a cake show through its anchor, the bottom-left cell.
    auto hand_over = [&](int r, int c) {
        if (!is_inside(r, c)) return;
        if (const Cell* anchor = m->cell_at(r, c)) of_big_symbol_ui_refresh(r, c, *anchor, symbol_at(r, c));
    };
    if (sub == 11 || sub == 21) return hand_over(row - 1, col);
    if (sub == 12 || sub == 22) return hand_over(row - 1, col - 1);
    if (sub == 13 || sub == 23) return hand_over(row, col - 1);

    if (sub == obstacle_kind::cake_a_first || sub == obstacle_kind::cake_b_first) {
        if (!is_inside(row + 1, col + 1)) return;
        const bool cake_b = sub == obstacle_kind::cake_b_first;
        eng::Node* cake = sprite->child_by_name(kCakeNodeName);
        if (!cake) {
            cake = loop_movie(sprite, csb(cake_b ? "cakebomb/cakebomb_b" : "cakebomb/cakebomb_a"), {128, 128}, 1);
            if (!cake) return;
            cake->set_name(kCakeNodeName);
        }
        // Each quarter shows the layer of its stone's hit points.
        const CellPos quarters[4] = {{row, col}, {row + 1, col}, {row + 1, col + 1}, {row, col + 1}};
        const int layers = cake_b ? 6 : 3;
        for (int i = 0; i < 4; ++i) {
            const Cell* stone = m->cell_at(quarters[i]);
            const int hp = stone ? stone->hp : 0;
            eng::Node* angle = TUI::of_find_by_name(cake, "node_angle" + std::to_string(i));
            for (int j = 1; j <= layers; ++j)
                TUI::of_find_by_name_set_visible(angle, "sp_layer" + std::to_string(j), j == hp);
        }
        return;
    }

    if (sub == obstacle_kind::factory) {
        const int h = cell.hp;
        const int c = cell.obstacle_color;
        if (h < 1 || h > 4 || c < 0 || c > cell_kind::colour_last) return;
        const int stage = h <= 2 ? 1 : h == 3 ? 2 : 3;
        const std::string name = c <= 5 ? "factory_" + std::to_string(c) + "_" + std::to_string(stage) : "factory_0_1";
        if (eng::Node* factory = named_loop_movie(sprite, csb(name), kFactoryNodeName)) {
            // One squash as it takes a hit.
            factory->run_action(eng::sequence(
                {eng::spawn({eng::scale_to(0.2, 1.0f, 0.8f), eng::move_to(0.2, {64, 52.4f})}),
                 eng::spawn({eng::scale_to(0.2, 1.0f, 1.0f), eng::move_to(0.2, kPieceCentre)})}));
        }
        return;
    }

    if (sub == obstacle_kind::charge) {
        const int c = cell.obstacle_color;
        if (c < 0 || c > cell_kind::colour_last) return;
        eng::Node* stone = named_loop_movie(sprite, csb("symbol_stone_40_node"), kChargeNodeName);
        if (!stone) return;
        if (eng::Node* tool = TUI::of_find_by_name(stone, "node_tool")) {
            if (eng::Sprite* icon =
                    frame_sprite(*this, tool, "charge_tool_" + std::to_string(cell.charge_tool) + ".png", {0, 0}, 1)) {
                icon->set_scale(0.96f);
                icon->set_name("charge_tool_gaming");
            }
        }
        if (eng::Node* frame = TUI::of_find_by_name(stone, "node_frame"))
            frame_sprite(*this, frame, "symbol_charge_frame" + std::to_string(c) + ".png", {0, 0}, 1);
        if (eng::Node* bar = TUI::of_find_by_name(stone, "node_bar")) {
            eng::Sprite* ring = eng::Sprite::make_with_frame_name(kLayerFrame);
            if (!ring) track_symbol_error(*this);
            eng::ProgressTimer* timer = eng::ProgressTimer::make(ring);
            timer->set_type(eng::ProgressTimer::Type::radial);
            timer->set_midpoint({0.5f, 0.5f});
            timer->set_position(0, 0);
            timer->set_scale(1.6f);
            timer->set_name(kChargeBarName);
            // The ring fills as the stone takes its charge: empty at need + 1 hit points,
            // full at 1. Hit points above that (a damaged level) show an empty ring.
            const double need = m->charge_screen_tool_need;
            const double percent = need < 1 ? 100 : (need - (std::max(cell.hp, 1) - 1)) * 100 / need;
            timer->set_percentage(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
            bar->add_child(timer, 0);
        }
        return;
    }

    if (sub == obstacle_kind::firefly) {
        eng::Node* firefly = named_loop_movie(sprite, csb("symbol_baomihua"), kFireflyNodeName);
        if (!firefly) return;
        for (int i = 1; i <= 5; ++i)
            TUI::of_find_by_name_set_visible(firefly, "sp_baomihua" + std::to_string(i), i == cell.hp);
    }
}

// ---------------------------------------------------------------- coverings and big stones

void PanelGame::of_covering_ui_refresh(int row, int col, bool animate) {
    const LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || cell->covered != 1 || cell->cover_is_anchor != 1 || !has_slot(covering_nodes, row, col)) return;
    eng::Node*& slot = slot_of(covering_nodes, row, col);
    const bool created = slot == nullptr;
    if (created) {
        eng::Node* node = eng::ui::LayoutReader::create_node(kCoveringLayout);
        if (!node) return;
        node->set_position(static_cast<float>(col) * cell_width, static_cast<float>(row) * cell_height);
        effect_layer->add_child(node, -1);
        slot = node;
        const float w = static_cast<float>(cell->cover_cols);
        const float h = static_cast<float>(cell->cover_rows);
        if (eng::Node* frame = TUI::of_find_by_name(node, "sp_convering_frame")) {
            const eng::Size now = frame->content_size();
            if (now.width == 0 && now.height == 0) frame->set_content_size({256, 256});
            frame->set_content_size({w * cell_width, h * cell_height});
        }
        if (eng::Node* target = TUI::of_find_by_name(node, kCoveringTarget)) {
            target->set_position(w * cell_width / 2, h * cell_height / 2);
            target->set_scale(sprite_scale.x * 1.2f, sprite_scale.y * 1.2f);
            if (eng::Node* symbol = TUI::of_find_by_name(target, "node_symbol")) {
                eng::Node* demo = TUI::of_find_by_name(symbol, kCoveringDemo);
                if (demo) demo->set_visible(false);
                frame_sprite(*this, symbol, "f" + std::to_string(cell->cover_color) + ".png",
                             demo ? demo->position() : eng::Vec2{0, 0}, 0);
            }
        }
    }
    eng::Node* node = slot;
    std::string shown_text;
    eng::Node* label = find_label(node, "label_real", &shown_text);
    eng::Node* tick = TUI::of_find_by_name(node, "sp_right");
    auto show = [&](int number) {
        if (label) {
            set_label_text(label, std::to_string(number));
            label->set_visible(number > 0);
        }
        if (tick) tick->set_visible(number < 1);
    };
    // A new node starts from the model's counter, so a flight landing on it counts down from
    // there.
    if (created) {
        show(cell->cover_count);
        shown_text = std::to_string(cell->cover_count);
    }
    if (!animate) return;
    // One piece landed: one less, but never less than the model still needs (later flights
    // take it there) and never more than was shown.
    const int n = TF::leading_int(shown_text);
    const int most = std::max(n, 1);
    const int number = cell->cover_count >= most ? cell->cover_count : most - 1;
    show(std::min(number, n));
}

void PanelGame::of_bigstone_ui_refresh(int row, int col, bool animate) {
    const LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || cell->kind != cell_kind::obstacle || cell->sub_kind != obstacle_kind::big_stone ||
        cell->bigstone_type < 1 || cell->bigstone_type > 8 || cell->bigstone_is_anchor != 1 ||
        !has_slot(bigstone_nodes, row, col))
        return;
    eng::Node*& slot = slot_of(bigstone_nodes, row, col);
    if (!slot) {
        eng::Node* node =
            eng::ui::LayoutReader::create_node(std::string(kBigstoneLayoutPrefix) + std::to_string(cell->bigstone_type) + ".csb");
        if (!node) return;
        node->set_scale(sprite_scale.x, sprite_scale.y);
        node->set_position(static_cast<float>(col) * cell_width, static_cast<float>(row) * cell_height);
        symbol_layer->add_child(node);
        slot = node;
    }
    for (int i = 0; i < 16; ++i)
        if (eng::Node* mark = TUI::of_find_by_name(slot, "sp_collect" + std::to_string(i)))
            mark->set_visible(i < cell->bigstone_count);
}
