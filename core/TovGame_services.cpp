// The hub's small services: sound effects, the language pass over loaded layouts, the
// loading curtain, texture purges, event counters and the claim of an achievement step.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievement.h"
#include "events/Achievements.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/LayoutReader.h"

namespace {

// Every voice sound lies in a "word" folder; voices are timed together under this key.
constexpr const char* kVoiceMark = "/word/";
// A path that played this long ago or less is not played again.
constexpr double kSoundGap = 0.05;
// No voice starts while another voice played less than this long ago.
constexpr double kVoiceGap = 3.0;

// The loading curtain: its layout, depth, tips, frames and life.
constexpr const char* kLoadingLayout = "csb/tessarune_ui_2021/node_loading_help.csb";
constexpr const char* kLoadingSound = "music/sound_ui_leaf_open.mp3";
constexpr const char* kLoadingTipPrefix = "sp_loading_help";
constexpr int kLoadingTips = 3;
constexpr int kLoadingZ = 2000;
constexpr int kLoadingCloseEndFrame = 50;   // mode 1: the curtain closes over the screen
constexpr int kLoadingOpenStartFrame = 60;  // other modes: it opens
constexpr double kLoadingLife = 5.0;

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

// ---- loading curtain ----

eng::Node* TovGame::of_play_loading_layer(eng::Node* parent, int mode) {
    if (mode == 1 || loading_tip.empty())
        loading_tip = kLoadingTipPrefix + std::to_string(eng::rand() % kLoadingTips);
    eng::Node* curtain = eng::ui::LayoutReader::create_node(kLoadingLayout);
    if (curtain == nullptr) return nullptr;
    curtain->set_scale(ui_scale);
    const eng::Size visible = eng::director().visible_size();
    const eng::Size content = curtain->content_size();
    curtain->set_position((visible.width - content.width * ui_scale) / 2,
                          (visible.height - content.height * ui_scale) / 2);
    of_set_ui_by_country(curtain);
    if (parent != nullptr) parent->add_child(curtain, kLoadingZ);
    for (int i = 0; i < kLoadingTips; ++i) {
        const std::string tip = kLoadingTipPrefix + std::to_string(i);
        TUI::of_find_by_name_set_visible(curtain, tip, tip == loading_tip);
    }
    if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kLoadingLayout)) {
        curtain->run_action(timeline);
        if (mode == 1) timeline->play(0, kLoadingCloseEndFrame, false);
        else timeline->play_from(kLoadingOpenStartFrame, false);
    }
    curtain->run_action(eng::sequence({eng::delay(kLoadingLife), eng::remove_self()}));
    play_sound(kLoadingSound);
    return curtain;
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
            // Balances come from the saved holdings and may be anything: the pack saturates.
            player_items->coins = sat::add(player_items->coins, kGiftBagCoins);
            for (const char* booster : {"same", "hammer"}) {
                if (MagicTool* tool = player_items->of_get_magic(booster))
                    tool->count = sat::add(tool->count, kGiftBagBoosters);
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
