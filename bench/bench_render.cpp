// The software renderer on a level-sized frame: a 1080 x 1920 render texture cleared and
// drawn with
//   - BM_RenderLevelFrame: a board-like tree (a full-screen backdrop, a 9 x 9 board of tiles
//     from the map sheet and pieces from the shipped symbol sheet, scaled and a few turned,
//     the pieces inside a clipping node, a top panel with labels);
//   - BM_RenderLevelScene: the real game scene of a 9 x 9 level of set 001 as the level
//     screenshots draw it (the layout, the board with its tiles, pieces and clipping, the
//     top and lower panels, the target panel of the opening).
// The aim is under 50 ms a frame in Release, so that capturing every level of a set stays
// quick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Files.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "scene/LayerGame.h"
#include "tools/LevelScreenshots.h"

namespace {

constexpr float kCell = 118;  // 9 cells fill most of the 1080-unit width

eng::Scene* build_level_scene() {
    eng::reset_engine();
    eng::set_log_echo(false);
    eng::files::set_asset_roots({std::string(GAME_SOURCE_DIR) + "/assets/"});
    eng::sprite_frames().add_sheet("pic/game_map.plist");
    eng::sprite_frames().add_sheet("pic/game_symbol.plist");
    auto* scene = eng::Scene::make();
    scene->add_child(eng::ColorLayer::make({40, 60, 90, 255}, {1080, 1920}));

    auto* board = eng::Node::make();
    board->set_position(1080 / 2 - 4.5f * kCell, 420);
    scene->add_child(board);
    auto* tiles = eng::Node::make();
    board->add_child(tiles, 0);
    // The pieces show only over the board: a clipping node with the board's rectangle.
    auto* stencil = eng::DrawNode::make();
    stencil->draw_solid_rect({0, 0}, {9 * kCell, 9 * kCell}, {1, 1, 1, 1});
    auto* clip = eng::ClippingNode::make(stencil);
    board->add_child(clip, 1);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const eng::Vec2 centre{(col + 0.5f) * kCell, (row + 0.5f) * kCell};
            auto* tile = eng::Sprite::make_with_frame_name((row + col) % 2 ? "map_cell_1.png" : "map_cell_2.png");
            if (!tile) tile = eng::Sprite::make_with_frame_name("map_cell_1.png");
            tile->set_position(centre);
            tile->set_scale(kCell / 128);
            tiles->add_child(tile);
            auto* piece = eng::Sprite::make_with_frame_name("f" + std::to_string((row * 7 + col * 3) % 6) + ".png");
            piece->set_position(centre);
            piece->set_scale(0.85f);
            if ((row + col) % 9 == 0) piece->set_rotation(12);  // a wobbling piece
            clip->add_child(piece);
        }
    }

    auto* panel = eng::ColorLayer::make({20, 30, 50, 200}, {1080, 260});
    panel->set_position(0, 1660);
    scene->add_child(panel);
    int i = 0;
    for (const char* text : {"Level 27", "Score 12340", "Moves 18", "Target 3/5"}) {
        auto* label = eng::Label::make(text, "", 48);
        label->set_position(270 + 540 * (i % 2), 1830 - 90 * (i / 2));
        scene->add_child(label, 2);
        ++i;
    }
    return scene;
}

void BM_RenderLevelFrame(benchmark::State& state) {
    eng::RefPtr<eng::Scene> scene(build_level_scene());
    eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::make(1080, 1920));
    for (auto _ : state) {
        rt->begin_with_clear({0, 0, 0, 0});
        rt->draw(scene.get());
        rt->end();
        benchmark::DoNotOptimize(rt->image().pixels().data());
    }
    scene.reset();
    rt.reset();
    eng::reset_engine();
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

namespace fs = std::filesystem;

// Level 3 of set 001: 9 x 9, five colours.
constexpr int kSceneLevel = 3;

fs::path asset_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR) / "assets";
}

// The level's game scene as the screenshots capture it: the hub's level start, the scene
// pushed over a home stand-in with the level handed over as the map does, the board shown,
// half a second on the clock. Null when the level or its board is missing.
LayerGame* open_level_scene(const std::string& writable) {
    eng::reset_engine();
    eng::set_log_echo(false);
    eng::files::set_asset_roots({asset_dir().string()});
    eng::files::set_writable_path(writable);
    for (const char* sheet : {"pic/game_map", "pic/game_symbol", "pic/game_obstacle", "pic/game_target",
                              "pic/ui_common", "pic/hetu/hetu_particle"})
        TUI::of_add_cache(sheet);
    g->visible_size = {1080, 1920};
    g->ui_scale = 1;
    g->fit_scale_w = 1080.0f / 480;
    g->of_set_level_model("001");
    eng::srand(kSceneLevel);
    if (g->of_start(kSceneLevel - 1) != 1) return nullptr;
    eng::director().run_with_scene(eng::Scene::make());
    g->message = LayerGame::kMessageFromMap;
    eng::director().push_scene(LayerGame::createScene());
    eng::Scene* scene = eng::director().running_scene();
    auto* layer = scene ? eng::as<LayerGame>(scene->child_by_name(LayerGame::kNodeName)) : nullptr;
    if (layer == nullptr || !layer->panel_game || g->level_model->rows != 9 || g->level_model->cols != 9)
        return nullptr;
    TUI::of_node_set_visible(TUI::of_find_by_name(layer, LayerGame::kPanelGame), true);
    eng::director().step_to(eng::clock().now() + LevelScreenshots::kSaveDelay);
    return layer;
}

void BM_RenderLevelScene(benchmark::State& state) {
    std::string writable = (fs::temp_directory_path() / "tovgame-bench-render-XXXXXX").string();
    if (::mkdtemp(writable.data()) == nullptr) {
        state.SkipWithError("no scratch writable folder");
        return;
    }
    if (open_level_scene(writable) == nullptr) {
        state.SkipWithError("the 9 x 9 level's scene did not open");
    } else {
        eng::RefPtr<eng::Scene> scene(eng::director().running_scene());
        eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::make(1080, 1920));
        for (auto _ : state) {
            rt->begin_with_clear({0, 0, 0, 0});
            rt->draw(scene.get());
            rt->end();
            benchmark::DoNotOptimize(rt->image().pixels().data());
        }
    }
    eng::reset_engine();
    std::error_code ec;
    fs::remove_all(writable, ec);
}
BENCHMARK(BM_RenderLevelScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
