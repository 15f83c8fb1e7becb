/*
 * Sizes a button from its normal picture, picks the picture for its state, and turns a touch
 * released inside it into a counted click that runs the callback.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace eng::ui {

Button* Button::make(std::string_view normal, std::string_view pressed, std::string_view disabled,
                     bool from_frames) {
    Button* b = make_ref<Button>();
    b->load_pictures(normal, pressed, disabled, from_frames);
    return b;
}

bool Button::init() {
    set_touch_enabled(true);
    return true;
}

void Button::load_pictures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                           bool from_frames) {
    normal_ = std::string(normal);
    pressed_ = std::string(pressed);
    disabled_ = std::string(disabled);
    from_frames_ = from_frames;
    // With no normal name, or one that isn't found below, the earlier content size stays.
    if (normal_.empty()) return;
    if (from_frames) {
        if (SpriteFrame* f = sprite_frames().frame(normal_)) set_content_size(f->original_size());
    } else if (Texture* t = textures().add_image(normal_)) {
        set_content_size(t->size());
    }
}

const std::string& Button::shown_picture() const {
    // Disabled wins over highlighted; an empty name falls through, so a disabled, highlighted
    // button without a disabled picture shows its pressed one.
    if (!enabled() && !disabled_.empty()) return disabled_;
    if (highlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::click() {
    if (!enabled()) return;
    // Counted before the callback check, so clicks without a callback count too.
    ++clicks_;
    if (!click_) return;
    KeepAlive keep(this);
    // Calling a copy lets the callback replace click_ without destroying the function that is
    // running.
    auto cb = click_;
    cb(this);
}

void Button::released(Touch*, bool inside) {
    if (inside) click();
}

void Button::describe(std::string& out) const {
    Widget::describe(out);
    if (!normal_.empty()) out += " picture=" + normal_;
    if (!title_.empty()) out += " title=\"" + title_ + "\"";
}

}  // namespace eng::ui
