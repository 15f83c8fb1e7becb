// Hub services of the level-end and menu screens: the interstitial-ad gate, rewarded videos
// and the player's main-level progress on the server account.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/TF.h"
#include "base/TFJava.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"

namespace {

// Countries whose players see interstitials only at some levels of each placement.
constexpr std::array<const char*, 8> kGatedCountries = {"US", "JP", "DE", "GB", "FR", "ES", "IT", "PT"};

// The counter file of rewarded videos watched.
constexpr const char* kVideoCounterFile = "_mmm_sss_file_xxx_1342";

}  // namespace

bool TovGame::is_can_play_interstitial_ad(int, const std::string& placement) const {
    if (country_code.empty()) return false;
    bool gated = std::any_of(kGatedCountries.begin(), kGatedCountries.end(),
                             [this](const char* c) { return country_code == c; });
    const std::int64_t l = level;
    if (!gated) return l > 3;
    const bool odd = l % 2 != 0;
    if (placement == "succ") return l >= 11 && odd;
    if (placement == "fail") return l >= 31 && (l > 60 || odd);
    if (placement == "pause") return l >= 11 && (l > 100 || odd);
    return true;
}

bool TovGame::of_video_can_play(const std::string& placement) {
    return TFJava::of_vedio_can_play(placement) == 1;
}

void TovGame::of_video_play(const std::string& placement) {
    // The state is set before the Java part is asked: a video it has ready may report its
    // result during the call, and that result must not be overwritten afterwards.
    if (player_items) {
        player_items->video_state = PlayerItems::kVideoPlaying;
        player_items->video_start_time = static_cast<double>(eng::clock().wall_seconds());
    }
    TFJava::of_vedio_play(placement, level);
    if (event_tracker) {
        event_tracker->of_track_function_event(placement);
        event_tracker->of_track_function_event("n_video_all");
    }
    of_adjust_event_time("n_video_time");
    if (achievements) achievements->of_add_key(kVideoCounterFile);
}

int TovGame::of_get_server_level_progress() {
    std::string record = TFJava::of_server_get_mainlevel_progress();
    std::int64_t n = TF::leading_long(TF::key(record, "level"));
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void TovGame::of_sync_server_level_progress() {
    if (level_model_id != "001" || !level_list) return;
    const std::int64_t local = static_cast<std::int64_t>(level_list->of_get_last_passed()) + 2;
    const std::int64_t server = of_get_server_level_progress();
    // An id of two characters or fewer means the player has no server account.
    if (TFJava::of_server_get_userid().size() <= 2) return;
    if (local > server) TFJava::of_server_save_mainlevel_progress(TF::create_key("level", local));
}
