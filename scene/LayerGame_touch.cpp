// LayerGame: touches on the board and the back key.
//
// The touch sequence. A touch-down on a running level goes to the board at once (moved
// false); the second touch-down on the same board cell within 0.28 s is a double tap, and a
// third starts afresh. The drag is handed to the board (moved true) once the finger has
// travelled a tenth of a cell from where it went down (measured on the screen, in 480-wide
// units), or when it is lifted before that; either ends the touch's part. Moving more than
// 0.16 of a cell from the touch-down point cancels a pending double tap. While a booster
// tutorial waits for its booster, touches are refused until the player selects it; a
// player without that booster loses the tutorial on the first touch.
#include "scene/LayerGame.h"

#include "board/PanelGame.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Events.h"
#include "platform/engine/Sprite.h"

CellPos LayerGame::BoardForwarder::of_get_touch_cell(eng::Vec2 point) {
    return layer_->panel_game ? layer_->panel_game->of_get_touch_cell(point) : kNoPos;
}

void LayerGame::BoardForwarder::do_touch_apptype_1(eng::Vec2 point, bool moved, bool tap) {
    if (layer_->panel_game) layer_->panel_game->do_touch_apptype_1(point, moved, tap);
}

eng::Vec2 LayerGame::of_board_point(const eng::Touch* touch) const {
    if (panel_game && panel_game->symbol_layer != nullptr) return panel_game->symbol_layer->touch_to_node_space(touch);
    return touch_to_node_space(touch);
}

bool LayerGame::is_on_board(CellPos cell) const {
    if (g == nullptr || !g->level_model) return false;
    return cell.row >= 0 && cell.col >= 0 && cell.row < g->level_model->rows && cell.col < g->level_model->cols;
}

bool LayerGame::on_touch_began(eng::Touch* touch, eng::Event* event) {
    // A touch that was cancelled never ended; its pending drag must not pass to this one.
    drag_pending = false;
    if (!started) return true;
    const double now = eng::clock().now();
    const eng::Vec2 point = of_board_point(touch);
    CellPos cell = touch_target->of_get_touch_cell(point);
    const bool tap = now - tap_time < kDoubleTapSeconds && is_on_board(cell) && cell == tap_cell;
    if (tap) cell = kNoCell;
    tap_cell = cell;
    tap_time = now;
    touch_point = point;
    if (!input_on) return true;

    LevelModel* model = g != nullptr ? g->level_model.get() : nullptr;
    if (model != nullptr && !model->helping_magic.empty() && g->player_items) {
        MagicTool* tool = g->player_items->of_get_magic(model->helping_magic);
        if (tool != nullptr && tool->count < 1) {
            model->helping_magic.clear();
            if (panel_game) panel_game->of_remove_help();
        } else if (tool != nullptr && !tool->selected) {
            return false;
        }
    }

    drag_pending = true;
    touch_target->do_touch_apptype_1(point, false, tap);
    return true;
}

void LayerGame::on_touch_moved(eng::Touch* touch, eng::Event* event) {
    const eng::Vec2 point = of_board_point(touch);
    const float cell_height = panel_game ? panel_game->cell_height : 0;
    if (touch_point.distance(point) > kTapCancelCells * cell_height) tap_cell = kNoCell;
    if (!drag_pending) return;
    // A screen of width 0 reports no scale; the drag is then measured unscaled.
    const float scale = g != nullptr && g->fit_scale_w > 0 ? g->fit_scale_w : 1;
    const float travelled = touch->start_location_in_view().distance(touch->location_in_view()) / scale;
    const float cell_width = panel_game ? panel_game->cell_width : 0;
    if (travelled >= kDragCells * cell_width) {
        drag_pending = false;
        touch_target->do_touch_apptype_1(point, true, false);
    }
}

void LayerGame::on_touch_ended(eng::Touch* touch, eng::Event* event) {
    if (!drag_pending) return;
    drag_pending = false;
    touch_target->do_touch_apptype_1(of_board_point(touch), true, false);
}

void LayerGame::on_key_released(eng::KeyCode code, eng::Event* event) { onKey(code); }

void LayerGame::onKey(eng::KeyCode code) {
    if ((code == eng::KeyCode::back || code == eng::KeyCode::backspace) && input_on) do_pause();
}
