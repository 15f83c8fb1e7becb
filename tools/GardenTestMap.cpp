/*
 * Builds the garden map from its layout, hangs it on the home layer and fills the scroll view's
 * inner container with a square grid of one repeated picture.
 */
#include "tools/GardenTestMap.h"

#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScrollView.h"

eng::Vec2 GardenTestMap::of_get_tile_position(int k) {
    // Half a tile turns a corner into a centre. With y growing upwards, tile 10 is in column 1 of
    // the second row: x = 500 + 1000, y = 8500 - 1000.
    const float half = kTileSize / 2;
    const float top = kTileSize * kColumns - half;
    return {half + kTileSize * static_cast<float>(k % kColumns), top - kTileSize * static_cast<float>(k / kColumns)};
}

eng::Node* GardenTestMap::of_show_garden_test(eng::Node* home_layer) {
    if (home_layer == nullptr) return nullptr;
    eng::Node* root = eng::ui::LayoutReader::create_node(kLayout);
    if (root == nullptr) return nullptr;
    root->set_position(0, 0);
    home_layer->add_child(root, kLayoutZ);

    auto* scroll = eng::as<eng::ui::ScrollView>(TUI::of_find_by_name(root, kScrollView));
    // The layout is already on the layer here, so it is returned without tiles.
    if (scroll == nullptr) return root;
    // The hub's visible size; the engine's while the hub has none yet.
    const eng::Size visible = g != nullptr && g->visible_size.width >= 1 && g->visible_size.height >= 1
                                  ? eng::Size{g->visible_size.width, g->visible_size.height}
                                  : eng::director().visible_size();
    scroll->set_content_size(visible);
    for (int k = 0; k < kTiles; ++k) {
        const eng::Vec2 p = of_get_tile_position(k);
        TUI::of_create_sprite_by_position(scroll->inner_container(), p.x, p.y, kTilePicture, kTileZ);
    }
    return root;
}
