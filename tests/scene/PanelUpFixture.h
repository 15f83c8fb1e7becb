#pragma once
// A fixture for the top panel: a level of set 001 opened in its scene, optionally with the
// level's targets replaced by a hand-made set (so that any list of target pictures can be
// shown), and helpers to read the panel's slots and to count the nodes a flight leaves.
#include <functional>
#include <memory>
#include <string>

#include "core/TovGame.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {

class PanelUpTest : public LayerGameTest {
protected:
    // Opens level `number` with its targets replaced: `setup` gets an empty target set
    // (every need 0) and writes the needs and done counts the test wants.
    LayerGame* open_with_targets(int number, const std::function<void(LevelTargets&)>& setup,
                                 bool first_pass = true, unsigned seed = 1) {
        eng::srand(seed);
        EXPECT_EQ(hub->of_start(number - 1), 1) << "level " << number;
        hub->first_pass = first_pass;
        if (setup) {
            hub->level_targets = std::make_unique<LevelTargets>("");
            setup(*hub->level_targets);
        }
        eng::director().replace_scene(LayerGame::createScene());
        return current();
    }

    static PanelUp& up(LayerGame* layer) { return *layer->panel_up; }

    static std::size_t nodes_under(const eng::Node* node) {
        std::size_t n = 0;
        for (const eng::Node* child : node->children()) n += 1 + nodes_under(child);
        return n;
    }
    // The skeleton child of a node, or null.
    static skel::SkeletonNode* skeleton_in(const eng::Node* node) {
        if (node == nullptr) return nullptr;
        for (eng::Node* c : node->children())
            if (auto* s = eng::as<skel::SkeletonNode>(c)) return s;
        return nullptr;
    }
    // The skeleton file a skeleton node plays ("" for none).
    static std::string skeleton_file(const skel::SkeletonNode* s) {
        return s != nullptr && s->data() != nullptr ? s->data()->skeleton_file() : "";
    }
    static std::string label_text(const PanelUp::TargetSlot& slot) {
        return slot.label != nullptr ? slot.label->text() : "<none>";
    }
};

}  // namespace scenetest
