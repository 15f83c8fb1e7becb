/*
 * Fills the seams through which the lower layers open front-end screens, and empties them again.
 * Each entry is a lambda without captures that makes its screen on request, so installing builds
 * nothing. The snowman panel goes through a small adapter, because the level scene drives it
 * through its own interface. Uninstalling must clear each seam that installing fills, so an entry
 * added to one function belongs in the other too.
 */
#include "frontend/FrontendStart.h"

#include <memory>

#include "core/GameApplication.h"
#include "frontend/DialogRankResult.h"
#include "frontend/DialogTreasureExit.h"
#include "frontend/DialogTreasureShow.h"
#include "frontend/LayerMenu.h"
#include "frontend/LayerStageMap.h"
#include "frontend/PanelSnowman.h"
#include "frontend/PanelTopBar.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/EventDialogs.h"
#include "scene/MapScene.h"

namespace {

// The snowman panel as the level scene's dialogs drive it.
class ScenePanelSnowman : public SnowmanPanel {
public:
    explicit ScenePanelSnowman(eng::Layer* owner) : panel(owner) {}
    void of_set_stage(int stage, bool animate) override { panel.of_set_stage(stage, animate); }
    void of_play_hide() override { panel.of_play_hide(); }
    void on_box(int index) override { panel.on_box(index); }
    eng::Node* root() const override { return panel.root.get(); }

    // Held by value, so the panel lives exactly as long as the wrapper that the caller owns.
    PanelSnowman panel;
};

}  // namespace

void frontend_install() {
    GameApplication::set_first_scene_factory([] { return LayerMenu::createScene(); });

    // A reference, so the assignments below land in the table the level scene's dialogs read.
    EventDialogs& dialogs = event_dialogs();
    dialogs.treasure_exit = [](eng::Layer* parent, int z, DialogListener* listener) -> DialogBase* {
        return DialogTreasureExit::make(parent, z, listener);
    };
    dialogs.treasure_show = [](eng::Layer* parent, int z, DialogListener* listener) -> DialogBase* {
        return DialogTreasureShow::make(parent, z, listener);
    };
    dialogs.snowman_panel = [](eng::Layer* owner) -> std::unique_ptr<SnowmanPanel> {
        auto made = std::make_unique<ScenePanelSnowman>(owner);
        // A panel whose layout could not be built is no panel.
        if (made->root() == nullptr) return nullptr;
        return made;
    };
    dialogs.race_result = [](eng::Layer* parent, int z, DialogListener* listener) -> DialogBase* {
        return DialogRankResult::make(parent, z, listener);
    };
    // The same two registrations as in frontend_install_map_and_bar; a change to one belongs in
    // both.
    map_scene::set_factory([] { return LayerStageMap::createScene(); });
    EmbeddedTopBar::set_factory([](eng::Layer* host, int z, DialogListener* listener) -> eng::Node* {
        return PanelTopBar::make(host, z, listener);
    });
}

void frontend_uninstall() {
    GameApplication::set_first_scene_factory(nullptr);
    EventDialogs& dialogs = event_dialogs();
    dialogs.treasure_exit = nullptr;
    dialogs.treasure_show = nullptr;
    dialogs.snowman_panel = nullptr;
    dialogs.race_result = nullptr;
    map_scene::set_factory(nullptr);
    EmbeddedTopBar::set_factory(nullptr);
}
