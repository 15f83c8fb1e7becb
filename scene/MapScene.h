#pragma once
// The level map scene, as the level scene leaves to it.
//
// The map belongs to the front end, which lies above the level scene and so cannot be
// called from here. The front end registers the map's scene factory once at start-up:
//
//     map_scene::set_factory([] { return LayerStageMap::createScene(); });
//
// and the game layer's way back to the map (LayerGame::of_goto_map) runs map_scene::make().
// The factory is called each time a level is left, so the map is made anew every time.
//
// With no factory registered (before the front end exists, or a host that runs the level
// scene on its own), or with a factory that makes nothing, make() gives an empty scene
// named "map_scene_missing": the level is left, nothing of it runs on, and the run shows an
// empty screen. A host that wants something else there (the next level of its list, a
// replay, the end of its run) registers its own factory.
#include <functional>

namespace eng {
class Scene;
}

namespace map_scene {

using Factory = std::function<eng::Scene*()>;

constexpr const char* kMissingSceneName = "map_scene_missing";

// Registers the factory (an empty function removes it).
void set_factory(Factory factory);
bool has_factory();
// The scene of the map: the factory's, or the empty stand-in.
eng::Scene* make();

}  // namespace map_scene
