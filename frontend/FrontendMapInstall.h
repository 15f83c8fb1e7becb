#pragma once
// The level scene's two seams that the map and the top bar fill, registered once at start-up
// (the front end lies above the level scene, which therefore cannot name them itself):
//   - the map scene factory (scene/MapScene.h): LayerStageMap::createScene, so that leaving
//     a level makes a new map;
//   - the embedded coin bar (scene/EmbeddedTopBar.h): PanelTopBar::make, which the
//     level-start and booster purchase dialogs carry with "node_other" hidden.
// Calling it again registers the same two factories again.
void frontend_install_map_and_bar();
