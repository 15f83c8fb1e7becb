#pragma once
// LoadingBar: a bar filled to a percentage (0..100) from its left or right end.
#include <string>
#include <string_view>

#include "platform/engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { left, right };
    static LoadingBar* make(std::string_view picture = "", float percent = 0);
    const char* kind() const override { return "LoadingBar"; }

    // 0..100; values outside (and NaN) are clamped.
    float percent() const { return percent_; }
    void set_percent(float p);
    Direction direction() const { return direction_; }
    void set_direction(Direction d) { direction_ = d; }
    const std::string& picture() const { return picture_; }
    void set_picture(std::string_view p) { picture_ = std::string(p); }
    void describe(std::string& out) const override;

private:
    float percent_ = 0;
    Direction direction_ = Direction::left;
    std::string picture_;
};

}  // namespace eng::ui
