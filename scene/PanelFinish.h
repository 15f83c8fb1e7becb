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
// returned, so a step of the flow may go on touching its fields after it answered (but no
// node: the layer's children are gone by then). Every dialog it opens is a child of the
// game layer; it listens to the award dialogs it opens.
//
// The road, end to end:
//
//   creation: the "succ" interstitial (a won level, when the hub allows it); from level 3 the
//     video gift-box offer when a video can play (a watched video gives 50 coins), else
//   the result step: the board and both panels hidden, the daily task counted, then
//     lost:  the fail dialog; "button_retry" -> the "fail" interstitial (when allowed) and
//            ACTION_FINISH_RETRY 0.5 s after the tap;
//     won:   the succ_box gift dialog when this level is the target of the current succ_box
//            step (its reward granted at once, shown in the award dialog on "button_clame"),
//            then the treasure streak's box dialog when a first pass raised the streak's tier
//            (asked at most once per level end), then
//   the success dialog: the level's coins credited to the wallet at once and shown in the
//     dialog; on a first pass the snowman event's progress (a milestone's award granted at
//     once) and the first-pass count with its star flying into the award box; the rating
//     offer at level 30 until the player rated; "button_double" doubles the coins with a
//     video; "button_close" answers ACTION_FINISH_MENU at once; "button_next" flies the
//     coins to the wallet label, which rises as they land, and 0.68 s after the last one
//   the follow-ups: the dialog slides away; 0.5 s later the snowman milestone's award (shown
//     only), then the race result dialog when the race earned points in this level (it
//     answers ACTION_FINISH_DONE itself), or ACTION_FINISH_DONE.
//
// Answers. The flow answers once: after its first answer every step still under way does
// nothing (the scene may be leaving through the loading curtain while a coin is still in
// the air), and a second tap on retry or close is ignored.
//
// Missing layouts never leave the player stuck: without the offer's layout the result step
// runs at once, without the fail dialog the level is retried 0.5 s later, without the
// succ_box or treasure dialog the road goes on to the success dialog, and without the
// success dialog (or its coin nodes) the coins land at once and the follow-ups run. A node
// missing from a layout is skipped.
//
// Timing. Every delayed step is an action on the game layer, a dialog of the flow or one of
// its nodes, so it ends with its node; each one is guarded and does nothing once this object
// is deleted. Interstitials go to the Java part only after TovGame::is_can_play_interstitial_ad.
//
// Implementation split by role:
//   PanelFinish.cpp        creation, the video gift-box offer, the result step, the award
//                          dialogs' answers and the final answer
//   PanelFinish_fail.cpp   the fail dialog, retry, the fail interstitial, the dialogs' glow
//   PanelFinish_road.cpp   the success road around the dialog: succ_box gift, treasure box,
//                          the follow-ups (snowman award, race result or done)
//   PanelFinish_succ.cpp   the success dialog: coins, double offer, rating offer, snowman
//                          progress, the award box and its star
//   PanelFinish_coins.cpp  next and menu, the coins doubled, the coin flights to the wallet
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogAction.h"
#include "core/DialogListener.h"

namespace eng {
class Node;
}
namespace skel {
class SkeletonNode;
}

class Achievement;
class DialogBase;
class LayerGame;
class SnowmanPanel;

class PanelFinish final : public DialogListener {
public:
    // ---- the video gift-box offer ----
    static constexpr const char* kOfferLayout = "csb/tessarune_ui_2021/dialog_finish_show_video_box.csb";
    static constexpr const char* kOfferName = "csb_dialog_finish_show_video_box";
    static constexpr int kOfferZ = 999;
    static constexpr int kOfferOpenEnd = 50;
    static constexpr const char* kButtonVideoShow = "button_video_ad_show";
    static constexpr const char* kButtonVideoBox = "button_video_box_gaming";
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kNodeSpineParent = "node_spine_parent";
    static constexpr const char* kNodeGiftEffect = "node_panel_down_gift_pos_effect";
    static constexpr const char* kGiftSkeleton = "spine/ad/lihe.skel";
    static constexpr const char* kGiftAtlas = "spine/ad/lihe.atlas";
    static constexpr const char* kGiftSkeletonName = "spine_lihe_panel_down";
    static constexpr const char* kGiftIdle = "act_normal";
    static constexpr const char* kGiftOpen = "act_open";
    static constexpr const char* kGiftEffect = "csb/tessarune_effect_2021/eff_lihe.csb";
    static constexpr const char* kOfferPlacement = "n_video_finish_ad_play";
    static constexpr std::int64_t kOfferCoins = 50;
    static constexpr int kOfferFromLevel = 3;
    static constexpr double kOfferGoneSeconds = 0.2;   // the watched offer removes itself
    static constexpr double kOfferAwardTouch = 1.1;    // the award dialog "pressed" by itself
    static constexpr double kOfferResultDelay = 2;     // then the result step
    // Rewarded videos: looked at this often; one still playing this long counts as watched.
    static constexpr double kVideoPollSeconds = 0.1;
    static constexpr double kVideoTrustSeconds = 30;

    // ---- the fail dialog ----
    static constexpr const char* kFailLayout = "csb/tessarune_ui_2021/dialog_fail.csb";
    static constexpr int kResultZ = 900;
    static constexpr int kFailOpenEnd = 120;
    static constexpr const char* kButtonRetry = "button_retry";
    static constexpr const char* kNodeRole = "node_role_position";
    static constexpr const char* kNodeWinEffect = "node_win_effect";
    static constexpr const char* kLifeReduce = "sp_life_reduce";
    static constexpr const char* kNodeGirl = "node_girl";
    static constexpr const char* kTextContinue = "sp_text_continue";
    static constexpr const char* kBackdrop = "sprite_dialog_back";
    static constexpr const char* kGirlFail = "UI_shibai";
    static constexpr const char* kGirlWin = "UI_shengli";
    static constexpr const char* kFailEffect = "csb/tessarune_effect_2021/eff_failed.csb";
    static constexpr const char* kFailGlow = "csb/tessarune_effect_2021/eff_failed_glow_xh.csb";
    static constexpr const char* kWinGlow = "csb/tessarune_effect_2021/eff_win_glow_xh.csb";
    static constexpr const char* kWinParticle = "csb/tessarune_effect_2021/eff_win_particle.csb";
    static constexpr const char* kMusicFail = "quillopaz_sound/music_fail.mp3";
    static constexpr double kGlowDelay = 0.5;          // the glow after the dialog's effect
    static constexpr double kParticleEverySeconds = 3;
    static constexpr double kLeaveSeconds = 0.3;       // the dialog's parts slide and fade away
    static constexpr double kRetryDelay = 0.5;         // ACTION_FINISH_RETRY after the tap
    static constexpr float kRetryGirlMove = -600;

    // ---- the succ_box gift and the treasure box ----
    static constexpr const char* kSuccBoxLayout = "csb/tessarune_ui_2021/dialog_succ_box_gift.csb";
    static constexpr const char* kSuccBoxName = "dialog_succ_box_gift";
    static constexpr int kSuccBoxOpenEnd = 105;
    static constexpr const char* kButtonClaim = "button_clame";
    static constexpr const char* kPanelTov = "panel_tov";
    static constexpr const char* kTreasureLayout = "csb/tessarune_ui_box_treasure/dialog_box_treasure_get.csb";
    static constexpr const char* kTreasureName = "nodecsb_dialog_box_treasure_get";
    static constexpr int kTreasureZ = 999;
    static constexpr int kTreasureOpenEnd = 100;
    static constexpr const char* kButtonCloseTreasure = "button_close_treasure";
    static constexpr const char* kTreasureBoxPrefix = "node_box";  // + tier 1 .. 5
    static constexpr int kTreasureTiers = 5;

    // ---- the success dialog ----
    static constexpr const char* kSuccLayout = "csb/tessarune_ui_2021/dialog_succ.csb";
    static constexpr int kSuccOpenEnd = 170;
    static constexpr const char* kNodeUp = "node_up";
    static constexpr const char* kButtonNext = "button_next";
    static constexpr const char* kButtonDouble = "button_double";
    static constexpr const char* kLabelCoinAward = "label_coin_award";
    static constexpr const char* kGirlNode = "sp_girl_succ_ui";
    static constexpr const char* kLabelWallet = "label_coin_count_tov";  // searched under the game layer
    static constexpr const char* kCoinFrame = "sp_coin_frame";
    static constexpr const char* kCoin = "sp_coin";                  // the coin flights start here
    static constexpr const char* kNodeCoinEffect = "node_coin_effect";  // and land here
    static constexpr const char* kWinEffect = "csb/tessarune_effect_2021/eff_win.csb";
    static constexpr const char* kCollectEffect = "csb/tessarune_effect_2021/eff_collect.csb";
    static constexpr const char* kMusicSucc = "quillopaz_sound/music_succ.mp3";
    static constexpr const char* kDoublePlacement = "n_video_finish_double";
    static constexpr const char* kRatedFile = "_mmm_sss_file_xxx_1261";
    static constexpr std::int64_t kRateLevel = 30;
    static constexpr double kRateDelay = 0.5;
    static constexpr int kRateZ = 999;
    static constexpr int kFireworkBursts = 4;
    static constexpr double kFireworkDelay = 0.1;
    // The award box of the "star" list.
    static constexpr const char* kNodeAwardBox = "node_award_box";
    static constexpr const char* kAwardBoxTimeline = "csb/tessarune_ui_2021/node_task_succ_box_icon.csb";
    static constexpr const char* kButtonOpenBox = "button_open_box";
    static constexpr const char* kBoxProgress = "loadingbar_progress";
    static constexpr const char* kLabelCurrent = "label_current";
    static constexpr const char* kLabelNeeded = "label_needed";
    static constexpr const char* kBoxNormal = "sp_box_normal_status";
    static constexpr const char* kStarTarget = "node_pos_sp_start1";
    static constexpr const char* kStarEffect = "csb/tessarune_effect_2021/eff_win_star_add.csb";
    static constexpr double kStarDelay = 1.2;
    static constexpr double kStarSeconds = 1.2;
    static constexpr double kBoxFullShowDelay = 1;  // a box just filled shows its open button
    // The snowman panel's milestone boxes: "button_box" + 0, 1, 2 for the stages 2, 6, 12.
    static constexpr const char* kSnowmanBoxPrefix = "button_box";
    static constexpr double kSnowmanBoxHide = 0.6;

    // ---- the coins ----
    static constexpr double kFlightGap = 0.1;          // flight k starts k x 0.1 s after next
    static constexpr std::int64_t kFlightsWanted = 10;  // coins / 10 a flight (1 under 20 coins)
    static constexpr double kFollowUpAfterLastCoin = 0.68;
    static constexpr double kCountUpPause = 0.6;
    static constexpr double kCountUpStep = 0.05;
    static constexpr double kNextAfterCountUp = 0.5;

    // ---- the follow-ups ----
    static constexpr double kFollowUpDelay = 0.5;      // from the dialog's leaving to the award or the end
    static constexpr float kFollowUpRise = 500;
    static constexpr float kFollowUpGirlMove = -800;
    static constexpr int kAwardZ = 999;
    static constexpr int kRaceResultZ = 999;
    static constexpr double kRaceFireworkDelay = 0.2;
    // What the race result dialog reads in the hub's message.
    static constexpr const char* kFromPanelFinish = "from_panel_finish";
    // Which follow-up an award dialog opened here belongs to.
    static constexpr const char* kContextSuccBox = "succ_box";
    static constexpr const char* kContextBuilding = "building_award";

    // ---- sounds ----
    static constexpr const char* kSoundGiftBoxShow = "quillopaz_sound/sound_gift_boxshow.mp3";
    static constexpr const char* kSoundBuyMagic = "quillopaz_sound/sound_buy_magic.mp3";
    static constexpr const char* kSoundCoinAdd = "quillopaz_sound/sound_coin_add.mp3";
    static constexpr const char* kSoundCoinAddMuch = "quillopaz_sound/sound_coin_add_much.mp3";
    static constexpr const char* kSoundAddStar = "quillopaz_sound/sound_awardbox_addstar.mp3";

    // The amounts of the coin flights for the coins shown, in flight order: each carries
    // coins / 10 (1 when that is below 2), the last what remains. Nothing for no coins.
    static std::vector<std::int64_t> of_coin_flights(std::int64_t coins);

    // What the award box shows for the first-pass count `counter` and the current "star" step
    // running from `start` to `target`: the count into the step (−1 before its start), what
    // the step needs, the bar's percent and its two labels (each one more), and whether the
    // step is reached.
    struct AwardBoxView {
        std::int64_t progress = 0;
        std::int64_t need = 0;
        float percent = 0;
        std::int64_t current = 0;
        std::int64_t needed = 0;
        bool full = false;
    };
    static AwardBoxView of_award_box_view(std::int64_t counter, std::int64_t start, std::int64_t target);

    // ==== creation, the offer, the result step and the answers (PanelFinish.cpp) ====

    // Stores the owner and whether the level is passed, requests the "succ" interstitial on a
    // won level when allowed, then shows the video offer (from level 3, when a video can play)
    // or runs the result step. Returns when the first dialog is up.
    explicit PanelFinish(LayerGame* owner);
    ~PanelFinish();
    PanelFinish(const PanelFinish&) = delete;
    PanelFinish& operator=(const PanelFinish&) = delete;

    // The award dialogs opened here report back: a non-null dialog is closed, the wallet
    // label and the award box refreshed; ACTION_AWARD_DONE goes on with the follow-up of
    // `award_context` (the success dialog after the succ_box gift; the race result or the
    // end after the snowman award).
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // The final answer to the game layer: its doDialogAction (null, code), once. The layer
    // may release the level from there; this object stays valid until the running callback
    // has returned.
    void of_answer(DialogAction code);
    // The answer has gone out: nothing of the flow runs any more.
    bool answered() const { return answered_; }

    // The video gift-box offer and its buttons; the video's result looked at every 0.1 s.
    void of_show_video_offer();
    void on_video_offer_play();
    void on_video_offer_close();
    void of_video_offer_check();
    // The result step, once: the board and the panels hidden, the fail dialog or the success
    // road, the tracker's level result and the daily task's counters.
    void of_init_ui();

    // ==== the fail dialog (PanelFinish_fail.cpp) ====

    void of_show_fail_dialog();
    // The glow behind a result dialog's picture: kind 1 the win glow with its particle burst
    // every 3 s, kind 2 the fail glow.
    void of_play_effect_star(eng::Node* node, int kind);
    void of_play_effect_star_particle(eng::Node* node);
    // "button_retry", once: the fail interstitial, the dialog's leaving, the click, and 0.5 s
    // later on_retry_do.
    void on_retry();
    // Sends ACTION_FINISH_RETRY.
    void on_retry_do();
    // The "fail" interstitial of a lost level, when the hub allows it; nothing on a won one.
    void of_request_fail_ad();

    // ==== the success road (PanelFinish_road.cpp) ====

    // The succ_box gift when this level is its current step's target, else the success dialog.
    void of_show_succ();
    void of_show_succ_box_gift(Achievement* step);
    void on_succ_box_claim();
    void on_succ_box_done();
    void of_show_treasure_dialog();
    void on_treasure_close();
    // After the coins have landed: the dialog slides away, the follow-ups 0.5 s later.
    void on_next_do();
    // The snowman milestone's award, or the race result or the end.
    void of_show_building_award();
    void of_show_ranking_or_close();

    // ==== the success dialog (PanelFinish_succ.cpp) ====

    // The treasure step (once), then the dialog, once.
    void of_show_succ_dialog();
    // "label_coin_count_tov" under the game layer shows the wallet minus the coins still shown.
    void of_refresh_coin_label();
    // The award box shows the current "star" step's progress; true while it is not reached.
    bool of_refresh_award_box();
    // The rating dialog on the game layer, without a listener.
    void of_rate();
    // "button_open_box": the step's reward claimed and shown.
    void on_open_box();
    // The first pass's star flies from the win effect into the award box.
    void of_play_star_fly();
    void on_star_arrived();

    // ==== next, menu and the coins (PanelFinish_coins.cpp) ====

    void on_next();
    void on_menu();
    void on_double();
    void of_double_check();
    void of_play_coin_count_up(std::int64_t steps);
    void of_play_coin_fly_all();
    void of_play_add_coin_begin(std::int64_t amount);
    void of_play_add_coin_end(std::int64_t amount);

    // ---- fields, in order ----
    LayerGame* owner = nullptr;          // the game layer (not owned)
    eng::Node* result_dialog = nullptr;  // the fail or success dialog now shown; null until then
    bool passed = false;                 // the level's targets were met at construction
    bool claim_pressed = false;          // the succ_box gift's claim button was used
    bool treasure_checked = false;       // the treasure step of the success road has run
    bool next_pressed = false;           // on_next has run
    bool double_started = false;         // the double-coins video was started
    bool double_running = false;         // the double-coins video or its count-up runs
    std::int64_t level_coins = 0;        // coins shown in the success dialog, not yet flown
    std::int64_t flights_arrived = 0;    // coin flights that have landed
    // The snowman panel of a first pass while the event runs; deleted with this object.
    std::unique_ptr<SnowmanPanel> snowman_panel;
    std::string snowman_award;           // the milestone's award of this pass; empty for none
    std::string award_context;           // "", "succ_box" or "building_award"
    std::string succ_box_award;          // the succ_box step's reward text

private:
    // `fn` as an action's call: it does nothing once this object is deleted or has answered.
    std::function<void()> guarded(std::function<void()> fn) const;
    // Runs `fn` after `seconds` as an action on `node` (guarded); nothing without a node.
    void run_later_on(eng::Node* node, double seconds, std::function<void()> fn) const;
    // The same on the game layer.
    void run_later(double seconds, std::function<void()> fn) const;
    // The node of that name in the shown result dialog (null when none).
    eng::Node* in_result(const char* name) const;
    // Fades the named node of the result dialog out over the leaving time.
    void fade_out(const char* name) const;
    // The girl of the result dialogs, from the hub's preloaded skeleton (read from its file
    // when the home page has not preloaded it); null when neither exists.
    static skel::SkeletonNode* make_girl();

    std::shared_ptr<PanelFinish*> alive_ = std::make_shared<PanelFinish*>(this);
    bool answered_ = false;
    bool result_started_ = false;  // the result step has run
    bool retry_pressed_ = false;
    bool succ_shown_ = false;      // the success dialog has been built
};
