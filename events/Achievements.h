#pragma once
// Achievements: two ladders of reward steps read from "screen/guanqia_config/achievement":
// the "star" list, whose progress is the number of levels passed for the first time (the
// award boxes of the top bar and the success dialog show its current step), and the
// "succ_box" list, whose progress is the level number (the level-end flow claims its step
// when the level reaches the step's target). Which steps were claimed is kept per list in
// "achieve_" + name + ".saved". The same class keeps the small counter files several screens
// increment (first passes, boosters used, rewarded videos watched).
//
// The hub owns the one instance (`tov_game->achievements`), empty until the first
// of_load_all.
//
// Every of_load_all rebuilds both lists, so a step pointer is good only until the next
// reload: callers that need a step later keep its list name and index (the step's `list`
// and `index`) and look it up again with of_get_step.
#include <cstdint>
#include <string>
#include <vector>

#include "events/Achievement.h"

class Achievements {
public:
    static constexpr const char* kConfigAsset = "screen/guanqia_config/achievement";
    static constexpr const char* kListStar = "star";
    static constexpr const char* kListSuccBox = "succ_box";
    // Counter files: levels passed for the first time (the "star" progress), boosters used,
    // rewarded videos watched.
    static constexpr const char* kKeyFirstPasses = "_mmm_sss_file_xxx_1344";
    static constexpr const char* kKeyBoostersUsed = "_mmm_sss_file_xxx_1343";
    static constexpr const char* kKeyVideosWatched = "_mmm_sss_file_xxx_1342";
    // The one step of a list whose section is missing or empty.
    static constexpr const char* kDefaultStep = "100,same,1";

    using StepList = std::vector<Achievement>;

    StepList star;
    StepList succ_box;

    // ---- loading and saving ----
    // Rebuilds both lists: "star" with the first-pass counter as progress, "succ_box" with
    // `level`. Invalidates every step pointer handed out before.
    void of_load_all(std::int64_t level);
    // Builds one list from its configuration section and its claimed file.
    void of_load(const std::string& name, std::int64_t progress, StepList& list);
    // Writes the claimed files of both lists.
    void of_save();
    void of_save(const std::string& name, const StepList& list);

    // ---- steps ----
    // The list of that name ("star" or "succ_box"); null for any other name.
    StepList* of_get_list(const std::string& name);
    const StepList* of_get_list(const std::string& name) const;
    // The current step: the first one not claimed, or the last one when all are claimed;
    // null for an unknown name or an empty list. Good until the next of_load_all.
    Achievement* of_get_current(const std::string& name);
    static Achievement* of_get_current(StepList& list);
    // The index of the current step, -1 when there is none.
    std::int64_t of_get_current_index(const std::string& name) const;
    // The step at `index` of the named list, null when there is none. Good until the next
    // of_load_all.
    Achievement* of_get_step(const std::string& name, std::int64_t index);
    // Marks that step claimed and saves the claimed files; false when there is no such step.
    bool of_set_claimed(const std::string& name, std::int64_t index);

    // ---- counter files ----
    // Adds 1 to the number stored in that storage file (missing or empty counts as 0).
    void of_add_key(const std::string& file);
    // The number stored in that storage file, 0 when it is missing or empty.
    static std::int64_t of_load_key(const std::string& file);

    // The claimed file of a list.
    static std::string of_claimed_file(const std::string& name);
};
