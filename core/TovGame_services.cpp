// The hub's small services: sound effects, the language pass over loaded layouts, the
// loading curtain, texture purges, event counters and the claim of an achievement step.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TF.h"
#include "core/TovGame.h"
#include "frontend/Achievement.h"
#include "frontend/Achievements.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace {

// Every voice sound lies in a "word" folder; voices are timed together under this key.
constexpr const char* kVoiceMark = "/word/";
// A path that played this long ago or less is not played again.
constexpr double kSoundGap = 0.05;
// No voice starts while another voice played less than this long ago.
constexpr double kVoiceGap = 3.0;

// The achievement step that pays a fixed pack instead of its award text.
constexpr const char* kGiftBagStep = "giftbag1";
constexpr const char* kGiftBagRole = "role4";
constexpr std::int64_t kGiftBagCoins = 300;
constexpr std::int64_t kGiftBagBoosters = 3;

// Counter files of the adjust events: this prefix, then the event name.
constexpr const char* kEventCounterPrefix = "_mmm_sss_file_xxx_1348";

bool ends_with(const std::string& s, const char* tail) {
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

void apply_language(eng::Node* node, bool zh) {
    const std::string& name = node->name();
    if (name.size() > 3) {
        if (ends_with(name, "_zh")) node->set_visible(zh);
        else if (ends_with(name, "_en")) node->set_visible(!zh);
    }
    // Over a copy: a node may be reordered while its children change visibility.
    const std::vector<eng::Node*> children = node->children();
    for (eng::Node* child : children) apply_language(child, zh);
}

}  // namespace

// ---- sound ----

void TovGame::play_sound(const std::string& path) {
    if (!sound_on) return;
    const double now = eng::clock().now();
    // A sound that never played is due: the engine's clock starts at 0, so "no entry" must
    // not read as "played at 0".
    const auto last = sound_times.find(path);
    if (last != sound_times.end() && std::fabs(now - last->second) <= kSoundGap) return;
    std::string key = path;
    if (path.find(kVoiceMark) != std::string::npos) {
        key = kVoiceMark;
        const auto voice = sound_times.find(key);
        if (voice != sound_times.end() && std::fabs(now - voice->second) < kVoiceGap) return;
    }
    eng::audio().play_effect(path, false, 1.0f, 0.0f, 1.0f);
    sound_times[key] = now;
}

// ---- language ----

void TovGame::of_set_ui_by_country(eng::Node* node) {
    if (node == nullptr) return;
    apply_language(node, language == "zh");
}

// ---- textures ----

void TovGame::of_remove_all_unsed_texture2d(eng::Node* node) {
    if (node != nullptr) node->remove_all_children(true);
    eng::textures().remove_unused();
}

// ---- event counters ----

void TovGame::of_track_function(const std::string& name) {
    if (event_tracker != nullptr) event_tracker->of_track_function_event(name);
}

void TovGame::of_adjust_event_time(const std::string& name) {
    const std::string file = kEventCounterPrefix + name;
    std::int64_t count = TF::leading_long(TF::read_string(file));
    if (count < 0) count = 0;
    if (count < std::numeric_limits<std::int64_t>::max()) ++count;
    TF::write_string(file, std::to_string(count));
    if (event_tracker != nullptr) event_tracker->of_track_function_event(name + "_" + std::to_string(count));
}

// ---- achievement claim ----

void TovGame::of_claim_achievement(Achievement* step) {
    // A claimed step has been paid: claiming again (a double tap, a stale button) pays nothing.
    if (step == nullptr || step->claimed) return;
    if (player_items != nullptr) {
        if (step->item == kGiftBagStep) {
            player_items->roles += std::string(",") + kGiftBagRole + ",";
            player_items->coins += kGiftBagCoins;
            for (const char* booster : {"same", "hammer"}) {
                if (MagicTool* tool = player_items->of_get_magic(booster)) tool->count += kGiftBagBoosters;
            }
            player_items->current_role = kGiftBagRole;
        } else {
            player_items->of_award_by_string(step->reward);
        }
        player_items->of_refill_lives();
        player_items->of_save();
    }
    step->claimed = true;
    if (achievements != nullptr) achievements->of_save();
}

void TovGame::of_claim_achievement(const std::string& list, std::int64_t index) {
    if (achievements == nullptr) return;
    of_claim_achievement(achievements->of_get_step(list, index));
}
