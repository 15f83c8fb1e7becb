#include "platform/engine/Label.h"

#include <algorithm>

namespace eng {

Label* Label::make(std::string_view text, std::string_view font, float size) {
    Label* l = make_ref<Label>();
    l->font_ = std::string(font);
    l->font_size_ = size > 0 ? size : 24;
    l->set_text(text);
    return l;
}

Label* Label::make_ttf(std::string_view text, std::string_view font_file, float size) {
    Label* l = make(text, font_file, size);
    l->font_kind_ = Font::ttf;
    return l;
}

Label* Label::make_bitmap(std::string_view text, std::string_view font_file) {
    Label* l = make(text, font_file, 24);
    l->font_kind_ = Font::bitmap;
    return l;
}

bool Label::init() {
    anchor_ = {0.5f, 0.5f};
    return true;
}

void Label::set_text(std::string_view text) {
    text_ = std::string(text);
    measure();
}

void Label::set_font_size(float s) {
    if (s > 0) font_size_ = s;
    measure();
}

void Label::set_dimensions(Size s) {
    dimensions_ = s;
    measure();
}

Size measure_text(std::string_view text, float font_size) {
    // Count code points per line: bytes that are not UTF-8 continuation bytes.
    std::size_t widest = 0, current = 0, lines = text.empty() ? 0 : 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    widest = std::max(widest, current);
    return {static_cast<float>(widest) * font_size * 0.6f, static_cast<float>(lines) * font_size};
}

void Label::measure() {
    if (dimensions_.width > 0 && dimensions_.height > 0) {
        set_content_size(dimensions_);
        return;
    }
    Size s = measure_text(text_, font_size_);
    if (dimensions_.width > 0) s.width = dimensions_.width;
    set_content_size(s);
}

void Label::describe(std::string& out) const {
    Node::describe(out);
    out += " text=\"" + text_ + "\"";
}

}  // namespace eng
