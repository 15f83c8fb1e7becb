#pragma once
// The game's one source of random numbers. Every random choice in the game goes through
// eng::rand(), used as eng::rand() % n exactly where the game's rules draw; the order of the
// draws decides boards, spawns and rewards, so tests replace the source and script it draw by
// draw (ScriptedRandom below).
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>

namespace eng {

// Next value in 0..RAND_MAX from the installed source (std::rand by default).
int rand();
// Seeds the default source (std::srand); a scripted source ignores it.
void srand(unsigned seed);

// Replaces the source; an empty function restores std::rand.
void set_random_source(std::function<int()> source);

// Number of draws made since the last reset_draw_count().
std::size_t draw_count();
void reset_draw_count();

// A scripted source for tests: returns the queued values in order. Once the queue is
// exhausted it returns the fallback value and counts the overrun, so a test can assert
// that no unexpected draw happened.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::initializer_list<int> values = {}, int fallback = 0);
    ~ScriptedRandom();  // restores the default source
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void push(int value);
    void push(std::initializer_list<int> values);
    std::size_t remaining() const { return queue_.size(); }
    std::size_t used() const { return used_; }
    std::size_t overruns() const { return overruns_; }

private:
    int next();
    std::deque<int> queue_;
    int fallback_;
    std::size_t used_ = 0;
    std::size_t overruns_ = 0;
};

}  // namespace eng
