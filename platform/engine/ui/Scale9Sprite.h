#pragma once
// Scale9Sprite: a nine-slice picture, stretched to its content size with its corners kept
// (cap insets). The picture is a sprite frame or a file; a picture that cannot be found is
// recorded and the sprite keeps the size it is given.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

namespace eng::ui {

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* make(std::string_view picture = "", bool from_frame = true, Rect cap_insets = {});
    Scale9Sprite();
    const char* kind() const override { return "Scale9Sprite"; }

    const std::string& picture() const { return picture_; }
    bool from_frame() const { return from_frame_; }
    // The picture's own size (0 x 0 when it is unknown).
    Size original_size() const { return original_; }
    Rect cap_insets() const { return cap_insets_; }
    void set_cap_insets(Rect r) { cap_insets_ = r; }
    void describe(std::string& out) const override;

private:
    std::string picture_;
    bool from_frame_ = true;
    Size original_;
    Rect cap_insets_;
};

}  // namespace eng::ui
