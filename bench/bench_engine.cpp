// One frame of the engine stand-in over a scene of about 2,000 nodes with running actions:
// the board's worth of pieces and effects a level keeps busy, several times over. The aim is
// well under 0.5 ms a frame, so that the stand-in never dominates a level played headless.
#include <benchmark/benchmark.h>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace {

// `calls` counts the re-arming timers' calls; it outlives every frame the benchmark ticks.
void build_scene(int nodes, long& calls) {
    eng::reset_engine();
    eng::set_log_echo(false);
    auto* scene = eng::Scene::make();
    eng::director().run_with_scene(scene);
    auto* layer = eng::Layer::make();
    scene->add_child(layer);
    for (int i = 0; i < nodes; ++i) {
        auto* s = eng::Sprite::make();
        s->set_content_size({128, 128});
        s->set_position(float(i % 40) * 20, float(i / 40) * 20);
        layer->add_child(s, i % 5);
        switch (i % 4) {
            case 0:  // a wobble that never ends
                s->run_action(eng::repeat_forever(eng::sequence(
                    {eng::rotate_to(0.05, 10), eng::rotate_to(0.05, -10)})));
                break;
            case 1:  // a landing bounce, eased, repeated
                s->run_action(eng::repeat_forever(eng::sequence(
                    {eng::ease(eng::EaseKind::sine_out, eng::spawn({eng::scale_to(0.08, 1.2f, 0.8f), eng::move_by(0.08, {0, -12})})),
                     eng::ease(eng::EaseKind::sine_in_out, eng::spawn({eng::scale_to(0.12, 1, 1), eng::move_by(0.12, {0, 12})}))})));
                break;
            case 2:  // a timer that re-arms itself
                s->run_action(eng::repeat_forever(eng::sequence({eng::delay(0.1), eng::call([&calls] { ++calls; })})));
                break;
            default:  // a long move and fade
                s->run_action(eng::spawn({eng::move_by(1000, {500, 0}), eng::fade_to(1000, 0)}));
                break;
        }
    }
    eng::director().tick(1.0 / 60);  // let the pool go
}

void BM_TickWithRunningActions(benchmark::State& state) {
    long calls = 0;
    build_scene(static_cast<int>(state.range(0)), calls);
    for (auto _ : state) eng::director().tick(1.0 / 60);
    state.counters["nodes"] = static_cast<double>(eng::director().scheduled_node_count());
    eng::reset_engine();  // no action holding `calls` runs past here
    state.counters["timer_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_TickWithRunningActions)->Arg(2000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
