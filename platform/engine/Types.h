#pragma once
// Small value types of the engine: points, sizes, rectangles, colours and the 2D affine
// transform that places a node in its parent. Coordinates follow the screen's usual
// convention for this engine: x grows to the right, y grows upwards, the origin is the
// bottom-left corner of the visible area. Rotations are in degrees, clockwise positive.
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float k) { x *= k; y *= k; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    constexpr Size operator*(float k) const { return {width * k, height * k}; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float min_x() const { return origin.x; }
    constexpr float min_y() const { return origin.y; }
    constexpr float max_x() const { return origin.x + size.width; }
    constexpr float max_y() const { return origin.y + size.height; }
    constexpr float mid_x() const { return origin.x + size.width / 2; }
    constexpr float mid_y() const { return origin.y + size.height / 2; }
    constexpr Vec2 center() const { return {mid_x(), mid_y()}; }
    // Edges count as inside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
    }
    constexpr bool intersects(const Rect& o) const {
        return !(max_x() < o.min_x() || o.max_x() < min_x() || max_y() < o.min_y() ||
                 o.max_y() < min_y());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3 {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3 white() { return {255, 255, 255}; }
    static constexpr Color3 black() { return {0, 0, 0}; }
};

struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4 o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Floating-point colour as the drawing primitives and particle systems take it (0..1).
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// How a node's colour is combined with what lies under it (recorded only).
struct BlendFunc {
    int src = 1;      // one
    int dst = 0x0303; // one minus source alpha
    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    static constexpr BlendFunc alpha_premultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302, 1}; }  // source alpha, one
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: apply(other) first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse. A degenerate transform (a scale of 0) has none; it inverts to the zero map,
    // which sends every point to the origin, so conversions stay finite.
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Bounding box of a rectangle under this transform.
    Rect apply(const Rect& r) const;
};

inline Rect Affine::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2{r.min_x(), r.min_y()}), apply(Vec2{r.max_x(), r.min_y()}),
                 apply(Vec2{r.min_x(), r.max_y()}), apply(Vec2{r.max_x(), r.max_y()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::fmin(x0, q.x); x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y); y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
