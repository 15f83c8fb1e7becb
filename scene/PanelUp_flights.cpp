// PanelUp: target and coin flights.
#include "scene/PanelUp.h"

#include <cstddef>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/LayerGame.h"

namespace {

// A node's position in the space of `layer`, through the world.
eng::Vec2 in_layer(const eng::Node* layer, const eng::Node* node) {
    // A node's position is relative to its parent, so the parent does the conversion to world
    // space. A node without a parent is taken as already being in world units.
    const eng::Node* parent = node->parent();
    const eng::Vec2 world = parent != nullptr ? parent->to_world_space(node->position()) : node->position();
    return layer->to_node_space(world);
}

// A draw in [0, 1).
float draw() { return static_cast<float>(eng::rand() % 10000) / 10000.0f; }

// The entry of a board matrix, null off its shape.
template <class Matrix>
auto matrix_at(const Matrix& m, int row, int col) -> typename Matrix::value_type::value_type {
    // The sign tests come before the casts, because -1 cast to size_t becomes a huge index. The
    // column is checked against the length of its own row, so rows of different lengths are fine.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= m.size()) return nullptr;
    const auto& line = m[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= line.size()) return nullptr;
    return line[static_cast<std::size_t>(col)];
}

bool is_stone(const std::string& name) {
    return name == PanelUp::kStone20Picture || name == PanelUp::kStone10Picture;
}
bool is_goods(const std::string& name) { return name == PanelUp::kGoods12Picture || name == PanelUp::kGoods13Picture; }
bool is_bigstone(const std::string& name) {
    const std::string prefix = PanelUp::kBigstonePrefix;
    // The 5 is one type digit plus ".png", so a two-digit type fails on length alone and the
    // character reads below stay in range.
    if (name.size() != prefix.size() + 5 || name.compare(0, prefix.size(), prefix) != 0) return false;
    const char type = name[prefix.size()];
    return type >= '1' && type <= '8' && name.compare(prefix.size() + 1, 4, ".png") == 0;
}

}  // namespace

// The index returned also addresses `slots`, which holds one entry per target in the same order. A
// missing need or done counter reads as 0.
int PanelUp::of_find_flight_target(const TargetList& targets, const std::string& name) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const TargetItem& t = targets[i];
        const std::int64_t need = t.need != nullptr ? *t.need : 0;
        const std::int64_t done = t.done != nullptr ? *t.done : 0;
        // The test is <= so that a target standing at exactly its need still takes a flight: with
        // need 5, done 5 matches, while done 6 is passed over and a later target with the same
        // picture can match.
        if (done <= need && t.picture == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> PanelUp::of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                                    const Cell* cell) {
    std::vector<std::string> flown;
    if (g == nullptr || g->green_model || !g->level_targets) return flown;
    PanelGame* b = board();
    if (b == nullptr || b->effect_layer == nullptr) return flown;
    const TargetList targets = g->level_targets->of_get_target_list();
    // The index found in `targets` is used on `slots` below, so the two must have the same length.
    if (targets.size() != slots.size()) return flown;
    const eng::Vec2 centre{(col + 0.5f) * b->cell_width, (row + 0.5f) * b->cell_height};

    for (const std::string& picture : pictures) {
        const std::size_t cut = picture.find(';');
        // Without a ';' `cut` is npos and substr gives the whole string.
        // "target_bigstone_type3.png;2" gives the name "target_bigstone_type3.png" and the suffix
        // "2".
        const std::string name = picture.substr(0, cut);
        const std::string suffix = cut == std::string::npos ? "" : picture.substr(cut + 1);

        // This stands before the target lookup, so the race point counts even when no target takes
        // the picture; the name is then not among those returned.
        if (name == kRaceLinePicture && g->first_pass && g->ranking_race && g->ranking_race->is_running()) {
            g->ranking_race->pending_points += 1;
            TUI::of_create_movie_by_csb_once(b->effect_layer, kRaceMovie, centre.x, centre.y, 1, kRaceMovieScale);
        }

        const int index = of_find_flight_target(targets, name);
        // A skipped picture makes no sound, brings no reaction and is left out of the result. A
        // picture listed twice flies twice and is returned twice.
        if (index < 0 || slots[static_cast<std::size_t>(index)].icon == nullptr) continue;
        of_fly_one(name, suffix, row, col, static_cast<std::size_t>(index));

        if (is_stone(name) || is_goods(name))
            g->play_sound(kSoundFruit);
        else
            of_girl_happy_collect();
        flown.push_back(name);
    }
    return flown;
}

// The caller must have checked the board, its effect layer and the slot's icon, as none of them is
// tested here. The start position and scale are settled first, then the path is computed from
// them, then the steps are queued as one sequence on the sprite.
void PanelUp::of_fly_one(const std::string& name, const std::string& suffix, int row, int col, std::size_t index) {
    PanelGame* b = board();
    eng::Sprite* layer = b->effect_layer;
    const float w = b->cell_width;
    const float h = b->cell_height;
    const eng::Vec2 s = b->sprite_scale;
    const eng::Vec2 centre{(col + 0.5f) * w, (row + 0.5f) * h};
    const bool bear = name == kBearPicture;
    const bool firefly = name == kFireflyPicture;

    // Where the picture lands: its icon, in the effect layer, at half the icon's size.
    eng::Sprite* icon = slots[index].icon;
    const eng::Vec2 end = in_layer(layer, icon);
    // Only the icon's own scale and its direct parent's count: an icon at 0.9 in an unscaled
    // parent gives 0.45.
    float end_scale = 0.5f * icon->scale_x() * (icon->parent() != nullptr ? icon->parent()->scale_x() : 1.0f);

    const std::string frame = bear ? std::string(kBearFlightFrame) : is_goods(name) ? std::string(kEmptyFrame) : name;
    eng::Sprite* sprite = eng::Sprite::make_with_frame_name(frame);
    // A picture the sheets lack still flies (invisibly), so its icon counts down.
    if (sprite == nullptr) sprite = eng::Sprite::make_placeholder(frame, "", {128, 128});
    sprite->set_position(centre);
    sprite->set_scale(1.3f * s.x, 1.3f * s.y);
    layer->add_child(sprite, kFlightZ);
    if (is_goods(name))
        TUI::of_create_movie_by_csb_repeatforever(sprite, name == kGoods12Picture ? kGoods12Movie : kGoods13Movie,
                                                  kGoodsMovieAt, kGoodsMovieAt, kGoodsMovieZ, 1);

    // Where it starts from, by picture.
    const bool on_board = b->is_inside(row, col);
    // The suffix picks the collect point inside the stone's node, so "2" looks for "sp_collect2".
    // If that point is missing, the picture starts at the cell centre but still takes the plain
    // board scale.
    if (is_bigstone(name) && !suffix.empty() && on_board) {
        if (eng::Node* stone = matrix_at(b->bigstone_nodes, row, col)) {
            if (eng::Node* point = TUI::of_find_by_name(stone, kBigstoneCollectPrefix + suffix))
                sprite->set_position(in_layer(layer, point));
            sprite->set_scale(s.x, s.y);
        }
    } else if (bear && on_board) {
        if (eng::Sprite* bear_sprite = matrix_at(b->bear_sprites, row, col)) {
            sprite->set_position(in_layer(layer, bear_sprite));
            sprite->set_scale(bear_sprite->scale_x(), bear_sprite->scale_y());
            of_dress_flying_panda(sprite, bear_sprite->name());
            // Applied only when the flight starts from a board bear and carries its panda: an end
            // scale of 0.45 becomes 0.072.
            end_scale *= 0.16f;
        }
    } else if (name.find(kCollectMark) != std::string::npos) {
        sprite->set_scale(0.6f * s.x, 0.6f * s.y);
        sprite->set_position(centre + eng::Vec2{0.25f * w, 0.25f * h});
    }
    // Tested apart from the chain above, so it has the last word on the start of a stone: the
    // cell's corner at double scale.
    if (is_stone(name)) {
        sprite->set_position(centre + eng::Vec2{0.5f * w, 0.5f * h});
        sprite->set_scale(2 * s.x, 2 * s.y);
    }

    // The path: a curve that dips below the start and swings to one side.
    const eng::Vec2 start = sprite->position();
    // The time grows with the distance: 400 units take 0.5 + 0.7 = 1.2 s, and a firefly takes 1.56
    // s.
    double seconds = 0.5 + 0.00175 * static_cast<double>(start.distance(end));
    // Drawn for a firefly too, although its side is then fixed, so the order of random draws is
    // the same for each picture.
    float side = eng::rand() % 2 == 0 ? 1.0f : -1.0f;
    if (firefly) {
        seconds *= 1.3;
        side = 1;
    }
    // The four draws have their own statements because the path uses r3 before r2; drawing them
    // inside the expression would change which number goes where.
    const float r1 = draw();
    const float r2 = draw();
    const float r3 = draw();
    const float r4 = draw();
    // The sideways swing is 30 to just under 60 units, so r1 = 0.5 gives 45 to either side.
    const float k = side * (30 + 30 * r1);
    const eng::BezierConfig path{{start.x + k, start.y - 200 - 60 * r3},
                                 {start.x + k + 10 * r2, start.y + 0.618f * (end.y - start.y) + 60 * r4},
                                 end};

    std::vector<eng::FiniteTimeAction*> steps;
    if (is_goods(name)) {
        steps = {eng::scale_to(0.2, 1.5f * s.x, 1.5f * s.y), eng::scale_to(0.2, s.x, s.y)};
    } else if (bear) {
        // Under the board's other effects while the panda wakes, then over them on its way.
        sprite->set_local_z(0);
        // With the 0.1 s delay added below, a bear leaves 2.4 s after the flight is made, which
        // gives its panda time to appear and act.
        steps = {eng::delay(0.5), eng::call_with_node([](eng::Node* n) { n->set_local_z(kFlightZ); }),
                 eng::delay(1.8)};
    } else if (firefly) {
        // Set after `start` was read and after the general scaling, so the firefly grows from
        // almost nothing to board scale and then hops up by 0.3 of a cell.
        sprite->set_scale(0.01f);
        steps = {eng::scale_to(0.3, s.x, s.y), eng::jump_by(0.2, {0, 0.3f * h}, 0.1f * h, 1)};
    } else if (is_stone(name)) {
        steps = {eng::scale_to(0.2, 3 * s.x, 3 * s.y), eng::scale_to(0.3, 2 * s.x, 2 * s.y)};
    }
    steps.push_back(eng::delay(0.1));
    steps.push_back(eng::spawn({eng::ease(eng::EaseKind::sine_in, eng::bezier_to(seconds, path)),
                                eng::scale_to(seconds, end_scale)}));
    // Placed after the spawn, so the count drops when the picture lands and not when it leaves.
    // `name` is captured by value because the action runs long after this function has returned.
    steps.push_back(eng::call(guarded([this, name] { of_refresh_target(true, name); })));
    steps.push_back(eng::delay(0.05));
    // Must stay last, since removing the sprite ends its actions. The short delay before it keeps
    // the picture on the icon for a moment.
    steps.push_back(eng::remove_self());
    sprite->run_action(eng::sequence(steps));
}

// The panda becomes a child of the flying sprite, so it moves and shrinks with it. Without a
// skeleton node the flight goes on undressed, and the random draw for the act is not made.
void PanelUp::of_dress_flying_panda(eng::Sprite* flying, const std::string& bear_name) {
    auto* panda = skel::SkeletonNode::make(panda_data());
    if (panda == nullptr) return;
    const eng::Size size = flying->content_size();
    panda->set_position(size.width / 2, size.height / 2);
    panda->set_scale(0.335f);
    // Hidden until the show step at 0.26 s.
    panda->set_visible(false);
    flying->add_child(panda);
    // A bear lying on its side gets a panda turned by 90 degrees, which rotates upright while it
    // grows. Both branches overshoot to 0.52 and settle at 0.5, finishing 0.56 s after the start.
    if (bear_name == kBearHorizontalName) {
        panda->set_rotation(90);
        panda->run_action(eng::sequence(
            {eng::delay(0.26), eng::show(),
             eng::spawn({eng::rotate_to(0.2, 0), eng::sequence({eng::scale_to(0.2, 0.52f), eng::scale_to(0.1, 0.5f)})})}));
    } else {
        panda->run_action(
            eng::sequence({eng::delay(0.26), eng::show(), eng::scale_to(0.2, 0.52f), eng::scale_to(0.1, 0.5f)}));
    }
    // One draw picks both the act and its sound, so the two tables must keep the same length and
    // order.
    const int act = eng::rand() % 5;
    panda->set_animation(0, "win", false);
    panda->add_animation(0, kPandaActs[act], false);
    // The looping wave is queued last, so the panda keeps moving for the rest of the flight
    // however long that is.
    panda->add_animation(0, "wave", true);
    if (g != nullptr) g->play_sound(kPandaSounds[act]);
}

// ---- coins ----

void PanelUp::of_play_coin_add(int row, int col, int count) {
    // A count of zero or less starts nothing.
    for (int i = 0; i < count; ++i) of_play_coin_add_one(row, col, i);
}

void PanelUp::of_play_coin_add_one(int row, int col, int index) {
    PanelGame* b = board();
    // Leaving here starts no flight, so on_coin_arrived is not scheduled and the level coins stay
    // as they are.
    if (b == nullptr || b->effect_layer == nullptr) return;
    // Each further coin of one cell starts half a cell to the right.
    const eng::Vec2 from{(col + 0.5f) * b->cell_height + 0.5f * b->cell_width * static_cast<float>(index),
                         (row + 0.5f) * b->cell_width};
    eng::Node* counter = TUI::of_find_by_name(root, kNodeCoinIn);
    // Without the counter node the coin's destination is its own start, and the arrival callback
    // is still passed on, so the coin can be counted.
    const eng::Vec2 to = counter != nullptr ? in_layer(b->effect_layer, counter) : from;
    BoardEffects::of_play_coin_add_one(b->effect_layer, from, to, eng::call(guarded([this] { on_coin_arrived(); })),
                                       true);
}

void PanelUp::on_coin_arrived() {
    // The total grows on arrival, so it lags behind coins still in the air. It is kept even
    // without a label; after a first pass start of 10, the first coin shows "X11".
    level_coins += 1;
    if (label_coin_award != nullptr) label_coin_award->set_text("X" + std::to_string(level_coins));
    if (eng::Node* counter = TUI::of_find_by_name(root, kNodeCoinIn))
        TUI::of_create_movie_by_csb_once(counter, kCoinArrivalMovie, 0, 0, 1, kCoinArrivalScale);
    if (g != nullptr) g->play_sound(kSoundCoinAdd);
}
