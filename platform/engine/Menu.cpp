#include "platform/engine/Menu.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace eng {

// ---------------------------------------------------------------- items

MenuItem* MenuItem::make(Callback cb) {
    MenuItem* m = make_ref<MenuItem>();
    m->cb_ = std::move(cb);
    return m;
}

MenuItem::MenuItem() { anchor_ = {0.5f, 0.5f}; }

void MenuItem::activate() {
    if (!enabled_) return;
    ++activations_;
    if (!cb_) return;
    KeepAlive keep(this);
    auto cb = cb_;
    cb(this);
}

bool MenuItem::contains_world_point(Vec2 world) const {
    Vec2 p = to_node_space(world);
    return Rect{0, 0, content_size_.width, content_size_.height}.contains(p);
}

void MenuItem::describe(std::string& out) const {
    Node::describe(out);
    if (!enabled_) out += " disabled";
}

MenuItemSprite* MenuItemSprite::make(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb) {
    if (!normal) return nullptr;
    MenuItemSprite* m = make_ref<MenuItemSprite>();
    m->set_callback(std::move(cb));
    m->set_sprites(normal, selected, disabled);
    return m;
}

void MenuItemSprite::set_sprites(Sprite* normal, Sprite* selected, Sprite* disabled) {
    for (Sprite* s : {normal, selected, disabled}) {
        if (!s || s->parent()) continue;
        s->set_anchor({0, 0});
        s->set_position(0, 0);
        add_child(s);
    }
    normal_ = normal && normal->parent() == this ? normal : nullptr;
    selected_sprite_ = selected && selected->parent() == this ? selected : nullptr;
    disabled_ = disabled && disabled->parent() == this ? disabled : nullptr;
    if (normal_) set_content_size(normal_->content_size());
    refresh();
}

Sprite* MenuItemSprite::shown_sprite() const {
    if (!enabled() && disabled_) return disabled_;
    if (selected() && selected_sprite_) return selected_sprite_;
    return normal_;
}

void MenuItemSprite::refresh() {
    Sprite* shown = shown_sprite();
    for (Sprite* s : {normal_, selected_sprite_, disabled_})
        if (s) s->set_visible(s == shown);
}

namespace {
Sprite* picture(std::string_view name, bool frame) {
    if (name.empty()) return nullptr;
    return frame ? Sprite::make_with_frame_name(name) : Sprite::make_with_file(name);
}
}  // namespace

MenuItemImage* MenuItemImage::make(std::string_view normal, std::string_view selected, std::string_view disabled,
                                   Callback cb) {
    Sprite* n = picture(normal, false);
    if (!n) return nullptr;
    MenuItemImage* m = make_ref<MenuItemImage>();
    m->set_callback(std::move(cb));
    m->set_sprites(n, picture(selected, false), picture(disabled, false));
    return m;
}

MenuItemImage* MenuItemImage::make_with_frames(std::string_view normal, std::string_view selected,
                                               std::string_view disabled, Callback cb) {
    Sprite* n = picture(normal, true);
    if (!n) return nullptr;
    MenuItemImage* m = make_ref<MenuItemImage>();
    m->set_callback(std::move(cb));
    m->set_sprites(n, picture(selected, true), picture(disabled, true));
    return m;
}

// ---------------------------------------------------------------- menu

Menu* Menu::make(std::initializer_list<MenuItem*> items) {
    Menu* m = make_ref<Menu>();
    for (MenuItem* i : items) m->add_item(i);
    return m;
}

bool Menu::init() {
    ensure_listener();
    return true;
}

bool Menu::add_item(MenuItem* item, int z) { return item && add_child(item, z); }

MenuItem* Menu::item_at(Vec2 world) const {
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = as<MenuItem>(*it);
        if (item && item->enabled() && item->visible() && item->contains_world_point(world)) return item;
    }
    return nullptr;
}

void Menu::ensure_listener() {
    if (listener_ && listener_->registered()) return;
    auto* l = TouchListener::make();
    l->swallow = true;
    l->on_began = [this](Touch* t, Event*) {
        if (!enabled_ || !visible_in_tree()) return false;
        MenuItem* item = item_at(t->location);
        if (!item) return false;
        selected_ = item;
        item->select();
        return true;
    };
    l->on_moved = [this](Touch* t, Event*) {
        MenuItem* item = enabled_ ? item_at(t->location) : nullptr;
        if (item == selected_.get()) return;
        if (selected_) selected_->unselect();
        selected_ = item;
        if (item) item->select();
    };
    auto finish = [this](Touch* t, bool cancelled) {
        RefPtr<MenuItem> item = selected_;
        selected_.reset();
        if (!item) return;
        item->unselect();
        if (!cancelled && enabled_ && item->parent() == this && item_at(t->location) == item.get())
            item->activate();
    };
    l->on_ended = [finish](Touch* t, Event*) { finish(t, false); };
    l->on_cancelled = [finish](Touch* t, Event*) { finish(t, true); };
    listener_ = l;
    events().add(l, this);
}

void Menu::on_enter() {
    Node::on_enter();
    ensure_listener();
}

}  // namespace eng
