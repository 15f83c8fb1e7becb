#pragma once
// Private pieces of Node shared by its implementation files; not for the game's code.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace eng {

struct Node::ActionEntry {
    RefPtr<Action> action;
    std::uint64_t ready_frame = 0;  // first frame that steps it
};

struct Node::Timer : Ref {
    std::string key;
    std::function<void(double)> fn;
    double interval = 0;
    unsigned times = 0;  // 0: until unscheduled
    unsigned fired = 0;
    double elapsed = 0;
    double next_due = 0;
    std::uint64_t ready_frame = 0;
    bool cancelled = false;
};

}  // namespace eng
