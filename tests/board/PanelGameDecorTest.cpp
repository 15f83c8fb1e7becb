// The board decoration on a built board: one node per piece of BoardDecor's list on its
// layer, the exit markers' pulse on the virtual clock, the footcloth nodes, the geometry dump
// behind its debug setting, and every level of the shipped set decorated from the shipped art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/BoardDecor.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace {

using boardtest::full;
using boardtest::level_text;
using boardtest::section;

class PanelGameDecorTest : public testsupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        saved_dump_ = g->dump_map_position;
        g->dump_map_position = false;
    }
    void TearDown() override {
        g->dump_map_position = saved_dump_;
        BoardFixture::TearDown();
    }

    static DecorGeometry geometry(const PanelGame& b) { return {b.cell_width, b.cell_height}; }

    // The decoration of the current level as the board lays it out.
    static std::vector<DecorPiece> pieces(const PanelGame& b) {
        return BoardDecor::of_create_map(*g->level_model, geometry(b), BoardDecor::wants_goods(g->level_targets.get()));
    }

    // The children of a layer that show a decoration frame or layout, in child order (the
    // layers the decoration shares also hold pieces and their covers).
    static std::vector<eng::Node*> decor_nodes(eng::Node* layer) {
        std::set<std::string> frames;
        for (const std::string& f : BoardDecor::frames()) frames.insert(f);
        std::set<std::string> roots;
        for (const std::string& l : BoardDecor::layouts()) roots.insert(std::filesystem::path(l).stem().string());
        std::vector<eng::Node*> out;
        for (eng::Node* child : layer->children()) {
            if (eng::is<SymbolSprite>(child)) continue;
            const auto* sprite = eng::as<eng::Sprite>(child);
            if ((sprite && frames.count(sprite->frame_name())) || roots.count(child->name())) out.push_back(child);
        }
        return out;
    }

    // The pieces of one layer in the order the layer keeps its children: by z, then as added.
    static std::vector<DecorPiece> on_layer(const std::vector<DecorPiece>& all, DecorLayer layer) {
        std::vector<DecorPiece> out;
        for (const DecorPiece& p : all)
            if (p.layer == layer) out.push_back(p);
        std::stable_sort(out.begin(), out.end(), [](const DecorPiece& a, const DecorPiece& b) { return a.z < b.z; });
        return out;
    }

    // The node shows the piece: the frame (or the layout's root), where, how turned and scaled.
    static void expect_node_shows(eng::Node* node, const DecorPiece& p) {
        SCOPED_TRACE(p.picture);
        if (p.kind == DecorKind::sprite) {
            auto* sprite = eng::as<eng::Sprite>(node);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->frame_name(), p.picture);
            EXPECT_EQ(sprite->anchor(), p.anchor);
        } else {
            const std::string base = std::filesystem::path(p.picture).stem().string();
            EXPECT_EQ(node->name(), base);
        }
        EXPECT_FLOAT_EQ(node->position().x, p.position.x);
        EXPECT_FLOAT_EQ(node->position().y, p.position.y);
        EXPECT_FLOAT_EQ(node->rotation(), p.rotation);
        EXPECT_FLOAT_EQ(node->scale_x(), p.scale.x);
        EXPECT_FLOAT_EQ(node->scale_y(), p.scale.y);
        EXPECT_EQ(node->local_z(), p.z);
    }

    // Every decoration node of every layer shows its piece, and there is no other.
    void expect_layers_show(PanelGame& b, const std::vector<DecorPiece>& all) {
        const std::pair<DecorLayer, eng::Node*> layers[] = {
            {DecorLayer::tile, b.tile_layer},         {DecorLayer::road, b.road_layer},
            {DecorLayer::obstacle, b.obstacle_layer}, {DecorLayer::symbol, b.symbol_layer},
            {DecorLayer::effect, b.effect_layer},
        };
        for (const auto& [layer, node] : layers) {
            SCOPED_TRACE("layer " + std::to_string(static_cast<int>(layer)));
            const std::vector<DecorPiece> want = on_layer(all, layer);
            const std::vector<eng::Node*> have = decor_nodes(node);
            ASSERT_EQ(have.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) expect_node_shows(have[i], want[i]);
        }
    }

    std::string dump_path() const {
        return writable_file(std::string(PanelGame::kMapDumpFolder) + "/" + PanelGame::kMapDumpFile);
    }

    bool saved_dump_ = false;
};

// A 4 x 4 board with a bit of everything: an empty corner, walls, a feed link over an empty
// cell, a closed road, exits, footcloth, and goods among the targets.
std::string everything_level() {
    const std::string screen = section("bar", "1,0,1,1\n1,0,2,0") + section("from", "3,3:1,3") +
                               section("road", "2,0,2,1,3,1,3,0") + section("exit", "0,1\n0,2") +
                               section("footcloth", "1000\n0000\n0100\n0010");
    return "[target_s12]2[target_s12]" + level_text({"1111", "1110", "1111", "0111"}, screen);
}

TEST_F(PanelGameDecorTest, TheBoardAddsOneNodePerPieceOnItsLayer) {
    use_level_text(everything_level());
    PanelGame& b = build_board(480);
    ASSERT_FLOAT_EQ(b.cell_width, 120);
    EXPECT_FLOAT_EQ(b.map_scale.x, 120.0f / 128);
    EXPECT_FLOAT_EQ(b.map_scale.y, 120.0f / 128);
    EXPECT_FLOAT_EQ(b.map_cell_size.x, 120);
    EXPECT_FLOAT_EQ(b.map_cell_size.y, 120);

    const std::vector<DecorPiece> all = pieces(b);
    // The shape gives each sort of piece, so every layer is checked with something on it.
    for (const char* picture : {BoardDecor::kWallRight, BoardDecor::kWallTop, BoardDecor::kDoorFront,
                                BoardDecor::kDoorBehind, BoardDecor::kRoadCorner, BoardDecor::kExit}) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const DecorPiece& p) { return p.picture == picture; }))
            << picture;
    }
    expect_layers_show(b, all);
}

TEST_F(PanelGameDecorTest, AddingARoadTileByHandPutsItOnTheRoadLayer) {
    use_level_text(level_text(full(4, 3)));
    PanelGame& b = build_board(480);
    ASSERT_EQ(b.road_layer->child_count(), 0u);
    b.of_create_map_road_cell_new({1, 0}, {1, 1}, {2, 1});
    ASSERT_EQ(b.road_layer->child_count(), 1u);
    expect_node_shows(b.road_layer->children()[0],
                      BoardDecor::of_create_map_road_cell_new({1, 0}, {1, 1}, {2, 1}, geometry(b)));
}

TEST_F(PanelGameDecorTest, AFramePieceIsASpriteAtTheMapScaleOnTheTileLayer) {
    use_level_text(level_text(full(4, 3)));
    PanelGame& b = build_board(480);
    const std::size_t before = b.tile_layer->child_count();
    eng::Sprite* piece = b.of_create_map_sprite("map_bar_outer_2.png");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), b.tile_layer);
    EXPECT_EQ(piece->local_z(), 1);
    EXPECT_FLOAT_EQ(piece->scale_x(), b.map_scale.x);
    EXPECT_FLOAT_EQ(piece->scale_y(), b.map_scale.y);
    EXPECT_EQ(b.tile_layer->child_count(), before + 1);
    // A frame the sheets do not have adds nothing.
    EXPECT_EQ(b.of_create_map_sprite("no_such_frame.png"), nullptr);
    EXPECT_EQ(b.tile_layer->child_count(), before + 1);
}

TEST_F(PanelGameDecorTest, TheLightTileIsDrawnWithAliasedSampling) {
    use_level_text(level_text(full(4, 3)));
    build_board(480);
    eng::SpriteFrame* frame = eng::sprite_frames().frame(BoardDecor::kTileLight);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->texture(), nullptr);
    EXPECT_FALSE(frame->texture()->antialias());
}

TEST_F(PanelGameDecorTest, ExitMarkersPulseOnlyWhenTheLevelWantsGoods) {
    const std::string exits = section("exit", "0,1");
    use_level_text(level_text(full(4, 3), exits));
    PanelGame& plain = build_board(512);
    for (eng::Node* node : plain.tile_layer->children())
        EXPECT_NE(eng::as<eng::Sprite>(node)->frame_name(), BoardDecor::kExit);

    delete_board();
    use_level_text("[target_s13]1[target_s13]" + level_text(full(4, 3), exits));
    PanelGame& b = build_board(512);
    ASSERT_FLOAT_EQ(b.cell_width, 128);
    eng::Sprite* marker = nullptr;
    for (eng::Node* node : b.tile_layer->children())
        if (eng::as<eng::Sprite>(node)->frame_name() == BoardDecor::kExit) marker = eng::as<eng::Sprite>(node);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->local_z(), 2);
    EXPECT_EQ(marker->opacity(), 180);
    const float y0 = 64 - 128 / 1.8f;
    EXPECT_FLOAT_EQ(marker->position().x, 192);
    EXPECT_FLOAT_EQ(marker->position().y, y0);

    // Down 5 units and back, and dim then bright, a second each way, for ever.
    step_seconds(0.5);
    EXPECT_NEAR(marker->position().y, y0 - 2.5f, 0.2f);
    EXPECT_EQ(marker->opacity(), 180);
    step_seconds(0.5);
    EXPECT_NEAR(marker->position().y, y0 - 5, 0.2f);
    step_seconds(0.5);
    EXPECT_NEAR(marker->position().y, y0 - 2.5f, 0.2f);
    EXPECT_NEAR(marker->opacity(), 215, 3);
    step_seconds(2);
    EXPECT_NEAR(marker->position().y, y0 - 2.5f, 0.2f);
    EXPECT_NEAR(marker->opacity(), 215, 3);
}

TEST_F(PanelGameDecorTest, FootclothLaidTwiceAddsNothing) {
    use_level_text(level_text(full(4, 3), section("footcloth", "000\n100\n000\n011")));
    PanelGame& b = build_board(480);
    ASSERT_EQ(b.footcloth_layer->child_count(), 3u);
    const PanelGame::NodeMatrix first = b.footcloth_nodes;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            eng::Node* node = b.footcloth_nodes[r][c];
            if (g->level_model->grid[r][c]->footcloth != 1) {
                EXPECT_EQ(node, nullptr);
                continue;
            }
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->parent(), b.footcloth_layer);
            expect_node_shows(node, BoardDecor::footcloth_piece({r, c}, geometry(b)));
            EXPECT_FLOAT_EQ(node->scale_x(), b.sprite_scale.x);
        }
    }

    b.of_init_footcloth();
    EXPECT_EQ(b.footcloth_layer->child_count(), 3u);
    EXPECT_EQ(b.footcloth_nodes, first);

    // Footcloth spread by a clear step gets its node the next time, and only that one.
    g->level_model->grid[3][2]->footcloth = 1;
    b.of_init_footcloth();
    EXPECT_EQ(b.footcloth_layer->child_count(), 4u);
    ASSERT_NE(b.footcloth_nodes[3][2], nullptr);
    EXPECT_EQ(b.footcloth_nodes[0][1], first[0][1]);

    // The node stays after its timeline has played.
    step_seconds(1);
    EXPECT_EQ(b.footcloth_layer->child_count(), 4u);
}

TEST_F(PanelGameDecorTest, TheGeometryDumpIsWrittenOnlyWhenTheDebugSettingAsks) {
    use_level_text(level_text(full(4, 3)));
    build_board(240);
    EXPECT_FALSE(std::filesystem::exists(writable_file("sdcard")));

    g->dump_map_position = true;
    build_board(240);
    const std::string want =
        "map_cell_width = 60\nmap_cell_height = 60\nscale_map_x = 0.46875\nscale_map_y = 0.46875\n"
        "30\t30\t90\t30\t150\t30\t\n"
        "30\t90\t90\t90\t150\t90\t\n"
        "30\t150\t90\t150\t150\t150\t\n"
        "30\t210\t90\t210\t150\t210\t\n";
    EXPECT_EQ(eng::files::read_text(dump_path()), want);

    // The next build replaces it.
    delete_board();
    use_level_text(level_text(full(4, 4)));
    build_board(240);
    EXPECT_EQ(eng::files::read_text(dump_path()).substr(0, 22), "map_cell_width = 60\nma");
    EXPECT_NE(eng::files::read_text(dump_path()), want);
}

TEST_F(PanelGameDecorTest, AFailedDumpLeavesTheBoardWhole) {
    // A file where the folder should be: the folder cannot be made, nothing is written.
    std::filesystem::create_directories(writable_file("sdcard"));
    eng::files::write_atomic(writable_file("sdcard/morvane_candy"), "in the way");
    g->dump_map_position = true;
    use_level_text(level_text(full(4, 3)));
    PanelGame& b = build_board(240);
    EXPECT_EQ(eng::files::read_text(writable_file("sdcard/morvane_candy")), "in the way");
    EXPECT_EQ(b.tile_layer->child_count(), pieces(b).size());
}

// Every level of the set decorates its board, every frame of its decoration is in the shipped
// sheets (a missing one would leave its piece out, and the counts would differ) and every
// layout loads; together the levels use every sort of piece.
TEST_F(PanelGameDecorTest, EveryLevelOfTheSetDecoratesFromTheShippedArt) {
    ASSERT_TRUE(start_level(1));
    const int count = static_cast<int>(g->level_list->entries.size());
    ASSERT_GE(count, 40);
    std::set<std::string> used;
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(start_level(n));
        PanelGame& b = build_board(720);
        const std::vector<DecorPiece> all = pieces(b);
        for (const DecorPiece& p : all) {
            used.insert(p.picture);
            if (p.kind == DecorKind::sprite) {
                EXPECT_TRUE(eng::sprite_frames().has_frame(p.picture)) << p.picture;
            }
        }
        expect_layers_show(b, all);
        EXPECT_EQ(b.footcloth_layer->child_count(), BoardDecor::footcloth_cells(*g->level_model).size());
        delete_board();
        panel->remove_all_children();
    }
    for (const char* picture : {BoardDecor::kTileLight, BoardDecor::kTileDark, BoardDecor::kExit,
                                BoardDecor::kWallRight, BoardDecor::kWallTop, BoardDecor::kRoadCorner,
                                BoardDecor::kDoorFront, BoardDecor::kDoorBehind, BoardDecor::kEdgeTop})
        EXPECT_EQ(used.count(picture), 1u) << picture;
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(used.count(BoardDecor::outer_corner(q)), 1u) << q;
        EXPECT_EQ(used.count(BoardDecor::inner_corner(q)), 1u) << q;
    }
}

// Every frame and layout the decoration can name ships, whether or not a level uses it: the
// layouts load with a timeline, and every sprite in them shows a frame of the board's sheets.
TEST_F(PanelGameDecorTest, EveryFrameAndLayoutOfTheDecorationShips) {
    for (const std::string& frame : BoardDecor::frames()) EXPECT_TRUE(eng::sprite_frames().has_frame(frame)) << frame;
    for (const std::string& layout : BoardDecor::layouts()) {
        SCOPED_TRACE(layout);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutReader::create_node(layout));
        ASSERT_NE(root.get(), nullptr);
        eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::LayoutReader::create_timeline(layout));
        ASSERT_NE(timeline.get(), nullptr);
        EXPECT_GE(timeline->length(), 1);
        int sprites = 0;
        std::vector<eng::Node*> todo = {root.get()};
        while (!todo.empty()) {
            eng::Node* node = todo.back();
            todo.pop_back();
            if (auto* sprite = eng::as<eng::Sprite>(node)) {
                ++sprites;
                EXPECT_FALSE(sprite->placeholder()) << sprite->frame_name();
            }
            for (eng::Node* child : node->children()) todo.push_back(child);
        }
        EXPECT_GE(sprites, 1);
    }
}

}  // namespace
