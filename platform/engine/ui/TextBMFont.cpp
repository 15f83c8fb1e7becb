/*
 * Sizes the widget from its text and line height whenever either is set; the font file plays no
 * part. A line height of zero or less keeps the previous one.
 */
#include "platform/engine/ui/TextBMFont.h"

#include "platform/engine/Label.h"

namespace eng::ui {

TextBMFont* TextBMFont::make(std::string_view text, std::string_view font_file) {
    TextBMFont* t = make_ref<TextBMFont>();
    t->font_file_ = std::string(font_file);
    t->set_text(text);
    return t;
}

void TextBMFont::set_text(std::string_view t) {
    text_ = std::string(t);
    set_content_size(measure_text(text_, line_height_));
}

void TextBMFont::set_line_height(float h) {
    if (h > 0) line_height_ = h;
    set_content_size(measure_text(text_, line_height_));
}

void TextBMFont::describe(std::string& out) const {
    Widget::describe(out);
    out += " text=\"" + text_ + "\"";
}

}  // namespace eng::ui
