#pragma once
// Drives the settings assets the hub reads through tagged text (and the rival-name list) with
// arbitrary text, for the fuzz target fuzz_settings and for the test that replays its seeds
// and the inputs kept in tests/core/fuzz_regressions/settings/. start_with_settings returns
// "" when every check held, else what broke.
//
// The input is split at kSlotSeparator into the asset files of settings_files(), laid in a
// scratch asset folder in front of the project's assets (an empty piece leaves the project's
// file in force). A fresh hub runs the home page's start-up on them and its settings must
// stay in their ranges: the fail table keeps its shape, the bomb type is one the rules know,
// the level list stays within its bound, both achievement lists have steps, the coin reward
// leaves no negative balance, and the first level starts or is refused. Then the whole game
// flow of the save fuzz target (savefuzz::load_saves: start-up, a level won and one lost,
// time passing, every state saved and reloaded) runs on the same assets and must reload
// everything as it saved it. Nothing may be written into the asset folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayerItems.h"
#include "base/TF.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/RankingRace.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "tests/core/SaveFuzzDriver.h"
#include "tests/support/FuzzHub.h"
#include "tests/support/FuzzSupport.h"

namespace settingsfuzz {

inline constexpr const char* kSlotSeparator = "\n####\n";

inline const std::vector<std::string>& settings_files() {
    static const std::vector<std::string> files = {
        "config/apple_setting",                  // 0 game settings
        "config/apple_setting_coin_reward",      // 1 the one-time coin reward
        "config/level_max_fail_times_001",       // 2 the failure table
        Achievements::kConfigAsset,              // 3 the achievement list
        "screen/guanqia_config/model_001",       // 4 the level list
        RankingRace::kNamesAsset,                // 5 the rival names
    };
    return files;
}

inline std::string start_with_settings(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> slots = fuzzsupport::split(input, kSlotSeparator);
    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_settings");
    scratch.clear();
    const auto& files = settings_files();
    for (std::size_t i = 0; i < files.size() && i < slots.size(); ++i)
        if (!slots[i].empty()) fuzzsupport::put_file(scratch.assets, files[i], slots[i]);
    const std::string before = fuzzsupport::tree_snapshot(scratch.assets);

    fuzzsupport::FilesScope roots({scratch.assets, fuzzsupport::project_assets()}, scratch.writable);
    std::string broken;
    {
        eng::reset_engine();
        eng::set_log_echo(false);
        eng::clock().reset();
        eng::director().set_visible_size(eng::Size{1080, 1920});
        fuzzsupport::DrawScope draws;
        eng::java::StandInScope java;
        java->answer_long("of_get_today_number", 20260101);
        fuzzsupport::HubScope hub;
        for (int run = 0; run < 2 && broken.empty(); ++run) {
            hub->of_init_settings();
            if (hub->fail_times_table.size() != 1000) broken = "a fail table of " + std::to_string(hub->fail_times_table.size()) + " rows";
            for (const auto& row : hub->fail_times_table)
                if (row.size() != 2) broken = "a fail table row of " + std::to_string(row.size()) + " fields";
            if (hub->same_bomb_type < 1 || hub->same_bomb_type > 3) broken = "bomb type " + std::to_string(hub->same_bomb_type);
            if (!hub->level_list) broken = "no level list after start-up";
            else if (static_cast<std::int64_t>(hub->level_list->entries.size()) > LevelList::kMaxLevels)
                broken = "a level list of " + std::to_string(hub->level_list->entries.size()) + " levels";
            if (hub->achievements->star.empty() || hub->achievements->succ_box.empty()) broken = "an empty achievements list";
            hub->ranking_race->of_open_new_race(60);  // rivals from the name list
            if (hub->ranking_race->rivals.size() > RankingRace::kMaxRivals) broken = "too many rivals";
            hub->of_apply_setting_rewards();
            if (hub->player_items->coins < 0) broken = "the coin reward left a negative balance";
            hub->of_set_level_model("001");
            if (hub->level_list && !hub->level_list->entries.empty()) (void)hub->of_start(0);
            hub->of_delete_level_objects();
        }
    }
    eng::reset_engine();
    static const std::uint8_t kFirstRun[1] = {'\n'};  // a first run: no saved state at all
    if (broken.empty()) broken = savefuzz::load_saves(kFirstRun, 0);
    if (broken.empty() && fuzzsupport::tree_snapshot(scratch.assets) != before) broken = "the asset folder changed";
    return broken;
}

}  // namespace settingsfuzz
