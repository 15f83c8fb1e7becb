// The level's words and celebrations: each word's movie, place, depth and sound; the win
// movie's tap-to-continue button; the praise word's 10-second window and rotation; the
// fireworks' timing and positions. Every movie and burst removes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

using LayerGameWordsTest = LayerGameTest;

struct WordCase {
    const char* name;
    void (LayerGame::*play)();
    const char* movie;  // the movie's root node
    int z;
    float y;  // of the screen's height
    const char* sound;
};

const WordCase kWords[] = {
    {"bonus time", &LayerGame::of_play_bonus_time, "eff_win_bonustime", 999, 0.5f, LayerGame::kSoundBonusTime},
    {"win complete", &LayerGame::of_play_win_complete, "eff_win_complete", 9, 0.5f, LayerGame::kSoundWinComplete},
    {"no more moves", &LayerGame::of_play_word_no_more_move, "effect_word_nomoremove", 9, 0.6f,
     LayerGame::kSoundMessageIn},
    {"out of time", &LayerGame::of_play_word_out_of_time, "effect_word_outoftime", 9, 0.6f,
     LayerGame::kSoundMessageIn},
    {"no more matches", &LayerGame::of_play_word_no_more_match, "effect_word_nomorematch", 9, 0.6f,
     LayerGame::kSoundMessageIn},
    {"shuffling", &LayerGame::of_play_word_shuffling, "effect_word_shuffling", 9, 0.6f, LayerGame::kVoiceShuffling},
    {"praise", &LayerGame::of_play_word_praise, "effect_word_amazing", 9, 0.6f, LayerGame::kPraiseVoices[0]},
};

TEST_F(LayerGameWordsTest, EachWordPlaysItsMovieOnceWithItsSound) {
    LayerGame* layer = play_level(3);
    for (const WordCase& w : kWords) {
        SCOPED_TRACE(w.name);
        step(5);  // apart from the voices before
        eng::audio().reset();
        const std::size_t children = layer->child_count();
        (layer->*w.play)();
        eng::Node* movie = layer->child_by_name(w.movie);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->local_z(), w.z);
        EXPECT_FLOAT_EQ(movie->x(), 540);
        EXPECT_FLOAT_EQ(movie->y(), 1920 * w.y);
        EXPECT_EQ(played(w.sound), 1);
        // Shown in the player's language.
        EXPECT_TRUE(TUI::of_find_by_name(movie, "label_word_en")->visible());
        EXPECT_FALSE(TUI::of_find_by_name(movie, "label_word_zh")->visible());
        step(2.5);
        EXPECT_EQ(layer->child_by_name(w.movie), nullptr);
        EXPECT_EQ(layer->child_count(), children);
    }
    // A timer bomb's failure shows no word.
    const std::size_t children = layer->child_count();
    eng::audio().reset();
    layer->of_play_word_timer_bomb();
    EXPECT_EQ(layer->child_count(), children);
    EXPECT_TRUE(eng::audio().effects().empty());
}

TEST_F(LayerGameWordsTest, TheWinMovieShowsThePulsingTapToContinueWhileMovesAreNotNegative) {
    for (std::int64_t moves : {0, -1}) {
        SCOPED_TRACE(moves);
        LayerGame* layer = play_level(3);
        g->moves_left = moves;
        layer->of_play_win_complete();
        eng::Node* button = TUI::of_find_by_name(layer, LayerGame::kButtonTapContinue);
        EXPECT_EQ(button->visible(), moves >= 0);
        if (moves < 0) continue;
        step(0.3);
        EXPECT_NEAR(button->scale(), 1.2f, 0.03f);
        step(0.3);
        EXPECT_NEAR(button->scale(), 1.0f, 0.03f);
        step(0.3);
        EXPECT_NEAR(button->scale(), 1.2f, 0.03f);
    }
}

// At most one praise word in 10 s, the first of the level always; the words rotate.
TEST_F(LayerGameWordsTest, PraiseWordsKeepTenSecondsApartAndRotate) {
    LayerGame* layer = play_level(3);
    struct Praise {
        double at;  // seconds after the first
        const char* word;  // null: none
    };
    const Praise praises[] = {{0, "effect_word_amazing"},     {5, nullptr},  {9.5, nullptr},
                              {10, "effect_word_sweet"},      {19, nullptr}, {20, "effect_word_incredible"},
                              {31, "effect_word_exciting"},   {45, "effect_word_amazing"}};
    // Whole seconds count: start a fifth into a second.
    step(std::floor(eng::clock().now()) + 1.2 - eng::clock().now());
    const double start = eng::clock().now();
    for (const Praise& p : praises) {
        SCOPED_TRACE(p.at);
        step(start + p.at - eng::clock().now());
        const std::int64_t shown = layer->praise_count;
        layer->of_play_word_praise();
        EXPECT_EQ(layer->praise_count, shown + (p.word ? 1 : 0));
        if (p.word) {
            EXPECT_NE(layer->child_by_name(p.word), nullptr);
        }
    }
}

TEST_F(LayerGameWordsTest, TheLevelsFirstPraisePlaysEvenInTheRunsFirstSeconds) {
    LayerGame* layer = open_level(3);
    eng::clock().set_now(2.5);
    layer->of_play_word_praise();
    EXPECT_EQ(layer->praise_count, 1);
    EXPECT_NE(layer->child_by_name("effect_word_amazing"), nullptr);
    layer->of_play_word_praise();
    EXPECT_EQ(layer->praise_count, 1);
}

// Five bursts: 1 s after the call, then every 0.3 s, at the fifths of the width in turn
// (the fifth back at the first), at a drawn height near the top; each removes itself.
TEST_F(LayerGameWordsTest, FireworksBurstOneSecondLaterAcrossTheTop) {
    LayerGame* layer = play_level(3);
    eng::ScriptedRandom random({0, 5000, 9999, 2500, 11234});
    eng::audio().reset();
    layer->of_play_yuanhua(5);
    EXPECT_EQ(random.used(), 5u);

    struct Burst {
        double at;
        eng::Vec2 where;
        float scale;
        int z;
        std::string file;
    };
    std::vector<Burst> seen;
    std::set<const eng::Node*> last_frame;  // the bursts on the layer in the frame before
    const double start = eng::clock().now();
    for (int frame = 0; frame < 180; ++frame) {
        eng::director().step_frames(1);
        std::set<const eng::Node*> now;
        for (eng::Node* child : layer->children()) {
            auto* p = eng::as<eng::ParticleSystem>(child);
            if (p == nullptr) continue;
            now.insert(p);
            if (!last_frame.count(p))
                seen.push_back({eng::clock().now() - start, p->position(), p->scale(), p->local_z(), p->file()});
        }
        last_frame = now;
    }
    const float h = 1920;
    const eng::Vec2 expected[] = {{216, h * 0.86f},
                                  {432, h * (0.86f + 0.12f * 0.5f)},
                                  {648, h * (0.86f + 0.12f * 0.9999f)},
                                  {864, h * (0.86f + 0.12f * 0.25f)},
                                  {216, h * (0.86f + 0.12f * 0.1234f)}};
    ASSERT_EQ(seen.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[i].at, 1 + 0.3 * i, 1.5 / 60);
        EXPECT_NEAR(seen[i].where.x, expected[i].x, 0.01);
        EXPECT_NEAR(seen[i].where.y, expected[i].y, 0.01);
        EXPECT_FLOAT_EQ(seen[i].scale, 0.3f * kWidth480Scale);
        EXPECT_EQ(seen[i].z, LayerGame::kFireworkZ);
        EXPECT_EQ(seen[i].file, LayerGame::kFireworks[i % 2]);
    }
    EXPECT_EQ(played(LayerGame::kSoundFirework), 5);
    for (eng::Node* child : layer->children()) EXPECT_FALSE(eng::is<eng::ParticleSystem>(child));

    // None for a count below 1.
    layer->of_play_yuanhua(0);
    EXPECT_EQ(random.used(), 5u);
}

}  // namespace
}  // namespace scenetest
