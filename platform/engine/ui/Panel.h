#pragma once
// Panel: a container widget of the layouts, with a background (none, a solid colour or a
// gradient) and optional clipping of its children to its rectangle. Touch is off by
// default; with touch on it reports began, moved, ended and canceled with their positions
// (Widget), which the game uses for drags. Anchor (0, 0).
#include "platform/engine/ui/Widget.h"

namespace eng::ui {

enum class BackgroundColorType { none = 0, solid = 1, gradient = 2 };

class Panel : public Widget {
public:
    static Panel* make(Size size = {});
    Panel();
    const char* kind() const override { return "Panel"; }

    BackgroundColorType background_color_type() const { return bg_type_; }
    void set_background_color_type(BackgroundColorType t) { bg_type_ = t; }
    Color3 background_color() const { return bg_color_; }
    void set_background_color(Color3 c) { bg_color_ = c; }
    std::uint8_t background_opacity() const { return bg_opacity_; }
    void set_background_opacity(std::uint8_t o) { bg_opacity_ = o; }
    bool clipping_enabled() const { return clipping_; }
    void set_clipping_enabled(bool on) { clipping_ = on; }
    void describe(std::string& out) const override;

private:
    BackgroundColorType bg_type_ = BackgroundColorType::none;
    Color3 bg_color_;
    std::uint8_t bg_opacity_ = 255;
    bool clipping_ = false;
};

}  // namespace eng::ui
