#pragma once
// PanelFinish: the level-end flow. It runs everything between the moment the board has
// decided the level's result and the moment the game layer is told what to do next: the
// interstitial request, the optional video gift box, the fail dialog or the road to the
// success dialog with the dialogs before and after it, and the final answer to the game
// layer (ACTION_FINISH_RETRY, ACTION_FINISH_MENU or ACTION_FINISH_DONE through the layer's
// doDialogAction, with a null dialog).
//
// A plain object, not a node. The game layer makes one when the board hands the level over
// (BoardHost::of_open_level_end) and keeps it in `LayerGame::panel_finish`; it is deleted
// with the other panels when the layer releases the level, which happens from inside the
// flow's own answer: the layer defers that deletion until the running callback has
// returned, so a step of the flow may go on touching its fields after it answered. Every
// dialog it opens is a child of the game layer; it listens to the award dialogs it opens.
//
// SHELL. The constructor stores the owner and whether the level is passed; `of_answer` and
// `on_retry_do` send the final answer; doDialogAction closes the reporting dialog. Every
// other step is declared with an empty body, which the level-end work fills (the road:
// offer, result step, fail dialog and retry, the success road and its follow-ups; the
// success dialog, the coin flights, on_next and on_menu add their own operations). Until
// then a level end shows nothing more and the layer waits.
#include <cstdint>
#include <string>

#include "core/DialogAction.h"
#include "core/DialogListener.h"

namespace eng {
class Node;
}

class Achievement;
class DialogBase;
class LayerGame;

class PanelFinish final : public DialogListener {
public:
    // Stores the owner and `passed`. (Shell: the interstitial request, the video offer and
    // the result step come with the level-end flow.)
    explicit PanelFinish(LayerGame* owner);
    ~PanelFinish();
    PanelFinish(const PanelFinish&) = delete;
    PanelFinish& operator=(const PanelFinish&) = delete;

    // The award dialogs opened here report back: a non-null dialog is closed. (Shell: the
    // follow-ups of each context come with the level-end flow.)
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // The final answer to the game layer: its doDialogAction (null, code). The layer may
    // release the level from there; this object stays valid until the running callback
    // has returned.
    void of_answer(DialogAction code);

    // ---- the road (shell: empty bodies) ----
    void of_show_video_offer();
    void on_video_offer_play();
    void on_video_offer_close();
    void of_video_offer_check();
    void of_init_ui();
    void of_show_fail_dialog();
    void of_play_effect_star(eng::Node* node, int kind);
    void of_play_effect_star_particle(eng::Node* node);
    void on_retry();
    // Sends ACTION_FINISH_RETRY.
    void on_retry_do();
    void of_request_fail_ad();
    void of_show_succ();
    void of_show_succ_box_gift(Achievement* step);
    void on_succ_box_claim();
    void on_succ_box_done();
    void of_show_treasure_dialog();
    void on_treasure_close();
    void on_next_do();
    void of_show_building_award();
    void of_show_ranking_or_close();

    // ---- fields, in order ----
    // (The snowman panel the success road makes on a first pass comes with the level-end
    // flow, which decides where that panel lives.)
    LayerGame* owner = nullptr;          // the game layer (not owned)
    eng::Node* result_dialog = nullptr;  // the fail or success dialog now shown; null until then
    bool passed = false;                 // the level's targets were met at construction
    bool claim_pressed = false;
    bool treasure_checked = false;
    bool next_pressed = false;
    bool double_started = false;
    bool double_running = false;
    std::int64_t level_coins = 0;
    std::int64_t flights_arrived = 0;
    std::string snowman_award;
    std::string award_context;
    std::string succ_box_award;
};
