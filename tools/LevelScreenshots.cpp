#include "tools/LevelScreenshots.h"

#include <cmath>
#include <utility>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Panel.h"
#include "scene/LayerGame.h"

namespace {

// The scene a node belongs to, or null.
eng::Scene* scene_of(eng::Node* node) {
    for (eng::Node* n = node; n != nullptr; n = n->parent())
        if (auto* scene = eng::as<eng::Scene>(n)) return scene;
    return nullptr;
}

// The hub's visible size; the engine's while the hub has none yet.
eng::Size visible_size() {
    if (g != nullptr && g->visible_size.width >= 1 && g->visible_size.height >= 1)
        return {g->visible_size.width, g->visible_size.height};
    return eng::director().visible_size();
}

// Runs `fn` after `seconds` as an action on `node`.
void later(eng::Node* node, double seconds, std::function<void()> fn) {
    node->run_action(eng::sequence({eng::delay(seconds), eng::call(std::move(fn))}));
}

}  // namespace

std::string LevelScreenshots::of_get_file_name(const std::string& level_set, std::int64_t level) {
    return std::string(kFolder) + "level_" + level_set + "_" + std::to_string(level) + ".png";
}

// ---- the home layer's developer entry ----

LevelCapture* LevelScreenshots::of_capture_screen(eng::Node* home, int i) {
    if (home == nullptr || g == nullptr || g->level_list == nullptr || i < 0 ||
        static_cast<std::size_t>(i) >= g->level_list->entries.size())
        return nullptr;
    if (auto* running = eng::as<LevelCapture>(home->child_by_name(LevelCapture::kNodeName))) {
        if (!running->finished()) return running;
        running->remove_from_parent(true);
    }
    LevelCapture* chain = LevelCapture::make(*g);
    if (chain == nullptr) return nullptr;
    home->add_child(chain);
    chain->of_capture_screen(i);
    return chain;
}

// ---- the capture on the game layer ----

void LevelScreenshots::of_capture_level(LayerGame* layer, Saved saved, Closed closed) {
    if (layer == nullptr) return;
    eng::Node* board_panel = TUI::of_find_by_name(layer, LayerGame::kPanelGame);
    if (auto* panel = eng::as<eng::ui::Panel>(board_panel))
        panel->set_background_color_type(eng::ui::BackgroundColorType::none);
    TUI::of_node_set_visible(board_panel, true);

    later(layer, kSaveDelay, [layer, saved = std::move(saved), closed = std::move(closed)]() mutable {
        const std::string file = of_capture_level_save(layer);
        if (saved) {
            const std::string name =
                g != nullptr ? of_get_file_name(g->level_model_id, g->level) : of_get_file_name("", 0);
            saved(file.empty() ? name : file, !file.empty());
        }
        later(layer, kCloseDelay, [layer, closed = std::move(closed)] {
            const bool popped = of_capture_level_close(layer);
            if (closed) closed(popped);
        });
    });
}

std::string LevelScreenshots::of_capture_level_save(LayerGame* layer) {
    if (layer == nullptr || g == nullptr) return "";
    // The layer's own scene: the picture is named after this level, whatever runs on top.
    eng::Scene* scene = scene_of(layer);
    if (scene == nullptr) return "";
    const std::string file = of_get_file_name(g->level_model_id, g->level);
    const eng::Size size = visible_size();
    eng::RefPtr<eng::RenderTexture> texture(eng::RenderTexture::make(std::floor(size.width), std::floor(size.height)));
    if (!texture) return "";
    texture->begin_with_clear({0, 0, 0, 0});
    texture->draw(scene);
    texture->end();
    return texture->save_png(file) ? file : "";
}

bool LevelScreenshots::of_capture_level_close(LayerGame* layer) {
    if (layer == nullptr) return false;
    eng::Scene* scene = scene_of(layer);
    // Only the level's own scene goes: a scene pushed over it belongs to someone else.
    if (scene == nullptr || eng::director().running_scene() != scene) return false;
    // The panels go at the end of the frame, after this step of the layer has returned.
    layer->of_release();
    eng::director().pop_scene();
    return true;
}

// ---- the chain over the levels ----

LevelCapture* LevelCapture::make(TovGame& hub, Listener listener) {
    LevelCapture* chain = eng::make_ref<LevelCapture>();
    if (chain == nullptr) return nullptr;
    chain->set_name(kNodeName);
    chain->hub_ = &hub;
    chain->listener_ = std::move(listener);
    return chain;
}

std::size_t LevelCapture::level_count() const {
    return hub_ != nullptr && hub_->level_list != nullptr ? hub_->level_list->entries.size() : 0;
}

void LevelCapture::of_capture_screen(int i) {
    report_.levels = level_count();
    finished_ = false;
    if (i < 0) i = 0;
    // The pictures go to a folder of their own, which a fresh writable folder lacks.
    if (static_cast<std::size_t>(i) < report_.levels) report_.make_folder(LevelScreenshots::kFolder);
    of_capture_next(i);
}

void LevelCapture::of_capture_next(int i) {
    const std::size_t count = level_count();
    // Levels that do not start are passed over here, one after the other, without a scene.
    for (; static_cast<std::size_t>(i) < count; ++i) {
        const std::string path = hub_->level_list->entries[static_cast<std::size_t>(i)].path;
        if (listener_.level_started) listener_.level_started(static_cast<std::size_t>(i), count);
        if (hub_->of_start(i) != 1) {
            report_.warnings.push_back(path + ": the level did not start");
            continue;
        }
        // Opened as the map opens a level: its level-start dialog would cover the board.
        hub_->message = LayerGame::kMessageFromMap;
        eng::Scene* scene = LayerGame::createScene();
        auto* layer = scene != nullptr ? eng::as<LayerGame>(scene->child_by_name(LayerGame::kNodeName)) : nullptr;
        if (layer == nullptr) {
            hub_->message.clear();
            report_.warnings.push_back(path + ": the level scene could not be made");
            continue;
        }
        eng::director().push_scene(scene);
        eng::RefPtr<LevelCapture> self(this);
        const int next = i + 1;
        LevelScreenshots::of_capture_level(
            layer,
            [self](const std::string& file, bool ok) {
                (ok ? self->report_.written : self->report_.failed).push_back(file);
            },
            [self, next, path](bool popped) {
                if (!popped) {
                    self->report_.warnings.push_back(path + ": another scene covered the level's scene; capture stopped");
                    self->of_finish();
                    return;
                }
                // A chain removed meanwhile stays stopped: its actions no longer run.
                later(self.get(), kNextDelay, [chain = self.get(), next] { chain->of_capture_next(next); });
            });
        return;
    }
    of_finish();
}

void LevelCapture::of_finish() {
    if (finished_) return;
    finished_ = true;
    if (listener_.finished) listener_.finished(report_);
}
