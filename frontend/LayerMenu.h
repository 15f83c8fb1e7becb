#pragma once
// LayerMenu: the home page, the game's first scene (frontend_install registers
// LayerMenu::createScene as the application's first scene). It exists once per process and is
// never returned to: the way back from a level leads to the level map.
//
// What it does, in time:
//
//   created   the hub's start-up (TovGame::of_init_settings), the home layout
//             "csb/tessarune_ui_2021/layer_homepage.csb" opening over frames 0 to 50, its play,
//             account and policy buttons hidden, the preload list read
//   + 1 s     the preload, spread over frames so that the loading bar moves: one sound effect
//             every 0.03 s, then one sprite sheet every 0.2 s, then the four skeleton data sets
//             the screens share (read into the hub: symbol, snowman, girl, panda)
//   + 0.01 s  ready: level set "001", the server login checked now and 3 s and 6 s later, the
//             loading frame gives way to the play button, the policy button shows (pinned to the
//             top of the usable screen), the back key listens, the menu music starts, and 5 s
//             later the home page counts itself shown
//   play      the loading curtain closes over the screen; 1 s later level set "001" is selected
//             and the scene replaced: a player who has passed no level goes straight into the
//             first one (LayerGame), everybody else to the level map (scene/MapScene.h)
//
// The loading bar reads min(100, 100 - entries left x 100 / entries listed), set before each
// step's work: the first step shows 0, the skeleton step 100.
//
// The login check. A user id of fewer than 4 characters from the Java part (none when its
// method is missing) asks the Java part to log in; a longer one shows the account button
// (DialogAccount) and, once the hundredth level is passed, saves the local progress to the
// server when the server keeps none.
//
// Buttons and keys: "button_play", "button_account" (the account dialog at z 999, no
// listener), "button_policy_homepage" (the Java part's privacy policy), the hidden test
// switch "button_set_unlock_count_30" (its 30th press turns on the hub's force_unlock_all and
// test_mode and the engine's frame statistics; it is the layout that keeps it out of sight),
// and the back key or Backspace, which always asks the Java part to exit, dialogs open or not.
//
// Developer tools. The level-authoring tools live above the front end; the home page forwards
// its developer methods to the entries a host registers in frontend/HomeDeveloperTools.h, and
// an entry left empty does nothing. Nothing in the game calls them.
//
// Every delayed step is an action on the layer, so replacing the scene stops them all.
// Implementation split by role:
//   LayerMenu.cpp          creation, the preload, ready, the login check
//   LayerMenu_actions.cpp  play, account, test switch, policy, back key, the shown counter,
//                          the developer tools
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Layer.h"

namespace eng {
class Scene;
}

class LayerMenu : public eng::Layer {
public:
    // ---- layout and names ----
    static constexpr const char* kNodeName = "layer_menu_current";
    static constexpr const char* kSceneName = "scene_home";
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/layer_homepage.csb";
    static constexpr int kLayoutZ = 1;
    static constexpr int kOpeningEndFrame = 50;
    static constexpr const char* kLoadingBar = "loadingbar_percent";
    static constexpr const char* kLoadingFrame = "sprite_loading_frame";
    static constexpr const char* kButtonPlay = "button_play";
    static constexpr const char* kButtonAccount = "button_account";
    static constexpr const char* kButtonUnlockTest = "button_set_unlock_count_30";
    static constexpr const char* kButtonPolicy = "button_policy_homepage";
    static constexpr int kAccountDialogZ = 999;

    // ---- the preload ----
    static constexpr const char* kPreloadList = "config/apple_resource_loading_file_list";
    static constexpr const char* kSoundSection = "sound";
    static constexpr const char* kPictureSection = "picture";
    static constexpr const char* kSoundFolder = "quillopaz_sound/";
    static constexpr double kPreloadStartDelay = 1;
    static constexpr double kSoundStepSeconds = 0.03;
    static constexpr double kPictureStepSeconds = 0.2;
    static constexpr double kDoneDelay = 0.01;
    // The skeleton data sets, in the order they are read.
    static constexpr const char* kSymbolSkeleton = "spine/spine_symbol.json";
    static constexpr const char* kSymbolAtlas = "spine/spine_symbol.atlas";
    static constexpr const char* kSnowmanSkeleton = "spine/snowman.skel";
    static constexpr const char* kSnowmanAtlas = "spine/snowman.atlas";
    static constexpr const char* kGirlSkeleton = "spine/QTV_girl.skel";
    static constexpr const char* kGirlAtlas = "spine/QTV_girl.atlas";
    static constexpr const char* kPandaSkeleton = "spine/panda.json";
    static constexpr const char* kPandaAtlas = "spine/panda.atlas";

    // ---- ready, the login check ----
    static constexpr double kLoginCheckDelays[2] = {3, 6};
    // A user id or a server progress text shorter than this counts as none.
    static constexpr std::size_t kMinServerTextLength = 4;
    // Last passed index above which the server's progress is looked at (the hundredth level).
    static constexpr int kServerProgressFromIndex = 98;
    static constexpr double kCountShownDelay = 5;
    static constexpr const char* kShownCountFile = "_mmm_sss_file_xxx_1265";
    static constexpr const char* kMusic = "quillopaz_sound/music_menu.mp3";

    // ---- play and the rest ----
    static constexpr double kPlayDelay = 1;
    static constexpr int kLoadingCurtainMode = 1;
    static constexpr const char* kMessageToMap = "from_layermenu";
    static constexpr const char* kSoundButton = "quillopaz_sound/sound_button_clicked.mp3";
    static constexpr int kUnlockTaps = 30;

    // ---- the Java part ----
    static constexpr const char* kJavaLogin = "of_server_login";
    static constexpr const char* kJavaInputAge = "of_input_age";
    static constexpr const char* kJavaPolicy = "of_policy_show";
    static constexpr const char* kJavaExit = "of_exit";

    // ---- tracking ----
    static constexpr const char* kTrackHome = "n_event_home";
    static constexpr const char* kTrackPlay = "n_event_home_play_button";
    static constexpr const char* kPage = "home";

    // ==== creation, the preload, ready (LayerMenu.cpp) ====

    // A new scene (named "scene_home") holding a new home layer; the scene alone when the
    // layer's set-up fails.
    static eng::Scene* createScene();
    // The layer, built (null when its set-up fails); autoreleased.
    static LayerMenu* create();
    // Creation (see the header comment); false only when the engine's layer set-up fails.
    bool init() override;
    const char* kind() const override { return "LayerMenu"; }

    // Reads the preload list into sound_list and picture_list, and their totals. A missing
    // list or section leaves the list empty.
    void of_load_preload_list();
    // One step of the preload: the bar, then one sound, one sheet, or the skeletons (and
    // of_preload_done 0.01 s later). Each step but the last arranges the next.
    void of_preload_step();
    void of_preload_done();
    // The skeleton data sets read into the hub, in their order.
    void of_load_skeletons();
    // Ready (see the header comment).
    void init_post();
    void of_check_server_login();

    // ==== buttons, keys, counters, tools (LayerMenu_actions.cpp) ====

    // "button_play": disabled (a second press does nothing), the loading curtain, and 1 s
    // later on_play_do.
    void on_play();
    // Level set "001" selected; a player who passed no level starts level 1 in the level
    // scene, everybody else goes to the map (the hub's message "from_layermenu", which the
    // map clears); the layer's children and unused textures are dropped and the scene
    // replaced.
    void on_play_do();
    // "button_account": the account dialog on this layer at z 999, no listener.
    void on_account();
    // "button_set_unlock_count_30": the 30th press turns on the test switches.
    void on_unlock_test();
    // "button_policy_homepage": the Java part shows the privacy policy.
    void on_policy();
    void on_key_released(eng::KeyCode code, eng::Event* event) override;
    // Back or Backspace: the Java part exits the app.
    void onKey(eng::KeyCode code);
    // The home-page counter "_mmm_sss_file_xxx_1265" + 1 (written only).
    void of_count_home_shown();

    // The developer tools (frontend/HomeDeveloperTools.h); each does nothing unregistered.
    void of_dump_level_features();
    void of_pack_level_files();
    void of_shuffle_level_order();
    void of_capture_screen(int index);
    void of_show_garden_test();

    // ---- state ----
    std::deque<std::string> sound_list;    // sound effects still to preload ("quillopaz_sound/...")
    std::deque<std::string> picture_list;  // sprite sheets still to preload (their names)
    float sound_total = 0;                 // entries each list had when read
    float picture_total = 0;
    // The home layout's root, a child of this layer; null once on_play_do has dropped the
    // children. Nodes are looked up under the layer, never kept.
    eng::Node* root = nullptr;
    int unlock_taps = 0;  // presses of the test switch since the layer was made

private:
    // fn after `seconds`, as an action on the layer.
    void run_later(double seconds, std::function<void()> fn);
};
