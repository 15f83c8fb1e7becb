// PanelUp: the girl's reactions and the panda target icons.
#include "scene/PanelUp.h"

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"
#include "scene/LayerGame.h"

namespace {

// The player is short of budget: the girl's idle turns tense.
bool budget_short() {
    // Without a hub there is no budget to read, so the girl keeps her calm idle.
    if (g == nullptr) return false;
    // A total of at least 1 says the level has that kind of budget. With 15 moves in total, 4 left
    // is short and 5 is not; a level with no time total ignores its 0 seconds left.
    return (g->moves_total >= 1 && g->moves_left <= 4) || (g->time_total >= 1 && g->time_left <= 10);
}

}  // namespace

// Loads on the first call and keeps the result in girl_data_. A load that gives null is tried
// again on the next call. The caller only borrows the pointer.
skel::SkeletonData* PanelUp::girl_data() {
    if (!girl_data_) girl_data_ = skel::SkeletonData::load(kGirlSkeleton, kGirlAtlas);
    return girl_data_.get();
}

skel::SkeletonData* PanelUp::panda_data() {
    if (!panda_data_) panda_data_ = skel::SkeletonData::load(kPandaSkeleton, kPandaAtlas);
    return panda_data_.get();
}

// ---- the girl ----

void PanelUp::of_init_girl() {
    // Cleared first, so a missing holder leaves null, which the methods below test before they
    // animate.
    girl = nullptr;
    eng::Node* holder = TUI::of_find_by_name(root, kNodeGirl);
    if (holder == nullptr) return;
    girl = skel::SkeletonNode::make(girl_data());
    if (girl == nullptr) return;
    girl->set_position(0, 0);
    holder->add_child(girl, 0);
    girl->add_animation(0, "idle1", true);
}

void PanelUp::of_play_girl(const std::vector<std::string>& names) {
    const double now = eng::clock().now();
    // One gap is shared by all reactions that come through here. The time is stored before the
    // checks below, so a call they turn away still starts a new gap.
    if (now - last_girl_time < kGirlGapSeconds) return;
    last_girl_time = now;
    const PanelGame* b = board();
    if ((b != nullptr && b->bonus_mode) || won) return;

    // The names play once each, in order, and the idle added at the end loops. {"kaixin"} with a
    // short budget plays kaixin, then jinzhang1, then loops jinzhang2.
    std::vector<std::string> played = names;
    if (budget_short()) {
        played.push_back("jinzhang1");
        played.push_back("jinzhang2");
    } else {
        played.push_back("idle1");
    }
    if (girl == nullptr) return;
    // Reached when `names` is empty and the budget is not short: the lone idle loops at once.
    if (played.size() == 1) {
        girl->set_animation(0, played[0], true);
        return;
    }
    girl->set_animation(0, played.front(), false);
    // Stops before the last name, which is queued separately because it has to loop.
    for (std::size_t k = 1; k + 1 < played.size(); ++k) girl->add_animation(0, played[k], false);
    girl->add_animation(0, played.back(), true);
}

void PanelUp::of_girl_happy() { of_play_girl({"kaixin"}); }

void PanelUp::of_girl_happy_combo() { of_play_girl({"kaixin"}); }

void PanelUp::of_girl_happy_chain() { of_play_girl({"kaixin"}); }

void PanelUp::of_girl_happy_collect() { of_play_girl({"kaixin"}); }

void PanelUp::of_girl_cheer() { of_play_girl({"shengli1", "shengli2"}); }

void PanelUp::of_girl_hint() { of_play_girl({"idle2"}); }

void PanelUp::of_girl_idle() { of_play_girl({"idle1"}); }

// Skips the gap, so a recent reaction can't hold the win back. Setting `won` also makes
// of_play_girl return early, which keeps the shengli2 loop running.
void PanelUp::of_girl_win() {
    if (won) return;
    won = true;
    if (girl == nullptr) return;
    girl->set_animation(0, "shengli1", false);
    girl->add_animation(0, "shengli2", true);
}

void PanelUp::of_girl_fail() {
    if (girl == nullptr) return;
    girl->set_animation(0, "shibai1", false);
    girl->add_animation(0, "shibai2", true);
}

// The scale is set from the board's sprite scale, not multiplied onto the piece's own, so a
// position listed twice doesn't grow twice. Positions without a piece are skipped.
void PanelUp::of_play_fail_bug_up(const std::vector<CellPos>& positions) {
    const PanelGame* b = board();
    if (b == nullptr) return;
    for (const CellPos& p : positions)
        if (SymbolSprite* piece = b->symbol_at(p.row, p.col))
            piece->set_scale(1.5f * b->sprite_scale.x, 1.5f * b->sprite_scale.y);
}

void PanelUp::of_gift_notice() {}

// ---- the panda targets ----

void PanelUp::of_play_target_panda() {
    for (const TargetSlot& slot : slots) {
        if (slot.icon == nullptr) continue;
        auto* panda = eng::as<skel::SkeletonNode>(slot.icon->child_by_name(kPandaTargetName));
        if (panda == nullptr) continue;
        panda->set_animation(0, kPandaActs[eng::rand() % 5], false);
        panda->add_animation(0, "wave", true);
    }
    // Each round books the next one, so a single call keeps the pandas acting; a second call would
    // start another series beside it. Without an owner there is just this one round.
    if (owner != nullptr) owner->run_later(kPandaEverySeconds, guarded([this] { of_play_target_panda(); }));
}
