// Refill scripts: the token table with scripted draws, line rules and REPEAT.
#include <gtest/gtest.h>

#include <random>

#include "base/TF.h"
#include "level/LevelLoader.h"
#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "tests/level/LevelFixtures.h"

using levelfixture::level;
using levelfixture::plain_board;
using levelfixture::section;

namespace {

using Codes = std::vector<std::int32_t>;

// A 9 x 9 board with `colours` colours whose loading draws nothing.
LevelModel make_model(int colours = 5) { return LevelModel(level(9, 9, plain_board(9, 9), colours)); }

// Loads one refill section text into queue 0 of a fresh model.
Codes load_one(LevelModel& m, const std::string& text, int row, int col) {
    LevelLoader loader(m.rows, m.cols, &m);
    loader.of_load_data_new(text, m.refill_queues[0]);
    return m.refill_queues[0][row][col];
}

TEST(LevelRefillTokens, Table) {
    struct Case {
        const char* token;
        std::initializer_list<int> draws;  // colour draw first, then the two-character draw
        std::int32_t want;
    };
    const Case cases[] = {
        {"*", {7}, 2},              // 7 % 5
        {"J", {0}, 11},
        {"K", {0}, 1102}, {"O", {0}, 1103}, {"P", {0}, 1104}, {"Q", {0}, 1105},
        {"R", {0}, 1131}, {"S", {0}, 1132}, {"T", {0}, 1133}, {"U", {0}, 1134}, {"V", {0}, 1135},
        {"W", {0}, 1140}, {"X", {0}, 12}, {"Y", {0}, 13},
        {"T1", {3}, 9013}, {"T2", {3}, 9023}, {"T4", {3}, 9043}, {"T6", {3}, 9063},
        {"T11", {4}, 9114}, {"T12", {1}, 9121},
        {"TA", {2, 0}, 9012}, {"TA", {2, 1}, 9022},
        {"TB", {1, 0}, 9011}, {"TB", {1, 1}, 9021}, {"TB", {1, 2}, 9061}, {"TB", {1, 7}, 9041},
        {"TC", {0, 2}, 9060}, {"TC", {0, 3}, 9040}, {"TC", {0, 4}, 9050}, {"TC", {0, 9}, 9050},
        {"B3", {2}, 8205}, {"B", {2}, 8205}, {"B40", {2}, 8230}, {"B12", {0}, 8012}, {"Bx", {1}, 8105},
        {"7", {0}, 7}, {"1102", {4}, 1102}, {"L", {0}, 0}, {"j", {0}, 0}, {"Z", {0}, 0},
        // Every other two-character token draws a second time, and is then read as a number.
        {"T3", {0, 0}, 0}, {"TD", {0, 0}, 0}, {"12", {0, 3}, 12}, {"-1", {2, 2}, -1},
        {"B7", {0}, 8007}, {"99999999999", {0}, 2147483647},
    };
    for (const Case& c : cases) {
        LevelModel m = make_model(5);
        eng::ScriptedRandom r(c.draws);
        EXPECT_EQ(load_one(m, std::string("2,3,") + c.token, 2, 3), (Codes{c.want})) << c.token;
        EXPECT_EQ(r.remaining(), 0u) << c.token;
        EXPECT_EQ(r.overruns(), 0u) << c.token;
    }
}

TEST(LevelRefillLines, OneColourDrawPerToken) {
    LevelModel m = make_model(5);
    eng::ScriptedRandom r{8, 1, 2};
    EXPECT_EQ(load_one(m, "2,3,*,J,K", 2, 3), (Codes{3, 11, 1102}));
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(LevelRefillLines, SkippedLinesAndReplacement) {
    LevelModel m = make_model(5);
    eng::ScriptedRandom r{0, 0, 0, 0, 0, 0};
    LevelLoader loader(m.rows, m.cols, &m);
    loader.of_load_data_new(
        "2,3\n"          // two fields: skipped
        "9,9,*\n"        // outside the 9 x 9 board
        "-1,0,J\n"
        "x,y,*\n"        // no numbers: cell (0,0)
        "4,4,J,J\r\n"    // "\r\n" counts as "\n"
        "4,4,K",         // a later line for the same cell replaces the earlier one
        m.refill_queues[3]);
    EXPECT_TRUE(m.refill_queues[3][2][3].empty());
    EXPECT_EQ(m.refill_queues[3][0][0], (Codes{0}));
    EXPECT_EQ(m.refill_queues[3][4][4], (Codes{1102}));
    EXPECT_EQ(r.used(), 4u);  // x,y,* and both lines of (4,4): skipped lines draw nothing
    EXPECT_TRUE(m.refill_queues[0][4][4].empty());

    // A section of 4 characters or fewer is ignored even though it would parse.
    EXPECT_TRUE(load_one(m, "1,1,", 1, 1).empty());
    EXPECT_EQ(load_one(m, "1,1,J", 1, 1), (Codes{11}));
}

TEST(LevelRefillLines, SectionsFillTheirQueuesFromTheLevelText) {
    std::string screen = plain_board(9, 9);
    const char* keys[] = {"new_cell_data", "new_cell_data_step_5", "new_cell_data_step_10",
                          "new_cell_data_step_15", "new_cell_data_step_20", "new_cell_data_step_25",
                          "new_cell_data_step_30"};
    for (int q = 0; q < 7; ++q) screen += section(keys[q], "  1, 2, " + std::to_string(100 + q) + ", J");
    eng::ScriptedRandom r{};
    LevelModel m(level(9, 9, screen));
    for (int q = 0; q < 7; ++q) EXPECT_EQ(m.refill_queues[q][1][2], (Codes{100 + q, 11})) << q;
    EXPECT_EQ(r.overruns(), 14u);  // two colour draws per line
}

TEST(LevelRefillRepeat, Expansions) {
    const std::pair<const char*, const char*> cases[] = {
        {"2,3,REPEAT(3:*)", "2,3,*,*,*,"},
        {"2,3,REPEAT(2:J)K", "2,3,J,J,K"},
        {"2,3,REPEAT(0:J)", "2,3,"},
        {"2,3,REPEAT(-4:J)", "2,3,"},
        {"2,3,REPEAT(J)", "2,3,"},                       // no ":"
        {"2,3,REPEAT(2:J:K)", "2,3,"},                   // two ":"
        {"2,3,REPEAT(2:REPEAT(3:J))", "2,3,)"},          // no nesting: the first ")" ends it
        {"REPEAT(1:a)REPEAT(1:b)", "a,b,"},
        // An empty expansion moves the search one character on, past a REPEAT right behind.
        {"REPEAT(0:a)REPEAT(1:b)", "REPEAT(1:b)"},
        {"1,1,REPEATxx(2:J),K", "1,1,J,J,,K"},          // text between REPEAT and "(" goes with it
        {"1,1,REPEAT(2:J", "1,1,REPEAT(2:J"},            // no ")": left as it is
        {"1,1,REPEAT)x(2:J)", "1,1,x(2:J)"},             // ")" before "(": vanishes through the ")"
        {"1,1,repeat(2:J)", "1,1,repeat(2:J)"},          // exact case only
        {"no repeat here", "no repeat here"},
    };
    for (const auto& [in, want] : cases) {
        std::string line = in;
        LevelLoader::of_load_data_new_replace_repeat(line);
        EXPECT_EQ(line, want) << in;
    }
}

TEST(LevelRefillRepeat, CodesKeepTheTrailingEmptyPiece) {
    LevelModel m = make_model(5);
    eng::ScriptedRandom r{0, 0, 0, 0};
    EXPECT_EQ(load_one(m, "2,3,REPEAT(2:J)", 2, 3), (Codes{11, 11, 0}));
    EXPECT_EQ(load_one(m, "2,3,REPEAT(0:J)", 2, 3), (Codes{0}));
    EXPECT_EQ(r.used(), 4u);
}

TEST(LevelRefillRepeat, HugeCountsAreBounded) {
    LevelModel m = make_model(5);
    // A count past the bound makes the bound's copies, and the trailing empty piece stays.
    Codes codes = load_one(m, "0,0,REPEAT(99999999999999:J)", 0, 0);
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(LevelLoader::kMaxRepeatCount) + 1);
    EXPECT_EQ(codes.front(), 11);
    EXPECT_EQ(codes[codes.size() - 2], 11);
    EXPECT_EQ(codes.back(), 0);

    // Many REPEATs on one line share one budget of added characters.
    std::string line = "0,0";
    for (int i = 0; i < 200; ++i) line += ",REPEAT(1000:T11)";
    LevelLoader::of_load_data_new_replace_repeat(line);
    EXPECT_LE(line.size(), 3 + 200 + LevelLoader::kMaxRepeatChars);
    // ... and a cell keeps at most kMaxRefillCodes codes.
    std::string text = "0,1";
    for (int i = 0; i < 5000; ++i) text += ",J";
    EXPECT_EQ(load_one(m, text, 0, 1).size(), LevelLoader::kMaxRefillCodes);
}

// The expansion rule written the slow, literal way: find, cut, splice, search again from
// one character on. The loader's linear version must agree with it on every line.
std::string literal_repeat(std::string line) {
    std::size_t budget = LevelLoader::kMaxRepeatChars;
    std::size_t p = line.find("REPEAT");
    while (p != std::string::npos) {
        const std::size_t close = line.find(')', p);
        if (close == std::string::npos) break;
        const std::size_t open = line.find('(', p);
        std::string inner;
        if (open != std::string::npos && open < close) inner = line.substr(open + 1, close - open - 1);
        std::string expansion;
        const auto pieces = TF::spilt(inner, ":");
        if (pieces.size() == 2) {
            const std::int32_t n = std::min(LevelLoader::to_int(pieces[0]), LevelLoader::kMaxRepeatCount);
            for (std::int32_t i = 0; i < n && budget >= pieces[1].size() + 1; ++i) {
                expansion += pieces[1] + ",";
                budget -= pieces[1].size() + 1;
            }
        }
        line.replace(p, close - p + 1, expansion);
        p = line.find("REPEAT", p + 1);
    }
    return line;
}

TEST(LevelRefillRepeat, AgreesWithTheLiteralRule) {
    const char* const atoms[] = {"REPEAT", "(", ")", ":", "2", "3", "0", "J", ",", "*", "RE", "PEAT", "12", "x"};
    std::mt19937 gen(1234);
    for (int round = 0; round < 3000; ++round) {
        std::string line;
        const int n = static_cast<int>(gen() % 24);
        for (int i = 0; i < n; ++i) line += atoms[gen() % std::size(atoms)];
        std::string fast = line;
        LevelLoader::of_load_data_new_replace_repeat(fast);
        ASSERT_EQ(fast, literal_repeat(line)) << line;
    }
}

}  // namespace
