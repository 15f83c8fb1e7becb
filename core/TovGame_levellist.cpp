// TovGame: choosing the level set.
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "level/LevelList.h"

void TovGame::of_set_level_model(const std::string& id) {
    level_model_id = id;
    level_list = std::make_unique<LevelList>(id);
    level_list->of_init_from_asset();
    level_list->of_load_progress();
    // Only a placeholder until the first level start picks the level to play.
    const int passed = level_list->of_get_last_passed();
    level = passed >= 0 ? passed - 1 : 1;
    // Live events: the achievements reload their ladders for the reached level.
    if (achievements) achievements->of_load_all(level_list->of_get_last_unlocked() + 1);
}
