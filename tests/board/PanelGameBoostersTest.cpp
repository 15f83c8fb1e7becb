// Boosters on the board, through the touch handler with a booster armed as the lower panel
// arms it (the record's selected flag): which touches use the booster, the hits it marks,
// when the clear step follows, and what a use changes in the holdings, the counter file and
// the daily task.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BoardPicture;

class PanelGameBoostersTest : public boardtest::BoardMoveFixture {
protected:
    // Every file of the writable folder with its text.
    std::map<std::string, std::string> storage() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out[entry.path().filename().string()] = text.str();
        }
        return out;
    }
    static std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
        std::vector<std::string> out;
        for (const auto& [name, text] : after) {
            auto it = before.find(name);
            if (it == before.end() || it->second != text) out.push_back(name);
        }
        return out;
    }

    // Each cell's hits joined by "+", "." for none; one line per row, top row first.
    std::string hits() {
        std::string out;
        for (int r = model().rows - 1; r >= 0; --r) {
            for (int c = 0; c < model().cols; ++c) {
                std::string cell;
                for (ClearCode code : model().clearings[r][c].hits) cell += (cell.empty() ? "" : "+") + std::to_string(code);
                out += (c ? " " : "") + (cell.empty() ? std::string(".") : cell);
            }
            out += "\n";
        }
        return out;
    }
    // The footcloth-spread flag of each cell's record.
    std::string footcloth() {
        std::string out;
        for (int r = model().rows - 1; r >= 0; --r) {
            for (int c = 0; c < model().cols; ++c)
                out += std::string(c ? " " : "") + (model().clearings[r][c].footcloth ? "1" : ".");
            out += "\n";
        }
        return out;
    }

    static bool has_sound(const std::string& path) {
        const auto paths = eng::audio().effect_paths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
};

// The event tracker counts every booster use in a file of its own.
constexpr const char* kTrackerUseCounter = "_mmm_sss_file_xxx_1348n_use_magic";

// A 5 x 5 board of plain symbols; the case changes its cells before the touch.
struct BoosterCase {
    const char* name;
    const char* booster;
    CellPos at;
    void (*setup)(LevelModel&) = nullptr;
    std::int64_t owned = 3;
    bool moved = false;  // the touch is a drag, not a touch that begins
    bool used = false;
    const char* hits = "";       // the hits marked by the use (picture, top row first)
    const char* footcloth = "";  // the footcloth-spread flags, when the case is about them
    double delay = 0;            // seconds from the touch to the clear step
    const char* movie = "";      // root of the booster's movie on the effect layer
};

const char* const kNoHits = R"(
    . . . . .
    . . . . .
    . . . . .
    . . . . .
    . . . . .)";

void jelly_only(LevelModel& m) {
    BoardPicture::set_token(*m.grid[2][2], ".");
    m.grid[2][2]->jelly = 1;
}
void empty_cell(LevelModel& m) { BoardPicture::set_token(*m.grid[2][2], "."); }
void charge_stone(LevelModel& m) {
    Cell& c = *m.grid[2][2];
    BoardPicture::set_token(c, ".");
    c.kind = cell_kind::obstacle;
    c.sub_kind = obstacle_kind::charge;
    c.hp = 1;
    c.obstacle_color = 0;
}
void footcloth_centre(LevelModel& m) { m.grid[2][2]->footcloth = 1; }
void footcloth_right(LevelModel& m) { m.grid[2][3]->footcloth = 1; }

const BoosterCase kCases[] = {
    {.name = "same on a piece queues a colour bomb of its colour", .booster = "same", .at = {2, 2},
     .used = true, .hits = kNoHits, .delay = 0, .movie = "eff_tool_same_do"},
    {.name = "same on jelly alone has no colour", .booster = "same", .at = {2, 2}, .setup = jelly_only,
     .hits = kNoHits},
    {.name = "hammer on an empty cell without jelly", .booster = "hammer", .at = {2, 2}, .setup = empty_cell,
     .hits = kNoHits},
    {.name = "hammer on an empty cell with jelly hits the jelly", .booster = "hammer", .at = {2, 2},
     .setup = jelly_only, .used = true, .hits = R"(
        . . . . .
        . . . . .
        . . 1 . .
        . . . . .
        . . . . .)", .delay = 0.8, .movie = "eff_tool_hammer_do"},
    {.name = "hammer on a charge stone", .booster = "hammer", .at = {2, 2}, .setup = charge_stone,
     .hits = kNoHits},
    {.name = "bomb at a corner hits the bottom row and the first column", .booster = "bomb", .at = {0, 0},
     .used = true, .hits = R"(
        1 . . . .
        1 . . . .
        1 . . . .
        1 . . . .
        1 1 1 1 1)", .footcloth = kNoHits, .delay = 1.5, .movie = "eff_tool_bomb_do"},
    {.name = "bomb on footcloth spreads it over the row and the column", .booster = "bomb", .at = {2, 2},
     .setup = footcloth_centre, .used = true, .hits = R"(
        . . 1 . .
        . . 1 . .
        1 1 1 1 1
        . . 1 . .
        . . 1 . .)", .footcloth = R"(
        . . 1 . .
        . . 1 . .
        1 1 . 1 1
        . . 1 . .
        . . 1 . .)", .delay = 1.5, .movie = "eff_tool_bomb_do"},
    {.name = "bomb spreads footcloth only beyond the first cell that has it", .booster = "bomb", .at = {2, 1},
     .setup = footcloth_right, .used = true, .hits = R"(
        . 1 . . .
        . 1 . . .
        1 1 1 1 1
        . 1 . . .
        . 1 . . .)", .footcloth = R"(
        . . . . .
        . . . . .
        . . . 1 1
        . . . . .
        . . . . .)", .delay = 1.5, .movie = "eff_tool_bomb_do"},
    {.name = "a booster with none left", .booster = "hammer", .at = {2, 2}, .owned = 0, .hits = kNoHits},
    {.name = "a drag is no booster touch", .booster = "bomb", .at = {2, 2}, .moved = true, .hits = kNoHits},
};

TEST_F(PanelGameBoostersTest, ABoosterOnATouchedCell) {
    for (const BoosterCase& k : kCases) {
        SCOPED_TRACE(k.name);
        PanelGame& b = board_of(plain_grid(5, 5));
        if (k.setup) {
            k.setup(model());
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 5; ++c) b.of_init_symbol_single(r, c);
        }
        MagicTool& tool = arm(k.booster, k.owned);
        targets().fall_count = targets().clear_steps = targets().cleared_cells = 3;
        targets().move_score = 30;
        host.clear();
        const auto files_before = storage();
        const std::int64_t counted_before = g->daily_task->boosters_used;
        const std::int64_t counter_before = Achievements::of_load_key(Achievements::kKeyBoostersUsed);

        b.do_touch_apptype_1(centre(k.at), k.moved, false);

        EXPECT_EQ(BoardPicture::normalize(hits()), BoardPicture::normalize(k.hits));
        if (*k.footcloth) {
            EXPECT_EQ(BoardPicture::normalize(footcloth()), BoardPicture::normalize(k.footcloth));
        }
        EXPECT_EQ(b.input_locked, k.used);
        EXPECT_EQ(tool.selected, !k.used);
        EXPECT_EQ(tool.count, k.owned - (k.used ? 1 : 0));
        EXPECT_EQ(g->moves_left, 20);  // a booster is no move
        EXPECT_TRUE(b.selection.empty());
        EXPECT_EQ(host.count("of_refresh_panel_down"), k.used ? 1 : 0);
        EXPECT_EQ(host.count("of_girl_happy"), k.used ? 1 : 0);
        for (const char* movie : {"eff_tool_same_do", "eff_tool_bomb_do", "eff_tool_hammer_do"})
            EXPECT_EQ(b.effect_layer->child_by_name(movie) != nullptr, k.used && std::string(movie) == k.movie) << movie;

        // The holdings, the boosters-used counter and today's daily task are saved.
        const std::string daily = DailyTask::of_file_name(g->daily_task->of_get_today());
        std::vector<std::string> expected_files;
        if (k.used)  // and the tracker's own count of boosters used
            expected_files = {Achievements::kKeyBoostersUsed, PlayerItems::kFileName, daily, kTrackerUseCounter};
        std::sort(expected_files.begin(), expected_files.end());
        EXPECT_EQ(changed(files_before, storage()), expected_files);
        EXPECT_EQ(Achievements::of_load_key(Achievements::kKeyBoostersUsed), counter_before + (k.used ? 1 : 0));
        EXPECT_EQ(g->daily_task->boosters_used, counted_before + (k.used ? 1 : 0));
        if (k.used) {
            EXPECT_EQ(TF::key(eng::files::read_text(writable_file(daily)), DailyTask::kKeyBoostersUsed),
                      std::to_string(counted_before + 1));
        }

        if (k.used) {
            // The move's counters start again; the clear step follows after the booster's delay.
            EXPECT_EQ(targets().fall_count, 0);
            EXPECT_EQ(targets().cleared_cells, 0);
            EXPECT_EQ(targets().move_score, 0);
            EXPECT_EQ(targets().clear_steps, 0);
            const double waited = seconds_until([this] { return targets().clear_steps > 0; }, 3);
            EXPECT_NEAR(waited, k.delay, 1.5 / 60);
        } else {
            step_seconds(2);
            EXPECT_EQ(targets().clear_steps, 3);
            EXPECT_FALSE(b.input_locked);
        }
    }
}

// "same" aims at every piece of the touched piece's colour, the touched one included; the
// word follows 1.8 s later.
TEST_F(PanelGameBoostersTest, SameQueuesAColourBombOfTheTouchedColour) {
    PanelGame& b = board_of(plain_grid(5, 5));
    arm("same", 1);
    const int colour = cell({2, 2}).kind;  // (2 + 2 x 2) mod 5
    ASSERT_EQ(colour, 1);
    eng::audio().reset();
    const double start = eng::clock().now();
    b.do_touch_apptype_1(centre({2, 2}), false, false);
    ASSERT_EQ(model().tool_queue.size(), 1u);
    const ToolNeeding& need = model().tool_queue[0];
    EXPECT_EQ(need.kind, tool_kind::same_colour);
    EXPECT_EQ(need.pos, (CellPos{2, 2}));
    EXPECT_EQ(need.colour, colour);
    EXPECT_EQ(need.aim_colour, colour);
    std::vector<CellPos> aims;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (cell({r, c}).kind == colour) aims.push_back({r, c});
    EXPECT_EQ(need.aims, aims);
    const double word = seconds_until([] { return has_sound("quillopaz_sound/word/word_cool.mp3"); });
    ASSERT_GE(word, 0);
    EXPECT_NEAR(eng::clock().now() - start, 1.8, 1.5 / 60);
}

// The bomb's beams, sound and push wave, and the hammer's, at their times.
TEST_F(PanelGameBoostersTest, TheBombAndTheHammerPlayTheirSoundsAtTheirTimes) {
    struct Timed {
        const char* booster;
        std::vector<std::pair<double, const char*>> sounds;
    };
    for (const Timed& t : {Timed{"bomb", {{1.0, "quillopaz_sound/sound_tool_bomb_line.mp3"}}},
                           Timed{"hammer",
                                 {{0.5, "quillopaz_sound/sound_magic_hammer.mp3"},
                                  {1.0, "quillopaz_sound/word/word_cool.mp3"}}}}) {
        SCOPED_TRACE(t.booster);
        PanelGame& b = board_of(plain_grid(5, 5));
        arm(t.booster, 1);
        eng::audio().reset();
        const double start = eng::clock().now();
        b.do_touch_apptype_1(centre({2, 2}), false, false);
        for (const auto& [at, path] : t.sounds) {
            const double waited = seconds_until([path = std::string(path)] { return has_sound(path); });
            ASSERT_GE(waited, 0) << path;
            EXPECT_NEAR(eng::clock().now() - start, at, 1.5 / 60) << path;
        }
        if (std::string(t.booster) == "bomb") {
            // The two beams start from the cell with the clear step, 1.5 s after the touch.
            ASSERT_GE(seconds_until([this] { return targets().clear_steps > 0; }), 0);
            int beams = 0;
            for (eng::Node* child : b.effect_layer->children())
                if (child->name() == "eff_line_0") ++beams;
            EXPECT_EQ(beams, 2);
        }
    }
}

// A bug under the hammer: its cell empties at once and it jumps off to (200, 800) of the
// effect layer, gone when it lands.
TEST_F(PanelGameBoostersTest, TheHammerKnocksABugOffTheBoard) {
    PanelGame& b = board_of(plain_grid(5, 5));
    Cell& bug = cell({2, 2});
    BoardPicture::set_token(bug, ".");
    bug.kind = cell_kind::stone;
    bug.stone_variant = stone_variant::ghost;
    bug.stone_hp = 1;
    b.of_init_symbol_single(2, 2);
    arm("hammer", 1);
    b.do_touch_apptype_1(centre({2, 2}), false, false);
    EXPECT_EQ(cell({2, 2}).kind, cell_kind::empty);
    EXPECT_EQ(b.symbol_sprites[2][2], nullptr);
    eng::RefPtr<eng::Node> ghost(b.effect_layer->child_by_name("symbol_ghost"));
    ASSERT_NE(ghost.get(), nullptr);
    EXPECT_EQ(ghost->position(), b.cell_center(2, 2));
    EXPECT_FLOAT_EQ(ghost->scale_x(), 1.6f * b.sprite_scale.x);
    step_seconds(0.65);
    EXPECT_EQ(ghost->position(), b.cell_center(2, 2));
    step_seconds(1.1);
    EXPECT_EQ(ghost->parent(), nullptr);
    EXPECT_NEAR(ghost->position().x, 200, 0.01);
    EXPECT_NEAR(ghost->position().y, 800, 0.01);
}

}  // namespace
