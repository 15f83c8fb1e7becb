/*
 * Runs a small scripted scene through the engine and prints what came of it. run_engine_demo
 * starts DemoApp, whose launch hook sets up the director and builds the scene; from then on the
 * actions and timers on the nodes drive everything. Their callbacks call note, which adds
 * time-stamped lines to one shared list. After the run that list, the count of sound effects and
 * the node tree are printed, and the engine is reset last because all of these are read from it or
 * belong to the run.
 */
#include "app/EngineDemo.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Actions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace {

// Shared by the callbacks of a run and emptied at the start of the next one, so a second demo in
// the same process does not print the first one's events.
std::vector<std::string> g_events;

// Stamps the text with the engine clock, not the real time. At half a second the line begins with
// 0.500 s, padded to a fixed width so that the events line up.
void note(const std::string& what) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.3f s  ", eng::clock().now());
    g_events.push_back(buf + what);
}

class DemoApp : public eng::Application {
public:
    bool on_launch_finished() override {
        eng::Director& d = eng::director();
        // A view that already exists is kept; one is made only when the director has none. The
        // scene is started last, after projection, frame interval and time scale are set.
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
        // The frames are registered before any sprite is made, because the sprites below ask for
        // them by name.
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
        // The steps run one after another: the move takes 0.5 s and the jump 0.6 s, so the two
        // notes fall at about 0.5 s and 1.1 s.
        red->run_action(eng::sequence({eng::ease(eng::EaseKind::sine_out, eng::move_to(0.5, {540, 960})),
                                       eng::call([] { note("red arrived"); }),
                                       eng::jump_by(0.6, {200, 0}, 80, 2),
                                       eng::call([] { note("red jumped"); })}));

        auto* blue = eng::Sprite::make_with_frame_name("gem_blue.png");
        blue->set_name("sp_blue");
        blue->set_position(540, 400);
        layer->add_child(blue, 1);
        // The wobble has no end, so it runs as an action of its own beside the timed sequence;
        // placed inside that sequence it would keep the later steps from starting. The tag is how
        // the sequence finds it again to stop it.
        auto* wobble = eng::repeat_forever(eng::sequence({eng::rotate_to(0.05, 10), eng::rotate_to(0.05, -10)}));
        wobble->set_tag(180001);
        blue->run_action(wobble);
        // After one second the wobble is stopped and the rotation put back to 0, since it may have
        // been halted at any angle. The fade ends at about 1.5 s, and removal comes last because
        // the sequence runs on the very node it removes.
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
        // Half a second at 80 particles a second makes 40, which is the capacity given to make.
        sparks->duration = 0.5f;
        sparks->emission_rate = 80;
        sparks->auto_remove_on_finish = true;
        sparks->set_position(540, 960);
        layer->add_child(sparks, 4);

        // The check is run on the layer, the parent of the sparks, and looks them up by name
        // instead of keeping a pointer, since they may have removed themselves by then. The name
        // has to match the one set above.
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

}  // namespace

int run_engine_demo(int frames, std::ostream& out, std::ostream& err) {
    // The events noted depend on how many frames are run: at 60 frames a second, 60 frames cover
    // about one second, so the end of blue's fade at 1.5 s would not be listed.
    g_events.clear();
    DemoApp app;
    if (eng::run_application(app, frames) != 0) {
        err << "game_host: the engine demo did not launch\n";
        // A failed launch resets the engine too, so a later run in this process does not start
        // from its leftovers.
        eng::reset_engine();
        return 1;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s: %d frames, clock at %.3f s\n", eng::director().view()->title().c_str(),
                  frames, eng::clock().now());
    out << line;
    for (const auto& e : g_events) out << "  " << e << "\n";
    out << "effects played: " << eng::audio().effects().size() << "\n";
    out << eng::dump_tree(eng::director().running_scene());
    eng::reset_engine();
    return 0;
}

