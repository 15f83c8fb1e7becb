#pragma once
// The application: the game derives its application object from Application and the host
// drives it. The headless host (run_application) calls the launch callback, then ticks the
// director at its animation interval on the virtual clock while the animation runs.
// enter_background() / enter_foreground() play what the phone does when the app is left and
// resumed.
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace eng {

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

// The window stand-in: a title and a frame size.
class GLView : public Ref {
public:
    static GLView* make(std::string_view title, Size frame = {1080, 1920});
    const std::string& title() const { return title_; }
    Size frame_size() const { return frame_; }
    void set_frame_size(Size s) { frame_ = s; }
    // The design resolution the game lays out for (the director's visible size follows it).
    void set_design_resolution(Size s);
    static void set_context_attributes(const GLContextAttributes& a);
    static const GLContextAttributes& context_attributes();

private:
    GLView() = default;
    std::string title_;
    Size frame_;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object now alive (the last constructed), or null.
    static Application* instance();

    // Called before launch: the GL context the app wants.
    virtual void init_gl_context_attributes() {}
    // The app has launched: build the window and run the first scene. False ends the run.
    virtual bool on_launch_finished() = 0;
    // The app went to the background / is about to come back.
    virtual void on_entered_background() {}
    virtual void on_will_enter_foreground() {}
};

// Runs an application headless: init_gl_context_attributes(), on_launch_finished(), then
// `frames` frames of the director's animation interval (frames skipped while the animation
// is stopped still pass on the clock). Returns 0, or 1 when the launch failed.
int run_application(Application& app, int frames);
// Host events.
void enter_background(Application& app);
void enter_foreground(Application& app);

}  // namespace eng
