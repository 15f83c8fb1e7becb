// Every layout that the level scene's code opens ships with what that code looks up: the
// node names (of the right kind where the code needs a button or a bitmap-font label), the
// timeline frames it plays, and only pictures that the shipped sheets have. A dialog of
// scene/ adds its row to kLayouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/DialogAward.h"
#include "scene/DialogBuyLife.h"
#include "scene/DialogBuyMagic.h"
#include "scene/DialogContinue.h"
#include "scene/DialogLevelStart.h"
#include "scene/DialogPause.h"
#include "scene/DialogRate.h"
#include "scene/LayerGame.h"
#include "scene/PanelDown.h"
#include "scene/PanelFinish.h"
#include "scene/PanelUp.h"
#include "tests/support/LayoutTable.h"

namespace {

using testsupport::LayoutUse;

// Ends of the icon names that each gift slot must offer: award_dialog() turns "hammer" into
// "icon_hammer" below the slot's "node_icon". The six boosters in the middle of the list are
// spelled as in kBoosters, so a change to one of those names belongs in both lists.
const std::vector<std::string> kAwardNames = {"coin_big", "coin_normal", "coin_little", "hammer",
                                              "bomb", "same", "beforelineline", "beforesame",
                                              "beforebombbomb", "life_unlimited", "life_one"};
const std::vector<std::string> kBoosters = {"hammer", "bomb", "same", "beforelineline", "beforesame",
                                            "beforebombbomb"};

// The names in the braces are fixed; the loop adds those of each gift slot. The fields of a
// LayoutUse are filled by position: the layout, plain nodes, buttons, bitmap-font labels and last
// the timeline frame, so a name put in the wrong braces still compiles but is checked as the wrong
// kind.
LayoutUse award_dialog() {
    LayoutUse use{DialogAward::kLayout,
                  {"node_gifts", "sp_sunlight_back", "node_spine_gift_box"},
                  {"button_close"},
                  {},
                  DialogAward::kClosingFrame};
    // With eleven award names a slot adds thirteen nodes and one label. Slot 0 gives
    // "node_gifts/node_gift0", "node_gift0/label_count_left", "node_gift0/node_icon/icon_coin_big"
    // and so on, and the label "node_gift0/label_count". The bound is the dialog's own constant,
    // so more slots there are asked of the layout here too.
    for (int k = 0; k < DialogAward::kGiftSlots; ++k) {
        const std::string gift = "node_gift" + std::to_string(k);
        use.nodes.push_back("node_gifts/" + gift);
        use.nodes.push_back(gift + "/label_count_left");
        for (const std::string& name : kAwardNames) use.nodes.push_back(gift + "/node_icon/icon_" + name);
        // Goes to the labels, not the nodes, because this one must be a bitmap-font label;
        // "label_count_left" above is asked for only as a node.
        use.labels.push_back(gift + "/label_count");
    }
    return use;
}

// One layout serves the purchase of each booster, so it must hold all six pictures, "icon_hammer"
// to "icon_beforebombbomb", whichever one is on sale.
LayoutUse buy_magic_dialog() {
    LayoutUse use{DialogBuyMagic::kLayout,
                  {"sp_sunlight_back", "sp_count"},
                  {"button_close", "button_buy"},
                  {"label_price"},
                  DialogBuyMagic::kClosingFrame};
    for (const std::string& b : kBoosters) use.nodes.push_back("icon_" + b);
    return use;
}

const std::vector<std::string> kPauseSwitches = {"button_sound", "button_sound2", "button_music", "button_music2"};

// The three fixed buttons and the four switches make seven names that must be buttons. The
// question layout, DialogPause::kAskLayout, has its own row in layouts(), with the same three
// buttons but without the switches.
LayoutUse pause_dialog() {
    LayoutUse use{DialogPause::kLayout, {}, {"button_close", "button_home", "button_retry"}, {},
                  DialogPause::kClosingFrame};
    use.buttons.insert(use.buttons.end(), kPauseSwitches.begin(), kPauseSwitches.end());
    return use;
}

// The two price labels are given by a path through their button, so a label of the right name that
// sits elsewhere in the layout does not satisfy the row. The buttons are also listed by
// themselves, which checks their kind.
LayoutUse continue_dialog() {
    return {DialogContinue::kLayout,
            {"sp_title_outmove", "sp_coin_5m", "sp_title_outtime", "sp_coin_20s", "sp_title_bug_escape",
             "sp_coin_killbug", "goon_bomb_gift", "sp_sunlight_back"},
            {"button_close", "button_freecoins", "button_goon_video", "button_goon_coin", "button_jump"},
            {"button_goon_coin/label_continue_price", "button_jump/label_jump_price"},
            DialogContinue::kClosingFrame};
}

// The play buttons appear twice on purpose: the node paths demand that each lies below its
// position node, and the bare names among the buttons demand that it is a button. Dropping either
// entry loses one of the two checks.
LayoutUse level_start_dialog() {
    LayoutUse use{DialogLevelStart::kLayout,
                  {"panel_important_show", "node_button_two_pos", "node_button_one_pos",
                   "node_button_two_pos/button_play_two", "node_button_two_pos/button_play_video",
                   "node_button_one_pos/button_play"},
                  {"button_close", "button_play", "button_play_two", "button_play_video", "button_set_test_model",
                   "button_treasure_map"},
                  {"label_level"},
                  DialogLevelStart::kClosingFrame};
    // These boxes count from 1, "sp_treasure_box1" to "sp_treasure_box5", unlike the gift and
    // target slots, which count from 0.
    for (int k = 1; k <= 5; ++k) use.nodes.push_back("button_treasure_map/sp_treasure_box" + std::to_string(k));
    // This is the dialog's own booster list, not the kBoosters above. Each entry adds eight nodes,
    // one button and one label, all below "node_magic/node_magic_" plus the booster's name.
    for (const char* b : DialogLevelStart::kBoosters) {
        const std::string node = std::string("node_magic/node_magic_") + b;
        for (const char* part : {"node_magic_normal", "node_magic_selected", "sp_magic_add", "sp_magic_count_frame",
                                 "sp_lock", "sp_paopao", "node_hand_effect"})
            use.nodes.push_back(node + "/" + part);
        // The booster's name comes twice in this path: for a booster "bomb" it would be
        // "node_magic/node_magic_bomb/node_magic_normal/magic_gaming_bomb". A node copied from
        // another booster and renamed only at the top fails here.
        use.nodes.push_back(node + "/node_magic_normal/magic_gaming_" + b);
        use.buttons.push_back(node + "/button_magic_for_touch");
        use.labels.push_back(node + "/label_magic_count");
    }
    // Each group holds one slot per target, up to four.
    for (int group = 0; group < 4; ++group) {
        const std::string name = DialogLevelStart::kTargetGroups[group];
        // The bound is inclusive, so group 0 has one slot and group 3 has four: ten slots in all,
        // which add twenty nodes and ten labels.
        for (int slot = 0; slot <= group; ++slot) {
            const std::string path = name + "/sp_target_single_" + std::to_string(slot);
            use.nodes.push_back(path + "/node_symbol/sp_target_single_demo");
            use.nodes.push_back(path + "/sp_right");
            use.labels.push_back(path + "/label_real");
        }
    }
    return use;
}

// The level's layout: what the game layer, the board, the top panel and the lower panel
// look up in it. The opening plays its timeline to frame 100.
LayoutUse game_layer() {
    // Most names come from the constants of LayerGame, PanelUp and PanelDown, so a rename there
    // changes what is asked of the layout. The names written out as strings do not follow by
    // themselves and have to be kept in step by hand.
    LayoutUse use{LayerGame::kLayout,
                  {LayerGame::kPanelGame, LayerGame::kPanelUp, LayerGame::kPanelDown, LayerGame::kPanelGreenForVideo},
                  {LayerGame::kButtonTapContinue, LayerGame::kButtonTestWin},
                  {},
                  100};
    // The top panel, under "node_ui_gaming" in "panel_up".
    const std::string up = std::string(LayerGame::kPanelUp) + "/" + PanelUp::kRootName + "/";
    for (const char* n : {PanelUp::kNodeMovesLeftAdded, PanelUp::kNodeGirl, PanelUp::kNodeCoin, PanelUp::kNodeTarget,
                          PanelUp::kNodeProgress, PanelUp::kNodeCoinIn})
        use.nodes.push_back(up + n);
    use.buttons.push_back(up + PanelUp::kButtonPause);
    // kLabelMovesLeftAdded is asked for twice: here below the top panel, and in layouts() as a
    // label of PanelUp::kMovesLeftAddedLayout, which animates it. The layouts must agree on the
    // name.
    for (const char* n : {PanelUp::kLabelLevel, PanelUp::kLabelMoves, PanelUp::kLabelMovesLeftAdded,
                          PanelUp::kLabelTime, PanelUp::kLabelScore, PanelUp::kLabelCoinAward})
        use.labels.push_back(up + n);
    // Each container must have the full kTargetSlots slots, numbered from 0, whereas the groups of
    // the level start dialog grow by one slot from group to group.
    for (const char* container : PanelUp::kTargetContainers) {
        const std::string c = up + PanelUp::kNodeTarget + "/" + container + "/";
        for (int i = 0; i < PanelUp::kTargetSlots; ++i) {
            const std::string slot = c + PanelUp::kTargetSlotPrefix + std::to_string(i) + "/";
            use.nodes.push_back(slot + "node_symbol/sp_target_single_demo");
            use.nodes.push_back(slot + "sp_right");
            use.labels.push_back(slot + "label_real");
        }
    }
    // The lower panel, under "node_panel_down" in "panel_down".
    const std::string down = std::string(LayerGame::kPanelDown) + "/" + PanelDown::kPanelName + "/";
    // Each booster node must hold the hammer, bomb and same pictures together, not just the one
    // that matches its own name.
    for (const char* booster : PanelDown::kBoosterNodes) {
        const std::string b = down + booster + "/";
        for (const char* n : {"node_magic_normal/magic_gaming_hammer", "node_magic_normal/magic_gaming_bomb",
                              "node_magic_normal/magic_gaming_same", "node_magic_selected/sp_selected",
                              "sp_magic_add", "sp_magic_count_frame", "sp_lock"})
            use.nodes.push_back(b + n);
        use.labels.push_back(b + "label_magic_count");
        use.buttons.push_back(b + PanelDown::kBoosterTouch);
    }
    const std::string charge = down + PanelDown::kChargeNode + "/";
    for (const char* n : {PanelDown::kFireNode, PanelDown::kChargeToolNode, PanelDown::kChargeEffectNode})
        use.nodes.push_back(charge + n);
    // The demo node sits one level deeper than the other charge nodes, inside the bar node; this
    // single path therefore covers the bar as well.
    use.nodes.push_back(charge + PanelDown::kChargeBarNode + "/" + PanelDown::kChargeBarDemo);
    // What the bar's frame animation keys (its timeline runs on "node_charge_down").
    use.nodes.push_back(charge + "sp_charge_frame_glow");
    // The video box is entered as a button for its kind, and again in the path on the next line,
    // which demands that the spine's parent lies inside it.
    use.buttons.push_back(down + PanelDown::kVideoBoxButton);
    use.nodes.push_back(down + PanelDown::kVideoBoxButton + "/" + PanelDown::kVideoBoxSpineParent);
    return use;
}

// The target panel of the level opening: one group per target count (the last one with a
// fifth slot that the fifth target and those after it share), closed from frame 100.
LayoutUse target_panel() {
    // The frame asked for is one past the start of the close, 101 for a close from frame 100, so a
    // timeline that ends before the close begins is caught.
    LayoutUse use{LayerGame::kTargetPanelLayout, {}, {LayerGame::kButtonTarget}, {},
                  LayerGame::kTargetPanelCloseFrame + 1};
    // Slots per group, eleven in all. Only the last group breaks the count of one more per group:
    // it has five, numbered 0 to 4.
    const int slots[4] = {1, 2, 3, 5};
    for (int group = 0; group < 4; ++group) {
        for (int slot = 0; slot < slots[group]; ++slot) {
            const std::string path =
                std::string(LayerGame::kTargetGroups[group]) + "/" + LayerGame::kTargetSlotPrefix + std::to_string(slot);
            use.nodes.push_back(path + "/node_symbol/sp_target_single_demo");
            use.nodes.push_back(path + "/sp_right");
            use.labels.push_back(path + "/label_real");
        }
    }
    return use;
}

// The treasure box of a tier, with the nodes its specials fly from.
LayoutUse treasure_box(int tier) {
    // One row per tier, read at tier - 1, so the tier must be 1 to 5; the index is not checked. A
    // new tier needs a row here and a higher bound in the loop of layouts().
    const std::vector<std::vector<std::string>> from = {
        {"sp_magic_line"},
        {"sp_magic_line", "sp_magic_bomb"},
        {"sp_magic_bomb", "sp_magic_same"},
        {"sp_magic_line", "sp_magic_bomb", "sp_magic_same"},
        {"sp_magic_bomb", "sp_magic_same1", "sp_magic_same2"}};
    LayoutUse use{std::string(LayerGame::kTreasureBoxPrefix) + std::to_string(tier) + ".csb", {"node_gift_message"},
                  {}, {}, 1};
    // Tier 5, for example, asks for "sp_magic_bomb", "sp_magic_same1" and "sp_magic_same2" besides
    // "node_gift_message"; its two same specials have numbered nodes, while tiers 3 and 4 use a
    // plain "sp_magic_same".
    for (const std::string& n : from[static_cast<std::size_t>(tier - 1)]) use.nodes.push_back(n);
    return use;
}

// The level end's dialogs: the video gift-box offer, the fail and success dialogs (the
// success dialog's award box is a nested layout whose own timeline loops on it), the
// succ_box gift and the treasure streak's new box.
std::vector<LayoutUse> level_end_dialogs() {
    using F = PanelFinish;
    const std::string video_box = F::kButtonVideoBox;
    // Ends in a slash, ready to be put before the names inside the award box. The success row asks
    // for them through this prefix, and the kAwardBoxTimeline row asks for them again bare in the
    // nested layout itself, so a rename must hold for both.
    const std::string box = std::string(F::kNodeAwardBox) + "/";
    // Built ahead of the list because its box nodes come from a loop; the list then takes a copy,
    // so names added after the return expression would be lost.
    LayoutUse treasure{F::kTreasureLayout, {}, {F::kButtonCloseTreasure}, {}, F::kTreasureOpenEnd};
    for (int tier = 1; tier <= F::kTreasureTiers; ++tier)
        treasure.nodes.push_back(F::kTreasureBoxPrefix + std::to_string(tier));
    return {
        {F::kOfferLayout,
         {video_box + "/" + F::kNodeSpineParent, F::kNodeGiftEffect},
         {F::kButtonVideoShow, video_box, F::kButtonClose},
         {},
         F::kOfferOpenEnd},
        {F::kFailLayout,
         {F::kNodeGirl + std::string("/") + F::kNodeRole, F::kNodeWinEffect, F::kLifeReduce, F::kTextContinue,
          F::kBackdrop},
         {F::kButtonRetry},
         {},
         F::kFailOpenEnd},
        {F::kSuccLayout,
         {F::kNodeUp + std::string("/") + F::kPanelTov, std::string(F::kPanelTov) + "/" + F::kNodeCoinEffect,
          F::kNodeGirl + std::string("/") + F::kGirlNode, F::kNodeWinEffect, F::kCoinFrame,
          std::string(F::kCoinFrame) + "/" + F::kCoin, F::kTextContinue, F::kBackdrop, box + F::kBoxNormal,
          box + F::kStarTarget},
         {F::kButtonNext, F::kButtonClose, F::kButtonDouble, box + F::kButtonOpenBox},
         {std::string(F::kCoinFrame) + "/" + F::kLabelCoinAward, std::string(F::kPanelTov) + "/" + F::kLabelWallet,
          box + F::kLabelCurrent, box + F::kLabelNeeded},
         F::kSuccOpenEnd},
        {F::kAwardBoxTimeline, {F::kBoxNormal, F::kStarTarget, F::kBoxProgress}, {F::kButtonOpenBox},
         {F::kLabelCurrent, F::kLabelNeeded}, 1},
        {F::kSuccBoxLayout, {F::kPanelTov}, {F::kButtonClaim}, {}, F::kSuccBoxOpenEnd},
        treasure,
        // Kept or looping behind the result's picture, and the star and bursts.
        {F::kWinEffect, {}, {}, {}, 1},
        {F::kFailEffect, {}, {}, {}, 1},
        {F::kWinGlow, {}, {}, {}, 1},
        {F::kFailGlow, {}, {}, {}, 1},
        {F::kWinParticle, {}, {}, {}, 1},
        {F::kStarEffect, {}, {}, {}, 1},
        {F::kCollectEffect, {}, {}, {}, 1},
    };
}

// Effect movies play once and remove themselves at their last frame, so they need one.
LayoutUse movie(const std::string& layout) { return {layout, {}, {}, {}, 1}; }

// The level's words, shown in the player's language.
LayoutUse word(const std::string& layout) { return {layout, {"label_word_en", "label_word_zh"}, {}, {}, 1}; }

// The one table behind both tests: a layout without a row here is checked by neither. The list is
// built afresh at each call, from single rows first and then from the loops at the end.
std::vector<LayoutUse> layouts() {
    std::vector<LayoutUse> all = {award_dialog(),
                                  buy_magic_dialog(),
                                  pause_dialog(),
                                  {DialogPause::kAskLayout,
                                   {"sp_sunlight_back"},
                                   {"button_close", "button_home", "button_retry"},
                                   {"label_life_count_number"},
                                   DialogPause::kClosingFrame},
                                  continue_dialog(),
                                  level_start_dialog(),
                                  {DialogBuyLife::kLayout,
                                   {"sp_sunlight_back", "sp_text_unlimited", "sp_text_unneed", "sp_text_nextlife"},
                                   {"button_close", "button_close_unneed", "button_buy"},
                                   {"label_life_count", "label_life_time"},
                                   DialogBuyLife::kClosingFrame},
                                  {DialogRate::kLayout, {}, {"button_close", "button_like_it"}, {}, DialogRate::kClosingFrame},
                                  game_layer(),
                                  movie(DialogAward::kOpenMovie),
                                  movie(DialogBuyMagic::kBelowEffect),
                                  movie(DialogBuyMagic::kAboveEffect),
                                  movie(LayerGame::kContinueMovie),
                                  // The lower panel: the charge bar's frame animation (keying the
                                  // node the game layer's layout has beside the bar), its idle and
                                  // full effects, and the selection looks of the in-level boosters.
                                  {PanelDown::kChargeFrameLayout, {"sp_charge_frame_glow"}, {}, {}, 1},
                                  movie(PanelDown::kIdleEffect),
                                  movie(PanelDown::kFullEffect),
                                  movie("csb/tessarune_effect_2021/eff_magic/eff_tool_hammer_selected.csb"),
                                  movie("csb/tessarune_effect_2021/eff_magic/eff_tool_bomb_selected.csb"),

                                  target_panel(),
                                  word(LayerGame::kWordReadyGo),
                                  {LayerGame::kGiftBoxLayout, {"node_gift_box", "node_pos_icon", "node_pos_effect"}, {}, {}, 1},
                                  movie(LayerGame::kGiftBoxEffect),
                                  // The top panel's moves ending (played from its frame 30) and
                                  // the movies of arriving pictures, coins and race points.
                                  {PanelUp::kMovesLeftAddedLayout,
                                   {},
                                   {},
                                   {PanelUp::kLabelMovesLeftAdded},
                                   PanelUp::kMovesLeftAddedFrom + 1},
                                  movie(PanelUp::kCollectMovie),
                                  movie(PanelUp::kCoinArrivalMovie),
                                  movie(PanelUp::kRaceMovie),
                                  movie(PanelUp::kGoods12Movie),
                                  movie(PanelUp::kGoods13Movie)};
    for (int tier = 1; tier <= 5; ++tier) all.push_back(treasure_box(tier));
    // The first two are called movies but go through word(), so they too must have both the
    // "label_word_en" and the "label_word_zh" node.
    for (const char* w : {LayerGame::kMovieBonusTime, LayerGame::kMovieWinComplete, LayerGame::kWordNoMoreMove,
                          LayerGame::kWordOutOfTime, LayerGame::kWordNoMoreMatch, LayerGame::kWordShuffling})
        all.push_back(word(w));
    for (const char* w : LayerGame::kPraiseWords) all.push_back(word(w));
    for (const LayoutUse& use : level_end_dialogs()) all.push_back(use);
    return all;
}

// Adds nothing to its base; it gives these tests a suite name of their own on top of the shared
// setup for shipped assets.
class SceneLayoutsTest : public testsupport::ShippedAssetsTest {};

TEST_F(SceneLayoutsTest, EveryLayoutHasTheNamesAndFramesItsCodeUses) {
    testsupport::expect_layouts_have_their_names_and_frames(layouts());
}

// Takes the same rows as the test above but looks at the pictures, so a layout can have all its
// names and still fail here over a picture that no shipped sheet holds.
TEST_F(SceneLayoutsTest, EveryPictureOfTheLayoutsIsAFrameOfTheShippedSheets) {
    testsupport::expect_layout_pictures_in_shipped_sheets(layouts());
}

}  // namespace
