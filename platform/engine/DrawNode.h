#pragma once
// DrawNode: records drawing primitives (dots, lines, rectangles, polygons, circles) in its
// own space, as a renderer would draw them. Used as a stencil and for debug shapes.
#include <vector>

#include "platform/engine/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    enum class Shape { dot, segment, line, rect, solid_rect, polygon, circle, solid_circle };
    struct Primitive {
        Shape shape;
        std::vector<Vec2> points;  // dot/circle: centre; segment/line/rect: two corners
        float radius = 0;          // dot, segment and circle radius
        Color4F fill;
        Color4F border;
        float border_width = 0;
    };

    static DrawNode* make();
    const char* kind() const override { return "DrawNode"; }

    void draw_dot(Vec2 centre, float radius, Color4F color);
    void draw_segment(Vec2 from, Vec2 to, float radius, Color4F color);
    void draw_line(Vec2 from, Vec2 to, Color4F color);
    void draw_rect(Vec2 origin, Vec2 corner, Color4F color);
    void draw_solid_rect(Vec2 origin, Vec2 corner, Color4F color);
    void draw_polygon(const std::vector<Vec2>& points, Color4F fill, float border_width,
                      Color4F border);
    void draw_circle(Vec2 centre, float radius, Color4F color);
    void draw_solid_circle(Vec2 centre, float radius, Color4F color);
    void clear() { primitives_.clear(); }

    const std::vector<Primitive>& primitives() const { return primitives_; }
    void describe(std::string& out) const override;

private:
    std::vector<Primitive> primitives_;
};

}  // namespace eng
