/*
 * Keeps one replaceable scene factory in a function-local static; make() tries it first and falls
 * back to a logged, named empty scene when it is unset or returns null.
 */
#include "scene/MapScene.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace map_scene {

namespace {

Factory& registered() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static Factory factory;
    return factory;
}

}  // namespace

void set_factory(Factory factory) { registered() = std::move(factory); }

bool has_factory() { return static_cast<bool>(registered()); }

eng::Scene* make() {
    if (registered()) {
        if (eng::Scene* scene = registered()()) return scene;
        eng::log("map_scene", "the map's factory made no scene; an empty scene stands in");
    } else {
        eng::log("map_scene", "no map scene is registered; an empty scene stands in");
    }
    eng::Scene* scene = eng::Scene::make();
    if (scene != nullptr) scene->set_name(kMissingSceneName);
    return scene;
}

}  // namespace map_scene
