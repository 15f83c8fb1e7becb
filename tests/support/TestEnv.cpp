/*
 * Puts the engine state that tests share at known values: the asset roots once per program, then
 * for each TempWritableTest a new writable folder, no write fault, a reset clock and default
 * random draws.
 */
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"

namespace testsupport {
namespace fs = std::filesystem;

std::string asset_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    std::string root = env && *env ? env : GAME_SOURCE_DIR;
    return root + "/assets";
}

void GameEnvironment::SetUp() {
    eng::files::set_asset_roots({asset_dir()});
    eng::clock().reset();
}

void TempWritableTest::SetUp() {
    std::string tmpl = (fs::temp_directory_path() / "tovgame-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it gets the string's own buffer.
    char* made = ::mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    dir_ = made;
    eng::files::set_writable_path(dir_);
    eng::files::set_write_fault(eng::files::WriteFault::none);
    eng::clock().reset();
    eng::set_random_source({});
}

void TempWritableTest::TearDown() {
    eng::files::set_write_fault(eng::files::WriteFault::none);
    // The error_code overload keeps a failed removal from throwing.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string TempWritableTest::writable_file(const std::string& name) const {
    return eng::files::writable_path() + name;
}

}  // namespace testsupport
