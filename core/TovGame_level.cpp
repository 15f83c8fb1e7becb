// The hub's level start and refill cells.
//
// A level start turns one entry of the level list into a playable level: it reads the level
// file, builds the main and the hidden board, the targets and the three spawn tables (all
// owned by the hub until the next start), sets the move or time budget, chooses the refill
// assist and records the start. The refill makes the new item of a spawner cell: scripted
// refill codes first, then the spawner's fixed type, then the level's refill table, with
// goods forced while a goods target lacks them and a colour-repeat assist after failures.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

// Level numbers whose cake-B stone target was turned into a cake-A target, one per line.
std::string tov_c_string_temp_pie2_targets;

namespace {

// Storage files of the level last started and of the failures on it.
constexpr const char* kLastLevelFile = "_mmm_sss_file_xxx_1272";
constexpr const char* kFailCountFile = "_mmm_sss_file_xxx_1273";

// A packed level file holds its main and hidden board as two records; a hidden part this
// short is no board, and the file is then one level text as a whole.
constexpr std::size_t kMinPackedHiddenLength = 11;
// A level text shorter than this cannot describe a board.
constexpr std::size_t kMinLevelTextLength = 20;

// Refill assists chosen by the failures on a level against its row of the fail table.
constexpr std::int64_t kAssistAtThreshold = 5;
constexpr std::int64_t kAssistOneMore = 4;
constexpr std::int64_t kAssistTwoMore = 3;

// Moves left that a timed level hands to the refill table.
constexpr int kTimedLevelMovesLeft = 100;

std::int64_t read_number(const std::string& text, const char* key) {
    return TF::leading_long(TF::key(text, key));
}

bool is_colour(int kind) { return kind >= 0 && kind <= 7; }

}  // namespace

// ---- level start ----

std::int64_t TovGame::of_choose_refill_assist() const {
    // Only the main level set has a fail table. The level and the failures are those held
    // before this start, so retrying a level uses its own row; starting another level after
    // failures still uses the previous level's row once.
    if (level_model_id != "001" || fail_times_table.empty()) return 0;
    for (const auto& row : fail_times_table) {
        if (row.size() < 2 || row[0] != level) continue;
        const std::int64_t k = row[1];
        const std::int64_t f = fail_count;
        std::int64_t assist = 0;
        if (k >= 1) {
            if (f >= k) assist = kAssistAtThreshold;
            if (f >= k + 1) assist = kAssistOneMore;
            if (f >= k + 2) assist = kAssistTwoMore;
        }
        return assist;
    }
    return 0;
}

void TovGame::of_delete_level_objects() {
    level_model.reset();
    hidden_model.reset();
    level_targets.reset();
    for (std::unique_ptr<SpawnTable>& table : spawn_tables) table.reset();
}

int TovGame::of_start(int index) {
    level_passed = false;
    level_start_time = std::to_string(eng::clock().wall_seconds());

    if (level_list == nullptr || index < 0 || level_list->entries.empty() ||
        static_cast<std::size_t>(index) >= level_list->entries.size()) {
        return -1;
    }

    // Read and check the level text before anything of the current level is given up: a
    // missing or damaged file leaves the hub with the level it had.
    const LevelEntry entry = level_list->entries[static_cast<std::size_t>(index)];
    std::string text = eng::files::read_text(eng::files::full_path(entry.path));
    const std::string hide = TF::key(text, "hide_level_data");
    if (hide.size() >= kMinPackedHiddenLength) text = TF::key(text, "main_level_data");
    if (text.size() < kMinLevelTextLength) return -1;

    const std::int64_t assist = of_choose_refill_assist();
    of_delete_level_objects();
    refill_assist = assist;

    level = static_cast<std::int64_t>(index) + 1;
    if (index + 1 != last_level_started) fail_count = 0;
    last_level_started = index + 1;
    TF::write_string(kLastLevelFile, std::to_string(last_level_started));
    TF::write_string(kFailCountFile, std::to_string(fail_count));

    pause_left = 0;

    moves_total = read_number(text, "moves_total");
    time_total = read_number(text, "time_total");
    if (moves_total > 0) time_total = 0;
    moves_left = moves_total;
    moves_used = 0;
    time_left = time_total;
    time_used = 0;
    need_passed_count = read_number(text, "need_passed_count");

    first_pass = !(entry.best_score > 0);
    bonus_moves = 0;

    // Tutorials are laid out for real screens; a tiny one plays the level without.
    if (is_tiny_screen()) TF::replaceall(text, "[help]", "[--help]");

    level_model = std::make_unique<LevelModel>(text);
    level_model->same_bomb_type = same_bomb_type;
    hidden_model = std::make_unique<LevelModel>(hide);
    // The rules read the hub's matching switches through their own copy.
    for (LevelModel* model : {level_model.get(), hidden_model.get()}) {
        if (!model->rules) continue;
        model->rules->switches.auto_match = auto_match;
        model->rules->switches.auto_clear = auto_clear;
    }

    level_targets = std::make_unique<LevelTargets>(text);
    LevelTargets& t = *level_targets;
    LevelModel& m = *level_model;
    t.need_jelly = m.of_count_jelly();
    t.need_bear = m.of_count_jelly_bear();
    t.need_footcloth = m.of_count_footcloth_need();
    t.done_footcloth = m.of_count_footcloth_done();
    m.of_cal_target_chocolate(text, t.need_chocolate);
    m.of_cal_target_firefly(text, t.need_firefly);
    m.of_cal_target_hardstone1(text, t.need_hardstone1);
    m.of_cal_target_lock(text, t.need_lock);
    m.of_cal_target_movestone(text, t.need_movestone);
    m.of_cal_target_move_static_stone(text, t.need_move_static_stone);
    m.of_cal_target_hard_move_stone(text, t.need_hard_move_stone);
    m.of_cal_target_bottle(text, t.need_bottle);
    m.of_cal_target_oil(text, t.need_oil);
    m.of_cal_target_stone_0(text, t.need_stone_0);
    m.of_cal_target_stone_1(text, t.need_stone_1);
    m.of_cal_target_stone_10(text, t.need_stone_10);
    m.of_cal_target_stone_20(text, t.need_stone_20);
    std::int64_t* collect_needs[] = {&t.need_collect1, &t.need_collect2, &t.need_collect3,
                                     &t.need_collect4, &t.need_collect5, &t.need_collect6,
                                     &t.need_collect7, &t.need_collect8, &t.need_collect9};
    for (int type = 1; type <= 9; ++type) m.of_cal_target_collect(type, *collect_needs[type - 1]);
    // Bears stand on jelly: freeing them is the target, not clearing the jelly.
    if (t.need_bear >= 1) t.need_jelly = 0;
    t.target_list = t.of_get_target_list();
    // A score target is shown only when it is the level's one target.
    if (t.target_list.size() >= 2 && t.need_score >= 1) {
        t.need_score = 0;
        t.target_list = t.of_get_target_list();
    }
    t.best = entry.best_score;
    m.targets = level_targets.get();

    of_fix_stone_targets();

    spawn_tables[0] = std::make_unique<SpawnTable>(TF::key(text, "radio"), m.colours);
    spawn_tables[1] = std::make_unique<SpawnTable>(TF::key(text, "radio_egg"), m.colours);
    spawn_tables[2] = std::make_unique<SpawnTable>(TF::key(text, "radio_egg_good"), m.colours);

    if (player_items != nullptr) player_items->of_set_level_config(text);

    // Race points earned in the previous level are not carried into this one.
    if (ranking_race != nullptr) ranking_race->pending_points = 0;
    continue_count = 0;
    start_gift = "";

    // A tutorial that shows a booster is dropped when the player owns none.
    if (!m.helping_magic.empty() && player_items != nullptr) {
        MagicTool* tool = player_items->of_get_magic(m.helping_magic);
        if (tool == nullptr || tool->count < 1) {
            m.helping_magic = "";
            m.help_on = false;
        }
    }

    if (event_tracker != nullptr) event_tracker->of_level_begin();
    return 1;
}

int TovGame::of_next() {
    // `level` is 1-based: as an index it names the level after the current one.
    return of_start(static_cast<int>(std::clamp<std::int64_t>(level, -1, INT_MAX)));
}

int TovGame::of_retry() {
    return of_start(static_cast<int>(std::clamp<std::int64_t>(level - 1, -1, INT_MAX)));
}

int TovGame::of_unlock_next_level() {
    if (level_list == nullptr) return -1;
    const std::int64_t i = level;
    if (i < 0 || i >= static_cast<std::int64_t>(level_list->entries.size()) ||
        !level_list->has_level_index(i)) {
        return -1;
    }
    LevelEntry& next = level_list->entries[static_cast<std::size_t>(i)];
    const bool was_locked = !next.unlocked;
    next.unlocked = true;
    if (was_locked && !is_tiny_screen()) level_list->new_unlock = true;
    return 1;
}

void TovGame::of_fix_stone_targets() {
    if (level_model == nullptr || level_targets == nullptr) return;
    LevelModel& m = *level_model;
    // Cake B blocks play as cake A blocks of three hit points.
    std::int64_t cake_a = 0;
    for (int row = 0; row < m.rows; ++row) {
        for (int col = 0; col < m.cols; ++col) {
            Cell* c = m.effective_cell(row, col);
            if (c == nullptr || c->kind != cell_kind::obstacle) continue;
            if (c->sub_kind >= obstacle_kind::cake_b_first && c->sub_kind <= obstacle_kind::cake_b_last) {
                c->sub_kind -= 10;
                c->hp = 3;
            }
            if (c->sub_kind == obstacle_kind::cake_a_first) ++cake_a;
        }
    }
    LevelTargets& t = *level_targets;
    if (t.need_stone_20 > 0) {
        tov_c_string_temp_pie2_targets += std::to_string(level) + "\n";
        t.need_stone_10 = cake_a;
        t.need_stone_20 = 0;
    }
    t.target_list = t.of_get_target_list();
}

// ---- refill cells ----

std::unique_ptr<Cell> TovGame::of_create_cell_by_refill_code(int code) {
    auto cell = std::make_unique<Cell>();
    Cell& c = *cell;
    if (code >= 0 && code <= 5) {
        c.kind = code;
    } else if (code == 8) {
        c.kind = cell_kind::holder;
        c.special = special_kind::same;
    } else if (code == 11) {
        c.kind = cell_kind::stone;
        c.stone_hp = 1;
        c.stone_variant = stone_variant::move_stone;
    } else if (code == 12 || code == 13) {
        c.kind = code;
    } else if (code >= 1102 && code <= 1105) {
        c.kind = cell_kind::stone;
        c.stone_hp = code - 1100;
        c.stone_variant = stone_variant::move_stone;
    } else if (code >= 1131 && code <= 1135) {
        c.kind = cell_kind::stone;
        c.stone_hp = code - 1130;
        c.stone_variant = stone_variant::hard_move;
    } else if (code == 1140) {
        c.kind = cell_kind::stone;
        c.stone_hp = 2;
        c.stone_variant = stone_variant::bottle;
        c.bottle_color = -1;
    } else if (code >= 8001 && code <= 8999) {
        // 8CTT: a timer bomb of colour C (5 from 600 up) whose timer starts at TT.
        const int rest = code % 1000;
        c.kind = rest >= 600 ? 5 : rest / 100;
        c.special = special_kind::timer_bomb;
        c.timer = std::clamp(code % 100, 1, 35);
        c.timer_hold = true;
    } else if ((code >= 9010 && code <= 9015) || (code >= 9020 && code <= 9025) ||
               (code >= 9040 && code <= 9045) || (code >= 9060 && code <= 9065) ||
               (code >= 9110 && code <= 9115) || (code >= 9120 && code <= 9125)) {
        // 9SSC: colour C carrying special SS.
        c.kind = code % 10;
        c.special = (code % 1000) / 10;
        if (c.special == special_kind::bomb) c.special_state = 1;
    } else if (code >= 9050 && code <= 9055) {
        c.kind = cell_kind::holder;
        c.special = special_kind::same;
    } else {
        return nullptr;
    }
    c.of_format();
    return cell;
}

std::unique_ptr<Cell> TovGame::of_create_cell_new_by_data(int row, int col) {
    if (level_model == nullptr || !level_model->is_inside(row, col)) return nullptr;
    auto& queues = level_model->refill_queues;
    auto queue_at = [&](int q) -> std::vector<std::int32_t>* {
        auto& matrix = queues[static_cast<std::size_t>(q)];
        if (static_cast<std::size_t>(row) >= matrix.size()) return nullptr;
        auto& line = matrix[static_cast<std::size_t>(row)];
        if (static_cast<std::size_t>(col) >= line.size()) return nullptr;
        return &line[static_cast<std::size_t>(col)];
    };
    // Later queues open every five moves; the latest open queue that still holds codes
    // serves, and the earlier ones of the cell are given up.
    const std::int64_t m = moves_used;
    int first = 0;
    if (m >= 5) first = static_cast<int>(std::min<std::int64_t>(m / 5, LevelModel::kRefillQueueCount - 1));
    for (int q = first; q >= 0; --q) {
        std::vector<std::int32_t>* queue = queue_at(q);
        if (queue == nullptr || queue->empty()) continue;
        const int code = queue->front();
        queue->erase(queue->begin());
        for (int lower = 0; lower < q; ++lower) {
            if (std::vector<std::int32_t>* l = queue_at(lower)) l->clear();
        }
        return of_create_cell_by_refill_code(code);
    }
    return nullptr;
}

std::unique_ptr<Cell> TovGame::of_create_new_cell(int row, int col) {
    if (level_model == nullptr) return nullptr;
    LevelModel& m = *level_model;
    Cell* spawner = m.cell_at(row, col);
    if (spawner == nullptr || !spawner->spawner) return nullptr;

    // Scripted drops come first. A script code that makes no cell (7, 1110, ...) is used up
    // and the spawner's other sources serve this drop.
    if (std::unique_ptr<Cell> scripted = of_create_cell_new_by_data(row, col)) return scripted;

    // Goods still needed: more than the board holds (more), or none on the board at all.
    bool more12 = false, none12 = false, more13 = false, none13 = false;
    if (level_targets != nullptr) {
        auto demand = [&m](std::int64_t need, std::int64_t done, int kind, bool& more, bool& none) {
            if (need < 1) return;
            const std::int64_t r = need - done;
            const std::int64_t c = m.of_count_symbol(kind);
            more = r > 0 && c < r;
            none = r > 0 && c == 0;
        };
        demand(level_targets->need_s12, level_targets->done_s12, cell_kind::goods_a, more12, none12);
        demand(level_targets->need_s13, level_targets->done_s13, cell_kind::goods_b, more13, none13);
    }

    const SpawnTable* table = spawn_tables[0].get();
    std::unique_ptr<Cell> cell;
    if (spawner->spawn_type != 0) {
        cell = std::make_unique<Cell>();
        const int timer = table != nullptr ? table->bomb_timer_base_number : 0;
        if (!spawner->of_create_by_new_type(m.colours, timer, more12, more13, none12, none13, *cell)) {
            return nullptr;
        }
    } else {
        if (table == nullptr) return nullptr;
        const std::int64_t left = moves_total < 1 ? kTimedLevelMovesLeft : moves_left;
        const int moves = static_cast<int>(std::clamp<std::int64_t>(left, INT_MIN, INT_MAX));
        cell = table->of_create_cell_by_new(m.colours, moves, more12, more13);
        if (cell == nullptr) return nullptr;
    }

    // Without a goods spawner the refill itself brings the goods that are missing.
    if (!m.has_goods_spawner && table != nullptr) {
        if (table->radio_fruit_12 >= 0 && none12) cell->kind = cell_kind::goods_a;
        if (table->radio_fruit_13 >= 0 && none13) cell->kind = cell_kind::goods_b;
    }

    // The targets are met and the board plays out: plain colours of all six.
    if (level_passed) {
        m.colours = 6;
        cell->kind = eng::rand() % 6;
        cell->special = special_kind::none;
        cell->of_format();
        return cell;
    }

    // Colour-repeat assist: now and then a spawner repeats its previous colour, which makes
    // matches in its column likelier. Any value outside 0..7 (a spawner starts at -1 and is
    // reset to -1 after each repeat) is no colour: the assist never hands out an empty cell.
    const std::int64_t a = refill_assist;
    if (a > 0 && eng::rand() % a == 0) {
        if (is_colour(cell->kind)) {
            if (!is_colour(spawner->last_drop_color)) {
                spawner->last_drop_color = cell->kind;
                return cell;
            }
            cell->kind = spawner->last_drop_color;
            cell->color2 = -1;
            spawner->last_drop_color = -1;
        } else {
            spawner->last_drop_color = -1;
        }
    } else {
        spawner->last_drop_color = cell->kind;
    }
    return cell;
}
