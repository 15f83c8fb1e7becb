#pragma once
// HomeDeveloperTools: the level-authoring tools as the home page's developer methods reach
// them (LayerMenu::of_dump_level_features, of_pack_level_files, of_shuffle_level_order,
// of_capture_screen, of_show_garden_test). The tools lie above the front end, so the home
// page cannot call them itself: a host that carries them registers them here before it starts
// the application, and the home page calls whatever is registered. An entry left empty does
// nothing. Nothing in the shipped game presses any of them; a developer calls them.
//
//     home_developer_tools().features = [] { if (g) LevelFeatures::of_dump_level_features(*g); };
//
// The desktop host registers all five (app/DeveloperTools.h).
#include <functional>

class LayerMenu;

struct HomeDeveloperTools {
    using Tool = std::function<void()>;

    // The feature statistics of level set "001".
    Tool features;
    // The packed level files of set "001".
    Tool pack;
    // The renumbered copies of set "001" and their table.
    Tool shuffle;
    // A picture of the opening board of each level from list index `index` on, the level
    // scenes pushed over the home page, whose actions pace them.
    std::function<void(LayerMenu& home, int index)> screenshots;
    // The big garden test map shown on the home page.
    std::function<void(LayerMenu& home)> garden_map;
};

// The tools of the process. Tests reset them with `home_developer_tools() = {};`.
HomeDeveloperTools& home_developer_tools();
