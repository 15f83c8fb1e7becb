#pragma once
// LayoutReader: builds node trees and timelines from the project's layout descriptions.
//
// The game names a layout by its editor path ("csb/tessarune_ui_2021/dialog_pause.csb");
// the description is a JSON file at that path with ".json" appended, found in the asset
// roots. It holds a node tree (kinds, names, transforms, widget properties, children) and a
// timeline (length in frames at 60 a second, keyed node properties, named frame events and
// clips). platform/FORMATS.md describes the format.
//
// A missing or malformed description gives no node (null); callers skip it. Descriptions
// are outside input: sizes, depths and counts are bounded, numbers are clamped, unknown
// kinds become plain nodes and unknown fields are ignored.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/ui/Timeline.h"

namespace eng::ui {

enum class MovieMode { once, retain, loop };

class LayoutReader {
public:
    // The description file of a layout path.
    static std::string description_path(std::string_view layout_path);
    // True when the layout's description exists.
    static bool exists(std::string_view layout_path);

    // The layout's node tree (autoreleased), or null.
    static Node* create_node(std::string_view layout_path);
    // The layout's timeline (autoreleased, not playing), or null when the layout is missing.
    static Timeline* create_timeline(std::string_view layout_path);
    // A movie: the node tree with its timeline running from frame 0 to the end; `once`
    // removes the node (with cleanup) at the last frame, `retain` keeps it there, `loop`
    // repeats. Null when the layout is missing.
    static Node* create_movie(std::string_view layout_path, MovieMode mode);

    // The same from description text (for tests, tools and fuzzing).
    static Node* node_from_text(std::string_view json);
    static Timeline* timeline_from_text(std::string_view json);

    // Limits on one description.
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;          // nesting of JSON arrays and objects
    static constexpr int kMaxNodes = 20000;       // nodes of one tree, nested layouts included
    static constexpr int kMaxNestedLayouts = 4;   // layouts inside layouts
    static constexpr int kMaxFrames = 100000;     // timeline length
};

}  // namespace eng::ui
