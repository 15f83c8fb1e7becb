/*
 * Builds sprites from a cached frame, a whole picture file or a bare texture, and swaps their
 * picture later. Frame routes go through adopt_frame(), which takes the frame, its texture, its
 * rectangle and its untrimmed size; file routes go through set_texture() and set_texture_rect().
 * Lookups run before any member changes, so a failed setter leaves the sprite as it was. The
 * sprite holds its own references on the frame and the texture, and the destructor gives them
 * back.
 */
#include "platform/engine/Sprite.h"

#include <cstdio>

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace eng {

Sprite* Sprite::make() { return make_ref<Sprite>(); }

Sprite* Sprite::make_with_frame_name(std::string_view name) {
    SpriteFrame* f = sprite_frames().frame(name);
    if (!f) return nullptr;
    Sprite* s = make_with_frame(f);
    // Records the name asked for, over the frame's own name that make_with_frame() stored.
    if (s) s->frame_name_ = std::string(name);
    return s;
}

Sprite* Sprite::make_with_frame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = make();
    s->adopt_frame(frame);
    s->frame_name_ = frame->name();
    return s;
}

Sprite* Sprite::make_with_file(std::string_view picture) {
    Texture* t = textures().add_image(picture);
    if (!t) return nullptr;
    Sprite* s = make_with_texture(t);
    s->file_name_ = std::string(picture);
    return s;
}

Sprite* Sprite::make_with_texture(Texture* texture) {
    if (!texture) return nullptr;
    Sprite* s = make();
    s->set_texture(texture);
    Size sz = texture->size();
    s->set_texture_rect(Rect{{0, 0}, sz});
    return s;
}

Sprite* Sprite::make_placeholder(std::string_view frame_name, std::string_view file_name, Size size) {
    Sprite* s = make();
    s->frame_name_ = std::string(frame_name);
    s->file_name_ = std::string(file_name);
    s->placeholder_ = true;
    s->set_content_size(size);
    return s;
}

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

bool Sprite::init() { return true; }

void Sprite::adopt_frame(SpriteFrame* frame) {
    // Retain before release: given the frame it already holds, the sprite could otherwise drop the
    // last reference and destroy it.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    if (frame->texture()) set_texture(frame->texture());
    texture_rect_ = frame->rect();
    // The size before trimming: a 30x40 rectangle cut from a 50x50 picture gives a 50x50 sprite.
    set_content_size(frame->original_size());
}

bool Sprite::set_frame_name(std::string_view name) {
    SpriteFrame* f = sprite_frames().frame(name);
    if (!f) return false;
    adopt_frame(f);
    frame_name_ = std::string(name);
    file_name_.clear();
    placeholder_ = false;
    return true;
}

bool Sprite::set_sprite_frame(SpriteFrame* frame) {
    if (!frame) return false;
    adopt_frame(frame);
    frame_name_ = frame->name();
    file_name_.clear();
    placeholder_ = false;
    return true;
}

bool Sprite::set_file(std::string_view picture) {
    Texture* t = textures().add_image(picture);
    if (!t) return false;
    set_texture(t);
    set_texture_rect(Rect{{0, 0}, t->size()});
    // The old frame goes too, so that is_frame_displayed() no longer matches it.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    frame_name_.clear();
    file_name_ = std::string(picture);
    placeholder_ = false;
    return true;
}

void Sprite::set_texture(Texture* texture) {
    // The same order as in adopt_frame(), for the same reason; null just drops the current
    // texture.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::set_texture_rect(Rect r) {
    texture_rect_ = r;
    set_content_size(r.size);
}

void Sprite::describe(std::string& out) const {
    Node::describe(out);
    if (!frame_name_.empty()) out += " frame=" + frame_name_;
    if (!file_name_.empty()) out += " file=" + file_name_;
    if (placeholder_) out += " (missing)";
}

}  // namespace eng
