// The home page's developer methods reach the level tools the host registers: each writes
// its files into the writable folder, the screenshots capture the levels over the home page
// and the garden test map goes onto it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DeveloperTools.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/HomeDeveloperTools.h"
#include "frontend/LayerMenu.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Texture.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"
#include "tools/GardenTestMap.h"
#include "tools/LevelScreenshots.h"

namespace {

// Gives each test its own hub, a reset engine and a scratch writable folder, and puts the globals
// back afterwards.
class DeveloperToolsTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::reset_engine();
        eng::set_log_echo(false);
        // Kept so that TearDown can restore it; code under test reads the hub through both
        // `tov_game` and `g`, so the two are switched together.
        saved_hub_ = tov_game;
        hub_ = std::make_unique<TovGame>();
        tov_game = g = hub_.get();
    }
    void TearDown() override {
        // The registered tools live outside the fixture, so they are emptied here or the next test
        // would find them already installed.
        home_developer_tools() = {};
        // The globals leave the test's hub before it is destroyed, so they don't point at a freed
        // object while the engine is reset.
        tov_game = g = saved_hub_;
        hub_.reset();
        eng::reset_engine();
        eng::set_log_echo(true);
        TempWritableTest::TearDown();
    }
    std::unique_ptr<TovGame> hub_;
    TovGame* saved_hub_ = nullptr;
    eng::java::StandInScope java_;
};

TEST_F(DeveloperToolsTest, TheThreeLevelToolsAreRegisteredAndWriteTheirFiles) {
    install_developer_tools();
    HomeDeveloperTools& tools = home_developer_tools();
    struct Case {
        const char* name;
        // A reference into the registry, so the loop runs the very tools that were installed.
        const HomeDeveloperTools::Tool& tool;
        const char* file;  // a file it writes
    };
    const Case cases[] = {{"features", tools.features, "_mmm_sss_file_xxx_1269"},
                          {"pack", tools.pack, "level/guanqia_001_0001.level"},
                          {"shuffle", tools.shuffle, "_mmm_sss_file_xxx_1270"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT ends the test here, before an unregistered tool would be called.
        ASSERT_TRUE(c.tool);
        // Reads empty before the call and filled after it, which shows that this tool wrote the
        // file and not an earlier one.
        EXPECT_EQ(TF::read_string(c.file), "");
        c.tool();
        EXPECT_NE(TF::read_string(c.file), "");
    }
    // These two are checked for registration alone; the next test runs them, as they work on a
    // home page.
    EXPECT_TRUE(tools.screenshots);
    EXPECT_TRUE(tools.garden_map);
}

TEST_F(DeveloperToolsTest, TheHomePagesScreenshotsCaptureOverItAndItsGardenMapGoesOnIt) {
    install_developer_tools();
    eng::clock().set_now(10);
    eng::director().run_with_scene(LayerMenu::createScene());
    auto* home = eng::as<LayerMenu>(eng::director().running_scene()->child_by_name(LayerMenu::kNodeName));
    ASSERT_NE(home, nullptr);
    // The preload of the shipped list: sounds, then the sheets the level scene draws from.
    eng::director().step_to(eng::clock().now() + 5);
    ASSERT_NE(g->level_list, nullptr);
    const int count = static_cast<int>(g->level_list->entries.size());
    // The capture below starts from count - 2, which must not be negative.
    ASSERT_GE(count, 2);

    // The argument is the last level to leave out: with 10 levels it is 8, and pictures of 9 and
    // 10 are expected but none of 8.
    home->of_capture_screen(count - 2);
    eng::director().step_to(eng::clock().now() + 0.6);
    // While capturing, a second scene lies over the home page; once it is done, the same home
    // object must be running again.
    EXPECT_EQ(eng::director().scene_count(), 2u);
    eng::director().step_to(eng::clock().now() + 3);
    EXPECT_EQ(eng::director().scene_count(), 1u);
    EXPECT_EQ(eng::director().running_scene()->child_by_name(LayerMenu::kNodeName), home);
    for (int level : {count - 1, count}) {
        const std::string name = LevelScreenshots::of_get_file_name("001", level);
        eng::Image picture;
        EXPECT_TRUE(picture.load_file(eng::files::writable_path() + name)) << name;
        EXPECT_EQ(picture.width(), 1080) << name;
    }
    EXPECT_FALSE(eng::files::exists(eng::files::writable_path() +
                                    LevelScreenshots::of_get_file_name("001", count - 2)));

    home->of_show_garden_test();
    bool shown = false;
    // The map is recognised by its z-order together with a scroll view below it, so another child
    // at that z-order doesn't count.
    for (eng::Node* child : home->children())
        shown = shown || (child->local_z() == GardenTestMap::kLayoutZ &&
                          TUI::of_find_by_name(child, GardenTestMap::kScrollView) != nullptr);
    EXPECT_TRUE(shown);
}

}  // namespace
