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
#include "tests/tools/ToolsCommandFixture.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"
#include "tools/LevelShuffler.h"
#include "tools/LevelToolsCommand.h"

namespace {
using namespace toolsfixture;

// Runs the level tools' command line as a designer would and checks the exit status, the text on
// both output streams and the files left in the writable folder. Each run names a tool, an asset
// folder and a writable folder; the assets are either the project's own set or a set the test
// writes under root_. Bad arguments and unusable folders must stop a run, whereas bad levels only
// add warnings and raise the exit status while the output is still written. A last group calls
// no_level_reason directly with level texts.
class LevelToolsCommandTest : public ToolsCommandTest {
protected:
    std::string assets() const { return testsupport::asset_dir(); }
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
    // One line for each of the 40 levels.
    EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 40);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with level 1.
    EXPECT_EQ(stats.rfind(level_path(1) + ":15,0:", 0), 0u) << stats;
    // Exactly two names: the statistics and the record written above. Anything else the level
    // starts save must be gone again.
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
        // Compared with the asset's full text, so a kept level must be copied unchanged.
        EXPECT_EQ(read_writable(LevelShuffler::of_get_copy_name(n)),
                  eng::files::read_text(assets() + "/" + level_path(n)))
            << n;
    }
}

TEST_F(LevelToolsCommandTest, EachRunDrawsFromTheWallClock) {
    // With 120 levels or fewer nothing is shuffled and the tables would be equal for any seed. 130
    // leaves a last block of ten to draw for.
    write_list(130);
    for (int n = 1; n <= 130; ++n) write_level(n, level(9, 9, "[moves_total]" + std::to_string(n) + "[moves_total]\r\n", ""));
    auto shuffle_at = [&](std::int64_t seconds) {
        // A fresh process: the generator starts from its default state.
        eng::srand(1);
        // Between the runs only the wall clock differs, so a different table can come only from
        // the time.
        eng::clock().set_wall_seconds(seconds);
        EXPECT_EQ(run({"shuffle", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
        return read_writable(LevelShuffler::kTableFile);
    };
    const std::string first = shuffle_at(1800000000);
    // The same second gives the same table again, and one second later gives another.
    EXPECT_EQ(shuffle_at(1800000000), first);
    EXPECT_NE(shuffle_at(1800000001), first);
}

TEST_F(LevelToolsCommandTest, AMissingAssetFolderFails) {
    ASSERT_EQ(run({"features", dir_ + "/no-such-assets", dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("asset folder " + dir_ + "/no-such-assets does not exist"), std::string::npos)
        << err_.str();
    // A run that fails on its folders must not leave a file behind.
    EXPECT_TRUE(writable_names().empty());
}

TEST_F(LevelToolsCommandTest, AnAssetFolderWithoutTheLevelListFails) {
    // The folder itself stays, so the run gets past the check for a missing folder and fails on
    // the list.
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
    // The command must not create the folder it was given.
    EXPECT_FALSE(fs::exists(dir_ + "/missing"));

    // This time the folder exists but opening a file for writing fails, so the existence check
    // alone would not notice.
    eng::files::set_write_fault(eng::files::WriteFault::open);
    ASSERT_EQ(run({"shuffle", assets(), dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("does not take files"), std::string::npos) << err_.str();
}

TEST_F(LevelToolsCommandTest, AFailedWriteIsReportedAndFails) {
    write_list(1);
    write_level(1, "[row_count]7[row_count]");
    // Pack writes into a folder of this name. A plain file in its place keeps the folder from
    // being made, and the level's write fails.
    TF::write_string("level", "a file where the folder belongs");
    ASSERT_EQ(run({"pack", root_.string(), dir_}), LevelToolsCommand::kExitFailed);
    EXPECT_NE(err_.str().find("could not write " + dir_ + "/level/guanqia_001_0001.level"), std::string::npos)
        << err_.str();
}

TEST_F(LevelToolsCommandTest, WrongUsageShowsTheUsage) {
    EXPECT_EQ(run({}), LevelToolsCommand::kExitUsage);
    EXPECT_NE(err_.str().find("Usage: level_tools"), std::string::npos);
    EXPECT_EQ(run({"paint", assets(), dir_}), LevelToolsCommand::kExitUsage);
    EXPECT_NE(err_.str().find("unknown tool 'paint'"), std::string::npos);
    // Help that was asked for is a success and goes to the normal output, while the usage shown
    // after an error goes to the error output.
    EXPECT_EQ(run({"--help"}), LevelToolsCommand::kExitOk);
    EXPECT_NE(out_.str().find("Usage: level_tools"), std::string::npos);
}

TEST_F(LevelToolsCommandTest, UsageErrorsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a fragment to look for. The last case, two tools on one line, checks only
    // the prefix, so the wording after it is left open.
    const Case cases[] = {
        {{}, "level_tools: A subcommand is required"},
        {{"pack"}, "level_tools: assets is required"},
        {{"pack", "a"}, "level_tools: writable is required"},
        {{"pack", "a", "b", "c"}, "not expected: c"},
        {{"shuffle", "--seed", "3", "a", "b"}, "--seed"},
        {{"pack", "--verbose", "a", "b"}, "not expected: --verbose"},
        {{"features", "a", "b", "pack", "c", "d"}, "level_tools: "},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(run(c.args), LevelToolsCommand::kExitUsage) << shown;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << shown << "\n" << err_.str();
        // Usage errors leave the normal output empty, so a script reading it gets no stray text.
        EXPECT_EQ(out_.str(), "") << shown;
    }
    EXPECT_TRUE(writable_names().empty());
}

TEST_F(LevelToolsCommandTest, HelpOfTheCommandAndOfEachToolTellsTheExitStatus) {
    ASSERT_EQ(run({"--help"}), LevelToolsCommand::kExitOk);
    for (const char* part : {"features", "pack", "shuffle", "Exit status:", "0  done, every level of the set is usable",
                             "1  a folder is missing or unusable", "2  wrong usage",
                             "3  done, but some level was missing, did not start or is no level"})
        EXPECT_NE(out_.str().find(part), std::string::npos) << part << "\n" << out_.str();
    // The help of a single tool repeats the exit status table, not just its own arguments.
    ASSERT_EQ(run({"pack", "--help"}), LevelToolsCommand::kExitOk);
    EXPECT_NE(out_.str().find("Usage: level_tools pack"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("3  done, but"), std::string::npos) << out_.str();
    EXPECT_EQ(err_.str(), "");
}

// Level 1 is sound; 2 is garbage bytes, 3 a sound level cut off halfway, 4 no file, 5 a
// header without a board, 6 too short to start.
class BrokenLevelSetTest : public LevelToolsCommandTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the level files below go into the folders it
        // prepares.
        LevelToolsCommandTest::SetUp();
        write_list(6);
        const std::string sound = level(9, 9, "[moves_total]20[moves_total]\r\n", "");
        write_level(1, sound);
        // The length is given because the bytes contain zeros; without it the string would end
        // after the first eight.
        write_level(2, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\xff\xfe garbage [map] bytes", 40));
        // The first half still holds the board size but no readable cells, so the reason is the
        // missing board and not the header.
        write_level(3, sound.substr(0, sound.size() / 2));
        write_level(5, "[config]\r\n[row_count]9[row_count]\r\n[column_count]9[column_count]\r\n[config]\r\n");
        // The tag is opened but never closed, and the text is too short to be a level anyway.
        write_level(6, "[row_count]9");
    }
    // Builds the beginning of the expected error line, with the level's path between the program's
    // prefix and the reason.
    std::string warning(int number, const std::string& reason) const {
        return "level_tools: warning: " + level_path(number) + ": " + reason;
    }
};

TEST_F(BrokenLevelSetTest, EveryToolNamesEachLevelThatIsNoLevelAndExitsWithWarnings) {
    const std::string no_header = "loads as no level: no board size";
    const std::string no_board = "loads as no level: no board cell";
    for (const char* tool : {"features", "pack", "shuffle"}) {
        // Warnings have their own exit status, so a caller can tell a finished run with bad levels
        // from a failed one.
        ASSERT_EQ(run({tool, root_.string(), dir_}), LevelToolsCommand::kExitWarnings) << tool << "\n" << err_.str();
        const std::string err = err_.str();
        // The sound level must not be named, or the warnings would not point to the bad ones.
        EXPECT_EQ(err.find(level_path(1)), std::string::npos) << tool << "\n" << err;
        EXPECT_NE(err.find(warning(2, no_header)), std::string::npos) << tool << "\n" << err;
        EXPECT_NE(err.find(warning(3, no_board)), std::string::npos) << tool << "\n" << err;
        EXPECT_NE(err.find(warning(5, no_board)), std::string::npos) << tool << "\n" << err;
        // A missing or unstartable level is named once, by the tool itself.
        const std::string missing = std::string(tool) == "features" ? "the level did not start"
                                                                    : "missing or empty level file";
        EXPECT_NE(err.find(warning(4, missing)), std::string::npos) << tool << "\n" << err;
        // First and last match at the same place mean one mention; the check before rules out that
        // there is none.
        EXPECT_EQ(err.find(level_path(4)), err.rfind(level_path(4))) << tool << "\n" << err;
        const std::string short_level = std::string(tool) == "features" ? "the level did not start"
                                                                        : "too short to be a level";
        EXPECT_NE(err.find(warning(6, short_level)), std::string::npos) << tool << "\n" << err;
        EXPECT_EQ(err.find(level_path(6)), err.rfind(level_path(6))) << tool << "\n" << err;
        // The outputs are written all the same.
        EXPECT_NE(out_.str().find("wrote "), std::string::npos) << tool << "\n" << out_.str();
    }
    // A level that did not start keeps its line in the statistics, marked not_started in place of
    // its figures.
    EXPECT_NE(read_writable(LevelFeatures::kOutputFile).find(level_path(4) + ":not_started\n"), std::string::npos);
}

TEST(LevelToolsNoLevel, TellsWhyATextIsNoLevel) {
    const std::string sound = toolsfixture::level(9, 9, "[moves_total]20[moves_total]\r\n", "");
    // A sound level inside the hidden part. The cases use it to show that this part cannot make up
    // for a bad main board.
    const std::string hidden = "[hide_level_data]" + sound + "[hide_level_data]";
    struct Case {
        std::string text;
        std::string reason;  // a fragment; "" for a level
    };
    // The reasons come in order: length first, then board size, then cells. The 300 bytes of \xff
    // are long enough to pass the first check and fail the second. Losing only the last 12
    // characters of a sound level leaves the size readable but no cell.
    const Case cases[] = {
        {sound, ""},
        {toolsfixture::level(4, 3, "", ""), ""},
        // A packed file: its main board is what the level start reads.
        {"[main_level_data]" + sound + "[main_level_data]" + hidden, ""},
        {"[main_level_data]x[main_level_data]" + hidden, "too short to be a level"},
        {"", "too short to be a level"},
        {std::string(300, '\xff'), "no board size"},
        {"[row_count]9[row_count] and nothing else of a level", "no board size"},
        {sound.substr(0, sound.size() - 12), "no board cell"},
        {sound.substr(0, sound.find("[symbol]")), "no board cell"},
    };
    for (const Case& c : cases) {
        const std::string reason = LevelToolsCommand::no_level_reason(c.text);
        // An empty fragment is found in any text, so find() would pass for every reason; sound
        // levels need the exact comparison.
        if (c.reason.empty())
            EXPECT_EQ(reason, "") << c.text;
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason << "\n" << c.text;
    }
}

TEST_F(LevelToolsCommandTest, ShuffleSaysWhenNoLevelMoved) {
    write_list(3);
    for (int n = 1; n <= 3; ++n) write_level(n, level(9, 9, "[moves_total]20[moves_total]\r\n", ""));
    ASSERT_EQ(run({"shuffle", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
    // With three levels the message also explains why nothing can move. The run with 130 levels
    // below gets the short form, since there it is only the draws that left the order alone.
    EXPECT_NE(out_.str().find("shuffle: no level moved (the first 120 levels always keep their numbers)\n"),
              std::string::npos)
        << out_.str();

    write_list(130);
    // Levels 1 to 3 are still there from the first run.
    for (int n = 4; n <= 130; ++n) write_level(n, level(9, 9, "[moves_total]20[moves_total]\r\n", ""));
    {
        // Every draw takes the first position left: each block keeps its order.
        eng::ScriptedRandom keep({}, 0);
        ASSERT_EQ(run({"shuffle", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
        EXPECT_NE(out_.str().find("shuffle: no level moved\n"), std::string::npos) << out_.str();
    }
    {
        // The first draw of the last block takes its second level: levels 121 and 122 swap.
        eng::ScriptedRandom swap({}, 0);
        // The pushed 1 is used before the zeros: 1 % 10 = 1 takes level 122, then each 0 takes the
        // first one left, 121, 123, 124 and so on.
        swap.push({1});
        ASSERT_EQ(run({"shuffle", root_.string(), dir_}), LevelToolsCommand::kExitOk) << err_.str();
        EXPECT_NE(out_.str().find("shuffle: 2 of 130 levels got a new number\n"), std::string::npos) << out_.str();
        // Rows are ordered by the old number on the right, so old 121 is now 122 and old 122 is
        // now 121.
        EXPECT_NE(read_writable(LevelShuffler::kTableFile).find("0122\t0121\n0121\t0122\n"), std::string::npos);
    }
}

}  // namespace
