#pragma once
// Achievement: one step of an achievements ladder (the "star" or the "succ_box" list): the
// progress it needs, the first progress value of the step, the player's progress in the
// list, its reward and whether the reward was taken. The list that owns it rebuilds all of
// its steps at every reload, so a step is named by (list, index) between calls, never held
// by pointer.
#include <cstdint>
#include <string>

class Achievement {
public:
    explicit Achievement(std::int64_t index = 0) : index(index) {}

    std::int64_t index = 0;     // position in its list
    std::int64_t target = 10;   // progress needed for this step
    std::int64_t start = 1;     // the previous step's target + 1
    std::int64_t progress = 0;  // the player's progress in this list
    std::string item = "same";  // reward name of the simple form ("" in the award-text form)
    bool claimed = false;
    std::int64_t count = 1;     // reward count of the simple form (0 in the award-text form)
    std::string reward;         // the award text that claiming pays
    std::string list;           // name of the owning list ("star", "succ_box")

    // Reads one configuration line: "target,item,count" (more fields ignored; the reward
    // is "item,count" as written), or "target::award text". A line of neither form keeps
    // the defaults.
    void of_parse(const std::string& line);
    // The step's target is reached.
    bool is_reached() const { return progress >= target; }
};
