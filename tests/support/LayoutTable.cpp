/*
 * Checks layouts against what the code using them expects: named nodes of the right type, a long
 * enough timeline, and pictures that the preloaded sheets contain. Each LayoutUse is one row of
 * such a table, and the two expect functions walk the rows, one through the built node tree and
 * the other through the layout's JSON text. Both work on the engine's global state, which
 * ShippedAssetsTest resets and points at the asset folder around each test.
 */
#include "tests/support/LayoutTable.h"

#include <utility>

#include "base/TF.h"
#include "core/TUI.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tests/support/TestEnv.h"

namespace testsupport {

// The shorter constructors leave the lists they do not take at their default. In the initialisers
// the name outside the brackets is the member and the one inside is the parameter.
LayoutUse::LayoutUse(std::string layout, Names nodes, int last_frame_used)
    : layout(std::move(layout)), nodes(std::move(nodes)), last_frame_used(last_frame_used) {}

LayoutUse::LayoutUse(std::string layout, Names nodes, Names buttons, Names labels, int last_frame_used)
    : layout(std::move(layout)),
      nodes(std::move(nodes)),
      buttons(std::move(buttons)),
      labels(std::move(labels)),
      last_frame_used(last_frame_used) {}

LayoutUse::LayoutUse(std::string layout, Names nodes, Names buttons, Names labels, Names loading_bars,
                     int last_frame_used)
    : layout(std::move(layout)),
      nodes(std::move(nodes)),
      buttons(std::move(buttons)),
      labels(std::move(labels)),
      loading_bars(std::move(loading_bars)),
      last_frame_used(last_frame_used) {}

// Each part is looked up from the node found for the part before it: "panel/ok" finds "panel" from
// the root, then "ok" from that node. The callers here take a null result as a missing name.
eng::Node* find_path(eng::Node* root, const std::string& path) {
    eng::Node* node = root;
    for (const std::string& part : TF::spilt(path, "/")) node = TUI::of_find_by_name(node, part);
    return node;
}

// Gathers picture names from the whole JSON tree into a set, so a name used many times is checked
// once. Values that are neither object nor array end the recursion.
void collect_frames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        // Applies to this object's own keys only; its children are still searched, and each goes
        // by its own flag.
        const bool from_files = j.value("from_files", false);
        for (const char* key : {"frame", "normal", "pressed", "disabled", "picture"}) {
            auto it = j.find(key);
            if (it != j.end() && it->is_string() && !from_files && !it->get<std::string>().empty())
                out.insert(it->get<std::string>());
        }
        // Animated pictures sit under "value" in a timeline's keys, which the key list above does
        // not cover. A "frame" property whose keys hold "a.png" and "b.png" adds both.
        if (j.value("property", "") == "frame" && j.contains("keys"))
            for (const auto& key : j["keys"])
                if (key.contains("value") && key["value"].is_string()) out.insert(key["value"].get<std::string>());
        for (const auto& [k, v] : j.items()) collect_frames(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collect_frames(v, out);
    }
}

std::vector<std::string> preload_sheets() {
    const std::string section = TF::key_format(eng::files::read_text(kPreloadList), "picture");
    std::vector<std::string> out;
    // Empty pieces, such as the one after a closing newline, are dropped; the order of the list is
    // kept.
    for (const std::string& line : TF::spilt(section, "\n"))
        if (!line.empty()) out.push_back(line);
    return out;
}

void load_preload_sheets() {
    for (const std::string& spec : preload_sheets()) TUI::of_add_cache(spec);
}

// Name checks are EXPECT, so one run reports all wrong paths of a layout. A layout or timeline
// that cannot be created is an ASSERT, which leaves the function and skips the remaining layouts.
void expect_layouts_have_their_names_and_frames(const std::vector<LayoutUse>& layouts) {
    for (const LayoutUse& use : layouts) {
        SCOPED_TRACE(use.layout);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutReader::create_node(use.layout));
        ASSERT_NE(root.get(), nullptr);
        for (const std::string& path : use.nodes) EXPECT_NE(find_path(root.get(), path), nullptr) << path;
        // These lists ask for more than the nodes list: the result must be non-null as the given
        // widget type, not just as a node.
        for (const std::string& path : use.buttons)
            EXPECT_NE(eng::as<eng::ui::Button>(find_path(root.get(), path)), nullptr) << path;
        for (const std::string& path : use.labels)
            EXPECT_NE(eng::as<eng::ui::TextBMFont>(find_path(root.get(), path)), nullptr) << path;
        for (const std::string& path : use.loading_bars)
            EXPECT_NE(eng::as<eng::ui::LoadingBar>(find_path(root.get(), path)), nullptr) << path;
        eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::LayoutReader::create_timeline(use.layout));
        ASSERT_NE(timeline.get(), nullptr);
        // A timeline of length 40 passes for a last frame of 40 and fails for 41. Even a layout
        // with 0 here must have a timeline.
        EXPECT_GE(timeline->length(), use.last_frame_used);
    }
}

void expect_layout_pictures_in_shipped_sheets(const std::vector<LayoutUse>& layouts, Pictures pictures) {
    // Must come before the has_frame() checks, which look frames up in the engine's shared cache.
    load_preload_sheets();
    for (const LayoutUse& use : layouts) {
        SCOPED_TRACE(use.layout);
        std::set<std::string> frames;
        const std::string text = eng::files::read_text(eng::ui::LayoutReader::description_path(use.layout));
        // Malformed JSON throws here, which GoogleTest reports as a failure of the test.
        collect_frames(nlohmann::json::parse(text), frames);
        // Without this check a layout from which no names were collected would pass, as the loop
        // below would have nothing to test.
        if (pictures == Pictures::at_least_one) {
            EXPECT_FALSE(frames.empty());
        }
        for (const std::string& f : frames) EXPECT_TRUE(eng::sprite_frames().has_frame(f)) << f;
    }
}

// The old roots are saved before they are replaced, and the engine is reset with the new ones
// already in place.
void ShippedAssetsTest::SetUp() {
    saved_roots_ = eng::files::asset_roots();
    eng::files::set_asset_roots({asset_dir()});
    eng::reset_engine();
    eng::set_log_echo(false);
}

// GoogleTest runs this even after a fatal failure in the test body, so the saved roots come back
// either way. Log echo ends up on, whatever it was before SetUp().
void ShippedAssetsTest::TearDown() {
    eng::reset_engine();
    eng::set_log_echo(true);
    eng::files::set_asset_roots(saved_roots_);
}

}  // namespace testsupport
