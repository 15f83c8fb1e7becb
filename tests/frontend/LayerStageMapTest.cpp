// The level map: the button pictures, the page geometry, the buttons made for a window and
// the background pages under it, the marker's slide after a new unlock, the level-start
// dialog's answers (play opens the level without a second start dialog), the back key, a
// level that cannot start and an empty level list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/LayerStageMap.h"
#include "frontend/PanelTopBar.h"
#include "level/LevelList.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScrollView.h"
#include "scene/DialogLevelStart.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/EventDialogs.h"
#include "scene/LayerGame.h"
#include "scene/MapScene.h"
#include "tests/frontend/FrontendDialogFixture.h"

namespace {

using Pictures = LayerStageMap::ButtonPictures;

// Runs a LayerStageMap over the hub's level list. A test first shapes the list with use_levels(),
// passed_up_to() or entry(), then opens the map, which reads the list while it builds. Dialogs
// appear as children of the map layer, and a change of scene shows as current_map() returning null
// or another layer.
class LayerStageMapTest : public frontendtest::FrontendDialogTest {
protected:
    void SetUp() override {
        FrontendDialogTest::SetUp();
        // The tests open the map without going through the home page and its preload, so the
        // picture sheets are loaded here.
        for (const char* sheet : {"pic/game_map", "pic/game_symbol", "pic/game_obstacle", "pic/game_target",
                                  "pic/ui_common", "pic/hetu/hetu_particle"})
            TUI::of_add_cache(sheet);
        // Gives the hub the level list of set "001". Tests that do not call use_levels() work with
        // this list.
        hub->of_set_level_model("001");
        hub->doclear_first = false;
        // The map, the top bar and the event dialogs are reached through registered hooks that
        // outlive a test. They start empty here and are emptied again in TearDown, so no test
        // depends on what another one registered.
        map_scene::set_factory({});
        EmbeddedTopBar::set_factory({});
        event_dialogs() = {};
    }
    void TearDown() override {
        map_scene::set_factory({});
        EmbeddedTopBar::set_factory({});
        event_dialogs() = {};
        FrontendDialogTest::TearDown();
    }

    // A list of `count` levels (files of set "001" need not exist) with these boss levels.
    void use_levels(int count, const std::string& boss_lines = "") {
        // Replaces the hub's list, so references from entry() into the old one are no longer
        // valid. It has to run before the map is opened, which takes its buttons from the list.
        hub->level_list = std::make_unique<LevelList>("001");
        // Boss lines hold level numbers counted from 1, each with its own line end: "4\n" makes
        // the entry at index 3 a boss level.
        hub->level_list->of_init("[level_count]" + std::to_string(count) + "[level_count]\n[boss]\n" + boss_lines +
                                 "[boss]");
    }
    // Returns a reference into the hub's list, so tests change the entry in place. The index is
    // not checked.
    LevelEntry& entry(int index) { return hub->level_list->entries[static_cast<std::size_t>(index)]; }
    // Levels 0 .. last passed with these stars; the one after unlocked.
    void passed_up_to(int last, std::int64_t stars = 1) {
        for (int i = 0; i <= last; ++i) {
            entry(i).unlocked = true;
            entry(i).best_score = 100;
            entry(i).stars = stars;
        }
        // Touches the entry after the last passed one, so the list needs at least last + 2
        // entries. passed_up_to(9) passes indices 0 to 9 and unlocks 10.
        entry(last + 1).unlocked = true;
    }

    // A new map scene run, built (its build runs 0.02 s after creation).
    LayerStageMap* open_map() {
        eng::director().replace_scene(LayerStageMap::createScene());
        // The layer builds itself 0.02 s after creation. Before that it has no buttons and no
        // marker, so 0.03 s are stepped before it is handed out.
        step(0.03);
        LayerStageMap* map = current_map();
        EXPECT_NE(map, nullptr);
        return map;
    }
    static LayerStageMap* current_map() {
        eng::Scene* scene = eng::director().running_scene();
        // Null when the running scene is not a map. Tests use this to see that the map has been
        // left.
        return scene != nullptr ? eng::as<LayerStageMap>(scene->child_by_name(LayerStageMap::kNodeName)) : nullptr;
    }
    // The button vector has a slot for each level, but a slot stays null until scrolling brings
    // its level near the window. This gives the indices of the filled slots.
    static std::set<int> made(const LayerStageMap* map) {
        std::set<int> out;
        for (std::size_t i = 0; i < map->buttons.size(); ++i)
            if (map->buttons[i] != nullptr) out.insert(static_cast<int>(i));
        return out;
    }
    // Looks only at the direct children of the given node, where the map puts the dialog, and
    // returns null when there is none.
    static DialogLevelStart* level_start(const eng::Node* parent) {
        for (eng::Node* child : parent->children())
            if (auto* d = dynamic_cast<DialogLevelStart*>(child)) return d;
        return nullptr;
    }
    // A missing sprite gives a text that matches no picture name, so the comparison fails with a
    // readable message and no null is followed.
    static std::string frame_of(eng::Sprite* sprite) { return sprite != nullptr ? sprite->frame_name() : "(none)"; }
};

// ---- the rules ----

TEST_F(LayerStageMapTest, ButtonPicturesByLockStarsAndBoss) {
    struct Case {
        bool unlocked;
        std::int64_t stars;
        bool boss;
        Pictures pictures;
    };
    // Stars do not matter while a level is locked, and 1 and 3 stars give the same pictures. The
    // third picture is a lock in every row, because it is the one a disabled button shows.
    const Case cases[] = {
        {false, 0, false, {"m_button_lock.png", "m_button_lock.png", "m_button_lock.png"}},
        {false, 3, false, {"m_button_lock.png", "m_button_lock.png", "m_button_lock.png"}},
        {true, 0, false, {"m_button_star0_0.png", "m_button_star0_1.png", "m_button_lock.png"}},
        {true, 1, false, {"m_button_star1_0.png", "m_button_star1_1.png", "m_button_lock.png"}},
        {true, 3, false, {"m_button_star1_0.png", "m_button_star1_1.png", "m_button_lock.png"}},
        {false, 0, true, {"m_button_lock_boss.png", "m_button_lock_boss.png", "m_button_lock_boss.png"}},
        {true, 2, true, {"m_button_star1_0_boss.png", "m_button_star1_1_boss.png", "m_button_lock_boss.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " " + std::to_string(c.stars) + " " + std::to_string(c.boss));
        EXPECT_EQ(LayerStageMap::of_button_pictures(c.unlocked, c.stars, c.boss), c.pictures);
    }

    // On the map: 3 stars, 1 star, the current level without stars, a locked boss level.
    use_levels(40, "4\n");
    // Together with the boss line this gives one level of each kind: indices 0 and 1 passed, 2
    // unlocked without stars, and 3 (level 4) a locked boss level.
    passed_up_to(1);
    entry(0).stars = 3;
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    struct Shown {
        int index;
        const char* normal;
        bool enabled;
    };
    for (const Shown& s : {Shown{0, "m_button_star1_0.png", true}, Shown{1, "m_button_star1_0.png", true},
                           Shown{2, "m_button_star0_0.png", true}, Shown{3, "m_button_lock_boss.png", false}}) {
        SCOPED_TRACE(s.index);
        eng::MenuItemSprite* button = map->buttons[static_cast<std::size_t>(s.index)];
        // Only levels near the window have a button, so the slot is checked before it is used. The
        // four levels here lie at the bottom, where this map opens.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(frame_of(button->normal_sprite()), s.normal);
        EXPECT_EQ(button->enabled(), s.enabled);
        // A disabled button shows its lock picture, without the number.
        EXPECT_EQ(frame_of(button->shown_sprite()), s.enabled ? s.normal : "m_button_lock_boss.png");
    }
}

TEST_F(LayerStageMapTest, LevelsStandOnRepeatingPagesOf61Places) {
    // The shipped template: one page of 61 places inside the page.
    eng::RefPtr<eng::Node> positions(eng::ui::LayoutReader::create_node(LayerStageMap::kPositionLayout));
    eng::Node* places = TUI::of_find_by_name(positions.get(), LayerStageMap::kPositionRoot);
    ASSERT_NE(places, nullptr);
    ASSERT_GE(places->child_count(), 61u);
    // Every place must lie strictly between 0 and the page height. One outside would put its level
    // into the area of a neighbouring page once the template is repeated.
    for (const eng::Node* p : places->children()) {
        EXPECT_GT(p->y(), 0);
        EXPECT_LT(p->y(), LayerStageMap::PAGE_HEIGHT);
    }

    // 70 levels are more than the 61 places of one page, so the last nine stand on the second
    // page.
    use_levels(70);
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    // Level 62 stands at the first place of the second page.
    EXPECT_EQ(entry(61).map_x, entry(0).map_x);
    // Index 61 is 61 + 0, the first place of page 1. It has the x of level 1 and a y that is
    // larger by one page height, 19200.
    EXPECT_FLOAT_EQ(entry(61).map_y - entry(0).map_y, 19200);
    EXPECT_FLOAT_EQ(map->level_y[61], entry(61).map_y);
    EXPECT_EQ(entry(0).map_x, places->children()[0]->x());
    EXPECT_EQ(entry(0).map_y, places->children()[0]->y());
    // The sign and the container reach past the highest level.
    const float top = entry(69).map_y;
    // The sign stands 100 above the highest level and the container ends 400 above it, which
    // leaves 300 of room over the sign.
    EXPECT_FLOAT_EQ(TUI::of_find_by_name(map, LayerStageMap::kComingSoon)->y(), top + 100);
    EXPECT_FLOAT_EQ(map->scroll_view->inner_container_size().height, top + 400);
}

TEST_F(LayerStageMapTest, AnInnerPositionMakesTheButtonsNearItsWindowAndPagesFollowByWholePages) {
    // 200 levels fill three pages of 61 places and part of a fourth, so there are still levels to
    // show two pages further up.
    use_levels(200);
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    const std::set<int> at_start = made(map);
    EXPECT_EQ(at_start.count(0), 1u);
    EXPECT_EQ(at_start.count(10), 0u);
    // One node is taken from pair 0 and one of the other kind from pair 1, so the two checks below
    // cover both pairs and both kinds of background node.
    eng::Node* page0 = TUI::of_find_by_name(map, "node_effect_repeat0");
    eng::Node* page1 = TUI::of_find_by_name(map, "node_back_circle1");

    struct Case {
        float container_y;
        float page0_y;  // where pair 0 stands afterwards
    };
    // Across pages 0 and 1 the pages stay; two pages further they move by whole pages.
    for (const Case c : {Case{-19000, 0}, Case{-57400, 38400}}) {
        SCOPED_TRACE(c.container_y);
        // Buttons already made are kept when the window moves on. The expected set is therefore
        // what existed before plus what is near the new window.
        const std::set<int> before = made(map);
        map->scroll_view->set_inner_container_position({0, c.container_y});
        // The container moves down as the map scrolls up, so its y is negative and the lower edge
        // of the window is that value with the sign turned.
        const float bottom = -c.container_y;
        const float top = map->scroll_view->view_size().height - c.container_y;
        for (int i = 0; i < 200; ++i) {
            const float y = map->level_y[static_cast<std::size_t>(i)];
            // A button is made a little before its level enters the window: the margin is 50 at
            // both edges, and both limits are exclusive.
            const bool near = y > bottom - 50 && y < top + 50;
            EXPECT_EQ(map->buttons[static_cast<std::size_t>(i)] != nullptr, before.count(i) > 0 || near) << i;
        }
        EXPECT_FLOAT_EQ(page0->y(), c.page0_y);
        EXPECT_FLOAT_EQ(page1->y(), c.page0_y + 19200);
    }
    struct Window {
        float f, bottom, top, moved;
    };
    // The result is a position, not a distance: in these rows it is the start of the page that
    // holds the window's lower edge. From 38400, a window at 19100 brings the page back down to 0,
    // and one at 19250 keeps a page at 19200 where it is.
    for (const Window w : {Window{0, 100, 2020, 0}, Window{0, 19000, 20920, 0}, Window{0, 57400, 59320, 38400},
                           Window{38400, 19100, 21020, 0}, Window{19200, 19250, 21170, 19200}}) {
        SCOPED_TRACE(w.bottom);
        EXPECT_FLOAT_EQ(LayerStageMap::of_page_y(w.f, w.bottom, w.top), w.moved);
    }
}

TEST_F(LayerStageMapTest, ANewUnlockSlidesTheMarkerAndKeepsTheMapBusyFor3Point1Seconds) {
    use_levels(40);
    passed_up_to(9);
    hub->level_list->new_unlock = true;
    // open_map() is not used here because it steps further than the build. With 0.021 s the test
    // stands right behind the build, and the times below can be counted from there.
    eng::director().replace_scene(LayerStageMap::createScene());
    step(0.021);  // built
    LayerStageMap* map = current_map();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->marker, nullptr);
    // The build uses up the flag, so a map opened later does not repeat the slide.
    EXPECT_FALSE(hub->level_list->new_unlock);
    EXPECT_TRUE(map->busy);
    EXPECT_EQ(map->slide_index, 10);
    const eng::Vec2 from = map->buttons[9]->position() + LayerStageMap::kMarkerOffset;
    const eng::Vec2 to = map->buttons[10]->position() + LayerStageMap::kMarkerOffset;
    EXPECT_EQ(map->marker->position(), from);
    // Entry 10 is already unlocked in the list, but its button stays disabled until the marker has
    // arrived.
    EXPECT_FALSE(map->buttons[10]->enabled());

    // Presses wait for the slide.
    map->buttons[10]->activate();
    map->marker->activate();
    EXPECT_EQ(level_start(map), nullptr);

    step(1.45);
    // At 1.45 s the marker has not left the old level yet. It has to be on the new one by 2.55 s.
    EXPECT_EQ(map->marker->position(), from);
    step(1.0);  // 2.45 s
    EXPECT_FALSE(map->buttons[10]->enabled());
    step(0.1);  // 2.55 s: moved, the new level open
    EXPECT_EQ(map->marker->position(), to);
    EXPECT_TRUE(map->buttons[10]->enabled());
    // The map stays busy after the marker has arrived and the button is open. The checks at 3.05
    // and 3.15 s place the end of the busy time between them.
    EXPECT_TRUE(map->busy);
    step(0.5);  // 3.05 s
    EXPECT_TRUE(map->busy);
    step(0.1);  // 3.15 s
    EXPECT_FALSE(map->busy);
    map->marker->activate();
    EXPECT_NE(level_start(map), nullptr);
    // The marker starts the level it stands on. Levels are counted from 1 in the hub, so index 10
    // gives level 11.
    EXPECT_EQ(hub->level, 11);

    // The flag was cleared: the next map does not slide.
    LayerStageMap* again = open_map();
    EXPECT_FALSE(again->busy);
    // Opening another map replaced the first one, so its buttons can no longer be asked; the
    // position saved in "to" is compared instead.
    EXPECT_EQ(again->marker->position(), to);
}

TEST_F(LayerStageMapTest, ANewPlayerHasNoSlideEvenWithTheFlag) {
    use_levels(40);
    // Nothing is passed, so there is no earlier button from which the marker could slide. The flag
    // stays set in this case, unlike after a real slide.
    hub->level_list->new_unlock = true;
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->busy);
    EXPECT_TRUE(hub->level_list->new_unlock);
    EXPECT_EQ(map->marker->position(), map->buttons[0]->position() + LayerStageMap::kMarkerOffset);
}

TEST_F(LayerStageMapTest, PlayWritesTheHandOverAndOpensTheLevelWithoutASecondStartDialog) {
    passed_up_to(1);
    // Stands for a message left by the scene before. The map has to clear it while it builds, so
    // that it cannot be mistaken for a later hand-over.
    hub->message = "from_layermenu";
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(hub->message, "");
    EXPECT_NE(TUI::of_find_by_name(map, "panel_ui_tov_info"), nullptr) << "the top bar";

    eng::ui::tap(map->buttons[2]);
    DialogLevelStart* dialog = level_start(map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(hub->level, 3);

    // Answers other than play and closed are ignored; the dialog stays.
    map->doDialogAction(dialog, ACTION_AWARD_DONE);
    // A closed answer that comes without a dialog must also leave the open one alone.
    map->doDialogAction(nullptr, ACTION_START_CLOSED);
    EXPECT_TRUE(is_open(dialog, map));

    // The level recognises the hand-over by this text. The fixed length shows that the constant is
    // complete, so a shortened one cannot pass unnoticed.
    ASSERT_EQ(std::strlen(LayerGame::kMessageFromMap), 28u);
    // The press changes the scene before it returns, so map and dialog may no longer be used after
    // it.
    press(dialog, DialogLevelStart::kButtonPlay);
    EXPECT_EQ(current_map(), nullptr);
    eng::Scene* scene = eng::director().running_scene();
    auto* game = eng::as<LayerGame>(scene->child_by_name(LayerGame::kNodeName));
    ASSERT_NE(game, nullptr);
    // The game layer found the 28 characters whole and cleared them.
    EXPECT_FALSE(game->show_level_start);
    EXPECT_EQ(hub->message, "");
    // One second is waited so that a start dialog opened with a delay would be found as well.
    step(1);
    EXPECT_EQ(count_named(scene, DialogLevelStart::kDialogName), 0);

    // Leaving the level makes a new map, which builds itself again.
    map_scene::set_factory([] { return LayerStageMap::createScene(); });
    game->do_close(false);
    step(1.1);
    LayerStageMap* back = current_map();
    ASSERT_NE(back, nullptr);
    // The new layer exists before it is built, so its own 0.02 s have to pass before the marker
    // and the buttons can be checked.
    step(0.1);
    EXPECT_NE(back->marker, nullptr);
    EXPECT_EQ(back->buttons.size(), hub->level_list->entries.size());
}

TEST_F(LayerStageMapTest, ClosingTheStartDialogKeepsTheMap) {
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    map->marker->activate();
    DialogLevelStart* dialog = level_start(map);
    ASSERT_NE(dialog, nullptr);
    press(dialog, DialogLevelStart::kButtonClose);
    // The same pointer shows that the map was kept and not built anew. The 3 s that follow would
    // reveal a dialog that opens again later.
    EXPECT_EQ(current_map(), map);
    step(3);
    EXPECT_EQ(level_start(map), nullptr);
    EXPECT_EQ(hub->open_dialog_count, 0);
}

TEST_F(LayerStageMapTest, BackCallsTheJavaExitOnlyWithNoDialogOpen) {
    struct Case {
        bool dialog_open;
        eng::KeyCode key;
        std::size_t exits;
    };
    for (const Case c : {Case{false, eng::KeyCode::back, 1}, Case{false, eng::KeyCode::backspace, 1},
                         Case{false, eng::KeyCode::enter, 0}, Case{true, eng::KeyCode::back, 0},
                         Case{true, eng::KeyCode::backspace, 0}}) {
        SCOPED_TRACE(std::to_string(c.dialog_open) + " " + std::to_string(static_cast<int>(c.key)));
        java->clear_calls();
        // A dialog left open by the case before would still be counted here and keep the back key
        // from leaving.
        hub->open_dialog_count = 0;
        LayerStageMap* map = open_map();
        ASSERT_NE(map, nullptr);
        if (c.dialog_open) {
            map->marker->activate();
            ASSERT_NE(level_start(map), nullptr);
        }
        // On the map an open dialog holds the key back, unlike on the home page, where back asks
        // for the exit even with the account dialog open.
        eng::events().key(c.key);
        EXPECT_EQ(java->count("of_exit"), c.exits);
    }
}

TEST_F(LayerStageMapTest, ALevelThatCannotStartOpensNothing) {
    passed_up_to(1);
    // The entry stays unlocked, so its button can be pressed, but its level file does not exist.
    // The failure therefore comes from starting the level and not from a locked button.
    entry(2).path = "screen/guanqia_001/no_such_level.level";
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    // Kept to show that a failed start leaves the hub's chosen level as it was.
    const std::int64_t level_before = hub->level;
    map->buttons[2]->activate();
    EXPECT_EQ(level_start(map), nullptr);
    EXPECT_EQ(hub->open_dialog_count, 0);
    EXPECT_EQ(hub->level, level_before);
    // A level that starts still opens its dialog.
    map->buttons[1]->activate();
    EXPECT_NE(level_start(map), nullptr);
}

TEST_F(LayerStageMapTest, AnEmptyLevelListMakesNoButtonMarkerOrSlide) {
    use_levels(0);
    // The flag asks for a slide although there is no level to slide to. The build must get past
    // this without touching an entry.
    hub->level_list->new_unlock = true;
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->buttons.empty());
    EXPECT_EQ(map->marker, nullptr);
    EXPECT_FALSE(map->busy);
    // Longer than the 3.1 s of a slide, so its delayed steps would have run by now. The scroll
    // handler is then called directly to show that it copes with no levels at all.
    step(4);
    map->onScroll(map->scroll_view, eng::ui::ScrollEvent::scrolling);
    EXPECT_NE(TUI::of_find_by_name(map, "panel_ui_tov_info"), nullptr) << "the top bar";
}

TEST_F(LayerStageMapTest, TheSwitchesFlipMusicAndSoundAndTheirButtons) {
    LayerStageMap* map = open_map();
    ASSERT_NE(map, nullptr);
    // The switches are set after the map was built, so the buttons have to be brought in line with
    // them by the call below.
    hub->music_on = true;
    hub->sound_on = true;
    map->of_show_audio_buttons();
    // The switches sit in the setting panel, reached once it has opened.
    press(map, LayerStageMap::kButtonSetting);
    // The panel takes a moment to open, and its switches can be pressed only after that.
    step(0.3);
    EXPECT_TRUE(map->setting_open);
    // The button is named after the state it shows, not after what it does: pressing the "on"
    // button turns the music off, saves "false" and puts the other button in its place.
    press(map, LayerStageMap::kButtonMusicOn);
    EXPECT_FALSE(hub->music_on);
    EXPECT_EQ(read_storage(LayerStageMap::kMusicFile), "false");
    EXPECT_FALSE(map->button_music1->visible());
    EXPECT_TRUE(map->button_music2->visible());
    press(map, LayerStageMap::kButtonSoundOn);
    EXPECT_FALSE(hub->sound_on);
    EXPECT_EQ(read_storage(LayerStageMap::kSoundFile), "false");
    EXPECT_TRUE(map->button_sound2->visible());
    press(map, LayerStageMap::kButtonMusicOff);
    EXPECT_TRUE(hub->music_on);
    EXPECT_EQ(read_storage(LayerStageMap::kMusicFile), "true");
}

}  // namespace
