#pragma once
// GameApplication: the game's application object. The engine calls it once when the app
// has launched, when the app goes to the background and when it comes back. The hub
// (`tov_game`) already exists by then: the static initialisation of the process made it.
//
// The platform's start hook (`game_application_init`) makes the one GameApplication and
// keeps it in a static holder; a second call replaces (and deletes) the one held before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Application.h"

namespace eng { class Scene; }

class GameApplication : public eng::Application {
public:
    // The title of the window the launch creates when there is none.
    static constexpr const char* kViewTitle = "My Game";
    // Frame interval of the director (1/60 s as a float) and the scheduler's time scale.
    static constexpr double kFrameInterval = 0.016666668f;
    static constexpr double kTimeScale = 1.0;

    GameApplication();
    ~GameApplication() override;

    // Red, green, blue, alpha 8 bits, depth 24, stencil 8, no multisampling.
    void init_gl_context_attributes() override;
    // Creates the window when the director has none, sets the 2D projection, the frame
    // interval and the time scale, and runs the first scene. Always true.
    bool on_launch_finished() override;
    // Stops the director's animation and pauses the background music.
    void on_entered_background() override;
    // Counts the return, starts the animation and resumes the music when music is on.
    void on_will_enter_foreground() override;

    // ---- the first scene ----
    // The home page is the game's first scene, but it belongs to the front end, which lies
    // above this folder. The front end registers its scene factory once at start-up, before
    // the application launches (frontend/FrontendStart.h, frontend_install):
    //
    //     GameApplication::set_first_scene_factory([] { return LayerMenu::createScene(); });
    //
    // Without a factory (a host or a test that runs the application without the front end),
    // or when the factory makes no scene, the first scene is a plain stand-in named
    // "placeholder_first_scene" holding one empty layer, which does only what the home page
    // does first: the hub's one-time start-up.
    using FirstSceneFactory = std::function<eng::Scene*()>;
    static constexpr const char* kPlaceholderSceneName = "placeholder_first_scene";
    static constexpr const char* kPlaceholderLayerName = "placeholder_home_layer";
    // Replaces the factory; an empty one removes it.
    static void set_first_scene_factory(FirstSceneFactory factory);
    static bool has_first_scene_factory();
    // The game's first scene: the factory's, or the stand-in.
    static eng::Scene* of_create_first_scene();

    // Returns to the foreground so far (kept, not read).
    std::int32_t foreground_count = 0;

    // ---- the platform ----
    // The device's language code as the platform reports it ("zh" for Chinese, "en", ...).
    // The desktop host and the tests set it; "en" until then.
    static const std::string& device_language();
    static void set_device_language(std::string code);
};

// The start hook of the platform glue: logs that it ran, makes a new GameApplication and
// keeps it in the static holder (deleting the one held before). `jni_env` is the Java
// environment on the phone and is not used here. Returns the new application.
GameApplication* game_application_init(void* jni_env);
// The application in the static holder, or null.
GameApplication* game_application();
// Empties the static holder, deleting the application it held.
void game_application_release();
