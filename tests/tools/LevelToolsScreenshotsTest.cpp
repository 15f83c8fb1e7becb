// The designers' command line's screenshots on a small set of its own: progress on stderr,
// the pictures and where they went, the exit status, and the levels that do not start or are
// no level.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "platform/engine/Director.h"
#include "platform/engine/Texture.h"
#include "tests/tools/ToolsCommandFixture.h"
#include "tools/LevelScreenshots.h"
#include "tools/LevelToolsCommand.h"

namespace {
using namespace toolsfixture;

// An asset folder with the game's own art, layouts and settings, and a level set of the
// test's own.
class LevelToolsScreenshotsTest : public ToolsCommandTest {
protected:
    void SetUp() override {
        // The base SetUp has already made root_ with its own "screen" folder, so the links have
        // somewhere to go.
        ToolsCommandTest::SetUp();
        eng::reset_engine();
        // Everything at the top of the game's assets is linked except "screen". That one stays a
        // real folder of the test, so write_list and write_level never write through a link into
        // the game's own levels.
        for (const auto& entry : fs::directory_iterator(testsupport::asset_dir()))
            if (entry.path().filename() != "screen") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    }
    void TearDown() override {
        // The engine is reset before the base class deletes the hub's level objects and the asset
        // folder.
        eng::reset_engine();
        ToolsCommandTest::TearDown();
    }
    // The iterator throws when "screen_shot" does not exist, so call this only after a run that
    // wrote at least one picture.
    std::vector<std::string> pictures() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(dir_) / "screen_shot"))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified. Sorting is by text, so level_001_10.png would come
        // before level_001_2.png.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A 9 x 9 board with 20 moves and fixed colours: neighbours differ by 2 within a row and by 1
    // within a column (mod 4), so no two equal colours touch.
    static std::string sound_level() { return level(9, 9, "[moves_total]20[moves_total]\r\n", ""); }
};

TEST_F(LevelToolsScreenshotsTest, ASoundSetTellsItsProgressAndWhereThePicturesWent) {
    write_list(2);
    write_level(1, sound_level());
    write_level(2, sound_level());
    // A record a level start rewrites; it must come out as it was.
    TF::write_string("_mmm_sss_file_xxx_1272", "7");

    ASSERT_EQ(run({"screenshots", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
    // The whole of stderr is compared, so one stray warning fails the test.
    EXPECT_EQ(err_.str(), "screenshots: level 1 of 2\nscreenshots: level 2 of 2\n");
    const std::string out = out_.str();
    EXPECT_NE(out.find("wrote 2 files to " + dir_ + "/screen_shot/ (level_001_1.png ... level_001_2.png)\n"),
              std::string::npos)
        << out;
    const std::string last = "screenshots: 2 pictures of 2 levels in " + dir_ + "/screen_shot/\n";
    // Without this guard a shorter output would wrap the unsigned subtraction below and make
    // substr throw.
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last) << out;

    EXPECT_EQ(pictures(), (std::vector<std::string>{"level_001_1.png", "level_001_2.png"}));
    eng::Image picture;
    ASSERT_TRUE(picture.load_file(dir_ + "/screen_shot/level_001_2.png"));
    // The same size as the visible size the fixture gives the hub, 1080 x 1920.
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_EQ(picture.height(), 1920);
    // Only the pictures are left behind; the level starts' records are put back.
    EXPECT_EQ(writable_names(), (std::vector<std::string>{"_mmm_sss_file_xxx_1272", "screen_shot"}));
    EXPECT_EQ(read_writable("_mmm_sss_file_xxx_1272"), "7");
    // No scene is left running.
    EXPECT_EQ(eng::director().scene_count(), 0u);
}

TEST_F(LevelToolsScreenshotsTest, ALevelThatDoesNotStartOrIsNoLevelIsAWarningNamingIt) {
    write_list(4);
    write_level(1, sound_level());
    // 2 has no file; 3 is garbage bytes, which start as an empty board.
    write_level(3, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\xff\xfe garbage [map] bytes", 40));
    write_level(4, sound_level());

    ASSERT_EQ(run({"screenshots", root_.string(), dir_}), LevelToolsCommand::kExitWarnings) << err_.str();
    const std::string err = err_.str();
    // Progress is expected for all four numbers, so a level that fails must not end the run.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NE(err.find("screenshots: level " + std::to_string(k) + " of 4\n"), std::string::npos) << err;
    const std::string not_started = "level_tools: warning: " + level_path(2) + ": the level did not start\n";
    EXPECT_NE(err.find(not_started), std::string::npos) << err;
    // First and last occurrence coincide, which together with the check above means exactly one
    // mention.
    EXPECT_EQ(err.find(level_path(2)), err.rfind(level_path(2))) << "named once\n" << err;
    EXPECT_NE(err.find("level_tools: warning: " + level_path(3) + ": loads as no level"), std::string::npos) << err;
    EXPECT_EQ(err.find(level_path(1)), std::string::npos) << err;
    EXPECT_EQ(err.find(level_path(4)), std::string::npos) << err;

    // Pictures keep the number of their level: 2 leaves a gap instead of 3 and 4 moving up. Level
    // 3 is warned about and still gets its picture.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"level_001_1.png", "level_001_3.png", "level_001_4.png"}));
    EXPECT_NE(out_.str().find("screenshots: 3 pictures of 4 levels in " + dir_ + "/screen_shot/\n"), std::string::npos)
        << out_.str();
}

TEST_F(LevelToolsScreenshotsTest, AnEmptySetWritesNoPicture) {
    write_list(0);
    // No levels is a success, not a warning, and there is no progress to tell.
    ASSERT_EQ(run({"screenshots", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_NE(out_.str().find("screenshots: 0 pictures of 0 levels in "), std::string::npos) << out_.str();
    // Not even the "screen_shot" folder may be made, which is why pictures() is not used here.
    EXPECT_TRUE(writable_names().empty());
}

TEST_F(LevelToolsScreenshotsTest, TheUsageNamesTheToolAndItsFolder) {
    ASSERT_EQ(run({"--help"}), LevelToolsCommand::kExitOk);
    EXPECT_NE(out_.str().find("screenshots"), std::string::npos) << out_.str();
    ASSERT_EQ(run({"screenshots", "--help"}), LevelToolsCommand::kExitOk);
    EXPECT_NE(out_.str().find("Usage: level_tools screenshots"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find(LevelScreenshots::kFolder), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("capture"), std::string::npos) << "exit status 1\n" << out_.str();
    // The writable folder is missing from the arguments.
    EXPECT_EQ(run({"screenshots", root_.string()}), LevelToolsCommand::kExitUsage);
    // The name lacks its final "s". run() empties both streams first, so the match below comes
    // from this call's message, and an echo of the misspelt word alone would not satisfy it.
    EXPECT_NE(run({"screenshot", root_.string(), dir_}), LevelToolsCommand::kExitOk);
    EXPECT_NE(err_.str().find("screenshots"), std::string::npos) << err_.str();
}

}  // namespace
