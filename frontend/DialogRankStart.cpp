#include "frontend/DialogRankStart.h"

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "scene/SceneDialogs.h"

DialogRankStart::~DialogRankStart() = default;

bool DialogRankStart::of_init_ui() {
    finished_ = false;
    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        scene_dialogs::give_way(this, [this] { finish(false); });
        return true;
    }
    scene_dialogs::hook_button(root_node, kButtonContinue, [this] { on_continue(); });
    return true;
}

void DialogRankStart::on_continue() { finish(true); }

void DialogRankStart::finish(bool open_race) {
    // On a tiny screen the close is immediate and the buttons stay live until then; a
    // second press must not open a second race.
    if (finished_) return;
    finished_ = true;
    if (open_race && g != nullptr && g->ranking_race != nullptr) g->ranking_race->of_open_new_race(g->level);
    // The listener may replace the scene from here; the dialog stays until this returns.
    eng::RefPtr<eng::Node> keep(this);
    if (listener != nullptr) listener->doDialogAction(nullptr, ACTION_RANK_START);
    of_close();
}
