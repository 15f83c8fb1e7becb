// The designers' command line, run on the project's level set and on bad folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"
#include "tools/LevelShuffler.h"
#include "tools/LevelToolsCommand.h"

namespace {
using namespace toolsfixture;

class LevelToolsCommandTest : public ToolsTest {
protected:
    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return LevelToolsCommand::run(args, out_, err_);
    }
    std::vector<std::string> writable_names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string assets() const { return testsupport::asset_dir(); }
    std::ostringstream out_, err_;
};

TEST_F(LevelToolsCommandTest, FeaturesOfTheProjectsSetLeaveOnlyTheStatistics) {
    // A record a level start rewrites; it must come out as it was.
    TF::write_string("_mmm_sss_file_xxx_1272", "7");
    ASSERT_EQ(run({"features", assets(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
    EXPECT_NE(out_.str().find("features: 40 levels of set 001"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("wrote " + dir_ + "/" + LevelFeatures::kOutputFile + "\n"), std::string::npos)
        << out_.str();
    EXPECT_EQ(err_.str(), "");

    const std::string stats = read_writable(LevelFeatures::kOutputFile);
    EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 40);
    EXPECT_EQ(stats.rfind(level_path(1) + ":15,0:", 0), 0u) << stats;
    EXPECT_EQ(writable_names(), (std::vector<std::string>{LevelFeatures::kOutputFile, "_mmm_sss_file_xxx_1272"}));
    EXPECT_EQ(read_writable("_mmm_sss_file_xxx_1272"), "7");
}

TEST_F(LevelToolsCommandTest, PackAndShuffleOfTheProjectsSetSayWhereTheyWrote) {
    ASSERT_EQ(run({"pack", assets(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
    EXPECT_NE(out_.str().find("wrote 40 files to " + dir_ + "/level/ (guanqia_001_0001.level ... "
                              "guanqia_001_0040.level)"),
              std::string::npos)
        << out_.str();
    for (int n = 1; n <= 40; ++n) EXPECT_TRUE(writable_exists(LevelPacker::of_get_packed_name(n))) << n;

    ASSERT_EQ(run({"shuffle", assets(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
    EXPECT_NE(out_.str().find("wrote " + dir_ + "/" + LevelShuffler::kTableFile), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("wrote 40 files to " + dir_ + "/level_new_order/"), std::string::npos) << out_.str();
    // Forty levels are all kept levels: each copy is its level file.
    for (int n : {1, 34, 40}) {
        EXPECT_EQ(read_writable(LevelShuffler::of_get_copy_name(n)),
                  eng::files::read_text(assets() + "/" + level_path(n)))
            << n;
    }
}

TEST_F(LevelToolsCommandTest, EachRunDrawsFromTheWallClock) {
    write_list(130);
    for (int n = 1; n <= 130; ++n) write_level(n, "level " + std::to_string(n));
    auto shuffle_at = [&](std::int64_t seconds) {
        // A fresh process: the generator starts from its default state.
        eng::srand(1);
        eng::clock().set_wall_seconds(seconds);
        EXPECT_EQ(run({"shuffle", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
        return read_writable(LevelShuffler::kTableFile);
    };
    const std::string first = shuffle_at(1800000000);
    EXPECT_EQ(shuffle_at(1800000000), first);
    EXPECT_NE(shuffle_at(1800000001), first);
}

TEST_F(LevelToolsCommandTest, AMissingAssetFolderFails) {
    ASSERT_EQ(run({"features", dir_ + "/no-such-assets", dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("asset folder " + dir_ + "/no-such-assets does not exist"), std::string::npos)
        << err_.str();
    EXPECT_TRUE(writable_names().empty());
}

TEST_F(LevelToolsCommandTest, AnAssetFolderWithoutTheLevelListFails) {
    fs::remove(root_ / "screen" / "guanqia_config" / "model_001");
    ASSERT_EQ(run({"pack", root_.string(), dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("holds no level list screen/guanqia_config/model_001"), std::string::npos)
        << err_.str();
    EXPECT_TRUE(writable_names().empty());
}

TEST_F(LevelToolsCommandTest, AMissingOrUnwritableWritableFolderFails) {
    ASSERT_EQ(run({"shuffle", assets(), dir_ + "/missing"}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("writable folder " + dir_ + "/missing does not exist"), std::string::npos)
        << err_.str();
    EXPECT_FALSE(fs::exists(dir_ + "/missing"));

    eng::files::set_write_fault(eng::files::WriteFault::open);
    ASSERT_EQ(run({"shuffle", assets(), dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("does not take files"), std::string::npos) << err_.str();
}

TEST_F(LevelToolsCommandTest, AFailedWriteIsReportedAndFails) {
    write_list(1);
    write_level(1, "[row_count]7[row_count]");
    TF::write_string("level", "a file where the folder belongs");
    ASSERT_EQ(run({"pack", root_.string(), dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("could not write " + dir_ + "/level/guanqia_001_0001.level"), std::string::npos)
        << err_.str();
}

TEST_F(LevelToolsCommandTest, WrongUsageShowsTheUsage) {
    EXPECT_EQ(run({}), LevelToolsCommand::kExitUsage);
    EXPECT_NE(err_.str().find("usage: level_tools"), std::string::npos);
    EXPECT_EQ(run({"paint", assets(), dir_}), LevelToolsCommand::kExitUsage);
    EXPECT_NE(err_.str().find("unknown tool 'paint'"), std::string::npos);
    EXPECT_EQ(run({"--help"}), LevelToolsCommand::kExitOk);
    EXPECT_NE(out_.str().find("usage: level_tools"), std::string::npos);
}

}  // namespace
