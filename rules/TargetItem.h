#pragma once
// TargetItem: one entry of a level's target display list. It names the picture that the
// screens show for the target and points at the target's need and done counters inside the
// LevelTargets that made it, so readers always see live values. The pointers stay valid as
// long as that LevelTargets lives (it is neither copyable nor movable).
#include <cstdint>
#include <string>
#include <vector>

struct TargetItem {
    std::string picture;
    std::int64_t* need = nullptr;
    std::int64_t* done = nullptr;
    // done >= need at the moment the entry was made; not updated later (readers compare the
    // two counters themselves).
    bool reached = false;
};

// A display list owns its entries by value: nobody deletes entries by hand.
using TargetList = std::vector<TargetItem>;
