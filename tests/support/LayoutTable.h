#pragma once
// LayoutTable: what the layout tables of board/, scene/ and frontend/ share. Each table lists,
// one row per layout its folder's code opens, the names that code looks up in the layout (of
// the right kind where the code needs a button, a bitmap-font label or a loading bar) and the
// last timeline frame it plays; the two checks below open every row's layout and read its
// description. The fixture gives each test the project's assets and a fresh engine.
//
//     class SceneLayoutsTest : public testsupport::ShippedAssetsTest {};
//     TEST_F(SceneLayoutsTest, EveryLayoutHasTheNamesAndFramesItsCodeUses) {
//         testsupport::expect_layouts_have_their_names_and_frames(layouts());
//     }
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace testsupport {

using Names = std::vector<std::string>;

// One row of a layout table. Names are found from the layout's root; "a/b" is b found below
// the first a.
struct LayoutUse {
    std::string layout;
    Names nodes;
    Names buttons;
    Names labels;             // bitmap-font labels the code writes
    Names loading_bars;       // loading bars the code fills
    int last_frame_used = 0;  // the timeline reaches at least this frame

    // The tables' three shapes of row: plain nodes only; nodes, buttons and labels; and
    // loading bars besides.
    LayoutUse(std::string layout, Names nodes, int last_frame_used);
    LayoutUse(std::string layout, Names nodes, Names buttons, Names labels, int last_frame_used);
    LayoutUse(std::string layout, Names nodes, Names buttons, Names labels, Names loading_bars, int last_frame_used);
};

// The node at a path ("a/b": b found below the first a) from root, or null.
eng::Node* find_path(eng::Node* root, const std::string& path);

// The sprite-frame names a layout description gives its nodes and frame tracks.
void collect_frames(const nlohmann::json& j, std::set<std::string>& out);

// The list of what the home page preloads; its "picture" section names the sprite sheets.
inline constexpr const char* kPreloadList = "config/apple_resource_loading_file_list";

// The sheet entries of the preload list's "picture" section, as the home page reads them.
std::vector<std::string> preload_sheets();

// Loads the preload list's sheets the way the home page does.
void load_preload_sheets();

// Every row's layout opens with every name of its row, each of its kind, and has a timeline
// that reaches the row's last frame.
void expect_layouts_have_their_names_and_frames(const std::vector<LayoutUse>& layouts);

// Every picture the rows' layout descriptions name is a frame of the preloaded sheets (this
// loads them); with Pictures::at_least_one, every description also names one.
enum class Pictures { may_be_none, at_least_one };
void expect_layout_pictures_in_shipped_sheets(const std::vector<LayoutUse>& layouts,
                                              Pictures pictures = Pictures::may_be_none);

// A fixture on the project's own assets with a fresh engine and a quiet log; both are put
// back afterwards.
class ShippedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string> saved_roots_;
};

}  // namespace testsupport
