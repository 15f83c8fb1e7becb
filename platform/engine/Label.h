#pragma once
// Label: a node showing text in a system font, a TrueType font file or a bitmap font file.
// The headless engine measures text approximately: each character (UTF-8 code point) is
// 0.6 x the font size wide and a line is the font size high, unless dimensions are set.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

namespace eng {

enum class TextAlign { left, center, right };

// The headless size of a text: the widest line's characters (UTF-8 code points) x 0.6 x
// the font size wide, the number of lines x the font size high.
Size measure_text(std::string_view text, float font_size);
enum class VerticalAlign { top, center, bottom };

class Label : public Node {
public:
    enum class Font { system, ttf, bitmap };
    static Label* make(std::string_view text, std::string_view font = "", float size = 24);
    static Label* make_ttf(std::string_view text, std::string_view font_file, float size);
    // The font file is a bitmap-font description; a missing file is accepted (headless).
    static Label* make_bitmap(std::string_view text, std::string_view font_file);
    bool init() override;
    const char* kind() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    const std::string& font() const { return font_; }
    Font font_kind() const { return font_kind_; }
    float font_size() const { return font_size_; }
    void set_font_size(float s);
    TextAlign align() const { return align_; }
    void set_align(TextAlign a) { align_ = a; }
    VerticalAlign vertical_align() const { return valign_; }
    void set_vertical_align(VerticalAlign a) { valign_ = a; }
    // A fixed box for the text (0 x 0: the text's own size).
    Size dimensions() const { return dimensions_; }
    void set_dimensions(Size s);
    Color4 text_color() const { return text_color_; }
    void set_text_color(Color4 c) { text_color_ = c; }
    void enable_outline(Color4 color, int width) { outline_color_ = color; outline_width_ = width; }
    int outline_width() const { return outline_width_; }

    void describe(std::string& out) const override;

private:
    void measure();
    std::string text_;
    std::string font_;
    Font font_kind_ = Font::system;
    float font_size_ = 24;
    TextAlign align_ = TextAlign::left;
    VerticalAlign valign_ = VerticalAlign::top;
    Size dimensions_;
    Color4 text_color_;
    Color4 outline_color_;
    int outline_width_ = 0;
};

}  // namespace eng
