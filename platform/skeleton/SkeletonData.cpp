/*
 * Builds a SkeletonData from a JSON description stored beside the skeleton file. load derives that
 * description's path and passes its text to parse, which rejects text that is empty, oversized or
 * not a JSON object and otherwise skips or replaces bad entries one by one. The rejecting returns
 * all come before the object is created, so a null result leaves nothing to release.
 */
#include "platform/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/engine/Files.h"

namespace skel {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxBytes = 1u << 20;
// Applies separately to the skins, the animations and the events of each animation.
constexpr std::size_t kMaxItems = 1000;

double number_or(const json& j, const char* key, double fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

std::string text_or(const json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

}  // namespace

// Swaps the extension of the last path part: ui/hero.json gives ui/hero.skeleton.json, while in
// a.b/hero the dot lies before the slash, so nothing is cut.
std::string SkeletonData::description_path(std::string_view file) {
    auto dot = file.rfind('.');
    auto slash = file.rfind('/');
    std::string_view base = file;
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        base = file.substr(0, dot);
    return std::string(base) + ".skeleton.json";
}

SkeletonData* SkeletonData::load(std::string_view skeleton_file, std::string_view atlas_file, float scale) {
    std::string text = eng::files::read_text(description_path(skeleton_file));
    if (text.empty()) return nullptr;
    return parse(text, skeleton_file, atlas_file, scale);
}

SkeletonData* SkeletonData::parse(std::string_view text, std::string_view skeleton_file,
                                  std::string_view atlas_file, float scale) {
    if (text.empty() || text.size() > kMaxBytes) return nullptr;
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    auto* d = new SkeletonData();
    d->skeleton_file_ = std::string(skeleton_file);
    d->atlas_file_ = std::string(atlas_file);
    d->scale_ = std::isfinite(scale) ? scale : 1;
    auto size = j.find("size");
    if (size != j.end() && size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
        (*size)[1].is_number()) {
        d->size_ = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        // A number such as 1e300 is finite as a double but not as a float; one bad side resets
        // both.
        if (!std::isfinite(d->size_.width) || !std::isfinite(d->size_.height)) d->size_ = {};
    }
    auto skins = j.find("skins");
    if (skins != j.end() && skins->is_array())
        for (const auto& s : *skins)
            if (s.is_string() && d->skins_.size() < kMaxItems) d->skins_.push_back(s.get<std::string>());
    // Also covers a list without a single string, so skins_ holds at least one name.
    if (d->skins_.empty()) d->skins_.push_back("default");
    auto anims = j.find("animations");
    if (anims != j.end() && anims->is_array()) {
        for (const auto& a : *anims) {
            if (d->animations_.size() >= kMaxItems) break;
            std::string name = text_or(a, "name");
            // The first animation of a name wins; a non-empty name also shows that the entry is an
            // object.
            if (name.empty() || d->animation(name)) continue;
            Animation anim;
            anim.name = std::move(name);
            anim.duration = std::fmax(0.0, number_or(a, "duration", 0));
            auto events = a.find("events");
            if (events != a.end() && events->is_array()) {
                for (const auto& e : *events) {
                    if (anim.events.size() >= kMaxItems) break;
                    std::string ev = text_or(e, "name");
                    if (ev.empty()) continue;
                    double t = number_or(e, "time", 0);
                    // Needs the duration set above: with 1.5, a time of 2 becomes 1.5 and -1
                    // becomes 0. Events keep their file order.
                    anim.events.push_back({std::fmin(std::fmax(0.0, t), anim.duration), std::move(ev)});
                }
            }
            d->animations_.push_back(std::move(anim));
        }
    }
    d->autorelease();
    return d;
}

bool SkeletonData::has_skin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s == name) return true;
    return false;
}

// The pointer leads into animations_, so adding an animation may invalidate it.
const Animation* SkeletonData::animation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace skel
