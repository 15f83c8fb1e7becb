// fuzz-seconds: 30
// fuzz-max-len: 8192
// fuzz-seeds: fuzz/seeds/fuzz_layout
// fuzz-seeds: tests/platform/data/csb/test
//
// Feeds arbitrary text to the layout reader: the node tree and the timeline are built,
// the tree is put into a running scene, the timeline plays a few frames (whole, a clip,
// looping, paused at a frame) and the tree is dumped. A description is outside input: it
// must never crash, hang or run away with memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/LayoutReader.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool once = [] {
        eng::set_log_echo(false);
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Scene* scene = eng::Scene::make();
    eng::director().run_with_scene(scene);

    eng::Node* root = eng::ui::LayoutReader::node_from_text(text);
    eng::ui::Timeline* timeline = eng::ui::LayoutReader::timeline_from_text(text);
    if (root) {
        scene->add_child(root);
        if (timeline) {
            check(timeline->length() >= 0 && timeline->length() <= eng::ui::LayoutReader::kMaxFrames);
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
        std::string dump = eng::dump_tree(root);
        check(!dump.empty());
    }
    eng::reset_engine();
    return 0;
}
