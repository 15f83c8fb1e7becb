#include "frontend/DialogRankStart.h"

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "platform/engine/Actions.h"
#include "scene/SceneDialogs.h"

namespace {

// A dialog with nothing to press gives way this long after it opened.
constexpr double kGiveWaySeconds = 0.01;

}  // namespace

DialogRankStart::~DialogRankStart() = default;

bool DialogRankStart::of_init_ui() {
    finished_ = false;
    root_node = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    csb_path = kLayout;
    closing_frame = kClosingFrame;
    close_mode = kCloseAnimated;
    if (root_node == nullptr) {
        run_action(eng::sequence({eng::delay(kGiveWaySeconds), eng::call([this] { finish(false); })}));
        return true;
    }
    if (g != nullptr) g->of_set_ui_by_country(root_node);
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
