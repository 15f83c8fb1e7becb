// Every layout that the front end's code opens ships with what that code looks up: the node
// names (of the right kind where the code needs a button, a bitmap-font label or a loading
// bar), the timeline frames it plays, and only pictures that the shipped sheets have. A
// dialog or panel of frontend/ adds its row to kLayouts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/TUI.h"
#include "frontend/DialogSevenDay.h"
#include "frontend/DialogSnowmanStart.h"
#include "frontend/DialogTiger.h"
#include "frontend/DialogTreasureExit.h"
#include "frontend/DialogTreasureShow.h"
#include "frontend/PanelSnowman.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tests/support/TestEnv.h"

namespace {

using Names = std::vector<std::string>;

// Names are found from the layout's root; "a/b" is b found below the first a.
struct LayoutUse {
    std::string layout;
    Names nodes;
    Names buttons;
    Names labels;        // bitmap-font labels the code writes
    Names loading_bars;  // loading bars the code fills
    int last_frame_used; // the timeline reaches at least this frame
};

// prefix + i for i = first .. last, each followed by suffix.
Names numbered(const std::string& prefix, int first, int last, const std::string& suffix = "") {
    Names out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}
Names all(std::initializer_list<Names> parts) {
    Names out;
    for (const Names& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One row per layout; effect movies and timelines played on other nodes need only frames.
const std::vector<LayoutUse> kLayouts = {
    // The spin wheel.
    {DialogTiger::kLayout,
     {"sp_pie", "temp_tiger_aim_play"},
     {"button_close", "button_free", "button_coin"}, {}, {}, 80},
    // The seven-day login reward, its box timelines, light and burst.
    {DialogSevenDay::kLayout,
     all({{"node_button_one_pos/button_getit_one", "node_button_two_pos/button_getit_two",
           "node_button_two_pos/button_double"},
          numbered("node_box", 1, 7, "/node_effect"), numbered("node_box", 1, 7, "/sp_checked"),
          numbered("node_box", 1, 7, "/sp_lock"), numbered("node_box", 1, 7, "/node_light_1"),
          numbered("node_box", 1, 7, "/node_light_2")}),
     {"button_getit_one", "button_getit_two", "button_double"}, {}, {}, 120},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "1.csb", {}, {}, {}, {}, 1},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "2.csb", {}, {}, {}, {}, 1},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "3.csb", {}, {}, {}, {}, 1},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "4.csb", {}, {}, {}, {}, 1},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "5.csb", {}, {}, {}, {}, 1},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "6.csb", {}, {}, {}, {}, 1},
    {std::string(DialogSevenDay::kBoxTimelinePrefix) + "7.csb", {}, {}, {}, {}, 1},
    {DialogSevenDay::kLightTimeline, {}, {}, {}, {}, 1},
    {DialogSevenDay::kOpenBombMovie, {}, {}, {}, {}, 1},
    // The treasure streak's information and confirm-exit dialogs.
    {DialogTreasureShow::kLayout,
     {},
     all({{"button_close", "button_continue"}, numbered("button_box", 1, 5), numbered("button_step", 1, 15)}),
     {"label_treasure_time_left"}, {}, 50},
    {DialogTreasureExit::kLayout,
     numbered("node_message_confirm_treasure/sp_box", 1, 5),
     {"button_yes", "button_no"}, {}, {"loadingbar_progress"}, DialogTreasureExit::kClosingFrame},
    // The snowman start dialog, panel, stage bar and growth effect.
    {DialogSnowmanStart::kLayout, {}, {"button_continue"}, {}, {}, DialogSnowmanStart::kClosingFrame},
    {PanelSnowman::kLayout,
     all({{"node_building", "node_progress", "node_progress/sp_bar_fill", "node_grew_effect"},
          numbered("button_box", 0, 2, "/sp_gift_msg")}),
     numbered("button_box", 0, 2), {"label_time_left"}, {}, 30},
    {PanelSnowman::kLoadingBar, {"sp_bar_fill"}, {}, {}, {}, 251},
    {PanelSnowman::kGrewEffect, {}, {}, {}, {}, 1},
};

eng::Node* find_path(eng::Node* root, const std::string& path) {
    eng::Node* node = root;
    for (const std::string& part : TF::spilt(path, "/")) node = TUI::of_find_by_name(node, part);
    return node;
}

// The sprite-frame names a layout description gives its nodes and frame tracks.
void collect_frames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        const bool from_files = j.value("from_files", false);
        for (const char* key : {"frame", "normal", "pressed", "disabled", "picture"}) {
            auto it = j.find(key);
            if (it != j.end() && it->is_string() && !from_files && !it->get<std::string>().empty())
                out.insert(it->get<std::string>());
        }
        if (j.value("property", "") == "frame" && j.contains("keys"))
            for (const auto& key : j["keys"])
                if (key.contains("value") && key["value"].is_string()) out.insert(key["value"].get<std::string>());
        for (const auto& [k, v] : j.items()) collect_frames(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collect_frames(v, out);
    }
}

class FrontendLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_roots_ = eng::files::asset_roots();
        eng::files::set_asset_roots({testsupport::asset_dir()});
        eng::reset_engine();
        eng::set_log_echo(false);
    }
    void TearDown() override {
        eng::reset_engine();
        eng::set_log_echo(true);
        eng::files::set_asset_roots(saved_roots_);
    }
    std::vector<std::string> saved_roots_;
};

TEST_F(FrontendLayoutsTest, EveryLayoutHasTheNamesAndFramesItsCodeUses) {
    for (const LayoutUse& use : kLayouts) {
        SCOPED_TRACE(use.layout);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutReader::create_node(use.layout));
        ASSERT_NE(root.get(), nullptr);
        for (const std::string& path : use.nodes) EXPECT_NE(find_path(root.get(), path), nullptr) << path;
        for (const std::string& path : use.buttons)
            EXPECT_NE(eng::as<eng::ui::Button>(find_path(root.get(), path)), nullptr) << path;
        for (const std::string& path : use.labels)
            EXPECT_NE(eng::as<eng::ui::TextBMFont>(find_path(root.get(), path)), nullptr) << path;
        for (const std::string& path : use.loading_bars)
            EXPECT_NE(eng::as<eng::ui::LoadingBar>(find_path(root.get(), path)), nullptr) << path;
        eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::LayoutReader::create_timeline(use.layout));
        ASSERT_NE(timeline.get(), nullptr);
        EXPECT_GE(timeline->length(), use.last_frame_used);
    }
}

TEST_F(FrontendLayoutsTest, EveryPictureOfTheLayoutsIsAFrameOfTheShippedSheets) {
    const std::string preload = TF::key_format(eng::files::read_text("config/apple_resource_loading_file_list"), "picture");
    for (const std::string& line : TF::spilt(preload, "\n"))
        if (!line.empty()) TUI::of_add_cache(line);
    for (const LayoutUse& use : kLayouts) {
        SCOPED_TRACE(use.layout);
        std::set<std::string> frames;
        const std::string text = eng::files::read_text(eng::ui::LayoutReader::description_path(use.layout));
        collect_frames(nlohmann::json::parse(text), frames);
        for (const std::string& f : frames) EXPECT_TRUE(eng::sprite_frames().has_frame(f)) << f;
    }
}

}  // namespace
