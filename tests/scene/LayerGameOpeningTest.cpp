// The level opening: which start dialog the layer chooses, the target panel closed by a tap
// or its timer into one level opening, the pre-level boosters turned into specials and used
// up, the start gift and the treasure box with the time they add before play, and a second
// ACTION_PLAY (or a late start-dialog answer) that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/DialogBase.h"
#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "events/Achievements.h"
#include "events/RankingRace.h"
#include "events/SevenDayLogin.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogLevelStart.h"
#include "scene/EventDialogs.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

// A start dialog of the front end as the fakes make it: no layout, closed at once.
class FakeStartDialog : public DialogBase {
public:
    bool of_init_ui() override { return true; }
};

enum Opener { kSnowman = 1, kRace = 2, kSevenDay = 4, kAll = 7 };

struct Specials {
    int rows = 0, columns = 0, bombs = 0, colour_bombs = 0;
    int total() const { return rows + columns + bombs + colour_bombs; }
};

class LayerGameOpeningTest : public LayerGameTest {
protected:
    void TearDown() override {
        event_dialogs() = {};
        LayerGameTest::TearDown();
    }

    // Fakes for the openers in `registered`; those also in `make_nothing` return null.
    // Each opening is logged as "<name> <z>" and its dialog kept in `event_dialog`.
    void register_openers(int registered, int make_nothing = 0) {
        auto fake = [this, make_nothing](int which, const char* name) -> EventDialogs::Opener {
            return [this, which, name, make_nothing](eng::Layer* parent, int z, DialogListener* listener) -> DialogBase* {
                opened.push_back(std::string(name) + " " + std::to_string(z));
                listeners.push_back(listener);
                if (make_nothing & which) return nullptr;
                event_dialog = DialogBase::make_dialog<FakeStartDialog>(parent, z, listener);
                return event_dialog;
            };
        };
        event_dialogs() = {};
        if (registered & kSnowman) event_dialogs().snowman_start = fake(kSnowman, "snowman");
        if (registered & kRace) event_dialogs().race_start = fake(kRace, "race");
        if (registered & kSevenDay) event_dialogs().seven_day = fake(kSevenDay, "seven_day");
    }

    // The live events' state for the chooser.
    void set_due(bool snowman, bool race, bool seven_day) {
        java->answer_long("of_get_weekday", 3);
        hub->snowman_event->next_open_time = snowman ? 0 : std::numeric_limits<std::int64_t>::max();
        hub->ranking_race->active = 0;
        hub->ranking_race->next_open_time = race ? 0 : std::numeric_limits<std::int64_t>::max();
        // No claim yet: today's box is due; a claim dated today (or later) leaves nothing.
        TF::write_string(SevenDayLogin::kFileName,
                         seven_day ? std::string()
                                   : TF::create_key(SevenDayLogin::kKeyLastBox, 1) +
                                         TF::create_key(SevenDayLogin::kKeyClaimDay, 99999999));
    }

    // Opens a level of the set under `number` (levels beyond the set play its last level).
    LayerGame* open_as_level(int number, bool from_map) {
        const int count = static_cast<int>(hub->level_list->entries.size());
        eng::srand(1);
        EXPECT_EQ(hub->of_start(std::min(number, count) - 1), 1);
        hub->level = number;
        if (from_map) hub->message = LayerGame::kMessageFromMap;
        eng::director().replace_scene(LayerGame::createScene());
        return current();
    }

    void set_tier(int tier) {
        const int counts[6] = {0, 1, 3, 6, 10, 15};
        TreasureStreak& streak = *hub->treasure_streak;
        streak.start_time = 0;
        streak.end_time = tier > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
        streak.streak_count = counts[tier];
        ASSERT_EQ(streak.of_get_tier(), tier);
    }

    static int level_start_dialogs(LayerGame* layer) {
        int n = 0;
        for (eng::Node* child : layer->children())
            if (auto* d = eng::as<DialogLevelStart>(child)) {
                ++n;
                EXPECT_EQ(d->local_z(), LayerGame::kLevelStartZ);
                EXPECT_EQ(d->listener, static_cast<DialogListener*>(layer));
            }
        return n;
    }

    static Specials specials() {
        Specials s;
        for (const auto& row : g->level_model->grid)
            for (const auto& cell : row) {
                if (!cell || !cell->is_board()) continue;
                if (cell->special == special_kind::row) ++s.rows;
                if (cell->special == special_kind::column) ++s.columns;
                if (cell->special == special_kind::bomb && cell->special_state == 1) ++s.bombs;
                if (cell->special == special_kind::same && cell->kind == cell_kind::holder) ++s.colour_bombs;
            }
        return s;
    }

    // Play has not started `seconds` - 0.05 from now and has 0.1 s later.
    void expect_start_after(LayerGame* layer, double seconds) {
        step(seconds - 0.05);
        EXPECT_FALSE(layer->started);
        step(0.1);
        EXPECT_TRUE(layer->started);
    }

    std::vector<std::string> opened;
    std::vector<DialogListener*> listeners;
    DialogBase* event_dialog = nullptr;
};

// The start dialog chosen on creation, and what follows its answer: the level-start dialog
// (from level 5 when the map has not shown it) or play at once.
TEST_F(LayerGameOpeningTest, TheChooserShowsOneStartDialogThenTheLevelStart) {
    struct Case {
        const char* name;
        int level;
        bool snowman, race, seven_day;  // due
        const char* language;
        bool from_map;
        int registered;
        int make_nothing;
        const char* first;  // "snowman", "race", "seven_day", "level_start" or "play"
    };
    const Case cases[] = {
        {"snowman from level 30", 30, true, false, true, "en", false, kAll, 0, "snowman"},
        {"snowman before race and seven-day", 50, true, true, true, "en", false, kAll, 0, "snowman"},
        {"no snowman below 30", 29, true, false, true, "en", false, kAll, 0, "seven_day"},
        {"race from level 50", 50, false, true, true, "en", false, kAll, 0, "race"},
        {"no race below 50", 49, false, true, false, "en", false, kAll, 0, "level_start"},
        {"no race in Chinese", 50, false, true, true, "zh", false, kAll, 0, "seven_day"},
        {"race not registered", 50, false, true, true, "en", false, kSnowman | kSevenDay, 0, "seven_day"},
        {"race opener makes nothing", 50, false, true, false, "en", false, kAll, kRace, "level_start"},
        {"seven-day from level 15", 15, false, false, true, "en", false, kAll, 0, "seven_day"},
        {"no seven-day below 15", 14, false, false, true, "en", false, kAll, 0, "level_start"},
        {"seven-day claimed today", 15, false, false, false, "en", false, kAll, 0, "level_start"},
        {"nothing registered", 30, true, false, true, "en", false, 0, 0, "level_start"},
        {"level-start dialog from level 5", 5, false, false, false, "en", false, kAll, 0, "level_start"},
        {"levels 1 to 4 play at once", 4, false, false, false, "en", false, kAll, 0, "play"},
        {"from the map: play at once", 20, false, false, false, "en", true, kAll, 0, "play"},
        {"from the map the events still show", 30, true, false, false, "en", true, kAll, 0, "snowman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        listeners.clear();
        event_dialog = nullptr;
        register_openers(c.registered, c.make_nothing);
        set_due(c.snowman, c.race, c.seven_day);
        hub->language = c.language;
        LayerGame* layer = open_as_level(c.level, c.from_map);
        ASSERT_NE(layer, nullptr);

        const std::string first = c.first;
        const bool event = first == "snowman" || first == "race" || first == "seven_day";
        // An opener that made nothing is passed over; the others are asked only when chosen.
        std::vector<std::string> expected;
        if (c.make_nothing & kRace) expected.push_back("race 1999");
        if (event) expected.push_back(first + (first == "seven_day" ? " 999" : " 1999"));
        EXPECT_EQ(opened, expected);
        for (DialogListener* l : listeners) EXPECT_EQ(l, static_cast<DialogListener*>(layer));
        EXPECT_EQ(level_start_dialogs(layer), first == "level_start" ? 1 : 0);
        EXPECT_EQ(layer->target_panel != nullptr, first == "play");
        if (!event) continue;

        // The event dialog answers; the level-start dialog or the target panel follows.
        ASSERT_NE(event_dialog, nullptr);
        eng::RefPtr<DialogBase> keep(event_dialog);
        EXPECT_EQ(event_dialog->parent(), layer);
        if (first == "seven_day") {
            layer->doDialogAction(event_dialog, ACTION_SEVENDAY_DONE);
        } else {
            event_dialog->of_close();
            layer->doDialogAction(nullptr, first == "snowman" ? ACTION_SNOWMAN_START : ACTION_RANK_START);
        }
        EXPECT_EQ(event_dialog->parent(), nullptr);
        const bool level_start = !c.from_map && c.level >= 5;
        EXPECT_EQ(level_start_dialogs(layer), level_start ? 1 : 0);
        EXPECT_EQ(layer->target_panel != nullptr, !level_start);
    }
}

// The target panel shows the level's targets and closes on a tap or after 3 s; either way
// the level opens once (music, the layout's timeline, the ready-go word of a timed level)
// and play starts half a second later. The later trigger does nothing.
TEST_F(LayerGameOpeningTest, ATapOrTheTimerClosesTheTargetPanelIntoOneLevelOpening) {
    struct Case {
        int level;
        double tap_at;  // < 0: no tap
        bool music_on;
    };
    const Case cases[] = {{2, 1.0, true}, {2, -1, true}, {9, 0.2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " tap at " + std::to_string(c.tap_at));
        hub->music_on = c.music_on;
        eng::audio().reset();
        hub->message = LayerGame::kMessageFromMap;
        LayerGame* layer = open_level(c.level);
        eng::Node* panel = layer->target_panel;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->local_z(), LayerGame::kTargetPanelZ);
        EXPECT_TRUE(TUI::of_find_by_name(layer, LayerGame::kPanelGame)->visible());
        EXPECT_EQ(played(LayerGame::kSoundDialogOut), 1);
        if (c.level == 2) {
            // Two targets (16 red, 16 of colour 2): the group of two with icons and counts.
            EXPECT_FALSE(TUI::of_find_by_name(panel, "node_one_targets")->visible());
            eng::Node* group = TUI::of_find_by_name(panel, "node_two_targets");
            ASSERT_TRUE(group->visible());
            for (int i = 0; i < 2; ++i) {
                eng::Node* slot = TUI::of_find_by_name(group, "sp_target_single_" + std::to_string(i));
                EXPECT_FALSE(TUI::of_find_by_name(slot, "sp_right")->visible());
                EXPECT_FALSE(TUI::of_find_by_name(slot, "sp_target_single_demo")->visible());
                EXPECT_EQ(TUI::of_find_by_name(slot, "node_symbol")->child_count(), 2u);
                EXPECT_EQ(eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(slot, "label_real"))->text(), "16");
            }
        }

        const double opened_at = eng::clock().now();
        auto at = [opened_at, this](double t) { step(opened_at + t - eng::clock().now()); };
        const double closes_at = c.tap_at >= 0 ? c.tap_at : LayerGame::kTargetPanelSeconds;
        if (c.tap_at >= 0) {
            at(c.tap_at);
            tap_target_panel(layer);
        } else {
            at(closes_at - 0.05);
            EXPECT_EQ(layer->target_panel, panel);
            EXPECT_FALSE(layer->level_begun);
            at(closes_at + 0.01);
        }
        EXPECT_EQ(layer->target_panel, nullptr);
        EXPECT_TRUE(layer->level_begun);
        EXPECT_EQ(played(LayerGame::kSoundGamingStart), 1);
        EXPECT_EQ(eng::audio().music() == LayerGame::kMusicGaming && eng::audio().music_loops(), c.music_on);
        EXPECT_EQ(eng::audio().is_music_playing(), c.music_on);
        EXPECT_EQ(timeline_of(layer->layout_root())->end_frame(), 100);
        const bool timed = hub->time_total > 0;
        EXPECT_EQ(timed, c.level == 9);
        EXPECT_EQ(layer->child_by_name("effect_word_readgo") != nullptr, timed);
        EXPECT_EQ(played(LayerGame::kSoundReadyGo), timed ? 1 : 0);

        at(closes_at + LayerGame::kStartDelay - 0.05);
        EXPECT_FALSE(layer->started);
        at(closes_at + LayerGame::kStartDelay + 0.05);
        EXPECT_TRUE(layer->started);
        // The panel has played its closing frames and gone; the other trigger changes nothing.
        EXPECT_EQ(count_named(layer, "panel_target"), 0);
        at(LayerGame::kTargetPanelSeconds + 2);
        EXPECT_EQ(played(LayerGame::kSoundGamingStart), 1);
        EXPECT_EQ(layer->child_by_name("effect_word_readgo"), nullptr);
    }
}

// The boosters selected in the level-start dialog become specials on free start cells and
// are used up: two bombs, one colour bomb, two lines whose directions are drawn each.
TEST_F(LayerGameOpeningTest, PreLevelBoostersBecomeSpecialsAndAreUsedUp) {
    struct Case {
        const char* name;
        std::vector<std::string> selected;
        std::int64_t owned;
        std::vector<int> line_draws;
        Specials added;
    };
    const Case cases[] = {
        {"all three", {"beforebombbomb", "beforesame", "beforelineline"}, 2, {0, 1}, {1, 1, 2, 1}},
        {"two rows", {"beforelineline"}, 1, {2, 4}, {2, 0, 0, 0}},
        {"two columns", {"beforelineline"}, 1, {1, 3}, {0, 2, 0, 0}},
        {"selected but none owned", {"beforebombbomb"}, 0, {}, {}},
        {"none selected", {}, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGame* layer = open_level(3);
        const std::int64_t counter = Achievements::of_load_key(LayerGame::kBoosterCounterFile);
        for (const char* name : DialogLevelStart::kBoosters) {
            MagicTool* tool = items().of_get_magic(name);
            tool->count = c.owned;
            tool->selected = std::find(c.selected.begin(), c.selected.end(), name) != c.selected.end();
        }
        const Specials before = specials();
        const int movies = count_named(layer->panel_game->effect_layer, "eff_hecheng");

        {
            // The lines are drawn first; the cells are then picked (the first free ones).
            eng::ScriptedRandom random({}, 0);
            for (int d : c.line_draws) random.push(d);
            tap_target_panel(layer);
            EXPECT_EQ(random.remaining(), 0u);
        }

        const Specials after = specials();
        EXPECT_EQ(after.rows - before.rows, c.added.rows);
        EXPECT_EQ(after.columns - before.columns, c.added.columns);
        EXPECT_EQ(after.bombs - before.bombs, c.added.bombs);
        EXPECT_EQ(after.colour_bombs - before.colour_bombs, c.added.colour_bombs);
        EXPECT_EQ(count_named(layer->panel_game->effect_layer, "eff_hecheng"), movies + c.added.total());
        const int used = c.owned > 0 ? static_cast<int>(c.selected.size()) : 0;
        EXPECT_EQ(Achievements::of_load_key(LayerGame::kBoosterCounterFile), counter + used);
        const auto saved = saved_holdings();
        for (const char* name : DialogLevelStart::kBoosters) {
            const bool was_selected = std::find(c.selected.begin(), c.selected.end(), name) != c.selected.end();
            const std::int64_t left = was_selected && c.owned > 0 ? c.owned - 1 : c.owned;
            EXPECT_FALSE(items().of_get_magic(name)->selected) << name;
            EXPECT_EQ(owned(name), left) << name;
            if (was_selected && c.owned > 0) {
                EXPECT_EQ(saved->of_get_magic(name)->count, left) << name;
            }
        }
        step(0.6);
        EXPECT_TRUE(layer->started);
    }
}

// After the target panel: 0.5 s to play; the start gift adds 3 s, a treasure tier 1 + 3 + 1
// s in place of the 0.5 s. The gift and the tier's specials land on the board, the boxes go.
TEST_F(LayerGameOpeningTest, TheStartGiftAndTheTreasureBoxDelayPlay) {
    struct Case {
        bool gift;
        int tier;
        double start_after;
        int specials;  // added by the gift and the box
    };
    const Case cases[] = {
        {false, 0, 0.5, 0}, {true, 0, 3.5, 1}, {false, 1, 5, 1}, {false, 5, 5, 3}, {true, 3, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gift ? "gift" : "no gift") + ", tier " + std::to_string(c.tier));
        set_tier(c.tier);
        LayerGame* layer = open_level(3);
        // The level-start dialog leaves the gift after the level has been loaded.
        hub->start_gift = c.gift ? LayerGame::kStartGift : "start_gift_one ";
        const int before = specials().total();
        const std::string tools = hub->event_tracker->tools_used;
        tap_target_panel(layer);
        const double closed = eng::clock().now();
        auto at = [closed, this](double t) { step(closed + t - eng::clock().now()); };

        // Only the exact gift text counts, and it is used up.
        EXPECT_EQ(hub->start_gift, c.gift ? "" : "start_gift_one ");
        EXPECT_EQ(layer->child_by_name(LayerGame::kGiftBoxName) != nullptr, c.gift);
        if (c.gift) {
            // The box opens as the icon leaves it; the icon lands; the box goes after 3 s.
            at(1.6);
            eng::Node* box = layer->child_by_name(LayerGame::kGiftBoxName);
            ASSERT_NE(box, nullptr);
            EXPECT_NE(TUI::of_find_by_name(box, "eff_lihe"), nullptr);
            EXPECT_NE(TUI::of_find_by_name(box, LayerGame::kGiftSkeletonName), nullptr);
            at(3.05);
            EXPECT_EQ(layer->child_by_name(LayerGame::kGiftBoxName), nullptr);
            EXPECT_EQ(specials().total(), before + 1);
        }
        if (c.tier > 0) {
            const double box_at = (c.gift ? LayerGame::kGiftSeconds : 0) + 1;
            at(box_at - 0.05);
            EXPECT_EQ(layer->child_by_name(LayerGame::kTreasureBoxName), nullptr);
            at(box_at + 0.05);
            eng::Node* box = layer->child_by_name(LayerGame::kTreasureBoxName);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(TUI::of_find_by_name(box, "node_gift_message")->visible());
            at(box_at + LayerGame::kTreasureBoxSeconds + 0.05);
            EXPECT_EQ(layer->child_by_name(LayerGame::kTreasureBoxName), nullptr);
            EXPECT_EQ(hub->event_tracker->tools_used, tools + "treasure" + std::to_string(c.tier) + ",");
        }
        at(c.start_after - 0.05);
        EXPECT_FALSE(layer->started);
        // Every special has flown to its cell before play.
        EXPECT_EQ(specials().total(), before + c.specials);
        at(c.start_after + 0.05);
        EXPECT_TRUE(layer->started);
    }
}

// The gift's special: a bomb when the second draw is a multiple of 4, else a row for an odd
// first draw and a column for an even one.
TEST_F(LayerGameOpeningTest, TheStartGiftsSpecialFollowsItsTwoDraws) {
    struct Case {
        int h, l;
        Specials added;
    };
    const Case cases[] = {{3, 8, {0, 0, 1, 0}}, {3, 5, {1, 0, 0, 0}}, {4, 6, {0, 1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ", " + std::to_string(c.l));
        LayerGame* layer = open_level(3);
        hub->start_gift = LayerGame::kStartGift;
        const Specials before = specials();
        {
            // The cell is picked first (the first free one), then the two draws.
            eng::ScriptedRandom random({0, c.h, c.l}, 0);
            tap_target_panel(layer);
        }
        step(3);
        const Specials after = specials();
        EXPECT_EQ(after.rows - before.rows, c.added.rows);
        EXPECT_EQ(after.columns - before.columns, c.added.columns);
        EXPECT_EQ(after.bombs - before.bombs, c.added.bombs);
    }
}

// One target panel and one level opening per layer: a second ACTION_PLAY, or a start
// dialog's answer that comes late, opens nothing more and starts nothing again.
TEST_F(LayerGameOpeningTest, ASecondPlayOrALateStartAnswerChangesNothing) {
    struct Case {
        const char* name;
        bool after_start;  // else while the target panel shows
        DialogAction code;
    };
    const Case cases[] = {
        {"play while the panel shows", false, ACTION_PLAY},
        {"a race answer while the panel shows", false, ACTION_RANK_START},
        {"play after the start", true, ACTION_PLAY},
        {"a seven-day answer after the start", true, ACTION_SEVENDAY_DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::audio().reset();
        LayerGame* layer = open_as_level(5, false);
        ASSERT_EQ(level_start_dialogs(layer), 1);
        // A second answer while the level-start dialog is open opens no second one.
        layer->doDialogAction(nullptr, ACTION_SNOWMAN_START);
        EXPECT_EQ(level_start_dialogs(layer), 1);
        DialogLevelStart* start = nullptr;
        for (eng::Node* child : layer->children())
            if (auto* d = eng::as<DialogLevelStart>(child)) start = d;
        items().of_get_magic("beforesame")->count = 2;
        items().of_get_magic("beforesame")->selected = true;
        layer->doDialogAction(start, ACTION_PLAY);
        eng::Node* panel = layer->target_panel;
        ASSERT_NE(panel, nullptr);
        if (c.after_start) {
            tap_target_panel(layer);
            step(0.6);
            ASSERT_TRUE(layer->started);
            // Selected again, as if a dialog had; the opening does not run a second time.
            items().of_get_magic("beforesame")->selected = true;
        }
        const Specials before = specials();
        const std::size_t children = layer->child_count();

        layer->doDialogAction(nullptr, c.code);

        EXPECT_EQ(layer->child_count(), children);
        EXPECT_EQ(layer->target_panel, c.after_start ? nullptr : panel);
        EXPECT_EQ(count_named(layer, "panel_target"), c.after_start ? 0 : 1);
        EXPECT_EQ(played(LayerGame::kSoundGamingStart), c.after_start ? 1 : 0);
        if (!c.after_start) {
            tap_target_panel(layer);
            expect_start_after(layer, LayerGame::kStartDelay);
        }
        step(4);
        EXPECT_EQ(played(LayerGame::kSoundGamingStart), 1);
        EXPECT_EQ(owned("beforesame"), 1);
        EXPECT_EQ(specials().colour_bombs, before.colour_bombs + (c.after_start ? 0 : 1));
        EXPECT_EQ(level_start_dialogs(layer), 0);
    }
}

}  // namespace
}  // namespace scenetest
