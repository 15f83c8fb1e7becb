/*
 * Stores an image widget's picture name and takes the content size from the sprite frame or
 * texture it names, when that is found.
 */
#include "platform/engine/ui/ImageView.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace eng::ui {

ImageView* ImageView::make(std::string_view picture, bool from_frame) {
    ImageView* v = make_ref<ImageView>();
    if (!picture.empty()) v->load_picture(picture, from_frame);
    return v;
}

void ImageView::load_picture(std::string_view picture, bool from_frame) {
    picture_ = std::string(picture);
    from_frame_ = from_frame;
    // The name is already stored here: an empty one clears the picture but keeps the old size, and
    // with scale9_ set the size is left alone.
    if (scale9_ || picture_.empty()) return;
    if (from_frame) {
        if (SpriteFrame* f = sprite_frames().frame(picture_)) set_content_size(f->original_size());
    } else if (Texture* t = textures().add_image(picture_)) {
        set_content_size(t->size());
    }
}

void ImageView::describe(std::string& out) const {
    Widget::describe(out);
    if (!picture_.empty()) out += " picture=" + picture_;
}

}  // namespace eng::ui
