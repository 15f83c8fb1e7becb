/*
 * Applies the pending race points while the dialog is being built, then shows their result as an
 * animation. of_build_rows reads the player's rank on both sides of that change, lays the rows out
 * with the player still in the old slot, and schedules of_play_start, which starts the row swaps
 * and the per-frame scroll in update. The two run independently and share only the ranks they were
 * set up from. Ranks count from 0 at the top, and rows is indexed by display slot. Delays and
 * repeats are actions run on the dialog or on a row.
 */
#include "frontend/DialogRankResult.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "scene/DialogAward.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr int kAwardZ = 999;
constexpr int kRowZ = 1;
constexpr int kMovingRowZ = 2;

// Null both without a hub and without a race, so callers have a single test to make.
RankingRace* race() { return g != nullptr ? g->ranking_race.get() : nullptr; }

int hub_level() {
    if (g == nullptr) return 0;
    // The hub's level is wider than int; clamping keeps a huge value at the int limit where a
    // plain cast would change it.
    return static_cast<int>(std::clamp<std::int64_t>(g->level, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void set_text(eng::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = eng::as<eng::ui::Text>(TUI::of_find_by_name(root, name))) label->set_text(text);
}

}  // namespace

// ---- geometry and texts ----

float DialogRankResult::of_inner_height(std::size_t rivals, float view_height) {
    const float n = static_cast<float>(rivals);
    // Below 29 rivals 156 a rival is less than the rows take; the player's row and the
    // lowest rivals would lie below the container, out of reach of the scroll.
    return std::max({kHeightPerRival * n, kTopRowOffset + kRowPitch * n, view_height});
}

std::string DialogRankResult::of_time_left_text(long long seconds) {
    if (seconds < 1) seconds = 0;
    // 48 characters are ample: the largest long long gives 16 digits of hours, plus six for
    // ":mm:ss" and the terminator, 23 in all. Examples: 3725 gives "1:02:05", 3599 gives "59:59",
    // 65 gives "1:05".
    char text[48];
    if (seconds > 3599)
        std::snprintf(text, sizeof text, "%01lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%01lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// ---- opening ----

DialogRankResult* DialogRankResult::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogRankResult>(parent, z, listener);
}

DialogRankResult::~DialogRankResult() = default;

bool DialogRankResult::of_init_ui() {
    scrolling = false;
    scroll_target_y = 0;
    scroll_view = nullptr;
    rows.clear();

    layout_ = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    if (g != nullptr) g->of_set_ui_by_country(layout_);
    // No root: the dialog closes at once.
    if (layout_ != nullptr) {
        scene_dialogs::hook_button(layout_, kButtonClose, [this] { on_close(); });
        scene_dialogs::hook_button(layout_, kButtonCollect, [this] { on_collect(); });
        scroll_view = eng::as<eng::ui::ScrollView>(TUI::of_find_by_name(this, kScrollView));
        if (scroll_view != nullptr) scroll_view->set_background_color_type(eng::ui::BackgroundColorType::none);
    }

    // Both calls run even without a layout, since of_build_rows is also what applies the points.
    // It comes after the scroll view lookup, because it fills the list only when scroll_view is
    // set.
    of_timing();
    of_build_rows();
    if (layout_ == nullptr) {
        // Nothing to press: the points are in; give way as the close button would.
        scene_dialogs::give_way(this, [this] { on_close(); });
    }
    return true;
}

// ---- the refresh ----

void DialogRankResult::of_timing() {
    // Re-armed before the race test, so the refresh keeps going while there is no race.
    run_action(eng::sequence({eng::delay(kRefreshSeconds), eng::call([this] { of_timing(); })}));
    RankingRace* r = race();
    if (r == nullptr) return;
    if (eng::Node* collect = TUI::of_find_by_name(this, kButtonCollect)) collect->set_visible(r->is_reward_waiting());
    if (eng::Node* frame = TUI::of_find_by_name(this, kTimeFrame)) frame->set_visible(r->is_running());
    // Negative once the end time has passed; of_time_left_text turns that into "0:00".
    const long long left = static_cast<long long>(r->end_time) - static_cast<long long>(eng::clock().wall_seconds());
    TUI::of_find_by_name_textbmfont_set_text(this, kLabelTimeLeft, of_time_left_text(left));
}

// ---- the rows ----

void DialogRankResult::of_build_rows() {
    RankingRace* r = race();
    if (r == nullptr) return;
    const int n = r->pending_points;
    // Must be read before the score changes below, as it is the climb's starting slot.
    old_rank = r->of_get_rank();
    // After a level the score step runs even with 0 points pending.
    if (n > 0 || (g != nullptr && g->message == kFromPanelFinish)) {
        r->of_add_score(n, hub_level());
        // Cleared so that the next opening does not add the same points again.
        r->pending_points = 0;
    } else {
        r->of_update_rivals(true, 0);
    }
    new_rank = r->of_get_rank();
    points_gained = n;

    if (scroll_view != nullptr) {
        const std::size_t count = r->rivals.size();
        // Every row first: a row layout that does not load leaves the list empty rather
        // than with gaps the climb would walk into.
        std::vector<eng::RefPtr<eng::Node>> made;
        for (std::size_t k = 0; k <= count; ++k) {
            eng::Node* row = eng::ui::LayoutReader::create_node(kRowLayout);
            if (row == nullptr) {
                made.clear();
                break;
            }
            made.emplace_back(row);
        }
        // With no rows made, rows stays empty and scrolling stays false, so the scheduled climb
        // and scroll do nothing; the points are applied already.
        if (!made.empty()) {
            const float view_height = scroll_view->view_size().height;
            const float height = of_inner_height(count, view_height);
            scroll_view->set_inner_container_size({scroll_view->inner_container_size().width, height});
            eng::Node* container = scroll_view->inner_container();
            // y grows upward, so the top slot lies just under the container's height and each
            // later slot is 150 lower.
            const float top = height - kTopRowOffset;

            std::size_t next = 0;
            // Takes the next made row and puts it in the next free slot. It is called once per
            // rival and once for the player, which uses up exactly the count + 1 rows. The
            // container holds the rows from here on; rows keeps plain pointers to them.
            auto place = [&]() {
                eng::Node* row = made[next].get();
                row->set_position(0, top - kRowPitch * static_cast<float>(next));
                row->set_scale(1);
                container->add_child(row, kRowZ);
                rows.push_back(row);
                ++next;
                return row;
            };
            const std::size_t old_slot = static_cast<std::size_t>(old_rank);
            for (std::size_t i = 0; i < count; ++i) {
                // The player's row goes into the old slot but already carries the new rank and
                // score; only its position is still to change.
                if (i == old_slot) of_set_row_info(place(), true, new_rank, r->score, kPlayerPicture, kPlayerName);
                const RankingRival& rival = r->rivals[i];
                // Rivals from new_rank on make room for the player. With new_rank 4, rivals 0 to 3
                // keep ranks 0 to 3, rival 4 gets rank 5, and the player has 4.
                const int rank = static_cast<int>(i) < new_rank ? static_cast<int>(i) : static_cast<int>(i) + 1;
                of_set_row_info(place(), false, rank, rival.score, rival.picture, rival.name);
            }
            // The loop places the player only in front of a rival, so a last-placed player is
            // added here.
            if (old_slot >= count) of_set_row_info(place(), true, new_rank, r->score, kPlayerPicture, kPlayerName);

            // Half the view, down to whole slots: the player's row shows about mid-view.
            const float middle = std::trunc(view_height * 0.5f / kRowPitch) * kRowPitch;
            // Container y that brings a rank's slot to mid-view, held between view_height - height
            // (top of the list) and 0 (bottom). With a view of 1000 and 30 rivals, height is 4680,
            // top 4510 and middle 450: rank 10 gives 450 - 3010 = -2560, while rank 0 gives -4060,
            // held at -3680.
            auto showing = [&](int rank) {
                return std::min(0.0f, std::max(view_height - height, middle - (top - rank * kRowPitch)));
            };
            scroll_view->set_inner_container_position({0, showing(old_rank)});
            scroll_target_y = showing(new_rank);
            // Only arms the scroll: the list rests at the old rank until of_play_start schedules
            // update.
            scrolling = true;
        }
    }

    const int from = old_rank, to = new_rank;
    run_action(eng::sequence({eng::delay(kClimbDelay), eng::call([this, from, to] { of_play_start(from, to); })}));
    run_action(eng::sequence({eng::delay(kScoreInfoDelay), eng::call([this, n] { of_play_score_info(n); })}));
}

void DialogRankResult::of_set_row_info(eng::Node* row, bool is_you, int rank, int score, const std::string& picture,
                                       const std::string& name) {
    if (row == nullptr) return;
    TUI::of_find_by_name_set_visible(row, "sp_frame_other", !is_you);
    TUI::of_find_by_name_set_visible(row, "sp_frame_self", is_you);
    TUI::of_find_by_name_set_visible(row, "sp_rank1", rank == 0);
    TUI::of_find_by_name_set_visible(row, "sp_rank2", rank == 1);
    TUI::of_find_by_name_set_visible(row, "sp_rank3", rank == 2);
    TUI::of_find_by_name_set_visible(row, "sp_rank4", rank > 2);
    // The boxes follow the reward bands: ranks 0, 1, 2, 3 to 9, none from 10 on.
    TUI::of_find_by_name_set_visible(row, "sp_box1", rank == 0);
    TUI::of_find_by_name_set_visible(row, "sp_box2", rank == 1);
    TUI::of_find_by_name_set_visible(row, "sp_box3", rank == 2);
    TUI::of_find_by_name_set_visible(row, "sp_box4", rank >= 3 && rank <= 9);
    // A picture other than "1" or "2" shows neither header.
    TUI::of_find_by_name_set_visible(row, "sp_header_man", picture == "1");
    TUI::of_find_by_name_set_visible(row, "sp_header_woman", picture == "2");
    TUI::of_find_by_name_textbmfont_set_text(row, kLabelCount, std::to_string(score));
    // Ranks 0 to 2 show a medal in place of a number; rank 3 reads "4".
    if (rank > 2) TUI::of_find_by_name_textbmfont_set_text(row, "label_rank_number", std::to_string(rank + 1));
    set_text(row, "text_name", name);
    set_text(row, "text_name_self", name);
    TUI::of_find_by_name_set_visible(row, "text_name_self", is_you);
    TUI::of_find_by_name_set_visible(row, "text_name", !is_you);
}

// ---- the climb ----

void DialogRankResult::of_play_start(int from, int to) {
    schedule_update();
    of_play_move_row(from, to);
}

void DialogRankResult::of_play_move_row(int from, int to) {
    const int count = static_cast<int>(rows.size());
    // Also the end of the chain: from slot 5 to 3 the calls are (5, 3), (4, 3) and (3, 3), and the
    // last returns here. An empty list stops here too.
    if (from < 0 || from == to || to < 0 || to >= count || from >= count) return;
    const int next = from < to ? from + 1 : from - 1;
    eng::Node* moving = rows[from];
    eng::Node* neighbour = rows[next];
    // Swapped before the animation runs, so that the next call finds the moving row at its new
    // index.
    std::swap(rows[from], rows[next]);
    // Drawn above the row it passes; the neighbour goes back to the common level.
    moving->set_local_z(kMovingRowZ);
    neighbour->set_local_z(kRowZ);
    const eng::Vec2 moving_place = moving->position();
    const eng::Vec2 neighbour_place = neighbour->position();
    // The chain runs on the moving row, so it ends with the list.
    moving->run_action(eng::sequence({eng::move_to(kRowMoveSeconds, neighbour_place),
                                      eng::call([this, next, to] { of_play_move_row(next, to); })}));
    neighbour->run_action(eng::move_to(kRowMoveSeconds, moving_place));
    if (g != nullptr) g->play_sound(kSoundRowMove);
}

void DialogRankResult::update(double dt) {
    if (!scrolling || scroll_view == nullptr) return;
    const eng::Vec2 at = scroll_view->inner_container_position();
    float y = at.y;
    const float step = kScrollSpeed * static_cast<float>(dt);
    // min and max stop the step at the target, so a long frame cannot overshoot and swing back. At
    // 448 units a second ten slots (1500 units) take about 3.3 s, while the row passes them in
    // about 1 s.
    if (y < scroll_target_y)
        y = std::min(y + step, scroll_target_y);
    else
        y = std::max(y - step, scroll_target_y);
    if (std::fabs(y - scroll_target_y) <= kScrollSnap) {
        y = scroll_target_y;
        scrolling = false;
    }
    scroll_view->set_inner_container_position({at.x, y});
}

void DialogRankResult::of_play_score_info(int n) {
    if (n <= 0) return;
    if (eng::Node* anchor = TUI::of_find_by_name(this, kEffectNode)) {
        if (eng::Node* effect = TUI::of_create_movie_by_csb_once(anchor, kScoreEffect, 0, 0, 1, 1)) {
            if (g != nullptr) g->of_set_ui_by_country(effect);
            TUI::of_find_by_name_textbmfont_set_text(effect, kLabelCount, "+" + std::to_string(n));
        }
    }
    // Played even when the effect node or its movie is not there.
    if (g != nullptr) g->play_sound(kSoundGiftGet);
}

// ---- the buttons ----

void DialogRankResult::on_collect() {
    RankingRace* r = race();
    if (r == nullptr) return;
    const std::string reward = r->of_collect_reward();
    // A text of one character or less counts as no reward, and no award dialog opens.
    if (reward.size() <= 1) return;
    DialogAward::open(this, kAwardZ, this, reward, DialogAward::Grant::by_dialog, DialogAward::Box::needs_touch);
}

void DialogRankResult::on_close() {
    scene_dialogs::report(*this, ACTION_FINISH_DONE);
}

void DialogRankResult::doDialogAction(DialogBase* dialog, DialogAction) {
    // The action is ignored: whatever the answer, the reporting dialog is closed and this one
    // stays open.
    if (dialog != nullptr) dialog->of_close();
}
