#pragma once
// ProgressTimer: shows a part of a sprite, as a radial sweep or a bar, by percentage
// (0..100). Progress actions (progress_to, progress_from_to) drive it.
#include "platform/engine/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { radial, bar };
    // The sprite may be null (an empty timer).
    static ProgressTimer* make(Sprite* sprite);
    ~ProgressTimer() override;
    const char* kind() const override { return "ProgressTimer"; }

    Sprite* sprite() const { return sprite_; }
    void set_sprite(Sprite* sprite);
    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; }
    // 0..100; values outside are clamped.
    float percentage() const { return percentage_; }
    void set_percentage(float p);
    // The centre of a radial sweep, or where a bar starts growing, in fractions of the size.
    Vec2 midpoint() const { return midpoint_; }
    void set_midpoint(Vec2 m) { midpoint_ = m; }
    // Which axes a bar grows along ((1, 0): horizontal).
    Vec2 bar_change_rate() const { return bar_rate_; }
    void set_bar_change_rate(Vec2 r) { bar_rate_ = r; }
    bool reverse_direction() const { return reverse_; }
    void set_reverse_direction(bool on) { reverse_ = on; }
    void describe(std::string& out) const override;

private:
    Sprite* sprite_ = nullptr;  // retained
    Type type_ = Type::radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 bar_rate_{1, 1};
    bool reverse_ = false;
};

}  // namespace eng
