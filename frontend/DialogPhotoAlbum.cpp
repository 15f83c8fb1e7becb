/*
 * Presents the photo album either as a scrolling list or as one jigsaw, depending on the text
 * of_init_ui takes from g->message. A tap in the list opens a second album as the list's child,
 * which is how on_close later finds the list to rebuild. In the jigsaw, of_build_one measures the
 * drop area before of_layout_pieces scatters the loose pieces, and touches then run through
 * of_on_touch into drop_check. A snapped piece is reported to PhotoCollect; a reward passes
 * through on_reward to the award dialog, whose answer comes back in doDialogAction. drag_pieces
 * and home_positions run in parallel, with selected_piece indexing both.
 */
#include "frontend/DialogPhotoAlbum.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/PhotoCollect.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Timeline.h"
#include "scene/DialogAward.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr int kAwardZ = 999;
constexpr int kDetailZ = 999;
constexpr int kPlacedZ = 0;
constexpr int kEffectZ = 10;

// The gift boxes: box i (1-based) waits for milestone kMilestones[i - 1] placed pieces.
constexpr std::size_t kMilestones[] = {3, 9, 16};
// Must equal the length of kMilestones, because of_refresh_boxes reads kMilestones[box - 1] for
// every box up to this number.
constexpr int kBoxes = 3;
constexpr int kShakeTag = 7301;

// A snapped piece pulses.
constexpr double kPulseSeconds = 0.2;
constexpr float kPulseScale = 1.3f;
// The finished photo: the pieces fade out, then the photo and its text fade in.
constexpr double kPiecesFadeAfter = 2, kPhotoFadeAfter = 3, kInfoFadeAfter = 4, kFadeSeconds = 2;
// "Within 15 units" holds for a release at 15 whatever the rounding of the screen's scale.
constexpr float kSnapSlack = 1e-3f;

void set_picture(eng::Node* root, const std::string& name, const std::string& file) {
    TUI::of_sprite_set_texture(eng::as<eng::Sprite>(TUI::of_find_by_name(root, name)), file);
}

void show(eng::Node* root, const std::string& name, bool visible) {
    TUI::of_find_by_name_set_visible(root, name, visible);
}

// Hides the layout's own slot sprites, which still serve make_piece as a measure of place and
// size. It has to run before of_layout_pieces adds its pieces to the same node, or those would be
// hidden too.
void hide_children(eng::Node* node) {
    if (node == nullptr) return;
    for (eng::Node* child : node->children()) child->set_visible(false);
}

void apply_language(eng::Node* node) {
    if (g != nullptr) g->of_set_ui_by_country(node);
}

void play(const char* sound) {
    if (g != nullptr) g->play_sound(sound);
}

void track(const std::string& name) {
    if (g != nullptr) g->of_track_function(name);
}

// Compares numbers instead of text, so the entries "3" and "03" mean the same piece.
bool is_placed(const PhotoCollect& photos, int number) {
    for (const std::string& entry : photos.placed_pieces)
        if (DialogPhotoAlbum::of_piece_number(entry) == number) return true;
    return false;
}

// Draws u in [0, 1) as the game draws every share.
float draw_share() { return static_cast<float>(eng::rand() % 10000) / 10000.0f; }

// lo..hi, or their middle when the range is empty (a drop area smaller than a piece).
float clamp_or_middle(float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2; }

}  // namespace

// ---- pictures ----

std::string DialogPhotoAlbum::of_photo_picture(const std::string& photo) {
    return "photoes/pic/" + photo + "/" + photo + "_normal.png";
}

// For photo "001", language "zh" gives "photo_name_001_zh.png" and an empty language gives
// "photo_name_001.png", which the callers use for the English sprite.
std::string DialogPhotoAlbum::of_name_picture(const std::string& photo, const std::string& language) {
    const std::string suffix = language.empty() ? std::string() : "_" + language;
    return "photoes/pic/" + photo + "/photo_name_" + photo + suffix + ".png";
}

std::string DialogPhotoAlbum::of_text_picture(const std::string& photo, const std::string& language) {
    return "photoes/pic/" + photo + "/" + photo + "_text_" + language + ".png";
}

std::string DialogPhotoAlbum::of_mask_picture(int piece) { return "photoes/ui/001_" + std::to_string(piece) + ".png"; }

std::string DialogPhotoAlbum::of_border_picture(int piece) {
    return "photoes/ui/001_" + std::to_string(piece) + "_1.png";
}

// The two-character limit keeps n at 99 or less, so the sum cannot overflow. "07" gives 7, while
// "1a" and numbers from kPiecesPerPhoto up give -1.
int DialogPhotoAlbum::of_piece_number(const std::string& entry) {
    if (entry.empty() || entry.size() > 2) return -1;
    int n = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n < static_cast<int>(PhotoCollect::kPiecesPerPhoto) ? n : -1;
}

// Null without a hub or without a collection. Its callers test for that, except fill_entry and
// on_reward, which rely on the test made by of_build_list and drop_check before they are called.
PhotoCollect* DialogPhotoAlbum::photos() { return g != nullptr ? g->photo_collect.get() : nullptr; }

// ---- opening ----

DialogPhotoAlbum* DialogPhotoAlbum::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogPhotoAlbum>(parent, z, listener);
}

DialogPhotoAlbum::~DialogPhotoAlbum() = default;

bool DialogPhotoAlbum::of_init_ui() {
    selected_piece = -1;
    busy = false;
    drop_left = drop_bottom = drop_right = drop_top = -1;
    drag_pieces.clear();
    home_positions.clear();
    pieces_node = nullptr;
    touch_panel = nullptr;

    mode = g != nullptr ? g->message : std::string();
    if (g != nullptr) g->message.clear();
    photo_id = kDefaultPhoto;
    // mode holds the raw message up to here. Afterwards it is one of the two constants, which is
    // what of_on_touch, of_layout_pieces and on_close compare it with: the message "007" becomes
    // photo_id "007" with mode "show_one".
    if (mode != kShowAll) {
        photo_id = mode;
        mode = kShowOne;
    }

    root_node = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    csb_path = kLayout;
    closing_frame = kClosingFrame;
    close_mode = kCloseAnimated;
    // Returns true even without a layout, so that the dialog still gets added and can close itself
    // through on_close.
    if (root_node == nullptr) {
        scene_dialogs::give_way(this, [this] { on_close(); });
        return true;
    }

    // Drawn for 480 x 800, stretched over the screen.
    const float width = g != nullptr ? g->visible_size.width : 0;
    const float height = g != nullptr ? g->visible_size.height : 0;
    root_node->set_position(0, 0);
    // The two axes scale separately: a 1080 x 1920 screen gives 2.25 across and 2.4 up, so the
    // layout fills the screen without bars but is slightly stretched.
    if (width > 0 && height > 0) root_node->set_scale(width / kDesignWidth, height / kDesignHeight);
    apply_language(root_node);
    // 1080 x 1920 is 0.5625 and keeps the title; 1080 x 2400 is 0.45 and loses it.
    if (width > 0 && height > 0 && width / height < kTallScreenRatio) show(root_node, "sp_title", false);

    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    for (int box = 1; box <= kBoxes; ++box)
        scene_dialogs::hook_button(root_node, kButtonGift + std::to_string(box), [this, box] { on_button_gift(box); });
    touch_panel = eng::as<eng::ui::Panel>(TUI::of_find_by_name(root_node, kTouchPanel));
    if (touch_panel != nullptr) touch_panel->set_background_color_type(eng::ui::BackgroundColorType::none);

    if (mode == kShowAll) {
        show(root_node, kPhotoOne, false);
        show(root_node, "node_boxes", false);
        of_build_list();
    } else {
        show(root_node, kPhotoOne, true);
        show(root_node, kList, false);
        of_build_one();
    }
    return true;
}

// ---- the list ----

void DialogPhotoAlbum::of_build_list() {
    auto* list = eng::as<eng::ui::ListView>(TUI::of_find_by_name(root_node, kList));
    PhotoCollect* pc = photos();
    if (list == nullptr || pc == nullptr) return;
    // The pieces of the list go with its items; none of them is dragged.
    drag_pieces.clear();
    home_positions.clear();
    list->remove_all_items();

    std::vector<std::string> entries;
    // The current photo is skipped here and added after the loop, so it appears once even when
    // album_photos already holds it.
    for (const std::string& id : pc->album_photos)
        if (id != pc->current_photo) entries.push_back(id);
    if (!pc->current_photo.empty()) entries.push_back(pc->current_photo);

    const float list_width = list->view_size().width;
    // Three columns leave four equal gaps. A list 440 wide has 440 - 367.29 = 72.71 to share,
    // about 18.18 per gap, which puts the second column at 18.18 + 18.18 + 122.43 = 158.79.
    const float gap = (list_width - kRowSpan) * 0.25f;
    std::vector<eng::Node*> items;
    items.push_back(eng::ui::Panel::make({list_width, kTopSpacer}));
    eng::Node* row = nullptr;
    const std::size_t total = entries.size() + kPlaceholders;
    for (std::size_t index = 0; index < total; ++index) {
        // Every third index starts a new row: four photos and five placeholders make nine entries
        // in three full rows.
        const int column = static_cast<int>(index % kPerRow);
        if (column == 0) {
            row = eng::ui::Panel::make({list_width, kRowHeight});
            items.push_back(row);
        }
        eng::Node* entry = eng::ui::LayoutReader::create_node(kTemplateLayout);
        // A template that fails to load leaves its cell empty; the row and the other columns keep
        // their places.
        if (entry == nullptr) continue;
        entry->set_anchor({0, 0});
        entry->set_scale(kTemplateScale);
        entry->set_position(gap + (gap + kTemplateWidth) * static_cast<float>(column), 0);
        row->add_child(entry);
        if (index < entries.size())
            fill_entry(entry, entries[index]);
        else
            fill_placeholder(entry);
    }
    items.push_back(eng::ui::Panel::make({list_width, kBottomSpacer}));
    list->push_back_custom_items(items);
}

void DialogPhotoAlbum::fill_entry(eng::Node* entry, const std::string& photo) {
    PhotoCollect* pc = photos();
    // Any photo other than the current one counts as finished, so at most one entry of the list
    // needs pieces.
    const bool finished = photo != pc->current_photo || pc->is_complete();

    eng::Node* name = TUI::of_find_by_name_set_visible(entry, "node_photo_name_country", true);
    set_picture(entry, "sp_photo_name_en", of_name_picture(photo, ""));
    set_picture(entry, "sp_photo_name_zh", of_name_picture(photo, "zh"));
    apply_language(name);

    eng::Node* shadow = TUI::of_find_by_name(entry, "sp_shadow");
    // The picture is loaded twice, once greyed and once in colour. An unfinished photo hides the
    // coloured copy and shows its pieces instead.
    set_picture(entry, "sp_shadow", of_photo_picture(photo));
    TUI::of_node_set_gray(shadow);
    set_picture(entry, "sp_normal", of_photo_picture(photo));
    show(entry, "sp_normal", finished);

    if (!finished) {
        if (eng::Node* pieces = TUI::of_find_by_name_set_visible(entry, kPieces, true)) {
            hide_children(pieces);
            of_layout_pieces(photo, pieces);
        }
    }

    auto* open = eng::as<eng::ui::Button>(TUI::of_find_by_name(entry, "button_open_detail"));
    if (open != nullptr) {
        // The photo id is captured by value, because the reference points into a vector that is
        // gone once of_build_list returns. Only vertical travel counts: a press that ends 19 units
        // from its start opens the photo, one that ends 20 away does not.
        open->set_click_callback([this, photo](eng::ui::Button* b) {
            // A press that travelled was a scroll of the list.
            if (std::fabs(b->touch_ended_position().y - b->touch_began_position().y) < kOpenTravel) open_photo(photo);
        });
    }
}

void DialogPhotoAlbum::fill_placeholder(eng::Node* entry) {
    for (const char* name : {"sp_shadow", kPieces, "sp_normal", "button_open_detail"}) show(entry, name, false);
    eng::Node* name = TUI::of_find_by_name_set_visible(entry, "node_photo_name_country", true);
    set_picture(entry, "sp_photo_name_en", of_name_picture(kPlaceholderPhoto, ""));
    set_picture(entry, "sp_photo_name_zh", of_name_picture(kPlaceholderPhoto, "zh"));
    apply_language(name);
}

void DialogPhotoAlbum::open_photo(const std::string& photo) {
    // Has to be set before make, since the new album takes its photo id from the message while it
    // initializes. Passing this as the parent lets that album's on_close reach this list.
    if (g != nullptr) g->message = photo;
    DialogPhotoAlbum::make(this, kDetailZ, nullptr);
}

// ---- one photo ----

void DialogPhotoAlbum::of_build_one() {
    eng::Node* photo_one = TUI::of_find_by_name(root_node, kPhotoOne);
    PhotoCollect* pc = photos();
    if (photo_one == nullptr || pc == nullptr) return;
    eng::Vec2 at;
    if (eng::Node* demo = TUI::of_find_by_name(photo_one, kDemo)) {
        // The demo node just marks the spot: it is hidden and the real layout takes over its
        // position.
        demo->set_visible(false);
        at = demo->position();
    }
    if (!eng::ui::LayoutReader::exists(kOnePiecesLayout)) return;
    eng::Node* one = eng::ui::LayoutReader::create_node(kOnePiecesLayout);
    if (one == nullptr) return;
    one->set_position(at);
    one->set_scale(1);
    // of_show_finished looks the layout up again by this name.
    one->set_name(kOneCurrent);
    photo_one->add_child(one, 0);

    const bool finished = photo_id != pc->current_photo || pc->is_complete();

    eng::Node* info = TUI::of_find_by_name(one, "node_photo_info");
    set_picture(info, "sp_text_en", of_text_picture(photo_id, "en"));
    set_picture(info, "sp_text_zh", of_text_picture(photo_id, "zh"));
    apply_language(info);
    if (!finished) {
        set_picture(one, "sp_shadow_one", of_photo_picture(photo_id));
        TUI::of_node_set_gray(TUI::of_find_by_name(one, "sp_shadow_one"));
    }
    set_picture(one, "sp_normal_one", of_photo_picture(photo_id));
    eng::Node* name = TUI::of_find_by_name(one, "node_photo_name");
    set_picture(name, "sp_photo_name_zh", of_name_picture(photo_id, "zh"));
    set_picture(name, "sp_photo_name_en", of_name_picture(photo_id, ""));
    apply_language(name);

    show(one, "sp_shadow_one", !finished);
    show(one, kPieces, !finished);
    show(one, "sp_normal_one", finished);
    show(one, "node_photo_info", finished);
    // The book and the gift boxes exclude each other: the book belongs to a finished photo, the
    // boxes to one still in progress.
    show(root_node, "node_book", finished);
    show(root_node, "node_boxes", !finished);
    of_refresh_boxes();

    pieces_node = TUI::of_find_by_name(one, kPieces);
    if (pieces_node != nullptr && touch_panel != nullptr) {
        const eng::Size s = touch_panel->content_size();
        // Pieces are positioned in the space of pieces_node, so the panel's two opposite corners
        // are converted by way of world space. This must come before of_layout_pieces, which
        // scatters the pieces inside these bounds; of_on_touch later clamps drags to them.
        const eng::Vec2 low = pieces_node->to_node_space(touch_panel->to_world_space({0, 0}));
        const eng::Vec2 high = pieces_node->to_node_space(touch_panel->to_world_space({s.width, s.height}));
        drop_left = low.x;
        drop_bottom = low.y;
        drop_right = high.x;
        drop_top = high.y;
    }

    if (!finished && pieces_node != nullptr) {
        hide_children(pieces_node);
        pieces_node->set_visible(true);
        of_layout_pieces(photo_id, pieces_node);
        if (touch_panel != nullptr) {
            touch_panel->set_touch_enabled(true);
            touch_panel->set_touch_callback([this](eng::ui::Widget* w, eng::ui::TouchEventType type) {
                using T = eng::ui::TouchEventType;
                // A cancelled touch also takes the end position, but of_on_touch does not use the
                // position in that case.
                const eng::Vec2 at = type == T::began   ? w->touch_began_position()
                                     : type == T::moved ? w->touch_moved_position()
                                                        : w->touch_ended_position();
                of_on_touch(type, at);
            });
        }
    }
}

// ---- pieces ----

void DialogPhotoAlbum::of_layout_pieces(const std::string& photo, eng::Node* pieces) {
    // Forgets the earlier pieces without removing their nodes from the scene. The callers
    // therefore pass a node from a freshly made layout.
    drag_pieces.clear();
    home_positions.clear();
    PhotoCollect* pc = photos();
    if (pieces == nullptr || pc == nullptr) return;
    for (const std::string& entry : pc->collected_pieces) {
        const int number = of_piece_number(entry);
        // Entries that are no valid piece number, and numbers without a slot in the layout, are
        // skipped without stopping the rest.
        if (number < 0) continue;
        eng::Node* slot = TUI::of_find_by_name(pieces, kPieceSlot + std::to_string(number));
        if (slot == nullptr) continue;
        eng::Node* piece = make_piece(photo, number, slot, pieces);
        // A placed piece keeps the position make_piece gave it and stays out of drag_pieces, so a
        // touch cannot pick it up again.
        if (is_placed(*pc, number)) {
            pieces->add_child(piece, kPlacedZ);
            continue;
        }
        drag_pieces.push_back(piece);
        // Taken before the scatter below moves the piece; afterwards its position would be the
        // random one and drop_check would snap it to the wrong place.
        home_positions.push_back(piece->position());
        const eng::Size size = piece->content_size();
        const float u = draw_share();
        const float v = draw_share();
        // The position is the piece's centre, so half its size is kept free at each edge. In an
        // area from 0 to 400 an 80-wide piece lands between 40 and 360, and u = 0.5 puts it at 40
        // + 320 * 0.5 = 200.
        piece->set_position(drop_left + size.width / 2 + (drop_right - drop_left - size.width) * u,
                            drop_bottom + size.height / 2 + (drop_top - drop_bottom - size.height) * v);
        // In the list the drop area still has its initial -1 values, so the scattered positions
        // mean nothing there and loose pieces stay hidden.
        piece->set_visible(mode == kShowOne);
        pieces->add_child(piece, kLooseZ);
    }
}

eng::Node* DialogPhotoAlbum::make_piece(const std::string& photo, int number, eng::Node* slot, eng::Node* pieces) {
    const eng::Size size = slot->content_size();
    const eng::Vec2 middle{size.width / 2, size.height / 2};
    // The slot's centre in the pieces node's space (a slot is normally its child).
    const eng::Rect box = slot->bounding_box();
    // A child's bounding box is already in its parent's space: origin (100, 50) with size 80 x 60
    // gives the centre (140, 80). A slot nested deeper has to be converted by way of world space.
    const eng::Vec2 centre = slot->parent() == pieces
                                 ? eng::Vec2{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}
                                 : pieces->to_node_space(slot->to_world_space(middle));

    // The piece: a container of the slot's size centred on its place, holding the photo cut
    // by the piece's mask and the piece's border.
    eng::Node* piece = eng::Node::make();
    piece->set_content_size(size);
    piece->set_anchor({0.5f, 0.5f});
    piece->set_position(centre);
    // Opacity has to pass through the piece and its clip, because of_show_finished fades the
    // pieces node as a whole and the photo inside must fade with it.
    piece->set_cascade_opacity(true);
    // drop_check turns this tag back into the piece number it reports to the collection.
    piece->set_tag(number);
    piece->set_name("piece" + std::to_string(number));

    eng::ClippingNode* clip = eng::ClippingNode::make(eng::Sprite::make_with_file(of_mask_picture(number)));
    clip->set_alpha_threshold(0);
    clip->set_inverted(false);
    clip->set_position(middle);
    clip->set_cascade_opacity(true);
    if (eng::Sprite* picture = eng::Sprite::make_with_file(of_photo_picture(photo))) {
        // The photo's corner at the pieces node's origin, so the mask cuts this piece of it.
        picture->set_anchor({0, 0});
        // The clip's origin lies on the piece's centre. With the centre at (140, 80) the photo
        // goes to (-140, -80), and the two cancel out.
        picture->set_position(-centre.x, -centre.y);
        clip->add_child(picture);
    }
    piece->add_child(clip);
    if (eng::Sprite* border = eng::Sprite::make_with_file(of_border_picture(number))) {
        border->set_position(middle);
        piece->add_child(border);
    }
    return piece;
}

// ---- dragging ----

void DialogPhotoAlbum::of_on_touch(eng::ui::TouchEventType type, eng::Vec2 world) {
    using T = eng::ui::TouchEventType;
    if (mode != kShowOne || pieces_node == nullptr || busy) {
        // A snap can set busy in the middle of a drag, so the finger's lift may arrive here and
        // still has to clear the selection and the raised order.
        if (type == T::ended || type == T::canceled) release_pieces();
        return;
    }
    const eng::Vec2 at = pieces_node->to_node_space(world);
    switch (type) {
        case T::began:
            selected_piece = -1;
            // Where loose pieces overlap, the one that comes first in drag_pieces is taken.
            for (std::size_t i = 0; i < drag_pieces.size(); ++i) {
                if (drag_pieces[i]->bounding_box().contains(at)) {
                    selected_piece = static_cast<int>(i);
                    drag_pieces[i]->set_local_z(kHeldZ);
                    break;
                }
            }
            last_touch = at;
            break;
        case T::moved:
        case T::ended:
            // Once let go outside the panel, the piece ignores the rest of the gesture, even if
            // the finger comes back; a new touch has to pick it up.
            if (selected_piece >= 0 && touch_panel != nullptr && !touch_panel->hit_test(world)) {
                release_pieces();  // off the panel: the piece is let go where it is
            } else if (selected_piece >= 0) {
                eng::Node* piece = drag_pieces[static_cast<std::size_t>(selected_piece)];
                const eng::Size size = piece->content_size();
                const float half_w = size.width * piece->scale_x() / 2, half_h = size.height * piece->scale_y() / 2;
                // The piece moves by the finger's step instead of jumping under it: a move from
                // (100, 100) to (110, 95) shifts it by (10, -5), so the spot where it was grabbed
                // is kept.
                const eng::Vec2 moved = piece->position() + (at - last_touch);
                piece->set_position(clamp_or_middle(moved.x, drop_left + half_w, drop_right - half_w),
                                    clamp_or_middle(moved.y, drop_bottom + half_h, drop_top - half_h));
                // Checked on every move as well as on the lift, so a piece snaps in while the
                // finger is still down. drop_check then clears selected_piece, and further moves
                // leave the piece alone.
                drop_check();
            }
            // Follows the finger even while the clamp holds the piece at an edge, so the piece
            // starts back as soon as the finger turns round.
            last_touch = at;
            if (type == T::ended) release_pieces();
            break;
        case T::canceled:
            release_pieces();
            break;
    }
}

// Resets the order of every loose piece, not just the held one, and leaves their positions as they
// are.
void DialogPhotoAlbum::release_pieces() {
    selected_piece = -1;
    for (eng::Node* piece : drag_pieces) piece->set_local_z(kLooseZ);
}

void DialogPhotoAlbum::drop_check() {
    const std::size_t index = static_cast<std::size_t>(selected_piece);
    if (selected_piece < 0 || index >= drag_pieces.size()) return;
    eng::Node* piece = drag_pieces[index];
    const eng::Vec2 home = home_positions[index];
    const float dx = piece->x() - home.x, dy = piece->y() - home.y;
    // Straight-line distance from home: offsets of 9 and 12 give 15 and snap, while 12 and 12 give
    // about 17 and do not.
    if (std::sqrt(dx * dx + dy * dy) > kSnapDistance + kSnapSlack) return;

    piece->set_position(home);
    const float scale = piece->scale();
    piece->run_action(eng::sequence(
        {eng::scale_to(kPulseSeconds, scale * kPulseScale), eng::scale_to(kPulseSeconds, 1)}));
    // Both vectors lose the same index, which keeps each remaining piece paired with its home. The
    // node itself stays in the scene, so the piece can still be used below.
    drag_pieces.erase(drag_pieces.begin() + static_cast<long>(index));
    home_positions.erase(home_positions.begin() + static_cast<long>(index));
    selected_piece = -1;
    play(kSoundPlace);
    const eng::Size size = piece->content_size();
    TUI::of_create_movie_by_csb_once(piece, kPlaceEffect, size.width / 2, size.height / 2, kEffectZ, 1);

    PhotoCollect* pc = photos();
    if (pc == nullptr) return;
    // An empty answer means no reward for this piece. The call comes before on_reward, which reads
    // the number of placed pieces for its tracking names.
    const std::string reward = pc->of_right_done(std::to_string(piece->tag()));
    if (!reward.empty()) on_reward(reward);
}

void DialogPhotoAlbum::on_reward(const std::string& reward) {
    PhotoCollect* pc = photos();
    // Granted now, so that leaving the game before the award shows loses nothing.
    if (g != nullptr && g->player_items != nullptr) g->player_items->of_award_by_string(reward);
    // Blocks dragging and closing until the delayed call has run. That call runs on this album and
    // opens the award on top of it, so the album has to stay until then.
    busy = true;
    run_action(eng::sequence({eng::delay(kAwardDelay), eng::call([this, reward] {
                                  // The grant above has already happened, and the dialog is told
                                  // so. The reward text is captured by value because it belongs to
                                  // drop_check, which has returned by the time this runs.
                                  DialogAward::open(this, kAwardZ, this, reward, DialogAward::Grant::already_granted,
                                                    DialogAward::Box::needs_touch);
                                  busy = false;
                                  of_refresh_boxes();
                              })}));
    const std::size_t placed = pc->placed_pieces.size();
    track("n_photo_done_" + std::to_string(placed));
    play(kSoundGiftGet);
    // Counts other than the first two milestones fall through to "_step3". With two photos in the
    // album and 9 pieces placed, the tracked name is "n_photo_2_step2".
    const char* step = placed == kMilestones[0] ? "_step1" : placed == kMilestones[1] ? "_step2" : "_step3";
    track("n_photo_" + std::to_string(pc->album_photos.size()) + step);
}

// ---- the gift boxes ----

void DialogPhotoAlbum::of_refresh_boxes() {
    PhotoCollect* pc = photos();
    if (root_node == nullptr || pc == nullptr) return;
    const std::size_t placed = pc->placed_pieces.size();
    for (int box = 1; box <= kBoxes; ++box) {
        eng::Node* button = TUI::of_find_by_name(root_node, kButtonGift + std::to_string(box));
        if (button == nullptr) continue;
        // Each box shows the total number of placed pieces, not the count since the previous
        // milestone: with 5 placed, box 1 is hidden and the others read "5/9" and "5/16".
        const std::size_t milestone = kMilestones[box - 1];
        button->set_visible(placed < milestone);
        TUI::of_find_by_name_textbmfont_set_text(button, "label_progress",
                                                 std::to_string(placed) + "/" + std::to_string(milestone));
        if (placed == milestone) {
            show(button, "sp_number", false);
            // One shake at a time, however often the boxes are refreshed.
            button->stop_all_actions_by_tag(kShakeTag);
            eng::Action* shake = eng::repeat_forever(eng::sequence(
                {eng::rotate_to(0.04, 10), eng::rotate_to(0.08, -10), eng::rotate_to(0.04, 0)}));
            shake->set_tag(kShakeTag);
            button->run_action(shake);
        }
        show(button, "sp_cont", false);
    }
}

void DialogPhotoAlbum::on_button_gift(int box) {
    for (int other = 1; other <= kBoxes; ++other) {
        // The tip has the same name in every box, so it is searched for inside its own button and
        // not from the root.
        eng::Node* tip = TUI::of_find_by_name(TUI::of_find_by_name(root_node, kButtonGift + std::to_string(other)),
                                              "sp_cont");
        if (tip == nullptr) continue;
        // A second press on the same box closes its tip again.
        tip->set_visible(other == box ? !tip->visible() : false);
    }
    play(kSoundTip);
}

// ---- the award's answer, the finished photo ----

void DialogPhotoAlbum::doDialogAction(DialogBase* dialog, DialogAction action) {
    if (dialog != nullptr) dialog->of_close();
    // The other dialog is closed whatever it answered; only a finished award goes on to the boxes
    // and the photo.
    if (action != ACTION_AWARD_DONE) return;
    of_refresh_boxes();
    PhotoCollect* pc = photos();
    // The finished photo therefore waits until the award dialog of the last piece has been
    // answered, instead of appearing as soon as that piece snaps in.
    if (pc != nullptr && pc->placed_pieces.size() >= PhotoCollect::kPiecesPerPhoto) of_show_finished();
}

void DialogPhotoAlbum::of_show_finished() {
    if (eng::Node* panel = TUI::of_find_by_name(root_node, kPanelDown)) {
        show(panel, "node_book", true);
        show(panel, "node_boxes", false);
        if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kPanelDownLayout)) {
            panel->run_action(timeline);
            timeline->play(0, kPanelDownEndFrame, false);
        }
    }
    eng::Node* one = TUI::of_find_by_name(root_node, kOneCurrent);
    if (one == nullptr) return;
    auto fade_in = [one](const char* name, double after) {
        eng::Node* node = TUI::of_find_by_name(one, name);
        if (node == nullptr) return;
        // of_build_one left these nodes hidden. They are made visible at zero opacity, so nothing
        // shows during the delay before the fade.
        node->set_visible(true);
        node->set_cascade_opacity(true);
        node->set_opacity(0);
        node->run_action(eng::sequence({eng::delay(after), eng::fade_in(kFadeSeconds)}));
    };
    fade_in("sp_normal_one", kPhotoFadeAfter);
    fade_in("node_photo_info", kInfoFadeAfter);
    if (eng::Node* pieces = TUI::of_find_by_name(one, kPieces)) {
        pieces->set_cascade_opacity(true);
        // The fades overlap by a second: the pieces go from 2 to 4 s, the photo comes from 3 to 5
        // s and its text from 4 to 6 s.
        pieces->run_action(eng::sequence({eng::delay(kPiecesFadeAfter), eng::fade_out(kFadeSeconds)}));
    }
}

// ---- closing ----

void DialogPhotoAlbum::on_close() {
    if (mode == kShowOne) {
        // The cast gives null when the parent is not an album, and then there is no list to
        // rebuild. This runs before the report below, which may close this album.
        if (auto* below = dynamic_cast<DialogPhotoAlbum*>(parent())) below->of_build_list();
    }
    // The reward is granted but not shown yet.
    if (busy) return;
    scene_dialogs::report(*this, ACTION_ALBUM_CLOSED);
    play(kSoundButtonClicked);
}
