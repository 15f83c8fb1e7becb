#pragma once
// How the front end's dialogs and panels are built, and the rewarded-video wait they share.
//
// Building. The front end builds its dialogs exactly as the level scene does
// (scene/SceneDialogs.h): each derives from DialogBase, has the factory
//
//     static DialogX* make(eng::Layer* parent, int z, DialogListener* listener);
//
// runs its set-up in of_init_ui (owner and listener still unset), and reports through
// listener->doDialogAction. Dialogs that the game's openers build "by hand" (the treasure
// and snowman dialogs) get the same factory here, which does exactly those steps. Every
// reward is shown and granted through the award dialog (scene/DialogAward.h). A dialog that
// leaves its `root_node` unset (the spin wheel, the seven-day reward, the treasure
// information) is removed at once when it closes, without a closing animation.
//
// Layouts. Each layout ships as a description under assets/csb/... in the engine
// stand-in's format (platform/FORMATS.md) with every node name, timeline frame and skeleton
// animation the code uses; tests/frontend/FrontendLayoutsTest.cpp opens every layout of this
// folder and finds those names, and its pictures are frames of the shipped sheets
// (tools/art/make_art.py). A new dialog or panel adds its row there.
#include <functional>

namespace eng {
class Node;
}

namespace frontend_dialogs {

// The rewarded video's state is looked at this often while a dialog waits for it.
constexpr double kVideoPollSeconds = 0.1;
// A video still playing this long after it started counts as rewarded: the Java part's
// answer may never come, and the player did sit through it.
constexpr double kVideoTrustSeconds = 30;
// Tag of the waiting action on its owner.
constexpr int kVideoWaitTag = 970001;

enum class VideoResult { rewarded, playing, no_reward };

// The holdings' video state now: playing for more than 30 s since it started is set to
// rewarded first. Idle, or ended without reward, is `no_reward`; no holdings too.
VideoResult of_check_video();

// Waits for the video that has just been started: checks at once, then every 0.1 s as an
// action on `owner` (so it ends with the owner), until it is rewarded (`on_rewarded`) or is
// neither rewarded nor playing (`on_no_reward`); exactly one of them runs, once. A wait
// already running on the owner is replaced.
void wait_for_video(eng::Node* owner, std::function<void()> on_rewarded, std::function<void()> on_no_reward);

}  // namespace frontend_dialogs
