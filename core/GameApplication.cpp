#include "core/GameApplication.h"

#include <utility>

#include "core/TovGame.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

// A function-local static is built at its first use, so these three holders work even when called
// during the static initialisation of another source file.
std::unique_ptr<GameApplication>& holder() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

GameApplication::FirstSceneFactory& first_scene_factory() {
    static GameApplication::FirstSceneFactory factory;
    return factory;
}

std::string& language_code() {
    static std::string code = "en";
    return code;
}

}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::init_gl_context_attributes() {
    eng::GLContextAttributes attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisampling = 0;
    eng::GLView::set_context_attributes(attrs);
}

bool GameApplication::on_launch_finished() {
    eng::Director& director = eng::director();
    // A view that a host has already set is kept.
    if (director.view() == nullptr) director.set_view(eng::GLView::make(kViewTitle));
    director.set_projection(eng::Projection::two_d);
    director.set_animation_interval(kFrameInterval);
    director.set_time_scale(kTimeScale);
    // The scene is made last, so its factory runs with the view, projection and timing already in
    // place.
    director.run_with_scene(of_create_first_scene());
    return true;
}

void GameApplication::on_entered_background() {
    eng::director().stop_animation();
    eng::audio().pause_music();
}

void GameApplication::on_will_enter_foreground() {
    ++foreground_count;
    eng::director().start_animation();
    // The music was paused whatever the setting, so the setting is checked here; otherwise a
    // return would start music the player had turned off.
    if (tov_game != nullptr && tov_game->music_on) eng::audio().resume_music();
}

void GameApplication::set_first_scene_factory(FirstSceneFactory factory) {
    first_scene_factory() = std::move(factory);
}

bool GameApplication::has_first_scene_factory() { return static_cast<bool>(first_scene_factory()); }

eng::Scene* GameApplication::of_create_first_scene() {
    if (first_scene_factory()) {
        if (eng::Scene* scene = first_scene_factory()()) return scene;
        eng::log("main", "the first scene's factory made no scene; a plain scene stands in");
    }
    // Without the front end: a plain scene with one empty layer that does only what the
    // home page does first, the hub's one-time start-up.
    eng::Scene* scene = eng::Scene::make();
    scene->set_name(kPlaceholderSceneName);
    eng::Layer* layer = eng::Layer::make();
    layer->set_name(kPlaceholderLayerName);
    scene->add_child(layer);
    if (tov_game != nullptr) tov_game->of_init_settings();
    return scene;
}

const std::string& GameApplication::device_language() { return language_code(); }
void GameApplication::set_device_language(std::string code) { language_code() = std::move(code); }

// The new application is built before the assignment deletes the old one, so two exist for a
// moment. Pointers to the old one are invalid afterwards.
GameApplication* game_application_init(void* /*jni_env*/) {
    eng::log("main", "game_application_init: making the application");
    holder() = std::make_unique<GameApplication>();
    return holder().get();
}

// The holder keeps ownership: callers must not delete the result.
GameApplication* game_application() { return holder().get(); }

void game_application_release() { holder().reset(); }
