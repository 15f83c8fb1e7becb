// Packer and encoder: default sections dropped, blanks removed, filler lines with their
// draws, hidden boards packed with their level, and the packed set read back by the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/LevelFeatures.h"
#include "tools/LevelPacker.h"

namespace {
using namespace toolsfixture;

// Keys the encoder may put filler lines in front of; one draw each at least.
constexpr int kFillerKeys = 62;

// Odd draws only: the encoder adds no filler line.
void push_no_fillers(eng::ScriptedRandom& r, int keys = kFillerKeys) {
    // An odd first draw settles a key with that one draw, so pushing n ones passes over n keys.
    // Tests that want a filler at a certain key push fewer and put that key's draws in between.
    for (int i = 0; i < keys; ++i) r.push(1);
}

// Packs a level, with its hidden board if one is given, so that the output depends on the input
// text alone. The script has to be filled before the call. No draws left and no overruns together
// mean that the packer took exactly 62.
std::string pack_without_fillers(const std::string& level, const std::string& hidden = "") {
    eng::ScriptedRandom r;
    push_no_fillers(r);
    std::string out = LevelPacker::of_pack_level_text(level_path(1), level, hidden);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    return out;
}

const std::string kMoves = "  [moves_total]20[moves_total]\r\n";

TEST(LevelPackerText, DefaultSectionsOfANineByNineBoardAreDropped) {
    struct Case {
        const char* key;
        std::string row;
    };
    // One row of each section's default. Most grids are filled with 0, the colour-like ones with z
    // or -1, and grids with values longer than one character use commas.
    const Case cases[] = {
        {"firefly", "000000000"},        {"oil", "000000000"},      {"lock", "000000000"},
        {"bigstone", "000000000"},       {"lotus", "000000000"},    {"collect_type", "000000000"},
        {"moveoil", "000000000"},        {"haveobstacle", "000000000"}, {"havetool", "000000000"},
        {"havechocolate", "000000000"},  {"hard_move_stone", "000000000"},
        {"move_static_stone", "000000000"}, {"mushroom", "000000000"}, {"hardstone", "000000000"},
        {"charge_tool", "000000000"},    {"factory_symbol", "zzzzzzzzz"},
        {"color2", "-1,-1,-1,-1,-1,-1,-1,-1,-1"}, {"wind", "000000000"}, {"coin", "000000000"},
        {"timer", "0,0,0,0,0,0,0,0,0"},  {"tool", "0,0,0,0,0,0,0,0,0"}, {"stone_0_color", "zzzzzzzzz"},
        {"footcloth", "000000000"},      {"jelly_bear", "000000000"}, {"jelly", "000000000"},
    };
    for (const Case& c : cases) {
        std::string body;
        // The rows are indented by four blanks as in an authored file, so a default has to be
        // recognised in spite of its blanks.
        for (int r = 0; r < 9; ++r) body += (r ? "\r\n    " : "    ") + c.row;
        const std::string out = pack_without_fillers(level(9, 9, kMoves, section(c.key, body)));
        EXPECT_EQ(out.find(std::string("[") + c.key + "]"), std::string::npos) << c.key << "\n" << out;
        // The symbols must still be there: an encoder that threw away the whole board would pass
        // the line above.
        EXPECT_NE(out.find("[symbol]"), std::string::npos) << c.key;
    }
}

TEST(LevelPackerText, ADefaultOilSectionGoesAndOneWithA1StaysAsItIs) {
    // A single 1 at (3,4) is enough to make the section differ from the default.
    const std::string lock = grid_with(9, 9, '0', 3, 4, '1');
    const std::string out = pack_without_fillers(
        level(9, 9, kMoves, section("oil", grid(9, 9, '0')) + section("lock", lock)));
    EXPECT_EQ(out.find("[oil]"), std::string::npos) << out;
    // The kept grid is compared as a whole with its tags. The line breaks around it are bare \n,
    // although the level was authored with \r\n.
    EXPECT_NE(out.find("[lock]\n" + lock + "\n[lock]"), std::string::npos) << out;
}

TEST(LevelPackerText, BoardsOfOtherSizesKeepTheirZeroSections) {
    // The defaults are dropped for the 9x9 size. An all-zero 10x10 grid has another length and
    // stays, digit for digit.
    const std::string out = pack_without_fillers(level(10, 10, kMoves, section("oil", grid(10, 10, '0'))));
    EXPECT_NE(out.find("[oil]\n" + grid(10, 10, '0') + "\n[oil]"), std::string::npos) << out;
}

TEST(LevelPackerText, ARefillTableOfZeroWeightsGoesCompletely) {
    const std::string zeros = section(
        "radio", "  [radio_tool_1]0[radio_tool_1]\r\n  [radio_chocolate_1]0[radio_chocolate_1]\r\n"
                 "  [radio_bomb_timer_30]0[radio_bomb_timer_30]\r\n  [radio_fruit_13]0[radio_fruit_13]");
    const std::string out = pack_without_fillers(level(9, 9, kMoves, "", zeros));
    // Searching for the bare word covers the weights and the enclosing tags: once the last weight
    // is gone, the empty radio section has to go too.
    EXPECT_EQ(out.find("radio"), std::string::npos) << out;

    // A weight above 0 keeps the table with that weight only.
    const std::string some = section("radio", "[radio_tool_1]0[radio_tool_1]\r\n[radio_tool_6]5[radio_tool_6]");
    // The expected text has the table's tags directly around the one weight, so the dropped line
    // may not leave an empty one behind.
    EXPECT_NE(pack_without_fillers(level(9, 9, kMoves, "", some)).find("[radio]\n[radio_tool_6]5[radio_tool_6]\n[radio]"),
              std::string::npos);
}

TEST(LevelPackerText, ZeroTargetsAndEmptyStructureSectionsGo) {
    // The target section has one entry of 0 and one of 12 and must shrink to the second; the other
    // section has nothing but a zero entry.
    const std::string extra = section("target", "[target_s0]0[target_s0]\r\n[target_s1]12[target_s1]") +
                              section("bigstone_targets", "[target_bigstone_type8]0[target_bigstone_type8]");
    // Both forms of an empty section: closing tag right on the next line, and a blank line in
    // between.
    const std::string screen = "[new]\r\n[new]\r\n[bar]\r\n\r\n[bar]\r\n";
    const std::string out = pack_without_fillers(level(9, 9, kMoves, screen, extra));
    EXPECT_NE(out.find("[target]\n[target_s1]12[target_s1]\n[target]"), std::string::npos) << out;
    EXPECT_EQ(out.find("target_s0"), std::string::npos);
    EXPECT_EQ(out.find("target_bigstone_type8"), std::string::npos);
    EXPECT_EQ(out.find("[new]"), std::string::npos);
    EXPECT_EQ(out.find("[bar]"), std::string::npos);
}

TEST(LevelPackerText, BlanksAreRemovedAlsoInsideValues) {
    const std::string out = pack_without_fillers(
        level(9, 9, kMoves, "", "[help_text] Swap the two\tcandies \r\n now [help_text]\r\n"));
    // Blanks, tabs and \r go wherever they stand, so the words of the help text run together. The
    // \n inside the value stays: " \r\n now " becomes "\nnow".
    EXPECT_NE(out.find("[help_text]Swapthetwocandies\nnow[help_text]"), std::string::npos) << out;
    EXPECT_EQ(out.find(' '), std::string::npos);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    EXPECT_EQ(out.find('\t'), std::string::npos);
}

TEST(LevelPackerText, FillerLinesGoInFrontOfTheirSectionByTheDraws) {
    std::string text =
        "[config]\n[row_count]9[row_count]\n[config]\n[screen]\n[map]\n111\n[map]\n[screen]";
    eng::ScriptedRandom r;
    // A key first takes one draw, and an even one asks for a filler. The second draw gives the
    // number, of which the last five digits are used and padded to six: 12345 becomes 012345. The
    // third decides on another line: 4 and 1 give none, 3 gives one and takes a further draw for
    // its number.
    r.push({0, 12345, 4});      // config: even, filler 012345, no second line
    // For a key that the text lacks, even an even draw adds nothing and no number is drawn, so one
    // push is enough.
    r.push(2);                  // column_count: even, but not in the text
    push_no_fillers(r, 20);     // moves_total ... target_hard_move_stone_auto
    // 177777 loses its leading 1 and becomes 077777; in the same way 100042 becomes 000042.
    r.push({0, 177777, 3, 100042});  // screen: even, 077777, a second line 000042
    r.push(1);                  // map: odd
    // 24 keys are served so far: config, column_count, the 20 skipped ones, screen and map. The
    // remaining 38 get one odd draw each.
    push_no_fillers(r, kFillerKeys - 24);
    LevelPacker::of_create_new_screen_data_encode_level(text);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    // The encoder sets a line break before its filler as well as after it. In front of a tag that
    // already starts a line this leaves an empty line, and at the start of the text a leading
    // break.
    EXPECT_EQ(text,
              "\nTINSERT_012345\n[config]\n[row_count]9[row_count]\n[config]\n"
              "\nTINSERT_077777\nTINSERT_000042\n[screen]\n[map]\n111\n[map]\n[screen]");
    // format_string then removes the empty line and the leading break, which is the form the
    // packed files have.
    TF::format_string(text);
    EXPECT_EQ(text,
              "TINSERT_012345\n[config]\n[row_count]9[row_count]\n[config]\n"
              "TINSERT_077777\nTINSERT_000042\n[screen]\n[map]\n111\n[map]\n[screen]");
}

TEST(LevelPackerText, AFillerLineAimsAtTheFirstTagOfItsKeyOnly) {
    std::string text = "[radio_egg]\n[radio_tool_1]3[radio_tool_1]\n[radio_egg]";
    eng::ScriptedRandom r;
    push_no_fillers(r, 6);   // config ... radio (no "[radio]" tag in the text)
    // The number 5 is padded to 000005, and the final 1 means no second line. With the 6 keys
    // before and 55 after it, this makes the 62 keys.
    r.push({0, 5, 1});       // radio_egg: filler 000005 before its opening tag
    push_no_fillers(r, kFillerKeys - 7);
    LevelPacker::of_create_new_screen_data_encode_level(text);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    // The same tag closes the section, but no filler goes in front of that second occurrence.
    EXPECT_EQ(text, "\nTINSERT_000005\n[radio_egg]\n[radio_tool_1]3[radio_tool_1]\n[radio_egg]");
}

class LevelPackerTest : public ToolsTest {};

TEST_F(LevelPackerTest, AHiddenBoardOf11CharactersIsPackedAndOneOf10IsNot) {
    // Both levels get a hidden board, one on each side of the limit: 10 characters count as none,
    // 11 are packed.
    write_list(2);
    write_level(1, level(7, 7, kMoves, ""));
    write_level(1, "0123456789", ".hide");
    write_level(2, level(8, 8, kMoves, ""));
    write_level(2, "0123456789A", ".hide");
    const ToolReport report = LevelPacker::of_pack_level_files(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.levels, 2u);

    // Without a hidden board the level is stored without wrapping sections, so the file's text can
    // be handed to LevelModel as it is.
    const std::string one = read_writable("level/guanqia_001_0001.level");
    EXPECT_EQ(one.find("[main_level_data]"), std::string::npos) << one;
    EXPECT_EQ(one.find("[hide_level_data]"), std::string::npos);
    EXPECT_EQ(one.find("0123456789"), std::string::npos);
    EXPECT_EQ(LevelModel(one).rows, 7);

    const std::string two = read_writable("level/guanqia_001_0002.level");
    // With one, both boards become sections of a single file, and the main board has to be taken
    // out of its section before it can be parsed.
    EXPECT_EQ(TF::key(two, "ori_file_name"), level_path(2));
    EXPECT_NE(two.find("[main_level_data]"), std::string::npos) << two;
    const std::string hidden = TF::key(two, "hide_level_data");
    EXPECT_GE(hidden.size(), 11u);
    EXPECT_NE(hidden.find("0123456789A"), std::string::npos);
    EXPECT_EQ(LevelModel(TF::key(two, "main_level_data")).rows, 8);
}

TEST_F(LevelPackerTest, AMissingLevelStillGetsItsFileWithTheOriginalName) {
    write_list(1);
    // The list names a level that has no file. That is a warning and not a failure: the level
    // still gets its output, which then holds the name tag and nothing else.
    const ToolReport report = LevelPacker::of_pack_level_files(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(read_writable("level/guanqia_001_0001.level"), "[ori_file_name]" + level_path(1) + "[ori_file_name]");
    ASSERT_EQ(report.warnings.size(), 1u);
}

TEST_F(LevelPackerTest, ThePackedFilesGoToALevelFolderThatIsMadeForThem) {
    write_list(3);
    for (int n = 1; n <= 3; ++n) write_level(n, level(7, 7, kMoves, ""));
    // Makes sure that the folder found afterwards was made by the packing and not by the fixture.
    ASSERT_FALSE(writable_exists("level"));
    const ToolReport report = LevelPacker::of_pack_level_files(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.written, (std::vector<std::string>{"level/guanqia_001_0001.level", "level/guanqia_001_0002.level",
                                                         "level/guanqia_001_0003.level"}));
    for (const std::string& name : report.written) EXPECT_TRUE(writable_exists(name)) << name;
}

TEST_F(LevelPackerTest, AFolderThatCannotBeMadeIsReported) {
    write_list(1);
    write_level(1, level(7, 7, kMoves, ""));
    // A file where the folder should be.
    TF::write_string("level", "in the way");
    const ToolReport report = LevelPacker::of_pack_level_files(*g);
    EXPECT_FALSE(report.ok());
    // The folder is reported first, with a slash at its end, and then the level file that could
    // not be written into it. Nothing may be listed as written.
    EXPECT_EQ(report.failed, (std::vector<std::string>{"level/", "level/guanqia_001_0001.level"}));
    EXPECT_TRUE(report.written.empty());
}

// Packing the project's set changes nothing the game reads: started from the packed files,
// every level has the same budget, targets and features.
TEST_F(LevelPackerTest, TheProjectsPackedSetPlaysAsTheAuthoredOne) {
    eng::files::set_asset_roots({testsupport::asset_dir()});
    // The same seed is set again before the second dump, so draws made while levels start cannot
    // cause a difference between the two feature files.
    eng::srand(11);
    LevelFeatures::of_dump_level_features(*g);
    // Kept in memory because the second dump replaces this file.
    const std::string authored = read_writable(LevelFeatures::kOutputFile);

    const ToolReport report = LevelPacker::of_pack_level_files(*g);
    ASSERT_TRUE(report.ok());
    ASSERT_EQ(report.written.size(), 40u);
    // Filler numbers have six digits and begin with 0, as they stay below 100000.
    const std::regex filler("TINSERT_0[0-9]{5}");
    for (int n = 1; n <= 40; ++n) {
        const std::string packed = read_writable(LevelPacker::of_get_packed_name(n));
        EXPECT_EQ(packed.find_first_of(" \t\r"), std::string::npos) << n;
        EXPECT_EQ(packed.find("\n\n"), std::string::npos) << n;
        std::istringstream in(packed);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("TINSERT_", 0) == 0) {
                EXPECT_TRUE(std::regex_match(line, filler)) << line;
            }
        }
        // The packed text takes the authored level's path below the temporary root.
        write_file(root_ / level_path(n), packed);
    }
    // Level 34 keeps its hidden board.
    EXPECT_GE(TF::key(read_writable(LevelPacker::of_get_packed_name(34)), "hide_level_data").size(), 11u);

    fs::copy_file(fs::path(testsupport::asset_dir()) / "screen/guanqia_config/model_001",
                  root_ / "screen/guanqia_config/model_001", fs::copy_options::overwrite_existing);
    // The project's assets are no longer among the roots. A level that was not packed would show
    // up as not started instead of being read from its authored file.
    eng::files::set_asset_roots({root_.string()});
    eng::srand(11);
    LevelFeatures::of_dump_level_features(*g);
    // One comparison covers the set: the line of each level holds its budget, targets and
    // features.
    EXPECT_EQ(read_writable(LevelFeatures::kOutputFile), authored);
}

}  // namespace
