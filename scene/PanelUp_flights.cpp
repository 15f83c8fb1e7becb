// PanelUp: target and coin flights.
// SHELL: nothing flies yet; the top-panel work fills these bodies.
#include "scene/PanelUp.h"

std::vector<std::string> PanelUp::of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                                    const Cell* cell) {
    return {};
}

void PanelUp::of_play_coin_add(int row, int col, int count) {}

void PanelUp::of_play_coin_add_one(int row, int col, int index) {}

void PanelUp::on_coin_arrived() {}
