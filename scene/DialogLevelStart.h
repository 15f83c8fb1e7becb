#pragma once
// DialogLevelStart: the dialog before a level is played. It shows the level number and a
// preview of the level's targets, lets the player pick the three pre-level boosters
// ("beforelineline", "beforesame", "beforebombbomb"), offers a rewarded video that starts
// the level with a gift, offers to start the treasure streak, shows the snowman panel while
// the snowman event runs, and checks for a life before play.
//
// Opening. The hub's level has been started (TovGame::of_start) before, so its targets,
// allowed boosters and budget are known. The level map opens it at z 999, the game layer at
// z 900, each with itself as listener:
//
//     DialogLevelStart::make(this, 900, this);
//
// The dialog clears the hub's `message` when it opens and names itself
// "dialog_select_magic_doing".
//
// Reporting, always with the dialog itself; the listener closes it and acts:
//   ACTION_PLAY         the play buttons with a life at hand (or unlimited lives), or a
//                       watched start-gift video; without a life the life purchase opens
//                       on the dialog instead (z 999, no listener) and the dialog stays;
//   ACTION_START_CLOSED the close button.
// The dialog answers once: after its first answer, further presses, a video that ends late
// or a second play do nothing. Without a listener it closes itself where it would answer.
//
// What it leaves in the hub:
//   - the boosters selected here stay `selected` in the holdings (the level opening uses
//     them up); the three records get `kind` 2 and the dialog's booster nodes as `button`
//     while it lives (detached again when it goes);
//   - `start_gift` = "start_gift_one" after a watched video ("n_video_select"; a video
//     still playing 30 s after it started counts as watched), which the level opening reads
//     and clears;
//   - `message` = the booster name when a booster with none owned is tapped, for the
//     booster purchase it opens on itself (z 990, this dialog as listener);
//   - `test_mode` on at the 20th tap on the hidden test button.
//
// Booster suggestion: when the hub's `fail_count` is a multiple of 3 from 3 on, one of
// "beforelineline", "beforebombbomb", "beforesame" is drawn (rand() % 3) and, when one is
// owned, a hand points at it for 3 s; the banner "text_tryusemagic" shows in any case.
//
// The treasure streak: while it runs the treasure button shows the box of its tier and opens
// the streak's information dialog (scene/EventDialogs.h, z 999, no listener). 0.1 s after
// opening, in level set "001", when TreasureStreak::of_need_start allows it for the level,
// the offer shows on the dialog (z 500); accepting it starts the streak and opens the
// information dialog.
//
// The snowman panel (scene/EventDialogs.h) shows the event's stage while the event runs and
// the level has never been passed; it slides out when the dialog is closed and goes at once
// on play.
//
// The target preview has room for four targets; a level with more shows its first four.
//
// A dialog whose layout is missing has nothing to press: it answers ACTION_START_CLOSED by
// itself right after it opens. Built as every dialog of the scene is (scene/SceneDialogs.h).
#include <memory>
#include <string>

#include "core/DialogBase.h"
#include "scene/TargetPreview.h"

class MagicTool;
class SnowmanPanel;
namespace eng {
class Layer;
class Node;
}  // namespace eng

class DialogLevelStart : public DialogBase, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_selectmagic.csb";
    static constexpr const char* kDialogName = "dialog_select_magic_doing";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonPlay = "button_play";
    static constexpr const char* kButtonPlayTwo = "button_play_two";
    static constexpr const char* kButtonPlayVideo = "button_play_video";
    static constexpr const char* kButtonTestModel = "button_set_test_model";
    static constexpr const char* kButtonTreasure = "button_treasure_map";
    static constexpr const char* kTreasureBoxPrefix = "sp_treasure_box";  // + tier 1 .. 5
    static constexpr const char* kLabelLevel = "label_level";
    static constexpr const char* kImportantShow = "panel_important_show";
    static constexpr const char* kMagicNode = "node_magic";
    static constexpr const char* kMagicNodePrefix = "node_magic_";  // + booster name
    static constexpr const char* kMagicTouch = "button_magic_for_touch";
    static constexpr const char* kHandEffectNode = "node_hand_effect";
    static constexpr const char* kRowTwoButtons = "node_button_two_pos";
    static constexpr const char* kRowOneButton = "node_button_one_pos";
    // The target preview (scene/TargetPreview.h): one group per target count.
    static constexpr const auto& kTargetGroups = target_preview::kGroups;
    static constexpr const char* kTargetSlotPrefix = target_preview::kSlotPrefix;
    // The suggestion hand and the banner.
    static constexpr const char* kHandMovie = "csb/tessarune_effect_2021/help_hand_click.csb";
    static constexpr const char* kHandName = "csb_hand_click";
    static constexpr double kHandSeconds = 3;
    static constexpr const char* kBannerTryBooster = "text_tryusemagic";
    // The treasure streak's offer.
    static constexpr const char* kTreasureStartLayout = "csb/tessarune_ui_box_treasure/dialog_box_treasure_start.csb";
    static constexpr const char* kTreasureStartName = "csbnode_dialog_box_treasure_start";
    static constexpr const char* kButtonStartTreasure = "button_start_treasure";
    static constexpr int kTreasureStartEndFrame = 100;
    static constexpr double kTreasureStartDelay = 0.1;

    // ---- boosters, gift and z orders ----
    static constexpr const char* kBoosters[3] = {"beforebombbomb", "beforesame", "beforelineline"};
    // The suggestion draws one of these at rand() % 3.
    static constexpr const char* kSuggestionOrder[3] = {"beforelineline", "beforebombbomb", "beforesame"};
    static constexpr const char* kVideoPlacement = "n_video_select";
    static constexpr const char* kStartGift = "start_gift_one";
    static constexpr int kVideoFromLevel = 11;  // the video row shows from this level on
    static constexpr int kTestTaps = 20;
    static constexpr int kTopBarZ = 990;
    static constexpr int kBuyMagicZ = 990;
    static constexpr int kBuyLifeZ = 999;
    static constexpr int kTreasureShowZ = 999;
    static constexpr int kTreasureStartZ = 500;

    // The dialog factory. Null (nothing added) when init fails.
    static DialogLevelStart* make(eng::Layer* parent, int z, DialogListener* listener);

    DialogLevelStart();
    ~DialogLevelStart() override;

    // Clears the hub's message, builds the layout with its buttons, level number, treasure
    // button, boosters, snowman panel, target preview and coin bar, runs the booster
    // suggestion, shows the video row or the plain one and schedules the treasure offer.
    bool of_init_ui() override;

    // ---- the steps ----
    // Shows the group of the level's target count with one icon and count per target.
    void of_show_targets();
    // A booster's tap: nothing when it is not allowed before this level; a selected one is
    // unselected; otherwise (the hand removed) it is selected, or with none owned the
    // purchase opens with its name in the hub's message.
    void on_magic(const std::string& name);
    // Refreshes the three booster buttons.
    void of_refresh_magic();
    // The booster suggestion (see the header comment); sets `hint_done` when it ran.
    void of_suggest_booster();
    // The hand on an allowed booster's "node_hand_effect" for 3 s, and the highlight shown.
    void of_play_auto_selected_hand(const std::string& name);
    // The play buttons: lives refilled by time, then ACTION_PLAY with a life at hand, or the
    // life purchase.
    void on_play();
    // "button_close": the snowman panel slides out, then ACTION_START_CLOSED.
    void on_close();
    // "button_play_video": plays the start-gift video when one can play (once at a time).
    void on_play_video();
    // Checks the video at once and every 0.1 s while it plays; a watched one writes the
    // start gift and plays.
    void of_wait_video_gift();
    // The hidden test button.
    void on_test_model();
    // The treasure streak's offer (0.1 s after opening).
    void of_show_treasure_start();
    // The offer's start button: the offer goes, the streak starts, its information shows.
    void on_start_treasure();
    // "button_treasure_map": the streak's information dialog while the streak runs.
    void of_open_treasure();

    // The booster purchase and the coin bar: the sender (when given) is closed, the
    // boosters refreshed, and the suggestion runs when it has not yet.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // ---- state ----
    bool hint_done = false;    // the booster suggestion has run
    int test_taps = 0;         // taps on the hidden test button
    std::unique_ptr<SnowmanPanel> snowman_panel;  // null when none shows
    bool answered = false;     // ACTION_PLAY or ACTION_START_CLOSED has gone out
    bool video_waiting = false;  // a start-gift video of this dialog is playing

private:
    MagicTool* booster(const std::string& name) const;
    // Sends `action` once (or closes the dialog without a listener).
    void answer(DialogAction action);
    // The booster nodes this dialog gave the records, to take back when it goes.
    eng::Node* booster_nodes_[3] = {nullptr, nullptr, nullptr};
};
