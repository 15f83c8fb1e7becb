// LayerMenu: creation, the preload, ready, the login check.
#include "frontend/LayerMenu.h"

#include <algorithm>
#include <utility>

#include "base/TF.h"
#include "base/TFJava.h"
#include "core/EventTracker.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Files.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/skeleton/SkeletonData.h"
#include "scene/SceneDialogs.h"

namespace {

// The lines of a section of the preload list, cleaned, blank ones skipped.
std::deque<std::string> section_lines(const std::string& text, const std::string& key, const std::string& prefix) {
    // A deque, because the preload takes entries from the front, in the order listed.
    std::deque<std::string> out;
    for (const std::string& line : TF::spilt(TF::key_format(text, key), "\n"))
        if (!line.empty()) out.push_back(prefix + line);
    return out;
}

}  // namespace

// ---- creation ----

eng::Scene* LayerMenu::createScene() {
    eng::Scene* scene = eng::Scene::make();
    if (scene == nullptr) return nullptr;
    scene->set_name(kSceneName);
    if (LayerMenu* layer = create()) scene->add_child(layer);
    return scene;
}

LayerMenu* LayerMenu::create() {
    return eng::make_ref<LayerMenu>();
}

bool LayerMenu::init() {
    if (!eng::Layer::init()) return false;
    unlock_taps = 0;
    // Comes before the first use of the hub's values here, the ui_scale of the layout below.
    if (g != nullptr) g->of_init_settings();
    set_name(kNodeName);

    root = TUI::of_create_dialog(this, kLayout, kLayoutZ, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    if (g != nullptr) g->of_set_ui_by_country(root);
    // Handlers are hooked only in init_post, so the buttons stay out of reach until then. That
    // method shows play and policy again; the account button waits for of_check_server_login.
    TUI::of_find_by_name_set_visible(this, kButtonPolicy, false);
    TUI::of_find_by_name_set_visible(this, kButtonPlay, false);
    TUI::of_find_by_name_set_visible(this, kButtonAccount, false);

    // Read at once, so that both totals stand before the first step runs.
    of_load_preload_list();
    run_later(kPreloadStartDelay, [this] { of_preload_step(); });

    if (g != nullptr) {
        g->of_tov_cal_date_used(0);
        if (g->event_tracker) g->event_tracker->page = kPage;
    }
    return true;
}

// Each call adds an action of its own, so several delays run side by side, as the repeated login
// checks do.
void LayerMenu::run_later(double seconds, std::function<void()> fn) {
    run_action(eng::sequence({eng::delay(seconds), eng::call(std::move(fn))}));
}

// ---- the preload ----

void LayerMenu::of_load_preload_list() {
    const std::string text = eng::files::read_text(eng::files::full_path(kPreloadList));
    sound_list = section_lines(text, kSoundSection, kSoundFolder);
    picture_list = section_lines(text, kPictureSection, "");
    // Kept apart from the lists, which shrink with each step, and as float so that the percentage
    // is not cut by integer division.
    sound_total = static_cast<float>(sound_list.size());
    picture_total = static_cast<float>(picture_list.size());
}

// With 3 sounds and 2 sheets the total is 5: the first step has 5 left and shows 0, the next has 4
// left and shows 20, and so on. The sixth step finds both lists empty, shows 100 and reads the
// skeletons.
void LayerMenu::of_preload_step() {
    const float total = sound_total + picture_total;
    // With nothing listed the division below would be by zero; the bar is then left alone and this
    // step goes straight to the skeletons.
    if (total > 0) {
        if (auto* bar = eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(this, kLoadingBar))) {
            const float left = static_cast<float>(sound_list.size() + picture_list.size());
            bar->set_percent(std::min(100.0f, 100.0f - left * 100.0f / total));
        }
    }
    if (!sound_list.empty()) {
        eng::audio().preload_effect(sound_list.front());
        sound_list.pop_front();
        run_later(kSoundStepSeconds, [this] { of_preload_step(); });
    } else if (!picture_list.empty()) {
        TUI::of_add_cache(picture_list.front());
        picture_list.pop_front();
        run_later(kPictureStepSeconds, [this] { of_preload_step(); });
    } else {
        of_load_skeletons();
        run_later(kDoneDelay, [this] { of_preload_done(); });
    }
}

void LayerMenu::of_load_skeletons() {
    // The hub is the only place the data sets are kept, so without it there is no point in reading
    // them.
    if (g == nullptr) return;
    // A description that does not load leaves its field null: the screens then read their own.
    g->symbol_skeleton = skel::SkeletonData::load(kSymbolSkeleton, kSymbolAtlas);
    g->snowman_skeleton = skel::SkeletonData::load(kSnowmanSkeleton, kSnowmanAtlas);
    g->girl_skeleton = skel::SkeletonData::load(kGirlSkeleton, kGirlAtlas);
    g->panda_skeleton = skel::SkeletonData::load(kPandaSkeleton, kPandaAtlas);
}

void LayerMenu::of_preload_done() { init_post(); }

// ---- ready ----

void LayerMenu::init_post() {
    // Selected before the login check, which reads how far the level list has been passed.
    if (g != nullptr) g->of_set_level_model("001");

    of_check_server_login();
    // The login call gives no answer here, so a user id that arrives after the first check is
    // noticed only by a later one. Both repeats run even when the first check already found an id.
    for (double delay : kLoginCheckDelays) run_later(delay, [this] { of_check_server_login(); });

    TUI::of_find_by_name_set_visible(this, kLoadingFrame, false);
    TUI::of_find_by_name_set_visible(this, kButtonPlay, true);
    scene_dialogs::hook_button(this, kButtonPlay, [this] { on_play(); });
    // The account button stays hidden until a login check finds a server account.
    scene_dialogs::hook_button(this, kButtonAccount, [this] { on_account(); });
    scene_dialogs::hook_button(this, kButtonUnlockTest, [this] { on_unlock_test(); });
    scene_dialogs::hook_button(this, kButtonPolicy, [this] { on_policy(); });
    eng::Node* policy = TUI::of_find_by_name_set_visible(this, kButtonPolicy, true);

    // The policy button's group is pinned to the top of the usable screen (below a notch).
    eng::Node* group = policy != nullptr ? policy->parent() : nullptr;
    eng::Node* group_parent = group != nullptr ? group->parent() : nullptr;
    if (group_parent != nullptr && g != nullptr) {
        // The usable height is a screen position, while set_position takes the parent's
        // coordinates. For an unscaled parent whose origin lies at height 100, a usable height of
        // 1200 becomes 1100. Only y is taken; the group keeps its own x.
        const eng::Vec2 top = group_parent->to_node_space({0, g->usable_height});
        group->set_position(group->x(), top.y);
    }

    enable_keys();
    run_later(kCountShownDelay, [this] { of_count_home_shown(); });
    if (g != nullptr && g->music_on) eng::audio().play_music(kMusic, true);
    if (g != nullptr) g->of_track_function(kTrackHome);
    TFJava::of_call_void(kJavaInputAge);
}

void LayerMenu::of_check_server_login() {
    // A text of 3 characters still counts as no id and asks for a login; one of 4 goes on to show
    // the account button.
    if (TFJava::of_server_get_userid().size() < kMinServerTextLength) {
        TFJava::of_call_void(kJavaLogin);
        return;
    }
    TUI::of_find_by_name_set_visible(this, kButtonAccount, true);
    if (g == nullptr || !g->level_list) return;
    // A last passed index of 98 stops here; 99, the hundredth level counted from 0, goes on. The
    // server's text is asked for only then, and once it has 4 characters or more the repeated
    // checks save nothing.
    if (g->level_list->of_get_last_passed() > kServerProgressFromIndex &&
        TFJava::of_server_get_mainlevel_progress().size() < kMinServerTextLength)
        g->of_sync_server_level_progress();
}
