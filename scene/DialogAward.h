#pragma once
// DialogAward: shows a reward: a row of gift icons with their counts, a turning sunlight and
// a gift box that opens with an effect. Every reward the player is shown passes through it
// (video and coin rewards of a level, level-end boxes, the star box of the top bar, the
// seven-day reward, the spin wheel, the ranking race, the photo album).
//
// Opening. The opener writes the award text into the hub's `message` and calls make (or
// lets open() do both):
//
//     g->message = "NEED_BOX_TOUCH:ONLY_SHOW:" + reward;   // or of_award_message(...)
//     DialogAward::make(this, 999, this);
//
// The award text is entries "name,count" separated by ";" (the names of
// PlayerItems::of_award_by_string: "coin_big", "coin_normal", "coin_little", the six booster
// names, "life_unlimited" in hours, "life_one"), optionally prefixed, in this order only:
//   "NEED_BOX_TOUCH:"  the box stays closed until the player touches the dialog once;
//   "ONLY_SHOW:"       the opener has granted the reward already; without it the dialog
//                      grants the entries itself, at creation, before anything is shown, so
//                      closing the app afterwards does not lose them.
// The dialog clears the hub's `message` when it reads it. An entry that is empty or does not
// split into exactly two pieces at "," is not shown (granting skips it too).
//
// Reporting. The press after the box is open reports doDialogAction(this, ACTION_AWARD_DONE)
// once, 0.01 s later; the listener closes the dialog and refreshes what shows holdings.
// Without a listener the dialog closes itself instead. A dialog whose layout is missing
// cannot be pressed, so it reports (or closes) by itself 0.01 s after it opens.
//
// Built as every dialog of the scene is (scene/SceneDialogs.h).
#include <string>
#include <vector>

#include "core/DialogBase.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class DialogAward : public DialogBase {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_award_show.csb";
    static constexpr int kOpeningEndFrame = 30;
    static constexpr int kOpenBoxFromFrame = 50;
    static constexpr int kOpenBoxToFrame = 90;
    static constexpr int kClosingFrame = 100;

    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kGiftRow = "node_gifts";
    static constexpr const char* kGiftPrefix = "node_gift";  // + 0 .. 9
    static constexpr int kGiftSlots = 10;
    static constexpr const char* kGiftLabel = "label_count";
    static constexpr const char* kGiftLabelLeft = "label_count_left";
    static constexpr const char* kGiftIcons = "node_icon";  // children "icon_" + award name
    static constexpr const char* kGiftBoxAnchor = "node_spine_gift_box";
    static constexpr const char* kGiftBoxName = "spine_award_gift_box";
    static constexpr const char* kGiftBoxSkeleton = "spine/GiftBox.skel";
    static constexpr const char* kGiftBoxAtlas = "spine/GiftBox.atlas";
    static constexpr const char* kOpenMovie = "csb/tessarune_effect_2021/eff_lihe.csb";
    static constexpr const char* kSoundBoxEnter = "quillopaz_sound/sound_gift_box_enter.mp3";
    static constexpr const char* kSoundBoxOpen = "quillopaz_sound/sound_awardbox_oneshow.mp3";

    // ---- the award text ----
    static constexpr const char* kBoxTouchPrefix = "NEED_BOX_TOUCH:";
    static constexpr const char* kOnlyShowPrefix = "ONLY_SHOW:";

    // Who grants the reward, and whether the box waits for a touch.
    enum class Grant { by_dialog, already_granted };
    enum class Box { opens_at_once, needs_touch };

    // The hub message for an award text: the prefixes for `box` and `grant`, then `award`.
    static std::string of_award_message(const std::string& award, Grant grant, Box box);

    // What a hub message asks for: the two prefixes, recognised only at the start and in
    // the order "NEED_BOX_TOUCH:" then "ONLY_SHOW:", and the entries left after them.
    struct Request {
        bool need_box_touch = false;
        bool only_show = false;
        std::string entries;
    };
    static Request of_parse_message(const std::string& message);

    // One gift of the row: icon node name "icon_" + name, label "X" + count as written
    // ("h" appended for unlimited lives: "X2h").
    struct Gift {
        std::string icon;
        std::string label;
    };
    // The gifts of the entries, in order; malformed entries are left out.
    static std::vector<Gift> of_parse_gifts(const std::string& entries);

    // The row's scale, as a multiple of its layout scale, for n shown gifts: 2.0 up to two,
    // then 1.8, 1.6, 1.4, 1.2, and 1.0 from seven on.
    static float of_row_scale_factor(std::size_t shown);

    // ---- opening ----

    // The dialog factory: reads and clears the hub's `message`, grants (unless "ONLY_SHOW:"),
    // builds the dialog and adds it to parent at z. Null (nothing added) when init fails.
    static DialogAward* make(eng::Layer* parent, int z, DialogListener* listener);
    // Writes of_award_message(award, grant, box) into the hub's `message`, then make.
    static DialogAward* open(eng::Layer* parent, int z, DialogListener* listener, const std::string& award,
                             Grant grant = Grant::by_dialog, Box box = Box::opens_at_once);

    ~DialogAward() override;

    // Takes the text, grants, builds the layout, the gift row and the box.
    bool of_init_ui() override;
    // The click of "button_close": opens a closed box; the next press finishes, once.
    void on_touch_box();
    // Plays the opening of the box: the layout's frames 50 to 90, the effect, the box's exit.
    void of_open_box();
    // Reports ACTION_AWARD_DONE to the listener, or closes the dialog without one.
    void of_finish();

    // ---- state ----
    std::string award_text;  // the entries, prefixes removed
    bool opened = true;      // the box is open (from the start unless a touch is asked for)
    bool finishing = false;  // the finish is scheduled; later presses do nothing
    std::vector<eng::Node*> shown_gifts;  // the gift nodes shown, in row order (not owned)

private:
    void build_gifts();
    void build_row();
    void build_gift_box();
    void schedule_finish();
};
