// The photo album: the list with its entries and empty places, opening one photo from it,
// the jigsaw's drag and snap, and the milestone reward granted at once and shown 1.5 s later
// while the album cannot be closed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/DialogPhotoAlbum.h"
#include "events/PhotoCollect.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Events.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/java/JavaStandIn.h"
#include "scene/DialogAward.h"
#include "tests/scene/SceneDialogFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using scenetest::Report;

// Opens albums over the hub's one PhotoCollect. The dialogs work on that same object, so a test
// can change the photos under an open album and can read back what a drag placed.
class DialogPhotoAlbumTest : public scenetest::SceneDialogTest {
protected:
    PhotoCollect& photos() { return *hub->photo_collect; }
    void set_photos(std::vector<std::string> album, std::string current, std::vector<std::string> collected,
                    std::vector<std::string> placed) {
        // Written to memory and not saved, so a later load from storage can only show what the
        // album itself stored.
        photos().album_photos = std::move(album);
        photos().current_photo = std::move(current);
        photos().collected_pieces = std::move(collected);
        photos().placed_pieces = std::move(placed);
    }
    DialogPhotoAlbum* open(const std::string& message, DialogListener* listener = nullptr) {
        // The message selects the view and has to be set before make(): kShowAll gives the list, a
        // photo id gives that photo alone. The album empties it when it opens.
        hub->message = message;
        return DialogPhotoAlbum::make(layer, 999, listener);
    }

    static std::string file_of(eng::Node* root, const std::string& name) {
        auto* sprite = eng::as<eng::Sprite>(TUI::of_find_by_name(root, name));
        // A missing node, or one that is no sprite, gives "?" and fails the comparison with a path
        // instead of crashing the test.
        return sprite != nullptr ? sprite->file_name() : "?";
    }
    static bool shows(eng::Node* root, const std::string& name) {
        eng::Node* n = TUI::of_find_by_name(root, name);
        // A missing node counts as hidden, so a false answer does not tell the two apart.
        return n != nullptr && n->visible();
    }
    static DialogAward* award_on(eng::Node* album) {
        return testsupport::child_of<DialogAward>(album);
    }

    // A finger on the album's touch panel, from a point to a point of the pieces node's
    // space.
    void drag(DialogPhotoAlbum* d, eng::Vec2 from, eng::Vec2 to) {
        // Touches are sent in world coordinates. Both points are converted before the finger goes
        // down, and the whole way is a single move, so no position in between is ever visited.
        const eng::Vec2 a = d->pieces_node->to_world_space(from);
        const eng::Vec2 b = d->pieces_node->to_world_space(to);
        eng::events().touch_began(1, a);
        eng::events().touch_moved(1, b);
        eng::events().touch_ended(1, b);
    }
    // The tag holds the piece number. The index also fits home_positions, which runs parallel to
    // drag_pieces. A piece that has snapped into place has left the list and gives null, with the
    // index left unwritten.
    static eng::Node* loose_piece(DialogPhotoAlbum* d, int number, std::size_t* index = nullptr) {
        for (std::size_t i = 0; i < d->drag_pieces.size(); ++i)
            if (d->drag_pieces[i]->tag() == number) {
                if (index != nullptr) *index = i;
                return d->drag_pieces[i];
            }
        return nullptr;
    }
    static std::string progress(eng::Node* album, int box) {
        eng::Node* button = TUI::of_find_by_name(album, "button_gift" + std::to_string(box));
        // The label is searched for inside its box, since the other boxes use the same label name.
        return eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(button, "label_progress"))->text();
    }
    std::size_t tracked(const std::string& name) {
        std::size_t n = 0;
        // The line end is part of the match, so a name that merely begins with the wanted one is
        // not counted: n_photo_done_3 would not match n_photo_done_30.
        for (const eng::java::JavaCall& call : eng::java::stand_in().calls())
            if (call.text.find("u_function=" + name + "\r\n") != std::string::npos) ++n;
        return n;
    }
};

// ---- the list ----

TEST_F(DialogPhotoAlbumTest, TheListShowsTheAlbumThenTheCurrentPhotoThenFiveEmptyPlaces) {
    struct Case {
        const char* what;
        std::vector<std::string> album;
        std::string current;
        std::vector<std::string> entries;  // photo ids in order; "" an empty place
    };
    // In the first case the current photo 001 sits in the middle of the album, yet it is listed
    // once and last: 002, 003, 001. Five empty places follow whatever the number of photos.
    const std::vector<Case> cases = {
        {"an album", {"002", "001", "003"}, "001", {"002", "003", "001", "", "", "", "", ""}},
        {"a fresh game", {}, "001", {"001", "", "", "", "", ""}},
        {"nothing at all", {}, "", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_photos(c.album, c.current, {"0", "1", "5", "16", "x"}, {"1"});
        DialogPhotoAlbum* d = open(DialogPhotoAlbum::kShowAll);
        EXPECT_EQ(d->mode, DialogPhotoAlbum::kShowAll);
        EXPECT_EQ(hub->message, "");
        EXPECT_FALSE(shows(d, "node_photo_one"));
        EXPECT_FALSE(shows(d, "node_boxes"));

        auto* list = eng::as<eng::ui::ListView>(TUI::of_find_by_name(d, "listview_photoes"));
        ASSERT_NE(list, nullptr);
        // Three entries to a row, rounded up: 8 entries need (8 + 2) / 3 = 3 rows and 5 need 2.
        // The two further items are spacers, 25 high on top and 100 at the bottom.
        const std::size_t rows = (c.entries.size() + 2) / 3;
        ASSERT_EQ(list->item_count(), rows + 2);
        EXPECT_FLOAT_EQ(list->item(0)->content_size().height, 25);
        EXPECT_FLOAT_EQ(list->item(rows + 1)->content_size().height, 100);
        const float width = list->view_size().width;
        // 367.29 is three entries of 122.43. What is left of the width is shared by four gaps, one
        // before each entry and one after the last.
        const float gap = (width - 367.29f) * 0.25f;

        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            SCOPED_TRACE(k);
            // The top spacer shifts the rows by one: entry 4 is in item 2, second from the left.
            eng::Node* row = list->item(1 + k / 3);
            EXPECT_FLOAT_EQ(row->content_size().height, 140.25f);
            ASSERT_GT(row->child_count(), k % 3);
            eng::Node* entry = row->children()[k % 3];
            EXPECT_FLOAT_EQ(entry->scale(), 0.33f);
            EXPECT_FLOAT_EQ(entry->x(), gap + (gap + 122.43f) * static_cast<float>(k % 3));
            EXPECT_FLOAT_EQ(entry->y(), 0);
            EXPECT_TRUE(shows(entry, "node_photo_name_country"));
            const std::string& id = c.entries[k];
            // Empty places are done with here. This also keeps an empty id from matching an empty
            // current photo in the checks further down.
            if (id.empty()) {
                for (const char* hidden : {"sp_shadow", "node_pieces", "sp_normal", "button_open_detail"})
                    EXPECT_FALSE(shows(entry, hidden)) << hidden;
                EXPECT_EQ(file_of(entry, "sp_photo_name_en"), "photoes/pic/999/photo_name_999.png");
                EXPECT_EQ(file_of(entry, "sp_photo_name_zh"), "photoes/pic/999/photo_name_999_zh.png");
                continue;
            }
            EXPECT_EQ(file_of(entry, "sp_photo_name_en"), "photoes/pic/" + id + "/photo_name_" + id + ".png");
            EXPECT_TRUE(shows(entry, "sp_photo_name_en"));
            EXPECT_FALSE(shows(entry, "sp_photo_name_zh"));
            EXPECT_EQ(file_of(entry, "sp_shadow"), "photoes/pic/" + id + "/" + id + "_normal.png");
            EXPECT_NE(TUI::of_find_by_name(entry, "sp_shadow")->program_state(), nullptr);  // greyed
            // Both would give "?" if they were missing; the path check on sp_shadow above rules
            // that out.
            EXPECT_EQ(file_of(entry, "sp_normal"), file_of(entry, "sp_shadow"));
            // Only the unfinished current photo shows its pieces: the placed one; the loose
            // ones wait, hidden, for the one-photo view. "16" and "x" are no pieces.
            const bool current = id == c.current;
            EXPECT_EQ(shows(entry, "sp_normal"), !current);
            EXPECT_EQ(shows(entry, "node_pieces"), current);
            eng::Node* pieces = TUI::of_find_by_name(entry, "node_pieces");
            // The collected pieces 0, 1 and 5 are all created under the current photo, placed or
            // not. Being placed decides only whether they are visible. Other photos get no piece
            // nodes.
            EXPECT_EQ(count_named(pieces, "piece0") + count_named(pieces, "piece1") + count_named(pieces, "piece5"),
                      current ? 3 : 0);
            if (current) {
                EXPECT_TRUE(TUI::of_find_by_name(pieces, "piece1")->visible());
                EXPECT_FALSE(TUI::of_find_by_name(pieces, "piece0")->visible());
                EXPECT_FALSE(TUI::of_find_by_name(pieces, "sp_piece0")->visible());
            }
        }
        d->remove_from_parent(true);
    }
}

TEST_F(DialogPhotoAlbumTest, APhotoOfTheListOpensOnTopAndItsCloseRefreshesTheList) {
    set_photos({"002"}, "001", {"0", "1"}, {});
    DialogPhotoAlbum* d = open(DialogPhotoAlbum::kShowAll);
    auto* list = eng::as<eng::ui::ListView>(TUI::of_find_by_name(d, "listview_photoes"));
    // Item 0 is the spacer, so the photos begin in item 1: 002 first, then the current 001.
    eng::Node* first = list->item(1)->children()[0];
    eng::Node* button = TUI::of_find_by_name(first, "button_open_detail");

    // A press that travels 20 units is a scroll.
    const eng::Vec2 centre = button->to_world_space({button->content_size().width / 2, button->content_size().height / 2});
    eng::events().touch_began(1, centre);
    eng::events().touch_ended(1, {centre.x, centre.y + 20});
    // One is the list album alone; an opened photo would have added a second.
    EXPECT_EQ(count_named(d, "dialog_photocollect_album"), 1);

    press(first, "button_open_detail");
    DialogPhotoAlbum* one = testsupport::child_of<DialogPhotoAlbum>(d);
    ASSERT_NE(one, nullptr);
    // Keeps the closed album alive, so that is_open() can still be asked about it at the end.
    eng::RefPtr<DialogPhotoAlbum> keep_one(one);
    EXPECT_EQ(one->local_z(), 999);
    // The photo reports its close to nobody, and the list is refreshed all the same.
    EXPECT_EQ(one->listener, nullptr);
    EXPECT_EQ(one->mode, DialogPhotoAlbum::kShowOne);
    EXPECT_EQ(one->photo_id, "002");
    // Not the current photo: shown finished, with no pieces to drag.
    eng::Node* view = TUI::of_find_by_name(one, "csb_node_one_current");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(shows(one, "listview_photoes"));
    EXPECT_TRUE(shows(view, "sp_normal_one"));
    EXPECT_TRUE(shows(view, "node_photo_info"));
    EXPECT_FALSE(shows(view, "sp_shadow_one"));
    EXPECT_FALSE(shows(view, "node_pieces"));
    EXPECT_TRUE(shows(one, "node_book"));
    EXPECT_FALSE(shows(one, "node_boxes"));
    EXPECT_EQ(file_of(view, "sp_text_en"), "photoes/pic/002/002_text_en.png");
    EXPECT_FALSE(one->touch_panel->touch_enabled());

    // Placed meanwhile (as if in another album), shown when the list comes back.
    photos().placed_pieces = {"0"};
    press(one, "button_close");
    // Read straight after the press, before the closing frames run in the step below: the refresh
    // does not wait for them.
    eng::Node* current = list->item(1)->children()[1];
    EXPECT_TRUE(TUI::of_find_by_name(TUI::of_find_by_name(current, "node_pieces"), "piece0")->visible());
    step(2);
    EXPECT_FALSE(is_open(one, d));
    EXPECT_TRUE(is_open(d, layer));
}

// ---- the jigsaw ----

// The current photo "001" alone, its pieces 5 and 6 collected and loose: piece 5 scattered
// at a tenth, piece 6 at nine tenths of the drop area.
class DialogPhotoAlbumDragTest : public DialogPhotoAlbumTest {
protected:
    // Two draws are needed for each loose piece, x before y, on a scale where 1000 is a tenth and
    // 9000 nine tenths. Too few or too many draws fail the checks on the script, so a change in
    // the number of loose pieces needs a change here.
    void open_jigsaw(std::vector<std::string> collected, std::vector<std::string> placed, std::initializer_list<int> draws) {
        set_photos({}, "001", std::move(collected), std::move(placed));
        eng::ScriptedRandom random(draws);
        // The layer is the listener, so an answered close turns up in layer->reports.
        d = open("001", layer);
        keep = d;
        EXPECT_EQ(random.remaining(), 0u);
        EXPECT_EQ(random.overruns(), 0u);
    }
    DialogPhotoAlbum* d = nullptr;
    eng::RefPtr<DialogPhotoAlbum> keep;
};

TEST_F(DialogPhotoAlbumDragTest, LoosePiecesLieScatteredOverTheDropArea) {
    // Of the five entries, 16 and x are no pieces and 3 is already placed. That leaves 5 and 6
    // loose, which use up the four draws.
    open_jigsaw({"5", "6", "16", "x", "3"}, {"3"}, {1000, 1000, 9000, 9000});
    EXPECT_EQ(d->mode, DialogPhotoAlbum::kShowOne);
    EXPECT_EQ(d->photo_id, "001");
    ASSERT_EQ(d->drag_pieces.size(), 2u);
    // The drop area is the touch panel in the pieces node's space.
    const eng::Vec2 low = d->pieces_node->to_node_space(d->touch_panel->to_world_space({0, 0}));
    EXPECT_NEAR(d->drop_left, low.x, 1e-3);
    EXPECT_NEAR(d->drop_bottom, low.y, 1e-3);
    for (std::size_t i = 0; i < 2; ++i) {
        eng::Node* piece = d->drag_pieces[i];
        const float u = i == 0 ? 0.1f : 0.9f;
        const eng::Size s = piece->content_size();
        // The draw spreads the centre over the area less one piece size, so the whole piece stays
        // inside. In an area from 0 to 600, a piece 100 wide drawn at 0.1 has its centre at 50 +
        // 500 * 0.1 = 100.
        EXPECT_NEAR(piece->x(), d->drop_left + s.width / 2 + (d->drop_right - d->drop_left - s.width) * u, 1e-3);
        EXPECT_NEAR(piece->y(), d->drop_bottom + s.height / 2 + (d->drop_top - d->drop_bottom - s.height) * u, 1e-3);
        EXPECT_TRUE(piece->visible());
        // Loose pieces lie above the placed ones, which are at 0.
        EXPECT_EQ(piece->local_z(), 1);
        // Its place is its slot's.
        EXPECT_EQ(d->home_positions[i], TUI::of_find_by_name(d->pieces_node, "sp_piece" + std::to_string(piece->tag()))->position());
    }
    EXPECT_EQ(d->drag_pieces[0]->tag(), 5);
    // The placed piece stays at its place.
    eng::Node* placed = TUI::of_find_by_name(d->pieces_node, "piece3");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->position(), TUI::of_find_by_name(d->pieces_node, "sp_piece3")->position());
    EXPECT_EQ(placed->local_z(), 0);
    EXPECT_TRUE(d->touch_panel->touch_enabled());
    EXPECT_TRUE(shows(d, "node_boxes"));
    EXPECT_FALSE(shows(d, "node_book"));
}

TEST_F(DialogPhotoAlbumDragTest, APieceReleasedWithinFifteenUnitsOfItsPlaceSnapsThere) {
    struct Case {
        eng::Vec2 off;
        bool snaps;
    };
    // The reach is a circle with its edge included. (9, 12) is exactly 15 away and snaps; (10.7,
    // 10.7) is about 15.13 away and does not, although each axis alone is below 15.
    const std::vector<Case> cases = {
        {{15, 0}, true}, {{0, -15}, true}, {{9, 12}, true}, {{0, 0}, true},
        {{15.1f, 0}, false}, {{0, 15.1f}, false}, {{10.7f, 10.7f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off.x << "," << c.off.y);
        // Clears the sounds of the round before, so the last effect found below belongs to this
        // piece.
        eng::audio().reset();
        open_jigsaw({"5", "6"}, {}, {1000, 1000, 9000, 9000});
        std::size_t index = 0;
        eng::Node* piece = loose_piece(d, 5, &index);
        ASSERT_NE(piece, nullptr);
        const eng::Vec2 home = d->home_positions[index];
        const eng::Vec2 to = home + c.off;
        drag(d, piece->position(), to);
        EXPECT_EQ(d->selected_piece, -1);
        if (c.snaps) {
            EXPECT_EQ(piece->position(), home);
            EXPECT_EQ(loose_piece(d, 5), nullptr);
            // The piece and its home have to leave their lists together, or the indexes of the
            // remaining pieces would point to the wrong places.
            EXPECT_EQ(d->drag_pieces.size(), d->home_positions.size());
            EXPECT_EQ(photos().placed_pieces, (std::vector<std::string>{"5"}));
            // A fresh object loaded from storage shows that the placing was saved, not just kept
            // in memory.
            PhotoCollect saved;
            saved.of_load();
            EXPECT_EQ(saved.placed_pieces, (std::vector<std::string>{"5"}));
            EXPECT_EQ(count_named(piece, "eff_bottle"), 1);
            EXPECT_EQ(eng::audio().effect_paths().back(), DialogPhotoAlbum::kSoundPlace);
            step(0.2);
            EXPECT_NEAR(piece->scale(), 1.3f, 0.05f);  // the pulse
            step(0.5);
            EXPECT_FLOAT_EQ(piece->scale(), 1);
            EXPECT_EQ(count_named(piece, "eff_bottle"), 0);
        } else {
            EXPECT_NEAR(piece->x(), to.x, 1e-3);
            EXPECT_NEAR(piece->y(), to.y, 1e-3);
            EXPECT_EQ(loose_piece(d, 5), piece);
            EXPECT_TRUE(photos().placed_pieces.empty());
            EXPECT_EQ(piece->local_z(), 1);
        }
        EXPECT_FALSE(d->busy);  // one piece is no milestone
        d->remove_from_parent(true);
        // Lets go of the removed album before the next round opens its own.
        keep.reset();
    }
}

TEST_F(DialogPhotoAlbumDragTest, ADraggedPieceStaysInTheDropAreaAndIsLetGoOffThePanel) {
    open_jigsaw({"5", "6"}, {}, {1000, 1000, 9000, 9000});
    eng::Node* piece = loose_piece(d, 5);
    const eng::Vec2 start = piece->position();
    // Beside every piece: nothing is held.
    drag(d, {start.x + 70, start.y + 70}, {start.x + 170, start.y + 170});
    EXPECT_EQ(piece->position(), start);
    // Off the panel: the piece is let go where it was.
    drag(d, start, {d->drop_left - 50, start.y});
    EXPECT_EQ(piece->position(), start);
    EXPECT_EQ(d->selected_piece, -1);
    // Held by its corner and pulled to the panel's corner: its centre stays half a piece in.
    drag(d, {start.x + 60, start.y + 60}, {d->drop_left + 1, d->drop_bottom + 1});
    const float half = piece->content_size().width / 2;
    EXPECT_NEAR(piece->x(), d->drop_left + half, 1e-3);
    EXPECT_NEAR(piece->y(), d->drop_bottom + half, 1e-3);
}

TEST_F(DialogPhotoAlbumDragTest, TheThirdPieceGrantsAtOnceAndShowsTheAwardOnePointFiveSecondsLater) {
    open_jigsaw({"0", "1", "2"}, {"0", "1"}, {5000, 5000});
    EXPECT_EQ(progress(d, 1), "2/3");
    // Counted beforehand, so the grant is checked as an increase and does not depend on what the
    // player starts with.
    const std::int64_t lines = owned("beforelineline"), sames = owned("beforesame");
    std::size_t index = 0;
    eng::Node* piece = loose_piece(d, 2, &index);
    drag(d, piece->position(), d->home_positions[index]);

    // Granted and saved at once; nothing shown yet, and the album stays.
    EXPECT_EQ(photos().placed_pieces.size(), 3u);
    EXPECT_EQ(owned("beforelineline"), lines + 1);
    EXPECT_EQ(owned("beforesame"), sames + 1);
    EXPECT_EQ(saved_holdings()->of_get_magic("beforesame")->count, sames + 1);
    // Busy lasts from the grant until the award is shown. The two presses on close in that time
    // must have no effect, or the album would be gone before its award.
    EXPECT_TRUE(d->busy);
    EXPECT_EQ(tracked("n_photo_done_3"), 1u);
    EXPECT_EQ(tracked("n_photo_0_step1"), 1u);
    EXPECT_EQ(eng::audio().effect_paths().back(), DialogPhotoAlbum::kSoundGiftGet);
    press(d, "button_close");
    EXPECT_TRUE(layer->reports.empty());
    // 1.45 s is just short of the delay, and the further 0.1 s passes it at 1.55 s.
    step(1.45);
    press(d, "button_close");
    EXPECT_TRUE(layer->reports.empty());
    EXPECT_EQ(award_on(d), nullptr);
    EXPECT_EQ(hub->open_dialog_count, 1);

    step(0.1);
    DialogAward* award = award_on(d);
    ASSERT_NE(award, nullptr);
    eng::RefPtr<DialogAward> keep_award(award);
    EXPECT_EQ(award->local_z(), 999);
    // The award answers the album and not the layer, which is why the layer's reports stay empty
    // when the award closes.
    EXPECT_EQ(award->listener, d);
    EXPECT_EQ(award->award_text, PhotoCollect::kRewardStep1);
    EXPECT_FALSE(award->opened);
    EXPECT_EQ(owned("beforesame"), sames + 1);  // shown, not granted again
    EXPECT_FALSE(d->busy);
    // The first box is done; the second counts on.
    EXPECT_FALSE(shows(d, "button_gift1"));
    EXPECT_NE(TUI::of_find_by_name(d, "button_gift1")->action_by_tag(7301), nullptr);
    // The count runs on over the boxes: the three pieces that filled the first box also count
    // towards the nine of the second.
    EXPECT_EQ(progress(d, 2), "3/9");

    // The award answers the album, which closes it; then the album closes as asked.
    press(award, "button_close");
    press(award, "button_close");
    step(0.02);
    EXPECT_TRUE(layer->reports.empty());
    step(2);
    EXPECT_FALSE(is_open(award, d));
    press(d, "button_close");
    // The same press that was ignored while busy now closes the album and is reported once.
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_ALBUM_CLOSED}}));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

TEST_F(DialogPhotoAlbumDragTest, TheLastPieceShowsTheFinishedPhotoAfterTheAward) {
    std::vector<std::string> all, placed;
    for (int n = 0; n < 16; ++n) all.push_back(std::to_string(n));
    // Leaves piece 15 as the one loose piece, so a single drag completes the photo and two draws
    // are enough.
    placed.assign(all.begin(), all.end() - 1);
    open_jigsaw(all, placed, {0, 0});
    std::size_t index = 0;
    eng::Node* piece = loose_piece(d, 15, &index);
    drag(d, piece->position(), d->home_positions[index]);
    EXPECT_TRUE(photos().is_complete());
    EXPECT_EQ(tracked("n_photo_0_step3"), 1u);
    step(1.6);
    DialogAward* award = award_on(d);
    ASSERT_NE(award, nullptr);
    EXPECT_EQ(award->award_text, PhotoCollect::kRewardStep3);
    press(award, "button_close");
    press(award, "button_close");
    step(0.02);

    // The finished view comes with the award's answer: the gift boxes give way to the book without
    // the album being opened again.
    eng::Node* view = TUI::of_find_by_name(d, "csb_node_one_current");
    EXPECT_TRUE(shows(d, "node_book"));
    EXPECT_FALSE(shows(d, "node_boxes"));
    eng::ui::Timeline* book = timeline_of(TUI::of_find_by_name(d, "node_panel_down"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->end_frame(), 45);
    EXPECT_TRUE(shows(view, "sp_normal_one"));
    // The finished picture is already visible as a node but fully transparent, so it can fade in
    // while the pieces fade out.
    EXPECT_EQ(TUI::of_find_by_name(view, "sp_normal_one")->opacity(), 0);
    step(2.5);  // the pieces fade from 2 s
    EXPECT_LT(TUI::of_find_by_name(view, "node_pieces")->opacity(), 255);
    // About 6.5 s after the award closed, both fades have ended: the pieces are at 0, the picture
    // and its text at 255.
    step(4);
    EXPECT_EQ(TUI::of_find_by_name(view, "node_pieces")->opacity(), 0);
    EXPECT_EQ(TUI::of_find_by_name(view, "sp_normal_one")->opacity(), 255);
    EXPECT_EQ(TUI::of_find_by_name(view, "node_photo_info")->opacity(), 255);
}

// ---- the rest ----

TEST_F(DialogPhotoAlbumTest, AGiftBoxTogglesItsTipAndHidesTheOthers) {
    set_photos({}, "001", {}, {});
    DialogPhotoAlbum* d = open("001");
    auto tip = [d](int box) {
        // The tip is looked up inside its own box, because the boxes share the name sp_cont.
        return TUI::of_find_by_name(TUI::of_find_by_name(d, "button_gift" + std::to_string(box)), "sp_cont")->visible();
    };
    press(d, "button_gift2");
    EXPECT_TRUE(tip(2));
    press(d, "button_gift3");
    EXPECT_FALSE(tip(2));
    EXPECT_TRUE(tip(3));
    press(d, "button_gift3");
    EXPECT_FALSE(tip(3));
    EXPECT_EQ(eng::audio().effect_paths().back(), DialogPhotoAlbum::kSoundTip);
}

TEST_F(DialogPhotoAlbumTest, PieceEntriesAreTheNumbersZeroToFifteen) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 0}, {"15", 15}, {"7", 7}, {"03", 3}, {"16", -1}, {"x", -1}, {"", -1}, {"-1", -1}, {"1 ", -1}, {"100", -1}};
    // Anything but a number from 0 to 15 gives -1, which cannot be mistaken for a piece. A leading
    // zero is accepted, so 03 is 3, but a trailing space is not.
    for (const auto& [entry, number] : cases) EXPECT_EQ(DialogPhotoAlbum::of_piece_number(entry), number) << entry;
}

TEST_F(DialogPhotoAlbumTest, WithoutItsLayoutTheAlbumClosesItself) {
    // With this as the only asset root the layout cannot be found. make() still returns an album,
    // which closes by the next step instead of failing at once.
    eng::files::set_asset_roots({assets_});
    DialogPhotoAlbum* d = open(DialogPhotoAlbum::kShowAll);
    ASSERT_NE(d, nullptr);
    // The album removes itself during the step, so the test needs its own reference to ask about
    // it afterwards.
    eng::RefPtr<DialogPhotoAlbum> keep(d);
    step(0.02);
    EXPECT_FALSE(is_open(d, layer));
    // The album that never showed anything must still give back its place in the count of open
    // dialogs.
    EXPECT_EQ(hub->open_dialog_count, 0);
}

}  // namespace
