#pragma once
// DialogSevenDay: the seven-day login reward along a row of seven boxes. Consecutive days of
// claiming move the player one box further; a missed day starts again at box 1; from the
// seventh day on the player keeps getting box 7. The game layer's opening-dialog chooser asks
// of_get_login_day whether a reward is due today and opens the dialog when it is:
//
//     if (DialogSevenDay::of_get_login_day() > 0) DialogSevenDay::make(this, 999, this);
//
// The player takes today's reward plainly ("button_getit_one", or "button_getit_two" beside
// the video button) or, when a rewarded video can play, doubled after watching one
// ("button_double"). While that video plays every button is disabled, so the day can be
// claimed only once; a video that ends without reward gives the buttons back (the double
// button only when another video can play). The reward is shown and granted by the award
// dialog, which this dialog listens to; the claim is saved when that dialog is made.
//
// Reporting. One second after the award dialog is done: doDialogAction(this,
// ACTION_SEVENDAY_DONE); the listener closes it and goes on. Without a listener the dialog
// closes itself. It keeps no layout root, so it is removed at once, without animation.
//
// Implementation split by role:
//   DialogSevenDay.cpp     the day count of the hub's screen (events/SevenDayLogin)
//   DialogSevenDay_ui.cpp  the dialog
// Built as every front-end dialog is (frontend/FrontendDialogs.h).
#include <cstdint>
#include <string>

#include "core/DialogBase.h"
#include "events/SevenDayLogin.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class DialogSevenDay : public DialogBase, public DialogListener {
public:
    // Storage file of the last claim and its keys: the box claimed last (1..7) and the day
    // number (yyyymmdd) of that claim. The claim rewrites the whole file.
    static constexpr const char* kFileName = SevenDayLogin::kFileName;
    static constexpr const char* kKeyLastBox = SevenDayLogin::kKeyLastBox;
    static constexpr const char* kKeyClaimDay = SevenDayLogin::kKeyClaimDay;
    // Today and yesterday on a tiny screen, where the reward can be taken once ever.
    static constexpr std::int64_t kTinyScreenDay = SevenDayLogin::kTinyScreenDay;

    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/sevenday/dialog_sevenday_login.csb";
    static constexpr int kOpeningEndFrame = 120;
    static constexpr const char* kRootName = "csb_dialog_sevenday";
    static constexpr const char* kButtonGetOne = "button_getit_one";
    static constexpr const char* kButtonGetTwo = "button_getit_two";
    static constexpr const char* kButtonDouble = "button_double";
    static constexpr const char* kNodeOnePos = "node_button_one_pos";  // the take button alone
    static constexpr const char* kNodeTwoPos = "node_button_two_pos";  // take and double
    static constexpr const char* kBoxPrefix = "node_box";              // + 1 .. 7
    static constexpr const char* kBoxEffect = "node_effect";
    static constexpr const char* kBoxChecked = "sp_checked";
    static constexpr const char* kBoxLock = "sp_lock";
    static constexpr const char* kBoxLight1 = "node_light_1";  // optional
    static constexpr const char* kBoxLight2 = "node_light_2";  // optional
    static constexpr const char* kBoxTimelinePrefix = "csb/tessarune_ui_2021/sevenday/sevenday_box_";  // + i + ".csb"
    static constexpr const char* kLightTimeline = "csb/tessarune_ui_2021/sevenday/sevenday_open_light.csb";
    static constexpr const char* kOpenBombMovie = "csb/tessarune_ui_2021/sevenday/sevenday_open_bomb.csb";
    static constexpr const char* kVideoPlacement = "n_video_7days_double";
    static constexpr const char* kTrackDoubleShown = "n_video_7days_double_show";

    static constexpr int kDays = 7;
    static constexpr int kTodayZ = 999;
    static constexpr int kAwardZ = 999;
    static constexpr double kOpenBombDelay = 0.8;
    static constexpr double kDoubleAwardDelay = 0.5;
    static constexpr double kFinishDelay = 1;

    // ---- the day count (DialogSevenDay.cpp) ----

    // Today's box number, 0 when today's reward was taken already: 1 without any claim,
    // the last box + 1 after a claim yesterday (not capped here; the dialog caps it at 7),
    // 1 after an older claim. With the Java day methods missing both days read 0, so
    // after any claim nothing is due (without a claim it is still box 1).
    static std::int64_t of_get_login_day();

    // ---- the dialog (DialogSevenDay_ui.cpp) ----

    // The reward of a box 1..7 (a box outside is capped into that range), plain or doubled.
    static std::string of_reward_of_box(std::int64_t box, bool doubled);
    // Today's day number as the claim stores it (20000101 on a tiny screen).
    static std::int64_t of_today_number();

    // The dialog factory; null (nothing added) when init fails.
    static DialogSevenDay* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogSevenDay() override;

    bool of_init_ui() override;
    // The award dialog's answer: closes it; ACTION_AWARD_DONE finishes 1 s later.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // "button_getit_one", "button_getit_two": every button disabled, the plain reward.
    void on_getit();
    // "button_double": every button disabled, the video, then the doubled reward.
    void on_double();
    // Waits for the video; the doubled reward 0.5 s after it is rewarded.
    void of_wait_video_double();
    // Hides the layout, shows and grants today's reward, saves the claim. Once per dialog:
    // later calls do nothing.
    void of_award_do(bool doubled);
    // The opening box's burst on `node`.
    void of_play_effect_open_bomb(eng::Node* node);
    // Reports ACTION_SEVENDAY_DONE, or closes the dialog without a listener.
    void of_finish();

    // ---- state ----
    std::int64_t box_day = 1;     // today's box 1..7
    eng::Node* layout = nullptr;  // the layout's root (not the closing root: none is kept)
    bool claimed = false;         // of_award_do ran
    bool finishing = false;       // the finish is scheduled

private:
    void show_boxes();
};
