#pragma once
// LayerGame: the scene of one level.
//
// Whoever starts a level (the level map, the home page for a new player, the layer itself
// for a retry or the next level) first has the hub load it (TovGame::of_start, of_next,
// of_retry) and then replaces the running scene with LayerGame::createScene(). The layer
// builds the level layout "csb/tessarune_ui_2021/layer_game.csb", creates the board
// controller (PanelGame), the top panel (PanelUp) and the lower panel (PanelDown), runs the
// opening, routes touches to the board and the back key to the pause dialog, counts the
// level's seconds and the countdown of timed levels once a second, drives the board's fall
// every frame, answers every dialog of the level (doDialogAction), plays the level's words
// and celebrations, and finally leaves: to a fresh LayerGame scene (retry, next level) or,
// through the loading curtain, to the level map (scene/MapScene.h).
//
// Ownership. The layer owns its four panels: the board, the top and lower panels from its
// creation, and the level-end flow (PanelFinish) from the moment the board hands the level
// over (of_open_level_end). Every dialog of the level is a child of the layer. The layer is
// the board's host (BoardHost): each call of the board goes to the panel or the word routine
// that answers it (see the host section below).
//
// Timing. Every delayed step of the layer (the one-second loop, the opening's delays, the
// give-up's result, fireworks, the map road) is an action on the layer, so stopping the
// layer's actions ends them all. The frame hook runs only once play has started.
//
// Leaving from inside a callback. The codes that leave the level (1, 5, 6, 9, 10, 20) and
// the map road release the layer (of_release) from inside a callback of the dialog, the
// level-end flow or the board that is being torn down. The engine keeps the sending node
// alive until its callback returns; the four panels are plain objects, so of_release hands
// them to the engine's autorelease pool instead of deleting them, and they are deleted at
// the end of the frame, after the callback has returned. Until then the layer's panel
// pointers are already null and every host call that arrives finds nothing to call.
//
// Implementation split by role:
//   LayerGame.cpp          creation, start of play, frame hook, one-second loop, pause,
//                          leaving, and the board's host calls
//   LayerGame_touch.cpp    touches on the board and the back key
//   LayerGame_dialogs.cpp  the dialog listener, continue, tap-to-continue and test win
//   LayerGame_words.cpp    level words and celebrations
//   LayerGame_opening.cpp  the opening: start dialogs, target panel, boosters, start gift,
//                          treasure box
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/BoardHost.h"
#include "core/DialogAction.h"
#include "core/DialogListener.h"
#include "level/CellPos.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Types.h"
#include "scene/TargetPreview.h"

namespace eng {
class Scene;
}

class DialogBase;
class PanelDown;
class PanelFinish;
class PanelGame;
class PanelUp;

// The board's two touch entry points as the layer's touch routing calls them, with points in
// the board's symbol-layer space. The layer's own target forwards to its PanelGame; a test
// may put a recorder in its place to read what the routing hands over.
class BoardTouchTarget {
public:
    virtual ~BoardTouchTarget() = default;
    virtual CellPos of_get_touch_cell(eng::Vec2 point) = 0;
    virtual void do_touch_apptype_1(eng::Vec2 point, bool moved, bool tap) = 0;
};

class LayerGame : public eng::Layer, public DialogListener, public BoardHost {
public:
    // ---- layout and names ----
    static constexpr const char* kNodeName = "layer_game_current";
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/layer_game.csb";
    static constexpr int kLayoutZ = 1;
    static constexpr const char* kLayoutRootName = "panel_up_node_gaming";
    static constexpr const char* kPanelGame = "panel_game";
    static constexpr const char* kPanelUp = "panel_up";
    static constexpr const char* kPanelDown = "panel_down";
    static constexpr const char* kButtonTapContinue = "button_tap_continue";
    static constexpr const char* kButtonTestWin = "button_test_win";
    static constexpr const char* kPanelGreenForVideo = "panel_green_for_video";
    // What the level map writes into the hub's message when it has shown the level-start
    // dialog itself; compared whole, then cleared.
    static constexpr const char* kMessageFromMap = "LayerStageMap_open_LayerGame";
    // What the continue dialog leaves in the hub's message when the continue brings a bomb.
    static constexpr const char* kGiftBomb = "goon_bomb";

    // ---- touches ----
    static constexpr double kDoubleTapSeconds = 0.28;
    static constexpr float kDragCells = 0.1f;        // of a cell width, in view units / width_480_scale
    static constexpr float kTapCancelCells = 0.16f;  // of a cell height, in symbol-layer units
    static constexpr CellPos kNoCell{-100, -100};

    // ---- dialogs and sounds ----
    static constexpr int kPauseDialogZ = 10;
    static constexpr int kContinueDialogZ = 998;
    static constexpr double kGiveUpDelay = 0.1;
    static constexpr double kMapDelay = 1;
    static constexpr double kTickSeconds = 1;
    static constexpr const char* kSoundButton = "quillopaz_sound/sound_button_clicked.mp3";
    static constexpr const char* kSoundTimeOut = "quillopaz_sound/sound_time_out.mp3";
    static constexpr const char* kSoundWarning = "quillopaz_sound/sound_warning.mp3";
    static constexpr const char* kSoundCreate = "quillopaz_sound/sound_create.mp3";
    static constexpr const char* kContinueMovie = "csb/tessarune_effect_2021/eff_hecheng.csb";
    static constexpr int kContinueMovieZ = 9;

    // ---- words and celebrations ----
    static constexpr const char* kMovieBonusTime = "csb/tessarune_effect_2021/eff_win_bonustime.csb";
    static constexpr const char* kMovieWinComplete = "csb/tessarune_effect_2021/eff_win_complete.csb";
    static constexpr const char* kWordNoMoreMove = "csb/tessarune_effect_2021/word/effect_word_nomoremove.csb";
    static constexpr const char* kWordOutOfTime = "csb/tessarune_effect_2021/word/effect_word_outoftime.csb";
    static constexpr const char* kWordNoMoreMatch = "csb/tessarune_effect_2021/word/effect_word_nomorematch.csb";
    static constexpr const char* kWordShuffling = "csb/tessarune_effect_2021/word/effect_word_shuffling.csb";
    static constexpr const char* kPraiseWords[4] = {
        "csb/tessarune_effect_2021/word/effect_word_amazing.csb", "csb/tessarune_effect_2021/word/effect_word_sweet.csb",
        "csb/tessarune_effect_2021/word/effect_word_incredible.csb",
        "csb/tessarune_effect_2021/word/effect_word_exciting.csb"};
    static constexpr const char* kPraiseVoices[4] = {
        "quillopaz_sound/word/word_amazing.mp3", "quillopaz_sound/word/word_sweet.mp3",
        "quillopaz_sound/word/word_incredible.mp3", "quillopaz_sound/word/word_exciting.mp3"};
    static constexpr const char* kSoundBonusTime = "quillopaz_sound/sound_bonus_time.mp3";
    static constexpr const char* kSoundWinComplete = "quillopaz_sound/sound_win_complete.mp3";
    static constexpr const char* kSoundMessageIn = "quillopaz_sound/sound_msg_in.mp3";
    static constexpr const char* kVoiceShuffling = "quillopaz_sound/word/word_shuffling.mp3";
    static constexpr const char* kFireworks[2] = {"particle/particle_yanhua_new0.plist",
                                                  "particle/particle_yanhua_new1.plist"};
    static constexpr const char* kSoundFirework = "quillopaz_sound/sound_yanhua_exp.mp3";
    static constexpr int kBonusTimeZ = 999;
    static constexpr int kWordZ = 9;
    static constexpr int kFireworkZ = 2001;
    static constexpr std::int64_t kPraiseSpacingSeconds = 10;

    // ==== creation, play and leaving (LayerGame.cpp) ====

    // A new scene holding a new layer for the hub's current level (an empty scene when the
    // layer cannot be made).
    static eng::Scene* createScene();
    // The layer, built (null when its initialisation fails); autoreleased.
    static LayerGame* create();
    // Builds the level scene: layout, panels, input listeners, the map hand-over check, the
    // green-model node, the opening. False only when the engine's layer set-up fails.
    bool init() override;
    // Frees the layer's own members; panels that of_release has not taken are deleted here.
    ~LayerGame() override;
    const char* kind() const override { return "LayerGame"; }

    // Starts play, once: the level-start event, input on, the tutorial step, the one-second
    // loop, the treasure streak's start, the first clear when the settings ask for it, and
    // the frame hook.
    void of_start();
    // The frame hook: drives the board's fall once play has started.
    void update(double dt) override;
    // Once a second from of_start until the layer's actions stop: the tracker's level
    // seconds, the countdown of a timed level with its sounds and time-over, the idle hint.
    void of_timing();
    // Whether the pause dialog may open now (the lower panel asks it before a booster).
    bool of_can_pause() const;
    // Opens the pause dialog when of_can_pause.
    void do_pause();
    // Leaves the level: input and actions stop, the race's pending points go; restart: a new
    // level scene at once (the hub already holds the level to play); otherwise the loading
    // curtain and, 1 s later, the map. A second call does nothing.
    void do_close(bool restart);
    // Removes every child with clean-up, stops the layer's actions and its frame hook, and
    // lets go of the four panels (deleted at the end of the frame, level-end flow first,
    // then the top panel, the lower panel, the board).
    void of_release();
    // of_release, the unused textures dropped, the map scene (scene/MapScene.h) run.
    void of_goto_map();

    // ==== touches and keys (LayerGame_touch.cpp) ====

    bool on_touch_began(eng::Touch* touch, eng::Event* event) override;
    void on_touch_moved(eng::Touch* touch, eng::Event* event) override;
    void on_touch_ended(eng::Touch* touch, eng::Event* event) override;
    void on_key_released(eng::KeyCode code, eng::Event* event) override;
    // The back key (Escape) or Backspace opens the pause dialog while input is on.
    void onKey(eng::KeyCode code);
    // A touch's location in the board's symbol layer.
    eng::Vec2 of_board_point(const eng::Touch* touch) const;
    // The cell lies on the level's board.
    bool is_on_board(CellPos cell) const;

    // ==== the dialog listener and the level's end buttons (LayerGame_dialogs.cpp) ====

    // Closes a non-null dialog first, then acts on the code.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;
    // ACTION_CONTINUE_GO: more moves or time, the board's relief, the bomb gift.
    void of_continue_level();
    // "button_tap_continue": cuts the success bonus short, adds its coins on a first pass,
    // and hands the level to the result.
    void on_tap_continue();
    // "button_test_win" (test mode): meets every target and runs a clear step.
    void on_test_win();

    // ==== words and celebrations (LayerGame_words.cpp) ====
    // Each plays a layout movie once on the layer (it removes itself at its end), shown in
    // the player's language, with its sound. The board calls them through its host.

    void of_play_bonus_time() override;
    void of_play_win_complete() override;
    // At most one praise word per 10 s (the level's first always plays), in the rotation
    // amazing, sweet, incredible, exciting.
    void of_play_word_praise() override;
    void of_play_word_no_more_move() override;
    void of_play_word_out_of_time() override;
    void of_play_word_no_more_match() override;
    void of_play_word_shuffling() override;
    void of_play_word_timer_bomb() override;
    // `count` bursts of fireworks, 1 s from now and 0.3 s apart, across the top of the
    // screen; nothing for a count below 1.
    void of_play_yuanhua(int count);

    // ==== the opening (LayerGame_opening.cpp) ====
    // From the layer's creation to of_start: at most one live-event start dialog (snowman
    // start, race start, seven-day reward, in that order of preference, each opened through
    // scene/EventDialogs.h and skipped when nothing is registered for it), then the
    // level-start dialog (from level 5, unless the map has shown it), then on ACTION_PLAY the
    // target panel (closed by a tap or after 3 s), then the level opening once: music, the
    // pre-level boosters turned into specials and used up, the ready-go word of a timed
    // level, the start gift (3 s), the treasure box of the streak's tier with its specials
    // (3 s + 1 s), and of_start (0.5 s after the panel on the plain road). The layout's own
    // timeline plays frames 0 to 100 as the level opens. Every delay is an action on the
    // layer.
    //
    // Once the target panel has been shown, a second ACTION_PLAY and a late answer of a
    // start dialog change nothing: one target panel and one level opening per layer.

    static constexpr const char* kTargetPanelLayout = "csb/tessarune_ui_2021/panel_target.csb";
    static constexpr const char* kButtonTarget = "button_target";
    static constexpr int kTargetPanelZ = 99;
    static constexpr int kTargetPanelOpenEnd = 80;     // the panel opens on frames 0 to 80
    static constexpr int kTargetPanelCloseFrame = 100; // and closes from frame 100 to its end
    static constexpr double kTargetPanelSeconds = 3;
    // The panel's target preview (scene/TargetPreview.h).
    static constexpr const auto& kTargetGroups = target_preview::kGroups;
    static constexpr const char* kTargetSlotPrefix = target_preview::kSlotPrefix;  // + 0 .. 4
    static constexpr int kStartDialogZ = 1999;   // the snowman and race start dialogs
    static constexpr int kSevenDayZ = 999;
    static constexpr int kLevelStartZ = 900;
    static constexpr int kLevelStartFromLevel = 5;
    static constexpr int kSnowmanFromLevel = 30;
    static constexpr int kSevenDayFromLevel = 15;
    static constexpr const char* kMusicGaming = "quillopaz_sound/music_gaming.mp3";
    static constexpr const char* kSoundGamingStart = "quillopaz_sound/music_gaming_start.mp3";
    static constexpr const char* kSoundDialogOut = "quillopaz_sound/sound_dialog_out.mp3";
    static constexpr const char* kSoundGiftBoxShow = "quillopaz_sound/sound_gift_boxshow.mp3";
    static constexpr const char* kSoundReadyGo = "quillopaz_sound/sound_readygo.mp3";
    static constexpr const char* kWordReadyGo = "csb/tessarune_effect_2021/word/effect_word_readgo.csb";
    static constexpr int kReadyGoZ = 999;
    // What the level-start dialog leaves in the hub's `start_gift` after a watched video.
    static constexpr const char* kStartGift = "start_gift_one";
    static constexpr const char* kGiftBoxLayout = "csb/tessarune_ui_2021/effect_node_ad_gift_box_pre.csb";
    static constexpr const char* kGiftBoxName = "csbnode_effect_node_ad_gift_box_pre";
    static constexpr const char* kGiftBoxEffect = "csb/tessarune_effect_2021/eff_lihe.csb";
    static constexpr const char* kGiftSkeleton = "spine/ad/lihe.skel";
    static constexpr const char* kGiftAtlas = "spine/ad/lihe.atlas";
    static constexpr const char* kGiftSkeletonName = "spine_gift";
    static constexpr int kGiftBoxZ = 999;
    static constexpr double kGiftSeconds = 3;
    static constexpr const char* kTreasureBoxPrefix = "csb/tessarune_ui_box_treasure/node_box_treasure_";  // + tier + ".csb"
    static constexpr const char* kTreasureBoxName = "nodecsb_node_box_treasure";
    static constexpr int kTreasureBoxZ = 999;
    static constexpr double kTreasureBoxSeconds = 3;
    static constexpr double kTreasureToolsSeconds = 1;
    static constexpr double kStartDelay = 0.5;
    // Counted once per pre-level booster used (the achievements' counter file).
    static constexpr const char* kBoosterCounterFile = "_mmm_sss_file_xxx_1343";

    // The chooser, once from init: one live-event start dialog that is due, or
    // of_open_level_start.
    void of_open_start_dialogs();
    // The level-start dialog when the layer may show it (show_level_start, level 5 on),
    // otherwise ACTION_PLAY to itself. Nothing once the target panel has been shown or while
    // a level-start dialog is open.
    void of_open_level_start();
    // ACTION_PLAY: the layout and the target panel, once per layer.
    void of_show_gaming();
    // The board shown and the target panel over it, which closes on a tap or after 3 s.
    // Without its layout the level opening follows at once.
    void of_show_target_panel();
    // Closes the target panel and begins the level; nothing when no panel is shown.
    void of_hide_target_panel();
    // The level opening, once per layer (level_begun).
    void of_begin_level();
    // The start gift of a watched video (the hub's start_gift, consumed): a special on one
    // free start cell, flown in from the gift box. False when there was none to give.
    bool of_play_start_gift();
    // The gift box's opening effect, while the gift box is shown.
    void of_open_gift_box();
    // The treasure streak's box of the current tier; its specials 3 s later.
    void of_show_treasure_box();
    // The tier's specials fly from the box to free start cells; the box goes; of_start 1 s
    // later in every case.
    void of_give_treasure_tools();

    // ==== the board's host (LayerGame.cpp) ====
    // The girl, flights, counters and targets go to the top panel; the panel refreshes to
    // the lower panel; the words are the layer's own (above); the continue dialog opens on
    // the layer; the level end makes the level-end flow. Calls that arrive after of_release
    // find no panel and do nothing.

    void of_girl_happy() override;
    void of_girl_happy_combo() override;
    void of_girl_happy_chain() override;
    void of_girl_cheer() override;
    void of_girl_hint() override;
    void of_girl_win() override;
    void of_girl_fail() override;
    void of_play_fail_bug_up(const std::vector<CellPos>& positions) override;
    void of_gift_notice() override;
    std::vector<std::string> of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                               const Cell* cell) override;
    void of_play_coin_add(int row, int col, int count) override;
    void of_refresh_counters() override;
    void of_refresh_target(bool animate, const std::string& picture) override;
    void of_warn_moves() override;
    void of_play_moves_left_added() override;
    void of_jump_budget_labels() override;
    void of_show_coin_award() override;
    float of_get_target_fly_delay() override;
    void of_refresh_panel_down() override;
    void of_refresh_charge_bar() override;
    bool skip_bonus() const override { return skip_bonus_pressed; }
    void of_set_input_on(bool on) override { input_on = on; }
    void of_open_continue_dialog() override;
    void of_open_level_end() override;

    // Runs `fn` after `seconds` as an action on the layer (a delay, then a call).
    void run_later(double seconds, std::function<void()> fn);
    // The layout's root ("panel_up_node_gaming"), null after of_release.
    eng::Node* layout_root() const { return layout_root_; }

    // ==== fields, in order ====
    CellPos tap_cell = kNoCell;            // cell of the last touch-down, for the double tap
    double tap_time = 0;                   // engine time of the last touch-down
    eng::Vec2 touch_point{-100, -100};     // touch-down point in the board's symbol layer
    eng::TouchListener* touch_listener = nullptr;  // the layer's one-by-one touch listener
    eng::Node* target_panel = nullptr;     // the target panel while it is shown
    bool show_level_start = true;          // false when the map handed the level over
    bool level_begun = false;              // of_begin_level has run
    bool input_on = false;                 // touches, the back key and the pause button count
    bool started = false;                  // of_start has run
    std::unique_ptr<PanelGame> panel_game;
    std::unique_ptr<PanelUp> panel_up;
    std::unique_ptr<PanelDown> panel_down;
    std::unique_ptr<PanelFinish> panel_finish;  // null until the level end
    bool drag_pending = false;             // a touch went down and no drag or end was handed over
    std::int64_t last_praise_time = 0;     // whole engine seconds of the last praise word
    std::int64_t praise_count = 0;         // praise words shown in this level
    // The tap-to-continue button was pressed; the board reads it (skip_bonus()) to cut the
    // success bonus short.
    bool skip_bonus_pressed = false;

    // Where the touch routing hands the board its touches; never null.
    BoardTouchTarget* touch_target = nullptr;

private:
    class BoardForwarder : public BoardTouchTarget {
    public:
        explicit BoardForwarder(LayerGame* layer) : layer_(layer) {}
        CellPos of_get_touch_cell(eng::Vec2 point) override;
        void do_touch_apptype_1(eng::Vec2 point, bool moved, bool tap) override;

    private:
        LayerGame* layer_;
    };

    LayerGame();  // through create() only
    friend LayerGame* eng::make_ref<LayerGame>();
    void build_layout();
    void play_word(const char* movie, float y_fraction, int z, const char* sound);

    BoardForwarder board_forwarder_{this};
    eng::Node* layout_root_ = nullptr;
    bool closed_ = false;  // do_close has run
};
