/*
 * Fills the home page's shared set of tool callbacks with functions that forward to the level
 * tools. The first three work on g and do nothing while it is null; the last two are handed the
 * home page they run on.
 */
#include "app/DeveloperTools.h"

#include "core/TovGame.h"
#include "frontend/HomeDeveloperTools.h"
#include "frontend/LayerMenu.h"
#include "tools/GardenTestMap.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"
#include "tools/LevelScreenshots.h"
#include "tools/LevelShuffler.h"

void install_developer_tools() {
    HomeDeveloperTools& tools = home_developer_tools();
    tools.features = [] {
        // The null test runs when the tool is used, not when it is installed, so installing may
        // happen before g is set.
        if (g != nullptr) LevelFeatures::of_dump_level_features(*g);
    };
    tools.pack = [] {
        if (g != nullptr) LevelPacker::of_pack_level_files(*g);
    };
    tools.shuffle = [] {
        if (g != nullptr) LevelShuffler::of_shuffle_level_order(*g);
    };
    // The level scenes go over the home page, whose chain node paces them.
    tools.screenshots = [](LayerMenu& home, int index) { LevelScreenshots::of_capture_screen(&home, index); };
    tools.garden_map = [](LayerMenu& home) { GardenTestMap::of_show_garden_test(&home); };
}
