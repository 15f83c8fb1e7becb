// BoardEffects: the coin flight that the top panel (level coins during the success bonus)
// and the level-end flow (coins to the wallet) play with their own parent node.
#include <cstdlib>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "platform/engine/Actions.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"

namespace {

// Sends one coin along a Bezier curve between two points under a node the caller supplies, with a
// streak and sparkles on the same curve. The call only builds nodes and queues their actions, then
// returns; the caller learns of the arrival through its own action, placed in the coin's sequence
// right after the flight. Each node ends its movement sequence by removing itself, so nothing is
// kept here for later cleanup.
constexpr int kCoinZ = 999;
constexpr int kTrailZ = 998;
constexpr float kCoinScale = 0.5f;
constexpr int kSpinFrames = 10;
constexpr float kSpinSeconds = 0.03f;

}  // namespace

void BoardEffects::of_play_coin_add_one(eng::Node* parent, eng::Vec2 from, eng::Vec2 to,
                                        eng::FiniteTimeAction* done, bool fancy) {
    // With either pointer null nothing is drawn or queued, and no random number is taken.
    if (parent == nullptr || done == nullptr) return;

    // The coin; a missing frame still flies (unseen), so whoever waits for it is answered.
    const std::string first = std::string(kCoinFramePrefix) + "0.png";
    eng::Sprite* coin = eng::Sprite::make_with_frame_name(first);
    if (coin == nullptr) coin = eng::Sprite::make_placeholder(first, "", {64, 64});
    coin->set_position(from);
    coin->set_scale(kCoinScale);
    parent->add_child(coin, kCoinZ);

    // The spin starts at a random frame and wraps: 7 gives 7, 8, 9, 0 up to 6, a turn of 0.3 s.
    const int k0 = eng::rand() % kSpinFrames;
    if (fancy) {
        std::vector<std::string> names;
        for (int k = 0; k < kSpinFrames; ++k)
            names.push_back(kCoinFramePrefix + std::to_string((k0 + k) % kSpinFrames) + ".png");
        eng::Animation* spin = eng::Animation::make_from_names(names, kSpinSeconds);
        if (spin != nullptr && !spin->frames().empty()) coin->run_action(eng::repeat_forever(eng::animate(spin)));
    }

    // These five draws happen in plain mode too, which uses none of them, so both modes advance
    // the random sequence equally.
    const float side = draw() < 0.5 ? 1.0f : -1.0f;
    const auto m = static_cast<float>(draw());
    const auto o = static_cast<float>(draw());
    const auto t = static_cast<float>(draw());
    const auto u = static_cast<float>(draw());
    const float dy = to.y - from.y;
    double seconds = 0.5;
    double wait = 0;
    eng::BezierConfig path;
    path.end = to;
    if (fancy) {
        // A distance of 480 units takes 1.5 + 0.8 = 2.3 s; even a zero distance takes 0.8 s.
        seconds = static_cast<double>(from.distance(to)) / 480.0 * 1.5 + 0.8;
        wait = 0.3;
        // One swing shifts both control points to the same side; m = 0.5 gives 100 units.
        const float swing = side * (80 * m + 60);
        path.control_1 = {from.x + swing, from.y + 60 * t - 200};
        path.control_2 = {to.x + 10 * o + swing, from.y + 0.618f * dy + 60 * u};
    } else {
        path.control_1 = {from.x - 50, from.y - 0.1f * dy};
        path.control_2 = {to.x - 20, from.y + 0.618f * dy};
    }
    // Every call builds a new action, because the three nodes each run their own.
    auto move = [&]() -> eng::FiniteTimeAction* {
        eng::FiniteTimeAction* curve = eng::bezier_to(seconds, path);
        return fancy ? static_cast<eng::FiniteTimeAction*>(eng::ease(eng::EaseKind::sine_in, curve)) : curve;
    };

    // The coin shrinks from 0.5 to 0.25 while it flies.
    coin->run_action(eng::sequence({eng::delay(wait),
                                    eng::spawn({move(), eng::scale_to(seconds, 0.5f * coin->scale_x())}), done,
                                    eng::delay(0.1), eng::remove_self()}));

    // The trail shows a little after the coin sets off, the sparkles later still.
    if (auto* streak = eng::MotionStreak::make(0.13f, 10, 60, {255, 255, 0}, kCoinStreak)) {
        streak->set_position(from);
        streak->set_blend_func(eng::BlendFunc::additive());
        streak->set_visible(false);
        parent->add_child(streak, kTrailZ);
        streak->run_action(eng::sequence({eng::delay(wait), move(), eng::delay(0.1), eng::remove_self()}));
        // Runs beside the movement: a plain flight of 0.5 s shows the streak at 0.1 s and the
        // sparkles at 0.3 s.
        streak->run_action(eng::sequence({eng::delay(wait), eng::delay(0.2 * seconds), eng::show()}));
    }
    if (auto* sparkles = eng::ParticleSystem::make_from_file(kCoinParticle)) {
        sparkles->set_position(from);
        sparkles->set_visible(false);
        parent->add_child(sparkles, kTrailZ);
        sparkles->run_action(eng::sequence({eng::delay(wait), move(), eng::delay(0.1), eng::remove_self()}));
        sparkles->run_action(eng::sequence({eng::delay(wait), eng::delay(0.6 * seconds), eng::show()}));
    }
}
