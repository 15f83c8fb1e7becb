// Every layout that the front end's code opens ships with what that code looks up: the node
// names (of the right kind where the code needs a button, a bitmap-font label or a loading
// bar), the timeline frames it plays, and only pictures that the shipped sheets have. A
// dialog or panel of frontend/ adds its row to layouts().
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/DialogAccount.h"
#include "frontend/DialogPhotoAlbum.h"
#include "frontend/DialogRankResult.h"
#include "frontend/DialogRankStart.h"
#include "frontend/DialogSevenDay.h"
#include "frontend/DialogSnowmanStart.h"
#include "frontend/DialogTiger.h"
#include "frontend/DialogTreasureExit.h"
#include "frontend/DialogTreasureShow.h"
#include "frontend/LayerMenu.h"
#include "frontend/LayerStageMap.h"
#include "frontend/PanelTopBar.h"
#include "frontend/PanelSnowman.h"
#include "tests/support/LayoutTable.h"

namespace {

using testsupport::LayoutUse;
using testsupport::Names;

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
            {},
            0};
}

LayoutUse photo_album() {
    LayoutUse use{DialogPhotoAlbum::kLayout,
                  {"sp_title", "listview_photoes", "node_photo_one", "node_photo_one/node_demo", "panel_for_touch",
                   "node_panel_down", "node_panel_down/node_book", "node_panel_down/node_boxes"},
                  {"button_close"},
                  {},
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
                  {},
                  0};
    for (const std::string& slot : piece_slots("node_pieces")) use.nodes.push_back(slot);
    return use;
}

// Effect movies play once and remove themselves at their last frame, so they need one.
LayoutUse movie(const std::string& layout, std::vector<std::string> labels = {}) {
    return {layout, {}, {}, std::move(labels), {}, 1};
}

// One row per layout; effect movies and timelines played on other nodes need only frames.
std::vector<LayoutUse> layouts() {
  return {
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
    // The ranking race's start and result dialogs, the photo album.
        {DialogRankStart::kLayout, {}, {"button_continue"}, {}, {}, DialogRankStart::kClosingFrame},
        {DialogRankResult::kLayout,
         {"scrollview_panel", "sp_time_frame", "node_effect"},
         {"button_close", "button_collect"},
         {"sp_time_frame/label_time_left"},
         {},
         DialogRankResult::kOpeningEndFrame},
        rank_result_row(),
        movie(DialogRankResult::kScoreEffect, {"label_count"}),
        photo_album(),
        photo_template(),
        photo_one(),
        {DialogPhotoAlbum::kPanelDownLayout, {"node_book", "node_boxes"}, {}, {}, {}, DialogPhotoAlbum::kPanelDownEndFrame},
        movie(DialogPhotoAlbum::kPlaceEffect),
        // The level map: its page (with the nodes its background and setting timelines key),
        // the background and setting timelines, the page's template places; the top bar and
        // its award box's movie.
        {LayerStageMap::kLayout,
         {"layer_backgroud", "layer_backgroud/sp_cloud0", "layer_backgroud/sp_cloud1", "scrollview_map",
          "scrollview_map/node_level_buttons", "sp_coming_soon", "node_panel_setting",
          "node_panel_setting/node_setting_items", "node_effect_repeat0", "node_effect_repeat1",
          "node_effect_repeat_top0", "node_effect_repeat_top1", "node_back_circle0", "node_back_circle1"},
         {"button_music1", "button_music2", "button_sound1", "button_sound2", "button_setting"},
         {},
         {},
         0},
        {LayerStageMap::kBackgroundTimeline, {"sp_cloud0", "sp_cloud1"}, {}, {}, {}, 1},
        {LayerStageMap::kSettingTimeline, {"node_setting_items"}, {}, {}, {}, LayerStageMap::kSettingCloseFrom + 1},
        {LayerStageMap::kPositionLayout, {"node_level_buttons_position"}, {}, {}, {}, 0},
        {PanelTopBar::kLayout,
         {"node_pos_up", "node_pos_up/node_other", "node_other/node_award_box", "node_award_box/sp_box_normal_status",
          "button_competition/sp_collect"},
         {"button_add_life_tov", "node_other/button_spin", "node_other/button_competition", "node_other/button_treasure",
          "node_other/button_photoes", "node_award_box/button_open_box"},
         {"label_coin_count_tov", "label_life_count_tov", "label_life_time_tov", "button_spin/label_spin_time",
          "button_competition/label_competition_left_time", "button_competition/label_competition_score",
          "button_treasure/label_treasure_left_time_button", "node_award_box/label_current",
          "node_award_box/label_needed"},
         {"node_award_box/loadingbar_progress"},
         0},
        {PanelTopBar::kAwardBoxTimeline, {"sp_box_normal_status", "button_open_box"}, {}, {}, {}, 1},
        // The home page with its loading bar, the loading curtain its play button closes, the
        // account dialog and its waiting movie.
        {LayerMenu::kLayout,
         {"sprite_loading_frame", "node_policy_homepage/button_policy_homepage"},
         {"button_play", "button_account", "button_set_unlock_count_30", "button_policy_homepage"},
         {},
         {"loadingbar_percent"},
         LayerMenu::kOpeningEndFrame},
        {"csb/tessarune_ui_2021/node_loading_help.csb",
         {"sp_loading_help0", "sp_loading_help1", "sp_loading_help2"}, {}, {}, {}, 110},
        {DialogAccount::kLayout,
         {"sprite_dialog_back", "textfield_new_account", "textfiled_current_account"},
         {"button_close", "button_bind_new", "button_recovery"},
         {"label_server_level"},
         {},
         DialogAccount::kClosingFrame + 1},
        movie(DialogAccount::kWaitingMovie),
  };
}

class FrontendLayoutsTest : public testsupport::ShippedAssetsTest {};

TEST_F(FrontendLayoutsTest, EveryLayoutHasTheNamesAndFramesItsCodeUses) {
    testsupport::expect_layouts_have_their_names_and_frames(layouts());
}

TEST_F(FrontendLayoutsTest, EveryPictureOfTheLayoutsIsAFrameOfTheShippedSheets) {
    testsupport::expect_layout_pictures_in_shipped_sheets(layouts());
}

}  // namespace
