#pragma once
// Shared set-up of the engine tests: a fresh engine, a running scene and the clock at 0.
#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::reset_engine();
        eng::set_log_echo(false);
        eng::clock().reset();
        scene = eng::Scene::make();
        eng::director().run_with_scene(scene);
    }
    void TearDown() override {
        eng::reset_engine();
        eng::set_log_echo(true);
    }
    // Ticks frames of 1/60 s until the clock reaches t.
    void step_to(double t) { eng::director().step_to(t); }
    eng::Scene* scene = nullptr;
};

}  // namespace enginetest
