#pragma once
// TovGame: the one game hub of the process. A static initialiser creates it before the engine
// starts and stores it in the globals `tov_game` and `g`; it lives as long as the process.
// Every screen reads and writes it: settings from "config/apple_setting", screen metrics,
// the sound and music switches, the UI language, the current level with its move or time
// budget, the hand-over text between screens (`message`), and the models and managers it owns.
//
// Implementation split by role:
//   TovGame.cpp          construction, settings start-up, screen metrics, festival theme
//   TovGame_level.cpp    level start and refill cells
//   TovGame_services.cpp sound, language, loading tips, textures, event counters, claims
//   TovGame_ads.cpp      interstitial gate, rewarded videos, server progress
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class Cell;
class LevelList;
class LevelModel;
class LevelTargets;
class SpawnTable;
class PlayerItems;
class DailyTask;
class Achievements;
class Achievement;
class PhotoCollect;
class EventTracker;
class SnowmanEvent;
class TreasureStreak;
class RankingRace;
struct EventContext;
namespace skel { class SkeletonData; }
namespace eng { class ProgramState; class Node; }

struct VisibleSize {
    float width = 0;
    float height = 0;
};

class TovGame {
public:
    TovGame();
    ~TovGame();
    TovGame(const TovGame&) = delete;
    TovGame& operator=(const TovGame&) = delete;

    // ---- start-up, settings and screen metrics (TovGame.cpp) ----
    // The hub's start-up, once, by the home page: screen metrics from the engine's visible
    // size, the asset settings, the last level started and its failures, the fail table,
    // the sound and music switches, the random seed, every manager loaded, the level set
    // "001", the language and the blur shader. Missing files keep the defaults.
    void of_init_settings();
    // The asset gifts, each time the level map opens: "unlock_all" (or force_unlock_all)
    // unlocks every level and sets the balances; the coin gift of
    // "config/apple_setting_coin_reward" is given at most "time_count" times in the life of
    // the installation.
    void of_apply_setting_rewards();
    // The blur program state of the level screen (recorded by the headless engine).
    void of_init_blur_shader();
    // Visible width / height above 0.6007509 / below 0.5619792 (false without a height).
    bool is_wide_screen() const;
    bool is_tall_screen() const;
    // fit_scale_h on a wide screen, else fit_scale_w.
    float of_get_fit_scale() const;
    // Stores the time of first use once; the argument is not used.
    void of_tov_cal_date_used(long unused);
    // The festival theme of today: 1, 2, 4 to 10, or 0 for none (always 0 on a tiny screen
    // and without the Java part's day number).
    int of_get_festival_theme() const;
    // The theme of a day number yyyymmdd (only month and day count).
    static int of_festival_theme_of_day(std::int64_t day);

    // ---- settings and switches ----
    std::uint8_t force_unlock_all = 0;
    std::uint8_t test_mode = 0;
    std::string level_model_id;
    std::string country_code;
    // Not set by the game; the tracker copies it into every level-start record.
    std::string unused_text_1;
    bool use_line_movie = false;
    bool use_social = false;
    std::int32_t same_bomb_type = 1;
    bool doclear_first = true;
    bool auto_match = true;
    bool auto_clear = true;
    bool green_model = false;
    // Debug: the board writes its geometry ("map_postion" in "sdcard/morvane_candy" under the
    // writable folder) each time it is built. On only when the asset setting
    // "tov_dump_map_position" is exactly "true"; the shipped settings leave it off.
    bool dump_map_position = false;
    std::string language;

    // ---- the current level and its budget ----
    std::int64_t level = 0;
    std::int64_t moves_total = 0;
    std::int64_t moves_left = 0;
    std::int64_t moves_used = 0;
    std::int64_t time_total = 0;
    std::int64_t time_left = 0;
    std::int64_t time_used = 0;
    std::int64_t bonus_moves = 0;
    std::string level_start_time;
    bool first_pass = false;
    // Other screens call this `bonus_refill`: set when the level's targets are met, after
    // which refills are plain random colours.
    bool level_passed = false;

    // ---- level list (TovGame_levellist.cpp) ----
    // Selects the level set `id`: level_model_id = id, a new level list from its asset with
    // the saved progress, `level` set from the last passed level, then the live events that
    // depend on the reached level reload.
    void of_set_level_model(const std::string& id);

    // ---- owned level objects (the list replaced by of_set_level_model, the others at every
    // level start) ----
    std::unique_ptr<LevelList> level_list;
    std::unique_ptr<LevelModel> level_model;
    std::unique_ptr<LevelModel> hidden_model;
    std::unique_ptr<LevelTargets> level_targets;
    std::unique_ptr<SpawnTable> spawn_tables[3];

    // ---- level start and refill cells (TovGame_level.cpp) ----
    // Starts the level at 0-based list `index`: reads its file, builds both boards, the
    // targets and the spawn tables, sets the budget and the refill assist. 1 when started;
    // -1 for a bad index, a missing list or an unusable level text, and then the current
    // level objects stay as they were.
    int of_start(int index);
    int of_next();   // the level after the current one
    int of_retry();  // the current level again
    // Unlocks the level after the current one (nothing is saved); 1, or -1 when there is none.
    int of_unlock_next_level();
    // Cake B blocks become cake A blocks of 3 hit points; a cake B target becomes a cake A
    // target of the board's count. Rebuilds the target display list.
    void of_fix_stone_targets();
    // The new item of spawner cell (row, col) of the main board, or null for no drop.
    std::unique_ptr<Cell> of_create_new_cell(int row, int col);
    // The next item of the cell's scripted refill queues, or null.
    std::unique_ptr<Cell> of_create_cell_new_by_data(int row, int col);
    // The cell of one scripted refill code, formatted; null for a code that makes none.
    static std::unique_ptr<Cell> of_create_cell_by_refill_code(int code);
    // The refill assist of the coming start, from the fail table row of the current level
    // and its failures: 0, or 5, 4, 3 as the failures pass the row's threshold.
    std::int64_t of_choose_refill_assist() const;
    void of_delete_level_objects();

    // ---- owned managers (created once by the constructor) ----
    std::unique_ptr<PlayerItems> player_items;
    std::unique_ptr<DailyTask> daily_task;
    std::unique_ptr<Achievements> achievements;
    std::unique_ptr<PhotoCollect> photo_collect;
    std::unique_ptr<EventTracker> event_tracker;
    std::unique_ptr<SnowmanEvent> snowman_event;
    std::unique_ptr<TreasureStreak> treasure_streak;
    std::unique_ptr<RankingRace> ranking_race;

    std::int64_t refill_assist = 0;
    std::vector<std::vector<std::int32_t>> fail_times_table;
    std::string loading_tip;
    bool sound_on = true;
    bool music_on = true;

    // ---- screen metrics (by of_init_settings) ----
    // Other screens call these `width_480_scale`, `height_800_scale`, `width_scale`, `height_scale`.
    float fit_scale_w = 1;
    float fit_scale_h = 1;
    VisibleSize visible_size;
    std::int32_t open_dialog_count = 0;
    std::int32_t finish_count = 0;
    std::int32_t continue_count = 0;
    std::int32_t fail_count = 0;
    std::int32_t last_level_started = -1;
    float scale_w = 1;
    float scale_h = 1;
    float ui_scale = 1;
    float usable_height = 0;
    // Other screens call this `pause_budget_left`: moves or seconds left when the pause opens.
    std::int64_t pause_left = 0;
    std::int64_t need_passed_count = 20;

    // The skeleton data the screens play, read once by the home page's preload and shared
    // from then on; the hub holds one reference to each. Null until the preload has run (a
    // test or a host that never shows the home page): each screen then reads its own copy.
    eng::RefPtr<skel::SkeletonData> symbol_skeleton;   // "spine/spine_symbol.json": the board's specials
    eng::RefPtr<skel::SkeletonData> snowman_skeleton;  // "spine/snowman.skel": the snowman panel
    eng::RefPtr<skel::SkeletonData> girl_skeleton;     // "spine/QTV_girl.skel": the top panel's girl
    eng::RefPtr<skel::SkeletonData> panda_skeleton;    // "spine/panda.json": the jelly bear, panda targets
    std::map<std::string, double> sound_times;
    std::string message;
    std::string start_gift;
    eng::RefPtr<eng::ProgramState> blur_state;

    // A screen whose visible width is below 241 and height below 321: days are fixed to
    // 20000101, and dialog backdrops, close animations, tutorials and festivals are off.
    bool is_tiny_screen() const { return visible_size.width < 241 && visible_size.height < 321; }
    // What the live events read of this hub (its screen, asked afresh at every use); the
    // managers it creates get it, and so can an event made beside them.
    EventContext event_context() const;

    // ---- services (TovGame_services.cpp) ----
    // Every sound effect of the game: nothing while sound is off; a path that played 0.05 s
    // ago or less is skipped; a voice (a path holding "/word/") is skipped while any voice
    // played less than 3 s ago. Voices are timed as one group under the key "/word/".
    void play_sound(const std::string& path);
    // Nodes named "..._zh" show only in Chinese, "..._en" only otherwise, over the whole
    // tree (names of 3 characters or fewer are left alone, their children are not).
    void of_set_ui_by_country(eng::Node* node);
    // The loading curtain on `parent` at z 2000 (mode 1 closes over the screen and picks a
    // new tip; any other mode opens it); it removes itself after 5 s. Null when its layout
    // cannot be built.
    eng::Node* of_play_loading_layer(eng::Node* parent, int mode);
    // Removes every child of the node (when given) and drops the textures nothing uses.
    void of_remove_all_unsed_texture2d(eng::Node* node);
    // The function-use event of the tracker.
    void of_track_function(const std::string& name);
    // Counts one more `name` event in its own counter file and tracks it as name_<count>.
    void of_adjust_event_time(const std::string& name);
    // Pays an achievement step: "giftbag1" gives its fixed pack (role 4, 300 coins, 3 "same",
    // 3 "hammer"), any other step its award text; then lives are refilled by time, the
    // holdings saved, the step marked claimed and the achievements saved. Nothing for a
    // null step or one already claimed. A step pointer is good only until the achievements
    // reload; the second form looks the step up afresh by its list and index.
    void of_claim_achievement(Achievement* step);
    void of_claim_achievement(const std::string& list, std::int64_t index);

    // ---- ads, rewarded videos and server progress (TovGame_ads.cpp) ----
    // Whether an interstitial ad may show now at `placement` ("succ", "fail", "pause" or any
    // other), by the country code and the hub's `level` (the argument is not used). False
    // without a country code.
    bool is_can_play_interstitial_ad(int level, const std::string& placement) const;
    // The Java part has a rewarded video ready for the placement (it answers 1).
    bool of_video_can_play(const std::string& placement);
    // Starts a rewarded video: the holdings' video state becomes "playing" with its start
    // time, then the Java part plays it; the result arrives as a Java message.
    void of_video_play(const std::string& placement);
    // The level number saved on the server account, 0 when none.
    int of_get_server_level_progress();
    // For the level set "001" with a server account: saves the local progress (the level
    // after the last passed one) to the server when the server is behind.
    void of_sync_server_level_progress();
};

extern TovGame* tov_game;
// Level numbers whose cake B target was turned into a cake A target at the start, one per line.
extern std::string tov_c_string_temp_pie2_targets;
extern TovGame* g;
