// PanelGame: the cell view, rebuilding the sprites of one cell from its Cell.
//
// For now the rebuild places the piece only: the old piece goes at once, and a cell holding
// an item gets one SymbolSprite of the item's picture at the cell's centre. Jelly, bears,
// covers, overlays, wind and the multi-cell obstacles' decorations are not drawn yet; the
// other operations of this role change nothing yet.
#include <string>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/EventTracker.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Sprite.h"

void PanelGame::of_init_symbol_single(int row, int col) {
    const LevelModel* m = model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !cell->is_board()) return;
    if (static_cast<std::size_t>(row) >= symbol_sprites.size() ||
        static_cast<std::size_t>(col) >= symbol_sprites[static_cast<std::size_t>(row)].size())
        return;
    SymbolSprite*& slot = symbol_sprites[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];

    if (slot) {
        slot->remove_from_parent();
        slot = nullptr;
    }
    if (cell->kind < 0) return;

    std::string frame = cell->of_get_tex_file_symbol(g && g->use_line_movie);
    if (frame.size() < 3) {
        frame = kLayerFrame;
        if (!symbol_error_tracked) {
            symbol_error_tracked = true;
            if (g && g->event_tracker)
                g->event_tracker->of_track_error_event("of_init_symbol_single error_level:" + std::to_string(g->level));
        }
    } else if (frame.size() > 3 && !cell->of_get_special_name().empty()) {
        // The special is drawn by its skeleton over the empty frame.
        frame = kLayerFrame;
    }

    SymbolSprite* piece = SymbolSprite::createWithSpriteFrameName(frame, this);
    if (!piece) return;
    piece->frame_name = frame;
    piece->kind = cell->kind;
    piece->sub_kind = cell->sub_kind;
    piece->special = cell->special;
    piece->set_position(cell_center(row, col));
    piece->set_scale(sprite_scale.x, sprite_scale.y);
    if (cell->kind == cell_kind::obstacle)
        obstacle_layer->add_child(piece, -1);
    else
        symbol_layer->add_child(piece, 1);
    slot = piece;
}

void PanelGame::of_reset_wind_single(int row, int col) {}

void PanelGame::of_big_symbol_ui_refresh(int row, int col, const Cell& cell, SymbolSprite* sprite) {}

void PanelGame::of_covering_ui_refresh(int row, int col, bool animate) {}

void PanelGame::of_bigstone_ui_refresh(int row, int col, bool animate) {}
