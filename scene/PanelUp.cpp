// PanelUp: the panel, its counters, the targets and their counts, the progress cat, the
// moves warning, the coin award, the target fly delay and the pause button.
#include "scene/PanelUp.h"

#include <algorithm>
#include <cstdio>

#include "board/PanelGame.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/LayerGame.h"
#include "scene/SceneDialogs.h"

namespace {

// A null result means the label is absent, and the code that sets texts or runs actions on a label
// tests for it first.
eng::ui::TextBMFont* label_in(eng::Node* root, const char* name) {
    return eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name));
}

// The list is fetched anew by each method that needs it. Without a game or its targets it is
// empty, which the callers then compare with the number of slots.
TargetList current_targets() {
    if (g == nullptr || !g->level_targets) return {};
    return g->level_targets->of_get_target_list();
}

// Counts are read through pointers, and a missing one reads as 0. A target lacking both therefore
// counts as finished, since 0 >= 0.
std::int64_t need_of(const TargetItem& t) { return t.need != nullptr ? *t.need : 0; }
std::int64_t done_of(const TargetItem& t) { return t.done != nullptr ? *t.done : 0; }

bool is_small_icon(const std::string& picture) {
    for (const char* p : PanelUp::kSmallIcons)
        if (picture == p) return true;
    return false;
}

}  // namespace

// The coin amount is settled here from first_pass and is what PanelFinish later credits to the
// wallet. of_init must run before of_refresh_counters, because it finds the labels that the
// refresh writes to. From then on the score and budget texts follow the game's values, while the
// target counts follow the calls to of_refresh_target.
PanelUp::PanelUp(LayerGame* owner) : owner(owner) {
    level_coins = g != nullptr && g->first_pass ? kFirstPassCoins : 0;
    of_init();
    of_refresh_counters();
}

// The callbacks still queued on the board or the layer find the panel gone (alive_ expires).
PanelUp::~PanelUp() = default;

PanelGame* PanelUp::board() const { return owner != nullptr ? owner->panel_game.get() : nullptr; }

std::function<void()> PanelUp::guarded(std::function<void()> fn) const {
    std::weak_ptr<PanelUp*> alive = alive_;
    return [alive, fn = std::move(fn)] {
        // Tested when the callback runs, not when it is wrapped, so a callback queued during the
        // panel's life does nothing after its end. The weak pointer itself doesn't keep alive_
        // going.
        if (alive.expired() || !fn) return;
        fn();
    };
}

// ---- building the panel ----

void PanelUp::of_init() {
    root = owner != nullptr ? TUI::of_find_by_name(owner, kRootName) : nullptr;
    of_init_girl();
    label_level = label_in(root, kLabelLevel);
    label_moves = label_in(root, kLabelMoves);
    label_moves_left_added = label_in(root, kLabelMovesLeftAdded);
    label_time = label_in(root, kLabelTime);
    label_score = label_in(root, kLabelScore);
    if (g != nullptr) {
        if (label_level != nullptr) label_level->set_text(std::to_string(g->level));
        if (label_score != nullptr && g->level_targets) label_score->set_text(std::to_string(g->level_targets->score));
    }
    scene_dialogs::hook_button(root, kButtonPause, [this] { onPause(); });

    // A level with a move budget shows moves and the bonus moves node; one with moves_total below
    // 1 shows the clock instead.
    const bool moves = g != nullptr && g->moves_total >= 1;
    TUI::of_node_set_visible(label_moves, moves);
    TUI::of_find_by_name_set_visible(root, kNodeMovesLeftAdded, moves);
    TUI::of_node_set_visible(label_time, !moves);
    // The resting scale is taken before any warning runs. of_warn_moves grows from it and returns
    // to it, so warnings that interrupt each other can't leave the label larger.
    if (label_moves != nullptr) moves_scale = {label_moves->scale_x(), label_moves->scale_y()};

    of_init_targets();
    TUI::of_find_by_name_set_visible(root, kNodeCoin, false);
    label_coin_award = label_in(root, kLabelCoinAward);
    of_refresh_progress();
}

void PanelUp::of_init_targets() {
    slots.clear();
    target_node = nullptr;
    eng::Node* containers = TUI::of_find_by_name(root, kNodeTarget);
    for (const char* c : kTargetContainers) TUI::of_find_by_name_set_visible(containers, c, false);
    const TargetList targets = current_targets();
    const int n = static_cast<int>(targets.size());
    // The container is picked by the number of targets: 2 targets give index 1, 6 give index 3. An
    // empty list still gives index 0, and the loop below then hides all its slots.
    target_node = TUI::of_find_by_name_set_visible(containers, kTargetContainers[std::clamp(n, 1, 4) - 1], true);
    for (int k = n; k < kTargetSlots; ++k)
        TUI::of_find_by_name_set_visible(target_node, kTargetSlotPrefix + std::to_string(k), false);

    bool pandas = false;
    for (int i = 0; i < n; ++i) {
        const TargetItem& target = targets[static_cast<std::size_t>(i)];
        // A fifth target and those after it share the last slot.
        eng::Node* slot_node =
            TUI::of_find_by_name(target_node, kTargetSlotPrefix + std::to_string(std::min(i, kTargetSlots - 1)));
        TargetSlot slot;
        slot.label = label_in(slot_node, kTargetCount);
        slot.tick = TUI::of_find_by_name(slot_node, kTargetTick);
        eng::Node* symbol = TUI::of_find_by_name(slot_node, kTargetSymbol);
        eng::Node* demo = TUI::of_find_by_name(symbol, kTargetDemo);
        if (demo != nullptr) {
            demo->set_visible(false);
            const std::string& picture = target.picture;
            // These three pictures are drawn by a child movie or skeleton, so the sprite gets the
            // empty frame and serves as the node that carries it.
            const bool carried = picture == kBearPicture || picture == kGoods12Picture || picture == kGoods13Picture;
            const std::string frame = carried ? std::string(kEmptyFrame) : picture;
            slot.icon = TUI::of_create_sprite_by_position_frame(symbol, demo->x(), demo->y(), frame, 0);
            if (slot.icon == nullptr) {
                // A picture the sheets lack still gets its place, so its count and ticks work.
                slot.icon = eng::Sprite::make_placeholder(frame, "", {128, 128});
                slot.icon->set_position(demo->position());
                symbol->add_child(slot.icon, 0);
            }
            // The demo node is only a template: it stays hidden and lends its position to the icon
            // and its scale to the symbol.
            const float s = demo->scale_x();
            symbol->set_scale(s);
            if (is_small_icon(picture)) slot.icon->set_scale(kSmallIconScale * s);
            if (picture == kGoods12Picture || picture == kGoods13Picture)
                TUI::of_create_movie_by_csb_repeatforever(slot.icon,
                                                          picture == kGoods12Picture ? kGoods12Movie : kGoods13Movie,
                                                          kGoodsMovieAt, kGoodsMovieAt, kGoodsMovieZ, 1);
            if (picture == kBearPicture) {
                if (auto* panda = skel::SkeletonNode::make(panda_data())) {
                    panda->set_position(kPandaTargetX, kPandaTargetY);
                    panda->set_scale(kPandaTargetScale);
                    panda->set_name(kPandaTargetName);
                    panda->set_animation(0, "idle", true);
                    slot.icon->add_child(panda, 0);
                    pandas = true;
                }
            }
        }
        TUI::of_node_set_visible(slot.tick, false);
        // Pushed even when the layout lacks nodes for it, because the refresh methods match slots
        // to targets by index and give up when the two sizes differ.
        slots.push_back(slot);
    }
    if (pandas) of_play_target_panda();
    // The empty picture stands for no arrival: this call is there to fill in the starting counts,
    // ticks and progress cat.
    of_refresh_target(true, "");
}

// ---- counters ----

std::string PanelUp::of_time_text(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const auto s = static_cast<long long>(seconds);
    char text[64];
    // Hours appear from 3600 seconds on: 3599 gives 59:59, 3600 gives 1:00:00 and 75 gives 1:15.
    // Negative input has already become 0:00.
    if (s > 3599)
        std::snprintf(text, sizeof text, "%01lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%01lld:%02lld", s / 60, s % 60);
    return text;
}

void PanelUp::of_refresh_counters() {
    if (g == nullptr) return;
    if (label_score != nullptr && g->level_targets) label_score->set_text(std::to_string(g->level_targets->score));
    if (label_moves != nullptr) label_moves->set_text(std::to_string(g->moves_left));
    if (label_time != nullptr) label_time->set_text(of_time_text(g->time_left));
    if (label_moves_left_added != nullptr) label_moves_left_added->set_text(std::to_string(g->bonus_moves));
}

void PanelUp::of_warn_moves() {
    if (label_moves != nullptr) {
        // A warning may come while the previous one still runs, and two scalings would fight over
        // the label. This also ends a jump started by of_jump_budget_labels.
        label_moves->stop_all_actions();
        label_moves->run_action(
            eng::sequence({eng::scale_to(kWarnSeconds, kWarnScale * moves_scale.x, kWarnScale * moves_scale.y),
                           eng::scale_to(kWarnSeconds, moves_scale.x, moves_scale.y)}));
    }
    if (g != nullptr) g->play_sound(kSoundWarnMove);
}

void PanelUp::of_time_warning() {}

void PanelUp::of_clear_bonus_moves() {
    if (g != nullptr) g->bonus_moves = 0;
    of_refresh_counters();
}

void PanelUp::of_play_moves_left_added() {
    eng::Node* node = TUI::of_find_by_name(root, kNodeMovesLeftAdded);
    if (node == nullptr) return;
    eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kMovesLeftAddedLayout);
    if (timeline == nullptr) return;
    // A timeline holds its last frame until replaced: one ending at a time.
    node->stop_all_actions_by_tag(kMovesLeftAddedTag);
    // The tag is how the next call finds this timeline and stops it without touching the node's
    // other actions.
    timeline->set_tag(kMovesLeftAddedTag);
    node->run_action(timeline);
    timeline->play_from(kMovesLeftAddedFrom, false);
}

void PanelUp::of_jump_budget_labels() {
    // Both labels jump, but of_init leaves only one of them visible. The zero offset brings each
    // back to where it started.
    for (eng::Node* label : {static_cast<eng::Node*>(label_moves), static_cast<eng::Node*>(label_time)})
        if (label != nullptr) label->run_action(eng::jump_by(kJumpSeconds, {0, 0}, kJumpHeight, 1));
}

void PanelUp::onPause() {
    if (owner != nullptr) owner->do_pause();
}

// ---- targets ----

void PanelUp::of_refresh_target(bool animate, const std::string& picture) {
    const TargetList targets = current_targets();
    // Slots and targets are paired by index, so a list that no longer matches the slots built by
    // of_init_targets is left alone.
    if (targets.size() != slots.size()) return;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const TargetItem& target = targets[i];
        TargetSlot& slot = slots[i];
        const std::int64_t need = need_of(target);
        const std::int64_t done = done_of(target);
        // A score target shows the score needed, not what remains. Its tick is only ever switched
        // on here, and its remaining field is never written.
        if (target.picture == kScorePicture) {
            if (slot.label != nullptr) slot.label->set_text(std::to_string(need));
            if (done >= need) TUI::of_node_set_visible(slot.tick, true);
            continue;
        }
        // Without animate only score targets and the progress cat are brought up to date; the
        // other counts wait for their arrivals.
        if (!animate) continue;
        // The value -1 asks for a count taken from the rules. After that the label goes down by
        // one per matching call: with need 10 and done 3 it starts at 7, and the next arrival
        // makes it 6 even if done has already reached 5.
        if (slot.remaining == -1) {
            slot.remaining = need - done;
        } else if (target.picture == picture) {
            if (g != nullptr) g->play_sound(kSoundCollect);
            // The footcloth has no flights: it always shows what is left on the board.
            if (picture == kFootclothPicture)
                slot.remaining = need - done;
            else
                slot.remaining -= 1;
            if (slot.icon != nullptr) {
                const eng::Size size = slot.icon->content_size();
                TUI::of_create_movie_by_csb_once(slot.icon, kCollectMovie, size.width / 2, size.height / 2, 1,
                                                 kCollectMovieScale);
                // The last turn ends at 0, so the icon stands straight again after 0.3 seconds.
                slot.icon->run_action(eng::sequence(
                    {eng::rotate_to(0.1, 8), eng::rotate_to(0.1, -4), eng::rotate_to(0.1, 0)}));
            }
        }
        if (slot.label != nullptr) slot.label->set_text(std::to_string(slot.remaining));
        if (slot.remaining < 1) {
            // The tick's visibility is tested before it is switched on, so the sound plays when a
            // target becomes full and not at each later refresh.
            if (slot.tick != nullptr && !slot.tick->visible() && g != nullptr) g->play_sound(kSoundFull);
            TUI::of_node_set_visible(slot.tick, true);
            TUI::of_node_set_visible(slot.label, false);
            TUI::of_node_set_visible(slot.extra, false);
        } else {
            // Undoes the full state, which matters for the footcloth: its count is recomputed and
            // may rise again.
            TUI::of_node_set_visible(slot.tick, false);
            TUI::of_node_set_visible(slot.label, true);
        }
    }
    of_refresh_progress();
}

std::int32_t PanelUp::of_get_progress_stage(const TargetList& targets) {
    std::int32_t finished = 0;
    std::int64_t done_sum = 0;
    std::int64_t need_sum = 0;
    for (const TargetItem& t : targets) {
        if (done_of(t) >= need_of(t)) ++finished;
        done_sum += done_of(t);
        need_sum += need_of(t);
    }
    // An empty list also ends here, since 0 finished equals 0 targets.
    if (finished == static_cast<std::int32_t>(targets.size())) return kLastStage;
    std::int32_t stage = std::min(finished, 2);
    // Passing half of the summed need lifts the stage to 2 even with nothing finished. Needs of 10
    // and 20 with 10 and 4 done give 14, not above 15, so stage 1; with 6 done on the second the
    // sum is 16 and the stage 2.
    if (done_sum > need_sum / 2) stage = 2;
    return std::max(stage, 1);
}

void PanelUp::of_refresh_progress() {
    if (progress_stage > 2) return;
    const TargetList targets = current_targets();
    if (targets.size() != slots.size()) return;
    const std::int32_t stage = of_get_progress_stage(targets);
    // The stage only climbs. An unchanged one returns here too, which keeps the present cat and
    // its animation running instead of loading it again.
    if (stage <= progress_stage) return;
    // Stored before the holder is looked up, so a layout without one is not tried again for the
    // same stage.
    progress_stage = stage;
    eng::Node* holder = TUI::of_find_by_name(root, kNodeProgress);
    if (holder == nullptr) return;
    holder->remove_all_children(true);
    const std::string base = kCatPrefix + std::to_string(stage);
    if (auto* cat = skel::SkeletonNode::make_from_files(base + ".skel", base + ".atlas", 1)) {
        cat->set_position(0, 0);
        holder->add_child(cat);
        cat->set_animation(0, kCatAnimation, true);
    }
}

// ---- the level's end ----

void PanelUp::of_show_coin_award() {
    if (label_coin_award != nullptr) label_coin_award->set_text("X" + std::to_string(level_coins));
    // The coin node takes the place of the targets, so the two are switched together.
    TUI::of_find_by_name_set_visible(root, kNodeCoin, true);
    TUI::of_find_by_name_set_visible(root, kNodeTarget, false);
}

float PanelUp::of_get_target_fly_delay() {
    const TargetList targets = current_targets();
    if (targets.size() != slots.size()) return 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The first slot still open on the panel decides, even if later ones have longer flights.
        // It goes by the displayed count, not by done: with 0 and 3 remaining and a bear in the
        // second slot, the delay is 1.8. With nothing open it is 0.
        if (slots[i].remaining < 1) continue;
        const std::string& picture = targets[i].picture;
        if (picture == kFireflyPicture) return 2.0f;
        if (picture == kBearPicture) return 1.8f;
        return 0.8f;
    }
    return 0;
}
