#pragma once
// DialogRankResult: the standings of the ranking race. When it opens it applies the race
// points of the last level, lists the player among the rivals, and then lets the player's row
// climb (or fall) to its new place while the list scrolls there; it shows the points gained,
// the time left while the race runs, and once the race has ended a collect button that hands
// the reward to the award dialog.
//
// Opening. Two openers write a hand-over text into the hub's `message` and call make:
//
//     g->message = DialogRankResult::kFromPanelFinish;   // the level-end flow, after a win
//     DialogRankResult::make(game_layer, 999, game_layer);
//     g->message = DialogRankResult::kFromTopBar;        // the top bar's race button
//     DialogRankResult::make(top_bar, 999, top_bar);
//
// The message is read, not cleared. With pending race points (RankingRace::pending_points),
// or after a level ("from_panel_finish"), the points are applied (of_add_score with the
// hub's level) and the pending points cleared; otherwise the rivals only grow with time
// (of_update_rivals, saved, at the lowest levels' pace).
//
// Timing after opening: 1.1 s the points effect (when points were gained); 1.8 s the climb,
// one row passed every 0.1 s, and the scroll to the new place at 448 units a second. The
// 0.2 s refresh of the collect button and the time label runs as long as the dialog exists.
//
// Reporting. The close button: doDialogAction(this, ACTION_FINISH_DONE); the listener closes
// the dialog (the game layer goes on to the next level, the top bar refreshes). Without a
// listener the dialog closes itself. The dialog keeps no layout root, so it closes at once,
// without closing frames. Without its layout it applies the points all the same and reports
// (or closes) by itself 0.01 s after it opens.
//
// The collect button takes the reward (RankingRace::of_collect_reward) and opens the award
// dialog on this dialog at z 999 with this dialog as listener, its box waiting for a touch;
// the award dialog grants the reward as it opens. Its answer closes it.
//
// Built as every dialog is (scene/SceneDialogs.h).
#include <cstddef>
#include <string>
#include <vector>

#include "core/DialogBase.h"

namespace eng {
class Layer;
class Node;
namespace ui {
class ScrollView;
}
}  // namespace eng

class DialogRankResult : public DialogBase, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_competition/dialog_rank_result.csb";
    static constexpr const char* kRowLayout = "csb/tessarune_ui_competition/panel_rank_result_row.csb";
    static constexpr const char* kScoreEffect = "csb/tessarune_ui_competition/effect_add_score_all.csb";
    static constexpr int kOpeningEndFrame = 60;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonCollect = "button_collect";
    static constexpr const char* kScrollView = "scrollview_panel";
    static constexpr const char* kTimeFrame = "sp_time_frame";
    static constexpr const char* kLabelTimeLeft = "label_time_left";
    static constexpr const char* kEffectNode = "node_effect";
    static constexpr const char* kLabelCount = "label_count";  // the effect's and each row's
    static constexpr const char* kSoundRowMove = "quillopaz_sound/sound_competiton_row_move.mp3";
    static constexpr const char* kSoundGiftGet = "quillopaz_sound/sound_gift_get.mp3";

    // The opener's hand-over texts.
    static constexpr const char* kFromPanelFinish = "from_panel_finish";
    static constexpr const char* kFromTopBar = "from_panelcointov";

    // The player's row.
    static constexpr const char* kPlayerName = "YOU";
    static constexpr const char* kPlayerPicture = "2";

    // ---- geometry and timing ----
    static constexpr float kRowPitch = 150;          // display slots, top to bottom
    static constexpr float kTopRowOffset = 170;      // the top slot's y below the container's top
    static constexpr float kHeightPerRival = 156;
    static constexpr float kScrollSpeed = 448;       // units a second
    static constexpr float kScrollSnap = 0.1f;
    static constexpr double kRefreshSeconds = 0.2;
    static constexpr double kScoreInfoDelay = 1.1;
    static constexpr double kClimbDelay = 1.8;
    static constexpr double kRowMoveSeconds = 0.1;

    // The inner container's height for a list of `rivals` rivals and the player in a view of
    // `view_height`: 156 per rival, but never less than the rows need (the top slot 170 below
    // the top, 150 per slot) nor less than the view.
    static float of_inner_height(std::size_t rivals, float view_height);
    // The time label for `seconds` left (0 below 1): "h:mm:ss" above 3599, else "m:ss".
    static std::string of_time_left_text(long long seconds);

    // The dialog factory (see the header comment). Null (nothing added) when init fails.
    static DialogRankResult* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogRankResult() override;

    bool of_init_ui() override;
    // The climb's scroll, every frame from the climb's start.
    void update(double dt) override;
    // The award dialog's answer: closes it.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // The 0.2 s refresh (re-arms itself): the collect button while a reward waits, the time
    // frame while the race runs, the time left.
    void of_timing();
    // Applies the points, lays out the rows, sets the scroll and schedules the points effect
    // and the climb.
    void of_build_rows();
    // Fills one row: frame, medal, reward box, header, score, rank number, name.
    static void of_set_row_info(eng::Node* row, bool is_you, int rank, int score, const std::string& picture,
                                const std::string& name);
    // Switches the per-frame scroll on and starts the climb of the row at slot `from`.
    void of_play_start(int from, int to);
    // Moves the row at slot `from` one slot toward `to` in 0.1 s (its neighbour takes its
    // old place), then goes on from there. Nothing for a slot outside the list or from = to.
    void of_play_move_row(int from, int to);
    // The points effect and sound for n > 0 points gained.
    void of_play_score_info(int n);
    void on_collect();
    void on_close();

    // ---- state ----
    bool scrolling = false;
    float scroll_target_y = 0;
    eng::ui::ScrollView* scroll_view = nullptr;  // the layout's "scrollview_panel" (not owned)
    // The rows in display order, top first, kept up to date by the climb (not owned).
    std::vector<eng::Node*> rows;
    int points_gained = 0;  // the pending points applied at opening
    int old_rank = 0;       // the player's rank before and after they were applied
    int new_rank = 0;

private:
    eng::Node* layout_ = nullptr;  // the layout's node (not owned; not the closing root)
};
