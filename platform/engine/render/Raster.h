#pragma once
// The software renderer's pixel work: filling a transformed rectangle of a node's space into
// an RGBA picture, one pixel at a time, with a shader that says what colour a point of that
// rectangle has.
//
// Picture space: y up, origin at the picture's bottom-left corner, one unit a pixel (the
// engine's own convention); the pixels are stored in rows from the top. A pixel is drawn when
// its centre, mapped back into the node's space, lies in the rectangle [x0, x1) x [y0, y1);
// so two rectangles sharing an edge never both draw the same pixel and never leave a gap.
//
// Colours are straight (not premultiplied) RGBA, 8 bits a channel, as PNG stores them. Drawing
// is "source over": out.a = sa + da (1 - sa), out.rgb = (src.rgb sa + dst.rgb da (1 - sa)) /
// out.a, done in integers and exact over an opaque destination.
//
// Clipping: a fill changes only the pixels inside the target's bounds and, when the target
// has a clip mask, only those whose mask byte is non-zero. In mask mode a fill paints
// nothing: it sets the mask-out byte of each pixel it covers whose alpha reaches the mode's
// minimum (the stencil of a clipping node).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Types.h"

namespace eng::render {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixels [x0, x1) x [y0, y1), rows counted from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    PixelBox intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Grows to include a span of one row.
    void include(int row, int from, int to) {
        if (from >= to) return;
        if (empty()) {
            *this = {from, row, to, row + 1};
            return;
        }
        x0 = std::min(x0, from);
        x1 = std::max(x1, to);
        y0 = std::min(y0, row);
        y1 = std::max(y1, row + 1);
    }
};

struct Target {
    std::uint8_t* pixels = nullptr;  // width x height x 4, rows from the top
    int width = 0;
    int height = 0;
    PixelBox bounds;                     // only these pixels may change
    const std::uint8_t* clip = nullptr;  // width x height; null: every pixel in bounds
    // Mask mode: when set, fills mark coverage here (and grow `marked`) instead of painting.
    std::uint8_t* mask_out = nullptr;
    PixelBox* marked = nullptr;
    int mask_alpha_min = 0;  // a covered pixel counts when its alpha is at least this
};

inline std::uint8_t mul255(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// Source over, straight alpha.
inline void blend(std::uint8_t* d, Rgba s) {
    if (s.a == 0) return;
    if (s.a == 255) {
        d[0] = s.r;
        d[1] = s.g;
        d[2] = s.b;
        d[3] = 255;
        return;
    }
    const unsigned sa = s.a, inv = 255 - sa, da = d[3];
    if (da == 255) {
        d[0] = static_cast<std::uint8_t>((s.r * sa + d[0] * inv + 127) / 255);
        d[1] = static_cast<std::uint8_t>((s.g * sa + d[1] * inv + 127) / 255);
        d[2] = static_cast<std::uint8_t>((s.b * sa + d[2] * inv + 127) / 255);
        return;
    }
    // Weights scaled by 255: the source's sa * 255, the destination's da * (255 - sa).
    const unsigned ws = sa * 255, wd = da * inv, sum = ws + wd;
    d[0] = static_cast<std::uint8_t>((s.r * ws + d[0] * wd + sum / 2) / sum);
    d[1] = static_cast<std::uint8_t>((s.g * ws + d[1] * wd + sum / 2) / sum);
    d[2] = static_cast<std::uint8_t>((s.b * ws + d[2] * wd + sum / 2) / sum);
    d[3] = static_cast<std::uint8_t>((sum + 127) / 255);
}

// Fills `local` (a rectangle of a node's space) placed by `to_picture`. `shade(u, v, out)`
// gets the node-space point of a pixel centre inside the rectangle, writes its colour and
// returns whether the point is covered at all (false leaves the pixel alone, also in mask
// mode, where a covered transparent point still counts when the minimum alpha is 0).
template <class Shader>
void fill(const Target& t, const Affine& to_picture, const Rect& local, Shader&& shade) {
    const float lx0 = local.min_x(), lx1 = local.max_x(), ly0 = local.min_y(), ly1 = local.max_y();
    if (!(lx1 > lx0) || !(ly1 > ly0) || t.bounds.empty()) return;
    const float det = to_picture.a * to_picture.d - to_picture.b * to_picture.c;
    if (det == 0 || !std::isfinite(det) || !std::isfinite(to_picture.tx) || !std::isfinite(to_picture.ty)) return;
    const Affine inv = to_picture.inverse();
    const Rect box = to_picture.apply(local);
    if (!std::isfinite(box.min_x()) || !std::isfinite(box.max_x()) || !std::isfinite(box.min_y()) ||
        !std::isfinite(box.max_y()))
        return;
    // Candidate pixels: those whose centres may lie in the box, within bounds.
    auto clampf = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    const float W = static_cast<float>(t.width), H = static_cast<float>(t.height);
    const int i_first = std::max(t.bounds.x0, static_cast<int>(std::floor(clampf(box.min_x() - 0.5f, -1, W + 1))));
    const int i_end = std::min(t.bounds.x1, static_cast<int>(std::ceil(clampf(box.max_x() - 0.5f, -1, W + 1))) + 1);
    const int j_first = std::max(t.bounds.y0, static_cast<int>(std::floor(clampf(H - box.max_y() - 0.5f, -1, H + 1))));
    const int j_end = std::min(t.bounds.y1, static_cast<int>(std::ceil(clampf(H - box.min_y() - 0.5f, -1, H + 1))) + 1);
    if (i_first >= i_end || j_first >= j_end) return;

    for (int j = j_first; j < j_end; ++j) {
        const float py = H - static_cast<float>(j) - 0.5f;
        // Node-space point of pixel i's centre: (u0 + i du, v0 + i dv).
        const float u0 = inv.a * 0.5f + inv.c * py + inv.tx, du = inv.a;
        const float v0 = inv.b * 0.5f + inv.d * py + inv.ty, dv = inv.b;
        auto inside = [&](int i) {
            const float u = u0 + static_cast<float>(i) * du, v = v0 + static_cast<float>(i) * dv;
            return u >= lx0 && u < lx1 && v >= ly0 && v < ly1;
        };
        // The pixels inside form one run (each bound is linear in i): solve for it roughly,
        // then settle its ends with the exact test.
        double lo = i_first, hi = i_end;
        bool none = false;
        auto limit = [&](float p0, float dp, float a, float b) {
            if (dp == 0) {
                if (!(p0 >= a && p0 < b)) none = true;
                return;
            }
            double e0 = (static_cast<double>(a) - p0) / dp, e1 = (static_cast<double>(b) - p0) / dp;
            if (e0 > e1) std::swap(e0, e1);
            lo = std::max(lo, e0);
            hi = std::min(hi, e1);
        };
        limit(u0, du, lx0, lx1);
        limit(v0, dv, ly0, ly1);
        if (none || !(hi >= lo - 1)) continue;
        int s = std::max(i_first, static_cast<int>(std::floor(lo)) - 1);
        int e = std::min(i_end, static_cast<int>(std::ceil(hi)) + 1);
        while (s < e && !inside(s)) ++s;
        while (e > s && !inside(e - 1)) --e;
        if (s >= e) continue;

        const std::size_t row = static_cast<std::size_t>(j) * static_cast<std::size_t>(t.width);
        const std::uint8_t* clip = t.clip ? t.clip + row : nullptr;
        if (t.mask_out) {
            std::uint8_t* out = t.mask_out + row;
            int first = e, last = s - 1;
            for (int i = s; i < e; ++i) {
                if (clip && !clip[i]) continue;
                Rgba c;
                if (!shade(u0 + static_cast<float>(i) * du, v0 + static_cast<float>(i) * dv, c)) continue;
                if (c.a < t.mask_alpha_min) continue;
                out[i] = 1;
                first = std::min(first, i);
                last = i;
            }
            if (t.marked) t.marked->include(j, first, last + 1);
            continue;
        }
        std::uint8_t* px = t.pixels + row * 4;
        for (int i = s; i < e; ++i) {
            if (clip && !clip[i]) continue;
            Rgba c;
            if (!shade(u0 + static_cast<float>(i) * du, v0 + static_cast<float>(i) * dv, c)) continue;
            blend(px + static_cast<std::size_t>(i) * 4, c);
        }
    }
}

}  // namespace eng::render
