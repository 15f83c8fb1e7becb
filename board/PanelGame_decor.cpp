// PanelGame: the board decoration drawn under the pieces.
//
// What to draw is worked out by BoardDecor from the level model's board shape alone; this
// file makes one node per piece on the board's layers, adds the footcloth nodes and, when
// the hub's debug setting asks for it, writes the geometry dump.
#include <string>

#include "base/TF.h"
#include "board/BoardDecor.h"
#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Files.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace {

// The exit marker's opacity at rest and at its brightest, and how far it bobs (in
// 128-unit picture space), each half of its cycle taking one second.
constexpr std::uint8_t kExitDim = 180;
constexpr std::uint8_t kExitBright = 250;
constexpr float kExitBob = 5;
constexpr double kExitHalfCycle = 1.0;

eng::Node* layer_of(const PanelGame& b, DecorLayer layer) {
    switch (layer) {
        case DecorLayer::tile: return b.tile_layer;
        case DecorLayer::road: return b.road_layer;
        case DecorLayer::obstacle: return b.obstacle_layer;
        case DecorLayer::symbol: return b.symbol_layer;
        case DecorLayer::effect: return b.effect_layer;
        case DecorLayer::footcloth: return b.footcloth_layer;
    }
    return nullptr;
}

// The node of one piece on its layer; null (and nothing added) when its frame or layout is
// missing or the layer does not exist.
eng::Node* add_piece(const PanelGame& b, const DecorPiece& p) {
    eng::Node* parent = layer_of(b, p.layer);
    if (!parent) return nullptr;
    eng::Node* node = nullptr;
    switch (p.kind) {
        case DecorKind::sprite:
            if (eng::Sprite* sprite = eng::Sprite::make_with_frame_name(p.picture)) {
                sprite->set_anchor(p.anchor);
                parent->add_child(sprite, p.z);
                node = sprite;
            }
            break;
        case DecorKind::looping_layout:
            node = TUI::of_create_movie_by_csb_repeatforever(parent, p.picture, p.position.x, p.position.y, p.z, 1);
            break;
        case DecorKind::kept_layout:
            node = TUI::of_create_movie_by_csb_retain(parent, p.picture, p.position.x, p.position.y, p.z, 1);
            break;
    }
    if (!node) return nullptr;
    node->set_position(p.position);
    node->set_scale(p.scale.x, p.scale.y);
    node->set_rotation(p.rotation);
    if (p.pulse) {
        // Endless actions on the marker itself: they stop when the board's nodes go.
        node->set_opacity(kExitDim);
        node->run_action(eng::repeat_forever(
            eng::sequence({eng::fade_to(kExitHalfCycle, kExitDim), eng::fade_to(kExitHalfCycle, kExitBright)})));
        const float bob = kExitBob * p.scale.y;
        node->run_action(eng::repeat_forever(eng::sequence(
            {eng::move_by(kExitHalfCycle, {0, -bob}), eng::move_by(kExitHalfCycle, {0, bob})})));
    }
    return node;
}

// The light tile is drawn with nearest-neighbour sampling so that neighbouring tiles meet
// without a blurred seam.
void alias_light_tile() {
    eng::SpriteFrame* frame = eng::sprite_frames().frame(BoardDecor::kTileLight);
    if (frame && frame->texture()) frame->texture()->set_antialias(false);
}

}  // namespace

void PanelGame::of_create_map() {
    map_scale = {cell_width / 128, cell_height / 128};
    map_cell_size = {cell_width, cell_height};
    alias_light_tile();

    const LevelModel* m = model();
    if (!m) return;
    const DecorGeometry geo{map_cell_size.x, map_cell_size.y};
    const bool show_exits = BoardDecor::wants_goods(g ? g->level_targets.get() : nullptr);
    for (const DecorPiece& piece : BoardDecor::of_create_map(*m, geo, show_exits)) add_piece(*this, piece);

    if (g && g->dump_map_position) of_write_map_dump();
}

eng::Sprite* PanelGame::of_create_map_sprite(const std::string& frame) {
    DecorPiece piece;
    piece.picture = frame;
    piece.scale = map_scale;
    return static_cast<eng::Sprite*>(add_piece(*this, piece));
}

void PanelGame::of_init_footcloth() {
    const LevelModel* m = model();
    if (!m) return;
    const DecorGeometry geo{cell_width, cell_height};
    for (const CellPos p : BoardDecor::footcloth_cells(*m)) {
        const auto r = static_cast<std::size_t>(p.row);
        const auto c = static_cast<std::size_t>(p.col);
        if (r >= footcloth_nodes.size() || c >= footcloth_nodes[r].size()) continue;
        eng::Node*& slot = footcloth_nodes[r][c];
        if (!slot) slot = add_piece(*this, BoardDecor::footcloth_piece(p, geo));
    }
}

void PanelGame::of_create_map_road_cell_new(CellPos previous, CellPos point, CellPos next) {
    add_piece(*this, BoardDecor::of_create_map_road_cell_new(previous, point, next,
                                                             DecorGeometry{map_cell_size.x, map_cell_size.y}));
}

void PanelGame::of_write_map_dump() {
    // Only ever below the writable folder; a folder that cannot be made, or a failed write,
    // leaves the board as it is.
    const std::string folder = eng::files::writable_path() + kMapDumpFolder;
    if (!eng::files::make_dirs(folder)) return;
    TF::write_string(folder, kMapDumpFile,
                     BoardDecor::geometry_dump(rows(), cols(), DecorGeometry{map_cell_size.x, map_cell_size.y}));
}
