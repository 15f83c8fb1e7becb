// Messages from the Java part (through the activity's native entry): offer-wall coins, the
// country code, rewarded-video results, ad events and the install's attribution. Each is
// recognised by its prefix; anything else is ignored. The text comes from outside the game,
// so no message may do more than its prefix allows.
#include <cstdint>
#include <limits>
#include <string>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/engine/Log.h"

namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The text with every occurrence of `word` removed.
std::string without(std::string text, const std::string& word) {
    TF::replaceall(text, word, "");
    return text;
}

}  // namespace

void PlayerItems::of_buy_succ(const std::string& message) {
    if (message.size() > 8) {
        if (starts_with(message, "offerwall")) {
            std::int64_t n = TF::leading_long(without(message, "offerwall"));
            if (n > 0) {
                // The balance saturates rather than wrapping on an absurd amount.
                if (coins > std::numeric_limits<std::int64_t>::max() - n)
                    coins = std::numeric_limits<std::int64_t>::max();
                else
                    coins += n;
                of_save();
            }
            return;
        }
        if (starts_with(message, "country_code:")) {
            if (g) {
                g->country_code = without(message, "country_code:");
                eng::log("java", "maxadlog is_current_country=%s", g->country_code.c_str());
            }
            return;
        }
    }
    if (message.size() > 10) {
        if (starts_with(message, "VIDEO_PLAY_")) {
            // Only a video that is idle or playing takes a result: a later message must not
            // take back a reward already given.
            if (video_state > kVideoPlaying) return;
            video_state = starts_with(message, "VIDEO_PLAY_SUCC") ? kVideoRewarded
                                                                  : kVideoEndedWithoutReward;
            return;
        }
        if (starts_with(message, "ON_AD_CLICK:") || starts_with(message, "ON_AD_SHOW:")) {
            if (g && g->event_tracker) g->event_tracker->of_track_ad(message);
            return;
        }
    }
    static const std::string kAttribution = "ON_ADJUST_USER_INFO_GET:";
    if (starts_with(message, kAttribution.c_str())) {
        if (g && g->event_tracker)
            g->event_tracker->of_set_adjust_user_info(message.substr(kAttribution.size()));
    }
}
