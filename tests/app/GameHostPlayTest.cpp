// The game host playing: the first levels of the set played to their ends, the same game for
// the same seed, a moves file played move by move, pictures of the board, a broken level file
// that ends its level with a message, and the saved state checked against the game's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/LevelPlayer.h"
#include "base/TF.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Texture.h"
#include "tests/app/GameHostFixture.h"

namespace {
using apptest::GameHostTest;
using apptest::has;
using apptest::lines_starting;
namespace fs = std::filesystem;

using GameHostPlayTest = GameHostTest;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(GameHostPlayTest, TheFirstLevelsPlayToTheirEndsAndTheSameSeedPlaysTheSameGame) {
    ASSERT_EQ(run({"--count", "3", "--seed", "7"}), GameHost::kExitOk) << out_.str() << err_.str();
    const std::string first = out_.str();
    for (const char* part : {
             "game_host: plays level 1 to 3 of set 001 with seed 7, moves from the board's hint\n",
             "  replay: game_host --level 1 --count 3 --seed 7\n",
             "== level 1 of set 001, try 1: 9 x 9, 4 colours, 15 moves; stars at 1200, 2100, 3000\n",
             "   target panel: presses button_target\n",
             // The tutorial's scripted swap is what the hint finds first.
             "-- move 1 (hint): 3,5 4,5 -> played\n",
             "   15 of 15 moves left; score 0; targets score 0/800\n",
             "     0 1 2 3 4 5 6 7 8\n",
             "== level 2 of set 001, try 1: 7 x 7",
             "== level 3 of set 001, try 1:",
             "   success dialog: presses button_next\n",
             "game_host: 3 levels played:",
         })
        EXPECT_TRUE(has(first, part)) << part << "\n" << first;
    EXPECT_FALSE(has(first, "fault:")) << first;
    EXPECT_TRUE(has(first, " 0 faults; ")) << first;
    EXPECT_EQ(lines_starting(first, "== level 1: won, ").size(), 1u) << first;

    // A new process with the same seed plays the same game, byte for byte.
    as_a_new_process();
    ASSERT_EQ(run({"--count", "3", "--seed", "7"}), GameHost::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), first);

    // Quiet: the result lines alone, one a level.
    as_a_new_process();
    ASSERT_EQ(run({"--count", "3", "--seed", "7", "--quiet"}), GameHost::kExitOk) << err_.str();
    std::vector<std::string> results;
    for (const std::string& line : lines_starting(first, "== level ")) {
        if (line.find(" of set 001") == std::string::npos) results.push_back(line.substr(3));
    }
    ASSERT_EQ(results.size(), 3u) << first;
    std::string expected;
    for (const std::string& line : results) expected += line + "\n";
    EXPECT_EQ(out_.str(), expected);
}

TEST_F(GameHostPlayTest, AnotherSeedDealsAnotherGame) {
    ASSERT_EQ(run({"--seed", "7"}), GameHost::kExitOk) << err_.str();
    const std::string seven = out_.str();
    as_a_new_process();
    ASSERT_EQ(run({"--seed", "8"}), GameHost::kExitOk) << err_.str();
    EXPECT_NE(out_.str(), seven);
}

TEST_F(GameHostPlayTest, AMovesFileIsPlayedMoveByMoveAndTheHintPlaysOn) {
    const std::string moves = dir_ + "/moves.txt";
    write_file(moves,
               "# the tutorial lets only its own cells move\n"
               "0,0 0,1\n"
               "3,5 4,5\n"
               "40,2\n");
    ASSERT_EQ(run({"--seed", "3", "--moves", moves}), GameHost::kExitOk) << err_.str();
    const std::string out = out_.str();
    for (const char* part : {
             ", moves from the file " /* path follows */,
             "-- move 1 (line 2): 0,0 0,1 -> nothing happened\n",
             "-- move 2 (line 3): 3,5 4,5 -> played\n",
             "-- move 3 (line 4): 40,2 -> off the board, not played\n",
             "   the moves file has no more moves for this level: the hint plays on\n",
             "-- move 4 (hint): ",
             "  replay: game_host --level 1 --count 1 --seed 3 --moves ",
         })
        EXPECT_TRUE(has(out, part)) << part << "\n" << out;
}

TEST_F(GameHostPlayTest, APictureOfTheScreenIsSavedAfterEachMove) {
    const fs::path pictures = fs::path(dir_) / "pictures";
    ASSERT_EQ(run({"--seed", "7", "--png", pictures.string()}), GameHost::kExitOk) << err_.str();
    const std::size_t moves = lines_starting(out_.str(), "-- move ").size();
    ASSERT_GE(moves, 1u) << out_.str();
    for (std::size_t m = 0; m <= moves; ++m) {
        char name[64];
        std::snprintf(name, sizeof name, "level_001_move_%03zu.png", m);
        eng::Image image;
        ASSERT_TRUE(image.decode(read_bytes(pictures / name))) << name;
        EXPECT_EQ(image.width(), 1080) << name;
        EXPECT_EQ(image.height(), 1920) << name;
    }
    EXPECT_FALSE(fs::exists(pictures / "level_001_move_999.png"));
}

TEST_F(GameHostPlayTest, ALostLevelIsRetriedThroughTheFailDialogAndWithoutALifeThePlayerWaitsForOne) {
    // One life left, the next one due 200 s of the calendar after the run starts.
    const std::string saves = dir_ + "/saves";
    PlayerItems items;
    items.lives = 1;
    items.life_timer_start = eng::Clock::kDefaultWallOrigin + 200 - items.life_period;
    write_file(fs::path(saves) / PlayerItems::kFileName, items.of_to_text());

    // Level 7 with seed 1 is lost on its first try.
    ASSERT_EQ(run({"--writable", saves, "--level", "7", "--seed", "1", "--tries", "2"}), GameHost::kExitOk)
        << out_.str() << err_.str();
    const std::string out = out_.str();
    const char* road[] = {
        "== level 7 of set 001, try 1:",
        "   continue dialog: presses button_close\n",
        "   lost: out of moves\n",
        "   fail dialog: presses button_retry\n",
        "== level 7: lost (out of moves)",
        "== level 7 of set 001, try 2:",
        // The retried level has no map in front of it: its level-start dialog shows, and the
        // life used by the loss was the last.
        "   level-start dialog: no life left; the player waits for the next one\n",
        "   level-start dialog: presses button_play\n",
        "== level 7 (try 2): ",
    };
    std::size_t at = 0;
    for (const char* part : road) {
        const std::size_t found = out.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << out;
        at = found;
    }
    EXPECT_FALSE(has(out, "fault:")) << out;
}

// A copy of the project's assets whose level 2 file holds `text`.
std::string assets_with_level_2(const std::string& dir, const std::string& text) {
    const fs::path root = fs::path(dir) / "assets";
    fs::remove_all(root);
    fs::copy(testsupport::asset_dir(), root, fs::copy_options::recursive);
    std::ofstream(root / "screen/guanqia_001/guanqia_001_0002.level", std::ios::binary | std::ios::trunc) << text;
    return root.string();
}

TEST_F(GameHostPlayTest, ABrokenLevelFileEndsThatLevelWithAMessageAndTheRunGoesOn) {
    // Too short to be a level: the level does not start.
    const std::string cut = assets_with_level_2(dir_, "[row_count]9[row");
    ASSERT_EQ(run({"--assets", cut, "--count", "3", "--seed", "4", "--quiet"}), GameHost::kExitLevelFaults)
        << err_.str();
    const std::vector<std::string> lines = lines_starting(out_.str(), "level ");
    ASSERT_EQ(lines.size(), 3u) << out_.str();
    EXPECT_EQ(lines[0].rfind("level 1: ", 0), 0u);
    EXPECT_EQ(lines[1],
              "level 2: not played to its end: its level file screen/guanqia_001/guanqia_001_0002.level is missing "
              "or broken");
    EXPECT_EQ(lines[2].rfind("level 3: ", 0), 0u) << lines[2];
    EXPECT_EQ(game_application(), nullptr);

    // Long enough, but no level: whatever the game makes of it, the run plays on to level 3.
    as_a_new_process();
    std::string garbage;
    for (int i = 0; i < 400; ++i) garbage += static_cast<char>('!' + (i * 37) % 90);
    const std::string noise = assets_with_level_2(dir_, garbage);
    const int status = run({"--assets", noise, "--count", "3", "--seed", "4", "--quiet"});
    EXPECT_TRUE(status == GameHost::kExitOk || status == GameHost::kExitLevelFaults) << status << err_.str();
    const std::vector<std::string> noisy = lines_starting(out_.str(), "level ");
    ASSERT_EQ(noisy.size(), 3u) << out_.str();
    EXPECT_EQ(noisy[1].rfind("level 2", 0), 0u);
    EXPECT_EQ(noisy[2].rfind("level 3: ", 0), 0u);
}

TEST_F(GameHostPlayTest, TheSavedStateIsComparedWithWhatTheGameHolds) {
    eng::files::set_writable_path(dir_ + "/");
    hub_->player_items = std::make_unique<PlayerItems>();
    hub_->player_items->of_save();
    hub_->level_list = std::make_unique<LevelList>("001");
    hub_->level_list->of_init_from_asset();
    hub_->level_list->of_save_progress();
    EXPECT_TRUE(LevelPlayer::saved_state_problems().empty());

    hub_->player_items->coins += 50;
    hub_->level_list->entries[0].stars = 2;
    hub_->level_list->entries[0].best_score = 900;
    const std::vector<std::string> problems = LevelPlayer::saved_state_problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "holdings: coins 100 saved, 150 held");
    EXPECT_EQ(problems[1], "progress of level 1: saved unlocked, 0 stars, best 0; held unlocked, 2 stars, best 900");

    TF::write_string(hub_->player_items->file_name, "");
    EXPECT_EQ(LevelPlayer::saved_state_problems()[0], "no holdings saved in " + hub_->player_items->file_name);
}

}  // namespace
