#pragma once
// RenderTexture: an off-screen picture that nodes can be drawn into, in software
// (render/Renderer.h says what is drawn and how). Between begin_with_clear() (or begin())
// and end(), draw(node) paints the node and its subtree into the picture, placed by the
// node's own transform as if the picture were its parent; outside that pair draw() does
// nothing. Saving writes the picture as a PNG (straight alpha) into the writable folder.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace eng {

namespace render {
class Renderer;
}

class RenderTexture : public Node {
public:
    // Sides are cut to whole pixels; null when a side is below 1 or the picture too large.
    // The picture starts transparent black.
    static RenderTexture* make(float width, float height);
    RenderTexture();
    ~RenderTexture() override;
    const char* kind() const override { return "RenderTexture"; }

    // Starts drawing on a picture cleared to a colour (0..1 a channel, clamped).
    void begin_with_clear(Color4F color);
    // Starts drawing over what the picture holds.
    void begin();
    // Draws a node and its subtree into the picture; counts it.
    void draw(Node* node);
    void end();
    // Nodes drawn since the last begin.
    int drawn_count() const { return drawn_; }
    const Image& image() const { return image_; }

    // Writes the picture as a PNG with alpha to writable_path() + name (folders are made);
    // false when writing fails.
    bool save_png(std::string_view name) const;

private:
    Image image_;
    std::unique_ptr<render::Renderer> renderer_;
    int drawn_ = 0;
    bool open_ = false;
};

}  // namespace eng
