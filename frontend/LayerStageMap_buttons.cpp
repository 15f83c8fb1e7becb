// LayerStageMap: level places, level buttons, the visible window and the background pages,
// the marker and its slide.
#include <algorithm>
#include <cmath>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "frontend/LayerStageMap.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScrollView.h"

namespace {

// Borrowed from the hub, and null when there is no hub or no list.
LevelList* levels() { return g != nullptr ? g->level_list.get() : nullptr; }

// A missing list counts as empty, so an index that passes a check against this count also proves
// that levels() is not null.
std::size_t level_count() {
    const LevelList* list = levels();
    return list != nullptr ? list->entries.size() : 0;
}

}  // namespace

// ---- the rules ----

LayerStageMap::ButtonPictures LayerStageMap::of_button_pictures(bool unlocked, std::int64_t stars, bool boss) {
    // The boss mark stands before the extension: an unlocked boss level with two stars gets
    // "m_button_star1_0_boss.png" and "m_button_star1_1_boss.png".
    const std::string suffix = std::string(boss ? kBossSuffix : "") + ".png";
    const std::string lock = kPictureLock + suffix;
    if (!unlocked) return {lock, lock, lock};
    // Two or three stars look like one: the button only tells played from not yet won.
    const std::string star = std::string(kPictureStarPrefix) + (stars >= 1 ? "1" : "0");
    // The disabled picture is the lock even for an unlocked level, so a button held disabled
    // during the marker's slide still looks locked.
    return {star + "_0" + suffix, star + "_1" + suffix, lock};
}

// Splits the index into a page and a place on it: index 130 is page 2, place 8, so its y is 38400
// plus the y of place 8.
eng::Vec2 LayerStageMap::of_level_position(int index, const std::vector<eng::Vec2>& places) {
    if (index < 0) return {};
    const int page = index / kPagePlaces;
    const std::size_t slot = static_cast<std::size_t>(index % kPagePlaces);
    const float page_y = static_cast<float>(page) * PAGE_HEIGHT;
    // A short template list puts the level at the left edge of its page's bottom instead of
    // reading past the end.
    if (slot >= places.size()) return {0, page_y};
    return {places[slot].x, page_y + places[slot].y};
}

int LayerStageMap::of_current_index() {
    const LevelList* list = levels();
    if (list == nullptr) return 0;
    // With last unlocked 12 and last passed 9 this gives 10; with both at 9 it stays 9. The result
    // is not checked against the list's length, so callers must do that.
    return std::min(list->of_get_last_unlocked(), list->of_get_last_passed() + 1);
}

// The container moves down as the view climbs, hence the minus: container y -5000 with a view 1920
// high shows 5000 to 6920.
eng::Vec2 LayerStageMap::of_visible_window(float container_y, float view_height) {
    return {-container_y, view_height - container_y};
}

eng::Vec2 LayerStageMap::of_scroll_to(eng::Vec2 button, eng::Size view, eng::Size inner) {
    float x = std::min(0.0f, view.width / 2 - button.x);
    if (x < view.width - inner.width) x = view.width - inner.width;
    // For a view 1920 high and a container 20000 high, a button at y 5000 gives -4040, within the
    // limits -18080 and 0. A button at y 300 gives 660, which is cut to 0. The cut at 0 comes
    // last, so a container shorter than the view rests at 0.
    float y = view.height / 2 - button.y;
    if (y < view.height - inner.height) y = view.height - inner.height;
    if (y > 0) y = 0;
    return {x, y};
}

float LayerStageMap::of_page_y(float page0_y, float bottom, float top) {
    // The pair at page0_y and the one a page above cover the window already.
    if (bottom >= page0_y && top <= page0_y + PAGE_HEIGHT) return page0_y;
    // The window lies wholly below the map, so no page is needed there.
    if (top <= 0) return page0_y;
    // The page that holds the window's bottom: 20000 gives 19200. Truncation goes towards zero, so
    // a slight overscroll to -50 still picks page 0, where rounding down would pick -19200.
    const float a = std::trunc(bottom / PAGE_HEIGHT) * PAGE_HEIGHT;
    // The slack keeps a pair whose y is slightly off a whole page from being moved for nothing.
    return std::fabs(a - page0_y) > kPageMoveSlack ? a : page0_y;
}

// Reads the entry rather than the template, so it also works when the levels kept the positions
// the list gave them.
eng::Vec2 LayerStageMap::level_point(int index) const {
    const LevelList* list = levels();
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->entries.size()) return {};
    const LevelEntry& entry = list->entries[static_cast<std::size_t>(index)];
    return {entry.map_x, entry.map_y};
}

// ---- the places ----

void LayerStageMap::of_init_level_positions() {
    LevelList* list = levels();
    // Done before the buttons are made, because of_init_buttons_single reads the achievements for
    // the gift marks. The + 1 turns an index into a level number.
    if (g != nullptr && g->achievements && list != nullptr)
        g->achievements->of_load_all(static_cast<std::int64_t>(list->of_get_last_unlocked()) + 1);

    std::vector<eng::Vec2> places;
    // Only the children's positions are copied out, and their order in the template decides which
    // place number each one gets.
    eng::RefPtr<eng::Node> positions(eng::ui::LayoutReader::create_node(kPositionLayout));
    if (eng::Node* root = TUI::of_find_by_name(positions.get(), kPositionRoot))
        for (const eng::Node* child : root->children()) places.push_back(child->position());
    // With fewer places than a page needs the levels keep the positions the list gave them.
    if (places.size() < static_cast<std::size_t>(kPagePlaces) || list == nullptr) return;

    float top = kMinTop;
    const std::size_t n = std::min(list->entries.size(), level_y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const eng::Vec2 p = of_level_position(static_cast<int>(i), places);
        list->entries[i].map_x = p.x;
        list->entries[i].map_y = p.y;
        // This copy lets of_refresh_visible_buttons test the heights without going through the
        // list.
        level_y[i] = p.y;
        // The highest point is searched over all levels, so the places need not rise in order.
        top = std::max(top, p.y);
    }
    if (eng::Node* coming_soon = TUI::of_find_by_name(this, kComingSoon))
        coming_soon->set_position(coming_soon->x(), top + kComingSoonAbove);
    // This must come before of_init_current_marker, whose scroll is limited by the container's
    // size. A highest level at y 30000 gives a height of 30400.
    if (scroll_view != nullptr)
        scroll_view->set_inner_container_size({scroll_view->inner_container_size().width, top + kContainerAbove});
}

// ---- the marker ----

void LayerStageMap::of_init_current_marker() {
    const int index = of_current_index();
    // An empty list has no current level: nothing to mark, scroll to or slide to.
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size() ||
        static_cast<std::size_t>(index) >= level_count()) {
        of_refresh_visible_buttons();
        return;
    }
    if (buttons[static_cast<std::size_t>(index)] == nullptr) of_init_buttons_single(index);
    // A slide starts at the level before, so its button is made here even if it lies outside the
    // window.
    if (index > 0) of_init_buttons_single(index - 1);

    const eng::Vec2 current = level_point(index);
    eng::Sprite* normal = eng::Sprite::make_with_frame_name(kMarkerPicture);
    eng::Sprite* selected = eng::Sprite::make_with_frame_name(kMarkerPicture);
    eng::Sprite* disabled = eng::Sprite::make_with_frame_name(kMarkerPicture);
    marker = eng::MenuItemSprite::make(normal, selected, disabled, [this, index](eng::MenuItem*) { on_button(index); });
    if (marker != nullptr && marker_menu != nullptr) {
        marker->set_position(current + kMarkerOffset);
        // Anchored at its bottom centre, the marker pulses from its foot and keeps its place on
        // the button.
        marker->set_anchor({0.5f, 0});
        marker_menu->add_item(marker, kMarkerZ);
        marker->run_action(eng::repeat_forever(eng::sequence({eng::scale_to(0.5, 1.0f), eng::scale_to(1, 0.9f)})));
    } else {
        // A marker that no menu took is forgotten, so the slide follows its path without a marker.
        marker = nullptr;
    }

    if (scroll_view != nullptr)
        scroll_view->set_inner_container_position(
            of_scroll_to(current, scroll_view->view_size(), scroll_view->inner_container_size()));
    // The refresh reads the container's position, so it has to follow the scroll above.
    of_refresh_visible_buttons();

    LevelList* list = levels();
    if (index > 0 && list != nullptr && list->new_unlock) {
        // Cleared before the slide begins, so that the next map does not play it again.
        list->new_unlock = false;
        busy = true;
        // of_init_buttons_single has just enabled this button if its level is unlocked; it stays
        // shut until the marker arrives.
        if (eng::MenuItemSprite* button = buttons[static_cast<std::size_t>(index)]) button->set_enabled(false);
        if (marker != nullptr) marker->set_position(level_point(index - 1) + kMarkerOffset);
        slide_index = index;
        of_play_marker_move();
    }
}

void LayerStageMap::of_play_marker_move() {
    if (slide_index < 0 || static_cast<std::size_t>(slide_index) >= buttons.size()) {
        // Ends the slide at once, because leaving with `busy` set would keep every press ignored.
        of_marker_move_done();
        return;
    }
    if (buttons[static_cast<std::size_t>(slide_index)] == nullptr) of_init_buttons_single(slide_index);
    const int index = slide_index;
    // Looks the button up again when it runs, since 2.5 s later the slot may hold a remade button
    // or none.
    auto enable = [this, index] {
        if (static_cast<std::size_t>(index) < buttons.size() && buttons[static_cast<std::size_t>(index)] != nullptr)
            buttons[static_cast<std::size_t>(index)]->set_enabled(true);
    };
    if (marker == nullptr) {
        // Nothing to move: the new level is open at once.
        enable();
        of_marker_move_done();
        return;
    }
    // The button opens when the move ends, at 1.5 + 1 = 2.5 s, and `busy` falls 0.6 s later. The
    // pulse runs on beside this, as it changes only the scale.
    marker->run_action(eng::sequence({eng::delay(kSlideWait), eng::move_to(kSlideMove, level_point(index) + kMarkerOffset),
                                      eng::call(enable), eng::delay(kSlideSettle),
                                      eng::call([this] { of_marker_move_done(); })}));
}

// Each way out of of_play_marker_move has to end here, or the map stays deaf to presses.
void LayerStageMap::of_marker_move_done() { busy = false; }

// ---- level buttons ----

eng::Label* LayerStageMap::of_add_level_label(eng::Node* parent, float x, float y, float scale, int z,
                                              const std::string& text) {
    // A null picture is accepted and just gets no label, so callers need not test their sprites.
    if (parent == nullptr) return nullptr;
    eng::Label* label = eng::Label::make_bitmap(text, kLevelFont);
    if (label == nullptr) return nullptr;
    label->set_align(eng::TextAlign::left);
    label->set_scale(scale);
    label->set_position(x, y);
    parent->add_child(label, z);
    return label;
}

void LayerStageMap::of_init_buttons_single(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size() ||
        static_cast<std::size_t>(index) >= level_count() || button_menu == nullptr)
        return;
    const std::size_t slot = static_cast<std::size_t>(index);
    // The gift hangs under button_root, not under the button, so this name is the only way to find
    // it again for removal.
    const std::string gift_name = kGiftMarkPrefix + std::to_string(index);
    if (buttons[slot] != nullptr) {
        buttons[slot]->remove_from_parent(true);
        buttons[slot] = nullptr;
        // The gift mark goes with its button, so that a remade button does not stack a second.
        if (button_root != nullptr) button_root->remove_child_by_name(gift_name, true);
    }

    const LevelList& list = *levels();
    const LevelEntry& entry = list.entries[slot];
    // Boss checks, the label and the achievement targets count levels from 1: index 4 is level 5.
    const std::int64_t number = static_cast<std::int64_t>(index) + 1;
    const ButtonPictures pictures = of_button_pictures(entry.unlocked, entry.stars, list.is_boss(number));
    eng::Sprite* normal = eng::Sprite::make_with_frame_name(pictures.normal);
    eng::Sprite* selected = eng::Sprite::make_with_frame_name(pictures.selected);
    eng::Sprite* disabled = eng::Sprite::make_with_frame_name(pictures.disabled);
    const std::string text = std::to_string(number);
    // Only the normal and selected pictures carry the number; a disabled button shows the bare
    // lock.
    of_add_level_label(normal, kLabelPosition.x, kLabelPosition.y, 1.0f, kLabelZ, text);
    of_add_level_label(selected, kLabelPosition.x, kLabelPosition.y, 1.0f, kLabelZ, text);
    eng::MenuItemSprite* item =
        eng::MenuItemSprite::make(normal, selected, disabled, [this, index](eng::MenuItem*) { on_button(index); });
    // The slot stays null, so a later refresh with this level near the window tries again.
    if (item == nullptr) return;

    const eng::Vec2 at = level_point(index);
    item->set_position(at);
    button_menu->add_item(item);
    buttons[slot] = item;
    item->set_enabled(entry.unlocked);
    // The button pops in over 0.4 s: from a tenth of its size to 1.2, back to 0.9, then to 1.
    item->set_scale(0.1f);
    item->run_action(eng::sequence({eng::scale_to(0.2, 1.2f), eng::scale_to(0.1, 0.9f), eng::scale_to(0.1, 1.0f)}));

    // The gift of the level-end box that this level pays.
    if (g == nullptr || !g->achievements || button_root == nullptr) return;
    for (const Achievement& step : g->achievements->succ_box) {
        // The first unclaimed box for this level gives the mark, and the loop then stops, so a
        // level gets one gift at most.
        if (step.target != number || step.claimed) continue;
        if (eng::Sprite* gift = TUI::of_create_sprite_by_position_frame(button_root, at.x, at.y, kGiftPicture, kGiftZ)) {
            gift->set_name(gift_name);
            gift->run_action(eng::repeat_forever(eng::sequence({eng::scale_to(0.2, 1.1f), eng::scale_to(0.2, 1.0f)})));
        }
        break;
    }
}

// ---- the window ----

void LayerStageMap::of_refresh_visible_buttons() {
    if (scroll_view == nullptr) return;
    const eng::Vec2 window = of_visible_window(scroll_view->inner_container_position().y, scroll_view->view_size().height);
    // The window comes as a vector whose x is the bottom and whose y is the top, both heights on
    // the map.
    const float bottom = window.x;
    const float top = window.y;
    const std::size_t n = std::min(buttons.size(), level_y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Finished buttons are kept after they scroll out of view; this method only adds.
        if (buttons[i] != nullptr) continue;
        if (level_y[i] > bottom - kWindowMargin && level_y[i] < top + kWindowMargin)
            of_init_buttons_single(static_cast<int>(i));
    }

    // The background: pair 0 and pair 1 a page above it, moved by whole pages.
    for (int i = 0; i < 5; ++i)
        if (background_pages[i] == nullptr) return;
    // The first page's y stands for both pairs, so all pages must be moved together.
    const float page0 = background_pages[0]->y();
    const float moved = of_page_y(page0, bottom, top);
    if (moved == page0) return;
    for (int i = 0; i < 6; ++i) {
        // The check above covers the first five pages only, so the sixth may still be null here.
        if (background_pages[i] == nullptr) continue;
        background_pages[i]->set_position(background_pages[i]->x(), i < 3 ? moved : moved + PAGE_HEIGHT);
    }
}
