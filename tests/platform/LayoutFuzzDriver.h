#pragma once
// Drives the layout reader with arbitrary layout descriptions and the files they name, for
// the fuzz target fuzz_layout and for the test that replays its seeds and the inputs kept in
// tests/platform/fuzz_regressions/layout/. play_layouts returns "" when every check held,
// else what broke.
//
// The input is split at kFileSeparator into the files of a scratch asset folder, in the
// order of layout_files() (missing ones are not written): the layout under test, two layouts
// it may nest, a sprite sheet and its picture, a particle list and a skeleton description.
// The scratch folder comes before the project's assets, so a description may also name the
// game's own art. The sheet is loaded as the game loads its sheets, then the layout's tree
// and timeline are built (from the asset and from the text), put into a running scene and
// played a few frames (whole, a clip, looping, paused at a frame), the tree is dumped, and a
// movie of the layout plays to its end. Nothing may crash, hang or run away with memory, a
// timeline stays within its limits, and the asset folder is left as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/LayoutReader.h"
#include "tests/support/FuzzSupport.h"

namespace layoutfuzz {

inline constexpr const char* kFileSeparator = "\n####\n";
inline constexpr const char* kLayout = "csb/fuzz/main.csb";

inline const std::vector<std::string>& layout_files() {
    static const std::vector<std::string> files = {
        "csb/fuzz/main.csb.json",    // 0 the layout under test
        "csb/fuzz/nested.csb.json",  // 1 a layout it may nest ("file": "csb/fuzz/nested.csb")
        "csb/fuzz/inner.csb.json",   // 2 one nested deeper
        "sheets/fuzz.plist",         // 3 a sprite sheet
        "sheets/fuzz.png",           // 4 its picture
        "particle/fuzz.plist",       // 5 a particle list ("file": "particle/fuzz.plist")
        "spine/fuzz.skeleton.json",  // 6 a skeleton ("file": "spine/fuzz.skel")
    };
    return files;
}

namespace detail {

// Plays a tree with its timeline a few frames in a running scene.
inline std::string play(eng::Scene* scene, eng::Node* root, eng::ui::Timeline* timeline) {
    if (!root) return {};
    scene->add_child(root);
    if (timeline) {
        if (timeline->length() < 0 || timeline->length() > eng::ui::LayoutReader::kMaxFrames)
            return "a timeline of " + std::to_string(timeline->length()) + " frames";
        root->run_action(timeline);
        timeline->play(0, timeline->length(), false);
        eng::director().step_frames(3);
        for (const auto& clip : timeline->data().clips) {
            timeline->play_clip(clip.name, true);
            eng::director().step_frames(2);
            break;
        }
        timeline->goto_and_pause(timeline->length() / 2);
        eng::director().step_frames(1);
    }
    if (eng::dump_tree(root).empty()) return "an empty dump of a tree";
    return {};
}

}  // namespace detail

inline std::string play_layouts(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> slots = fuzzsupport::split(input, kFileSeparator);
    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_layout");
    scratch.clear();
    const auto& files = layout_files();
    for (std::size_t i = 0; i < files.size() && i < slots.size(); ++i)
        if (!slots[i].empty()) fuzzsupport::put_file(scratch.assets, files[i], slots[i]);
    const std::string before = fuzzsupport::tree_snapshot(scratch.assets);

    std::string broken;
    {
        fuzzsupport::FilesScope roots({scratch.assets, fuzzsupport::project_assets()}, scratch.writable);
        eng::reset_engine();
        eng::set_log_echo(false);
        eng::Scene* scene = eng::Scene::make();
        eng::director().run_with_scene(scene);
        eng::sprite_frames().add_sheet("sheets/fuzz.plist");

        // From the text, then from the asset as the game's screens build them.
        const std::string& text = slots[0];
        broken = detail::play(scene, eng::ui::LayoutReader::node_from_text(text),
                              eng::ui::LayoutReader::timeline_from_text(text));
        if (broken.empty())
            broken = detail::play(scene, eng::ui::LayoutReader::create_node(kLayout),
                                  eng::ui::LayoutReader::create_timeline(kLayout));
        if (broken.empty()) {
            if (eng::Node* movie = eng::ui::LayoutReader::create_movie(kLayout, eng::ui::MovieMode::once)) {
                scene->add_child(movie);
                eng::director().step_frames(4);
            }
            if (eng::Node* loop = eng::ui::LayoutReader::create_movie(kLayout, eng::ui::MovieMode::loop)) {
                scene->add_child(loop);
                eng::director().step_frames(2);
                loop->remove_from_parent();
            }
        }
        eng::reset_engine();
    }
    if (broken.empty() && fuzzsupport::tree_snapshot(scratch.assets) != before) broken = "the asset folder changed";
    return broken;
}

}  // namespace layoutfuzz
