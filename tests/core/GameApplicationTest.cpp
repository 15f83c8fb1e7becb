// Start-up: the platform hook, the launch (window, projection, frame interval, time scale,
// first scene), background and foreground with the music.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameApplication.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "tests/core/HubFixture.h"

namespace {

// Runs the application against a hub of the test's own, put in the globals for the test.
class GameApplicationTest : public hubtest::HubTest {
protected:
    // Both globals, tov_game and g, are pointed at the test's hub, and the earlier tov_game is
    // remembered for TearDown.
    void SetUp() override {
        HubTest::SetUp();
        saved_ = tov_game;
        tov_game = g = hub.get();
    }
    // The factory is static and would carry over into the next test, so it is cleared first. The
    // application is released while the globals still name the test's hub, and they are switched
    // back before the base class tears down.
    void TearDown() override {
        GameApplication::set_first_scene_factory(nullptr);
        game_application_release();
        tov_game = g = saved_;
        HubTest::TearDown();
    }
    TovGame* saved_ = nullptr;
};

TEST_F(GameApplicationTest, InitHookMakesTheApplicationAndReplacesAnOldOne) {
    // The log is cleared so that its last line must come from the init call below.
    eng::clear_log();
    GameApplication* first = game_application_init(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game_application(), first);
    EXPECT_EQ(eng::Application::instance(), first);
    ASSERT_FALSE(eng::log_lines().empty());
    EXPECT_EQ(eng::log_lines().back().rfind("main: ", 0), 0u);
    EXPECT_NE(eng::log_lines().back().find("game_application_init"), std::string::npos);

    // The second init runs without a release in between. Both access paths then give the new
    // application, so first must no longer be used.
    GameApplication* second = game_application_init(nullptr);
    EXPECT_EQ(game_application(), second);
    EXPECT_EQ(eng::Application::instance(), second);
    game_application_release();
    EXPECT_EQ(game_application(), nullptr);
    EXPECT_EQ(eng::Application::instance(), nullptr);
}

TEST_F(GameApplicationTest, GLContextAttributes) {
    // The starting values differ from each expected one, so a check can pass only if the
    // application wrote that attribute.
    eng::GLView::set_context_attributes({1, 1, 1, 1, 1, 1, 4});
    GameApplication app;
    app.init_gl_context_attributes();
    const eng::GLContextAttributes& a = eng::GLView::context_attributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_EQ(a.multisampling, 0);
}

TEST_F(GameApplicationTest, LaunchRunsTheFirstScene) {
    // Interval, time scale and projection start out wrong on purpose, which proves that the launch
    // sets them.
    eng::director().set_animation_interval(0.5);
    eng::director().set_time_scale(3.0);
    eng::director().set_projection(eng::Projection::three_d);
    GameApplication* app = game_application_init(nullptr);
    ASSERT_EQ(eng::run_application(*app, 60), 0);

    eng::Director& d = eng::director();
    ASSERT_NE(d.view(), nullptr);
    EXPECT_EQ(d.view()->title(), "My Game");
    EXPECT_EQ(d.projection(), eng::Projection::two_d);
    // The interval is a float widened to double, which is not the same number as the double 1.0 /
    // 60. The cast repeats that rounding so the comparison can hold.
    EXPECT_DOUBLE_EQ(d.animation_interval(), static_cast<double>(0.016666668f));
    EXPECT_DOUBLE_EQ(d.time_scale(), 1.0);
    ASSERT_NE(d.running_scene(), nullptr);
    EXPECT_EQ(d.scene_count(), 1u);
    EXPECT_TRUE(d.running_scene()->running());
    EXPECT_EQ(d.frame_count(), 60u);
    // 60 frames of 0.016666668 seconds come to about 1.00000008; the tolerance of 1e-6 covers the
    // float rounding gathered on the way.
    EXPECT_NEAR(eng::clock().now(), 60 * 0.016666668, 1e-6);
    // The first scene is the home page, which starts the hub up.
    EXPECT_EQ(hub->level_model_id, "001");
    EXPECT_NE(hub->level_list, nullptr);
}

TEST_F(GameApplicationTest, TheFirstSceneIsTheRegisteredFactorysOrThePlainStandIn) {
    // Without a factory: the stand-in, which starts the hub up.
    EXPECT_FALSE(GameApplication::has_first_scene_factory());
    // No director runs this scene, so the RefPtr is what holds it during the checks.
    eng::RefPtr<eng::Scene> plain(GameApplication::of_create_first_scene());
    ASSERT_NE(plain.get(), nullptr);
    EXPECT_EQ(plain->name(), GameApplication::kPlaceholderSceneName);
    ASSERT_EQ(plain->children().size(), 1u);
    EXPECT_EQ(plain->children()[0]->name(), GameApplication::kPlaceholderLayerName);
    EXPECT_EQ(hub->level_model_id, "001");

    // A registered factory makes it, and nothing else runs.
    hub->level_model_id.clear();
    int made = 0;
    // The lambda refers to the local made, so the factory must be gone before this test ends; it
    // is cleared below.
    GameApplication::set_first_scene_factory([&made] {
        ++made;
        eng::Scene* scene = eng::Scene::make();
        scene->set_name("home");
        return scene;
    });
    EXPECT_TRUE(GameApplication::has_first_scene_factory());
    GameApplication* app = game_application_init(nullptr);
    ASSERT_EQ(eng::run_application(*app, 1), 0);
    ASSERT_NE(eng::director().running_scene(), nullptr);
    EXPECT_EQ(eng::director().running_scene()->name(), "home");
    EXPECT_EQ(made, 1);
    // The id was cleared above and is still empty, so with a factory in place the launch itself
    // does not start the hub up.
    EXPECT_EQ(hub->level_model_id, "");

    // A factory that makes nothing gets the stand-in; an empty one removes the factory.
    GameApplication::set_first_scene_factory([] { return nullptr; });
    eng::RefPtr<eng::Scene> fallback(GameApplication::of_create_first_scene());
    EXPECT_EQ(fallback->name(), GameApplication::kPlaceholderSceneName);
    GameApplication::set_first_scene_factory(nullptr);
    EXPECT_FALSE(GameApplication::has_first_scene_factory());
}

// A window set before the launch keeps its title, where a launch without one makes "My Game".
TEST_F(GameApplicationTest, LaunchKeepsAnExistingWindow) {
    eng::GLView* view = eng::GLView::make("host window");
    eng::director().set_view(view);
    GameApplication app;
    EXPECT_TRUE(app.on_launch_finished());
    EXPECT_EQ(eng::director().view(), view);
    EXPECT_EQ(eng::director().view()->title(), "host window");
}

TEST_F(GameApplicationTest, BackgroundPausesAndForegroundResumesTheMusic) {
    GameApplication app;
    ASSERT_EQ(eng::run_application(app, 1), 0);
    eng::audio().play_music("music/bg.mp3");
    // Set after the launch, since the first scene starts the hub up and the value has to hold when
    // the foreground call reads it.
    hub->music_on = true;

    eng::enter_background(app);
    EXPECT_FALSE(eng::director().animating());
    EXPECT_TRUE(eng::audio().music_paused());

    eng::enter_foreground(app);
    EXPECT_TRUE(eng::director().animating());
    EXPECT_TRUE(eng::audio().is_music_playing());
    EXPECT_EQ(app.foreground_count, 1);
}

// Two round trips show that the setting is respected each time. The foreground count still rises
// to 2 and animation resumes, so only the music depends on music_on.
TEST_F(GameApplicationTest, ForegroundLeavesTheMusicPausedWhenMusicIsOff) {
    GameApplication app;
    ASSERT_EQ(eng::run_application(app, 1), 0);
    eng::audio().play_music("music/bg.mp3");
    hub->music_on = false;
    eng::enter_background(app);
    eng::enter_foreground(app);
    eng::enter_background(app);
    eng::enter_foreground(app);
    EXPECT_TRUE(eng::director().animating());
    EXPECT_TRUE(eng::audio().music_paused());
    EXPECT_EQ(app.foreground_count, 2);
    // The log has one pause for each trip to the background, even though the music was already
    // paused the second time, and no resume entry at all.
    EXPECT_EQ(eng::audio().music_log(),
              (std::vector<std::string>{"play:music/bg.mp3", "pause", "pause"}));
}

}  // namespace
