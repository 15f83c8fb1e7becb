// The hub: construction, the settings start-up, screen metrics, the asset gifts and the
// festival theme.
#include "core/TovGame.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "core/EventTracker.h"
#include "core/GameApplication.h"
#include "core/PlayerItems.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "events/PhotoCollect.h"
#include "events/RankingRace.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Random.h"
#include "platform/skeleton/SkeletonData.h"
#include "rules/LevelTargets.h"

// The hub exists before the engine starts and is never destroyed while the process lives.
TovGame* tov_game = new TovGame();
TovGame* g = tov_game;

namespace {

constexpr const char* kSettingsAsset = "config/apple_setting";
constexpr const char* kCoinRewardAsset = "config/apple_setting_coin_reward";
constexpr const char* kFailTimesAsset = "config/level_max_fail_times_001";
constexpr const char* kBlurShaderAsset = "shader/example_Blur.fsh";

// Storage files of the hub.
constexpr const char* kLastLevelFile = "_mmm_sss_file_xxx_1272";
constexpr const char* kFailCountFile = "_mmm_sss_file_xxx_1273";
constexpr const char* kCoinGiftCountFile = "_mmm_sss_file_xxx_1271";
constexpr const char* kFirstUseFile = "_mmm_sss_file_xxx_1274";
constexpr const char* kFirstUseKey = "_mmm_sss_item_xxx_1304";
constexpr const char* kMusicFile = "ib_music";
constexpr const char* kSoundFile = "ib_sound";

// The fail table: at most this many rows of [level number, fail threshold].
constexpr int kFailTableRows = 1000;
constexpr int kFailTableColumns = 2;

// Screen shapes (width / height).
constexpr float kWideScreenRatio = 0.6007509f;
constexpr float kTallScreenRatio = 0.5619792f;
// Above this height / width the top strip of 30 design pixels is left to the system bar.
constexpr float kUsableHeightRatio = 1.7787037f;
constexpr float kTopStrip = 30;

// The first-use record is written once; a file this short holds none yet.
constexpr std::size_t kFirstUseMinLength = 11;

// Balances of the "unlock all" test setting.
constexpr std::int64_t kUnlockAllCoins = 5000;
constexpr std::int64_t kUnlockAllSecondBalance = 1000;

// The engine's standard position-texture-colour vertex shader, without a model-view-
// projection matrix (positions arrive in clip space).
constexpr const char* kPositionTextureColorNoMvpVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

std::string read_asset(const char* name) {
    return eng::files::read_text(eng::files::full_path(name));
}

}  // namespace

// ---- construction ----

TovGame::TovGame() {
    // The managers are created here, in the order player holdings, daily task, achievements,
    // snowman, treasure streak, photo collection, event tracker, ranking race. None reads a
    // file: the home page's start-up (of_init_settings) loads them.
    player_items = std::make_unique<PlayerItems>();
    daily_task = std::make_unique<DailyTask>(event_context());
    achievements = std::make_unique<Achievements>();
    snowman_event = std::make_unique<SnowmanEvent>();
    treasure_streak = std::make_unique<TreasureStreak>();
    photo_collect = std::make_unique<PhotoCollect>();
    event_tracker = std::make_unique<EventTracker>();
    ranking_race = std::make_unique<RankingRace>();
}

// The process's hub is never destroyed; a hub made for a test frees everything it owns.
TovGame::~TovGame() = default;

EventContext TovGame::event_context() const {
    return EventContext{[this] { return is_tiny_screen(); }};
}

// ---- settings start-up ----

void TovGame::of_init_settings() {
    // 1. Screen metrics.
    open_dialog_count = 0;
    finish_count = 0;
    const eng::Size size = eng::director().visible_size();
    const float w = size.width;
    const float h = size.height;
    fit_scale_w = w / 480;
    fit_scale_h = h / 800;
    visible_size = VisibleSize{w, h};
    scale_w = w / 1080;
    scale_h = h / 1920;
    ui_scale = std::min(scale_w, scale_h);
    usable_height = h;
    const float u = h - kTopStrip * ui_scale;
    if (w > 0 && u / w > kUsableHeightRatio) usable_height = u;

    // 2. The asset settings.
    const std::string settings = read_asset(kSettingsAsset);
    use_line_movie = TF::key_format(settings, "ib_use_line_movie") == "true";
    use_social = TF::key_format(settings, "ib_use_social") == "true";
    const std::int64_t bomb_type = TF::leading_long(TF::key(settings, "app_same_bomb_type"));
    same_bomb_type = (bomb_type == 2 || bomb_type == 3) ? static_cast<std::int32_t>(bomb_type) : 1;
    if (TF::key_format(settings, "tov_layergame_doclear_first") == "false") doclear_first = false;
    if (TF::key_format(settings, "tov_auto_match") == "false") auto_match = false;
    if (TF::key_format(settings, "tov_auto_clear") == "false") auto_clear = false;
    if (TF::key_format(settings, "tov_green_model") == "true") green_model = true;
    if (TF::key_format(settings, "tov_dump_map_position") == "true") dump_map_position = true;

    // 3. The level last started and the failures on it.
    const std::string last = TF::read_string(kLastLevelFile);
    if (!last.empty()) {
        last_level_started = TF::leading_int(last);
        const std::string fails = TF::read_string(kFailCountFile);
        if (!fails.empty()) fail_count = TF::leading_int(fails);
    }

    // 4. The fail table of the main level set.
    fail_times_table = TF::read_int_matrix(TF::key_format(read_asset(kFailTimesAsset), "max_fail_times"),
                                           ",", kFailTableRows, kFailTableColumns, 0);

    // 5. Sound and music.
    sound_on = true;
    music_on = true;
    if (TF::read_string(kMusicFile) == "false") music_on = false;
    if (TF::read_string(kSoundFile) == "false") sound_on = false;

    // 6. The random seed.
    eng::srand(static_cast<unsigned>(eng::clock().wall_seconds()));

    // 7. The managers, in their order.
    if (player_items != nullptr) player_items->of_load();
    if (daily_task != nullptr) daily_task->of_load();
    if (snowman_event != nullptr) snowman_event->of_load();
    if (treasure_streak != nullptr) treasure_streak->of_load();
    if (ranking_race != nullptr) ranking_race->of_load();
    if (photo_collect != nullptr) photo_collect->of_load();
    if (event_tracker != nullptr) event_tracker->of_load();

    // 8. The main level set.
    of_set_level_model("001");

    // 9. The language: the device's, unless the settings name a two-letter one.
    language = GameApplication::device_language() == "zh" ? "zh" : "en";
    const std::string forced = TF::key_format(settings, "tov_current_language");
    if (forced.size() == 2) language = forced;

    // 10.
    of_init_blur_shader();
}

void TovGame::of_init_blur_shader() {
    eng::ProgramState* state =
        eng::ProgramState::make(kPositionTextureColorNoMvpVertex, read_asset(kBlurShaderAsset));
    state->set_uniform("resolution", eng::Vec2{200, 200});
    state->set_uniform("blurRadius", 1.0f);
    state->set_uniform("sampleNum", 3.0f);
    blur_state = state;
}

// ---- asset gifts ----

void TovGame::of_apply_setting_rewards() {
    std::string unlock_all = TF::key_format(read_asset(kSettingsAsset), "unlock_all");
    if (force_unlock_all) unlock_all = "true";
    if (unlock_all == "true") {
        if (level_list != nullptr)
            for (LevelEntry& entry : level_list->entries) entry.unlocked = true;
        if (player_items != nullptr) {
            player_items->coins = kUnlockAllCoins;
            player_items->second_balance = kUnlockAllSecondBalance;
        }
    }

    const std::string reward = read_asset(kCoinRewardAsset);
    const std::int64_t award = TF::leading_long(TF::key(reward, "award_count"));
    const std::int64_t times = TF::leading_long(TF::key(reward, "time_count"));
    if (award < 1) return;
    std::int64_t given = TF::leading_long(TF::read_string(kCoinGiftCountFile));
    if (given < 0) given = 0;
    if (given >= times) return;
    TF::write_string(kCoinGiftCountFile, std::to_string(given + 1));
    if (player_items != nullptr) player_items->coins = sat::add(player_items->coins, award);
    // "Congratulations" and a full-width exclamation mark, in UTF-8 as the Java part reads it.
    TFJava::of_toast("Congratulations\xEF\xBC\x81 You got " + std::to_string(award) + " gold coins!");
    if (player_items != nullptr) player_items->of_save();
}

// ---- screen shapes ----

bool TovGame::is_wide_screen() const {
    return visible_size.height > 0 && visible_size.width / visible_size.height > kWideScreenRatio;
}

bool TovGame::is_tall_screen() const {
    return visible_size.height > 0 && visible_size.width / visible_size.height < kTallScreenRatio;
}

float TovGame::of_get_fit_scale() const { return is_wide_screen() ? fit_scale_h : fit_scale_w; }

// ---- first use and festivals ----

void TovGame::of_tov_cal_date_used(long /*unused*/) {
    const std::string text = TF::read_string(kFirstUseFile);
    if (text.size() < kFirstUseMinLength) {
        TF::write_string(kFirstUseFile, TF::create_key(kFirstUseKey, eng::clock().wall_seconds()));
        return;
    }
    // The stored time is read back and kept nowhere.
    (void)TF::leading_long(TF::key(text, kFirstUseKey));
}

int TovGame::of_festival_theme_of_day(std::int64_t day) {
    const std::int64_t d = day % 10000;  // month x 100 + day
    struct Range {
        std::int64_t from, to;
        int theme;
    };
    static constexpr Range kThemes[] = {
        {1201, 1231, 1}, {1111, 1130, 2}, {1020, 1110, 4}, {201, 228, 5},  {304, 310, 6},
        {312, 318, 7},   {327, 402, 8},   {501, 518, 9},   {406, 428, 10},
    };
    for (const Range& r : kThemes)
        if (d >= r.from && d <= r.to) return r.theme;
    return 0;
}

int TovGame::of_get_festival_theme() const {
    if (is_tiny_screen()) return 0;
    // A missing Java method answers 0, which is no festival day.
    return of_festival_theme_of_day(TFJava::of_get_today_number());
}
