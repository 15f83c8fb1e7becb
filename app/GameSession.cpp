#include "app/GameSession.h"

#include "app/DeveloperTools.h"
#include "app/LevelPlayer.h"
#include "core/GameApplication.h"
#include "frontend/FrontendStart.h"
#include "frontend/LayerMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"

namespace game_session {

void prepare(const std::string& assets, const std::string& writable, const std::string& language) {
    eng::files::set_asset_roots({assets});
    eng::files::set_writable_path(writable);
    // The game's art is not in this repository: missing pictures and frames get stand-ins.
    eng::textures().set_stand_ins(true);
    eng::sprite_frames().set_stand_ins(true);
    GameApplication::set_device_language(language);
    // What the front end lends the layers below it (the home page as the first scene, the
    // level scene's event dialogs) and the tools behind the home page's developer methods.
    frontend_install();
    install_developer_tools();
}

bool launch(int frames) {
    GameApplication* app = game_application_init(nullptr);
    return eng::run_application(*app, frames < 1 ? 1 : frames) == 0;
}

bool home_page_ready() {
    const eng::Scene* scene = eng::director().running_scene();
    eng::Node* home = scene != nullptr ? scene->child_by_name(LayerMenu::kNodeName) : nullptr;
    eng::Node* play = home != nullptr ? eng::find_by_name(home, LayerMenu::kButtonPlay) : nullptr;
    return play != nullptr && play->visible_in_tree();
}

bool wait_for_home_page(double seconds) { return LevelPlayer::run_until(seconds, home_page_ready); }

void close() {
    game_application_release();
    eng::reset_engine();
}

}  // namespace game_session
