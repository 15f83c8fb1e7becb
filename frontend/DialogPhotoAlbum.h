#pragma once
// DialogPhotoAlbum: the photo album of the photo collection (frontend/PhotoCollect.h). It
// shows either the list of photos ("show_all") or one photo ("show_one") as a jigsaw: the
// collected pieces that are not placed yet lie scattered over the touch area and are dragged
// onto the photo; a piece released within 15 units of its place snaps there. Placing the
// 3rd, 9th and 16th piece of the current photo gives a reward, granted at once and shown by
// the award dialog 1.5 s later; the gift boxes under the photo show the progress toward
// them, and the 16th piece shows the finished photo.
//
// Opening. The opener writes the mode into the hub's `message` and calls make; the album
// reads the message and clears it:
//
//     g->message = DialogPhotoAlbum::kShowAll;   // the top bar's album button, no listener
//     DialogPhotoAlbum::make(top_bar, 999, nullptr);
//
// Any other text is the id of the photo to show alone: the list opens a second album for
// one photo on top of itself that way (z 999, no listener), and that album's close makes the
// list below rebuild itself, so it shows the pieces placed meanwhile.
//
// Reporting. The close button reports doDialogAction(this, ACTION_ALBUM_CLOSED) when there is
// a listener (which closes the album), else the album closes itself; either way not while a
// reward waits to be shown. The award dialog's answer closes it.
//
// The layout is drawn for a 480 x 800 screen and stretched over the visible size. Without it
// the album closes itself 0.01 s after it opens.
//
// Built as every dialog is (scene/SceneDialogs.h).
#include <cstddef>
#include <string>
#include <vector>

#include "core/DialogBase.h"
#include "platform/engine/Types.h"

class PhotoCollect;
namespace eng {
class Layer;
class Node;
namespace ui {
class Panel;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

class DialogPhotoAlbum : public DialogBase, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_photocollect/dialog_photocollect_album.csb";
    static constexpr const char* kTemplateLayout = "csb/tessarune_ui_photocollect/node_photo_puzzle_template.csb";
    static constexpr const char* kOnePiecesLayout = "csb/tessarune_ui_photocollect/node_photo_one_pieces.csb";
    static constexpr const char* kPanelDownLayout = "csb/tessarune_ui_photocollect/node_photocollect_panel_down.csb";
    static constexpr const char* kPlaceEffect = "csb/tessarune_effect_2021/eff_bottle.csb";
    static constexpr int kOpeningEndFrame = 45;
    static constexpr int kClosingFrame = 55;
    static constexpr int kPanelDownEndFrame = 45;
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 800;
    // Narrower screens than this (width / height) leave the title out.
    static constexpr float kTallScreenRatio = 0.5619792f;

    static constexpr const char* kShowAll = "show_all";
    static constexpr const char* kShowOne = "show_one";
    static constexpr const char* kDefaultPhoto = "001";
    // The id whose name pictures stand on the empty places of the list.
    static constexpr const char* kPlaceholderPhoto = "999";
    static constexpr int kPlaceholders = 5;

    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonGift = "button_gift";  // + 1 .. 3
    static constexpr const char* kTouchPanel = "panel_for_touch";
    static constexpr const char* kList = "listview_photoes";
    static constexpr const char* kPhotoOne = "node_photo_one";
    static constexpr const char* kDemo = "node_demo";
    static constexpr const char* kOneCurrent = "csb_node_one_current";
    static constexpr const char* kPanelDown = "node_panel_down";
    static constexpr const char* kPieces = "node_pieces";
    static constexpr const char* kPieceSlot = "sp_piece";  // + 0 .. 15

    static constexpr const char* kSoundPlace = "quillopaz_sound/sound_create.mp3";
    static constexpr const char* kSoundGiftGet = "quillopaz_sound/sound_gift_get.mp3";
    static constexpr const char* kSoundTip = "quillopaz_sound/sound_dialog_out.mp3";
    static constexpr const char* kSoundButtonClicked = "quillopaz_sound/sound_button_clicked.mp3";

    // ---- the list's geometry ----
    static constexpr float kTopSpacer = 25;
    static constexpr float kBottomSpacer = 100;
    static constexpr float kRowHeight = 140.25f;
    static constexpr float kTemplateScale = 0.33f;
    static constexpr float kTemplateWidth = 122.43f;  // scaled
    static constexpr float kRowSpan = 367.29f;        // three of them
    static constexpr int kPerRow = 3;
    // A press on a photo of the list opens it when it ends this close (vertically) to where
    // it began; a longer way was a scroll.
    static constexpr float kOpenTravel = 20;

    // ---- the jigsaw ----
    static constexpr float kSnapDistance = 15;
    static constexpr double kAwardDelay = 1.5;
    static constexpr int kLooseZ = 1;
    static constexpr int kHeldZ = 2;

    // ---- pictures ----
    static std::string of_photo_picture(const std::string& photo);
    // The name picture; `language` "" for the one without suffix.
    static std::string of_name_picture(const std::string& photo, const std::string& language);
    static std::string of_text_picture(const std::string& photo, const std::string& language);
    static std::string of_mask_picture(int piece);
    static std::string of_border_picture(int piece);
    // A piece entry as its number 0..15; -1 for anything else ("16", "x", "").
    static int of_piece_number(const std::string& entry);

    // The dialog factory (see the header comment). Null (nothing added) when init fails.
    static DialogPhotoAlbum* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogPhotoAlbum() override;

    bool of_init_ui() override;
    // The award dialog's answer: closes it; after the award, refreshes the boxes and, with
    // every piece placed, shows the finished photo.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // The list: every photo of the album, the current one last, then five empty places.
    void of_build_list();
    // The one photo with its pieces, its boxes and the drag handler.
    void of_build_one();
    // Makes the collected pieces of `photo` on `pieces`: placed ones at their place, loose
    // ones scattered over the drop area (two draws each) and kept in drag_pieces.
    void of_layout_pieces(const std::string& photo, eng::Node* pieces);
    // The gift boxes: shown while their milestone is ahead, the progress, the shake of a
    // milestone just reached; every tip hidden.
    void of_refresh_boxes();
    // A gift box's tip on or off (1 .. 3); the other tips off.
    void on_button_gift(int box);
    // The drag handler of the touch panel (a world position).
    void of_on_touch(eng::ui::TouchEventType type, eng::Vec2 world);
    // The finished photo: the book over the boxes, the photo and its text fading in.
    void of_show_finished();
    void on_close();

    // ---- state ----
    std::string mode;                      // kShowAll or kShowOne
    std::string photo_id = kDefaultPhoto;  // the photo of kShowOne
    eng::ui::Panel* touch_panel = nullptr; // not owned
    std::vector<eng::Node*> drag_pieces;   // loose pieces (not owned); tag = piece number
    std::vector<eng::Vec2> home_positions; // their places, same order
    int selected_piece = -1;               // index in drag_pieces
    eng::Vec2 last_touch;                  // in the pieces node's space
    eng::Node* pieces_node = nullptr;      // the photo's "node_pieces" (not owned)
    float drop_left = -1, drop_bottom = -1, drop_right = -1, drop_top = -1;  // pieces node's space
    bool busy = false;                     // a reward waits to be shown

private:
    eng::Node* make_piece(const std::string& photo, int number, eng::Node* slot, eng::Node* pieces);
    void fill_entry(eng::Node* entry, const std::string& photo);
    void fill_placeholder(eng::Node* entry);
    void open_photo(const std::string& photo);
    void drop_check();
    void release_pieces();
    void on_reward(const std::string& reward);
    static PhotoCollect* photos();
};
