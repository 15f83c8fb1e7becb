#pragma once
// Menu items: pressable nodes inside a Menu. A sprite item shows one of three sprites
// (normal, selected while pressed, disabled); an image item makes those sprites from
// picture files or sprite frames. The item's size is its normal picture's; anchor (0.5, 0.5).
// The callback runs when a touch that began on the item ends on it (Menu does the touch).
#include <functional>
#include <string_view>

#include "platform/engine/Node.h"

namespace eng {

class Sprite;

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;
    static MenuItem* make(Callback cb = {});
    MenuItem();
    const char* kind() const override { return "MenuItem"; }

    bool enabled() const { return enabled_; }
    virtual void set_enabled(bool on) { enabled_ = on; refresh(); }
    bool selected() const { return selected_; }
    virtual void select() { selected_ = true; refresh(); }
    virtual void unselect() { selected_ = false; refresh(); }
    void set_callback(Callback cb) { cb_ = std::move(cb); }
    // Runs the callback (when enabled), keeping the item alive meanwhile.
    void activate();
    int activation_count() const { return activations_; }
    // The world point lies on the item's content rectangle.
    bool contains_world_point(Vec2 world) const;
    void describe(std::string& out) const override;

protected:
    virtual void refresh() {}

private:
    bool enabled_ = true;
    bool selected_ = false;
    Callback cb_;
    int activations_ = 0;
};

class MenuItemSprite : public MenuItem {
public:
    // `selected` and `disabled` may be null (the normal sprite shows instead). Null when
    // `normal` is null.
    static MenuItemSprite* make(Sprite* normal, Sprite* selected = nullptr, Sprite* disabled = nullptr,
                                Callback cb = {});
    const char* kind() const override { return "MenuItemSprite"; }
    Sprite* normal_sprite() const { return normal_; }
    Sprite* selected_sprite() const { return selected_sprite_; }
    Sprite* disabled_sprite() const { return disabled_; }
    // The sprite shown now.
    Sprite* shown_sprite() const;

protected:
    void refresh() override;
    void set_sprites(Sprite* normal, Sprite* selected, Sprite* disabled);

private:
    Sprite* normal_ = nullptr;  // children
    Sprite* selected_sprite_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // From picture files; an empty or missing picture gives no sprite for that state. Null
    // when the normal picture is missing.
    static MenuItemImage* make(std::string_view normal, std::string_view selected = "",
                               std::string_view disabled = "", Callback cb = {});
    // The same from sprite frames.
    static MenuItemImage* make_with_frames(std::string_view normal, std::string_view selected = "",
                                           std::string_view disabled = "", Callback cb = {});
    const char* kind() const override { return "MenuItemImage"; }
};

}  // namespace eng
