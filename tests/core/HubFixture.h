#pragma once
// A fixture for tests of the hub's start-up and services: a fresh writable folder, an asset
// folder of the test's own searched before the project's assets, the Java stand-in, a fresh
// engine at 1080 x 1920, and a hub of the test's own (`hub`), so the process's hub is left
// alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/TF.h"
#include "core/GameApplication.h"
#include "core/TovGame.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"

namespace hubtest {

class HubTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::reset_engine();
        eng::set_log_echo(false);
        // The test's assets lie beside (not inside) the writable folder's files.
        assets_ = dir_ + "/test_assets";
        writable_ = dir_ + "/w";
        std::filesystem::create_directories(assets_);
        std::filesystem::create_directories(writable_);
        eng::files::set_writable_path(writable_);
        eng::files::set_asset_roots({assets_, testsupport::asset_dir()});
        GameApplication::set_device_language("en");
        hub = std::make_unique<TovGame>();
    }
    void TearDown() override {
        hub.reset();
        eng::reset_engine();
        eng::audio().reset();
        eng::set_log_echo(true);
        GameApplication::set_device_language("en");
        eng::files::set_asset_roots({testsupport::asset_dir()});
        TempWritableTest::TearDown();
    }

    // An asset of the test, found before the project's one of the same name.
    void write_asset(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(assets_) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A storage file in the writable folder.
    void write_storage(const std::string& name, const std::string& text) {
        TF::write_string(name, text);
    }
    std::string read_storage(const std::string& name) { return TF::read_string(name); }

    void set_screen(float w, float h) { eng::director().set_visible_size({w, h}); }

    std::unique_ptr<TovGame> hub;
    eng::java::StandInScope java;
    std::string assets_;
    std::string writable_;
};

}  // namespace hubtest
