/*
 * Keeps the content size in step with the text: setting the text, font size or area ends in
 * measure(). The area counts only when both its sides are positive, so 200 x 0 still gives the
 * text's own size.
 */
#include "platform/engine/ui/Text.h"

namespace eng::ui {

Text* Text::make(std::string_view text, std::string_view font, float size) {
    Text* t = make_ref<Text>();
    t->font_ = std::string(font);
    t->font_size_ = size > 0 ? size : 24;
    t->set_text(text);
    return t;
}

void Text::set_text(std::string_view t) {
    text_ = std::string(t);
    measure();
}

void Text::set_font_size(float s) {
    if (s > 0) font_size_ = s;
    measure();
}

void Text::set_area_size(Size s) {
    area_ = s;
    measure();
}

void Text::measure() {
    if (area_.width > 0 && area_.height > 0) set_content_size(area_);
    else set_content_size(measure_text(text_, font_size_));
}

void Text::describe(std::string& out) const {
    Widget::describe(out);
    out += " text=\"" + text_ + "\"";
}

}  // namespace eng::ui
