#pragma once
// DialogRankStart: announces a new ranking race before a level. Its continue button opens the
// race (RankingRace::of_open_new_race with the hub's level), tells the listener
// ACTION_RANK_START with no dialog, and closes the dialog with its closing frames.
//
// Opening. It has no factory of its own: the game layer's start-dialog chooser builds it with
// the dialog steps when the race can open before the level, with the game layer as owner and
// listener, at z 1999:
//
//     DialogBase::make_dialog<DialogRankStart>(game_layer, 1999, game_layer);
//
// It reads no hand-over text. Without its layout there is nothing to press: 0.01 s after it
// opens it tells the listener ACTION_RANK_START, without opening a race, and closes, so the
// level still starts.
//
// Built as every dialog is (scene/SceneDialogs.h).
#include "core/DialogBase.h"

class DialogRankStart : public DialogBase {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_competition/dialog_rank_start.csb";
    static constexpr int kOpeningEndFrame = 40;
    static constexpr int kClosingFrame = 50;
    static constexpr const char* kButtonContinue = "button_continue";

    ~DialogRankStart() override;

    bool of_init_ui() override;
    // The continue button: opens the race, reports ACTION_RANK_START (null) when there is a
    // listener, closes. Only the first press counts.
    void on_continue();

private:
    void finish(bool open_race);
    bool finished_ = false;
};
