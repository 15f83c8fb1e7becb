// The level screenshots: their names, the capture steps on a level's game scene and the
// saved picture, the chain over the level list with its scene stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Panel.h"
#include "tests/scene/LayerGameFixture.h"
#include "tools/LevelScreenshots.h"

namespace {
namespace fs = std::filesystem;

// Checks the file names of level pictures, the capture of one level's scene, and the chain that
// runs from a start index to the end of the level list. Tests advance engine time in small steps
// and compare the director's scene count, the hub's level number and the files in the writable
// folder before and after. A single capture needs its level scene pushed first and its layer
// handed to of_capture_level, while LevelCapture starts, pushes and closes the scenes on its own.
// Levels are numbered from 1 but the chain takes list indexes from 0, so index i is level i + 1.
TEST(LevelScreenshotsNames, TheLevelNumberIsNotPadded) {
    struct Case {
        const char* set;
        std::int64_t level;
        const char* name;
    };
    // The set is text and keeps its zeros, while the level is a number printed as it is: "001" and
    // 7 give level_001_7, not level_001_0007.
    const Case cases[] = {
        {"001", 7, "screen_shot/level_001_7.png"},
        {"001", 1, "screen_shot/level_001_1.png"},
        {"001", 120, "screen_shot/level_001_120.png"},
        {"100", 1005, "screen_shot/level_100_1005.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelScreenshots::of_get_file_name(c.set, c.level), c.name) << c.level;
}

class LevelScreenshotsTest : public scenetest::LayerGameTest {
protected:
    // The director ends while the base fixture is still in place, because a test may leave scenes
    // on the stack, as the one with the covered level scene does.
    void TearDown() override {
        eng::director().end();
        scenetest::LayerGameTest::TearDown();
    }

    // The size of the list is also the number of its last level.
    std::size_t level_count() const { return hub->level_list->entries.size(); }
    // Takes the level number, not the list index, and looks in set 001 only.
    bool picture_exists(int level) const {
        return fs::exists(writable_ + "/" + LevelScreenshots::of_get_file_name("001", level));
    }
    // Pushes the game scene of level `number` as the chain does and returns its layer.
    LayerGame* push_level(int number) {
        // The seed depends on the level number alone, so whatever the start draws from the
        // engine's generator is the same on each run. It has to be set before of_start.
        eng::srand(static_cast<unsigned>(number));
        // of_start takes the index, so level 7 starts as 6, and 1 means it started. ASSERT_EQ
        // cannot stand here because it needs a function returning void.
        EXPECT_EQ(hub->of_start(number - 1), 1) << number;
        hub->message = LayerGame::kMessageFromMap;
        eng::director().push_scene(LayerGame::createScene());
        return current();
    }
    // Ticks frames until the chain is finished (bounded); returns the most scenes seen at once.
    std::size_t run_chain(const LevelCapture* chain, double seconds) {
        // Counted before the first frame, because the chain pushes its first level scene already
        // inside of_capture_screen.
        std::size_t most = eng::director().scene_count();
        // The limit is in engine time. A chain that hangs only ends the loop, so callers still
        // have to check finished() themselves.
        const double end = eng::clock().now() + seconds;
        while (!chain->finished() && eng::clock().now() < end) {
            eng::director().step_frames(1);
            most = std::max(most, eng::director().scene_count());
        }
        return most;
    }
};

TEST_F(LevelScreenshotsTest, TheCaptureShowsTheBoardSavesHalfASecondLaterAndPopsHalfASecondAfterThat) {
    const std::size_t base = eng::director().scene_count();
    LayerGame* game = push_level(7);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(eng::director().scene_count(), base + 1);
    eng::Node* board_panel = TUI::of_find_by_name(game, LayerGame::kPanelGame);
    ASSERT_NE(board_panel, nullptr);
    // Hidden on purpose: the visibility check below then proves that the capture shows the board.
    board_panel->set_visible(false);

    std::vector<std::string> saved;
    int closed = 0;
    // A close with a pop adds 1 and one without adds 100, so closed == 1 later means exactly one
    // call, and with a pop.
    LevelScreenshots::of_capture_level(
        game, [&](const std::string& file, bool ok) { saved.push_back(file + (ok ? "" : " failed")); },
        [&](bool popped) { closed += popped ? 1 : 100; });
    // No time has passed yet, so the board must be shown and its background colour dropped within
    // the call itself.
    EXPECT_TRUE(board_panel->visible());
    EXPECT_EQ(eng::as<eng::ui::Panel>(board_panel)->background_color_type(), eng::ui::BackgroundColorType::none);

    // The steps add up to 0.45, 0.55 and 1.05 seconds, just short of the save at 0.5, just past
    // it, and just past the pop at 1.0.
    step(0.45);
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(picture_exists(7));
    step(0.1);
    EXPECT_EQ(saved, std::vector<std::string>{"screen_shot/level_001_7.png"});
    EXPECT_TRUE(picture_exists(7));
    EXPECT_EQ(eng::director().scene_count(), base + 1);
    EXPECT_EQ(closed, 0);
    step(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(eng::director().scene_count(), base);
    EXPECT_EQ(current(), nullptr);
}

TEST_F(LevelScreenshotsTest, TheSavedPictureShowsThePiecesWhereTheBoardPutsThem) {
    LayerGame* game = push_level(3);
    ASSERT_NE(game, nullptr);
    LevelScreenshots::of_capture_level(game);
    // Long enough for the save at 0.5 but short of the pop at 1.0, since the board and its pieces
    // are still read below.
    step(0.55);
    ASSERT_TRUE(picture_exists(3));

    eng::Image picture;
    ASSERT_TRUE(picture.load_file(writable_ + "/screen_shot/level_001_3.png"));
    // The picture must have the size of the world shown, because world positions are used below as
    // pixel positions without scaling.
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_EQ(picture.height(), 1920);

    // Cells clear of the target panel (mid-screen) and the lower panel's corner.
    const PanelGame& board = *game->panel_game;
    // Nine rows make row 8, the highest one used below, a valid row.
    ASSERT_EQ(g->level_model->rows, 9);
    const CellPos cells[] = {{8, 0}, {8, 8}, {6, 1}, {2, 7}, {0, 4}, {1, 2}};
    std::vector<eng::Color4> expected_colours;
    for (const CellPos c : cells) {
        SymbolSprite* piece = board.symbol_at(c.row, c.col);
        ASSERT_NE(piece, nullptr) << c.row << ":" << c.col;
        const eng::SpriteFrame* frame = piece->sprite_frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->texture(), nullptr);
        const eng::Image* sheet = frame->texture()->image();
        ASSERT_NE(sheet, nullptr) << frame->texture_key();
        // The middle of the piece's picture in its sheet.
        const eng::Rect r = frame->rect();
        const eng::Color4 want = sheet->pixel(static_cast<int>(r.origin.x + r.size.width / 2),
                                              static_cast<int>(r.origin.y + r.size.height / 2));
        // Where the board puts the piece, in the picture (rows from the top).
        const eng::Vec2 at = board.symbol_layer->to_world_space(board.cell_center(c.row, c.col));
        // World y grows upwards and picture rows grow downwards. With a height of 1920, y = 0 is
        // row 1919 and y = 1919 is row 0; without the - 1, y = 0 would fall outside the picture.
        const eng::Color4 got = picture.pixel(static_cast<int>(at.x), picture.height() - 1 - static_cast<int>(at.y));
        EXPECT_EQ(got, want) << "cell " << c.row << ":" << c.col << " (" << piece->frame_name << ") at " << at.x
                             << ", " << at.y;
        expected_colours.push_back(want);
    }
    // The cells show different pieces, so the picture is no single colour.
    std::sort(expected_colours.begin(), expected_colours.end(), [](eng::Color4 a, eng::Color4 b) {
        // std::unique drops only neighbouring duplicates, so equal colours must be sorted next to
        // each other before they are counted.
        return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
    });
    EXPECT_GE(std::unique(expected_colours.begin(), expected_colours.end()) - expected_colours.begin(), 3);
}

TEST_F(LevelScreenshotsTest, TheChainStopsAtTheLastLevelWithTheSceneStackBackToItsSize) {
    const std::size_t base = eng::director().scene_count();
    const std::size_t n = level_count();
    // With four levels or more, the start index n - 3 is at least 1, so the chain begins inside
    // the list and not at its first level.
    ASSERT_GE(n, 4u);
    // The second to last level does not start: a warning, no picture, and on to the last.
    write_asset(LevelList::of_get_level_path("001", static_cast<std::int64_t>(n) - 1), "[row_count]9");

    std::vector<std::size_t> started;
    int finished = 0;
    LevelCapture::Listener listener;
    listener.level_started = [&](std::size_t index, std::size_t count) {
        started.push_back(index);
        EXPECT_EQ(count, n);
    };
    listener.finished = [&](const ToolReport&) { ++finished; };
    LevelCapture* chain = LevelCapture::make(*hub, listener);
    layer->add_child(chain);
    // With n = 40 this is index 37: level 38 is captured, 39 fails to start and 40 is captured.
    chain->of_capture_screen(static_cast<int>(n) - 3);

    const std::size_t most = run_chain(chain, 30);
    ASSERT_TRUE(chain->finished());
    EXPECT_EQ(finished, 1);
    // The level that fails is announced as well, so its index n - 2 is in the list.
    EXPECT_EQ(started, (std::vector<std::size_t>{n - 3, n - 2, n - 1}));
    EXPECT_EQ(most, base + 1) << "one level scene at a time";
    EXPECT_EQ(eng::director().scene_count(), base);
    EXPECT_EQ(hub->level, static_cast<std::int64_t>(n));

    const ToolReport& report = chain->report();
    // The report counts the whole list here, not just the three levels tried.
    EXPECT_EQ(report.levels, n);
    EXPECT_EQ(report.written, (std::vector<std::string>{LevelScreenshots::of_get_file_name("001", n - 2),
                                                        LevelScreenshots::of_get_file_name("001", n)}));
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{LevelList::of_get_level_path("001", n - 1) + ": the level did not start"});
    EXPECT_TRUE(picture_exists(static_cast<int>(n) - 2));
    EXPECT_FALSE(picture_exists(static_cast<int>(n) - 1));
    EXPECT_TRUE(picture_exists(static_cast<int>(n)));

    // Nothing runs on afterwards.
    step(3);
    EXPECT_EQ(eng::director().scene_count(), base);
    EXPECT_EQ(finished, 1);
}

TEST_F(LevelScreenshotsTest, TheNextLevelStartsThreeTenthsOfASecondAfterThePop) {
    const std::size_t base = eng::director().scene_count();
    const std::size_t n = level_count();
    LevelCapture* chain = LevelScreenshots::of_capture_screen(layer, static_cast<int>(n) - 2);
    ASSERT_NE(chain, nullptr);
    // The first level starts inside the call: index n - 2 is level n - 1.
    EXPECT_EQ(hub->level, static_cast<std::int64_t>(n) - 1);
    EXPECT_EQ(eng::director().scene_count(), base + 1);
    // A second call while the chain captures changes nothing.
    EXPECT_EQ(LevelScreenshots::of_capture_screen(layer, 0), chain);
    EXPECT_EQ(hub->level, static_cast<std::int64_t>(n) - 1);

    // The pop comes at 1.0 and the next start at 1.3, so the checks at 1.05 and 1.25 fall in the
    // pause and the one at 1.40 after it.
    step(1.05);
    EXPECT_EQ(eng::director().scene_count(), base);
    step(0.2);
    EXPECT_EQ(eng::director().scene_count(), base);
    step(0.15);
    EXPECT_EQ(eng::director().scene_count(), base + 1);
    EXPECT_EQ(hub->level, static_cast<std::int64_t>(n));
    run_chain(chain, 5);
    EXPECT_TRUE(chain->finished());
    EXPECT_EQ(eng::director().scene_count(), base);
}

TEST_F(LevelScreenshotsTest, AnIndexAtTheEndOfTheListDoesNothing) {
    const std::size_t base = eng::director().scene_count();
    const std::int64_t level = hub->level;
    // The last valid index is one less than the count. Past it no chain node is left on the layer.
    EXPECT_EQ(LevelScreenshots::of_capture_screen(layer, static_cast<int>(level_count())), nullptr);
    EXPECT_EQ(layer->child_by_name(LevelCapture::kNodeName), nullptr);

    int finished = 0;
    LevelCapture::Listener listener;
    listener.finished = [&](const ToolReport&) { ++finished; };
    LevelCapture* chain = LevelCapture::make(*hub, listener);
    layer->add_child(chain);
    // Called directly, the chain finishes at once, without a frame, and still tells its listener.
    chain->of_capture_screen(static_cast<int>(level_count()));
    EXPECT_TRUE(chain->finished());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(eng::director().scene_count(), base);
    EXPECT_EQ(hub->level, level);
    EXPECT_FALSE(fs::exists(writable_ + "/screen_shot"));
}

TEST_F(LevelScreenshotsTest, RemovingTheChainStopsItAfterTheLevelOnScreen) {
    const std::size_t base = eng::director().scene_count();
    LevelCapture* chain = LevelScreenshots::of_capture_screen(layer, 0);
    ASSERT_NE(chain, nullptr);
    // The picture is saved by now, but the pop at 1.0 is still to come.
    step(0.6);
    chain->remove_from_parent(true);
    step(3);
    // The level on screen still closes itself; no next level comes.
    EXPECT_EQ(eng::director().scene_count(), base);
    EXPECT_EQ(hub->level, 1);
    EXPECT_TRUE(picture_exists(1));
    EXPECT_FALSE(picture_exists(2));
}

TEST_F(LevelScreenshotsTest, ALevelSceneCoveredByAnotherSceneIsLeftAndTheChainStops) {
    LevelCapture* chain = LevelScreenshots::of_capture_screen(layer, 0);
    ASSERT_NE(chain, nullptr);
    const std::size_t with_level = eng::director().scene_count();
    // The cover is in place before the pop is due, so the level's scene is not on top when its
    // time comes.
    eng::director().push_scene(eng::Scene::make());
    step(1.1);
    EXPECT_TRUE(chain->finished());
    EXPECT_EQ(eng::director().scene_count(), with_level + 1);
    ASSERT_EQ(chain->report().warnings.size(), 1u);
    EXPECT_NE(chain->report().warnings[0].find("another scene covered the level's scene"), std::string::npos);
    // Runs past the pause of 0.3 seconds, after which a chain still alive would have started level
    // 2.
    step(1);
    EXPECT_EQ(hub->level, 1);
}

}  // namespace
