/*
 * Builds the two ladders of reward steps from configuration text and lays the saved claimed flags
 * over them by position. Lookups then go by list name and index, because a reload replaces the
 * steps. Claiming sets one flag and writes the flags of both lists. The counter files are separate
 * numbers, reread from storage at each use, and one of them feeds the progress of the "star" list.
 */
#include "events/Achievements.h"

#include <algorithm>

#include "base/TF.h"
#include "platform/engine/Files.h"

namespace {

// Configuration lines this short are no step.
constexpr std::size_t kMinStepLineLength = 5;

// Stays at INT64_MAX, because signed overflow is undefined behaviour.
std::int64_t plus_one(std::int64_t v) { return v == INT64_MAX ? v : v + 1; }

}  // namespace

// ---- loading and saving ----

void Achievements::of_load_all(std::int64_t level) {
    // The counter is copied into the steps here, so a later of_add_key shows in their progress
    // only after the next load.
    of_load(kListStar, of_load_key(kKeyFirstPasses), star);
    of_load(kListSuccBox, level, succ_box);
}

void Achievements::of_load(const std::string& name, std::int64_t progress, StepList& list) {
    const std::string config = eng::files::read_text(eng::files::full_path(kConfigAsset));
    list.clear();

    // Returns the step's target so that the loop below can work out where the next step starts.
    auto add_step = [&](const std::string& line, std::int64_t start) {
        Achievement step(static_cast<std::int64_t>(list.size()));
        step.of_parse(line);
        step.start = start;
        step.progress = progress;
        step.claimed = false;
        step.list = name;
        list.push_back(std::move(step));
        return list.back().target;
    };

    // Start value of the next step. Lines "5,same,1" and "12,same,1" give starts 1 and 6.
    std::int64_t prev = 1;
    for (const std::string& line : TF::spilt(TF::key_format(config, name), "\n")) {
        // A skipped line takes no index. A line long enough but in neither form still becomes a
        // step, with the default target of 10.
        if (line.size() < kMinStepLineLength) continue;
        prev = plus_one(add_step(line, prev));
    }
    if (list.empty()) add_step(kDefaultStep, 1);

    const std::vector<std::string> flags = TF::spilt(TF::read_string(of_claimed_file(name)), ",");
    // Flags belong to positions, not to step contents, so inserting or reordering configuration
    // lines moves old claims onto other steps. The smaller size covers a claimed file that is
    // longer or shorter than the list; steps without a flag stay unclaimed.
    const std::size_t n = std::min(flags.size(), list.size());
    for (std::size_t i = 0; i < n; ++i)
        if (flags[i] == "true") list[i].claimed = true;
}

void Achievements::of_save() {
    of_save(kListStar, star);
    of_save(kListSuccBox, succ_box);
}

void Achievements::of_save(const std::string& name, const StepList& list) {
    std::string text;
    for (const Achievement& step : list) text += step.claimed ? "true," : "false,";
    TF::write_string(of_claimed_file(name), text);
}

std::string Achievements::of_claimed_file(const std::string& name) {
    return "achieve_" + name + ".saved";
}

// ---- steps ----

Achievements::StepList* Achievements::of_get_list(const std::string& name) {
    if (name == kListStar) return &star;
    if (name == kListSuccBox) return &succ_box;
    return nullptr;
}

const Achievements::StepList* Achievements::of_get_list(const std::string& name) const {
    // The other overload only picks an address and changes nothing, so the cast is harmless and
    // const returns with the result.
    return const_cast<Achievements*>(this)->of_get_list(name);
}

Achievement* Achievements::of_get_current(StepList& list) {
    if (list.empty()) return nullptr;
    for (Achievement& step : list)
        if (!step.claimed) return &step;
    return &list.back();
}

Achievement* Achievements::of_get_current(const std::string& name) {
    StepList* list = of_get_list(name);
    return list ? of_get_current(*list) : nullptr;
}

// Makes the same choice as of_get_current, so the two must change together. Flags true, false,
// true give index 1.
std::int64_t Achievements::of_get_current_index(const std::string& name) const {
    const StepList* list = of_get_list(name);
    if (!list || list->empty()) return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!(*list)[i].claimed) return static_cast<std::int64_t>(i);
    return static_cast<std::int64_t>(list->size()) - 1;
}

Achievement* Achievements::of_get_step(const std::string& name, std::int64_t index) {
    StepList* list = of_get_list(name);
    if (!list || index < 0 || index >= static_cast<std::int64_t>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

// True means only that the step exists: neither its progress nor an earlier claim is looked at.
bool Achievements::of_set_claimed(const std::string& name, std::int64_t index) {
    Achievement* step = of_get_step(name, index);
    if (!step) return false;
    step->claimed = true;
    of_save();
    return true;
}

// ---- counter files ----

void Achievements::of_add_key(const std::string& file) {
    TF::write_string(file, TF::tostring(plus_one(of_load_key(file))));
}

std::int64_t Achievements::of_load_key(const std::string& file) {
    return TF::leading_long(TF::read_string(file));
}
