#pragma once
// Layer: a full-screen container (content size = the visible size, anchor (0, 0)) that can
// take touches and keys through overridable handlers. Dialogs, panels and the game's
// screens derive from it.
//
//     class MyLayer : public eng::Layer {
//         bool init() override { if (!Layer::init()) return false; enable_touch(); return true; }
//         bool on_touch_began(eng::Touch* t, eng::Event*) override { ...; return true; }
//     };
#include "platform/engine/Events.h"
#include "platform/engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* make();
    bool init() override;
    const char* kind() const override { return "Layer"; }

    // Handlers called by the listeners made by enable_touch() / enable_keys().
    virtual bool on_touch_began(Touch* touch, Event* event) { return false; }
    virtual void on_touch_moved(Touch* touch, Event* event) {}
    virtual void on_touch_ended(Touch* touch, Event* event) {}
    virtual void on_touch_cancelled(Touch* touch, Event* event) {}
    virtual void on_key_pressed(KeyCode code, Event* event) {}
    virtual void on_key_released(KeyCode code, Event* event) {}

    // Registers a one-by-one touch listener with this layer's scene-graph priority that
    // calls the four touch handlers; returns it (the dispatcher keeps it). Calling it again
    // returns the same listener with the new swallow flag.
    TouchListener* enable_touch(bool swallow = false);
    // The same for the key handlers.
    KeyboardListener* enable_keys();
    TouchListener* touch_listener() const { return touch_listener_.get(); }
    KeyboardListener* key_listener() const { return key_listener_.get(); }

private:
    RefPtr<TouchListener> touch_listener_;
    RefPtr<KeyboardListener> key_listener_;
};

// A layer filled with one colour (a dialog backdrop).
class ColorLayer : public Layer {
public:
    static ColorLayer* make(Color4 color);
    // With an explicit size instead of the visible size.
    static ColorLayer* make(Color4 color, Size size);
    const char* kind() const override { return "ColorLayer"; }
};

}  // namespace eng
