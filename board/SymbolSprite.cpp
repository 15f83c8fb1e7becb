// SymbolSprite: creation, stop motion, the tagged motions and the per-frame fall.
#include "board/SymbolSprite.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "level/Cell.h"
#include "platform/engine/Actions.h"

SymbolSprite* SymbolSprite::createWithSpriteFrameName(const std::string& name, PanelGame* board) {
    auto* sprite = new (std::nothrow) SymbolSprite(board);
    if (!sprite) return nullptr;
    // A failed init or an unknown frame gives the new sprite up through release, while success
    // hands it to the pool below, so just one of the two happens. A caller has to attach or retain
    // the result before the pool drains.
    if (!sprite->init() || !sprite->set_frame_name(name)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SymbolSprite::~SymbolSprite() = default;

// The board passed in wins, then the sprite's own board; with neither, the scale is 1 in both
// directions.
eng::Vec2 SymbolSprite::rest_scale(const PanelGame* b) const {
    if (!b) b = board;
    return b ? b->sprite_scale : eng::Vec2{1, 1};
}

// A tag stays listed after its action has ended and may be listed twice; the list empties at the
// next of_stop_motion.
void SymbolSprite::run_tagged(eng::Action* action, int tag) {
    if (!action) return;
    action->set_tag(tag);
    run_action(action);
    action_tags.push_back(tag);
}

// A stopped sequence never reaches its closing callback, so the flags are cleared here; a
// swap_moving left set would make the board's touch handler refuse every touch. The position stays
// where the motion had got to, and falling, fall_hold and fresh are not touched.
void SymbolSprite::of_stop_motion() {
    for (int tag : action_tags) stop_all_actions_by_tag(tag);
    const eng::Vec2 s = rest_scale();
    set_scale(s.x, s.y);
    set_rotation(0);
    moving = false;
    swap_moving = false;
    jumping = false;
    pushed = false;
    action_tags.clear();
}

// ---------------------------------------------------------------- motions

void SymbolSprite::do_move(PanelGame* on_board, float duration, eng::Vec2 pos) {
    const eng::Vec2 s = rest_scale(on_board);
    auto* move = eng::sequence({eng::move_to(duration, pos), eng::scale_to(0, s.x, s.y),
                                eng::call([this] { down_end(); }), eng::call([this] { down_end_2(); })});
    // This comes before the flags and run_tagged, because it would clear both the flags and the
    // new tags.
    of_stop_motion();
    moving = true;
    swap_moving = true;
    run_tagged(move, kTagMove);
    // The pulse has its own tag and outlives the move: for a 0.18 s swap the flags drop at 0.18 s,
    // at full size, and the scale is back at rest at 0.36 s.
    run_tagged(eng::sequence({eng::scale_to(duration, 1.2f * s.x, 1.2f * s.y),
                              eng::scale_to(duration, s.x, s.y)}),
               kTagMovePulse);
}

void SymbolSprite::do_move_and_back(float duration, eng::Vec2 via, eng::Vec2 to) {
    const eng::Vec2 s = rest_scale();
    // Both legs and the pulse share one action, so the piece is largest at `via` and the flags
    // drop only after the second leg.
    auto* action = eng::spawn(
        {eng::sequence({eng::move_to(duration, via), eng::move_to(duration, to),
                        eng::call([this] { down_end(); }), eng::call([this] { down_end_2(); })}),
         eng::sequence({eng::scale_to(duration, 1.2f * s.x, 1.2f * s.y), eng::scale_to(duration, s.x, s.y)})});
    of_stop_motion();
    moving = true;
    swap_moving = true;
    run_tagged(action, kTagMoveAndBack);
}

void SymbolSprite::do_jump(eng::Vec2 pos) {
    auto* action = eng::sequence({eng::move_to(0.5, pos), eng::call([this] { jump_end(); })});
    of_stop_motion();
    jumping = true;
    run_tagged(action, kTagJump);
}

void SymbolSprite::of_play_wobble(float duration) {
    // Whole pairs only; the small allowance keeps 0.3 s at three pairs despite the binary
    // rounding of the product.
    int pairs = static_cast<int>(std::floor(double(duration) * 0.5 / 0.05 + 1e-6));
    // A pair is two steps of 0.05 s, so 0.3 s gives three pairs and 0.35 s in all with the return
    // to 0. A duration of 0.05 s floors to no pair and is raised to one.
    if (pairs < 1) pairs = 1;
    std::vector<eng::FiniteTimeAction*> steps;
    steps.reserve(static_cast<std::size_t>(pairs) * 2 + 1);
    for (int i = 0; i < pairs; ++i) {
        steps.push_back(eng::rotate_to(0.05, 10));
        steps.push_back(eng::rotate_to(0.05, -10));
    }
    steps.push_back(eng::rotate_to(0.05, 0));
    run_tagged(eng::sequence(steps), kTagWobble);
}

void SymbolSprite::of_play_pop() {
    const eng::Vec2 s = rest_scale();
    run_tagged(eng::spawn({eng::sequence({eng::rotate_to(0.2, 20), eng::rotate_to(0.1, 0)}),
                           eng::sequence({eng::scale_to(0.1, 1.3f * s.x, 1.3f * s.y), eng::delay(0.2),
                                          eng::scale_to(0.2, s.x, s.y)})}),
               kTagPop);
}

void SymbolSprite::of_play_shake() { run_tagged(BoardEffects::create_shake(0.2f, 1, 1), kTagShake); }

void SymbolSprite::of_play_phisical(int row, int col, int r0, int c0, int radius) {
    if (falling || !fresh) return;
    // Whether or not the wave reaches this sprite, it takes no other wave until it is fresh.
    fresh = false;
    // The reach is a square, not a circle: radius 1 includes the four diagonal neighbours.
    if (radius <= 0 || std::abs(row - r0) > radius || std::abs(col - c0) > radius) return;
    // The centre cell has no direction to lean in, and its distance of 0 would be a divisor below.
    if (row == r0 && col == c0) return;
    // The four pieces of a cake bomb of the first type stand together.
    if (kind == cell_kind::obstacle && sub_kind >= obstacle_kind::cake_a_first &&
        sub_kind <= obstacle_kind::cake_a_last)
        return;
    if (!board) return;

    const float dr = static_cast<float>(row - r0);
    const float dc = static_cast<float>(col - c0);
    const float l = std::sqrt(dr * dr + dc * dc);
    float h = 0.12f * board->cell_height;
    if (radius >= 2) h *= 3;
    // The push weakens with distance but keeps a base of 0.7 h. With cells 100 high and radius 1,
    // h starts at 12: a side neighbour moves 12, a diagonal one about 10.5. With radius 2, h
    // starts at 36: distance 1 moves 46.8 and distance 2 moves 36.
    h = (static_cast<float>(radius) + 1 - l) * h * 0.3f + h * 0.7f;
    const eng::Vec2 centre = board->cell_center(row, col);
    const eng::Vec2 pushed_to{centre.x + dc * h / l, centre.y + dr * h / l};
    const eng::Vec2 s = rest_scale();

    auto* lean = eng::ease(
        eng::EaseKind::quad_out,
        eng::spawn({eng::sequence({eng::move_to(0.12, pushed_to), eng::delay(0.08), eng::move_to(0.12, centre)}),
                    eng::sequence({eng::scale_to(0.12, 1.05f * s.x, 1.05f * s.y), eng::delay(0.08),
                                   eng::scale_to(0.12, s.x, s.y)})}));
    // The wave spreads at 0.1 s per cell of distance, so a piece two cells away starts 0.2 s after
    // the blast.
    auto* action = eng::sequence({eng::delay(double(l) * 0.1), lean, eng::call([this] { phisical_end(); })});
    of_stop_motion();
    pushed = true;
    run_tagged(action, kTagPush);
}

// ---------------------------------------------------------------- the fall

void SymbolSprite::measure_fall() {
    const float dx = fall_target.x - fall_start.x;
    const float dy = fall_target.y - fall_start.y;
    fall_distance = {std::fabs(dx), std::fabs(dy)};
    // A zero difference counts as +1, so on a straight drop the x half of the arrival test holds
    // at once and y alone decides.
    fall_sign = {dx >= 0 ? 1.0f : -1.0f, dy >= 0 ? 1.0f : -1.0f};
    fall_ratio = dy == 0 ? 1.0f : std::fabs(dx) / std::fabs(dy);
}

void SymbolSprite::of_fall_start(eng::Vec2 target) {
    // Stopping first matters: it resets the scale, which would undo the stretch set below.
    of_stop_motion();
    fall_start = position();
    fall_target = target;
    measure_fall();
    const eng::Vec2 s = rest_scale();
    set_scale(0.97f * s.x, 1.03f * s.y);
    falling = true;
    fall_elapsed = 0;
}

// The position is computed from the start and the elapsed time, so on a straight drop moving the
// end further down causes no jump.
void SymbolSprite::of_fall_retarget(eng::Vec2 target) {
    fall_target = target;
    measure_fall();
}

bool SymbolSprite::of_fall_step(double dt) {
    if (fall_hold) dt = 0;
    const float t = static_cast<float>(fall_elapsed) + static_cast<float>(dt);
    fall_elapsed = t;
    // A straight drop accelerates; a slanted leg keeps a constant speed.
    const float k = fall_distance.x == 0 ? 250.0f : 0.0f;
    // This is the distance along y; x follows through fall_ratio. After 0.1 s a straight drop has
    // covered 82.5 units and a slanted leg 80.
    const float d = 800.0f * t + k * t * t;
    const float y = fall_start.y + fall_sign.y * d;
    float x = fall_start.x + fall_ratio * d * fall_sign.x;
    if (fall_sign.x < 0 && x < fall_target.x) x = fall_target.x;
    if (fall_sign.x > 0 && x > fall_target.x) x = fall_target.x;
    set_position(x, y);
    // Multiplying by the sign makes one test serve both directions: falling to y 64 and standing
    // at 60 gives -1 x -4 = 4, which counts as arrived.
    return fall_sign.x * (x - fall_target.x) >= 0 && fall_sign.y * (y - fall_target.y) >= 0;
}

// The snap to the target removes any overshoot of the last step. falling is already off while the
// 0.56 s bounce plays, so a push wave can interrupt it.
void SymbolSprite::of_fall_land() {
    falling = false;
    set_position(fall_target);
    const eng::Vec2 s = rest_scale();
    const float x = fall_target.x;
    const float y = fall_target.y;
    // Offsets scale with the sprite: at a resting scale of 0.5, the -12 of the first squash moves
    // the piece 6 units down.
    auto step = [&](double d, float sx, float sy, float dy) {
        return eng::spawn({eng::scale_to(d, sx * s.x, sy * s.y), eng::move_to(d, {x, y + dy * s.y})});
    };
    auto* bounce = eng::sequence({eng::ease(eng::EaseKind::sine_out, step(0.08, 1.2f, 0.8f, -12)),
                                  eng::ease(eng::EaseKind::sine_in_out, step(0.12, 0.9f, 1.1f, 5)),
                                  step(0.12, 1.06f, 0.94f, -6), step(0.12, 0.97f, 1.03f, 2),
                                  step(0.12, 1.0f, 1.0f, 0)});
    // The starting stretch and the tag are set after this call, which would otherwise wipe them.
    of_stop_motion();
    bounce->set_tag(kTagLand);
    action_tags.push_back(kTagLand);
    set_scale(0.98f * s.x, 1.02f * s.y);
    run_action(bounce);
}
