#pragma once
// TextBMFont: a text widget in a bitmap font (a font description file). The headless engine
// does not read the font; it measures text with a line height of `line_height` (32 unless
// set) and 0.6 of it per character.
#include <string>
#include <string_view>

#include "platform/engine/ui/Widget.h"

namespace eng::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* make(std::string_view text = "", std::string_view font_file = "");
    const char* kind() const override { return "TextBMFont"; }

    const std::string& text() const { return text_; }
    void set_text(std::string_view t);
    const std::string& font_file() const { return font_file_; }
    void set_font_file(std::string_view f) { font_file_ = std::string(f); }
    float line_height() const { return line_height_; }
    void set_line_height(float h);
    void describe(std::string& out) const override;

private:
    std::string text_, font_file_;
    float line_height_ = 32;
};

}  // namespace eng::ui
