// The snowman panel and start dialog: the stage bar's frames, the snowman's animations and
// the gift boxes by stage with and without the level end's growth, the tips of the boxes,
// the time left, and the start dialog opening the event once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/DialogSnowmanStart.h"
#include "frontend/PanelSnowman.h"
#include "events/SnowmanEvent.h"
#include "level/LevelList.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/skeleton/SkeletonNode.h"
#include "tests/frontend/FrontendDialogFixture.h"

namespace {

using scenetest::Report;

// The tests drive a PanelSnowman or the start dialog directly and read the result from named
// nodes, timelines and the skeleton.
class SnowmanDialogsTest : public frontendtest::FrontendDialogTest {
protected:
    SnowmanEvent& event() { return *hub->snowman_event; }
    // Makes the event one that began 100 s ago and ends in `left` seconds, by setting its fields
    // directly; nothing is saved here.
    void running(std::int64_t progress, std::int64_t left = 5000) {
        event().start_time = wall_now() - 100;
        event().end_time = wall_now() + left;
        event().progress = progress;
    }
    static eng::ui::Timeline* bar(PanelSnowman& p) {
        return timeline_of(TUI::of_find_by_name(p.root.get(), "node_progress"));
    }
    // One digit for each box from 0 to 2, so "011" means that only box 0 is hidden.
    static std::string boxes_shown(PanelSnowman& p) {
        std::string out;
        for (int i = 0; i < 3; ++i) out += TUI::of_find_by_name(p.root.get(), "button_box" + std::to_string(i))->visible() ? "1" : "0";
        return out;
    }
    static std::string tips_shown(PanelSnowman& p) {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            eng::Node* box = TUI::of_find_by_name(p.root.get(), "button_box" + std::to_string(i));
            // Each box has a child of this name, so the search starts at the box; from the root it
            // could not tell the three tips apart.
            out += TUI::of_find_by_name(box, "sp_gift_msg")->visible() ? "1" : "0";
        }
        return out;
    }
};

TEST_F(SnowmanDialogsTest, TheStageBarTheSnowmanAndTheBoxesFollowTheStage) {
    struct Case {
        int stage;
        bool animate;
        int from, to;           // the bar's frames for the stage
        int rests_at;           // the bar's frame right after of_set_stage
        std::string now;        // the snowman's animation right after
        std::string boxes;      // gift boxes 0, 1, 2 shown
        std::string grown;      // with animate: the animation 1.6 s later ...
        std::vector<std::string> queued;  // ... what follows it
        bool effect;            // ... and whether the growth effect plays
    };
    // From stage 1 on the bar's range is 21 * (stage - 1) to 20 frames later: stage 6 gives 105 to
    // 125. The snowman's number is stage / 2 rounded down, so it grows on even stages. At a level
    // end it first shows the number of the stage before: 6 starts at status_stage2 and grows to 3.
    // Box 0 goes at number 1, box 1 at 3 and box 2 at 6.
    const Case cases[] = {
        {0, false, 0, 0, 0, "status_stage0", "111", "", {}, false},
        {0, true, 0, 0, 0, "status_stage0", "111", "status_stage0", {}, false},
        {1, true, 0, 20, 0, "status_stage0", "111", "status_stage0", {}, false},
        {2, true, 21, 41, 21, "status_stage0", "111", "grew_stage1", {"status_stage1"}, true},
        {2, false, 21, 41, 41, "status_stage1", "011", "", {}, false},
        {3, false, 42, 62, 62, "status_stage1", "011", "", {}, false},
        {3, true, 42, 62, 42, "status_stage1", "011", "status_stage1", {}, false},
        {6, true, 105, 125, 105, "status_stage2", "011", "grew_stage3", {"status_stage3"}, true},
        {6, false, 105, 125, 125, "status_stage3", "001", "", {}, false},
        {7, true, 126, 146, 126, "status_stage3", "001", "status_stage3", {}, false},
        {12, true, 231, 251, 231, "status_stage5", "001", "grew_stage6", {"status_stage6"}, true},
        {12, false, 231, 251, 251, "status_stage6", "000", "", {}, false},
    };
    // The event's progress stays 0 for all cases; the stage comes only from the arguments of
    // of_set_stage.
    running(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.animate ? " at a level end" : " at a level start"));
        const PanelSnowman::BarFrames frames = PanelSnowman::of_bar_frames(c.stage);
        EXPECT_EQ(frames.from, c.from);
        EXPECT_EQ(frames.to, c.to);

        PanelSnowman panel(layer);
        ASSERT_TRUE(panel.root);
        ASSERT_NE(panel.skeleton, nullptr);
        // The snowman stays hidden until a stage is set, so it never appears in the wrong size.
        EXPECT_FALSE(panel.skeleton->visible());
        panel.of_set_stage(c.stage, c.animate);
        ASSERT_NE(bar(panel), nullptr);
        EXPECT_FALSE(bar(panel)->playing());
        EXPECT_DOUBLE_EQ(bar(panel)->current_frame(), c.rests_at);
        EXPECT_TRUE(panel.skeleton->visible());
        EXPECT_EQ(panel.skeleton->current_animation(0), c.now);
        EXPECT_TRUE(panel.skeleton->current_loops(0));
        EXPECT_EQ(boxes_shown(panel), c.boxes);
        if (c.animate) {
            // The growth starts 1.6 s after of_set_stage: at 1.55 s the bar must still rest, and
            // at 1.65 s it must be running.
            step(1.55);
            EXPECT_FALSE(bar(panel)->playing());
            step(0.1);
            // Stage 0 has the range 0 to 0, so there is nothing to play even with animate.
            EXPECT_EQ(bar(panel)->playing(), c.to > c.from);
            EXPECT_EQ((std::pair{bar(panel)->start_frame(), bar(panel)->end_frame()}), (std::pair{c.from, c.to}));
            EXPECT_EQ(panel.skeleton->current_animation(0), c.grown);
            // A growing animation plays once and hands over to the queued one; without growth the
            // current animation keeps looping and nothing is queued.
            EXPECT_EQ(panel.skeleton->current_loops(0), c.queued.empty());
            EXPECT_EQ(panel.skeleton->queued(0), c.queued);
            EXPECT_EQ(count_named(panel.root.get(), "effect_snowman_grew"), c.effect ? 1 : 0);
            // Two more seconds are enough for the effect to end and for the queued animation to
            // become the current one.
            step(2);
            EXPECT_EQ(count_named(panel.root.get(), "effect_snowman_grew"), 0);  // removed itself
            if (!c.queued.empty()) {
                EXPECT_EQ(panel.skeleton->current_animation(0), c.queued.front());
            }
        }
        // The panel object does not take its nodes off the layer when it is destroyed, so each
        // case removes them itself.
        panel.root->remove_from_parent(true);
    }
}

TEST_F(SnowmanDialogsTest, ThePanelSlidesInScaledToTheScreenWidthAndOut) {
    running(4);
    // Set before the panel is built, because the scale is expected right after construction.
    hub->scale_w = 0.75f;
    PanelSnowman panel(layer);
    ASSERT_TRUE(panel.root);
    EXPECT_EQ(panel.root->parent(), layer);
    EXPECT_EQ(panel.root->local_z(), 960);
    EXPECT_FLOAT_EQ(panel.root->scale(), 0.75f);
    eng::ui::Timeline* in = timeline_of(panel.root.get());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ((std::pair{in->start_frame(), in->end_frame()}), (std::pair{0, 20}));

    // Stops the slide in first, so that the timeline read next is the one of_play_hide started.
    panel.root->stop_all_actions();
    panel.of_play_hide();
    eng::ui::Timeline* out = timeline_of(panel.root.get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->start_frame(), 30);
    // The slide out runs from frame 30 to the end of the timeline, whatever its length.
    EXPECT_EQ(out->end_frame(), out->length());
}

TEST_F(SnowmanDialogsTest, TheSnowmanPlaysTheHubsDataOnceThePreloadHasReadItAndItsOwnBefore) {
    running(4);
    eng::RefPtr<skel::SkeletonData> preloaded(skel::SkeletonData::load(PanelSnowman::kSkeletonFile, PanelSnowman::kSkeletonAtlas));
    ASSERT_NE(preloaded.get(), nullptr);
    for (bool with_hub : {false, true}) {
        SCOPED_TRACE(with_hub ? "preloaded" : "not preloaded");
        hub->snowman_skeleton = with_hub ? preloaded.get() : nullptr;
        PanelSnowman panel(layer);
        ASSERT_NE(panel.skeleton, nullptr);
        ASSERT_NE(panel.skeleton->data(), nullptr);
        // Compares the pointers: with the hub's data the panel must use that very object, and
        // without it a different one loaded from the same file.
        EXPECT_EQ(panel.skeleton->data() == preloaded.get(), with_hub);
        EXPECT_EQ(panel.skeleton->data()->skeleton_file(), PanelSnowman::kSkeletonFile);
        panel.root->remove_from_parent(true);
    }
    // The reference held by this test ends with it, so the hub must not go on pointing at the
    // data.
    hub->snowman_skeleton = nullptr;
}

TEST_F(SnowmanDialogsTest, ATapTogglesItsBoxTipAndHidesTheOthers) {
    running(0);
    PanelSnowman panel(layer);
    EXPECT_EQ(tips_shown(panel), "000");
    press(panel.root.get(), "button_box1");
    EXPECT_EQ(tips_shown(panel), "010");
    press(panel.root.get(), "button_box1");
    EXPECT_EQ(tips_shown(panel), "000");
    press(panel.root.get(), "button_box0");
    press(panel.root.get(), "button_box2");
    EXPECT_EQ(tips_shown(panel), "001");
    // kNoBox matches none of the boxes, so each tip is hidden and none is opened.
    panel.on_box(PanelSnowman::kNoBox);
    EXPECT_EQ(tips_shown(panel), "000");
}

TEST_F(SnowmanDialogsTest, TheTimeLeftRefreshesEverySecondUntilThePanelIsGone) {
    running(3, 3600);
    // Held by pointer so that the panel can be deleted in mid-test while its nodes stay on the
    // layer.
    auto panel = std::make_unique<PanelSnowman>(layer);
    auto* label = eng::as<eng::ui::TextBMFont>(panel->time_label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "1:00:00");
    step(1.01);
    EXPECT_EQ(label->text(), "59:59");
    // Deleting the object before its nodes leaves nothing that calls into it.
    eng::RefPtr<eng::Node> root = panel->root;
    panel.reset();
    // Three refreshes would fall into this time; the unchanged text shows that the timer ended
    // with the panel.
    step(3);
    EXPECT_EQ(label->text(), "59:59");
    EXPECT_EQ(root->parent(), layer);
}

TEST_F(SnowmanDialogsTest, TheStartDialogOpensTheEventOnceReportsAndClosesItself) {
    hub->level_list = std::make_unique<LevelList>("001");
    hub->level_list->of_init("[level_count]60[level_count]");
    // Entries 0 to 34 are open, so the last unlocked index is 34, and the event below must start
    // at level 35, one above that index.
    for (int i = 0; i < 35; ++i) hub->level_list->entries[i].unlocked = true;
    ASSERT_EQ(hub->level_list->of_get_last_unlocked(), 34);
    // The time from which the event may open again has already passed by one second.
    event().next_open_time = wall_now() - 1;

    DialogSnowmanStart* d = DialogSnowmanStart::make(layer, 1999, layer);
    ASSERT_NE(d, nullptr);
    // The dialog removes itself from the layer; the reference keeps it valid for the is_open
    // checks afterwards.
    eng::RefPtr<DialogSnowmanStart> keep(d);
    EXPECT_EQ(d->local_z(), 1999);
    EXPECT_FALSE(event().is_active());
    step(1);
    press(d, "button_continue");
    d->on_continue();  // as a second press would
    // A single report after two calls shows that the second one was ignored.
    EXPECT_EQ(layer->reports, (std::vector<Report>{{nullptr, ACTION_SNOWMAN_START}}));
    EXPECT_TRUE(event().is_active());
    EXPECT_EQ(event().start_level, 35);
    EXPECT_EQ(event().progress, 0);
    EXPECT_EQ(event().start_time, wall_now());
    // A fresh object knows only what was saved, so this proves that the start level reached
    // storage.
    SnowmanEvent reread;
    reread.of_load();
    EXPECT_EQ(reread.start_level, 35);
    EXPECT_TRUE(is_open(d, layer));  // closing frames from 50
    step(0.5);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

}  // namespace
