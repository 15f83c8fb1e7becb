/*
 * Stores typed text, cut to the maximum length, and calls on_changed only when the stored result
 * differs from the previous text.
 */
#include "platform/engine/ui/TextField.h"

namespace eng::ui {

TextField* TextField::make(std::string_view placeholder, std::string_view font, float size) {
    TextField* t = make_ref<TextField>();
    t->placeholder_ = std::string(placeholder);
    t->font_ = std::string(font);
    t->font_size_ = size > 0 ? size : 24;
    return t;
}

bool TextField::init() {
    set_touch_enabled(true);
    return true;
}

void TextField::set_text(std::string_view t) {
    std::string s(t);
    if (max_length_ > 0) {
        // Cut after max_length_ UTF-8 characters.
        int chars = 0;
        // UTF-8 continuation bytes start with the bits 10, so only lead bytes are counted and a
        // character is never split. With a limit of 2, "aéb" (4 bytes) is cut at index 3.
        for (std::size_t i = 0; i < s.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > max_length_) {
                s.resize(i);
                break;
            }
        }
    }
    bool changed = s != text_;
    text_ = std::move(s);
    if (changed && on_changed) {
        KeepAlive keep(this);
        auto cb = on_changed;
        cb(this);
    }
}

void TextField::describe(std::string& out) const {
    Widget::describe(out);
    out += " text=\"" + (password_ ? std::string(text_.size(), '*') : text_) + "\"";
}

}  // namespace eng::ui
