/*
 * Fills the slots of a target preview from a target list. Control runs from show, which picks the
 * group by target count, down to each slot's icon, tick and label, and to add_panda for a bear.
 * Nodes are looked up by name on each call, and a slot that isn't found is skipped.
 */
#include "scene/TargetPreview.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/TUI.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/skeleton/SkeletonNode.h"

namespace target_preview {
namespace {

constexpr const char* kSymbol = "node_symbol";
constexpr const char* kDemo = "sp_target_single_demo";
constexpr const char* kTick = "sp_right";
constexpr const char* kCount = "label_real";
// A bear target shows the panda on an empty frame; it acts once, then idles.
constexpr const char* kBearPicture = "target_bear.png";
constexpr const char* kBearFrame = "batch_back_128.png";
constexpr const char* kPandaSkeleton = "spine/panda.json";
constexpr const char* kPandaAtlas = "spine/panda.atlas";
constexpr float kPandaX = 64;
constexpr float kPandaY = 82;
constexpr float kPandaScale = 0.1f;
// The panda's first act, by rand() % 5.
constexpr const char* kPandaActs[5] = {"jump", "laugh", "wave", "nervous1", "scratchhead"};

void add_panda(eng::Sprite* icon, skel::SkeletonData* panda_data) {
    // Uses the caller's loaded skeleton when there is one; otherwise this panda loads its own from
    // the files.
    skel::SkeletonNode* panda = panda_data != nullptr ? skel::SkeletonNode::make(panda_data)
                                                      : skel::SkeletonNode::make_from_files(kPandaSkeleton, kPandaAtlas);
    if (panda == nullptr) return;
    panda->set_position(kPandaX, kPandaY);
    panda->set_scale(kPandaScale);
    icon->add_child(panda, 0);
    // The act plays once, and the idle queued behind it on the same track then loops.
    panda->set_animation(0, kPandaActs[eng::rand() % 5], false);
    panda->add_animation(0, "idle", true, 0);
}

}  // namespace

void hide_groups(eng::Node* root) {
    for (const char* group : kGroups) TUI::of_find_by_name_set_visible(root, group, false);
}

void show(eng::Node* root, const TargetList& targets, skel::SkeletonData* panda_data, IconScale scale) {
    hide_groups(root);
    const int n = static_cast<int>(targets.size());
    // The clamp keeps the index within the four groups: 2 targets take kGroups[1], 6 take
    // kGroups[3], and an empty list takes kGroups[0], whose slots are then all hidden.
    eng::Node* group = TUI::of_find_by_name_set_visible(root, kGroups[std::clamp(n, 1, 4) - 1], true);
    // Hides from the first unused slot on: 2 targets hide slots 2, 3 and 4, while 5 or more hide
    // none.
    for (int k = n; k <= kLastSlot; ++k) TUI::of_find_by_name_set_visible(group, kSlotPrefix + std::to_string(k), false);

    for (int i = 0; i < n; ++i) {
        // With 6 targets, indexes 4 and 5 both land on slot 4, so the label there ends up with the
        // last target's count.
        eng::Node* slot = TUI::of_find_by_name(group, kSlotPrefix + std::to_string(std::min(i, kLastSlot)));
        if (slot == nullptr) continue;
        const TargetItem& target = targets[static_cast<std::size_t>(i)];
        eng::Node* symbol = TUI::of_find_by_name(slot, kSymbol);
        // Without a placeholder the slot gets no icon, but its tick and label are still set below.
        if (eng::Node* demo = TUI::of_find_by_name(symbol, kDemo)) {
            demo->set_visible(false);
            const bool bear = target.picture == kBearPicture;
            eng::Sprite* icon = TUI::of_create_sprite_by_position_frame(symbol, demo->x(), demo->y(),
                                                                         bear ? kBearFrame : target.picture, 0);
            if (icon != nullptr) {
                // With a placeholder scaled 0.5 by 0.8, x_only gives the icon 0.5 on both axes and
                // x_and_y gives 0.5 by 0.8.
                if (scale == IconScale::x_only)
                    icon->set_scale(demo->scale_x());
                else
                    icon->set_scale(demo->scale_x(), demo->scale_y());
                if (bear) add_panda(icon, panda_data);
            }
        }
        TUI::of_find_by_name_set_visible(slot, kTick, false);
        // A target without a need counter shows 0.
        TUI::of_find_by_name_textbmfont_set_text(slot, kCount, std::to_string(target.need != nullptr ? *target.need : 0));
    }
}

}  // namespace target_preview
