// Award text: the one form in which every reward travels. Entries are separated by ";", each
// a name and a whole count separated by ",":
//   "coin_big" / "coin_normal" / "coin_little"   coins + n (they differ only in their picture)
//   a booster name                               that booster's count + n
//   "life_unlimited"                             n hours of unlimited lives, lives filled up
//   "life_one"                                   lives + n, never above max_lives
// Names are compared whole and case-sensitive; anything else is skipped.
#include <algorithm>
#include <climits>

#include "base/TF.h"
#include "core/PlayerItems.h"

namespace {

std::int64_t add_capped(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;  // b is never negative here
}

bool is_booster_name(const std::string& name) {
    return name == "hammer" || name == "bomb" || name == "same" || name == "beforelineline" ||
           name == "beforesame" || name == "beforebombbomb";
}

}  // namespace

void PlayerItems::of_award_by_string(const std::string& text) {
    for (const std::string& entry : TF::spilt(text, ";")) {
        if (entry.empty()) continue;
        std::vector<std::string> parts = TF::spilt(entry, ",");
        if (parts.size() != 2) continue;
        const std::string& name = parts[0];
        const std::int64_t n = std::max<std::int64_t>(TF::leading_long(parts[1]), 0);

        if (name == "coin_big" || name == "coin_normal" || name == "coin_little") {
            coins = add_capped(coins, n);
        } else if (is_booster_name(name)) {
            // Looked up by exact name here: of_get_magic's fall-back to the first record must
            // not turn a booster award into hammers.
            for (auto& tool : magic_tools)
                if (tool->name == name) tool->count = add_capped(tool->count, n);
        } else if (name == "life_unlimited") {
            of_add_life_free(n);
        } else if (name == "life_one") {
            // Also lowers a count above the maximum (from earlier awards) to the maximum.
            lives = std::min(add_capped(lives, n), max_lives);
        }
    }
    of_save();
}
