/*
 * Hands the level scene two lambdas that make the map scene and the top bar only when it asks for
 * them.
 */
#include "frontend/FrontendMapInstall.h"

#include "frontend/LayerStageMap.h"
#include "frontend/PanelTopBar.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/MapScene.h"

void frontend_install_map_and_bar() {
    map_scene::set_factory([] { return LayerStageMap::createScene(); });
    EmbeddedTopBar::set_factory([](eng::Layer* host, int z, DialogListener* listener) -> eng::Node* {
        return PanelTopBar::make(host, z, listener);
    });
}
