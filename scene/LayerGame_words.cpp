// LayerGame: the level's words and celebrations. Each word is a layout movie played once on
// the layer (the node removes itself at its last frame), shown in the player's language,
// with its sound; the hub keeps two voices of the word folder at least 3 s apart.
#include "scene/LayerGame.h"

#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"

namespace {

constexpr float kWordHeight = 0.6f;    // words stand at 0.6 of the screen's height
constexpr float kCentreHeight = 0.5f;  // the win movies at its centre

// The tap-to-continue button pulses while it waits.
constexpr double kPulseSeconds = 0.3;
constexpr float kPulseScale = 1.2f;

// Fireworks: the first burst 1 s after the call, then one every 0.3 s, at the fifths of the
// screen's width in turn, near the top of the screen.
constexpr double kFireworkDelay = 1;
constexpr double kFireworkSpacing = 0.3;
constexpr float kFireworkScale = 0.3f;

}  // namespace

void LayerGame::play_word(const char* movie, float y_fraction, int z, const char* sound) {
    if (g == nullptr) return;
    const float w = g->visible_size.width;
    const float h = g->visible_size.height;
    eng::Node* node = TUI::of_create_movie_by_csb_once(this, movie, w / 2, h * y_fraction, z, g->ui_scale);
    if (node != nullptr) g->of_set_ui_by_country(node);
    g->play_sound(sound);
}

void LayerGame::of_play_bonus_time() { play_word(kMovieBonusTime, kCentreHeight, kBonusTimeZ, kSoundBonusTime); }

void LayerGame::of_play_win_complete() {
    play_word(kMovieWinComplete, kCentreHeight, kWordZ, kSoundWinComplete);
    if (g == nullptr || g->moves_left < 0) return;
    eng::Node* button = TUI::of_find_by_name(layout_root_, kButtonTapContinue);
    if (button == nullptr) return;
    button->set_visible(true);
    button->run_action(eng::repeat_forever(
        eng::sequence({eng::scale_to(kPulseSeconds, kPulseScale), eng::scale_to(kPulseSeconds, 1.0f)})));
}

void LayerGame::of_play_word_praise() {
    // Whole seconds of the engine clock. The level's first praise always plays, however
    // early in the run it comes; later ones keep 10 s apart.
    const auto now = static_cast<std::int64_t>(eng::clock().now());
    if (praise_count > 0 && now - last_praise_time < kPraiseSpacingSeconds) return;
    last_praise_time = now;
    const std::int64_t i = praise_count % 4;
    praise_count += 1;
    play_word(kPraiseWords[i], kWordHeight, kWordZ, kPraiseVoices[i]);
}

void LayerGame::of_play_word_no_more_move() { play_word(kWordNoMoreMove, kWordHeight, kWordZ, kSoundMessageIn); }

void LayerGame::of_play_word_out_of_time() { play_word(kWordOutOfTime, kWordHeight, kWordZ, kSoundMessageIn); }

void LayerGame::of_play_word_no_more_match() { play_word(kWordNoMoreMatch, kWordHeight, kWordZ, kSoundMessageIn); }

void LayerGame::of_play_word_shuffling() { play_word(kWordShuffling, kWordHeight, kWordZ, kVoiceShuffling); }

// A timer bomb's failure has no word of its own.
void LayerGame::of_play_word_timer_bomb() {}

void LayerGame::of_play_yuanhua(int count) {
    if (count < 1 || g == nullptr) return;
    const float w = g->visible_size.width;
    const float h = g->visible_size.height;
    for (int i = 0; i < count; ++i) {
        // Positions are drawn now, burst by burst; the bursts go off later.
        const float x = w / 5 * static_cast<float>(i % 4 + 1);
        const int r = eng::rand() % 10000;
        const float y = h * (0.86f + 0.12f * static_cast<float>(r) / 10000);
        const char* file = kFireworks[i % 2];
        run_later(kFireworkDelay + kFireworkSpacing * i, [this, x, y, file] {
            if (eng::ParticleSystem* burst = eng::ParticleSystem::make_from_file(file)) {
                burst->set_position(x, y);
                burst->set_scale(kFireworkScale * (g != nullptr ? g->fit_scale_w : 1));
                burst->auto_remove_on_finish = true;
                add_child(burst, kFireworkZ);
            }
            if (g != nullptr) g->play_sound(kSoundFirework);
        });
    }
}
