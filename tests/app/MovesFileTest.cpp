// The moves file of the game host: the lines it takes, which level each move belongs to, and
// the line number and reason of a line that is not a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MovesFile.h"

namespace {

// Turns each move into its text and source line, such as "3,5 4,5@2", so one comparison of lists
// checks content, order and line number together.
std::vector<std::string> texts(const std::vector<PlayMove>& moves) {
    std::vector<std::string> out;
    for (const PlayMove& m : moves) out.push_back(m.text() + "@" + std::to_string(m.line));
    return out;
}

TEST(MovesFileTest, MovesGoToTheirLevelAndThoseBeforeAnyLevelLineToTheFirstLevelOfTheRun) {
    std::string error;
    const auto file = MovesFile::parse(
        "# level 1 as played\n"
        "3,5 4,5\n"
        "\n"
        "  2,2   # the colour bomb there\n"
        "level 3\n"
        "hint\n"
        "0,0 0,1\n"
        "level 1\n"
        "10,4 9,4\r\n",
        error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->size(), 5u);
    // With true, the moves before any level line come first, then those under the level's own
    // heading, in file order.
    EXPECT_EQ(texts(file->moves_for(1, true)),
              (std::vector<std::string>{"3,5 4,5@2", "2,2@4", "10,4 9,4@9"}));
    // Level 1 when it is not the first of the run: only its own moves.
    EXPECT_EQ(texts(file->moves_for(1, false)), (std::vector<std::string>{"10,4 9,4@9"}));
    EXPECT_EQ(texts(file->moves_for(3, false)), (std::vector<std::string>{"hint@6", "0,0 0,1@7"}));
    EXPECT_EQ(texts(file->moves_for(3, true)),
              (std::vector<std::string>{"3,5 4,5@2", "2,2@4", "hint@6", "0,0 0,1@7"}));
    // A level without a heading that does not open the run gets an empty list, not an error.
    EXPECT_TRUE(file->moves_for(2, false).empty());
    EXPECT_EQ(file->moves_for(1, true)[0].kind, PlayMove::Kind::swap);
    EXPECT_EQ(file->moves_for(1, true)[1].kind, PlayMove::Kind::tap);
    // The comment behind "2,2" is cut off, and a single cell makes a tap with its position in a.
    EXPECT_EQ(file->moves_for(1, true)[1].a, (CellPos{2, 2}));
}

TEST(MovesFileTest, ALineThatIsNoMoveIsRefusedWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"3,4 up", "line 1: '3,4 up' is not a move"},
        {"\n\n3;4", "line 3: '3;4' is not a move"},
        {"3,4 3,5 3,6", "is not a move"},
        {"-1,4", "is not a move"},
        {"100,4", "is not a move (ROW,COL ROW,COL to swap, ROW,COL to touch one cell, or hint; rows and columns from "
                  "0 to 99)"},
        {"3,", "is not a move"},
        {",3", "is not a move"},
        {"3,4,5", "is not a move"},
        {"HINT", "is not a move"},
        {"level", "line 1: 'level' is not a level line"},
        {"level 0", "is not a level line"},
        {"level 10000", "is not a level line"},
        {"level two", "is not a level line"},
        {"level 2 3", "is not a level line"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MovesFile::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n" << error;
    }
    std::string error;
    // A file without moves is accepted and has size 0; it is not treated as a failure.
    const auto empty = MovesFile::parse("# nothing\n\n", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_FALSE(MovesFile::read("/no/such/moves/file", error));
    // The whole text is compared, so nothing of an earlier message may remain in the reused
    // string.
    EXPECT_EQ(error, "cannot read /no/such/moves/file");
}

}  // namespace
