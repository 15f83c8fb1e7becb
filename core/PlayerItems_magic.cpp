/*
 * Looks up and spends boosters, and applies a level's text to them. of_set_level_config must run
 * for a level before has_magic_selected means anything for it, because it clears the selections
 * and allowances of the level before. It ends by reading the charge settings, where raw numbers
 * are taken first and then corrected together, since the tool decides which colour is valid.
 */
#include <algorithm>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/engine/Random.h"

MagicTool* PlayerItems::of_get_magic(const std::string& name) {
    for (auto& tool : magic_tools)
        if (tool->name == name) return tool.get();
    // Callers pass names from level files and award tables; an unknown one falls back to the
    // first booster rather than leaving them without a record.
    return magic_tools.empty() ? nullptr : magic_tools.front().get();
}

bool PlayerItems::of_use_magic(const std::string& name) {
    MagicTool* tool = of_get_magic(name);
    if (!tool || tool->count <= 0) return false;
    // Saved before the use is reported, so the stored count does not depend on there being a
    // tracker.
    tool->count -= 1;
    of_save();
    if (tov_game && tov_game->event_tracker) tov_game->event_tracker->of_add_magic_used(name);
    return true;
}

bool PlayerItems::has_magic_selected() const {
    return std::any_of(magic_tools.begin(), magic_tools.end(), [](const auto& tool) {
        return tool->selected && tool->allowed_in_game;
    });
}

void PlayerItems::of_set_level_config(const std::string& level_text) {
    // A missing key and an empty value both bring in the default list. A level that allows no
    // booster needs a text containing none of the names, such as "none".
    std::string select = TF::key_format(level_text, "magic_select");
    if (select.empty()) select = "beforelineline,beforesame,beforebombbomb";
    std::string gaming = TF::key_format(level_text, "magic_gaming");
    if (gaming.empty()) gaming = "hammer,bomb";
    for (auto& tool : magic_tools) {
        tool->selected = false;
        tool->allowed_in_game = false;
        tool->allowed_before_level = false;
        tool->button = nullptr;  // the previous screen's buttons are gone
        // A plain substring test, as level files were written against it: "bomb" is also
        // allowed by "beforebombbomb", "same" by "beforesame".
        tool->allowed_before_level = select.find(tool->name) != std::string::npos;
        tool->allowed_in_game = gaming.find(tool->name) != std::string::npos;
    }
    of_init_magic_charge(level_text);
}

void PlayerItems::of_init_magic_charge(const std::string& level_text) {
    // Charging is on unless the value is exactly "false"; a missing key leaves it on.
    charge_enabled = TF::key_format(level_text, "magic_charge_use") != "false";
    charge_need = TF::leading_int(TF::key(level_text, "magic_charge_need"));
    charge_tool = TF::leading_int(TF::key(level_text, "magic_charge_tool"));
    charge_price = TF::leading_int(TF::key(level_text, "magic_charge_price"));
    std::string color = TF::key_format(level_text, "magic_charge_color");
    if (!color.empty()) {
        charge_color = TF::leading_int(color);
    } else {
        // The clamp also keeps the remainder below from dividing by zero. A count read as 0
        // becomes 3, so the colour is drawn from three values.
        int colours = std::clamp(TF::leading_int(TF::key(level_text, "color_count")), 3, 8);
        charge_color = eng::rand() % colours;
    }
    charge_count = 0;

    if (charge_need <= 0) charge_need = 150;
    // Leaves 1, 2, 4, 5, 6 and 7; everything else becomes 5. This has to precede the colour rule,
    // which depends on the final tool.
    if (charge_tool == 3 || charge_tool < 1 || charge_tool > 7) charge_tool = 5;
    if (charge_price <= 0) charge_price = 100;
    charge_color = std::clamp(charge_color, 0, 7);
    // Comes after the clamp, which would turn 8 back into 7. Tool 3 with colour 2, for example,
    // ends as tool 5 with colour 8.
    if (charge_tool == 5 || charge_tool == 7) charge_color = 8;
}
