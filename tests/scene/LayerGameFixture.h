#pragma once
// A fixture for the game layer: the dialog fixture's own hub and 1080 x 1920 screen, the
// sheets the level draws from, the level set "001", and a level of it opened in its own
// scene exactly as the game does (hub level start, then the running scene replaced by
// LayerGame::createScene). Touches go in through the engine's event dispatcher at points of
// the board, the clock runs frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "core/TUI.h"
#include "level/LevelModel.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "scene/LayerGame.h"
#include "scene/MapScene.h"
#include "scene/PanelDown.h"
#include "scene/PanelFinish.h"
#include "scene/PanelUp.h"
#include "tests/scene/SceneDialogFixture.h"

namespace scenetest {

// Records what the layer's touch routing hands the board, one line per call
// ("down 3:5", "down 3:5 tap", "drag 4:5"), the cell worked out from the board's geometry,
// and passes each call on to the real board.
class TouchRecorder : public BoardTouchTarget {
public:
    explicit TouchRecorder(LayerGame* layer) : layer_(layer) {}
    CellPos of_get_touch_cell(eng::Vec2 p) override { return cell_of(p); }
    void do_touch_apptype_1(eng::Vec2 p, bool moved, bool tap) override {
        const CellPos c = cell_of(p);
        points.push_back(p);
        calls.push_back(std::string(moved ? "drag " : "down ") + std::to_string(c.row) + ":" + std::to_string(c.col) +
                        (tap ? " tap" : ""));
        if (layer_->panel_game) layer_->panel_game->do_touch_apptype_1(p, moved, tap);
    }
    CellPos cell_of(eng::Vec2 p) const {
        const PanelGame* b = layer_->panel_game.get();
        if (b == nullptr || b->cell_width <= 0) return kNoPos;
        return {static_cast<int>(std::floor(p.y / b->cell_height)), static_cast<int>(std::floor(p.x / b->cell_width))};
    }
    std::vector<std::string> calls;
    std::vector<eng::Vec2> points;  // the points handed over, in the symbol layer

private:
    LayerGame* layer_;
};

class LayerGameTest : public SceneDialogTest {
protected:
    static constexpr float kWidth480Scale = 1080.0f / 480;

    void SetUp() override {
        SceneDialogTest::SetUp();
        // The sheets the home page preloads: the board's and the layouts'.
        for (const char* sheet : {"pic/game_map", "pic/game_symbol", "pic/game_obstacle", "pic/game_target",
                                  "pic/ui_common", "pic/hetu/hetu_particle"})
            TUI::of_add_cache(sheet);
        hub->fit_scale_w = kWidth480Scale;
        hub->of_set_level_model("001");
        map_scene::set_factory({});
        // The layer's tests start from the board as dealt, quiet once play starts: the opening
        // clear of the start board (doclear_first) is the board's to test.
        saved_doclear_first_ = hub->doclear_first;
        hub->doclear_first = false;
    }
    void TearDown() override {
        hub->doclear_first = saved_doclear_first_;
        map_scene::set_factory({});
        eng::set_random_source({});
        SceneDialogTest::TearDown();
    }

    // Starts level `number` of the set with the random source seeded, and runs its scene.
    LayerGame* open_level(int number, unsigned seed = 1) {
        eng::srand(seed);
        EXPECT_EQ(hub->of_start(number - 1), 1) << "level " << number;
        eng::director().replace_scene(LayerGame::createScene());
        return current();
    }
    // Opens the level as the map does after its level-start dialog, taps the target panel
    // away and runs the clock until play has started (half a second later).
    LayerGame* play_level(int number, unsigned seed = 1) {
        hub->message = LayerGame::kMessageFromMap;
        LayerGame* layer = open_level(number, seed);
        tap_target_panel(layer);
        step(0.6);
        EXPECT_TRUE(layer != nullptr && layer->started);
        return layer;
    }
    // Taps the target panel as a finger would (nothing when none shows).
    static void tap_target_panel(LayerGame* layer) {
        if (layer == nullptr || layer->target_panel == nullptr) return;
        eng::ui::tap(TUI::of_find_by_name(layer->target_panel, LayerGame::kButtonTarget));
    }
    bool saved_doclear_first_ = true;
    // The game layer of the running scene, or null.
    static LayerGame* current() {
        eng::Scene* scene = eng::director().running_scene();
        if (scene == nullptr) return nullptr;
        return eng::as<LayerGame>(scene->child_by_name(LayerGame::kNodeName));
    }

    // ---- touches at board points (symbol-layer space) ----
    static eng::Vec2 world_of(LayerGame* layer, eng::Vec2 board_point) {
        return layer->panel_game->symbol_layer->to_world_space(board_point);
    }
    static eng::Vec2 centre(LayerGame* layer, CellPos c) { return layer->panel_game->cell_center(c.row, c.col); }
    void down(LayerGame* layer, eng::Vec2 p, int id = 1) { eng::events().touch_began(id, world_of(layer, p)); }
    void move(LayerGame* layer, eng::Vec2 p, int id = 1) { eng::events().touch_moved(id, world_of(layer, p)); }
    void up(LayerGame* layer, eng::Vec2 p, int id = 1) { eng::events().touch_ended(id, world_of(layer, p)); }

    // ---- the record of sounds ----
    static int played(const std::string& path) {
        const auto paths = eng::audio().effect_paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
};

}  // namespace scenetest
