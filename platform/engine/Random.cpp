/*
 * Routes each draw through one replaceable source and counts it, whichever source answers.
 */
#include "platform/engine/Random.h"

#include <cstdlib>
#include <utility>

namespace eng {
namespace {
std::function<int()>& source() {
    static std::function<int()> s;
    return s;
}
std::size_t g_draws = 0;
}  // namespace

int rand() {
    ++g_draws;
    auto& s = source();
    return s ? s() : std::rand();
}

void srand(unsigned seed) { std::srand(seed); }

void set_random_source(std::function<int()> src) { source() = std::move(src); }

std::size_t draw_count() { return g_draws; }
void reset_draw_count() { g_draws = 0; }

ScriptedRandom::ScriptedRandom(std::initializer_list<int> values, int fallback)
    : queue_(values), fallback_(fallback) {
    // The lambda keeps this, so the script must stay at one address and its destructor must remove
    // the source before the object is gone.
    set_random_source([this] { return next(); });
}

ScriptedRandom::~ScriptedRandom() { set_random_source({}); }

void ScriptedRandom::push(int value) { queue_.push_back(value); }
void ScriptedRandom::push(std::initializer_list<int> values) {
    for (int v : values) queue_.push_back(v);
}

// With 5 and 2 queued and fallback 0, three draws return 5, 2, 0 and leave used_ at 2 and
// overruns_ at 1.
int ScriptedRandom::next() {
    if (queue_.empty()) {
        ++overruns_;
        return fallback_;
    }
    int v = queue_.front();
    queue_.pop_front();
    ++used_;
    return v;
}

}  // namespace eng
