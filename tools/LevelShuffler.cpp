/*
 * Draws a new order for the level list, then copies each level file to the name of its new
 * position and records the pair of numbers in a table. The order is complete before the first copy
 * is written, and it holds every position exactly once, so no copy overwrites another.
 */
#include "tools/LevelShuffler.h"

#include <algorithm>
#include <cstdio>

#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"

namespace {

std::string four_digits(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return digits;
}

}  // namespace

std::string LevelShuffler::of_get_copy_name(int number) {
    return std::string(kFolder) + "guanqia_001_" + four_digits(number) + ".level";
}

std::vector<int> LevelShuffler::of_make_order(int count) {
    // A negative count gives an empty order.
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    if (count <= kKeptLevels) return order;

    int a = kKeptLevels;
    while (a < count) {
        // The small blocks from 120 end exactly at 1000 (44 blocks of 20), so no block straddles
        // the change of size.
        const int length = a < kLargeBlockStart ? kSmallBlock : kLargeBlock;
        std::vector<int> block;
        for (int p = a; p < a + length && p < count; ++p) block.push_back(p);
        int i = a;
        while (!block.empty()) {
            // With 120, 121 and 122 left, a draw of 7 gives 7 % 3 = 1 and picks 121. Erasing the
            // pick is what prevents duplicates.
            const std::size_t j = static_cast<std::size_t>(eng::rand()) % block.size();
            order[static_cast<std::size_t>(i)] = block[j];
            block.erase(block.begin() + static_cast<std::ptrdiff_t>(j));
            ++i;
        }
        a = i;
    }
    return order;
}

ToolReport LevelShuffler::of_shuffle_level_order(TovGame& hub) {
    ToolReport report;
    hub.of_set_level_model("001");
    std::vector<LevelEntry> entries;
    if (hub.level_list != nullptr) entries = hub.level_list->entries;
    report.levels = entries.size();

    const std::vector<int> order = of_make_order(static_cast<int>(entries.size()));
    // The copies go to a folder of their own, which a fresh writable folder lacks.
    if (!entries.empty()) report.make_folder(kFolder);
    std::string table = "new\told\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& path = entries[i].path;
        const std::string text = eng::files::read_text(eng::files::full_path(path));
        if (text.empty()) report.warnings.push_back(path + ": missing or empty level file");
        // If order[120] is 125, old level 0121 is copied to number 0126 and its row reads "0126",
        // tab, "0121".
        const int number = order[i] + 1;
        report.write(of_get_copy_name(number), text);
        table += four_digits(number) + "\t" + four_digits(static_cast<int>(i) + 1) + "\n";
    }
    // Written even for an empty list, then holding just the heading row.
    report.write(kTableFile, table);
    return report;
}
