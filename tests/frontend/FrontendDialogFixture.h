#pragma once
// A fixture for the front end's dialogs: the level scene's dialog fixture (hub, screen,
// listening layer, press helper, clock stepper) with the Java part's rewarded video scripted:
// whether one can play, and what it answers when played.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "tests/scene/SceneDialogFixture.h"

namespace frontendtest {

// What the Java part does when a video is played.
enum class VideoAnswer {
    none,       // it keeps playing until the test sends a result
    rewarded,   // "watched" during the play call
    no_reward,  // "ended without reward" during the play call
};

class FrontendDialogTest : public scenetest::SceneDialogTest {
protected:
    // A video can play (or not); played, it answers as told.
    void script_video(bool can_play, VideoAnswer answer = VideoAnswer::none) {
        java->answer_long("of_vedio_can_play", can_play ? 1 : 0);
        java->on_call("of_vedio_play", [answer](const eng::java::JavaCall&) {
            if (answer == VideoAnswer::rewarded) send_video_result(true);
            if (answer == VideoAnswer::no_reward) send_video_result(false);
        });
    }
    // The Java part's message at the end of a video.
    static void send_video_result(bool rewarded) {
        g->player_items->of_buy_succ(rewarded ? "VIDEO_PLAY_SUCC" : "VIDEO_PLAY_FAILED");
    }
    std::size_t videos_played() const { return java->count("of_vedio_play"); }

    static std::int64_t wall_now() { return eng::clock().wall_seconds(); }

    // The tracking records sent with the function name.
    std::size_t tracked(const std::string& function) const {
        std::size_t n = 0;
        for (const auto& call : java->calls_of("of_satcic_norrel_track"))
            if (call.text.find("function_event") != std::string::npos &&
                call.text.find(function) != std::string::npos)
                ++n;
        return n;
    }

    static eng::ui::Button* button(eng::Node* root, const std::string& name) {
        return eng::as<eng::ui::Button>(TUI::of_find_by_name(root, name));
    }
    static bool enabled(eng::Node* root, const std::string& name) {
        eng::ui::Button* b = button(root, name);
        EXPECT_NE(b, nullptr) << name;
        return b != nullptr && b->enabled();
    }
    static bool shown(eng::Node* root, const std::string& name) {
        eng::Node* n = TUI::of_find_by_name(root, name);
        EXPECT_NE(n, nullptr) << name;
        return n != nullptr && n->visible();
    }
};

}  // namespace frontendtest
