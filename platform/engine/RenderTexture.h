#pragma once
// RenderTexture: an off-screen picture that nodes can be drawn into. The headless engine
// draws nothing: the picture holds the clear colour, and the render texture counts the
// nodes drawn into it. Saving writes that picture as a PNG into the writable folder.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace eng {

class RenderTexture : public Node {
public:
    // Sides are cut to whole pixels; null when a side is below 1 or the picture too large.
    static RenderTexture* make(float width, float height);
    const char* kind() const override { return "RenderTexture"; }

    void begin_with_clear(Color4F color);
    // Draws a node (and its subtree) into the picture; the stand-in only counts it.
    void draw(Node* node);
    void end();
    int drawn_count() const { return drawn_; }
    const Image& image() const { return image_; }

    // Writes the picture as a PNG with alpha to writable_path() + name (folders are made);
    // false when writing fails.
    bool save_png(std::string_view name) const;

private:
    Image image_;
    int drawn_ = 0;
    bool open_ = false;
};

}  // namespace eng
