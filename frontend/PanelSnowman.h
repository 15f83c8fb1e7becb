#pragma once
// PanelSnowman: the snowman panel at the bottom of the level-start dialog and of the level
// end: the snowman (a skeleton with one look per two stages), the stage bar, the three gift
// boxes of the milestones 2, 6 and 12 with their tips, and the time left of the event.
//
// Use. The opener makes the object on a layer, shows a stage and deletes the object when
// it is done with it; the panel's nodes belong to the layer's tree, not to the object:
//
//     snowman_panel = std::make_unique<PanelSnowman>(this);
//     snowman_panel->of_set_stage(g->snowman_event->progress, false);  // level start
//     ...
//     snowman_panel->root->stop_all_actions();                          // on close
//     snowman_panel->of_play_hide();
//     snowman_panel.reset();
//
// At a level end `of_set_stage(progress, true)` lets the snowman grow into the new stage
// after 1.6 s and keeps the box of a milestone just reached on screen, so that the
// level-end flow can pulse it, hide it and tap it (`on_box`) before the award shows.
//
// The object keeps the panel's root alive while it exists and stops the root's timed steps
// when it is deleted, so deleting it early is safe. Missing nodes of the layout are skipped.
#include <string>

#include "platform/engine/Ref.h"

namespace eng {
class Layer;
class Node;
namespace ui {
class Timeline;
}
}  // namespace eng
namespace skel {
class SkeletonNode;
}

class PanelSnowman {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_little_building/panel_snowman_down.csb";
    static constexpr const char* kLoadingBar = "csb/tessarune_ui_little_building/node_snowman_loading_bar.csb";
    static constexpr const char* kGrewEffect = "csb/tessarune_ui_little_building/effect_snowman_grew.csb";
    static constexpr const char* kSkeletonFile = "spine/snowman.skel";
    static constexpr const char* kSkeletonAtlas = "spine/snowman.atlas";
    static constexpr const char* kNodeBuilding = "node_building";
    static constexpr const char* kNodeProgress = "node_progress";
    static constexpr const char* kNodeGrewEffect = "node_grew_effect";
    static constexpr const char* kBoxPrefix = "button_box";  // + 0 .. 2
    static constexpr const char* kGiftTip = "sp_gift_msg";
    static constexpr const char* kLabelTimeLeft = "label_time_left";
    static constexpr const char* kStatusPrefix = "status_stage";  // + look 0 .. 6, looping
    static constexpr const char* kGrewPrefix = "grew_stage";      // + look 1 .. 6, once

    static constexpr int kZ = 960;
    static constexpr int kSlideInTo = 20;
    static constexpr int kSlideOutFrom = 30;
    static constexpr int kFramesPerStage = 21;
    static constexpr int kBoxes = 3;
    static constexpr int kNoBox = 999;  // on_box with it hides every tip
    static constexpr int kLooks = 6;    // the last look
    static constexpr double kGrowDelay = 1.6;
    static constexpr double kRefreshSeconds = 1;
    static constexpr int kTimeTag = 980001;
    static constexpr int kGrowTag = 980002;
    static constexpr int kBarTag = 980003;

    // The stage bar's frames for a stage: it plays from..to when the snowman grows and rests
    // on `to` otherwise (21 frames per stage; 0..0 before the first stage).
    struct BarFrames {
        int from;
        int to;
    };
    static BarFrames of_bar_frames(int stage);
    // The snowman's look 0..6 for a stage: one look per two stages.
    static int of_look(int stage);
    // Whether the gift box of milestone `box` (0, 1, 2 for 2, 6, 12) still shows at `stage`;
    // at a level end (`animate`) the box of the milestone just reached shows too.
    static bool of_box_visible(int box, int stage, bool animate);

    // Builds the panel on `owner` at z 960 (slides in over frames 0 to 20).
    explicit PanelSnowman(eng::Layer* owner);
    ~PanelSnowman();
    PanelSnowman(const PanelSnowman&) = delete;
    PanelSnowman& operator=(const PanelSnowman&) = delete;

    // Shows a stage: at once (`animate` false), or from the stage before with the growth
    // 1.6 s later (`animate` true).
    void of_set_stage(int stage, bool animate);
    // Slides the panel out (frames 30 to the end).
    void of_play_hide();
    // A gift box's tap: shows its tip when hidden, hides it when shown; hides the others.
    void on_box(int index);

    // ---- steps ----
    void of_init_ui();
    void of_update_time_left();
    void of_play_grew(int stage, int from, int to);
    void of_hide_box(int stage, bool animate);

    // ---- state (the nodes are the owner's) ----
    eng::Layer* owner = nullptr;
    eng::RefPtr<eng::Node> root;
    skel::SkeletonNode* skeleton = nullptr;
    eng::Node* time_label = nullptr;

private:
    eng::ui::Timeline* bar_timeline();
};
