/*
 * Stores a bar's picture name and fill level, keeping the level within 0 to 100.
 */
#include "platform/engine/ui/LoadingBar.h"

#include <cstdio>

namespace eng::ui {

LoadingBar* LoadingBar::make(std::string_view picture, float percent) {
    LoadingBar* b = make_ref<LoadingBar>();
    b->picture_ = std::string(picture);
    b->set_percent(percent);
    return b;
}

void LoadingBar::set_percent(float p) {
    // The negated comparison also catches NaN, which p < 0 would let through.
    if (!(p >= 0)) p = 0;
    if (p > 100) p = 100;
    percent_ = p;
}

void LoadingBar::describe(std::string& out) const {
    Widget::describe(out);
    char buf[32];
    std::snprintf(buf, sizeof buf, " %g%%", percent_);
    out += buf;
}

}  // namespace eng::ui
