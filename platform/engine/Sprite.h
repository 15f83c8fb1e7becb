#pragma once
// Sprite: a node showing a picture, either a frame of the sprite-frame cache or a whole
// picture file. It remembers which: frame_name() or file_name() is set. Its content size is
// the picture's (untrimmed) size. Anchor (0.5, 0.5) by default.
//
// The factories return null when the frame is unknown or the picture cannot be loaded;
// callers skip the sprite.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

namespace eng {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // An empty sprite (no picture, size 0).
    static Sprite* make();
    static Sprite* make_with_frame_name(std::string_view frame_name);
    static Sprite* make_with_frame(SpriteFrame* frame);
    static Sprite* make_with_file(std::string_view picture);
    static Sprite* make_with_texture(Texture* texture);
    // A sprite that shows nothing but remembers the picture it was meant to show (a layout's
    // sprite whose frame or file is not loaded), with the size it was given.
    static Sprite* make_placeholder(std::string_view frame_name, std::string_view file_name, Size size);
    Sprite();
    ~Sprite() override;
    bool init() override;
    const char* kind() const override { return "Sprite"; }

    // Change the picture; false (and nothing changed) when the frame or file is missing.
    bool set_frame_name(std::string_view frame_name);
    bool set_sprite_frame(SpriteFrame* frame);
    bool set_file(std::string_view picture);
    void set_texture(Texture* texture);

    // The frame name the sprite was given (empty when it shows a file).
    const std::string& frame_name() const { return frame_name_; }
    // The picture file the sprite was given (empty when it shows a frame).
    const std::string& file_name() const { return file_name_; }
    SpriteFrame* sprite_frame() const { return frame_; }
    Texture* texture() const { return texture_; }
    Rect texture_rect() const { return texture_rect_; }
    void set_texture_rect(Rect r);
    // True for a placeholder: the picture named was not found.
    bool placeholder() const { return placeholder_; }
    // True when the sprite shows exactly this frame.
    bool is_frame_displayed(const SpriteFrame* frame) const { return frame && frame == frame_; }

    bool flipped_x() const { return flip_x_; }
    bool flipped_y() const { return flip_y_; }
    void set_flipped_x(bool on) { flip_x_ = on; }
    void set_flipped_y(bool on) { flip_y_ = on; }
    BlendFunc blend_func() const { return blend_; }
    void set_blend_func(BlendFunc b) { blend_ = b; }

    void describe(std::string& out) const override;

private:
    void adopt_frame(SpriteFrame* frame);
    std::string frame_name_;
    std::string file_name_;
    SpriteFrame* frame_ = nullptr;  // retained
    Texture* texture_ = nullptr;    // retained
    Rect texture_rect_;
    bool flip_x_ = false;
    bool flip_y_ = false;
    BlendFunc blend_;
    bool placeholder_ = false;
};

}  // namespace eng
