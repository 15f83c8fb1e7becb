#pragma once
// Shared fixture of the live-event tests: a fresh writable folder, the Java stand-in
// installed and reset, the wall clock at a fixed time, asset files that a test may lay over
// the project's own assets, and the context the events read (a phone screen unless a test
// makes it tiny).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/TF.h"
#include "events/EventContext.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"

namespace eventtest {

// A round wall-clock time to count from.
inline constexpr std::int64_t kT0 = 1767225600;  // 2026-01-01 00:00:00 UTC

class EventTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        tiny_screen_ = false;
        set_now(kT0);
    }
    void TearDown() override {
        eng::files::set_asset_roots({testsupport::asset_dir()});
        TempWritableTest::TearDown();
    }

    static void set_now(std::int64_t t) { eng::clock().set_wall_seconds(t); }
    static std::int64_t now() { return eng::clock().wall_seconds(); }

    // Lays an asset file over the project's assets for this test.
    void put_asset(const std::string& name, const std::string& text) {
        const std::filesystem::path root = std::filesystem::path(dir_) / "asset_overlay";
        const std::filesystem::path file = root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        eng::files::set_asset_roots({root.string(), testsupport::asset_dir()});
    }

    static std::string stored(const std::string& name) { return TF::read_string(name); }
    static void store(const std::string& name, const std::string& text) {
        TF::write_string(name, text);
    }
    void make_tiny_screen() { tiny_screen_ = true; }
    // The context an event made by the test reads; it follows make_tiny_screen().
    EventContext context() {
        return EventContext{[this] { return tiny_screen_; }};
    }

    eng::java::StandInScope java;

private:
    bool tiny_screen_ = false;
};

}  // namespace eventtest
