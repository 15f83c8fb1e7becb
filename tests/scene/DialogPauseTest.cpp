// The pause dialog: the switches and their files, leaving always through the question or the
// treasure warning, the answers of both, the leaving tracked before the report, and the
// interstitial only where the gate allows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogPause.h"
#include "tests/scene/LevelDialogFixture.h"

namespace {

using scenetest::Report;
using scenetest::WarningOpened;

// The order matters: visible_faces walks this list, so the faces_after strings in the switch table
// must name the faces in the same order.
const std::vector<std::string> kSwitchFaces = {"button_sound", "button_sound2", "button_music", "button_music2"};

// The game layer's part, noting which tracking records had arrived when each report did:
// the layer leaves the level from its answer, so nothing of the dialog runs afterwards.
class TrackingListener : public scenetest::ListeningLayer {
public:
    // The count is taken inside the call, so a record sent only after the report would be missing
    // from it.
    void doDialogAction(DialogBase* dialog, DialogAction action) override {
        tracked_at_report.push_back(eng::java::stand_in().count("of_satcic_norrel_track"));
        ListeningLayer::doDialogAction(dialog, action);
    }
    // One entry for each answer, holding the running total at that moment, so a test that loops
    // over cases must clear it along with the reports.
    std::vector<std::size_t> tracked_at_report;
};

class DialogPauseTest : public scenetest::LevelDialogTest {
protected:
    // The pointer does not keep the dialog alive; a test that still looks at it after it has
    // closed holds its own RefPtr.
    DialogPause* open(DialogListener* listener) {
        DialogPause* d = DialogPause::make(layer, 10, listener);
        step(2);  // the opening has played
        return d;
    }
    // Each shown face adds its name and a space, the last one too: sound off with music on gives
    // "button_sound2 button_music ". A switch showing both faces or neither therefore fails the
    // comparison as well.
    static std::string visible_faces(DialogPause* d) {
        std::string out;
        for (const std::string& face : kSwitchFaces)
            if (TUI::of_find_by_name(d, face)->visible()) out += face + " ";
        return out;
    }
    static bool pause_layout_shown(DialogPause* d) {
        return TUI::of_find_by_name(d, DialogPause::kLayoutName)->visible();
    }
    // Counts since the last audio reset and ignores other effects, so a test resets the audio just
    // before the press it wants to measure.
    std::size_t clicks() {
        std::size_t n = 0;
        for (const std::string& path : eng::audio().effect_paths()) n += path == scene_dialogs::kSoundButtonClicked;
        return n;
    }
};

TEST_F(DialogPauseTest, SwitchesFlipTheHubAndWriteTheirFiles) {
    struct Case {
        bool sound_on, music_on;
        std::string press;
        std::string file;
        std::string stored;
        std::string faces_after;
        std::size_t clicks;  // heard only with sound on afterwards
        std::vector<std::string> music_log;
    };
    const Case cases[] = {
        {true, true, "button_sound", "ib_sound", "false", "button_sound2 button_music ", 0, {}},
        {false, true, "button_sound2", "ib_sound", "true", "button_sound button_music ", 1, {}},
        {true, true, "button_music", "ib_music", "false", "button_sound button_music2 ", 1, {"stop"}},
        // Music switched on starts the level music again from its beginning, looping.
        {true, false, "button_music2", "ib_music", "true", "button_sound button_music ", 1,
         {"play:quillopaz_sound/music_gaming.mp3"}},
        {false, false, "button_music2", "ib_music", "true", "button_sound2 button_music ", 0,
         {"play:quillopaz_sound/music_gaming.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press + (c.sound_on ? " sound on" : " sound off") + (c.music_on ? " music on" : " music off"));
        hub->sound_on = c.sound_on;
        hub->music_on = c.music_on;
        // Both files are emptied first, so the value read after the press can only have been
        // written by that press.
        write_storage("ib_sound", "");
        write_storage("ib_music", "");
        DialogPause* d = open(layer);
        // Reset after the opening, so that only what the press itself plays, or does to the music,
        // is compared.
        eng::audio().reset();
        press(d, c.press);
        EXPECT_EQ(read_storage(c.file), c.stored);
        // The file and the live flag must agree; the case's file name picks which flag is checked.
        EXPECT_EQ(c.file == "ib_sound" ? hub->sound_on : hub->music_on, c.stored == "true");
        EXPECT_EQ(visible_faces(d), c.faces_after);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(eng::audio().music_log(), c.music_log);
        EXPECT_TRUE(layer->reports.empty());
        d->remove_from_parent(true);
    }
    // Back again: the other face of the same switch flips it back.
    hub->sound_on = true;
    DialogPause* d = open(layer);
    press(d, "button_sound");
    press(d, "button_sound2");
    EXPECT_TRUE(hub->sound_on);
    // The first press stores "false", so "true" here proves that the second face wrote the file
    // again.
    EXPECT_EQ(read_storage("ib_sound"), "true");
}

TEST_F(DialogPauseTest, HomeAndRetryNeverLeaveAtOnce) {
    struct Case {
        std::string button;
        int streak;            // first passes in the running streak (0: no streak)
        bool warning_registered;
        bool unlimited_lives;
        bool warns;            // the treasure warning opens, else the question
    };
    const Case cases[] = {
        {"button_home", 0, true, false, false},
        {"button_retry", 0, true, true, false},
        {"button_home", 2, true, false, true},
        {"button_retry", 1, true, false, true},
        // Without the front end's warning the dialog asks its question.
        {"button_home", 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + " streak " + std::to_string(c.streak) + (c.warning_registered ? "" : " unregistered"));
        // Drops the registration made by an earlier case. The last case relies on it: its streak
        // of 2 would otherwise open the warning instead of the question.
        event_dialogs() = {};
        warnings.clear();
        if (c.warning_registered) register_treasure_exit();
        // Ends the streak of the case before, so that a streak of 0 really means none is running.
        hub->treasure_streak->of_fail();
        hub->treasure_streak->end_time = 0;
        if (c.streak > 0) start_streak(c.streak);
        // An end time one hour ahead makes lives unlimited, while 0 means they are not; the
        // question's label shows the difference as "T" or "-1".
        items().unlimited_life_end = c.unlimited_lives ? eng::clock().wall_seconds() + 3600 : 0;

        DialogPause* d = open(layer);
        press(d, c.button);
        EXPECT_TRUE(layer->reports.empty());
        EXPECT_FALSE(pause_layout_shown(d));
        EXPECT_EQ(d->exit_choice, c.button == "button_home" ? "home" : "retry");
        if (c.warns) {
            // Exactly one warning opens and the question is not loaded: csb_path still names the
            // pause layout, although that layout is hidden by now.
            EXPECT_EQ(warnings, (std::vector<WarningOpened>{{d, 999, d}}));
            EXPECT_EQ(d->csb_path, DialogPause::kLayout);
        } else {
            EXPECT_TRUE(warnings.empty());
            EXPECT_EQ(d->csb_path, DialogPause::kAskLayout);
            // The question's tree has taken over root_node and hangs on the same dialog, so the
            // label below is searched from there.
            EXPECT_EQ(d->root_node->parent(), d);
            EXPECT_EQ(eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(d->root_node, "label_life_count_number"))->text(),
                      c.unlimited_lives ? "T" : "-1");
        }
        d->remove_from_parent(true);
    }
}

// The button pressed in the question decides, not the one that opened it: home followed by retry
// reports ACTION_PAUSE_RETRY and tracks "level_retry". Closing the question resumes the level and
// tracks nothing.
TEST_F(DialogPauseTest, TheQuestionLeavesEitherWayAndTracksBeforeReporting) {
    struct Case {
        std::string asked_by;
        std::string pressed;
        DialogAction reported;
        std::string tracked;  // "" for none
    };
    const Case cases[] = {
        {"button_home", "button_home", ACTION_PAUSE_HOME, "level_exit"},
        {"button_home", "button_retry", ACTION_PAUSE_RETRY, "level_retry"},
        {"button_retry", "button_home", ACTION_PAUSE_HOME, "level_exit"},
        {"button_retry", "button_retry", ACTION_PAUSE_RETRY, "level_retry"},
        {"button_retry", "button_close", ACTION_PAUSE_RESUME, ""},
    };
    TrackingListener* listener = eng::make_ref<TrackingListener>();
    layer->add_child(listener);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked_by + " then " + c.pressed);
        java->clear_calls();
        listener->reports.clear();
        listener->tracked_at_report.clear();
        DialogPause* d = open(listener);
        // The answer closes the dialog, yet its pointer is still compared and passed to is_open
        // afterwards, so this reference keeps it alive until the case ends.
        eng::RefPtr<DialogPause> keep(d);
        press(d, c.asked_by);
        step(2);
        // Forgets the click of the button that opened the question, which leaves exactly one click
        // for the answer.
        eng::audio().reset();
        press(d, c.pressed);

        EXPECT_EQ(listener->reports, (std::vector<Report>{{d, c.reported}}));
        const std::vector<std::string> records = tracked();
        EXPECT_EQ(records, c.tracked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tracked});
        // Every record had been sent when the report arrived.
        EXPECT_EQ(listener->tracked_at_report, (std::vector<std::size_t>{records.size()}));
        EXPECT_EQ(clicks(), 1u);
        step(1);
        EXPECT_FALSE(is_open(d, layer));
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

TEST_F(DialogPauseTest, TheTreasureWarningsAnswers) {
    struct Case {
        std::string asked_by;
        std::string answer;
        DialogAction reported;
    };
    const Case cases[] = {
        {"button_home", "button_no", ACTION_PAUSE_RESUME},  // stay: the level goes on
        {"button_retry", "button_no", ACTION_PAUSE_RESUME},
        {"button_home", "button_yes", ACTION_PAUSE_HOME},   // leave anyway, as asked
        {"button_retry", "button_yes", ACTION_PAUSE_RETRY},
    };
    register_treasure_exit();
    // Started once for the whole table: it has to last through all four cases, because without a
    // streak the question would open instead of the warning.
    start_streak(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked_by + " then " + c.answer);
        layer->reports.clear();
        DialogPause* d = open(layer);
        eng::RefPtr<DialogPause> keep(d);
        press(d, c.asked_by);
        ASSERT_NE(warning, nullptr);
        // Keeps the warning alive once it has been closed, so that its parent can still be read
        // below.
        eng::RefPtr<scenetest::FakeTreasureExit> warned(warning);
        step(1);
        press(warning, c.answer);
        // The report is checked before any further step, so it must come from within the press,
        // and it names the pause dialog as sender, not the warning.
        EXPECT_EQ(layer->reports, (std::vector<Report>{{d, c.reported}}));
        step(1);
        EXPECT_EQ(warned->parent(), nullptr);  // the pause dialog closed the warning
        EXPECT_FALSE(is_open(d, layer));
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

TEST_F(DialogPauseTest, InterstitialOnlyWhereTheGateAllowsIt) {
    struct Case {
        std::string country;
        std::int64_t level;
        bool shown;
    };
    const Case cases[] = {
        {"", 40, false},    // no country code: never
        {"CN", 3, false},   // elsewhere from level 4 on
        {"CN", 4, true},
        {"US", 11, true},   // gated countries: odd levels from 11, every level above 100
        {"US", 12, false},
        {"US", 102, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country + " level " + std::to_string(c.level));
        java->clear_calls();
        hub->country_code = c.country;
        hub->level = c.level;
        DialogPause* d = open(layer);
        press(d, "button_close");
        // An assertion rather than an expectation, because the next check reads the last recorded
        // call and needs one to exist.
        ASSERT_EQ(java->count("of_ad_interval_pause"), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(java->last("of_ad_interval_pause").number, c.level);
        }
        // Reports pile up over the cases, so only the newest is compared. Resume is reported
        // whether or not the interstitial was asked for.
        EXPECT_EQ(layer->reports.back(), (Report{d, ACTION_PAUSE_RESUME}));
    }
    // Leaving asks the gate too.
    java->clear_calls();
    // The last case left US and level 102 in the hub, which the gate allows. The two presses, one
    // opening the question and one answering it, must ask for a single interstitial between them.
    DialogPause* d = open(layer);
    press(d, "button_retry");
    step(2);
    press(d, "button_retry");
    EXPECT_EQ(java->count("of_ad_interval_pause"), 1u);
}

// With nobody to report to, the dialog must still leave the layer and bring the count of open
// dialogs back to 0.
TEST_F(DialogPauseTest, WithoutAListenerItClosesItself) {
    DialogPause* d = open(nullptr);
    eng::RefPtr<DialogPause> keep(d);
    press(d, "button_close");
    step(1);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

// The caller still gets a dialog from make, and the resume follows in a later step. That way the
// caller holds the pointer before the answer naming it arrives.
TEST_F(DialogPauseTest, ABrokenLayoutResumesByItself) {
    write_asset(std::string(DialogPause::kLayout) + ".json", "{ not a layout");
    DialogPause* d = DialogPause::make(layer, 10, layer);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(layer->reports.empty());  // not from inside make
    step(0.1);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_PAUSE_RESUME}}));
}

}  // namespace
