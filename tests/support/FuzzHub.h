#pragma once
// The process's hub replaced by a fresh one for a scope, for fuzz drivers that start levels or
// load settings: nothing of one input's hub is left for the next, and a replaying test finds
// the process's hub as it was.
#include <memory>

#include "core/TovGame.h"

namespace fuzzsupport {

class HubScope {
public:
    HubScope() : saved_tov_(tov_game), saved_g_(g), hub_(std::make_unique<TovGame>()) {
        tov_game = g = hub_.get();
    }
    ~HubScope() {
        hub_.reset();
        tov_game = saved_tov_;
        g = saved_g_;
    }
    HubScope(const HubScope&) = delete;
    HubScope& operator=(const HubScope&) = delete;
    TovGame& operator*() const { return *hub_; }
    TovGame* operator->() const { return hub_.get(); }

private:
    TovGame* saved_tov_;
    TovGame* saved_g_;
    std::unique_ptr<TovGame> hub_;
};

}  // namespace fuzzsupport
