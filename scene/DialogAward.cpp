/*
 * Turns an award text taken from the hub into a granted reward and a two-stage show.
 * Initialisation parses the text, grants it unless told not to, fills the gift slots, scales and
 * shifts the row, and places the box; the row is measured from the nodes that the gift step has
 * just recorded, so that order matters. Presses then follow two flags: opened decides whether a
 * press opens the box or ends the dialog, and finishing lets presses schedule the end only once.
 */
#include "scene/DialogAward.h"

#include "core/PlayerItems.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/skeleton/SkeletonNode.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr double kFinishDelay = 0.01;
constexpr float kCoinLabelScale = 0.7f;
constexpr float kOpenMovieScale = 2;

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool is_coin_icon(const std::string& icon) {
    return icon == "icon_coin_big" || icon == "icon_coin_normal" || icon == "icon_coin_little";
}

}  // namespace

// ---- the award text ----

std::string DialogAward::of_award_message(const std::string& award, Grant grant, Box box) {
    std::string message;
    if (box == Box::needs_touch) message += kBoxTouchPrefix;
    if (grant == Grant::already_granted) message += kOnlyShowPrefix;
    return message + award;
}

DialogAward::Request DialogAward::of_parse_message(const std::string& message) {
    Request r;
    r.entries = message;
    if (starts_with(r.entries, kBoxTouchPrefix)) {
        r.need_box_touch = true;
        r.entries.erase(0, std::char_traits<char>::length(kBoxTouchPrefix));
    }
    // Checked on what the first step left. With the prefixes swapped, "NEED_BOX_TOUCH:" would stay
    // in the entries and become part of the first gift's name.
    if (starts_with(r.entries, kOnlyShowPrefix)) {
        r.only_show = true;
        r.entries.erase(0, std::char_traits<char>::length(kOnlyShowPrefix));
    }
    return r;
}

// For "coin_big,2;life_unlimited,3" the result is icon_coin_big with X2 and icon_life_unlimited
// with X3h. The count is never read as a number, so whatever text follows the comma is shown as
// written.
std::vector<DialogAward::Gift> DialogAward::of_parse_gifts(const std::string& entries) {
    std::vector<Gift> gifts;
    for (const std::string& entry : TF::spilt(entries, ";")) {
        if (entry.empty()) continue;
        const std::vector<std::string> parts = TF::spilt(entry, ",");
        if (parts.size() != 2) continue;
        Gift gift{"icon_" + parts[0], "X" + parts[1]};
        if (gift.icon == "icon_life_unlimited") gift.label += "h";  // a count of hours
        gifts.push_back(std::move(gift));
    }
    return gifts;
}

float DialogAward::of_row_scale_factor(std::size_t shown) {
    if (shown <= 2) return 2.0f;
    if (shown == 3) return 1.8f;
    if (shown == 4) return 1.6f;
    if (shown == 5) return 1.4f;
    if (shown == 6) return 1.2f;
    return 1.0f;
}

// ---- opening ----

DialogAward* DialogAward::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogAward>(parent, z, listener);
}

DialogAward* DialogAward::open(eng::Layer* parent, int z, DialogListener* listener, const std::string& award,
                               Grant grant, Box box) {
    if (g != nullptr) g->message = of_award_message(award, grant, box);
    return make(parent, z, listener);
}

DialogAward::~DialogAward() = default;

bool DialogAward::of_init_ui() {
    // The text first, and the grant before anything can go wrong on screen.
    Request request = of_parse_message(g != nullptr ? g->message : std::string());
    // Emptied at once, so that a later dialog opened without a text of its own does not find this
    // award and grant it again.
    if (g != nullptr) g->message.clear();
    award_text = std::move(request.entries);
    opened = !request.need_box_touch;
    if (!request.only_show && g != nullptr && g->player_items != nullptr)
        g->player_items->of_award_by_string(award_text);
    finishing = false;

    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        // Nothing to press: the dialog finishes by itself rather than stay open for good.
        schedule_finish();
        // Success is returned even without a layout: after a false result the factory would give
        // back null and add nothing, and the listener would not get its report.
        return true;
    }
    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_touch_box(); });

    build_gifts();
    build_row();
    scene_dialogs::turn_sunlight(root_node);
    build_gift_box();
    return true;
}

void DialogAward::build_gifts() {
    for (int k = 0; k < kGiftSlots; ++k)
        TUI::of_find_by_name_set_visible(root_node, kGiftPrefix + std::to_string(k), false);

    shown_gifts.clear();
    for (const Gift& gift : of_parse_gifts(award_text)) {
        // A missing slot skips its entry; the next entry tries the same slot.
        eng::Node* node = TUI::of_find_by_name(root_node, kGiftPrefix + std::to_string(shown_gifts.size()));
        if (node == nullptr) continue;
        node->set_visible(true);
        TUI::of_find_by_name_textbmfont_set_text(node, kGiftLabel, gift.label);
        if (is_coin_icon(gift.icon)) {
            if (eng::Node* label = TUI::of_find_by_name(node, kGiftLabel))
                label->set_scale(label->scale_x() * kCoinLabelScale, label->scale_y() * kCoinLabelScale);
        }
        TUI::of_find_by_name_set_visible(node, kGiftLabelLeft, false);
        // One icon is picked by name from those the slot holds; an award name with no matching
        // child leaves them all hidden, with the count label alone.
        if (eng::Node* icons = TUI::of_find_by_name(node, kGiftIcons))
            for (eng::Node* icon : icons->children()) icon->set_visible(icon->name() == gift.icon);
        shown_gifts.push_back(node);
    }
}

void DialogAward::build_row() {
    eng::Node* row = TUI::of_find_by_name(root_node, kGiftRow);
    if (row == nullptr) return;
    const float factor = of_row_scale_factor(shown_gifts.size());
    row->set_scale(row->scale_x() * factor, row->scale_y() * factor);
    if (shown_gifts.size() >= 2) {
        // The shift uses the scale just set. With layout scale 1 and three gifts 100 apart, the
        // factor is 1.8 and the span 200, so the row moves left by 200 * 1.8 / 2 = 180. A single
        // gift needs no shift.
        const float span = shown_gifts.back()->x() - shown_gifts.front()->x();
        row->set_position(row->x() - span * row->scale_x() / 2, row->y());
    }
}

void DialogAward::build_gift_box() {
    eng::Node* anchor = TUI::of_find_by_name(root_node, kGiftBoxAnchor);
    skel::SkeletonNode* box =
        anchor != nullptr ? skel::SkeletonNode::make_from_files(kGiftBoxSkeleton, kGiftBoxAtlas, 1) : nullptr;
    if (box != nullptr) {
        box->set_position(0, 0);
        box->set_name(kGiftBoxName);
        anchor->add_child(box);
        box->set_animation(0, "act_enter", false);
        box->add_animation(0, "act_jump", true);
    }
    // With no touch to wait for, the closed box is hidden and the opening effect and sound play
    // straight away.
    if (opened) {
        if (box != nullptr) box->set_visible(false);
        of_open_box();
    } else if (g != nullptr) {
        g->play_sound(kSoundBoxEnter);
    }
}

// ---- the presses ----

void DialogAward::on_touch_box() {
    if (!opened) {
        opened = true;
        of_open_box();
        return;
    }
    // The end waits 0.01 s and another click may arrive in that time; without this check it would
    // schedule a second report.
    if (finishing) return;
    schedule_finish();
}

void DialogAward::schedule_finish() {
    finishing = true;
    // Run as an action, the report comes after the click handler or the initialisation has
    // returned, so the listener can close the dialog without pulling it from under them.
    run_action(eng::sequence({eng::delay(kFinishDelay), eng::call([this] { of_finish(); })}));
}

void DialogAward::of_open_box() {
    if (root_node != nullptr) {
        root_node->stop_all_actions();
        if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kLayout)) {
            root_node->run_action(timeline);
            timeline->play(kOpenBoxFromFrame, kOpenBoxToFrame, false);
        }
    }
    eng::Node* anchor = TUI::of_find_by_name(root_node, kGiftBoxAnchor);
    if (anchor != nullptr) TUI::of_create_movie_by_csb_once(anchor, kOpenMovie, 0, 0, 0, kOpenMovieScale);
    if (auto* box = eng::as<skel::SkeletonNode>(TUI::of_find_by_name(anchor, kGiftBoxName)))
        box->set_animation(0, "act_exit", false);
    if (g != nullptr) g->play_sound(kSoundBoxOpen);
}

void DialogAward::of_finish() {
    // The listener may close the dialog in here, so no member may be used after this call.
    scene_dialogs::report(*this, ACTION_AWARD_DONE);
}
