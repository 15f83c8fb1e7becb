/*
 * Gates drawing into an in-memory image: both begin calls open it and zero the count, draw()
 * passes nodes to the renderer only while it is open, and end() closes it.
 */
#include "platform/engine/RenderTexture.h"

#include <cmath>

#include "platform/engine/Files.h"
#include "platform/engine/render/Renderer.h"

namespace eng {

RenderTexture* RenderTexture::make(float width, float height) {
    // The negated comparisons refuse NaN as well.
    if (!(width >= 1) || !(height >= 1) || width > 16384 || height > 16384) return nullptr;
    RenderTexture* r = make_ref<RenderTexture>();
    r->image_.reset(static_cast<int>(width), static_cast<int>(height));
    if (r->image_.empty()) return nullptr;
    r->set_content_size({std::floor(width), std::floor(height)});
    return r;
}

// image_ is declared before renderer_, so it is already constructed when the renderer receives it;
// keep that order.
RenderTexture::RenderTexture() : renderer_(std::make_unique<render::Renderer>(image_)) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::begin_with_clear(Color4F c) {
    auto to8 = [](float v) {
        if (!(v >= 0)) v = 0;
        if (v > 1) v = 1;
        return static_cast<std::uint8_t>(std::lround(v * 255));
    };
    image_.reset(image_.width(), image_.height(), {to8(c.r), to8(c.g), to8(c.b), to8(c.a)});
    drawn_ = 0;
    open_ = true;
}

void RenderTexture::begin() {
    drawn_ = 0;
    open_ = true;
}

void RenderTexture::draw(Node* node) {
    if (!open_ || !node) return;
    ++drawn_;
    renderer_->draw(node);
}

void RenderTexture::end() { open_ = false; }

bool RenderTexture::save_png(std::string_view name) const {
    if (!files::is_safe_relative(name)) return false;
    std::string path = files::writable_path() + std::string(name);
    auto slash = path.rfind('/');
    // Makes folders only when the name has one of its own: with a writable path of /w/, a.png has
    // its last slash at 2 and 3 > 3 fails, while b/a.png has it at 4 and gets /w/b.
    if (slash != std::string::npos && slash + 1 > files::writable_path().size())
        files::make_dirs(path.substr(0, slash));
    return image_.save_png(path);
}

}  // namespace eng
