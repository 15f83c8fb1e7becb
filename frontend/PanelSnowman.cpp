/*
 * Shows the snowman event's panel: a countdown, a progress bar, a growing skeleton figure and gift
 * boxes, all but the countdown driven by one stage number. The constructor loads the layout under
 * the owner layer and starts the countdown; the figure stays hidden until of_set_stage picks its
 * look. An animated stage first shows the stage before, then a delayed step calls of_play_grew to
 * move bar and figure on, while a plain one jumps to the end state. The delayed steps are tagged
 * actions on the root node that call back into this object, so the destructor stops them by tag.
 */
#include "frontend/PanelSnowman.h"

#include <algorithm>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/SnowmanEvent.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/skeleton/SkeletonNode.h"
#include "scene/SceneDialogs.h"

namespace {

// The milestone stage of each gift box.
constexpr int kBoxStages[PanelSnowman::kBoxes] = {2, 6, 12};

// Plays the layout's timeline on `node` from `from` to its end (or to `to`), once.
void play_once(eng::Node* node, const char* layout, int from, int to = -1) {
    if (node == nullptr) return;
    eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(layout);
    if (timeline == nullptr) return;
    node->run_action(timeline);
    timeline->play(from, to < 0 ? timeline->length() : to, false);
}

}  // namespace

// ---- the tables ----

PanelSnowman::BarFrames PanelSnowman::of_bar_frames(int stage) {
    // Each stage owns one span of the bar's frames. If a span were 10 frames, stage 3 would run
    // from 20 to 29, and stage 0 rests on frame 0. The upper clamp keeps the product small.
    const int from = std::max(kFramesPerStage * std::clamp(stage, 0, 1000) - kFramesPerStage, 0);
    return {from, stage < 1 ? 0 : from + kFramesPerStage - 1};
}

// The look changes every second stage: 0 and 1 give look 0, 2 and 3 give look 1, up to the limit
// kLooks.
int PanelSnowman::of_look(int stage) { return std::clamp(stage / 2, 0, kLooks); }

bool PanelSnowman::of_box_visible(int box, int stage, bool animate) {
    if (box < 0 || box >= kBoxes) return false;
    // A box goes when its milestone is reached, but one stage later when animated. At stage 6 the
    // second box is hidden in a plain update and still shown in an animated one.
    return stage < kBoxStages[box] + (animate ? 1 : 0);
}

// ---- building ----

PanelSnowman::PanelSnowman(eng::Layer* owner_layer) : owner(owner_layer) { of_init_ui(); }

PanelSnowman::~PanelSnowman() {
    // The panel's timed steps call into this object; they must not outlive it.
    if (root) {
        // The owner layer holds the root as its child too, so the node can outlive this object.
        root->stop_all_actions_by_tag(kTimeTag);
        root->stop_all_actions_by_tag(kGrowTag);
    }
}

void PanelSnowman::of_init_ui() {
    root = eng::ui::LayoutReader::create_node(kLayout);
    if (!root) return;
    if (g != nullptr) g->of_set_ui_by_country(root.get());
    root->set_position(0, 0);
    root->set_scale(g != nullptr ? g->scale_w : 1);
    if (owner != nullptr) owner->add_child(root.get(), kZ);
    play_once(root.get(), kLayout, 0, kSlideInTo);

    if (eng::Node* building = TUI::of_find_by_name(root.get(), kNodeBuilding)) {
        // The preload's shared data when there is some, else a copy of its own.
        skeleton = g != nullptr && g->snowman_skeleton ? skel::SkeletonNode::make(g->snowman_skeleton.get())
                                                       : skel::SkeletonNode::make_from_files(kSkeletonFile, kSkeletonAtlas);
        if (skeleton != nullptr) {
            skeleton->set_position(0, 0);
            // No animation is set yet, so the figure stays hidden until of_set_stage chooses one.
            skeleton->set_visible(false);
            building->add_child(skeleton, 0);
        }
    }

    for (int i = 0; i < kBoxes; ++i)
        scene_dialogs::hook_button(root.get(), kBoxPrefix + std::to_string(i), [this, i] { on_box(i); });
    on_box(kNoBox);

    time_label = TUI::of_find_by_name(root.get(), kLabelTimeLeft);
    of_update_time_left();
}

// Books its own next run before it touches the label, so a missing label does not end the chain.
// Calling it again from elsewhere would start a second chain beside the first.
void PanelSnowman::of_update_time_left() {
    if (!root) return;
    eng::Action* next = eng::sequence({eng::delay(kRefreshSeconds), eng::call([this] { of_update_time_left(); })});
    next->set_tag(kTimeTag);
    root->run_action(next);
    if (auto* label = eng::as<eng::ui::TextBMFont>(time_label))
        label->set_text(g != nullptr && g->snowman_event != nullptr ? g->snowman_event->of_get_time_left() : "");
}

// ---- the stage ----

eng::ui::Timeline* PanelSnowman::bar_timeline() {
    // Finds the running timeline by its tag and makes one only when there is none, so of_play_grew
    // goes on with the timeline that of_set_stage parked.
    eng::Node* progress = TUI::of_find_by_name(root.get(), kNodeProgress);
    if (progress == nullptr) return nullptr;
    if (auto* running = dynamic_cast<eng::ui::Timeline*>(progress->action_by_tag(kBarTag))) return running;
    eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kLoadingBar);
    if (timeline == nullptr) return nullptr;
    timeline->set_tag(kBarTag);
    progress->run_action(timeline);
    return timeline;
}

void PanelSnowman::of_set_stage(int stage, bool animate) {
    if (!root) return;
    if (eng::Node* progress = TUI::of_find_by_name(root.get(), kNodeProgress)) progress->stop_all_actions_by_tag(kBarTag);
    // A growth step still waiting from an earlier call would otherwise play its old stage over the
    // new one.
    root->stop_all_actions_by_tag(kGrowTag);
    eng::ui::Timeline* bar = bar_timeline();
    const BarFrames frames = of_bar_frames(stage);

    if (animate) {
        if (skeleton != nullptr) {
            // Starts from the look of the stage before: for stage 4 that is look 1, and
            // of_play_grew then brings look 2.
            skeleton->set_animation(0, kStatusPrefix + std::to_string(of_look(stage - 1)), true);
            skeleton->set_visible(true);
        }
        if (bar != nullptr) bar->goto_and_pause(frames.from);
        eng::Action* grow = eng::sequence({eng::delay(kGrowDelay), eng::call([this, stage, frames] {
                                               of_play_grew(stage, frames.from, frames.to);
                                           })});
        grow->set_tag(kGrowTag);
        root->run_action(grow);
    } else {
        if (bar != nullptr) bar->goto_and_pause(frames.to);
        if (skeleton != nullptr) {
            skeleton->set_animation(0, kStatusPrefix + std::to_string(of_look(stage)), true);
            skeleton->set_visible(true);
        }
    }
    // The boxes change at once, even when the growth itself is delayed.
    of_hide_box(stage, animate);
}

void PanelSnowman::of_play_grew(int stage, int from, int to) {
    if (eng::ui::Timeline* bar = bar_timeline()) bar->play(from, to, false);
    if (skeleton == nullptr) return;
    const std::string look = std::to_string(of_look(stage));
    // Odd stages keep the look they had, so they only loop it. Stage 6 plays the growth into look
    // 3 once, then loops look 3.
    if (stage < 1 || stage % 2 != 0) {
        skeleton->set_animation(0, kStatusPrefix + look, true);
    } else {
        skeleton->set_animation(0, kGrewPrefix + look, false);
        // Queued behind the growth animation; setting it directly would cut the growth off.
        skeleton->add_animation(0, kStatusPrefix + look, true, 0);
        if (eng::Node* anchor = TUI::of_find_by_name(root.get(), kNodeGrewEffect))
            TUI::of_create_movie_by_csb_once(anchor, kGrewEffect, 0, 0, 1, 1);
    }
    skeleton->set_visible(true);
}

void PanelSnowman::of_hide_box(int stage, bool animate) {
    for (int i = 0; i < kBoxes; ++i)
        TUI::of_find_by_name_set_visible(root.get(), kBoxPrefix + std::to_string(i), of_box_visible(i, stage, animate));
}

void PanelSnowman::of_play_hide() {
    // Only plays the layout's closing frames; the node stays in place and the countdown keeps
    // running.
    if (root) play_once(root.get(), kLayout, kSlideOutFrom);
}

void PanelSnowman::on_box(int index) {
    for (int i = 0; i < kBoxes; ++i) {
        eng::Node* box = TUI::of_find_by_name(root.get(), kBoxPrefix + std::to_string(i));
        // The tip is searched inside its own box, because every box uses the same tip name.
        eng::Node* tip = TUI::of_find_by_name(box, kGiftTip);
        if (box == nullptr || tip == nullptr) continue;
        // Pressing a box toggles its tip and closes the others; an index that matches no box
        // closes them all.
        tip->set_visible(i == index && !tip->visible());
    }
}
