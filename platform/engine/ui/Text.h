#pragma once
// Text: a text widget in a system or TrueType font. Measured like Label (0.6 x the font
// size per character, one font size per line) unless an area size is set.
#include <string>
#include <string_view>

#include "platform/engine/Label.h"
#include "platform/engine/ui/Widget.h"

namespace eng::ui {

class Text : public Widget {
public:
    static Text* make(std::string_view text = "", std::string_view font = "", float size = 24);
    const char* kind() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void set_text(std::string_view t);
    const std::string& font() const { return font_; }
    void set_font(std::string_view f) { font_ = std::string(f); }
    float font_size() const { return font_size_; }
    void set_font_size(float s);
    Color4 text_color() const { return text_color_; }
    void set_text_color(Color4 c) { text_color_ = c; }
    TextAlign align() const { return align_; }
    void set_align(TextAlign a) { align_ = a; }
    // A fixed area (0 x 0: the text's own size).
    void set_area_size(Size s);
    void describe(std::string& out) const override;

private:
    void measure();
    std::string text_, font_;
    float font_size_ = 24;
    Color4 text_color_;
    TextAlign align_ = TextAlign::left;
    Size area_;
};

}  // namespace eng::ui
