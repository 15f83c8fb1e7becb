#pragma once
// GardenTestMap: a large test map of garden tiles over the home page, for trying out the
// scrolling of a big home garden. The layout "home_test_map_big/layer_home_garden.csb" goes
// on the home layer at z 900, its scroll view "scrollview_main" gets the visible size as its
// view, and its inner container gets 81 tiles of the one picture
// "home_test_map_big/home_background__01.png": a 9 x 9 grid of 1000-unit tiles from the top
// left, tile k (0 .. 80) centred at (500 + 1000 (k mod 9), 8500 - 1000 (k div 9)).
//
// Nothing in the game calls it: the home layer's developer entry forwards here.
#include "platform/engine/Types.h"

namespace eng {
class Node;
}

class GardenTestMap {
public:
    static constexpr const char* kLayout = "home_test_map_big/layer_home_garden.csb";
    static constexpr const char* kScrollView = "scrollview_main";
    static constexpr const char* kTilePicture = "home_test_map_big/home_background__01.png";
    static constexpr int kLayoutZ = 900;
    static constexpr int kTileZ = 1;
    static constexpr int kColumns = 9;
    static constexpr int kTiles = kColumns * kColumns;
    static constexpr float kTileSize = 1000;

    // The centre of tile k in the inner container.
    static eng::Vec2 of_get_tile_position(int k);

    // Shows the map on the home layer; returns the layout's root, null when the layout is
    // missing (nothing is added then). A missing scroll view gets no tiles; a missing
    // picture gives no tile.
    static eng::Node* of_show_garden_test(eng::Node* home_layer);
};
