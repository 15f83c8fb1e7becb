/*
 * Sets up a board test around the process-wide hub g and takes it down again. SetUp() resets the
 * engine, loads the sheets, copies the hub's level fields and builds the scene down to the panel
 * node. A test then puts a level into the hub with start_level() or use_level_text(), calls
 * build_board() and steps the clock. TearDown() deletes the board first, then the engine's state
 * and the level objects, and last puts the copied fields back.
 */
#include "tests/support/BoardFixture.h"

#include "core/TUI.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "rules/LevelTargets.h"

namespace testsupport {

// The hub's fields that a level start or a test changes.
struct BoardFixture::SavedHub {
    std::string level_model_id;
    std::int64_t level;
    std::int32_t fail_count;
    std::int32_t last_level_started;
    std::vector<std::vector<std::int32_t>> fail_times_table;
    std::int64_t refill_assist;
    bool green_model;
    bool use_line_movie;
    bool first_pass;
    bool level_passed;
    std::int32_t continue_count;
    std::string message;
};

namespace {

void drop_level_objects() {
    g->of_delete_level_objects();
    g->level_list.reset();
}

}  // namespace

BoardFixture::BoardFixture() = default;
BoardFixture::~BoardFixture() = default;

const std::vector<std::string>& BoardFixture::board_sheets() {
    static const std::vector<std::string> sheets = {"pic/game_map", "pic/game_symbol", "pic/game_obstacle",
                                                    "pic/game_target", "pic/hetu/hetu_particle"};
    return sheets;
}

void BoardFixture::SetUp() {
    TempWritableTest::SetUp();
    eng::files::set_asset_roots({asset_dir()});
    eng::reset_engine();
    eng::set_log_echo(false);
    for (const std::string& sheet : board_sheets()) TUI::of_add_cache(sheet);

    // Filled by position, so the order must match SavedHub; two swapped integers would still
    // compile. A new field needs its line in the struct, here and in TearDown().
    saved_ = std::make_unique<SavedHub>(SavedHub{g->level_model_id, g->level, g->fail_count, g->last_level_started,
                                                 g->fail_times_table, g->refill_assist, g->green_model,
                                                 g->use_line_movie, g->first_pass, g->level_passed,
                                                 g->continue_count, g->message});
    drop_level_objects();
    g->green_model = false;
    g->use_line_movie = false;

    scene = eng::Scene::make();
    eng::director().run_with_scene(scene);
    layer = eng::Layer::make();
    scene->add_child(layer);
    eng::Node* layout = eng::Node::make();
    layout->set_name("layer_game_layout");
    layer->add_child(layout);
    panel = eng::Node::make();
    panel->set_name(PanelGame::kPanelNodeName);
    panel->set_content_size({720, 720});
    layout->add_child(panel);
}

void BoardFixture::TearDown() {
    // The board was built on the layer and the host, so it goes before the engine reset takes the
    // scene away.
    board.reset();
    eng::reset_engine();
    eng::set_log_echo(true);
    drop_level_objects();
    if (saved_) {
        g->level_model_id = saved_->level_model_id;
        g->level = saved_->level;
        g->fail_count = saved_->fail_count;
        g->last_level_started = saved_->last_level_started;
        g->fail_times_table = saved_->fail_times_table;
        g->refill_assist = saved_->refill_assist;
        g->green_model = saved_->green_model;
        g->use_line_movie = saved_->use_line_movie;
        g->first_pass = saved_->first_pass;
        g->level_passed = saved_->level_passed;
        g->continue_count = saved_->continue_count;
        g->message = saved_->message;
    }
    eng::set_random_source({});
    TempWritableTest::TearDown();
}

bool BoardFixture::start_level(int number, unsigned seed) {
    // The id alone is not enough: drop_level_objects() clears the list while the id may still read
    // "001".
    if (!g->level_list || g->level_model_id != "001") g->of_set_level_model("001");
    // Seeded after the level set is in place, so random draws made while loading it cannot shift
    // the deal.
    eng::srand(seed);
    // The hub counts levels from 0, so level 1 is started as 0; only a result of 1 counts as
    // started.
    return g->of_start(number - 1) == 1;
}

void BoardFixture::use_level_text(const std::string& text) {
    drop_level_objects();
    g->level_model = std::make_unique<LevelModel>(text);
    g->hidden_model = std::make_unique<LevelModel>("");
    g->level_targets = std::make_unique<LevelTargets>(text);
    // A plain pointer to an object the hub owns: replacing level_targets means setting this again.
    g->level_model->targets = g->level_targets.get();
}

PanelGame& BoardFixture::build_board(float panel_width) {
    // Without this the new board would be constructed while the old one still exists.
    board.reset();
    panel->set_content_size({panel_width, panel_width});
    board = std::make_unique<PanelGame>(&host, layer);
    return *board;
}

void BoardFixture::step_frames(int n) { eng::director().step_frames(n); }

void BoardFixture::step_seconds(double seconds) { eng::director().step_to(eng::clock().now() + seconds); }

}  // namespace testsupport
