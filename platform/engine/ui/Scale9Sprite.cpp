/*
 * Builds a node that records a picture reference with its cap insets and takes its starting
 * content size from the sprite frame or texture of that name. An empty picture, or a lookup that
 * yields null, leaves the original size at its default, and the content size follows it.
 */
#include "platform/engine/ui/Scale9Sprite.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace eng::ui {

Scale9Sprite* Scale9Sprite::make(std::string_view picture, bool from_frame, Rect cap_insets) {
    Scale9Sprite* s = make_ref<Scale9Sprite>();
    s->picture_ = std::string(picture);
    s->from_frame_ = from_frame;
    s->cap_insets_ = cap_insets;
    if (!picture.empty()) {
        if (from_frame) {
            if (SpriteFrame* f = sprite_frames().frame(picture)) s->original_ = f->original_size();
        } else if (Texture* t = textures().add_image(picture)) {
            s->original_ = t->size();
        }
    }
    s->set_content_size(s->original_);
    return s;
}

Scale9Sprite::Scale9Sprite() { anchor_ = {0.5f, 0.5f}; }

void Scale9Sprite::describe(std::string& out) const {
    Node::describe(out);
    if (!picture_.empty()) out += " picture=" + picture_;
}

}  // namespace eng::ui
