/*
 * Creates panels and adds their background and clipping to the debug text.
 */
#include "platform/engine/ui/Panel.h"

namespace eng::ui {

Panel* Panel::make(Size size) {
    Panel* p = make_ref<Panel>();
    p->set_content_size(size);
    return p;
}

// Set in the constructor so derived scroll views and lists share it.
Panel::Panel() { anchor_ = {0, 0}; }

void Panel::describe(std::string& out) const {
    Widget::describe(out);
    if (bg_type_ == BackgroundColorType::solid) out += " background=solid";
    if (bg_type_ == BackgroundColorType::gradient) out += " background=gradient";
    if (clipping_) out += " clipping";
}

}  // namespace eng::ui
