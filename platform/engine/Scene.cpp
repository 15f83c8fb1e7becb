/*
 * Sizes a scene once, in init(), from the director's current visible size.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace eng {

Scene* Scene::make() { return make_ref<Scene>(); }

bool Scene::init() {
    set_content_size(director().visible_size());
    return true;
}

}  // namespace eng
