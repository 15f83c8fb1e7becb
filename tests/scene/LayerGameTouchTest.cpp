// The game layer's touch routing: what reaches the board for each sequence of touches
// (double taps, the drag hand-off, the cancelled double tap), the booster tutorial's gate,
// and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

// One finger event: `after` seconds after the previous one, down at / move to a cell's
// centre moved right by `dx` cells, or up where the finger is.
struct Finger {
    double after;
    char what;  // 'd' down, 'm' move, 'u' up
    CellPos cell;
    float dx = 0;
};

struct TouchCase {
    const char* name;
    std::vector<Finger> fingers;
    std::vector<std::string> board_sees;
};

constexpr CellPos A{4, 4};
constexpr CellPos B{4, 5};
// The drag is measured in 480-wide screen units: on this 1080-wide screen (scale 2.25) the
// board hands over a drag once the finger has gone 0.1 x 2.25 = 0.225 cells.
constexpr float kDragCells = 0.1f * 1080.0f / 480;

std::vector<TouchCase> touch_cases() {
    return {
        {"second tap on the cell within 0.28 s is a double tap",
         {{0, 'd', A}, {0, 'u', A}, {0.2, 'd', A}, {0, 'u', A}},
         {"down 4:4", "drag 4:4", "down 4:4 tap", "drag 4:4"}},
        {"second tap 0.3 s later is a single tap",
         {{0, 'd', A}, {0, 'u', A}, {0.3, 'd', A}, {0, 'u', A}},
         {"down 4:4", "drag 4:4", "down 4:4", "drag 4:4"}},
        {"third tap after a double tap starts afresh",
         {{0, 'd', A}, {0, 'u', A}, {0.1, 'd', A}, {0, 'u', A}, {0.1, 'd', A}, {0, 'u', A}},
         {"down 4:4", "drag 4:4", "down 4:4 tap", "drag 4:4", "down 4:4", "drag 4:4"}},
        {"taps on two cells are single taps",
         {{0, 'd', A}, {0, 'u', A}, {0.1, 'd', B}, {0, 'u', B}},
         {"down 4:4", "drag 4:4", "down 4:5", "drag 4:5"}},
        {"a drag short of the hand-off goes over when the finger lifts",
         {{0, 'd', A}, {0.05, 'm', A, 0.95f * kDragCells}, {0.05, 'u', A, 0.95f * kDragCells}},
         {"down 4:4", "drag 4:4"}},
        {"a drag is handed over once, at the threshold",
         {{0, 'd', A}, {0.05, 'm', A, kDragCells}, {0.05, 'm', B}, {0.05, 'u', B}},
         {"down 4:4", "drag 4:4"}},
        {"moving past 0.16 cell cancels the double tap",
         {{0, 'd', A}, {0, 'm', A, 0.17f}, {0, 'u', A, 0.17f}, {0.1, 'd', A}, {0, 'u', A}},
         {"down 4:4", "drag 4:4", "down 4:4", "drag 4:4"}},
        {"moving less than 0.16 cell keeps the double tap",
         {{0, 'd', A}, {0, 'm', A, 0.15f}, {0, 'u', A, 0.15f}, {0.1, 'd', A}, {0, 'u', A}},
         {"down 4:4", "drag 4:4", "down 4:4 tap", "drag 4:4"}},
    };
}

class LayerGameTouchTest : public LayerGameTest {
protected:
    // Plays the fingers on a started level; returns what the board was handed.
    std::vector<std::string> play(const std::vector<Finger>& fingers) {
        LayerGame* layer = play_level(1);
        g->level_model->help_on = false;
        TouchRecorder recorder(layer);
        layer->touch_target = &recorder;
        for (const Finger& f : fingers) {
            if (f.after > 0) step(f.after);
            const eng::Vec2 p = centre(layer, f.cell) + eng::Vec2{f.dx * layer->panel_game->cell_width, 0};
            if (f.what == 'd') down(layer, p);
            if (f.what == 'm') move(layer, p);
            if (f.what == 'u') up(layer, p);
        }
        layer->touch_target = nullptr;
        return recorder.calls;
    }
};

TEST_F(LayerGameTouchTest, TheTouchSequenceHandsTheBoardTapsAndDrags) {
    for (const TouchCase& c : touch_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.fingers), c.board_sees);
    }
}

// The booster tutorial waits for its booster: touches are refused until the player has
// selected it; a player without one loses the tutorial at the first touch.
TEST_F(LayerGameTouchTest, ABoosterTutorialLetsTouchesThroughOnlyWithItsBoosterSelected) {
    struct Gate {
        const char* name;
        bool input_on;
        std::int64_t owned;
        bool selected;
        bool board_sees_touch;
        bool tutorial_kept;
    };
    const Gate gates[] = {
        {"input off", false, 2, true, false, true},
        {"owned and selected", true, 2, true, true, true},
        {"owned, not selected", true, 2, false, false, true},
        {"none owned", true, 0, false, true, false},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        LayerGame* layer = play_level(1);
        g->level_model->helping_magic = "hammer";
        MagicTool* hammer = g->player_items->of_get_magic("hammer");
        hammer->count = gate.owned;
        hammer->selected = gate.selected;
        layer->input_on = gate.input_on;
        TouchRecorder recorder(layer);
        layer->touch_target = &recorder;
        down(layer, centre(layer, A));
        up(layer, centre(layer, A));
        EXPECT_EQ(!recorder.calls.empty(), gate.board_sees_touch);
        EXPECT_EQ(!g->level_model->helping_magic.empty(), gate.tutorial_kept);
        layer->touch_target = nullptr;
        hammer->selected = false;
    }
}

TEST_F(LayerGameTouchTest, BeforePlayStartsTouchesAreClaimedAndGoNowhere) {
    LayerGame* layer = open_level(1);
    ASSERT_FALSE(layer->started);
    TouchRecorder recorder(layer);
    layer->touch_target = &recorder;
    down(layer, centre(layer, A));
    up(layer, centre(layer, A));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(layer->tap_time, 0);
    layer->touch_target = nullptr;
}

TEST_F(LayerGameTouchTest, TheBackKeyAndBackspacePauseOnlyWhileInputIsOn) {
    for (eng::KeyCode key : {eng::KeyCode::back, eng::KeyCode::backspace, eng::KeyCode::enter}) {
        SCOPED_TRACE(static_cast<int>(key));
        LayerGame* layer = play_level(1);
        g->level_model->help_on = false;
        g->moves_left = 7;
        const bool pauses = key != eng::KeyCode::enter;
        eng::events().key(key);
        EXPECT_EQ(layer->input_on, !pauses);
        EXPECT_EQ(played(LayerGame::kSoundButton), pauses ? 1 : 0);
        if (pauses) {
            EXPECT_EQ(g->pause_left, 7);
        }
        // A second press with input off does nothing.
        eng::events().key(key);
        EXPECT_EQ(played(LayerGame::kSoundButton), pauses ? 1 : 0);
        eng::audio().reset();
    }
}

}  // namespace
}  // namespace scenetest
