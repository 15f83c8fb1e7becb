// PanelGame: the board decoration drawn under the pieces.
//
// For now only the scale and cell size the decoration works with are set; no tile, frame
// piece, wall, door, road or footcloth node is made yet.
#include "board/PanelGame.h"

void PanelGame::of_create_map() {
    map_scale = {cell_width / 128, cell_height / 128};
    map_cell_size = {cell_width, cell_height};
}

void PanelGame::of_init_footcloth() {}

eng::Sprite* PanelGame::of_create_map_sprite(const std::string& frame) { return nullptr; }

void PanelGame::of_create_map_road_cell_new(CellPos previous, CellPos point, CellPos next) {}
