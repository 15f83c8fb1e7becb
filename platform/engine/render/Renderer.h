#pragma once
// Renderer: draws a node tree into an RGBA picture in software, so that a render texture
// holds real pixels (level screenshots, tests that look at what is on screen).
//
// What it draws, node by node in drawing order (children of negative local z behind their
// parent's own content, the others in front, each in the engine's child order):
//   - Sprite: its frame cut from the sheet picture (trimmed frames placed by their offset,
//     frames stored turned a quarter turn clockwise in the sheet turned back), or its whole
//     picture file; flips. A sprite whose picture is missing (a placeholder sprite, a frame
//     whose sheet picture is not loaded, a stand-in or size-only texture) fills its content
//     box with placeholder_color() of its frame or file name, edged a little darker. A sprite
//     made without any picture shows nothing.
//   - Label, ui::Text, ui::TextBMFont, ui::TextField, a Button's title: the built-in 5 x 7 dot
//     font (Font.h), in the headless labels' measure, aligned in the node's box; outlines and
//     the fonts themselves are not drawn.
//   - ColorLayer: its colour; ui::Panel: its background colour (a gradient as its one colour)
//     and, with clipping on, its children cut to its box.
//   - ui::ImageView, ui::Button (the picture for its state), ui::Scale9Sprite, ui::LoadingBar
//     (cut at its percentage): the picture stretched to the content box, nine-sliced by the
//     cap insets where the widget has them (no insets: thirds).
//   - ProgressTimer: its sprite's picture, cut as a bar or a clockwise (or reversed) sweep.
//   - DrawNode: its dots, segments, lines, rectangles, polygons (even-odd fill) and circles.
//   - ClippingNode: its children only where its stencil node (drawn in the clipping node's
//     space, visibility respected) covers a pixel, or only where it does not when inverted.
//     With an alpha threshold below 1 a stencil pixel counts only when its alpha is above the
//     threshold; at 1 every covered pixel counts. No visible stencil: nothing shows, or all of
//     it when inverted.
//   - RenderTexture: its picture (not while drawing into that same picture).
// Not drawn (their children still are): particle systems, skeletons, motion streaks and
// every other kind; a plain Node, Layer or Scene only carries its children.
//
// Each node is placed by its transform (position, anchor, scale, clockwise rotation) after
// its parent's; the node given to draw() by its own transform only, as if the picture were
// its parent. Opacity and colour cascade as Node::displayed_opacity() and displayed_color()
// define them, starting at the node given to draw(): the picture's colour is the picture's
// times the node's colour, its alpha times the node's opacity. Invisible nodes are skipped
// with their subtrees.
//
// Sampling is nearest-texel (one texel a unit at scale 1, so an unscaled, unturned sprite
// copies its picture exactly); drawing is "source over" in straight alpha, as Raster.h says.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Types.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

namespace eng::render {

struct Target;

// The colour a missing picture is drawn in: opaque, the same for the same name, and
// different for most pairs of names.
Color4 placeholder_color(std::string_view name);

class Renderer {
public:
    // Draws into `target` (which must outlive the renderer and keep its size while drawing).
    explicit Renderer(Image& target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Sets every pixel to one colour.
    void clear(Color4 color);
    // Draws a node and its subtree, placed by the node's own transform.
    void draw(const Node* node);
    // The same below a given placement of the node's parent space in the picture.
    void draw(const Node* node, const Affine& parent_to_picture);

private:
    struct Paint;
    void visit(const Node* node, const Affine& parent, const Paint& inherited, const Target& target);
    void draw_own(const Node* node, const Affine& m, const Paint& paint, const Target& target);
    // Mask buffers for clipping (as big as the picture), reused from one draw to the next.
    std::vector<std::uint8_t>* lease_mask();
    void return_mask();

    Image& image_;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> masks_;
    std::size_t masks_in_use_ = 0;
};

}  // namespace eng::render
