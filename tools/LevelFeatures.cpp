/*
 * Writes one text line for every level in the list of set "001", telling its moves, time, targets
 * and the kinds of pieces found on it. The hub does the loading: each level is started in turn,
 * and the line is then read from the hub's level model, targets and first spawn table. Cells and
 * refill settings feed one comma-framed word list through a shared helper that skips what the list
 * already holds. The lines are gathered in memory and handed to the report in one write at the
 * end.
 */
#include "tools/LevelFeatures.h"

#include <cstddef>

#include "core/TovGame.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "rules/LevelTargets.h"

namespace {

// The number becomes part of the word, so oil of strength 1 and of strength 2 are listed as "oil1"
// and "oil2".
void add_numbered(std::string& list, const char* word, int n) {
    LevelFeatures::of_add_unique_item(list, word + std::to_string(n));
}

// The checks are independent, so one cell can add several words, such as a lock, a road and a bar.
void add_cell_features(std::string& list, const Cell& c) {
    auto add = [&list](const char* word) { LevelFeatures::of_add_unique_item(list, word); };

    if (c.oil > 0) add_numbered(list, "oil", c.oil);
    if (c.jelly > 0) add_numbered(list, "jelly", c.jelly);
    if (c.lock > 0) add_numbered(list, "lock", c.lock);
    if (c.moveoil > 0) add_numbered(list, "moveoil", c.moveoil);
    if (c.have_chocolate > 0) add("havechocolate");
    if (c.have_tool > 0) add("havetool");
    // This field is text, and "0" stands for none.
    if (c.have_obstacle != "0") add("haveobstacle");
    if (c.wind > 0) add("wind");
    // Colour 0 counts as a colour; only negative values mean there is none.
    if (c.color2 >= 0) add("color2");

    if (c.kind == cell_kind::obstacle) {
        switch (c.sub_kind) {
            case obstacle_kind::stone: add_numbered(list, "stone", c.hp); break;
            // Of the cake kinds only the two "first" ones add a word; kinds not named here fall to
            // the default and add nothing.
            case obstacle_kind::cake_a_first: add("pie3"); break;
            case obstacle_kind::cake_b_first: add("pie5"); break;
            case obstacle_kind::factory: add("factory"); break;
            case obstacle_kind::charge: add("chargetool"); break;
            case obstacle_kind::firefly: add("firefly"); break;
            case obstacle_kind::hard_stone: add_numbered(list, "hardstone", c.hp); break;
            default: break;
        }
    }
    if (c.kind == cell_kind::chocolate) add_numbered(list, "chocolate", c.chocolate);
    if (c.kind == cell_kind::stone) {
        if (c.stone_variant == stone_variant::move_stone) add_numbered(list, "movestone", c.stone_hp);
        if (c.stone_variant == stone_variant::ghost) add("ghost");
        if (c.stone_variant == stone_variant::move_static) add_numbered(list, "staticmovestone", c.stone_hp);
    }

    if (c.road) add("road");
    // "from" marks a cell that is refilled through a feed link of the level section "from"
    // (a portal's exit, which spawns like a spawner), not the ordinary spawners, which every
    // level has along its top, and not the cell the link takes its items from.
    if (c.portal_in) add("from");
    if (c.bar_top || c.bar_left || c.bar_right || c.bar_bottom) add("bar");

    // The output words differ from the constants in places: fish is listed as "butterfly" and
    // lucky as "luck".
    switch (c.special) {
        case special_kind::fish: add("butterfly"); break;
        case special_kind::wheel: add("wheel"); break;
        case special_kind::add_moves: add("add5move"); break;
        case special_kind::timer_bomb: add("timerbomb"); break;
        case special_kind::egg: add("egg"); break;
        case special_kind::lucky: add("luck"); break;
        default: break;
    }
}

// Only whether a setting is above zero matters; its size is not listed. The words match those of
// the cells, so a thing both on the board and in the refill is not added twice.
void add_refill_features(std::string& list, const SpawnTable& t) {
    auto add_if = [&list](bool on, const char* word) {
        if (on) LevelFeatures::of_add_unique_item(list, word);
    };
    add_if(t.radio_chocolate_1 > 0, "chocolate1");
    add_if(t.radio_chocolate_2 > 0, "chocolate2");
    // All seven timer lengths share one word.
    add_if(t.radio_bomb_timer_5 > 0 || t.radio_bomb_timer_7 > 0 || t.radio_bomb_timer_9 > 0 ||
               t.radio_bomb_timer_12 > 0 || t.radio_bomb_timer_15 > 0 || t.radio_bomb_timer_20 > 0 ||
               t.radio_bomb_timer_30 > 0,
           "timerbomb");
    add_if(t.radio_lock_1 > 0, "lock1");
    add_if(t.radio_lock_2 > 0, "lock2");
    add_if(t.radio_oil_1 > 0, "oil1");
    add_if(t.radio_oil_2 > 0, "oil2");
    add_if(t.radio_move_stone_1 > 0, "movestone1");
    add_if(t.radio_move_stone_2 > 0, "movestone2");
    add_if(t.radio_stone_1 > 0, "stone1");
    add_if(t.radio_stone_2 > 0, "stone2");
    add_if(t.radio_stone_3 > 0, "stone3");
    add_if(t.radio_stone_4 > 0, "stone4");
    add_if(t.radio_stone_5 > 0, "stone5");
    add_if(t.radio_tool_6 > 0, "butterfly");
    add_if(t.radio_tool_7 > 0, "wheel");
    add_if(t.radio_tool_8 > 0, "add5second");
    add_if(t.radio_tool_9 > 0, "add5move");
    add_if(t.radio_tool_11 > 0, "egg");
    add_if(t.radio_tool_12 > 0, "luck");
    add_if(t.radio_color2 > 0, "color2");
}

}  // namespace

void LevelFeatures::of_add_unique_item(std::string& list, const std::string& item) {
    if (item.empty()) return;
    if (list.find(item) != std::string::npos) return;
    // Each item brings both its commas, so two items read ",oil1,,jelly2,".
    list += "," + item + ",";
}

// Words stand in order of first sighting: the board row by row from row 0, then the refill. A null
// cell or a null table is passed over.
std::string LevelFeatures::of_get_level_features(const LevelModel& model, const SpawnTable* radio) {
    std::string list;
    for (int row = 0; row < model.rows; ++row) {
        for (int col = 0; col < model.cols; ++col) {
            if (const Cell* c = model.cell_at(row, col)) add_cell_features(list, *c);
        }
    }
    if (radio != nullptr) add_refill_features(list, *radio);
    return list;
}

// The fields are path, moves and time, targets, features, parted by colons. With 20 moves, no
// time, no targets and one oil the line is "path:20,0::,oil1,". The hub must already have this
// entry's level started.
std::string LevelFeatures::of_get_level_line(const TovGame& hub, const LevelEntry& entry) {
    std::string line = entry.path + ":";
    line += std::to_string(hub.moves_total) + "," + std::to_string(hub.time_total) + ":";
    if (hub.level_targets != nullptr) {
        // Targets are appended directly, so a picture used by two targets appears twice.
        for (const TargetItem& item : hub.level_targets->target_list) line += "," + item.picture + ",";
    }
    line += ":";
    if (hub.level_model != nullptr) line += of_get_level_features(*hub.level_model, hub.spawn_tables[0].get());
    line += "\n";
    return line;
}

ToolReport LevelFeatures::of_dump_level_features(TovGame& hub) {
    ToolReport report;
    hub.of_set_level_model("001");
    std::string out;
    // Without a list the report still gets its file, empty, with no levels counted.
    if (hub.level_list != nullptr) {
        // A copy: the list is the hub's, and nothing here may depend on it staying put.
        const std::vector<LevelEntry> entries = hub.level_list->entries;
        report.levels = entries.size();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // A level that does not start leaves the previous level in the hub; its numbers
            // must not be listed under this level's path.
            if (hub.of_start(static_cast<int>(i)) != 1) {
                // The failed level keeps a line of its own, so the file has one line per list
                // entry, in list order.
                out += entries[i].path + ":" + kNotStarted + "\n";
                report.warnings.push_back(entries[i].path + ": the level did not start");
                continue;
            }
            // Read before the next start replaces the level in the hub.
            out += of_get_level_line(hub, entries[i]);
        }
    }
    report.write(kOutputFile, out);
    return report;
}
