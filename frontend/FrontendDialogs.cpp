/*
 * Turns the video state kept in the player items into one of two callbacks. wait_for_video starts
 * a poll that checks at once and, while the video plays, schedules itself again on the owner until
 * there is an answer.
 */
#include "frontend/FrontendDialogs.h"

#include <memory>
#include <utility>

#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"

namespace frontend_dialogs {

namespace {

// Shared by the successive polls, so the callbacks live as long as a poll is pending.
struct VideoWait {
    std::function<void()> on_rewarded;
    std::function<void()> on_no_reward;
};

void poll(eng::Node* owner, std::shared_ptr<VideoWait> wait) {
    switch (of_check_video()) {
        case VideoResult::rewarded:
            if (wait->on_rewarded) wait->on_rewarded();
            return;
        case VideoResult::no_reward:
            if (wait->on_no_reward) wait->on_no_reward();
            return;
        case VideoResult::playing: {
            eng::Action* next = eng::sequence(
                {eng::delay(kVideoPollSeconds), eng::call([owner, wait] { poll(owner, wait); })});
            // The tag lets wait_for_video find and stop a pending poll.
            next->set_tag(kVideoWaitTag);
            owner->run_action(next);
            return;
        }
    }
}

}  // namespace

VideoResult of_check_video() {
    PlayerItems* items = g != nullptr ? g->player_items.get() : nullptr;
    if (items == nullptr) return VideoResult::no_reward;
    if (items->video_state == PlayerItems::kVideoPlaying) {
        const double now = static_cast<double>(eng::clock().wall_seconds());
        // This check also writes: a video still marked playing after more than kVideoTrustSeconds
        // becomes rewarded, and later checks see that state.
        if (now - items->video_start_time > kVideoTrustSeconds) items->video_state = PlayerItems::kVideoRewarded;
    }
    if (items->video_state == PlayerItems::kVideoRewarded) return VideoResult::rewarded;
    if (items->video_state == PlayerItems::kVideoPlaying) return VideoResult::playing;
    return VideoResult::no_reward;
}

void wait_for_video(eng::Node* owner, std::function<void()> on_rewarded, std::function<void()> on_no_reward) {
    if (owner == nullptr) return;
    // A new wait replaces the owner's earlier one, whose callbacks are then not called.
    owner->stop_all_actions_by_tag(kVideoWaitTag);
    // The first check runs inside this call, so a callback may run before wait_for_video returns;
    // callers must set their own state first.
    poll(owner, std::make_shared<VideoWait>(VideoWait{std::move(on_rewarded), std::move(on_no_reward)}));
}

}  // namespace frontend_dialogs
