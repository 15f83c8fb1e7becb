// LevelModel: board counts for the targets that the level start counts on the board.
#include "level/LevelModel.h"

namespace {

// Counts (or sums) `value` over every position's cell chosen by `pick`.
template <typename Pick, typename Value>
std::int32_t count_cells(const LevelModel& model, Pick pick, Value value) {
    // A null cell from pick is passed over. The value is added as it is, so a function giving 1 or
    // 0 counts cells, while one giving hit points sums them.
    std::int32_t total = 0;
    for (std::int32_t r = 0; r < model.rows; ++r) {
        for (std::int32_t c = 0; c < model.cols; ++c) {
            const Cell* cell = pick(r, c);
            if (cell != nullptr) total += value(*cell);
        }
    }
    return total;
}

}  // namespace

// Counts cells and not layers: jelly of 3 on one cell adds 1.
std::int32_t LevelModel::of_count_jelly() const {
    return count_cells(*this, [this](int r, int c) { return cell_at(r, c); },
                       [](const Cell& cell) { return cell.is_board() && cell.jelly >= 1 ? 1 : 0; });
}

// A bear is counted through its origin cell, so one that covers 2 by 3 cells adds 1 and not 6.
std::int32_t LevelModel::of_count_jelly_bear() const {
    return count_cells(*this, [this](int r, int c) { return cell_at(r, c); },
                       [](const Cell& cell) { return cell.is_board() && cell.bear_origin_flag == 1 ? 1 : 0; });
}

std::int32_t LevelModel::of_count_footcloth_need() const {
    // Footcloth must cover the whole board once a level has any.
    const std::int32_t seeded =
        count_cells(*this, [this](int r, int c) { return cell_at(r, c); },
                    [](const Cell& cell) { return cell.is_board() && cell.footcloth == 1 ? 1 : 0; });
    // The starting cloth only switches the target on; its size does not matter. With 60 board
    // cells and 4 of them seeded the need is 60, and with none seeded it is 0.
    if (seeded == 0) return 0;
    return count_cells(*this, [this](int r, int c) { return cell_at(r, c); },
                       [](const Cell& cell) { return cell.is_board() ? 1 : 0; });
}

// Takes the same board cells as the need, so on a seeded board the two are equal once no board
// cell has footcloth 0. Any value other than 0 counts here, while the seed test asks for exactly
// 1.
std::int32_t LevelModel::of_count_footcloth_done() const {
    return count_cells(*this, [this](int r, int c) { return cell_at(r, c); },
                       [](const Cell& cell) { return cell.is_board() && cell.footcloth != 0 ? 1 : 0; });
}

// Unlike the automatic counts below, this one has no tag to switch it on: out is overwritten on
// each call, also with 0 when no cell has the type.
std::int32_t LevelModel::of_cal_target_collect(std::int32_t type, std::int64_t& out) const {
    const std::int32_t n =
        count_cells(*this, [this](int r, int c) { return effective_cell(r, c); },
                    [type](const Cell& cell) { return cell.is_board() && cell.collect_type == type ? 1 : 0; });
    out = n;
    return n;
}

namespace {

// One automatic count: only a level text holding the tag replaces the need read from its key.
template <typename Value>
std::int32_t auto_count(const LevelModel& model, const std::string& level_text, const char* tag, std::int64_t& out,
                        Value value) {
    // Without the tag out keeps the value it had. The returned 0 therefore does not tell a missing
    // tag from a count of zero; in the second case out is set to 0 as well. The tag is matched
    // exactly, brackets included, anywhere in the text.
    if (level_text.find(tag) == std::string::npos) return 0;
    // The board test is made here for all automatic counts, so the value functions below look only
    // at the cell's contents. They read the cell through effective_cell, not the cell_at used by
    // the jelly and footcloth counts.
    const std::int32_t n = count_cells(
        model, [&model](int r, int c) { return model.effective_cell(r, c); },
        [&value](const Cell& cell) { return cell.is_board() ? value(cell) : 0; });
    out = n;
    return n;
}

// The kind is checked along with the sub kind, so a sub_kind value on a cell of another kind is
// not counted.
int obstacle_of(const Cell& cell, int sub_kind) {
    return cell.kind == cell_kind::obstacle && cell.sub_kind == sub_kind ? 1 : 0;
}

// Does the same for the stone family, where stone_variant tells the members apart. It does not
// look at stone_hp.
int stone_of(const Cell& cell, int variant) {
    return cell.kind == cell_kind::stone && cell.stone_variant == variant ? 1 : 0;
}

}  // namespace

std::int32_t LevelModel::of_cal_target_stone_0(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_stone_0_auto]", out,
                      [](const Cell& c) { return obstacle_of(c, obstacle_kind::stone); });
}

std::int32_t LevelModel::of_cal_target_stone_1(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_stone_1_auto]", out,
                      [](const Cell& c) { return obstacle_of(c, obstacle_kind::stone_oil); });
}

// Counts only cells with the first sub kind, which of_mark_stone_square takes as the corner of a
// 2x2 square. A cake whose other cells carry later sub kinds thus adds 1 and not 4.
std::int32_t LevelModel::of_cal_target_stone_10(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_stone_10_auto]", out,
                      [](const Cell& c) { return obstacle_of(c, obstacle_kind::cake_a_first); });
}

// Follows the same corner rule as the count above, for the second cake family.
std::int32_t LevelModel::of_cal_target_stone_20(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_stone_20_auto]", out,
                      [](const Cell& c) { return obstacle_of(c, obstacle_kind::cake_b_first); });
}

std::int32_t LevelModel::of_cal_target_movestone(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_movestone_auto]", out,
                      [](const Cell& c) { return stone_of(c, stone_variant::move_stone); });
}

// Both the kind and a chocolate value of at least 1 are needed, the same test as the chocolate
// step of of_is_target_area.
std::int32_t LevelModel::of_cal_target_chocolate(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_chocolate_auto]", out,
                      [](const Cell& c) { return c.kind == cell_kind::chocolate && c.chocolate >= 1 ? 1 : 0; });
}

// A lock counts whatever the cell holds. Two locked cells with values 1 and 3 give 2, since layers
// are not summed.
std::int32_t LevelModel::of_cal_target_lock(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_lock_auto]", out, [](const Cell& c) { return c.lock >= 1 ? 1 : 0; });
}

// Counts oiled cells of whatever kind, once each; a cell that is both locked and oiled adds to
// both targets.
std::int32_t LevelModel::of_cal_target_oil(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_oil_auto]", out, [](const Cell& c) { return c.oil >= 1 ? 1 : 0; });
}

// The one automatic count that sums hit points: fireflies with hp 3 and 2 give a need of 5, so
// this target is measured in hits and not in cells.
std::int32_t LevelModel::of_cal_target_firefly(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_firefly_auto]", out,
                      [](const Cell& c) { return obstacle_of(c, obstacle_kind::firefly) ? c.hp : 0; });
}

std::int32_t LevelModel::of_cal_target_move_static_stone(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_move_static_stone_auto]", out,
                      [](const Cell& c) { return stone_of(c, stone_variant::move_static); });
}

std::int32_t LevelModel::of_cal_target_hard_move_stone(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_hard_move_stone_auto]", out,
                      [](const Cell& c) { return stone_of(c, stone_variant::hard_move); });
}

std::int32_t LevelModel::of_cal_target_hardstone1(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_hardstone1_auto]", out,
                      [](const Cell& c) { return obstacle_of(c, obstacle_kind::hard_stone); });
}

// Bottles count at whatever stone_hp they have, although of_is_target_area makes them an aim only
// at 1.
std::int32_t LevelModel::of_cal_target_bottle(const std::string& text, std::int64_t& out) const {
    return auto_count(*this, text, "[target_bottle_auto]", out, [](const Cell& c) { return c.is_bottle() ? 1 : 0; });
}
