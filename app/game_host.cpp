// Desktop host of the game. By default it starts the game as the phone would: the platform's
// start hook makes the application, the engine host launches it (window, frame interval,
// first scene) and runs it for a few seconds on the virtual clock, with the game's own
// assets and a writable folder of its own; then it prints what happened: the node tree,
// the hub's settings, the Java calls and the sounds.
//
//     game_host [--seconds S] [--writable DIR] [--language CODE]
//     game_host --engine-demo [FRAMES]    the engine stand-in's own demo scene
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameApplication.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/java/JavaStandIn.h"

namespace {

std::vector<std::string> g_events;

void note(const std::string& what) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.3f s  ", eng::clock().now());
    g_events.push_back(buf + what);
}

class DemoApp : public eng::Application {
public:
    bool on_launch_finished() override {
        eng::Director& d = eng::director();
        if (!d.view()) d.set_view(eng::GLView::make("engine demo"));
        d.set_projection(eng::Projection::two_d);
        d.set_animation_interval(1.0 / 60);
        d.set_time_scale(1.0);
        d.run_with_scene(make_scene());
        return true;
    }
    void on_entered_background() override { eng::director().stop_animation(); }
    void on_will_enter_foreground() override { eng::director().start_animation(); }

private:
    static eng::Scene* make_scene() {
        eng::sprite_frames().add_frame("gem_red.png", {128, 128});
        eng::sprite_frames().add_frame("gem_blue.png", {128, 128});
        auto* scene = eng::Scene::make();
        auto* layer = eng::Layer::make();
        layer->set_name("layer_demo");
        scene->add_child(layer);

        auto* title = eng::Label::make("engine demo", "", 48);
        title->set_name("label_title");
        title->set_position(540, 1800);
        layer->add_child(title, 2);

        auto* red = eng::Sprite::make_with_frame_name("gem_red.png");
        red->set_name("sp_red");
        red->set_position(100, 960);
        layer->add_child(red, 1);
        red->run_action(eng::sequence({eng::ease(eng::EaseKind::sine_out, eng::move_to(0.5, {540, 960})),
                                       eng::call([] { note("red arrived"); }),
                                       eng::jump_by(0.6, {200, 0}, 80, 2),
                                       eng::call([] { note("red jumped"); })}));

        auto* blue = eng::Sprite::make_with_frame_name("gem_blue.png");
        blue->set_name("sp_blue");
        blue->set_position(540, 400);
        layer->add_child(blue, 1);
        auto* wobble = eng::repeat_forever(eng::sequence({eng::rotate_to(0.05, 10), eng::rotate_to(0.05, -10)}));
        wobble->set_tag(180001);
        blue->run_action(wobble);
        blue->run_action(eng::sequence({eng::delay(1.0), eng::call([blue] {
                                            blue->stop_action_by_tag(180001);
                                            blue->set_rotation(0);
                                            note("blue stopped wobbling");
                                        }),
                                        eng::fade_out(0.5), eng::call([] { note("blue faded out"); }),
                                        eng::remove_self()}));

        auto* ring = eng::ProgressTimer::make(eng::Sprite::make_with_frame_name("gem_red.png"));
        ring->set_name("bar_ring");
        ring->set_position(900, 1500);
        layer->add_child(ring, 3);
        ring->run_action(eng::sequence({eng::progress_to(1.5, 100), eng::call([] { note("ring full"); })}));

        auto* sparks = eng::ParticleSystem::make(40);
        sparks->set_name("particle_sparks");
        sparks->duration = 0.5f;
        sparks->emission_rate = 80;
        sparks->auto_remove_on_finish = true;
        sparks->set_position(540, 960);
        layer->add_child(sparks, 4);

        layer->run_action(eng::sequence({eng::delay(0.6), eng::call_with_node([](eng::Node* self) {
                                             note(self->child_by_name("particle_sparks")
                                                      ? "sparks still burning"
                                                      : "sparks removed themselves");
                                         })}));
        layer->schedule("second", [](double) { note("one-second timer"); }, 1.0);
        layer->run_action(eng::sequence({eng::delay(0.75), eng::call([] {
                                             eng::audio().play_effect("quillopaz_sound/sound_land.mp3");
                                             note("sound played");
                                         })}));
        return scene;
    }
};

int run_engine_demo(int frames) {
    eng::set_log_echo(true);
    DemoApp app;
    if (eng::run_application(app, frames) != 0) {
        std::puts("game host: launch failed");
        return 1;
    }
    std::printf("%s: %d frames, clock at %.3f s\n", eng::director().view()->title().c_str(), frames,
                eng::clock().now());
    for (const auto& e : g_events) std::printf("  %s\n", e.c_str());
    std::printf("effects played: %zu\n", eng::audio().effects().size());
    std::fputs(eng::dump_tree(eng::director().running_scene()).c_str(), stdout);
    eng::reset_engine();
    return 0;
}

// ---- the game ----

namespace fs = std::filesystem;

// The build folder is the parent of the folder holding this program (build/app/game_host).
std::string default_writable(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return (exe.parent_path().parent_path() / "writable").string();
}

std::string asset_folder() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    std::string root = env && *env ? env : GAME_SOURCE_DIR;
    return root + "/assets";
}

void print_settings(const TovGame& hub) {
    std::printf("hub settings:\n");
    std::printf("  visible size %.0f x %.0f, ui_scale %.4f, scale_w %.4f, scale_h %.4f\n",
                hub.visible_size.width, hub.visible_size.height, hub.ui_scale, hub.scale_w,
                hub.scale_h);
    std::printf("  fit_scale_w %.4f, fit_scale_h %.4f, usable_height %.1f, wide %d, tall %d, tiny %d\n",
                hub.fit_scale_w, hub.fit_scale_h, hub.usable_height, hub.is_wide_screen(),
                hub.is_tall_screen(), hub.is_tiny_screen());
    std::printf("  use_line_movie %d, use_social %d, same_bomb_type %d, doclear_first %d, "
                "auto_match %d, auto_clear %d, green_model %d\n",
                hub.use_line_movie, hub.use_social, hub.same_bomb_type, hub.doclear_first,
                hub.auto_match, hub.auto_clear, hub.green_model);
    std::printf("  language %s, sound_on %d, music_on %d\n", hub.language.c_str(), hub.sound_on,
                hub.music_on);
    std::size_t fail_rows = 0;
    for (const auto& row : hub.fail_times_table)
        if (row.size() >= 2 && (row[0] != 0 || row[1] != 0)) ++fail_rows;
    std::printf("  last_level_started %d, fail_count %d, fail table rows %zu (%zu with data)\n",
                hub.last_level_started, hub.fail_count, hub.fail_times_table.size(), fail_rows);
    std::size_t levels = hub.level_list ? hub.level_list->entries.size() : 0;
    std::printf("  level set \"%s\": %zu levels, last passed index %d, level %lld\n",
                hub.level_model_id.c_str(), levels,
                hub.level_list ? hub.level_list->of_get_last_passed() : -1,
                static_cast<long long>(hub.level));
    if (hub.player_items)
        std::printf("  coins %lld, lives %lld\n", static_cast<long long>(hub.player_items->coins),
                    static_cast<long long>(hub.player_items->lives));
    std::printf("  open dialogs %d, blur shader %s\n", hub.open_dialog_count,
                hub.blur_state ? "built" : "none");
}

int run_game(double seconds, const std::string& writable, const std::string& language) {
    eng::set_log_echo(true);
    eng::files::set_asset_roots({asset_folder()});
    std::error_code ec;
    fs::create_directories(writable, ec);
    eng::files::set_writable_path(writable);
    // The host is the one place that reads the system's clock.
    eng::clock().set_wall_seconds(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    // The game's art is not in this repository: missing pictures and frames get stand-ins.
    eng::textures().set_stand_ins(true);
    eng::sprite_frames().set_stand_ins(true);
    GameApplication::set_device_language(language);

    GameApplication* app = game_application_init(nullptr);
    const double interval = GameApplication::kFrameInterval;
    const int frames = std::max(1, static_cast<int>(seconds / interval + 0.5));
    if (eng::run_application(*app, frames) != 0) {
        std::puts("game host: launch failed");
        return 1;
    }
    eng::Director& d = eng::director();
    std::printf("%s: %d frames of %.9f s, time scale %.1f, clock at %.3f s\n",
                d.view() ? d.view()->title().c_str() : "(no window)", frames, d.animation_interval(),
                d.time_scale(), eng::clock().now());
    std::printf("asset root %s\nwritable folder %s\n", asset_folder().c_str(),
                eng::files::writable_path().c_str());

    // A trip to the background and back, as when the player switches apps.
    eng::enter_background(*app);
    const bool paused = !d.animating();
    eng::enter_foreground(*app);
    std::printf("background and back: animation stopped %d, running again %d, foreground count %d\n",
                paused, d.animating(), app->foreground_count);

    if (tov_game) print_settings(*tov_game);

    std::map<std::string, int> calls;
    for (const auto& c : eng::java::stand_in().calls()) ++calls[c.method];
    std::printf("java calls:%s\n", calls.empty() ? " none" : "");
    for (const auto& [method, n] : calls) std::printf("  %s x%d\n", method.c_str(), n);
    std::printf("sounds played: %zu\n", eng::audio().effects().size());
    std::printf("scenes on the stack: %zu\n", d.scene_count());
    std::fputs(eng::dump_tree(d.running_scene()).c_str(), stdout);

    game_application_release();
    eng::reset_engine();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--engine-demo") {
        int frames = 120;
        if (args.size() > 1) frames = std::max(1, std::atoi(args[1].c_str()));
        return run_engine_demo(frames);
    }
    double seconds = 3;
    std::string writable = default_writable(argv[0]);
    std::string language = "en";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--seconds" && has_value) {
            seconds = std::atof(args[++i].c_str());
            if (!(seconds > 0) || seconds > 3600) seconds = 3;
        } else if (a == "--writable" && has_value) {
            writable = fs::absolute(args[++i]).string();
        } else if (a == "--language" && has_value) {
            language = args[++i];
        } else {
            std::fprintf(stderr,
                         "usage: game_host [--seconds S] [--writable DIR] [--language CODE]\n"
                         "       game_host --engine-demo [FRAMES]\n");
            return 2;
        }
    }
    return run_game(seconds, writable, language);
}
