#pragma once
// ImageView: a picture widget (a sprite frame or a picture file), optionally drawn as a
// nine-slice picture stretched to its content size.
#include <string>
#include <string_view>

#include "platform/engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* make(std::string_view picture = "", bool from_frame = true);
    const char* kind() const override { return "ImageView"; }

    // Sets the picture; the content size follows the picture's size unless nine-slice is on.
    // A picture that cannot be found is recorded but leaves the size alone.
    void load_picture(std::string_view picture, bool from_frame = true);
    const std::string& picture() const { return picture_; }
    bool from_frame() const { return from_frame_; }
    bool scale9_enabled() const { return scale9_; }
    void set_scale9_enabled(bool on) { scale9_ = on; }
    Rect cap_insets() const { return cap_insets_; }
    void set_cap_insets(Rect r) { cap_insets_ = r; }
    void describe(std::string& out) const override;

private:
    std::string picture_;
    bool from_frame_ = true;
    bool scale9_ = false;
    Rect cap_insets_;
};

}  // namespace eng::ui
