#pragma once
// Drives the skeleton reader with arbitrary descriptions, for the fuzz target fuzz_skeleton
// and for the test that replays its seeds and the inputs kept in
// tests/platform/fuzz_regressions/skeleton/. play_skeleton returns "" when every check held,
// else what broke.
//
// The input is a skeleton description, laid in a scratch asset folder beside the skeleton
// file the game names. It is loaded as the game loads skeletons (and parsed from the text,
// which must read the same), then a skeleton node plays it in a running scene: every skin
// is set, the animations play on two tracks, looping and queued, while listeners count the
// events and completions and the last completion removes the node. The description must give
// finite sizes, durations of at least 0 and event times within their animation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/support/FuzzSupport.h"

namespace skeletonfuzz {

inline constexpr const char* kSkeleton = "spine/fuzz.skel";
inline constexpr const char* kAtlas = "spine/fuzz.atlas";

namespace detail {

inline std::string describe(const skel::SkeletonData& d) {
    std::string out = std::to_string(d.size().width) + "x" + std::to_string(d.size().height) + ";";
    for (const std::string& s : d.skins()) out += s + ",";
    for (const skel::Animation& a : d.animations()) {
        out += ";" + a.name + "/" + std::to_string(a.duration);
        for (const skel::AnimationEvent& e : a.events) out += "/" + e.name + "@" + std::to_string(e.time);
    }
    return out;
}

inline std::string check(const skel::SkeletonData& d) {
    if (!std::isfinite(d.size().width) || !std::isfinite(d.size().height)) return "a size that is not finite";
    if (d.skins().empty()) return "a skeleton without a skin";
    for (const skel::Animation& a : d.animations()) {
        if (a.name.empty()) return "an animation without a name";
        if (!std::isfinite(a.duration) || a.duration < 0) return "an animation of duration " + std::to_string(a.duration);
        if (d.animation(a.name) != &a) return "an animation found under another's name";
        for (const skel::AnimationEvent& e : a.events)
            if (!(e.time >= 0 && e.time <= a.duration)) return "an event outside its animation";
    }
    return {};
}

}  // namespace detail

inline std::string play_skeleton(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_skeleton");
    scratch.clear();
    fuzzsupport::put_file(scratch.assets, skel::SkeletonData::description_path(kSkeleton), text);
    const std::string before = fuzzsupport::tree_snapshot(scratch.assets);

    std::string broken;
    {
        fuzzsupport::FilesScope roots({scratch.assets}, scratch.writable);
        eng::reset_engine();
        eng::set_log_echo(false);
        eng::Scene* scene = eng::Scene::make();
        eng::director().run_with_scene(scene);

        eng::RefPtr<skel::SkeletonData> loaded(skel::SkeletonData::load(kSkeleton, kAtlas, 0.5f));
        eng::RefPtr<skel::SkeletonData> parsed(skel::SkeletonData::parse(text, kSkeleton, kAtlas, 0.5f));
        if (!loaded != !parsed) broken = "the file and its text read differently";
        else if (loaded && detail::describe(*loaded) != detail::describe(*parsed))
            broken = "the file and its text read differently";
        if (broken.empty() && loaded) broken = detail::check(*loaded);

        if (broken.empty() && loaded) {
            skel::SkeletonNode* node = skel::SkeletonNode::make(loaded.get());
            scene->add_child(node);
            int events = 0, completions = 0;
            bool removed = false;  // then the node is gone: nothing may touch it
            node->on_event = [&events](int, const std::string&) { ++events; };
            const std::size_t count = loaded->animations().size();
            node->on_complete = [&completions, &removed, node, count](int, const std::string&) {
                // The listener may remove its node; the node lives until the call returns.
                if (++completions == static_cast<int>(count) * 2 && !removed) {
                    removed = true;
                    node->remove_from_parent();
                }
            };
            for (std::size_t i = 0; i < loaded->skins().size() && i < 8; ++i) node->set_skin(loaded->skins()[i]);
            node->set_skin("no such skin");
            std::size_t played = 0;
            for (const skel::Animation& a : loaded->animations()) {
                if (++played > 8 || removed) break;
                node->set_animation(0, a.name, played % 2 == 0);
                node->add_animation(1, a.name, false, played % 3 == 0 ? 0.1 : 0);
                eng::director().step_frames(2);
            }
            if (!removed) {
                node->set_animation(2, "no such animation", true);
                eng::director().step_frames(10);
            }
            if (!removed) {
                for (int track = 0; track < node->track_count(); ++track)
                    if (!(node->track_time(track) >= 0)) broken = "a track time below 0";
                node->clear_tracks();
            }
        }
        eng::reset_engine();
    }
    if (broken.empty() && fuzzsupport::tree_snapshot(scratch.assets) != before) broken = "the asset folder changed";
    return broken;
}

}  // namespace skeletonfuzz
