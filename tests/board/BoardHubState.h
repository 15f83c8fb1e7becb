#pragma once
// Hub states that board tests start from, as layers over a board fixture; each puts back
// what it changed when the test ends.
//
//     class PanelGameLevelOneTest : public boardtest::PhoneScreen<boardtest::BoardMoveFixture> {};
#include <cstdint>

#include "core/PlayerItems.h"
#include "core/TovGame.h"

namespace boardtest {

// A phone-sized screen (1080 x 1920): a tiny screen drops a level's tutorial.
template <class Fixture>
class PhoneScreen : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        saved_size_ = g->visible_size;
        g->visible_size = {1080, 1920};
    }
    void TearDown() override {
        g->visible_size = saved_size_;
        Fixture::TearDown();
    }

private:
    VisibleSize saved_size_;
};

// Five lives, no refill under way and no unlimited lives; no failure or continue counted
// yet and no hand-over message.
template <class Fixture>
class FreshLives : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        PlayerItems& items = *g->player_items;
        saved_[0] = items.lives;
        saved_[1] = items.life_timer_start;
        saved_[2] = items.unlimited_life_end;
        items.lives = 5;
        items.life_timer_start = 0;
        items.unlimited_life_end = 0;
        g->fail_count = 0;
        g->continue_count = 0;
        g->message.clear();
    }
    void TearDown() override {
        PlayerItems& items = *g->player_items;
        items.lives = saved_[0];
        items.life_timer_start = saved_[1];
        items.unlimited_life_end = saved_[2];
        Fixture::TearDown();
    }

private:
    std::int64_t saved_[3] = {};
};

}  // namespace boardtest
