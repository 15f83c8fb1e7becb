// Every layout that the front end's code opens ships with what that code looks up: the node
// names (of the right kind where the code needs a button or a bitmap-font label), the
// timeline frames it plays, and only pictures that the shipped sheets have. A dialog of
// frontend/ adds its rows to layouts().
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "core/TF.h"
#include "core/TUI.h"
#include "frontend/DialogPhotoAlbum.h"
#include "frontend/DialogRankResult.h"
#include "frontend/DialogRankStart.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tests/support/TestEnv.h"

namespace {

// Names are found from the layout's root; "a/b" is b found below the first a.
struct LayoutUse {
    std::string layout;
    std::vector<std::string> nodes;
    std::vector<std::string> buttons;
    std::vector<std::string> labels;  // bitmap-font labels the code writes
    int last_frame_used;              // the timeline reaches at least this frame
};

std::vector<std::string> piece_slots(const std::string& under) {
    std::vector<std::string> out;
    for (int n = 0; n < 16; ++n) out.push_back(under + "/sp_piece" + std::to_string(n));
    return out;
}

LayoutUse rank_result_row() {
    return {DialogRankResult::kRowLayout,
            {"sp_frame_other", "sp_frame_self", "sp_rank1", "sp_rank2", "sp_rank3", "sp_rank4", "sp_box1",
             "sp_box2", "sp_box3", "sp_box4", "sp_header_man", "sp_header_woman", "text_name", "text_name_self"},
            {},
            {"label_count", "sp_rank4/label_rank_number"},
            0};
}

LayoutUse photo_album() {
    LayoutUse use{DialogPhotoAlbum::kLayout,
                  {"sp_title", "listview_photoes", "node_photo_one", "node_photo_one/node_demo", "panel_for_touch",
                   "node_panel_down", "node_panel_down/node_book", "node_panel_down/node_boxes"},
                  {"button_close"},
                  {},
                  DialogPhotoAlbum::kClosingFrame};
    for (int box = 1; box <= 3; ++box) {
        const std::string button = "button_gift" + std::to_string(box);
        use.buttons.push_back("node_boxes/" + button);
        use.nodes.push_back(button + "/sp_number");
        use.nodes.push_back(button + "/sp_cont");
        use.labels.push_back(button + "/label_progress");
    }
    return use;
}

LayoutUse photo_template() {
    LayoutUse use{DialogPhotoAlbum::kTemplateLayout,
                  {"sp_shadow", "sp_normal", "node_pieces", "node_photo_name_country",
                   "node_photo_name_country/sp_photo_name_en", "node_photo_name_country/sp_photo_name_zh"},
                  {"button_open_detail"},
                  {},
                  0};
    for (const std::string& slot : piece_slots("node_pieces")) use.nodes.push_back(slot);
    return use;
}

LayoutUse photo_one() {
    LayoutUse use{DialogPhotoAlbum::kOnePiecesLayout,
                  {"sp_shadow_one", "sp_normal_one", "node_pieces", "node_photo_info/sp_text_en",
                   "node_photo_info/sp_text_zh", "node_photo_name/sp_photo_name_en",
                   "node_photo_name/sp_photo_name_zh"},
                  {},
                  {},
                  0};
    for (const std::string& slot : piece_slots("node_pieces")) use.nodes.push_back(slot);
    return use;
}

// Effect movies play once and remove themselves at their last frame, so they need one.
LayoutUse movie(const std::string& layout, std::vector<std::string> labels = {}) {
    return {layout, {}, {}, std::move(labels), 1};
}

std::vector<LayoutUse> layouts() {
    return {
        {DialogRankStart::kLayout, {}, {"button_continue"}, {}, DialogRankStart::kClosingFrame},
        {DialogRankResult::kLayout,
         {"scrollview_panel", "sp_time_frame", "node_effect"},
         {"button_close", "button_collect"},
         {"sp_time_frame/label_time_left"},
         DialogRankResult::kOpeningEndFrame},
        rank_result_row(),
        movie(DialogRankResult::kScoreEffect, {"label_count"}),
        photo_album(),
        photo_template(),
        photo_one(),
        {DialogPhotoAlbum::kPanelDownLayout, {"node_book", "node_boxes"}, {}, {}, DialogPhotoAlbum::kPanelDownEndFrame},
        movie(DialogPhotoAlbum::kPlaceEffect),
    };
}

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
    for (const LayoutUse& use : layouts()) {
        SCOPED_TRACE(use.layout);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutReader::create_node(use.layout));
        ASSERT_NE(root.get(), nullptr);
        for (const std::string& path : use.nodes) EXPECT_NE(find_path(root.get(), path), nullptr) << path;
        for (const std::string& path : use.buttons)
            EXPECT_NE(eng::as<eng::ui::Button>(find_path(root.get(), path)), nullptr) << path;
        for (const std::string& path : use.labels)
            EXPECT_NE(eng::as<eng::ui::TextBMFont>(find_path(root.get(), path)), nullptr) << path;
        eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::LayoutReader::create_timeline(use.layout));
        ASSERT_NE(timeline.get(), nullptr);
        EXPECT_GE(timeline->length(), use.last_frame_used);
    }
}

TEST_F(FrontendLayoutsTest, EveryPictureOfTheLayoutsIsAFrameOfTheShippedSheets) {
    const std::string preload = TF::key_format(eng::files::read_text("config/apple_resource_loading_file_list"), "picture");
    for (const std::string& line : TF::spilt(preload, "\n"))
        if (!line.empty()) TUI::of_add_cache(line);
    for (const LayoutUse& use : layouts()) {
        SCOPED_TRACE(use.layout);
        std::set<std::string> frames;
        const std::string text = eng::files::read_text(eng::ui::LayoutReader::description_path(use.layout));
        collect_frames(nlohmann::json::parse(text), frames);
        for (const std::string& f : frames) EXPECT_TRUE(eng::sprite_frames().has_frame(f)) << f;
    }
}

}  // namespace
