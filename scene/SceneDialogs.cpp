#include "scene/SceneDialogs.h"

#include <utility>

#include "core/TUI.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"

namespace scene_dialogs {

void turn_sunlight(eng::Node* root) {
    eng::Node* sunlight = TUI::of_find_by_name(root, kSunlightNode);
    if (sunlight == nullptr) return;
    sunlight->run_action(eng::repeat_forever(eng::rotate_by(kSunlightTurnSeconds, 360)));
}

bool hook_button(eng::Node* root, const std::string& name, std::function<void()> on_click) {
    auto* button = eng::as<eng::ui::Button>(TUI::of_find_by_name(root, name));
    if (button == nullptr) return false;
    button->set_click_callback([fn = std::move(on_click)](eng::ui::Button*) { fn(); });
    return true;
}

}  // namespace scene_dialogs
