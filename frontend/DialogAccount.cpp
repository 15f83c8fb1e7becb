/*
 * Fills the account dialog and keeps it current by a refresh that queues its own next run, while
 * the three buttons act independently of it. Binding hands a cleaned id to the Java part and gets
 * nothing back here, so a new id becomes visible through a later refresh. Recovery passes the
 * server's level through of_recover_progress, which changes the level list in memory, and
 * on_recovery then saves that list.
 */
#include "frontend/DialogAccount.h"

#include <algorithm>
#include <string>

#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/TextField.h"
#include "scene/SceneDialogs.h"

DialogAccount* DialogAccount::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogAccount>(parent, z, listener);
}

DialogAccount::~DialogAccount() = default;

bool DialogAccount::of_init_ui() {
    scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame);
    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonBindNew, [this] { on_bindnew(); });
    scene_dialogs::hook_button(root_node, kButtonRecovery, [this] { on_recovery(); });
    if (g != nullptr) g->of_set_level_model("001");
    of_refresh_account();
    return true;
}

void DialogAccount::of_refresh_account() {
    if (auto* field = eng::as<eng::ui::TextField>(TUI::of_find_by_name(root_node, kFieldCurrentAccount)))
        field->set_text(TFJava::of_server_get_userid());
    const int level = g != nullptr ? g->of_get_server_level_progress() : 0;
    TUI::of_find_by_name_textbmfont_set_text(root_node, kLabelServerLevel, std::to_string(static_cast<unsigned>(level)));
    // Every call queues one successor, so a further call from elsewhere would start a second chain
    // beside the first.
    run_action(eng::sequence({eng::delay(kRefreshSeconds), eng::call([this] { of_refresh_account(); })}));
}

void DialogAccount::on_close() {
    if (g != nullptr) g->play_sound(kSoundButton);
    of_close();
}

void DialogAccount::on_bindnew() {
    auto* field = eng::as<eng::ui::TextField>(TUI::of_find_by_name(root_node, kFieldNewAccount));
    if (field == nullptr) return;
    std::string id = field->text();
    TF::format_string(id);
    // Measured after format_string, since cleaning can shorten the typed text.
    if (id.size() < kMinNewIdLength) return;
    TFJava::of_server_bind_new_userid(id);
    const eng::Size visible = eng::director().visible_size();
    eng::Node* waiting = TUI::of_create_movie_by_csb_repeatforever(this, kWaitingMovie, visible.width / 2,
                                                                   visible.height / 2, kWaitingMovieZ,
                                                                   g != nullptr ? g->fit_scale_w : 1);
    // The movie ends by time alone; no result of the bind reaches this method.
    if (waiting != nullptr) waiting->run_action(eng::sequence({eng::delay(kWaitingSeconds), eng::remove_self()}));
}

bool DialogAccount::of_recover_progress(LevelList& list, std::int64_t n) {
    if (n < 1 || n > kMaxServerLevel) return false;
    // The list counts from 0 and n from 1: with index 4 unlocked last, n = 5 changes nothing and n
    // = 6 goes on.
    if (static_cast<std::int64_t>(list.of_get_last_unlocked()) + 1 >= n) return false;
    // The server's number comes from outside: the list's own levels bound what it reaches.
    const std::int64_t count = static_cast<std::int64_t>(list.entries.size());
    // For n = 5 on a longer list this unlocks indices 0 to 4, and the next loop gives stars to
    // indices 0 to 3. Levels that already have a star keep their stars and score.
    for (std::int64_t i = 0; i < std::min(n, count); ++i) list.entries[static_cast<std::size_t>(i)].unlocked = true;
    for (std::int64_t i = 0; i < std::min(n - 1, count); ++i) {
        LevelEntry& entry = list.entries[static_cast<std::size_t>(i)];
        if (entry.stars < 1) {
            entry.stars = 3;
            entry.best_score = 100;
        }
    }
    return true;
}

void DialogAccount::on_recovery() {
    if (g == nullptr || !g->level_list) return;
    of_recover_progress(*g->level_list, g->of_get_server_level_progress());
    g->level_list->of_save_progress();
}
