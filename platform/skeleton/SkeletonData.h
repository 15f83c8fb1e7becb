#pragma once
// SkeletonData: the shared description of one skeletal animation, read once and used by any
// number of SkeletonNodes. The game names a skeleton by its runtime files (a JSON or binary
// skeleton file and a texture atlas); the headless stand-in reads, from a file beside the
// skeleton file, its own description: the skins and the animations with their durations
// and events. See platform/FORMATS.md ("Skeletons").
//
// The data is reference counted: nodes retain it, so it can be disposed (released) while
// nodes still use it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace skel {

struct AnimationEvent {
    double time = 0;  // seconds from the animation's start
    std::string name;
};

struct Animation {
    std::string name;
    double duration = 0;  // seconds
    std::vector<AnimationEvent> events;
};

class SkeletonData : public eng::Ref {
public:
    // Reads the description of a skeleton: the skeleton file's path with its extension
    // replaced by ".skeleton.json" ("spine/GiftBox.skel" -> "spine/GiftBox.skeleton.json").
    // Null when the description is missing or malformed. The atlas path is only recorded.
    static SkeletonData* load(std::string_view skeleton_file, std::string_view atlas_file,
                              float scale = 1);
    // The same from description text (for tests and tools).
    static SkeletonData* parse(std::string_view json_text, std::string_view skeleton_file = "",
                               std::string_view atlas_file = "", float scale = 1);
    // The description file that load() reads for a skeleton file.
    static std::string description_path(std::string_view skeleton_file);

    const std::string& skeleton_file() const { return skeleton_file_; }
    const std::string& atlas_file() const { return atlas_file_; }
    float scale() const { return scale_; }
    // The skeleton's size in its own units (for bounding boxes); may be 0 x 0.
    eng::Size size() const { return size_; }

    const std::vector<std::string>& skins() const { return skins_; }
    bool has_skin(std::string_view name) const;
    const std::vector<Animation>& animations() const { return animations_; }
    // The animation of that name, or null.
    const Animation* animation(std::string_view name) const;

private:
    SkeletonData() = default;
    std::string skeleton_file_;
    std::string atlas_file_;
    float scale_ = 1;
    eng::Size size_;
    std::vector<std::string> skins_;
    std::vector<Animation> animations_;
};

}  // namespace skel
