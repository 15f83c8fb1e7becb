/*
 * Drives an Application headless: run_application() lets it set the GL attributes and launch, then
 * steps time by one director interval per frame. The current application and the attributes are
 * file-wide state.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"

namespace eng {
namespace {
Application* g_app = nullptr;
GLContextAttributes g_attrs;
}  // namespace

GLView* GLView::make(std::string_view title, Size frame) {
    auto* v = new GLView();
    v->title_ = std::string(title);
    v->frame_ = frame;
    v->autorelease();
    return v;
}

void GLView::set_design_resolution(Size s) {
    if (s.width > 0 && s.height > 0) director().set_visible_size(s);
}

void GLView::set_context_attributes(const GLContextAttributes& a) { g_attrs = a; }
const GLContextAttributes& GLView::context_attributes() { return g_attrs; }

Application::Application() { g_app = this; }

Application::~Application() {
    // With A built before B, destroying A leaves the pointer at B.
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

int run_application(Application& app, int frames) {
    app.init_gl_context_attributes();
    if (!app.on_launch_finished()) return 1;
    Director& d = director();
    for (int i = 0; i < frames; ++i) {
        // The interval is read anew each frame, so a change made during a tick applies from the
        // next frame.
        if (d.animating()) d.tick(d.animation_interval());
        else clock().advance(d.animation_interval());
    }
    return 0;
}

void enter_background(Application& app) { app.on_entered_background(); }
void enter_foreground(Application& app) { app.on_will_enter_foreground(); }

}  // namespace eng
