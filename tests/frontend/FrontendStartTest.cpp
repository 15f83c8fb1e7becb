// The front end's start-up: after frontend_install() the application's first scene is the
// home page, each of the level scene's openers makes the real dialog or panel, the map scene
// is the level map and the coin bar the top bar; frontend_uninstall() takes it all back.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameApplication.h"
#include "frontend/DialogRankResult.h"
#include "frontend/DialogTreasureExit.h"
#include "frontend/DialogTreasureShow.h"
#include "frontend/FrontendStart.h"
#include "frontend/LayerMenu.h"
#include "frontend/LayerStageMap.h"
#include "frontend/PanelSnowman.h"
#include "frontend/PanelTopBar.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "scene/DialogLevelStart.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/EventDialogs.h"
#include "scene/MapScene.h"
#include "tests/frontend/FrontendDialogFixture.h"

namespace {

// Checks that installing the front end connects the factories that the core and the scene code
// call without knowing the concrete classes. The first test calls each opener directly, checks the
// real type, parent, order and listener of what it gets, then uninstalls and expects null from the
// same openers. The second takes the whole path: launch, home page, preloading, a tap on play,
// level one. Both rely on process-wide registrations, which TearDown takes back.
class FrontendStartTest : public frontendtest::FrontendDialogTest {
protected:
    void TearDown() override {
        // The application goes first, then the registrations, then the fixture's own world.
        // Uninstalling here also covers a test that a failed ASSERT ended early; after the first
        // test it runs a second time.
        game_application_release();
        frontend_uninstall();
        FrontendDialogTest::TearDown();
    }
};

TEST_F(FrontendStartTest, AfterTheInstallTheFirstSceneIsTheHomePageAndEveryOpenerMakesTheRealDialog) {
    frontend_install();
    frontend_install();  // twice registers the same

    eng::RefPtr<eng::Scene> first(GameApplication::of_create_first_scene());
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->name(), LayerMenu::kSceneName);
    EXPECT_NE(eng::as<LayerMenu>(first->child_by_name(LayerMenu::kNodeName)), nullptr);

    // A reference to the shared table and not a copy, so the calls after the uninstall below see
    // the emptied entries.
    const EventDialogs& openers = event_dialogs();
    DialogBase* exit = openers.open_treasure_exit(layer, 999, layer);
    // The opener returns only a DialogBase, so the cast is what tells the real dialog from any
    // other.
    ASSERT_NE(dynamic_cast<DialogTreasureExit*>(exit), nullptr);
    EXPECT_EQ(exit->parent(), layer);
    EXPECT_EQ(exit->local_z(), 999);
    EXPECT_EQ(exit->listener, layer);

    DialogBase* show = openers.open_treasure_show(layer, 998, nullptr);
    ASSERT_NE(dynamic_cast<DialogTreasureShow*>(show), nullptr);
    EXPECT_EQ(show->parent(), layer);
    EXPECT_EQ(show->local_z(), 998);
    EXPECT_EQ(show->listener, nullptr);

    // The caller owns the panel through the unique_ptr, while its root node hangs on the layer.
    std::unique_ptr<SnowmanPanel> panel = openers.make_snowman_panel(layer);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->root(), nullptr);
    EXPECT_EQ(panel->root()->parent(), layer);
    EXPECT_EQ(panel->root()->local_z(), PanelSnowman::kZ);
    EXPECT_NE(TUI::of_find_by_name(panel->root(), PanelSnowman::kNodeBuilding), nullptr);
    // At stage 2 the first gift box is no longer visible, so the tap below uses the second.
    panel->of_set_stage(2, false);
    EXPECT_FALSE(TUI::of_find_by_name(panel->root(), "button_box0")->visible());
    // A gift box's tap reaches the panel: its tip shows.
    panel->on_box(1);
    eng::Node* box1 = TUI::of_find_by_name(panel->root(), "button_box1");
    EXPECT_TRUE(TUI::of_find_by_name(box1, PanelSnowman::kGiftTip)->visible());
    // Given up here, before the race result opens on the same layer and long before the uninstall.
    panel.reset();

    hub->message = DialogRankResult::kFromPanelFinish;
    DialogBase* race = openers.open_race_result(layer, 997, layer);
    ASSERT_NE(dynamic_cast<DialogRankResult*>(race), nullptr);
    EXPECT_EQ(race->parent(), layer);
    EXPECT_EQ(race->local_z(), 997);
    EXPECT_EQ(race->listener, layer);

    // The level map, made anew each time, and the coin bar inside a level-start dialog.
    eng::RefPtr<eng::Scene> map(map_scene::make());
    ASSERT_NE(map.get(), nullptr);
    EXPECT_NE(eng::as<LayerStageMap>(map->child_by_name(LayerStageMap::kNodeName)), nullptr);
    // The level-start dialog below is made for a level, so the hub gets its model and must have
    // started it first.
    hub->of_set_level_model("001");
    ASSERT_EQ(hub->of_start(0), 1);
    DialogLevelStart* start = DialogLevelStart::make(layer, 999, layer);
    ASSERT_NE(start, nullptr);
    // Looked up under the scene code's name for the bar and then cast to the front end's class:
    // this proves that the dialog got its bar from the installed factory.
    auto* coin_bar = eng::as<PanelTopBar>(TUI::of_find_by_name(start, EmbeddedTopBar::kName));
    ASSERT_NE(coin_bar, nullptr);
    EXPECT_EQ(coin_bar->host, start);
    // The dialog is host and listener at once; the cast picks its DialogListener base, the type
    // that the bar stores.
    EXPECT_EQ(coin_bar->host_listener, static_cast<DialogListener*>(start));
    // Inside another dialog the bar shows its coins but hides the group of other buttons.
    EXPECT_FALSE(TUI::of_find_by_name(coin_bar, PanelTopBar::kNodeOther)->visible());
    EXPECT_TRUE(TUI::of_find_by_name(coin_bar, PanelTopBar::kLabelCoins)->visible());

    frontend_uninstall();
    EXPECT_FALSE(map_scene::has_factory());
    EXPECT_FALSE(EmbeddedTopBar::has_factory());
    EXPECT_FALSE(GameApplication::has_first_scene_factory());
    // An opener without its registration gives null and does not fail, so callers have to be ready
    // for no dialog.
    EXPECT_EQ(openers.open_treasure_exit(layer, 999, layer), nullptr);
    EXPECT_EQ(openers.open_treasure_show(layer, 999, nullptr), nullptr);
    EXPECT_EQ(openers.make_snowman_panel(layer), nullptr);
    EXPECT_EQ(openers.open_race_result(layer, 999, layer), nullptr);
}

TEST_F(FrontendStartTest, TheApplicationLaunchedAfterTheInstallOpensTheHomePageWhosePlayLeadsANewPlayerIntoLevelOne) {
    frontend_install();
    // Must follow the install, because the application takes its first scene from the registered
    // factory.
    GameApplication* app = game_application_init(nullptr);
    ASSERT_EQ(eng::run_application(*app, 1), 0);
    eng::Scene* home = eng::director().running_scene();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->name(), LayerMenu::kSceneName);
    auto* menu = eng::as<LayerMenu>(home->child_by_name(LayerMenu::kNodeName));
    ASSERT_NE(menu, nullptr);

    // The shipped preload list: its sounds and sheets, then the skeletons, then ready.
    step(6);
    EXPECT_NE(hub->symbol_skeleton, nullptr);
    eng::Node* play = TUI::of_find_by_name(menu, LayerMenu::kButtonPlay);
    ASSERT_NE(play, nullptr);
    // The play button has to be visible by now, since the tap is meant to be one that a player
    // could make.
    ASSERT_TRUE(play->visible());
    eng::ui::tap(play);
    step(1.1);
    // Asked for again, because the tap has replaced the running scene; `home`, `menu` and `play`
    // belong to the old one and are not used from here on.
    eng::Scene* level = eng::director().running_scene();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->child_by_name("layer_game_current"), nullptr);
    // A new player has no progress, so play skips the level map and starts level 1 directly.
    EXPECT_EQ(hub->level, 1);
    step(3);  // the level runs on
}

}  // namespace
