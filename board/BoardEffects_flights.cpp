// BoardEffects: the flights. Colour-bomb beams and fish (pending effects of the board), the
// collect burst of the full-screen blast, and the coin flight the panels use.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/ArrowTo.h"
#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/MotionStreak.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The beam: its tiles are 128 units long; it shows after a frame's wait, hits its aim
// 0.1 s later and stays 1.5 s more.
constexpr float kTile = 128;
constexpr double kBeamShowDelay = 0.01;
constexpr double kBeamHitDelay = 0.1;
constexpr double kBeamStay = 1.5;
constexpr float kFlyMovieHeight = 0.7f;
constexpr float kHitMovieScale = 0.8f;
constexpr int kHitMovieZ = 9;
// Below this wobble a later beam's aim still wobbles this long.
constexpr float kShortWobbleLimit = 1.2f;
constexpr float kShortWobble = 1.1f;

// The fish: 0.1 s a frame while flapping; the flight lasts distance x 1.5 / 480 s, kept
// within 0.7 and 0.9 s, dips 50 units near both ends, and the fish rests 0.2 s on arrival.
constexpr float kFishFrameTime = 0.1f;
constexpr double kFishShortest = 0.7;
constexpr double kFishLongest = 0.9;
constexpr float kFishDip = 50;
constexpr float kFishAngleOffset = 90;
constexpr double kFishRest = 0.2;

// The collect burst: eight creation movies, 0.2 s apart.
constexpr int kCollectMovies = 8;
constexpr double kCollectMovieGap = 0.2;

// The coin flight.
constexpr int kCoinZ = 999;
constexpr int kCoinTrailZ = 998;
constexpr float kCoinScale = 0.5f;
constexpr int kCoinFrames = 10;
constexpr float kCoinFrameTime = 0.03f;
constexpr double kCoinPlainTime = 0.5;
constexpr double kCoinFancyDelay = 0.3;
constexpr double kCoinEndWait = 0.1;

float length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// One beam or fish in the air. Made when the flight starts (the board's pending_effects
// + 1) and lowered exactly once: by finish() when the flight ends as planned, or else when
// the last copy of it goes, that is when the flight's actions are dropped because its node
// was removed early (with the board's layers, at the level's end, by anything else). The
// lowering goes through the board's guard, so it does nothing once the board is deleted.
class PendingEffect {
public:
    static std::shared_ptr<PendingEffect> start(PanelGame* board) {
        ++board->pending_effects;
        return std::make_shared<PendingEffect>(board->guarded([board] { board->of_pending_effect_done(); }));
    }
    explicit PendingEffect(std::function<void()> lower) : lower_(std::move(lower)) {}
    PendingEffect(const PendingEffect&) = delete;
    PendingEffect& operator=(const PendingEffect&) = delete;
    ~PendingEffect() { finish(); }

    void finish() {
        if (!lower_) return;
        std::function<void()> lower = std::move(lower_);
        lower_ = nullptr;
        lower();
    }

private:
    std::function<void()> lower_;
};

// The call action that ends a pending effect.
eng::Call* end_of(const std::shared_ptr<PendingEffect>& pending) {
    return eng::call([pending] { pending->finish(); });
}

// A counted reference to a node for a list outside the engine: the node stays allocated
// while the entry lives, whatever happens to it in the scene.
std::shared_ptr<eng::Node> hold(eng::Node* node) {
    node->retain();
    return std::shared_ptr<eng::Node>(node, [](eng::Node* n) { n->release(); });
}

}  // namespace

// ---------------------------------------------------------------- colour-bomb beams

void BoardEffects::of_play_same_arrow(CellPos from, CellPos to, bool unused, ToolKind kind, float wobble) {
    if (!on_board(to.row, to.col) || !board->effect_layer || !board->symbol_at(to.row, to.col)) return;
    const Cell* aim = board->model()->cell_at(to);
    if (!aim || aim->kind < 0 || aim->kind > 5) return;

    const eng::Vec2 a = center(from.row, from.col);
    const eng::Vec2 b = center(to.row, to.col);
    const float angle = static_cast<float>(-std::atan2(b.y - a.y, b.x - a.x) * 180.0 / kPi);
    const float d = length(b - a);
    const float h = board->cell_height;
    const int n = h > 0 ? static_cast<int>(std::ceil(d / h)) : 0;

    // A strip of tiles whose last one is the head: stretched, it reaches exactly from the
    // colour bomb to its aim, and the fly movie at its end shows only through it.
    eng::Node* stencil = eng::Node::make();
    for (int k = 0; k < n; ++k) {
        eng::Sprite* tile = eng::Sprite::make_with_frame_name(k == n - 1 ? kFrameBeamHead : kFrameBeamTile);
        if (!tile) tile = eng::Sprite::make();
        tile->set_position(kTile / 2 + kTile * static_cast<float>(k), 0);
        stencil->add_child(tile);
    }
    eng::ClippingNode* beam = eng::ClippingNode::make(stencil);
    beam->set_alpha_threshold(0);
    beam->set_anchor({0, 0.5f});
    beam->set_position(a);
    beam->set_rotation(angle);
    board->effect_layer->add_child(beam, 0);
    beam->set_scale(n > 0 ? d / (kTile * static_cast<float>(n)) : scale());
    if (eng::Node* fly = play_movie(beam, kMovieSameFly, {kTile * static_cast<float>(n), 0}, 1, 1))
        fly->set_scale(1, kFlyMovieHeight);
    beam->set_visible(false);

    const std::shared_ptr<PendingEffect> pending = PendingEffect::start(board);
    beam->run_action(eng::sequence({
        eng::delay(kBeamShowDelay), eng::show(), eng::delay(kBeamHitDelay),
        eng::call(board->guarded([this, from, to, unused, kind, wobble] {
            of_play_same_arrow_end(from, to, unused, kind, wobble);
        })),
        eng::delay(kBeamStay), end_of(pending), eng::remove_self()}));
}

void BoardEffects::of_play_same_arrow_end(CellPos, CellPos to, bool, ToolKind kind, float wobble) {
    if (!on_board(to.row, to.col)) return;
    const Cell* aim = board->model()->cell_at(to);
    if (!aim || aim->kind < 0 || aim->kind > 5) return;
    play_movie(board->effect_layer, kMovieSameExpEnd, center(to.row, to.col), kHitMovieZ, kHitMovieScale * scale());
    // These kinds turn their aims into specials: the aim shows what it became.
    if (kind == tool_kind::same_to_lines || kind == tool_kind::same_to_bombs || kind == tool_kind::same_to_fish)
        board->of_init_symbol_single(to.row, to.col);
    if (SymbolSprite* piece = board->symbol_at(to.row, to.col))
        piece->of_play_wobble(wobble < kShortWobbleLimit ? kShortWobble : wobble - 0.1f);
}

// ---------------------------------------------------------------- fish

eng::RepeatForever* BoardEffects::of_create_fish_fly(int colour) {
    const std::string c = std::to_string(colour);
    eng::Animation* flap = eng::Animation::make_from_names({"fish" + c + ".png", "fish" + c + "_1.png"}, kFishFrameTime);
    return eng::repeat_forever(eng::animate(flap));
}

void BoardEffects::of_create_fish_active(ToolNeeding& need) {
    // Each entry holds its fish, so one that has already left its layer is only let go.
    for (const std::shared_ptr<eng::Node>& fish : need.fish_sprites)
        if (fish) fish->remove_from_parent(true);
    need.fish_sprites.clear();
    if (!board || !board->effect_layer) return;

    const int c = need.fish_colour;
    const std::string frame = "fish" + std::to_string(c) + ".png";
    const eng::Vec2 at = center(need.pos.row, need.pos.col);
    for (std::size_t i = 0; i < need.fish_targets.size(); ++i) {
        eng::Sprite* fish = eng::Sprite::make_with_frame_name(frame);
        if (!fish) continue;  // a missing picture leaves the lists unequal: no fish flies
        fish->set_position(at);
        fish->set_scale(scale());
        board->effect_layer->add_child(fish, kFishZ);
        fish->run_action(of_create_fish_fly(c));
        need.fish_sprites.push_back(hold(fish));
    }
}

void BoardEffects::of_play_fish_flights(ToolNeeding& need) {
    if (!board || need.fish_targets.empty() || need.fish_targets.size() != need.fish_sprites.size()) return;
    // From here each fish belongs to its layer and its own flight; the activation lets go.
    const std::vector<std::shared_ptr<eng::Node>> fish = std::move(need.fish_sprites);
    need.fish_sprites.clear();
    for (std::size_t i = 0; i < fish.size(); ++i) {
        eng::Node* sprite = fish[i].get();
        if (!sprite || !sprite->parent()) continue;  // already taken off the board
        const CellPos target = need.fish_targets[i];
        const eng::Vec2 t = center(target.row, target.col);
        const std::shared_ptr<PendingEffect> pending = PendingEffect::start(board);
        const eng::Vec2 s = sprite->position();
        const double duration = std::clamp(length(t - s) * 1.5 / 480.0, kFishShortest, kFishLongest);
        const eng::BezierConfig path{{s.x + 0.2f * (t.x - s.x), s.y - kFishDip},
                                     {t.x - 0.2f * (t.x - s.x), t.y - kFishDip},
                                     t};
        sprite->run_action(eng::sequence({ArrowTo::create(duration, path, kFishAngleOffset), eng::delay(kFishRest),
                                          end_of(pending), eng::remove_self()}));
    }
}

// ---------------------------------------------------------------- collect burst

void BoardEffects::of_play_power_collect(float x, float y) {
    if (!board) return;
    if (board->effect_layer) {
        for (const char* list : {kPowerCollectParticle1, kPowerCollectParticle2}) {
            eng::ParticleSystem* burst = eng::ParticleSystem::make_from_file(list);
            if (!burst) continue;
            burst->auto_remove_on_finish = true;
            burst->set_position(x, y);
            board->effect_layer->add_child(burst);
        }
    }
    for (int i = 0; i < kCollectMovies; ++i)
        run_later(kCollectMovieGap * i, [this, x, y] { of_play_movie_tool_create_do(x, y); });
    play_sound("sound_power_collect.mp3");
}

// ---------------------------------------------------------------- coin flight

void BoardEffects::of_play_coin_add_one(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, eng::FiniteTimeAction* done,
                                        bool fancy) {
    // A flight without its arrival call would credit nothing: the callers always pass one.
    if (!parent || !done) return;
    // The coin carries `done`, so it flies even without its picture.
    eng::Sprite* coin = eng::Sprite::make_with_frame_name(std::string(kFrameCoinTurnPrefix) + "0.png");
    if (!coin) coin = eng::Sprite::make();
    coin->set_position(from);
    parent->add_child(coin, kCoinZ);
    coin->set_scale(kCoinScale);

    const int first = eng::rand() % kCoinFrames;
    if (fancy) {
        std::vector<std::string> turn;
        for (int k = 0; k < kCoinFrames; ++k)
            turn.push_back(kFrameCoinTurnPrefix + std::to_string((first + k) % kCoinFrames) + ".png");
        eng::Animation* spin = eng::Animation::make_from_names(turn, kCoinFrameTime);
        if (!spin->frames().empty()) coin->run_action(eng::repeat_forever(eng::animate(spin)));
    }

    // The side, then the swing amounts: drawn in both modes, so the draws that follow do not
    // depend on the mode.
    const float side = draw() < 0.5 ? 1.0f : -1.0f;
    const float m = static_cast<float>(draw());
    const float o = static_cast<float>(draw());
    const float t = static_cast<float>(draw());
    const float u = static_cast<float>(draw());
    const float dy = to.y - from.y;
    double time = kCoinPlainTime;
    double wait = 0;
    eng::BezierConfig path{{from.x - 50, from.y - 0.1f * dy}, {to.x - 20, from.y + 0.618f * dy}, to};
    if (fancy) {
        time = length(to - from) / 480.0 * 1.5 + 0.8;
        wait = kCoinFancyDelay;
        const float swing = side * (80 * m + 60);
        path = {{from.x + swing, from.y + 60 * t - 200}, {to.x + 10 * o + swing, from.y + 0.618f * dy + 60 * u}, to};
    }
    const auto flight = [&]() -> eng::FiniteTimeAction* {
        eng::BezierTo* curve = eng::bezier_to(time, path);
        return fancy ? static_cast<eng::FiniteTimeAction*>(eng::ease(eng::EaseKind::sine_in, curve)) : curve;
    };

    coin->run_action(eng::sequence({eng::delay(wait),
                                    eng::spawn({flight(), eng::scale_to(time, coin->scale_x() / 2)}),
                                    done, eng::delay(kCoinEndWait), eng::remove_self()}));

    // The streak and the particle trail follow the same curve and show a little later.
    eng::MotionStreak* streak = eng::MotionStreak::make(0.13f, 10, 60, {255, 255, 0}, kCoinStreakPicture);
    if (streak) {
        streak->set_position(from);
        streak->set_blend_func(eng::BlendFunc::additive());
        streak->set_visible(false);
        parent->add_child(streak, kCoinTrailZ);
        streak->run_action(eng::sequence({eng::delay(wait), flight(), eng::delay(kCoinEndWait), eng::remove_self()}));
        streak->run_action(eng::sequence({eng::delay(wait), eng::delay(0.2 * time), eng::show()}));
    }
    if (eng::ParticleSystem* trail = eng::ParticleSystem::make_from_file(kCoinFlyParticle)) {
        trail->set_position(from);
        trail->set_visible(false);
        parent->add_child(trail, kCoinTrailZ);
        trail->run_action(eng::sequence({eng::delay(wait), flight(), eng::delay(kCoinEndWait), eng::remove_self()}));
        trail->run_action(eng::sequence({eng::delay(wait), eng::delay(0.6 * time), eng::show()}));
    }
}
