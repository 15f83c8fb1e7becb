/*
 * Draws a node tree into an image on the CPU. draw() sets up a target covering the whole image,
 * and visit() walks the tree, combining transforms, colours and opacities on the way down and
 * narrowing the target where a clipping node or panel asks for it. draw_own() chooses a painter by
 * the node's class, and the painters all end in render::fill with a small shader that colours one
 * node-space point. A stencil goes through the same walk with a mask as its output, so masks are
 * leased and returned in stack order as visits nest.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/Raster.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"

namespace eng::render {

// Displayed opacity and colour, unrounded (0..255), as the cascade builds them.
struct Renderer::Paint {
    // Kept as doubles so that a deep chain of nodes is rounded once, in tint_of, and not again at
    // each level.
    double opacity = 255, r = 255, g = 255, b = 255;
};

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint8_t round8(double v) {
    // Written as a negation so that NaN also gives 0.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(std::lround(v));
}

std::uint8_t unit8(float v) { return round8(static_cast<double>(v) * 255); }

// A whole number from a picture rectangle's float, kept in a range where arithmetic is safe.
int to_int(float v) {
    // Also catches NaN, which becomes 0, and minus infinity, which becomes -1000000. With both
    // ends limited to a million, sums such as x + w in picture_of cannot overflow an int.
    if (!(v > -1e6f)) return v > 0 ? 1000000 : (v < 0 ? -1000000 : 0);
    if (v > 1e6f) return 1000000;
    return static_cast<int>(std::lround(v));
}

// Multiplies every colour drawn: the node's displayed colour and opacity.
struct Tint {
    unsigned r = 255, g = 255, b = 255, a = 255;
    // The AND is 255 only if all four channels are 255, since none exceeds 255. Shaders then skip
    // the multiplications.
    bool plain() const { return (r & g & b & a) == 255; }
    Rgba apply(Rgba c) const { return {mul255(c.r, r), mul255(c.g, g), mul255(c.b, b), mul255(c.a, a)}; }
    Rgba apply(Color4 c) const { return apply(Rgba{c.r, c.g, c.b, c.a}); }
};

// The texels of a picture: a rectangle of a decoded image, in the sprite's orientation
// (w x h texels); a rotated one is stored turned a quarter turn clockwise (h x w in the image).
struct Picture {
    const std::uint8_t* px = nullptr;
    int iw = 0, ih = 0;
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
    // Worked out once in picture_of, so that texel() can skip the bounds test for ordinary
    // pictures.
    bool inside = true;  // the rectangle lies wholly in the image

    bool valid() const { return px && w > 0 && h > 0; }
    // Texel (column from the left, row from the bottom).
    Rgba texel(int col, int row) const {
        int ix, iy;
        if (!rotated) {
            ix = x + col;
            // Image rows run from the top while row counts from the bottom: with y = 10 and h = 4,
            // row 0 reads image row 13.
            iy = y + (h - 1 - row);
        } else {
            // In the turned storage, going up the sprite moves right in the image and going right
            // moves down. The sprite's bottom-left texel is therefore the stored rectangle's
            // top-left one.
            ix = x + row;
            iy = y + col;
        }
        // Parts of the rectangle that hang over the image's edge read as transparent.
        if (!inside && (ix < 0 || iy < 0 || ix >= iw || iy >= ih)) return {};
        const std::uint8_t* p = px + (static_cast<std::size_t>(iy) * static_cast<std::size_t>(iw) + ix) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Picture picture_of(const Image* image, Rect r, bool rotated) {
    Picture p;
    // The default picture has no pixels, so valid() is false and the caller decides between
    // nothing and a placeholder.
    if (!image || image->empty()) return p;
    // Borrowed from the image, which must neither go away nor reallocate its pixels while this
    // Picture is in use.
    p.px = image->pixels().data();
    p.iw = image->width();
    p.ih = image->height();
    p.x = to_int(r.origin.x);
    p.y = to_int(r.origin.y);
    p.w = std::max(0, to_int(r.size.width));
    p.h = std::max(0, to_int(r.size.height));
    p.rotated = rotated;
    // A rotated picture takes h columns and w rows of the image, so the sides swap for the bounds
    // test.
    const int sw = rotated ? p.h : p.w, sh = rotated ? p.w : p.h;
    p.inside = p.x >= 0 && p.y >= 0 && p.x + sw <= p.iw && p.y + sh <= p.ih;
    return p;
}

// Along one axis: from a node-space coordinate to a texel index. Either a plain stretch
// (`scale` texels a unit from `origin`) or a nine-slice: the caps `lo` and `hi` (texels)
// keep their size at the two ends of a box `dest` units long, the middle stretches.
struct Axis {
    float origin = 0;
    float scale = 1;
    bool sliced = false;
    float dest = 0, lo = 0, hi = 0;

    // Maps coordinate p to one of n texels, clamped to 0..n - 1 because a pixel centre on the edge
    // may round just outside. n must be at least 1, which Picture::valid() ensures for the
    // callers.
    int index(float p, int n) const {
        float d = p - origin, s;
        if (!sliced) {
            s = d * scale;
        } else {
            const float src = static_cast<float>(n), mid = dest - lo - hi;
            // A box shorter than its two caps drops the middle and shrinks both by the same
            // factor. With n = 20, caps of 10 and a box of 10, k is 0.5: d = 4 reads texel 8 and d
            // = 6 reads 20 - 4 / 0.5 = 12.
            if (mid <= 0) {
                const float k = dest / (lo + hi);  // the caps share the box
                s = d < lo * k ? d / k : src - (dest - d) / k;
            } else if (d < lo) {
                s = d;
            } else if (d >= dest - hi) {
                s = src - (dest - d);
            } else {
                // With n = 30, caps of 10 and a box of 100, the middle 10 texels spread over 80
                // units: d = 50 gives 10 + 40 * 10 / 80 = 15.
                s = lo + (d - lo) * (src - lo - hi) / mid;
            }
        }
        if (!(s >= 0)) return 0;  // also NaN
        if (s >= static_cast<float>(n)) return n - 1;
        return std::min(static_cast<int>(s), n - 1);
    }
};

struct PictureShader {
    Picture pic;
    Axis ax, ay;
    bool flip_x = false, flip_y = false;
    Tint tint;
    bool plain = true;

    // Reports the point as covered even where the texel is transparent; in mask mode fill compares
    // the alpha with the stencil's minimum itself.
    bool operator()(float u, float v, Rgba& out) const {
        int col = ax.index(u, pic.w), row = ay.index(v, pic.h);
        // Mirroring the index after the axis mapping keeps the quad in place and turns only its
        // content: column 0 of 8 reads column 7.
        if (flip_x) col = pic.w - 1 - col;
        if (flip_y) row = pic.h - 1 - row;
        const Rgba c = pic.texel(col, row);
        out = plain ? c : tint.apply(c);
        return true;
    }
};

struct SolidShader {
    Rgba color;
    bool operator()(float, float, Rgba& out) const {
        out = color;
        return true;
    }
};

struct PlaceholderShader {
    Rect box;
    float edge;
    Rgba fill, rim;
    bool operator()(float u, float v, Rgba& out) const {
        const bool on_rim = u < box.min_x() + edge || u >= box.max_x() - edge || v < box.min_y() + edge ||
                            v >= box.max_y() - edge;
        out = on_rim ? rim : fill;
        return true;
    }
};

Tint tint_of(double opacity, double r, double g, double b) {
    return {round8(r), round8(g), round8(b), round8(opacity)};
}

// A missing picture's box: its placeholder colour, edged a little darker so that neighbouring
// boxes of the same picture stay apart.
PlaceholderShader placeholder_shader(std::string_view name, const Rect& box, const Tint& tint) {
    const Color4 c = placeholder_color(name);
    // Three fifths of each channel, so 200 becomes 120.
    const Color4 dark{static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
                      static_cast<std::uint8_t>(c.b * 3 / 5), 255};
    // The rim is a sixteenth of the shorter side but at least one unit: 2 for a 64 x 32 box, 1 for
    // an 8 x 8 one.
    return {box, std::max(1.0f, std::min(box.size.width, box.size.height) / 16), tint.apply(c), tint.apply(dark)};
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.min_x(), b.min_x()), x1 = std::min(a.max_x(), b.max_x());
    const float y0 = std::max(a.min_y(), b.min_y()), y1 = std::min(a.max_y(), b.max_y());
    // No overlap, or NaN, gives the zero rectangle, which fill() draws nothing for.
    if (!(x1 > x0) || !(y1 > y0)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a picture name resolves to.
enum class Look { none, placeholder, picture };
struct Source {
    Look look = Look::none;
    Picture pic;
    Vec2 offset;    // of a trimmed frame's rectangle from the centre
    Size original;  // untrimmed size
};

Source source_of_texture(const Texture* texture, Rect rect, bool rotated, Vec2 offset, Size original) {
    Source s;
    // Stays null without a texture or without a decoded image; both lead to the placeholder below.
    const Image* image = texture ? texture->image() : nullptr;
    s.pic = picture_of(image, rect, rotated);
    // A picture that is there but cut to nothing shows nothing; a missing one its placeholder.
    s.look = s.pic.valid() ? Look::picture : image && !image->empty() ? Look::none : Look::placeholder;
    s.offset = offset;
    s.original = original;
    return s;
}

enum class From { frame, file, either };

// Looks a picture up without adding anything to the caches.
Source source_of_name(const std::string& name, From from) {
    // No name means no picture, which draws nothing, whereas a name that cannot be found gets a
    // placeholder at the end.
    if (name.empty()) return {};
    // For From::either a sprite frame wins over a texture of the same name.
    if (from != From::file && sprite_frames().has_frame(name)) {
        SpriteFrame* f = sprite_frames().frame(name);
        return source_of_texture(f->texture(), f->rect(), f->rotated(), f->offset(), f->original_size());
    }
    if (from != From::frame) {
        if (Texture* tex = textures().get(name))
            return source_of_texture(tex, Rect{{0, 0}, tex->size()}, false, {}, tex->size());
    }
    Source s;
    s.look = Look::placeholder;
    return s;
}

// Draws a resolved picture into `box` (node space): stretched so that its untrimmed size
// fills the box (a trimmed rectangle keeps its place), or nine-sliced by `insets` (texels;
// origin at the picture's top-left; empty: thirds). Only the part inside `visible` is drawn.
void draw_source(const Source& src, std::string_view name, const Rect& box, const Rect* insets, const Rect& visible,
                 const Affine& m, const Tint& tint, const Target& t) {
    if (src.look == Look::none || !(box.size.width > 0) || !(box.size.height > 0)) return;
    if (src.look == Look::placeholder) {
        // The shader gets the whole box and only the filled area is cut, so the rim stays on the
        // box's real edges and does not follow the visible part.
        render::fill(t, m, intersect(box, visible), placeholder_shader(name, box, tint));
        return;
    }
    PictureShader sh;
    sh.pic = src.pic;
    sh.tint = tint;
    sh.plain = tint.plain();
    Rect quad = box;
    if (insets) {
        const float w = static_cast<float>(src.pic.w), h = static_cast<float>(src.pic.h);
        // Insets are measured from the top-left with y downwards. For a 30 x 30 picture and insets
        // at (10, 8) of size 12 x 14, left is 10, right 8, top 8 and bottom 8.
        float left = insets->origin.x, right = w - insets->max_x();
        float top = insets->origin.y, bottom = h - insets->max_y();
        if (!(insets->size.width > 0) || !(insets->size.height > 0)) {
            left = right = w / 3;
            top = bottom = h / 3;
        }
        auto cap = [](float c, float most) { return std::min(std::max(c, 0.0f), most); };
        // The second cap may take only what the first has left, so the two never exceed the
        // picture and the middle cannot get a negative length.
        sh.ax = {box.min_x(), 1, true, box.size.width, cap(left, w), cap(right, w - cap(left, w))};
        // Node space runs upwards, so the bottom cap is the low end of this axis.
        sh.ay = {box.min_y(), 1, true, box.size.height, cap(bottom, h), cap(top, h - cap(bottom, h))};
    } else {
        const Size orig = src.original.width > 0 && src.original.height > 0
                              ? src.original
                              : Size{static_cast<float>(src.pic.w), static_cast<float>(src.pic.h)};
        // The scale comes from the untrimmed size, so a trimmed frame lines up with untrimmed ones
        // drawn in the same box.
        const float sx = box.size.width / orig.width, sy = box.size.height / orig.height;
        const float pw = static_cast<float>(src.pic.w), ph = static_cast<float>(src.pic.h);
        // Finds where the trimmed rectangle sits in the stretched box. With an original width of
        // 100, a picture 60 wide, an offset of 5 and a box 200 wide, sx is 2, so the quad starts
        // (20 + 5) * 2 = 50 in and is 120 wide.
        quad = {box.min_x() + ((orig.width - pw) / 2 + src.offset.x) * sx,
                box.min_y() + ((orig.height - ph) / 2 + src.offset.y) * sy, pw * sx, ph * sy};
        // The axes need texels per unit, the reverse of the stretch.
        sh.ax = {quad.min_x(), 1 / sx};
        sh.ay = {quad.min_y(), 1 / sy};
    }
    // Cutting the quad leaves the axes alone, so a partly visible picture is uncovered and not
    // squeezed.
    render::fill(t, m, intersect(quad, visible), sh);
}

// Lays a text out in a box with the built-in font.
void draw_text(std::string_view text, float size, Size box, TextAlign align, VerticalAlign valign, Rgba color,
               const Affine& m, const Target& t) {
    // Transparent text paints nothing, but in mask mode its dots may still count when the minimum
    // alpha is 0.
    if (color.a == 0 && !t.mask_out) return;
    if (!(size > 0) || !std::isfinite(size) || !(box.width > 0) || !(box.height > 0)) return;
    const auto lines = font::lines_of(text);
    if (lines.empty()) return;
    const float cell_w = size * 0.6f, block = static_cast<float>(lines.size()) * size;
    std::vector<float> starts;
    starts.reserve(lines.size());
    for (const auto& line : lines) {
        const float w = static_cast<float>(line.size()) * cell_w;
        // A line wider than the box starts at a negative offset when centred or right-aligned: ten
        // glyphs at size 20 are 120 wide, so in a box of 100 the centred start is -10.
        starts.push_back(align == TextAlign::left ? 0 : align == TextAlign::center ? (box.width - w) / 2 : box.width - w);
    }
    // Height of the first line's upper edge. With bottom alignment it equals the block's height,
    // which puts the last line on the box's lower edge.
    const float top = valign == VerticalAlign::top      ? box.height
                      : valign == VerticalAlign::center ? (box.height + block) / 2
                                                        : block;
    // The whole text is one fill of the box: each pixel looks up its own line, cell and dot.
    // Whatever overflows the box is therefore cut off.
    render::fill(t, m, Rect{{0, 0}, box}, [&](float u, float v, Rgba& out) {
        const float down = top - v;
        if (!(down >= 0) || !(down < block)) return false;
        // The division may round up to the number of lines, so the index is held to the last one.
        const auto li = std::min(static_cast<std::size_t>(down / size), lines.size() - 1);
        const float across = u - starts[li];
        // Also turns away an empty line, whose width is 0, before size() - 1 below could wrap
        // around.
        if (!(across >= 0) || !(across < static_cast<float>(lines[li].size()) * cell_w)) return false;
        const auto ci = std::min(static_cast<std::size_t>(across / cell_w), lines[li].size() - 1);
        // At size 20 a cell is 12 wide, so across = 30 falls in cell 2, 6 units in, which is dot
        // column 3.
        const int gx = static_cast<int>((across - static_cast<float>(ci) * cell_w) / cell_w * font::kCellColumns);
        // At size 20, down = 5 is cell row 2 and so glyph row 1. The blank rows and the blank
        // column come out as gy -1, 7 or 8 and gx 5, so font::dot has to answer false for those.
        const int gy = static_cast<int>((down - static_cast<float>(li) * size) / size * font::kCellRows) -
                       font::kFirstGlyphRow;
        if (!font::dot(lines[li][ci], gx, gy)) return false;
        out = color;
        return true;
    });
}

// ---------------------------------------------------------------- draw nodes

float dist2_to_segment(float u, float v, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // When both ends coincide there is no direction to project on; k = 0 then measures the
    // distance to that point.
    float k = len2 > 0 ? ((u - a.x) * dx + (v - a.y) * dy) / len2 : 0;
    // Holding k to the segment is what rounds the ends. From (0, 0) to (10, 0), the point (13, 4)
    // has k = 1.3, held to 1, and a squared distance of 9 + 16 = 25.
    k = std::min(std::max(k, 0.0f), 1.0f);
    const float ex = u - (a.x + k * dx), ey = v - (a.y + k * dy);
    return ex * ex + ey * ey;
}

// A thick line with round ends: the points closer than radius to the segment. Distances are
// compared squared to avoid a root for each pixel.
void draw_capsule(Vec2 a, Vec2 b, float radius, Rgba color, const Affine& m, const Target& t) {
    if (!(radius > 0)) return;
    const Rect box{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::fabs(b.x - a.x) + 2 * radius,
                   std::fabs(b.y - a.y) + 2 * radius};
    const float r2 = radius * radius;
    render::fill(t, m, box, [&](float u, float v, Rgba& out) {
        if (!(dist2_to_segment(u, v, a, b) < r2)) return false;
        out = color;
        return true;
    });
}

void draw_ring(Vec2 c, float inner, float outer, Rgba color, const Affine& m, const Target& t) {
    if (!(outer > 0)) return;
    const Rect box{c.x - outer, c.y - outer, 2 * outer, 2 * outer};
    // An inner radius of 0 or less gives a full disc. Squaring a negative one would cut a hole
    // instead: -0.2 would leave out everything nearer than 0.2.
    const float in2 = inner > 0 ? inner * inner : -1, out2 = outer * outer;
    render::fill(t, m, box, [&](float u, float v, Rgba& out) {
        const float d2 = (u - c.x) * (u - c.x) + (v - c.y) * (v - c.y);
        if (!(d2 < out2) || d2 < in2) return false;
        out = color;
        return true;
    });
}

// Fills by the even-odd rule, so areas that the outline encloses twice stay empty. Fewer than
// three points enclose nothing.
void draw_polygon_fill(const std::vector<Vec2>& pts, Rgba color, const Affine& m, const Target& t) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    render::fill(t, m, Rect{x0, y0, x1 - x0, y1 - y0}, [&](float u, float v, Rgba& out) {
        bool in = false;
        // j trails i and starts at the last point, so the closing edge is tested too.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[i], b = pts[j];
            // Counts the edges crossed to the right of the point. Comparing with > at both ends
            // counts a shared corner once and skips horizontal edges, so b.y - a.y is never 0 in
            // the division. In a square from (0, 0) to (4, 4), the point (1, 2) crosses only the
            // right side and is inside.
            if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        if (!in) return false;
        out = color;
        return true;
    });
}

void draw_primitives(const DrawNode* dn, const Tint& tint, const Affine& m, const Target& t) {
    auto rgba = [&](Color4F c) { return tint.apply(Rgba{unit8(c.r), unit8(c.g), unit8(c.b), unit8(c.a)}); };
    for (const DrawNode::Primitive& p : dn->primitives()) {
        const auto& pts = p.points;
        switch (p.shape) {
            case DrawNode::Shape::dot:
            case DrawNode::Shape::solid_circle:
                if (!pts.empty()) draw_ring(pts[0], 0, p.radius, rgba(p.fill), m, t);
                break;
            case DrawNode::Shape::circle:
                // The outline is one unit wide, centred on the radius; a radius of 0.5 or less
                // fills it to a dot.
                if (!pts.empty()) draw_ring(pts[0], p.radius - 0.5f, p.radius + 0.5f, rgba(p.border), m, t);
                break;
            case DrawNode::Shape::segment:
                if (pts.size() >= 2) draw_capsule(pts[0], pts[1], p.radius, rgba(p.fill), m, t);
                break;
            case DrawNode::Shape::line:
                if (pts.size() >= 2) draw_capsule(pts[0], pts[1], 0.5f, rgba(p.fill), m, t);
                break;
            case DrawNode::Shape::solid_rect:
                if (pts.size() >= 2) {
                    // The two corners may come in any order, so the origin takes the smaller
                    // coordinates and the size the absolute differences.
                    const Rect r{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y),
                                 std::fabs(pts[1].x - pts[0].x), std::fabs(pts[1].y - pts[0].y)};
                    render::fill(t, m, r, SolidShader{rgba(p.fill)});
                }
                break;
            case DrawNode::Shape::rect:
                if (pts.size() >= 2) {
                    // c and d are the two corners not stored; the sides run a, c, b, d and back to
                    // a.
                    const Vec2 a = pts[0], b = pts[1], c{b.x, a.y}, d{a.x, b.y};
                    const Rgba col = rgba(p.border);
                    for (auto [from, to] : {std::pair{a, c}, {c, b}, {b, d}, {d, a}}) draw_capsule(from, to, 0.5f, col, m, t);
                }
                break;
            case DrawNode::Shape::polygon: {
                draw_polygon_fill(pts, rgba(p.fill), m, t);
                // The border follows the fill to lie on top of it, half its width on each side of
                // the edge. The modulo joins the last point to the first, and two points still get
                // a border although the fill needs three.
                if (p.border_width > 0 && pts.size() >= 2) {
                    const Rgba col = rgba(p.border);
                    for (std::size_t i = 0; i < pts.size(); ++i)
                        draw_capsule(pts[i], pts[(i + 1) % pts.size()], p.border_width / 2, col, m, t);
                }
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- sprites

// The picture of a sprite and the rectangle of its content it covers.
struct SpriteLook {
    Source src;
    Rect quad;
    // A view, not a copy: the string behind it must outlive this look.
    std::string_view name;
};

SpriteLook look_of(const Sprite* s) {
    SpriteLook out;
    const Size cs = s->content_size();
    const SpriteFrame* f = s->sprite_frame();
    // With a frame set, the frame's texture is used and the sprite's own is ignored.
    const Texture* tex = f ? f->texture() : s->texture();
    // The name only picks the placeholder's colour, from the most specific name available.
    out.name = !s->frame_name().empty() ? std::string_view(s->frame_name())
               : !s->file_name().empty() ? std::string_view(s->file_name())
               : tex                     ? std::string_view(tex->key())
                                         : std::string_view("sprite");
    // The source is still Look::none here, so draw_sprite_look returns at once.
    if (!f && !tex && !s->placeholder()) return out;  // a sprite without a picture
    const Rect r = s->texture_rect();
    out.src = source_of_texture(tex, r, f && f->rotated(), f ? f->offset() : Vec2{}, cs);
    if (out.src.look == Look::placeholder) {
        out.quad = Rect{{0, 0}, cs};
    } else {
        const float pw = static_cast<float>(out.src.pic.w), ph = static_cast<float>(out.src.pic.h);
        // A sprite's picture keeps its own size, placed by its untrimmed area: with content 100
        // wide, a picture 60 wide and an offset of 5, it starts at 20 + 5 = 25.
        out.quad = {(cs.width - pw) / 2 + out.src.offset.x, (cs.height - ph) / 2 + out.src.offset.y, pw, ph};
    }
    return out;
}

// Draws a sprite's look; `keep` (node space) limits what shows.
template <class Keep>
void draw_sprite_look(const SpriteLook& look, bool flip_x, bool flip_y, const Tint& tint, const Affine& m,
                      const Target& t, Keep&& keep) {
    if (look.src.look == Look::none) return;
    if (look.src.look == Look::placeholder) {
        const PlaceholderShader sh = placeholder_shader(look.name, look.quad, tint);
        // keep goes first, and a refusal leaves the pixel unpainted and unmarked, so a partly
        // shown sprite also makes a matching stencil.
        render::fill(t, m, look.quad, [&](float u, float v, Rgba& out) { return keep(u, v) && sh(u, v, out); });
        return;
    }
    PictureShader sh;
    sh.pic = look.src.pic;
    // One texel a unit; scaling of a sprite comes from the transform m.
    sh.ax = {look.quad.min_x(), 1};
    sh.ay = {look.quad.min_y(), 1};
    sh.flip_x = flip_x;
    sh.flip_y = flip_y;
    sh.tint = tint;
    sh.plain = tint.plain();
    render::fill(t, m, look.quad, [&](float u, float v, Rgba& out) { return keep(u, v) && sh(u, v, out); });
}

}  // namespace

// Derives the colour from the name alone, so a missing picture looks the same wherever and
// whenever it is drawn.
Color4 placeholder_color(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Folds high bits into the low ones, as the channels read only the lower three bytes.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    // Mid-bright channels: a placeholder is never black, white or transparent.
    auto channel = [](std::uint32_t v) { return static_cast<std::uint8_t>(48 + (v & 0xFF) * 176 / 255); };
    // Each byte maps to 48..224; 0x80, for instance, gives 48 + 128 * 176 / 255 = 136.
    return {channel(h), channel(h >> 8), channel(h >> 16), 255};
}

// ---------------------------------------------------------------- renderer

Renderer::Renderer(Image& target) : image_(target) {}
Renderer::~Renderer() = default;

void Renderer::clear(Color4 color) { image_.reset(image_.width(), image_.height(), color); }

void Renderer::draw(const Node* node) { draw(node, Affine::identity()); }

void Renderer::draw(const Node* node, const Affine& parent_to_picture) {
    if (!node || image_.empty()) return;
    Target t;
    t.pixels = image_.pixels().data();
    t.width = image_.width();
    t.height = image_.height();
    t.bounds = {0, 0, t.width, t.height};
    // The walk starts at full opacity and white, which leaves the first node's own colour
    // unchanged.
    visit(node, parent_to_picture, Paint{}, t);
}

// Hands out the next mask of a pool that grows to the deepest nesting met. The content is left
// over from earlier use, so the caller has to zero the part it works on.
std::vector<std::uint8_t>* Renderer::lease_mask() {
    // Each mask sits behind its own pointer, so growing the pool does not move masks that
    // enclosing visits still refer to.
    if (masks_in_use_ == masks_.size()) masks_.push_back(std::make_unique<std::vector<std::uint8_t>>());
    auto* m = masks_[masks_in_use_++].get();
    m->resize(static_cast<std::size_t>(image_.width()) * static_cast<std::size_t>(image_.height()));
    return m;
}

// Gives back the most recent lease by lowering the count; the memory stays for the next one.
// Leases must therefore end in the reverse of the order they were taken.
void Renderer::return_mask() {
    if (masks_in_use_ > 0) --masks_in_use_;
}

namespace {

// Clears only the box, which keeps small clips cheap. Old marks outside it do no harm as long as
// drawing with the mask stays within those bounds.
void zero_mask(std::vector<std::uint8_t>& mask, int width, const PixelBox& box) {
    if (box.empty()) return;
    for (int y = box.y0; y < box.y1; ++y)
        std::memset(mask.data() + static_cast<std::size_t>(y) * width + box.x0, 0, static_cast<std::size_t>(box.x1 - box.x0));
}

// The pixels whose centres lie in an upright rectangle of picture space.
PixelBox pixels_in(const Rect& r, int width, int height) {
    if (!std::isfinite(r.min_x()) || !std::isfinite(r.max_x()) || !std::isfinite(r.min_y()) || !std::isfinite(r.max_y()))
        return {};
    // Limits the value before the cast, since converting a float beyond int's range is undefined.
    // The result may still pass the image's edge slightly, so callers intersect it with their
    // bounds.
    auto cl = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    // Pixel i has its centre at i + 0.5, so x from 2 to 5 gives ceil(1.5) = 2 to ceil(4.5) = 5,
    // pixels 2, 3 and 4. Rows count from the top: at height 10, y from 2 to 5 gives rows 5, 6 and
    // 7.
    return {static_cast<int>(std::ceil(cl(r.min_x() - 0.5f, -1, W + 1))),
            static_cast<int>(std::floor(cl(H - 0.5f - r.max_y(), -2, H + 1))) + 1,
            static_cast<int>(std::ceil(cl(r.max_x() - 0.5f, -1, W + 1))),
            static_cast<int>(std::floor(cl(H - 0.5f - r.min_y(), -2, H + 1))) + 1};
}

// The least alpha a stencil pixel needs under a clipping node's threshold.
int min_alpha(float threshold) {
    // A threshold of 1 or more, a negative one or NaN turns the alpha test off, and any covered
    // pixel counts.
    if (!(threshold < 1) || threshold < 0) return 0;
    // Alpha must be strictly above the threshold: 0 needs at least 1, and 0.5 needs floor(127.5) +
    // 1 = 128.
    return static_cast<int>(std::floor(threshold * 255)) + 1;
}

}  // namespace

void Renderer::visit(const Node* n, const Affine& parent, const Paint& in, const Target& t) {
    // Hides the whole subtree, not just this node.
    if (!n->visible()) return;
    // The node's own transform applies first, then the parent's.
    const Affine m = parent * n->node_to_parent();
    const Color3 c = n->color();
    const Paint own{n->opacity() * in.opacity / 255.0, c.r * in.r / 255.0, c.g * in.g / 255.0, c.b * in.b / 255.0};
    // Children start from full opacity and white unless the node cascades. Without cascading they
    // lose the ancestors' share as well, not only this node's.
    Paint down;
    if (n->cascade_opacity()) down.opacity = own.opacity;
    if (n->cascade_color()) {
        down.r = own.r;
        down.g = own.g;
        down.b = own.b;
    }

    // inner is what the node and its children draw into; t stays as it was so that the stencil can
    // start from it.
    Target inner = t;
    std::size_t leased = 0;
    if (const auto* clip = as<ClippingNode>(n)) {
        std::vector<std::uint8_t>& mask = *lease_mask();
        ++leased;
        // A leased mask may still hold marks from an earlier node.
        zero_mask(mask, t.width, t.bounds);
        PixelBox marked;
        // Without a stencil nothing is marked: a normal clipping node then shows nothing and an
        // inverted one shows everything.
        if (clip->stencil()) {
            // Starting from t keeps the outer bounds and clip in force for the stencil. Inside
            // another stencil this also redirects the marks from the outer mask to this one.
            Target st = t;
            st.mask_out = mask.data();
            st.marked = &marked;
            st.mask_alpha_min = min_alpha(clip->alpha_threshold());
            // The stencil is placed and coloured as a child would be, and may be a whole subtree
            // with clipping of its own.
            visit(clip->stencil(), m, down, st);
        }
        if (clip->inverted()) {
            // The new mask replaces the outer clip, so the flip must carry it over: a pixel stays
            // open only if the outer clip allowed it and the stencil missed it.
            for (int y = t.bounds.y0; y < t.bounds.y1; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * t.width;
                for (int x = t.bounds.x0; x < t.bounds.x1; ++x)
                    mask[row + x] = (!t.clip || t.clip[row + x]) && !mask[row + x];
            }
        } else {
            // Only the marked box can show anything, so the children skip the rest, and an empty
            // stencil skips them altogether.
            inner.bounds = t.bounds.intersect(marked);
        }
        inner.clip = mask.data();
    } else if (const auto* panel = as<ui::Panel>(n); panel && panel->clipping_enabled()) {
        const Rect box{{0, 0}, n->content_size()};
        // An upright panel clips to a plain pixel box and needs no mask. With any rotation or
        // skew, a quarter turn included, it takes the branch below.
        if (m.b == 0 && m.c == 0) {
            inner.bounds = t.bounds.intersect(pixels_in(m.apply(box), t.width, t.height));
        } else {
            std::vector<std::uint8_t>& mask = *lease_mask();
            ++leased;
            zero_mask(mask, t.width, t.bounds);
            PixelBox marked;
            Target st = t;
            st.mask_out = mask.data();
            st.marked = &marked;
            st.mask_alpha_min = 0;
            // The shader's default colour is transparent, yet with a minimum alpha of 0 each
            // covered pixel is marked.
            fill(st, m, box, SolidShader{});
            inner.bounds = t.bounds.intersect(marked);
            inner.clip = mask.data();
        }
    }

    if (!inner.bounds.empty()) {
        const std::vector<Node*>& kids = n->children();
        std::size_t k = 0;
        // Children below zero go behind the node's own picture and the rest in front, with k
        // carried on to the second loop. This relies on the children being sorted by local_z, as
        // the loop stops at the first that is not negative.
        for (; k < kids.size() && kids[k]->local_z() < 0; ++k) visit(kids[k], m, down, inner);
        draw_own(n, m, own, inner);
        for (; k < kids.size(); ++k) visit(kids[k], m, down, inner);
    }
    while (leased-- > 0) return_mask();
}

void Renderer::draw_own(const Node* n, const Affine& m, const Paint& paint, const Target& t) {
    const Tint tint = tint_of(paint.opacity, paint.r, paint.g, paint.b);
    // Nothing to paint when fully transparent, but a stencil still counts what it covers.
    if (tint.a == 0 && !t.mask_out) return;
    const Size size = n->content_size();
    const Rect box{{0, 0}, size};
    auto all = [](float, float) { return true; };

    // The first matching test decides, so a class derived from another in this chain has to come
    // before it. A node that matches none paints nothing itself, but visit() still draws its
    // children.
    if (const auto* s = as<Sprite>(n)) {
        draw_sprite_look(look_of(s), s->flipped_x(), s->flipped_y(), tint, m, t, all);
    } else if (const auto* l = as<Label>(n)) {
        draw_text(l->text(), l->font_size(), size, l->align(), l->vertical_align(), tint.apply(l->text_color()), m, t);
    } else if (const auto* dn = as<DrawNode>(n)) {
        draw_primitives(dn, tint, m, t);
    } else if (is<ColorLayer>(n)) {
        // The layer's colour is the node's displayed colour, so the tint itself is painted.
        fill(t, m, box, SolidShader{Rgba{static_cast<std::uint8_t>(tint.r), static_cast<std::uint8_t>(tint.g),
                                         static_cast<std::uint8_t>(tint.b), static_cast<std::uint8_t>(tint.a)}});
    } else if (const auto* panel = as<ui::Panel>(n)) {
        if (panel->background_color_type() != ui::BackgroundColorType::none) {
            const Color3 bg = panel->background_color();
            // Only the opacity follows the node; the background keeps its own colour whatever the
            // node's is. Opacities of 128 and 128 give 64.
            fill(t, m, box, SolidShader{Rgba{bg.r, bg.g, bg.b, mul255(panel->background_opacity(), tint.a)}});
        }
    } else if (const auto* iv = as<ui::ImageView>(n)) {
        const Source src = source_of_name(iv->picture(), iv->from_frame() ? From::frame : From::file);
        const Rect insets = iv->cap_insets();
        // A null inset pointer selects the plain stretch, while a pointer to an empty rectangle
        // would select thirds.
        draw_source(src, iv->picture(), box, iv->scale9_enabled() ? &insets : nullptr, box, m, tint, t);
    } else if (const auto* b = as<ui::Button>(n)) {
        const std::string& pic = b->shown_picture();
        draw_source(source_of_name(pic, From::either), pic, box, nullptr, box, m, tint, t);
        if (!b->title().empty()) {
            // The title is half as high as the button, up to a size of 32.
            const float fs = std::min(32.0f, size.height * 0.5f);
            draw_text(b->title(), fs, size, TextAlign::center, VerticalAlign::center, tint.apply(Color4{}), m, t);
        }
    } else if (const auto* s9 = as<ui::Scale9Sprite>(n)) {
        const Rect insets = s9->cap_insets();
        draw_source(source_of_name(s9->picture(), s9->from_frame() ? From::frame : From::file), s9->picture(), box,
                    &insets, box, m, tint, t);
    } else if (const auto* bar = as<ui::LoadingBar>(n)) {
        const float shown = size.width * bar->percent() / 100;
        // At 25 percent of a width of 200, 50 units show: from the left end, or the last 50 when
        // the direction is not left.
        const Rect visible = bar->direction() == ui::LoadingBar::Direction::left
                                 ? Rect{0, 0, shown, size.height}
                                 : Rect{size.width - shown, 0, shown, size.height};
        draw_source(source_of_name(bar->picture(), From::either), bar->picture(), box, nullptr, visible, m, tint, t);
    } else if (const auto* tx = as<ui::Text>(n)) {
        draw_text(tx->text(), tx->font_size(), size, tx->align(), VerticalAlign::top, tint.apply(tx->text_color()), m, t);
    } else if (const auto* bm = as<ui::TextBMFont>(n)) {
        draw_text(bm->text(), bm->line_height(), size, TextAlign::left, VerticalAlign::top, tint.apply(Color4{}), m, t);
    } else if (const auto* tf = as<ui::TextField>(n)) {
        std::string text = tf->text();
        Color4 color{};
        if (text.empty()) {
            text = tf->placeholder();
            // The hint is drawn in white at about half opacity, to set it apart from typed text.
            color.a = 128;
        } else if (tf->password()) {
            std::string stars;
            // One star for each code point: bytes of the form 10xxxxxx continue a UTF-8 character
            // and add none, so a two-byte letter gives one star.
            for (unsigned char ch : text)
                if ((ch & 0xC0) != 0x80) stars += '*';
            text = stars;
        }
        Size area = size;
        // draw_text draws nothing in a box without area, so a field that has no size of its own
        // gets the text's measured size.
        if (!(area.width > 0) || !(area.height > 0)) area = measure_text(text, tf->font_size());
        draw_text(text, tf->font_size(), area, TextAlign::left, VerticalAlign::top, tint.apply(color), m, t);
    } else if (const auto* pt = as<ProgressTimer>(n)) {
        const Sprite* s = pt->sprite();
        if (!s) return;
        const Color3 sc = s->color();
        // The sprite is drawn here directly and not through visit(), so its colour and opacity are
        // multiplied in by hand. It is placed with the timer's transform.
        const Tint st = tint_of(paint.opacity * s->opacity() / 255.0, paint.r * sc.r / 255.0, paint.g * sc.g / 255.0,
                                paint.b * sc.b / 255.0);
        const float p = pt->percentage() / 100;
        const Vec2 mid = pt->midpoint();
        if (pt->type() == ProgressTimer::Type::bar) {
            const Vec2 rate = pt->bar_change_rate();
            // A rate of 1 makes the shown share follow the percentage, and a rate of 0 keeps that
            // axis fully shown.
            const float fx = 1 - rate.x + rate.x * p, fy = 1 - rate.y + rate.y * p;
            // The bar grows out of the midpoint: at 40 percent with midpoint 0.5, rate 1 and width
            // 100, fx is 0.4 and the part from 30 to 70 shows.
            const float x0 = mid.x * (1 - fx) * size.width, y0 = mid.y * (1 - fy) * size.height;
            const float x1 = x0 + fx * size.width, y1 = y0 + fy * size.height;
            draw_sprite_look(look_of(s), s->flipped_x(), s->flipped_y(), st, m, t,
                             [&](float u, float v) { return u >= x0 && u < x1 && v >= y0 && v < y1; });
        } else {
            const float cx = mid.x * size.width, cy = mid.y * size.height, sweep = p * 360;
            const bool reverse = pt->reverse_direction();
            draw_sprite_look(look_of(s), s->flipped_x(), s->flipped_y(), st, m, t, [&](float u, float v) {
                // A full timer skips the angle test, where an angle that rounds up to 360 would
                // leave a gap beside the start line.
                if (p >= 1) return true;
                // Degrees clockwise from straight up.
                float a = std::atan2(u - cx, v - cy) * 180 / kPi;
                // atan2 gets x before y, which puts 0 straight up and 90 to the right; a point to
                // the left comes out as -90 and becomes 270.
                if (a < 0) a += 360;
                // At 25 percent the sweep is 90: the upper right quarter shows, or the upper left
                // one in reverse.
                return reverse ? 360 - a <= sweep : a < sweep;
            });
        }
    } else if (const auto* rt = as<RenderTexture>(n)) {
        const Image& img = rt->image();
        // A render texture being drawn into its own image would read pixels that this same pass is
        // changing.
        if (&img == &image_ || img.empty()) return;
        const Size isz{static_cast<float>(img.width()), static_cast<float>(img.height())};
        Source src;
        src.look = Look::picture;
        src.pic = picture_of(&img, Rect{{0, 0}, isz}, false);
        src.original = isz;
        draw_source(src, "", Rect{{0, 0}, isz}, nullptr, Rect{{0, 0}, isz}, m, tint, t);
    }
}

}  // namespace eng::render
