#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace eng {

Layer* Layer::make() { return make_ref<Layer>(); }

bool Layer::init() {
    set_content_size(director().visible_size());
    return true;
}

TouchListener* Layer::enable_touch(bool swallow) {
    if (touch_listener_ && touch_listener_->registered()) {
        touch_listener_->swallow = swallow;
        return touch_listener_.get();
    }
    auto* l = TouchListener::make();
    l->swallow = swallow;
    // The dispatcher keeps the layer alive while a handler runs; `this` is safe inside.
    l->on_began = [this](Touch* t, Event* e) { return on_touch_began(t, e); };
    l->on_moved = [this](Touch* t, Event* e) { on_touch_moved(t, e); };
    l->on_ended = [this](Touch* t, Event* e) { on_touch_ended(t, e); };
    l->on_cancelled = [this](Touch* t, Event* e) { on_touch_cancelled(t, e); };
    touch_listener_ = l;
    events().add(l, this);
    return l;
}

KeyboardListener* Layer::enable_keys() {
    if (key_listener_ && key_listener_->registered()) return key_listener_.get();
    auto* l = KeyboardListener::make();
    l->on_pressed = [this](KeyCode k, Event* e) { on_key_pressed(k, e); };
    l->on_released = [this](KeyCode k, Event* e) { on_key_released(k, e); };
    key_listener_ = l;
    events().add(l, this);
    return l;
}

ColorLayer* ColorLayer::make(Color4 color) { return make(color, director().visible_size()); }

ColorLayer* ColorLayer::make(Color4 color, Size size) {
    ColorLayer* l = make_ref<ColorLayer>();
    if (!l) return nullptr;
    l->set_content_size(size);
    l->set_color({color.r, color.g, color.b});
    l->set_opacity(color.a);
    return l;
}

}  // namespace eng
