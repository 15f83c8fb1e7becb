#pragma once
// LayerStageMap: the scrolling level map between the home page and the levels.
//
// The levels of the selected level set stand on a tall vertical map made of repeating pages:
// one page is 19200 design units high (a 1080-wide screen) and holds 61 places, read from
// the template layout "node_map_position.csb"; level index i stands at place i mod 61 of
// page i div 61. A level's button is made only when it comes near the visible window (the
// current level and the one before it at once, the others as scrolling reveals them), so a
// map of several hundred levels costs only what is seen. Two page-high background pairs
// move in whole pages to stay under the window.
//
// Scenes. The home page's play road and the game layer's way back (scene/MapScene.h, whose
// factory the front end registers at start-up) make a new map scene with createScene()
// each time; the map clears the hub's message (the home page's "from_layermenu").
//
// Opening. 0.02 s after creation the map is built: the layout, the level places, the
// buttons near the window, the pulsing marker on the current level scrolled into the middle
// of the view, the top bar (PanelTopBar) at z 99; 0.1 s later the menu music. When the last
// win newly unlocked a level (LevelList::new_unlock, cleared here), the marker starts on the
// level before and slides to the new one: 1.5 s wait, 1 s move, the new button enabled,
// 0.6 s more; `busy` holds for those 3.1 s and every press is ignored meanwhile.
//
// A level. A button (or the marker) starts its level in the hub (TovGame::of_start) and
// opens the level-start dialog (scene/DialogLevelStart.h) at z 999 with the map as listener.
// A level that cannot be started opens nothing. The dialog's play answer writes
// "LayerStageMap_open_LayerGame" into the hub's message (the game layer then skips its own
// level-start dialog) and replaces the scene with the level's; its close answer closes it.
//
// Also: the music and sound switches (files "ib_music", "ib_sound"), the setting panel, and
// the back key, which calls the Java part's exit only while no dialog is open.
//
// An empty level list makes no button and no marker, and nothing scrolls or slides.
//
// Implementation split by role:
//   LayerStageMap.cpp          creation, init, the layout, music, sound, setting, keys, the
//                              dialog answers
//   LayerStageMap_buttons.cpp  level places, level buttons, the visible window and the
//                              background pages, the marker and its slide
#include <cstdint>
#include <string>
#include <vector>

#include "core/DialogAction.h"
#include "core/DialogListener.h"
#include "platform/engine/Events.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Types.h"

class DialogBase;
namespace eng {
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
namespace ui {
class ScrollView;
enum class ScrollEvent;
}  // namespace ui
}  // namespace eng

class LayerStageMap : public eng::Layer, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kNodeName = "layer_long_map_current";
    static constexpr const char* kLayout = "csb/tessarune_ui_map1/panel_map.csb";
    static constexpr const char* kBackgroundTimeline = "csb/tessarune_ui_map1/layer_map_background.csb";
    static constexpr const char* kPositionLayout = "csb/tessarune_ui_map1/node_map_position.csb";
    static constexpr const char* kSettingTimeline = "csb/tessarune_ui_map1/panel_setting.csb";
    static constexpr const char* kBackgroundNode = "layer_backgroud";
    static constexpr const char* kScrollView = "scrollview_map";
    static constexpr const char* kButtonRoot = "node_level_buttons";
    static constexpr const char* kPositionRoot = "node_level_buttons_position";
    static constexpr const char* kComingSoon = "sp_coming_soon";
    static constexpr const char* kSettingPanel = "node_panel_setting";
    static constexpr const char* kButtonSetting = "button_setting";
    static constexpr const char* kButtonMusicOn = "button_music1";
    static constexpr const char* kButtonMusicOff = "button_music2";
    static constexpr const char* kButtonSoundOn = "button_sound1";
    static constexpr const char* kButtonSoundOff = "button_sound2";
    // The background pages: the three of page pair 0, then the three of pair 1.
    static constexpr const char* kPageNodes[6] = {"node_effect_repeat0",     "node_effect_repeat_top0",
                                                  "node_back_circle0",       "node_effect_repeat1",
                                                  "node_effect_repeat_top1", "node_back_circle1"};
    // The pictures of a level button and the marks.
    static constexpr const char* kPictureLock = "m_button_lock";
    static constexpr const char* kPictureStarPrefix = "m_button_star";  // + 0 or 1 + "_0" / "_1"
    static constexpr const char* kBossSuffix = "_boss";
    static constexpr const char* kMarkerPicture = "stage_map_current.png";
    static constexpr const char* kGiftPicture = "m_button_gift.png";
    static constexpr const char* kGiftMarkPrefix = "sp_level_gift_";  // + level index
    static constexpr const char* kLevelFont = "number/fnt_blue.fnt";
    static constexpr const char* kMusic = "quillopaz_sound/music_menu.mp3";
    static constexpr const char* kSoundButton = "quillopaz_sound/sound_button_clicked.mp3";
    static constexpr const char* kMusicFile = "ib_music";
    static constexpr const char* kSoundFile = "ib_sound";
    static constexpr const char* kTrackOpened = "n_event_longmap";
    static constexpr const char* kTrackerPage = "longmap";
    static constexpr const char* kJavaExit = "of_exit";

    // ---- geometry (design units of a 1080-wide screen) ----
    static constexpr float PAGE_HEIGHT = 19200;
    static constexpr int kPagePlaces = 61;
    static constexpr float kDesignWidth = 1080;
    static constexpr float kMinTop = 1000;           // the map is never shorter than this
    static constexpr float kComingSoonAbove = 100;   // above the highest level
    static constexpr float kContainerAbove = 400;    // the container's height above it
    static constexpr float kWindowMargin = 50;       // buttons this near the window are made
    static constexpr float kPageMoveSlack = 100;     // pages closer than this stay
    static constexpr eng::Vec2 kMarkerOffset{-2, 70};
    static constexpr eng::Vec2 kLabelPosition{101, 138};

    // ---- z orders and timing ----
    static constexpr int kLayoutZ = 1;
    static constexpr int kButtonMenuZ = 2;
    static constexpr int kGiftZ = 2;
    static constexpr int kMarkerMenuZ = 9;
    static constexpr int kMarkerZ = 10;
    static constexpr int kLabelZ = 1;
    static constexpr int kTopBarZ = 99;
    static constexpr int kLevelStartZ = 999;
    static constexpr int kLoadingMode = 2;  // the curtain opens
    static constexpr double kBuildDelay = 0.02;
    static constexpr double kMusicDelay = 0.1;
    static constexpr double kSlideWait = 1.5;
    static constexpr double kSlideMove = 1;
    static constexpr double kSlideSettle = 0.6;
    static constexpr int kSettingOpenTo = 15;
    static constexpr int kSettingCloseFrom = 30;
    static constexpr int kSettingTimelineTag = 960201;

    // The pictures of one level button (sprite-frame names).
    struct ButtonPictures {
        std::string normal;
        std::string selected;
        std::string disabled;
        bool operator==(const ButtonPictures&) const = default;
    };

    // ==== creation (LayerStageMap.cpp) ====

    // A new scene holding a new map (the scene alone when the map's init fails).
    static eng::Scene* createScene();
    // The map, initialised and autoreleased; null when its init fails.
    static LayerStageMap* create();
    // Clears the fields, grants the setting rewards, listens for keys, clears the hub's
    // message, opens the loading curtain, builds the map 0.02 s later (of_init) and tracks
    // the page. False only when the layer's own set-up fails.
    bool init() override;
    const char* kind() const override { return "LayerStageMap"; }
    // The layer's own entering, then the audio buttons shown by the switches.
    void on_enter() override;

    // ---- the building steps ----
    // One empty slot per level, the layout, the places, the marker, the top bar; the music
    // 0.1 s later.
    void of_init();
    // The layout, its background movie, the scroll view, the button menus, the audio and
    // setting buttons.
    void of_init_map_ui();
    // The achievements reloaded, then each level placed on its page (with at least 61
    // template places; with fewer the levels keep their positions), the coming-soon sign
    // and the container's height.
    void of_init_level_positions();
    // The current level's button, marker and scroll; the slide after a new unlock.
    void of_init_current_marker();
    // The menu music, when music is on.
    void of_start_menu_music();

    // ---- level buttons and the window (LayerStageMap_buttons.cpp) ----
    // Makes (or remakes) the button of a level index; nothing for an index outside the list.
    void of_init_buttons_single(int index);
    // Makes the buttons within 50 units of the visible window and moves the background
    // pages under it.
    void of_refresh_visible_buttons();
    // The marker's slide to the button of `slide_index` (3.1 s with `busy` set).
    void of_play_marker_move();
    void of_marker_move_done();
    // A level-number label (left-aligned bitmap font) on parent at z, scaled and at (x, y).
    static eng::Label* of_add_level_label(eng::Node* parent, float x, float y, float scale, int z,
                                          const std::string& text);

    // ---- the rules behind them ----
    // The pictures of a level's button: locked, or unlocked with no star / one or more stars,
    // each with its boss form; names end in ".png".
    static ButtonPictures of_button_pictures(bool unlocked, std::int64_t stars, bool boss);
    // Where level `index` stands on the map with these template places (at least one).
    static eng::Vec2 of_level_position(int index, const std::vector<eng::Vec2>& places);
    // The current level: min(last unlocked, last passed + 1), 0 without a list.
    static int of_current_index();
    // The visible window in map coordinates (bottom, top) for the container's y and the
    // view's height.
    static eng::Vec2 of_visible_window(float container_y, float view_height);
    // The container position that puts a button at (bx, by) in the middle of a view of
    // `view`, kept inside a container of `inner`.
    static eng::Vec2 of_scroll_to(eng::Vec2 button, eng::Size view, eng::Size inner);
    // The y that the page pair 0 moves to for a window, or `page0_y` when it stays.
    static float of_page_y(float page0_y, float bottom, float top);

    // ==== handlers (LayerStageMap.cpp) ====

    // A level button or the marker: nothing while busy; else the level started and the
    // level-start dialog opened, with the click. A level that fails to start opens nothing.
    void on_button(int index);
    // Scrolling, a moved container or the end of an auto-scroll refresh the window.
    void onScroll(eng::ui::ScrollView* sender, eng::ui::ScrollEvent event);
    void on_music();
    void on_sound();
    // Opens or closes the setting panel.
    void on_setting();
    void on_key_released(eng::KeyCode code, eng::Event* event) override;
    // Back (Escape) or Backspace with no dialog open: the Java part's exit.
    void onKey(eng::KeyCode code);
    // The level-start dialog: ACTION_PLAY opens the level, ACTION_START_CLOSED closes it;
    // every other code is ignored.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // Shows the music and sound buttons by the hub's switches (when "button_music1" exists).
    void of_show_audio_buttons();

    // ==== state ====
    std::vector<eng::MenuItemSprite*> buttons;  // one slot per level; null until made
    std::vector<float> level_y;                 // each level's y on the map
    eng::ui::ScrollView* scroll_view = nullptr;
    eng::Node* button_root = nullptr;
    eng::Menu* button_menu = nullptr;
    eng::Menu* marker_menu = nullptr;
    eng::MenuItemSprite* marker = nullptr;
    bool busy = false;       // the marker slides; presses are ignored
    int slide_index = -1;    // the level the marker slides to
    eng::Node* background_pages[6] = {};
    eng::Node* button_music1 = nullptr;
    eng::Node* button_music2 = nullptr;
    eng::Node* button_sound1 = nullptr;
    eng::Node* button_sound2 = nullptr;
    bool setting_open = false;
    eng::Node* layout = nullptr;  // the map layout's root

private:
    // The level's (x, y) as written into its entry.
    eng::Vec2 level_point(int index) const;
};
