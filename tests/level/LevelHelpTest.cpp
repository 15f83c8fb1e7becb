// The tutorial section and the Tiled-map layer converter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/LevelLoader.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "tests/level/LevelFixtures.h"

using levelfixture::level;
using levelfixture::plain_board;
using levelfixture::section;

namespace {

namespace fs = std::filesystem;

// An extra asset root holding two tutorial pictures: "help_01.png" and the 4-character "a.pn".
class LevelHelp : public ::testing::Test {
protected:
    // The roots are saved before anything is added, so that TearDown can put back exactly what was
    // there.
    void SetUp() override {
        saved_roots_ = eng::files::asset_roots();
        std::string tmpl = (fs::temp_directory_path() / "tovgame-help-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ / "pic/help");
        // The temporary stream closes at the end of its statement, so the picture is on disk
        // before the root is added.
        std::ofstream(root_ / "pic/help/help_01.png") << "png";
        std::ofstream(root_ / "pic/help/a.pn") << "png";
        eng::files::add_asset_root(root_.string());
    }
    // The old roots return before the folder is deleted, so no later test looks into a removed
    // root. The error_code overload reports a failed delete without throwing.
    void TearDown() override {
        eng::files::set_asset_roots(saved_roots_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The help text goes in as the fixture's extra argument, which places it ahead of the screen
    // section. The board is 5 rows by 4 columns, and the point and mask cases below rely on that
    // size.
    static LevelModel with_help(const std::string& help) {
        return LevelModel(level(5, 4, plain_board(5, 4), 5, "[help]\r\n" + help + "[help]\r\n"));
    }

    std::vector<std::string> saved_roots_;
    fs::path root_;
};

// Must keep the 5 x 4 shape of the board that with_help builds, or the comparisons with
// help_region fail on size alone.
LevelModel::IntMatrix all(int value) { return LevelModel::IntMatrix(5, std::vector<std::int32_t>(4, value)); }

TEST_F(LevelHelp, PictureAloneTurnsTheTutorialOn) {
    LevelModel m = with_help(section("help_png_begin", " help_01.png "));
    EXPECT_TRUE(m.help_on);
    EXPECT_EQ(m.help_png, "help_01.png");
    EXPECT_EQ(m.help_region, all(1));
    EXPECT_TRUE(m.help_points.empty());
    EXPECT_TRUE(m.helping_magic_points.empty());
    EXPECT_EQ(m.helping_magic, "");
}

TEST_F(LevelHelp, UnknownBoosterDropsThePicture) {
    // The picture exists here, so it is the booster name alone that turns the tutorial off. "axe"
    // is no piece of "hammer,bomb", and its point goes as well.
    LevelModel axe = with_help(section("help_png_begin", "help_01.png") + section("helping_magic_gaming", "axe") +
                               section("helping_magic_gaming_points", "1,1"));
    EXPECT_FALSE(axe.help_on);
    EXPECT_EQ(axe.help_png, "");
    EXPECT_EQ(axe.helping_magic, "");
    EXPECT_TRUE(axe.helping_magic_points.empty());

    // Of the four lines, "9,0" lies below no row of a 5-row board, "4" lacks a column, and "3,3,7"
    // counts as (3,3) with its third field ignored.
    LevelModel bomb = with_help(section("help_png_begin", "help_01.png") + section("helping_magic_gaming", "bomb") +
                                section("helping_magic_gaming_points", "1,2\n9,0\n3,3,7\n4"));
    EXPECT_TRUE(bomb.help_on);
    EXPECT_EQ(bomb.helping_magic, "bomb");
    EXPECT_EQ(bomb.helping_magic_points, (std::vector<CellPos>{{1, 2}, {3, 3}}));

    // Any piece of "hammer,bomb" passes.
    EXPECT_EQ(with_help(section("help_png_begin", "help_01.png") + section("helping_magic_gaming", "mer,b"))
                  .helping_magic,
              "mer,b");
}

TEST_F(LevelHelp, MissingPictureDropsPictureAndBooster) {
    LevelModel m = with_help(section("help_png_begin", "nothere.png") + section("helping_magic_gaming", "hammer") +
                             section("help_points", "1,1\n1,2"));
    EXPECT_FALSE(m.help_on);
    EXPECT_EQ(m.help_png, "");
    EXPECT_EQ(m.helping_magic, "");
    EXPECT_EQ(m.help_points, (std::vector<CellPos>{{1, 1}, {1, 2}}));  // what was read stays

    // A name of 4 characters never turns the tutorial on, even when the file exists.
    LevelModel short_name = with_help(section("help_png_begin", "a.pn"));
    EXPECT_EQ(short_name.help_png, "a.pn");
    EXPECT_FALSE(short_name.help_on);
}

TEST_F(LevelHelp, ScreenMask) {
    // 9 characters: ignored.
    EXPECT_EQ(with_help(section("help_screen", "0000\n0000")).help_region, all(1));
    // 10 or more: every cell it does not give is closed.
    LevelModel m = with_help(section("help_screen", "1111\n0110\n1001"));
    // The mask is written top row first while row 0 is the bottom, so its last line "1001" lands
    // in row 0 and "1111" in row 2. Rows 3 and 4 get no line and stay 0.
    LevelModel::IntMatrix want = all(0);
    want[0] = {1, 0, 0, 1};
    want[1] = {0, 1, 1, 0};
    want[2] = {1, 1, 1, 1};
    EXPECT_EQ(m.help_region, want);
}

TEST_F(LevelHelp, PointListsDifferInTheirLengthTest) {
    // Both lists get the lines "1," and "2,3,9". The two-character "1," is dropped from
    // help_points but read as (1,0) for the booster, while "0,0" with three characters passes.
    // "-1,2" and "2,4" are off the board, whose last column is 3.
    LevelModel m = with_help(section("help_png_begin", "help_01.png") + section("helping_magic_gaming", "hammer") +
                             section("help_points", "1,\n2,3,9\n0,0\n-1,2\n2,4") +
                             section("helping_magic_gaming_points", "1,\n2,3,9"));
    EXPECT_EQ(m.help_points, (std::vector<CellPos>{{2, 3}, {0, 0}}));
    EXPECT_EQ(m.helping_magic_points, (std::vector<CellPos>{{1, 0}, {2, 3}}));
}

TEST(LevelTmx, LayersConvertToGridText) {
    const std::string map =
        "<map><layer name=\"symbol\" width=\"3\"><data encoding=\"csv\">\n"
        "4,11,0,\n12,9,99\n</data></layer>"
        "<layer name=\"jelly\"><data encoding=\"csv\">\n3,0,3\n0,3,0\n</data></layer>"
        "<layer name=\"lock\"><data encoding=\"csv\">\n23,0,23\n</data></layer>"
        "<layer name=\"map\"><data encoding=\"csv\">\n1,1,0\n</data></layer>"
        "<layer name=\"oil\"><data encoding=\"csv\">\n0,2,0\n</data></layer></map>";
    // The output starts with a marker text, so a layer that is not found shows that the converter
    // left the caller's string untouched.
    auto convert = [&](const char* layer) {
        std::string out = "unchanged";
        LevelLoader::parse_tmx_standard1(out, layer, map);
        return out;
    };
    // Each symbol field is written with a comma after it. The trailing comma of "4,11,0," makes an
    // empty fourth field, hence the double comma, and 99 has no code, so it also comes out empty.
    EXPECT_EQ(convert("symbol"), "0,*,-1,,\nH,5,,");
    // For the jelly, lock and map layers a nonzero tile becomes 1 and the commas go, so 3,0,3
    // reads 101. The oil layer keeps its numbers and commas.
    EXPECT_EQ(convert("jelly"), "101\n010");
    EXPECT_EQ(convert("lock"), "101");
    EXPECT_EQ(convert("map"), "110");
    EXPECT_EQ(convert("oil"), "0,2,0");
    EXPECT_EQ(convert("missing"), "unchanged");
    std::string out = "kept";
    LevelLoader::parse_tmx_standard1(out, "map", "<map/>");
    EXPECT_EQ(out, "kept");
}

}  // namespace
