#pragma once
// Button: a widget with pictures for its normal, pressed and disabled looks (sprite-frame
// names or picture files), an optional title, and a click callback that runs when a touch
// that began on the button ends on it. A disabled button ignores touches and shows its
// disabled picture.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    // Pictures may be empty; the content size is the normal picture's when it is known.
    static Button* make(std::string_view normal = "", std::string_view pressed = "",
                        std::string_view disabled = "", bool from_frames = true);
    bool init() override;
    const char* kind() const override { return "Button"; }

    void load_pictures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                       bool from_frames = true);
    const std::string& normal_picture() const { return normal_; }
    const std::string& pressed_picture() const { return pressed_; }
    const std::string& disabled_picture() const { return disabled_; }
    // The picture shown now, by state.
    const std::string& shown_picture() const;

    const std::string& title() const { return title_; }
    void set_title(std::string_view t) { title_ = std::string(t); }

    using ClickCallback = std::function<void(Button*)>;
    void set_click_callback(ClickCallback cb) { click_ = std::move(cb); }
    // Runs the click callback as a click would (when enabled).
    void click();
    // Times the button was clicked.
    int click_count() const { return clicks_; }

    void describe(std::string& out) const override;

protected:
    void released(Touch*, bool inside) override;

private:
    std::string normal_, pressed_, disabled_;
    bool from_frames_ = true;
    std::string title_;
    ClickCallback click_;
    int clicks_ = 0;
};

}  // namespace eng::ui
