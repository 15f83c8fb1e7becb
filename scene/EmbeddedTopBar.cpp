/*
 * Keeps one process-wide factory and dresses each bar it makes for use inside a dialog.
 */
#include "scene/EmbeddedTopBar.h"

#include <utility>

#include "core/TUI.h"
#include "platform/engine/Node.h"

namespace {

// The static is built on first call, so registration works whatever order other files' statics are
// initialized in.
EmbeddedTopBar::Factory& factory() {
    static EmbeddedTopBar::Factory f;
    return f;
}

}  // namespace

void EmbeddedTopBar::set_factory(Factory f) { factory() = std::move(f); }

bool EmbeddedTopBar::has_factory() { return static_cast<bool>(factory()); }

eng::Node* EmbeddedTopBar::make(eng::Layer* host, int z, DialogListener* listener) {
    if (!factory()) return nullptr;
    eng::Node* bar = factory()(host, z, listener);
    if (bar == nullptr) return nullptr;
    TUI::of_find_by_name_set_visible(bar, kOtherPart, false);
    bar->set_name(kName);
    return bar;
}
