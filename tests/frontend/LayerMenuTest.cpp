// The home page: the loading bar and the order of the preload, ready (buttons, music, the
// policy group, the shown counter, the skeletons in the hub), the server login checks, the
// play button's road into the first level or to the map, the hidden test switch, the back
// key, and the developer tools' forwarding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DialogBase.h"
#include "core/EventTracker.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/DialogAccount.h"
#include "frontend/HomeDeveloperTools.h"
#include "frontend/LayerMenu.h"
#include "level/LevelList.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/skeleton/SkeletonData.h"
#include "scene/MapScene.h"
#include "tests/core/HubFixture.h"

namespace {

// Length of one frame at 60 frames a second. The engine acts on frame boundaries, so a measured
// time can differ from the planned one by up to this much, and the tests use it as their
// tolerance.
constexpr double kFrame = 1.0 / 60;

// Runs a real LayerMenu against the test's own hub and an engine clock that moves only when a test
// steps it. Tests prepare assets, storage and Java answers first, then open the page, step time
// and look at the nodes, the audio log and the recorded Java calls. What is written after open()
// may come too late for the page to see.
class LayerMenuTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // tov_game is a global pointer, so its old value is kept here and put back in TearDown.
        // Otherwise the next test would find a pointer to a hub that belonged to this one.
        saved_hub_ = tov_game;
        tov_game = g = hub.get();
        set_screen(1080, 1920);
        // The clock starts at 10 rather than 0, so times have to be taken relative to the creation
        // of the page, as step() and the preload test do.
        eng::clock().set_now(10);
        // Most tests need no preloading: ready comes 1.01 s after creation.
        write_asset(LayerMenu::kPreloadList, "");
    }
    void TearDown() override {
        // The engine is reset while tov_game still points to this test's hub, so whatever the
        // reset tears down meets the hub it was built with.
        eng::reset_engine();
        // The map factory and the developer tools outlive a test, and the tests register lambdas
        // that capture their own locals by reference. Left in place, these would be called later
        // with dangling references.
        map_scene::set_factory(nullptr);
        home_developer_tools() = {};
        tov_game = g = saved_hub_;
        HubTest::TearDown();
    }

    // The home page's scene run as the first scene; its layer.
    LayerMenu* open() {
        eng::director().run_with_scene(LayerMenu::createScene());
        // The layer is looked up by name in the running scene. The check is an EXPECT because
        // gtest allows ASSERT only in functions that return void, so a caller can still receive
        // null.
        menu = eng::as<LayerMenu>(eng::director().running_scene()->child_by_name(LayerMenu::kNodeName));
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // Opens the page and goes just past its ready time of 1.01 s. This holds only for an empty
    // preload list, as SetUp writes it; with sounds or pictures listed, ready comes later and the
    // check on the play button fails.
    LayerMenu* open_ready() {
        open();
        step(1.05);
        EXPECT_TRUE(shown(LayerMenu::kButtonPlay));
        return menu;
    }
    // step_to takes an absolute time, so the wait is added to the present one. Waits therefore add
    // up: step(1.05) and then step(4.9) end 5.95 s after the start.
    void step(double seconds) { eng::director().step_to(eng::clock().now() + seconds); }

    eng::Node* find(const std::string& name) const { return TUI::of_find_by_name(menu, name); }
    // A node that does not exist counts as not shown. EXPECT_FALSE(shown(...)) therefore cannot
    // tell a hidden node from a missing one; the tests that check a hidden node also expect it
    // shown in another state.
    bool shown(const std::string& name) const {
        eng::Node* n = find(name);
        return n != nullptr && n->visible();
    }
    void press(const std::string& name) {
        eng::Node* button = find(name);
        // A failed ASSERT leaves press() only, not the test that called it, so the test goes on
        // without the tap having happened.
        ASSERT_NE(eng::as<eng::ui::Button>(button), nullptr) << name;
        eng::ui::tap(button);
    }
    eng::ui::LoadingBar* bar() const { return eng::as<eng::ui::LoadingBar>(find(LayerMenu::kLoadingBar)); }

    // The saved progress of set "001" with every level up to `last_passed_index` passed, in a
    // list of `levels` levels.
    void progress(int last_passed_index, int levels = 40) {
        // Writes a level configuration that holds nothing but the count. The list built from it
        // has to have more entries than last_passed_index, since the loop below indexes without a
        // check.
        write_asset("screen/guanqia_config/model_001", "[level_count]" + std::to_string(levels) + "[level_count]\n");
        LevelList list("001");
        list.of_init_from_asset();
        // The bound is an index, not a count: progress(5) marks indices 0 to 5, which are levels 1
        // to 6, and progress(-1) marks none but still saves.
        for (int i = 0; i <= last_passed_index; ++i) {
            list.entries[static_cast<std::size_t>(i)].unlocked = true;
            list.entries[static_cast<std::size_t>(i)].stars = 1;
            list.entries[static_cast<std::size_t>(i)].best_score = 10;
        }
        // The local list is gone after this call, so the progress reaches the page through the
        // saved data alone. Callers therefore run progress() before they open the page.
        list.of_save_progress();
    }

    // Does not own the layer. It is valid while the scene from the last open() lives; a test that
    // looks at the layer after a scene change has to hold a RefPtr to it.
    LayerMenu* menu = nullptr;

private:
    TovGame* saved_hub_ = nullptr;
};

// ---- the preload ------------------------------------------------------------------------

TEST_F(LayerMenuTest, TheLoadingBarShowsEachStepsShareBeforeItsWorkSoundsFirstThenSheetsThenSkeletons) {
    std::string sounds;
    // Ten sounds and the five sheets below make 15 preload steps, which is where the 15 in the
    // expected bar values comes from.
    for (int i = 0; i < 10; ++i) sounds += "s" + std::to_string(i) + ".mp3\n";
    // One frame of each sheet tells when it is loaded.
    const std::vector<std::pair<std::string, std::string>> sheets = {
        {"pic/game_map", "map_cell_1.png"},       {"pic/game_symbol", "f0.png"},
        {"pic/game_obstacle", "stone1.png"},      {"pic/game_target", "target_line.png"},
        {"pic/ui_common", "effect_progressing.png"}};
    std::string pictures;
    // Each picture line gets a leading space, a carriage return and an empty line after it. A
    // picture_total of 5 then shows that blank lines are not counted, and the sheets loading shows
    // that the names are trimmed.
    for (const auto& sheet : sheets) pictures += " " + sheet.first + "\r\n\n";
    write_asset(LayerMenu::kPreloadList, "[sound]\n" + sounds + "[sound]\n[picture]\n" + pictures + "[picture]\n");

    const double created = eng::clock().now();
    open();
    EXPECT_EQ(menu->sound_total, 10);
    EXPECT_EQ(menu->picture_total, 5);

    struct Step {
        std::string what;
        double at;
        float bar;
    };
    std::vector<Step> steps;
    std::size_t sounds_done = 0, sheets_done = 0;
    bool skeletons = false;
    double ready_at = -1;
    // The limit of 4 s ends the loop if the page never becomes ready. ready_at then stays -1, and
    // the last check of the test fails instead of the test hanging.
    while (eng::clock().now() < created + 4 && ready_at < 0) {
        // Time moves one frame per round, so the bar is read in the same frame in which a step's
        // result appears. A longer step would blur several values together.
        eng::director().step_frames(1);
        const double now = eng::clock().now();
        if (eng::audio().preloaded().size() > sounds_done)
            steps.push_back({eng::audio().preloaded()[sounds_done++], now, bar()->percent()});
        // Only the next sheet in the expected order is looked for. One loaded ahead of its turn is
        // recorded late, so the gaps checked below would no longer fit.
        if (sheets_done < sheets.size() && eng::sprite_frames().has_frame(sheets[sheets_done].second))
            steps.push_back({sheets[sheets_done++].first, now, bar()->percent()});
        // The skeletons stay set once they are loaded, so the flag keeps them from being recorded
        // again in every later frame.
        if (!skeletons && hub->symbol_skeleton) {
            skeletons = true;
            steps.push_back({"skeletons", now, bar()->percent()});
        }
        if (shown(LayerMenu::kButtonPlay)) ready_at = now;
    }

    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("quillopaz_sound/s" + std::to_string(i) + ".mp3");
    for (const auto& sheet : sheets) expected.push_back(sheet.first);
    expected.push_back("skeletons");
    // The sizes have to agree before the loop, which uses one index for both lists.
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(steps[k].what);
        // The bar shows the share of the steps finished before this one. Step 3 (s3.mp3) sees 20,
        // step 10 (the first sheet) about 66.7, and step 15 (the skeletons) 100.
        EXPECT_EQ(steps[k].what, expected[k]);
        // 0 at the first step, then 100/15 more at each.
        EXPECT_NEAR(steps[k].bar, 100.0f * static_cast<float>(k) / 15, 1e-3);
        if (k == 0) {
            EXPECT_NEAR(steps[k].at - created, 1, kFrame + 1e-6);
            continue;
        }
        // The wait belongs to the step before it. The first sheet (k = 10) follows the last sound,
        // so it still comes after a sound gap; the picture gap starts at k = 11 and also leads to
        // the skeletons at k = 15.
        const double gap = k <= 10 ? LayerMenu::kSoundStepSeconds : LayerMenu::kPictureStepSeconds;
        EXPECT_NEAR(steps[k].at - steps[k - 1].at, gap, kFrame + 1e-6);
    }
    // The play button comes in the frame after the skeletons.
    EXPECT_NEAR(ready_at - steps.back().at, kFrame, 1e-6);
}

TEST_F(LayerMenuTest, WithoutAPreloadListTheSkeletonsComeOneSecondAfterCreationAndTheBarIsLeftAlone) {
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no list" : "empty list");
        // In the "no list" round the asset exists but has neither a sound nor a picture section.
        // Both rounds must behave alike.
        write_asset(LayerMenu::kPreloadList, missing ? "[other]x[other]" : "");
        eng::audio().reset();
        // Both rounds share one hub, so the skeletons of the first round would otherwise make the
        // second one pass at once.
        hub->symbol_skeleton = nullptr;
        open();
        // A value that no preload share would leave behind here, so any write to the bar by the
        // page shows up in the check at the end.
        bar()->set_percent(42);
        // The three waits end at 0.97, 1.02 and 1.04 s. The skeletons must come between the first
        // two, and the play button by the third.
        step(0.97);
        EXPECT_EQ(hub->symbol_skeleton, nullptr);
        step(0.05);
        EXPECT_NE(hub->symbol_skeleton, nullptr);
        step(0.02);
        EXPECT_TRUE(shown(LayerMenu::kButtonPlay));
        EXPECT_EQ(bar()->percent(), 42);
        EXPECT_TRUE(eng::audio().preloaded().empty());
        // open() runs its scene as the first one, so every round ends the director before the next
        // begins.
        eng::director().end();
    }
}

TEST_F(LayerMenuTest, ReadyShowsPlayAndPolicyStartsTheMusicAndCountsTheHomePageFiveSecondsLater) {
    // Half the size that SetUp uses, set before the page is built, so that the position of the
    // policy group is checked on a screen other than the default.
    set_screen(540, 960);
    write_storage(LayerMenu::kShownCountFile, "41");
    open();
    EXPECT_EQ(menu->name(), "layer_menu_current");
    EXPECT_EQ(eng::director().running_scene()->name(), LayerMenu::kSceneName);
    EXPECT_EQ(hub->level_model_id, "001");  // the hub's start-up ran
    EXPECT_EQ(hub->event_tracker->page, "home");
    for (const char* hidden : {LayerMenu::kButtonPlay, LayerMenu::kButtonAccount, LayerMenu::kButtonPolicy})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown(LayerMenu::kLoadingFrame));

    step(1.05);
    EXPECT_TRUE(shown(LayerMenu::kButtonPlay));
    EXPECT_TRUE(shown(LayerMenu::kButtonPolicy));
    EXPECT_FALSE(shown(LayerMenu::kLoadingFrame));
    EXPECT_FALSE(shown(LayerMenu::kButtonAccount));  // no server account
    // The policy group sits at the top of the usable screen, in the scaled layout's space.
    eng::Node* group = find(LayerMenu::kButtonPolicy)->parent();
    // usable_height is in screen units, while the group's y lies inside the scaled layout.
    // Dividing by ui_scale turns the one into the other.
    EXPECT_NEAR(group->y(), hub->usable_height / hub->ui_scale, 1e-3);
    EXPECT_EQ(eng::audio().music_log(), (std::vector<std::string>{"play:quillopaz_sound/music_menu.mp3"}));
    EXPECT_TRUE(eng::audio().music_loops());
    EXPECT_EQ(java->count(LayerMenu::kJavaInputAge), 1u);
    // The four skeleton data sets, each from its own files.
    const std::pair<skel::SkeletonData*, const char*> skeletons[] = {
        {hub->symbol_skeleton.get(), "spine/spine_symbol.json"},
        {hub->snowman_skeleton.get(), "spine/snowman.skel"},
        {hub->girl_skeleton.get(), "spine/QTV_girl.skel"},
        {hub->panda_skeleton.get(), "spine/panda.json"}};
    for (const auto& [data, file] : skeletons) {
        ASSERT_NE(data, nullptr) << file;
        EXPECT_EQ(data->skeleton_file(), file);
    }

    // This ends 5.95 s after creation. Ready came a little after 1.01 s, so its five seconds are
    // not over yet; the 0.2 s that follow lead to 6.15 s, past them, and the stored 41 becomes 42.
    step(4.9);
    EXPECT_EQ(read_storage(LayerMenu::kShownCountFile), "41");
    step(0.2);
    EXPECT_EQ(read_storage(LayerMenu::kShownCountFile), "42");
}

TEST_F(LayerMenuTest, MusicSwitchedOffStaysOff) {
    // The setting has to be in storage before the page opens. An empty music log then means the
    // music was never started, not that it was started and stopped.
    write_storage("ib_music", "false");
    open_ready();
    EXPECT_TRUE(eng::audio().music_log().empty());
}

// ---- the server login -------------------------------------------------------------------

TEST_F(LayerMenuTest, TheLoginIsCheckedThreeTimesShortIdsLogInAndTheHundredthLevelLooksAtTheServer) {
    struct Case {
        const char* name;
        const char* user_id;  // null: the Java part has no such method
        int last_passed;      // index
        const char* server_progress;
        std::size_t logins, progress_asked, progress_saved;
        bool account;
    };
    // The limits are tried from both sides. An id of 3 characters still leads to a login and one
    // of 4 does not; last passed index 98 leaves the server alone and 99, the hundredth level,
    // asks it. The 3-character row has all 120 levels passed, which shows that without a valid id
    // the progress is not looked at.
    const Case cases[] = {
        {"no method", nullptr, 5, "", 3, 0, 0, false},
        {"empty id", "", 5, "", 3, 0, 0, false},
        {"3 characters", "abc", 119, "", 3, 0, 0, false},
        {"4 characters", "abcd", 5, "", 0, 0, 0, true},
        {"98 passed", "abcd", 98, "", 0, 0, 0, true},
        // Each check asks once; the sync that follows asks again for the server's level.
        {"99 passed, no server progress", "abcd", 99, "", 0, 6, 3, true},
        {"99 passed, server progress", "abcd", 99, "[level]20[level]", 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the counts and answers of the previous case; the missing method of the first one
        // would otherwise carry over.
        java->reset();
        if (c.user_id == nullptr) java->set_missing("of_server_get_userid");
        else java->answer_text("of_server_get_userid", c.user_id);
        java->answer_text("of_server_get_mainlevel_progress", c.server_progress);
        // The list has 120 levels so that the highest index in the table, 119, still fits.
        progress(c.last_passed, 120);
        open();
        step(1.05);
        EXPECT_EQ(java->count(LayerMenu::kJavaLogin), c.logins == 0 ? 0u : 1u);
        EXPECT_EQ(shown(LayerMenu::kButtonAccount), c.account);
        // The times reached are 1.05, 3.95, 4.15 and 7.15 s after creation. The first check comes
        // with ready and the others three seconds apart, so 3.95 still sees one login, 4.15 two
        // and 7.15 three.
        step(2.9);
        EXPECT_EQ(java->count(LayerMenu::kJavaLogin), c.logins == 0 ? 0u : 1u);
        step(0.2);
        EXPECT_EQ(java->count(LayerMenu::kJavaLogin), c.logins == 0 ? 0u : 2u);
        step(3);
        EXPECT_EQ(java->count(LayerMenu::kJavaLogin), c.logins);
        EXPECT_EQ(java->count("of_server_get_mainlevel_progress"), c.progress_asked);
        EXPECT_EQ(java->count("of_server_save_mainlevel_progress"), c.progress_saved);
        if (c.progress_saved > 0) {
            // Last passed index 99 is level 100, and the text sent names the level after it, 101.
            EXPECT_EQ(java->last("of_server_save_mainlevel_progress").text, "[level]101[level]\r\n");
        }
        step(10);
        EXPECT_EQ(java->count(LayerMenu::kJavaLogin), c.logins);  // three checks, no more
        eng::director().end();
    }
}

// ---- play -------------------------------------------------------------------------------

TEST_F(LayerMenuTest, PlayClosesTheCurtainOnceAndANewPlayerGoesStraightIntoTheFirstLevel) {
    progress(-1);
    open_ready();
    press(LayerMenu::kButtonPlay);
    EXPECT_FALSE(eng::as<eng::ui::Button>(find(LayerMenu::kButtonPlay))->enabled());
    EXPECT_NE(menu->child_by_name("node_loading_help"), nullptr);
    // The curtain takes a second, so a player can press again before the scene changes. The count
    // below shows that the second press adds no second curtain.
    press(LayerMenu::kButtonPlay);  // disabled: nothing
    std::size_t curtains = 0;
    for (eng::Node* child : menu->children()) curtains += child->name() == "node_loading_help" ? 1 : 0;
    EXPECT_EQ(curtains, 1u);

    // The scene must still be the home page at 0.95 s and be replaced by 1.05 s, which places the
    // change about one second after the press.
    step(0.95);
    EXPECT_EQ(eng::director().running_scene()->name(), LayerMenu::kSceneName);
    // The scene change releases the home page. This reference keeps the layer alive so that its
    // children can still be looked at afterwards.
    eng::RefPtr<LayerMenu> keep(menu);
    step(0.1);
    eng::Scene* next = eng::director().running_scene();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->child_by_name("layer_game_current"), nullptr);
    // One scene means that the home page was replaced and not left on the stack below the level.
    EXPECT_EQ(eng::director().scene_count(), 1u);
    EXPECT_EQ(hub->level, 1);
    EXPECT_EQ(hub->message, "");
    EXPECT_TRUE(keep->children().empty());  // the home page dropped its nodes
    const std::vector<std::string> sounds = eng::audio().effect_paths();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), LayerMenu::kSoundButton), sounds.end());
}

TEST_F(LayerMenuTest, APlayerWithAPassedLevelGoesToTheMapThroughItsSeam) {
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "a map registered" : "no map registered");
        // Index 0 passed is the smallest progress that leads to the map and not straight into the
        // first level.
        progress(0);
        eng::Scene* map = nullptr;
        if (registered)
            map_scene::set_factory([&map] {
                map = eng::Scene::make();
                map->set_name("map");
                return map;
            });
        // The hub is shared by both rounds, so an old message would hide a page that fails to
        // write its own.
        hub->message.clear();
        open_ready();
        press(LayerMenu::kButtonPlay);
        step(1.05);
        eng::Scene* next = eng::director().running_scene();
        ASSERT_NE(next, nullptr);
        // Without a map the seam's empty stand-in takes the player (and nothing clears the
        // message, which the map would).
        EXPECT_EQ(next->name(), registered ? "map" : map_scene::kMissingSceneName);
        if (registered) {
            EXPECT_EQ(next, map);
        }
        EXPECT_EQ(hub->message, LayerMenu::kMessageToMap);
        EXPECT_EQ(hub->level_model_id, "001");
        eng::director().end();
        // The factory captures this round's map variable by reference, so it has to go before the
        // variable does.
        map_scene::set_factory(nullptr);
    }
}

// ---- the other buttons and keys -----------------------------------------------------------

TEST_F(LayerMenuTest, OnlyTheThirtiethPressOfTheHiddenSwitchTurnsTheTestSwitchesOn) {
    open_ready();
    ASSERT_TRUE(shown(LayerMenu::kButtonUnlockTest));
    struct Case {
        int presses;  // in all
        bool on;
    };
    // The counts are totals, not presses per case: the loop runs on the page's own counter, so the
    // cases add 29 presses, then one, then one more.
    for (const Case& c : {Case{29, false}, Case{30, true}, Case{31, false}}) {
        SCOPED_TRACE(c.presses);
        while (menu->unlock_taps < c.presses) press(LayerMenu::kButtonUnlockTest);
        EXPECT_EQ(hub->force_unlock_all != 0, c.on);
        EXPECT_EQ(hub->test_mode != 0, c.on);
        EXPECT_EQ(eng::director().display_stats(), c.on);
        // What the 30th turned on is put back, so that the 31st shows it does nothing.
        hub->force_unlock_all = hub->test_mode = 0;
        eng::director().set_display_stats(false);
    }
}

TEST_F(LayerMenuTest, BackOrBackspaceAlwaysAsksTheJavaPartToExitOnceReady) {
    open();
    eng::events().key(eng::KeyCode::back);
    EXPECT_EQ(java->count(LayerMenu::kJavaExit), 0u);  // not listening yet
    step(1.05);
    eng::events().key(eng::KeyCode::back);
    EXPECT_EQ(java->count(LayerMenu::kJavaExit), 1u);
    eng::events().key(eng::KeyCode::backspace);
    EXPECT_EQ(java->count(LayerMenu::kJavaExit), 2u);
    eng::events().key(eng::KeyCode::enter);
    EXPECT_EQ(java->count(LayerMenu::kJavaExit), 2u);
    // Also with the account dialog open.
    menu->on_account();
    ASSERT_EQ(hub->open_dialog_count, 1);
    eng::events().key(eng::KeyCode::back);
    EXPECT_EQ(java->count(LayerMenu::kJavaExit), 3u);
}

TEST_F(LayerMenuTest, TheAccountButtonOpensTheAccountDialogAndThePolicyButtonThePolicy) {
    // Six characters are enough to count as a server account, which makes the account button
    // visible. The answer has to be set before the page opens.
    java->answer_text("of_server_get_userid", "u12345");
    open_ready();
    press(LayerMenu::kButtonPolicy);
    EXPECT_EQ(java->count(LayerMenu::kJavaPolicy), 1u);
    press(LayerMenu::kButtonAccount);
    DialogAccount* dialog = nullptr;
    for (eng::Node* child : menu->children())
        if (auto* d = dynamic_cast<DialogAccount*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->local_z(), LayerMenu::kAccountDialogZ);
    EXPECT_EQ(dialog->owner, menu);
    EXPECT_EQ(dialog->listener, nullptr);
}

TEST_F(LayerMenuTest, TheDeveloperMethodsCallWhatIsRegisteredAndNothingElse) {
    open_ready();
    // Nothing registered: nothing happens.
    menu->of_dump_level_features();
    menu->of_pack_level_files();
    menu->of_shuffle_level_order();
    menu->of_capture_screen(3);
    menu->of_show_garden_test();

    std::vector<std::string> calls;
    HomeDeveloperTools& tools = home_developer_tools();
    tools.features = [&] { calls.push_back("features"); };
    tools.pack = [&] { calls.push_back("pack"); };
    tools.shuffle = [&] { calls.push_back("shuffle"); };
    // The tool receives the calling layer by reference. Its address is compared with menu, so "
    // home" is added only if the page handed over itself.
    tools.screenshots = [&](LayerMenu& home, int index) {
        calls.push_back("screenshots " + std::to_string(index) + (&home == menu ? " home" : ""));
    };
    tools.garden_map = [&](LayerMenu& home) { calls.push_back(std::string("garden") + (&home == menu ? " home" : "")); };
    menu->of_dump_level_features();
    menu->of_pack_level_files();
    menu->of_shuffle_level_order();
    menu->of_capture_screen(3);
    menu->of_show_garden_test();
    // The whole list is compared, so an extra call, a wrong order or a call left over from the
    // unregistered round would fail too.
    EXPECT_EQ(calls, (std::vector<std::string>{"features", "pack", "shuffle", "screenshots 3 home", "garden home"}));
}

}  // namespace
