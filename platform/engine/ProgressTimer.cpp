/*
 * Ties a timer to one retained sprite, whose content size is copied once, when set_sprite() runs.
 */
#include "platform/engine/ProgressTimer.h"

#include <cstdio>

#include "platform/engine/Sprite.h"

namespace eng {

ProgressTimer* ProgressTimer::make(Sprite* sprite) {
    ProgressTimer* p = make_ref<ProgressTimer>();
    p->anchor_ = {0.5f, 0.5f};
    p->set_sprite(sprite);
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::set_sprite(Sprite* sprite) {
    // Retaining before releasing keeps the sprite alive when the same one is set again and this
    // timer holds its last reference. A null sprite leaves the content size as it was.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    if (sprite_) set_content_size(sprite_->content_size());
}

void ProgressTimer::set_percentage(float p) {
    if (!(p >= 0)) p = 0;  // also NaN
    if (p > 100) p = 100;
    percentage_ = p;
}

void ProgressTimer::describe(std::string& out) const {
    Node::describe(out);
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s %g%%", type_ == Type::radial ? "radial" : "bar", percentage_);
    out += buf;
}

}  // namespace eng
