#pragma once
// BoardFixture: a board on the headless engine, as a level scene holds it.
//
// Each test gets a fresh engine with the board's sprite sheets loaded, a running scene, a
// game-layer node holding a "panel_game" node (inside a layout node, as the game layer's
// layout has it), a recording host (FakeBoardHost) and a fresh writable folder. A test puts a
// level into the hub (a level of the shipped set "001", or its own level text), builds the
// board and drives it on the virtual clock frame by frame. The hub's level fields are put
// back afterwards, so other suites see the hub as it was.
//
//     TEST_F(BoardFixture, ...) {
//         ASSERT_TRUE(start_level(1));
//         PanelGame& b = build_board(720);
//         step_seconds(0.5);
//     }
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "core/TovGame.h"
#include "tests/support/FakeBoardHost.h"
#include "tests/support/TestEnv.h"

namespace eng {
class Layer;
class Node;
class Scene;
}  // namespace eng

namespace testsupport {

class BoardFixture : public TempWritableTest {
protected:
    BoardFixture();
    ~BoardFixture() override;
    void SetUp() override;
    void TearDown() override;

    // ---- levels ----
    // Starts level `number` (1-based) of the shipped set "001" through the hub, with the
    // random source seeded by `seed` first, so the board it deals is the same every run.
    // False when the level cannot be started.
    bool start_level(int number, unsigned seed = 1);
    // Makes a level text the hub's current level, as a level start does (main board, hidden
    // board, targets), without a level list.
    void use_level_text(const std::string& text);

    // ---- the board ----
    // Builds the board on a panel `panel_width` wide (and as tall). Replaces an earlier one.
    PanelGame& build_board(float panel_width = 720);
    // Deletes the board; its nodes stay in the scene, as when the game layer lets it go.
    void delete_board() { board.reset(); }

    // ---- the virtual clock ----
    // Ticks n frames of 1/60 s through the director (updates, timers, actions, pool).
    void step_frames(int n);
    // Ticks whole frames until `seconds` more have passed.
    void step_seconds(double seconds);

    // The sheets the board draws from, loaded as the home page preloads them.
    static const std::vector<std::string>& board_sheets();

    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;   // the game layer's node
    eng::Node* panel = nullptr;    // its "panel_game"
    FakeBoardHost host;
    std::unique_ptr<PanelGame> board;

private:
    struct SavedHub;
    std::unique_ptr<SavedHub> saved_;
};

}  // namespace testsupport
