#include "app/DeveloperTools.h"

#include "core/TovGame.h"
#include "frontend/HomeDeveloperTools.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"
#include "tools/LevelShuffler.h"

void install_developer_tools() {
    HomeDeveloperTools& tools = home_developer_tools();
    tools.features = [] {
        if (g != nullptr) LevelFeatures::of_dump_level_features(*g);
    };
    tools.pack = [] {
        if (g != nullptr) LevelPacker::of_pack_level_files(*g);
    };
    tools.shuffle = [] {
        if (g != nullptr) LevelShuffler::of_shuffle_level_order(*g);
    };
}
