// The garden test map on the home layer: its tiles' places, the layout and the 81 tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TUI.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/scene/SceneDialogFixture.h"
#include "tools/GardenTestMap.h"

namespace {

TEST(GardenTestMapTiles, NineByNineFromTheTopLeft) {
    struct Case {
        int k;
        float x, y;
    };
    // Tile k sits in column k % 9 and row k / 9, counted from the top: x = 500 + 1000 * column, y
    // = 8500 - 1000 * row. Tile 40 is column 4 of row 4, so (4500, 4500); tile 72 starts row 8, so
    // (500, 500).
    const Case cases[] = {{0, 500, 8500}, {1, 1500, 8500}, {8, 8500, 8500}, {9, 500, 7500},
                          {40, 4500, 4500}, {72, 500, 500}, {80, 8500, 500}};
    for (const Case& c : cases) {
        const eng::Vec2 p = GardenTestMap::of_get_tile_position(c.k);
        EXPECT_EQ(p.x, c.x) << c.k;
        EXPECT_EQ(p.y, c.y) << c.k;
    }
}

using GardenTestMapTest = scenetest::SceneDialogTest;

TEST_F(GardenTestMapTest, TheGardenMapGoesOnTheHomeLayerWithItsEightyOneTiles) {
    eng::Node* root = GardenTestMap::of_show_garden_test(layer);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), layer);
    EXPECT_EQ(root->local_z(), GardenTestMap::kLayoutZ);
    EXPECT_EQ(root->position().x, 0);
    EXPECT_EQ(root->position().y, 0);
    auto* scroll = eng::as<eng::ui::ScrollView>(TUI::of_find_by_name(root, GardenTestMap::kScrollView));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->view_size().width, 1080);
    EXPECT_EQ(scroll->view_size().height, 1920);

    // Tiles are told apart from the container's other children by their picture.
    std::vector<const eng::Sprite*> tiles;
    for (const eng::Node* child : scroll->inner_container()->children())
        if (auto* sprite = eng::as<eng::Sprite>(child); sprite && sprite->file_name() == GardenTestMap::kTilePicture)
            tiles.push_back(sprite);
    ASSERT_EQ(tiles.size(), 81u);
    // Child order has to be tile order: all tiles share one z, and the k-th sprite found is
    // compared with the place of tile k.
    for (int k = 0; k < 81; ++k) {
        const eng::Sprite* tile = tiles[static_cast<std::size_t>(k)];
        EXPECT_EQ(tile->local_z(), GardenTestMap::kTileZ);
        EXPECT_EQ(tile->position().x, GardenTestMap::of_get_tile_position(k).x) << k;
        EXPECT_EQ(tile->position().y, GardenTestMap::of_get_tile_position(k).y) << k;
        EXPECT_EQ(tile->content_size().width, 1000) << k;
    }
    // Fixed numbers for tile 80, so that this check does not lean on of_get_tile_position.
    EXPECT_EQ(tiles.back()->position().x, 8500);
    EXPECT_EQ(tiles.back()->position().y, 500);
}

TEST_F(GardenTestMapTest, NoGardenMapWithoutItsLayout) {
    EXPECT_EQ(GardenTestMap::of_show_garden_test(nullptr), nullptr);
    // Text that is no JSON stands in the layout's place; the unchanged child count then shows that
    // the failed call left nothing on the layer.
    write_asset(std::string(GardenTestMap::kLayout) + ".json", "not a layout");
    const std::size_t children = layer->children().size();
    EXPECT_EQ(GardenTestMap::of_show_garden_test(layer), nullptr);
    EXPECT_EQ(layer->children().size(), children);
}

}  // namespace
