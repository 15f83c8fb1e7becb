/*
 * Each draw call appends one Primitive to a list and renders nothing, so the list keeps call order
 * and grows until clear(). Fields a shape has no use for are filled with zeros or defaults.
 */
#include "platform/engine/DrawNode.h"

namespace eng {

DrawNode* DrawNode::make() { return make_ref<DrawNode>(); }

void DrawNode::draw_dot(Vec2 c, float r, Color4F color) {
    primitives_.push_back({Shape::dot, {c}, r, color, {}, 0});
}
void DrawNode::draw_segment(Vec2 a, Vec2 b, float r, Color4F color) {
    primitives_.push_back({Shape::segment, {a, b}, r, color, {}, 0});
}
void DrawNode::draw_line(Vec2 a, Vec2 b, Color4F color) {
    primitives_.push_back({Shape::line, {a, b}, 0, color, {}, 0});
}
void DrawNode::draw_rect(Vec2 a, Vec2 b, Color4F color) {
    // An outline: the fill is all zeros and the colour goes to the border, with width 1.
    // draw_circle() does the same, while the solid variants put the colour in the fill and leave
    // the border width 0.
    primitives_.push_back({Shape::rect, {a, b}, 0, {0, 0, 0, 0}, color, 1});
}
void DrawNode::draw_solid_rect(Vec2 a, Vec2 b, Color4F color) {
    primitives_.push_back({Shape::solid_rect, {a, b}, 0, color, {}, 0});
}
void DrawNode::draw_polygon(const std::vector<Vec2>& pts, Color4F fill, float bw, Color4F border) {
    primitives_.push_back({Shape::polygon, pts, 0, fill, border, bw});
}
void DrawNode::draw_circle(Vec2 c, float r, Color4F color) {
    primitives_.push_back({Shape::circle, {c}, r, {0, 0, 0, 0}, color, 1});
}
void DrawNode::draw_solid_circle(Vec2 c, float r, Color4F color) {
    primitives_.push_back({Shape::solid_circle, {c}, r, color, {}, 0});
}

void DrawNode::describe(std::string& out) const {
    Node::describe(out);
    out += " primitives=" + std::to_string(primitives_.size());
}

}  // namespace eng
