#pragma once
// DialogPause: the dialog of a paused level. It offers resume, back to the map ("home") and
// restart ("retry"), and the switches of sound effects and music. Leaving costs a life and
// the treasure streak (the game layer takes both), so "home" and "retry" never leave at
// once: they first ask a plain question that shows the life being lost or, while a treasure
// streak runs, open the treasure warning (scene/EventDialogs.h) on top of the dialog.
//
// Opening. The game layer opens it when the player pauses, with itself as parent and
// listener, at z 10; nothing travels in the hub's `message`:
//
//     DialogPause::make(this, 10, this);
//
// Reporting, always with the dialog itself: ACTION_PAUSE_RESUME (the close button of either
// layout, or "stay" in the treasure warning), ACTION_PAUSE_HOME or ACTION_PAUSE_RETRY (the
// question's buttons, or "leave anyway" in the warning, after the button that asked). The
// listener closes the dialog and acts. Before each report an interstitial may be requested
// (placement "pause", only when the hub's gate allows it) and the click sounds; leaving is
// tracked ("level_exit", "level_retry") before the report, because the listener replaces
// the level, and the dialog with it, from there. Without a listener the dialog closes itself
// where it would report.
//
// The switches change the hub's `sound_on` / `music_on` for the running game at once and
// store "true" or "false" in the files "ib_sound" / "ib_music"; music switched on starts the
// level music again from its beginning.
//
// A dialog whose pause layout is missing has nothing to press: it reports resume by itself
// right after it opens. A question layout that is missing leaves the pause layout shown.
// Built as every dialog of the scene is (scene/SceneDialogs.h).
#include <string>

#include "core/DialogBase.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class DialogPause : public DialogBase, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_pause.csb";
    static constexpr const char* kAskLayout = "csb/tessarune_ui_2021/dialog_pause_ask_exit.csb";
    static constexpr const char* kLayoutName = "csbnode_dialog_pause";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonHome = "button_home";
    static constexpr const char* kButtonRetry = "button_retry";
    static constexpr const char* kButtonSound = "button_sound";    // shown while sound is on
    static constexpr const char* kButtonSound2 = "button_sound2";  // shown while sound is off
    static constexpr const char* kButtonMusic = "button_music";
    static constexpr const char* kButtonMusic2 = "button_music2";
    static constexpr const char* kLabelLifeCount = "label_life_count_number";
    static constexpr const char* kLevelMusic = "quillopaz_sound/music_gaming.mp3";
    // The switches' files: "true" or "false" (the hub reads exactly "false" as off).
    static constexpr const char* kSoundFile = "ib_sound";
    static constexpr const char* kMusicFile = "ib_music";
    static constexpr const char* kAdPlacement = "pause";
    static constexpr const char* kChoiceHome = "home";
    static constexpr const char* kChoiceRetry = "retry";
    static constexpr int kWarningZ = 999;

    // The dialog factory. Null (nothing added) when init fails.
    static DialogPause* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogPause() override;

    // Builds the pause layout, hooks its buttons and shows the switches' faces.
    bool of_init_ui() override;

    // ---- the buttons ----
    // Report resume, home and retry (see the header comment).
    void on_resume();
    void on_menu();
    void on_retry();
    // "home" or "retry" on the pause layout: the question, or the treasure warning while a
    // streak runs (tier 1 or more) and the warning can be opened.
    void on_ask(const std::string& choice);
    // The switches: flip, show, store, then the click (heard only when sound is on).
    void on_sound();
    void on_music();

    // The treasure warning's answer: it is closed; "stay" resumes, "leave anyway" reports
    // what `exit_choice` asked for. Other codes: nothing more.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // ---- state ----
    std::string exit_choice;               // "home" or "retry" once asked; empty before
    eng::Node* button_music = nullptr;     // the four switch faces of the pause layout
    eng::Node* button_music2 = nullptr;    // (children of the layout, not owned)
    eng::Node* button_sound = nullptr;
    eng::Node* button_sound2 = nullptr;

private:
    void of_show_switches();
    // The click, the tracking of a leave, then the report (or the close without a listener).
    void report(DialogAction action);
    void request_interstitial();
};
