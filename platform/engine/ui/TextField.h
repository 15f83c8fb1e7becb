#pragma once
// TextField: an editable text widget. The host or a test types into it with set_text();
// a maximum length (in characters) cuts longer texts.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/ui/Widget.h"

namespace eng::ui {

class TextField : public Widget {
public:
    static TextField* make(std::string_view placeholder = "", std::string_view font = "", float size = 24);
    bool init() override;
    const char* kind() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void set_text(std::string_view t);
    const std::string& placeholder() const { return placeholder_; }
    void set_placeholder(std::string_view p) { placeholder_ = std::string(p); }
    // 0: no limit.
    int max_length() const { return max_length_; }
    void set_max_length(int n) { max_length_ = n < 0 ? 0 : n; set_text(text_); }
    bool password() const { return password_; }
    void set_password(bool on) { password_ = on; }
    float font_size() const { return font_size_; }
    const std::string& font() const { return font_; }
    // Called after set_text() changed the text.
    std::function<void(TextField*)> on_changed;
    void describe(std::string& out) const override;

private:
    std::string text_, placeholder_, font_;
    float font_size_ = 24;
    int max_length_ = 0;
    bool password_ = false;
};

}  // namespace eng::ui
