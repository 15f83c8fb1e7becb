#pragma once
// The target preview that the level-start dialog and the level opening's target panel show:
// their layouts hold one group of slots per target count (one, two, three, four or more),
// each slot a "node_symbol" with a placeholder sprite, a tick and a count label. Showing the
// targets shows the group for their number, hides its slots past the last target and fills
// one slot per target: a fifth target and those after it share the last slot.
#include "rules/TargetItem.h"

namespace eng {
class Node;
}
namespace skel {
class SkeletonData;
}

namespace target_preview {

inline constexpr const char* kGroups[4] = {"node_one_targets", "node_two_targets", "node_three_targets",
                                           "node_four_targets"};
inline constexpr const char* kSlotPrefix = "sp_target_single_";  // + 0 .. 4
inline constexpr int kLastSlot = 4;

// How the icon takes the placeholder's scale: its x-scale on both axes, or both of its scales.
enum class IconScale { x_only, x_and_y };

// Hides every group below `root`.
void hide_groups(eng::Node* root);

// Hides every group, then shows `targets` in the group for their number below `root`. In
// each slot the placeholder gives the icon (the target's picture) its position and scale and
// is hidden, the tick is hidden and the label shows the need count. A bear target shows an
// empty frame carrying a panda, made of `panda_data` or, when that is null, of a copy of the
// panda's own; the panda acts once (one rand() % 5 draw per bear, in slot order) and idles.
void show(eng::Node* root, const TargetList& targets, skel::SkeletonData* panda_data, IconScale scale);

}  // namespace target_preview
