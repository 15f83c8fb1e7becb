#pragma once
// A fixture for the level scene's dialogs: the hub of HubTest made the process's hub, a
// 1080 x 1920 screen, a running scene with one listening layer that records what the dialogs
// report (and closes a non-null sender, as the game layer does), and helpers to press the
// dialogs' buttons and run the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/DialogBase.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/core/HubFixture.h"

namespace scenetest {

struct Report {
    DialogBase* dialog;
    DialogAction action;
    bool operator==(const Report&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Report& r) {
        return os << "{" << static_cast<const void*>(r.dialog) << ", " << static_cast<int>(r.action)
                  << "}";
    }
};

// The game layer's part in the dialog protocol: note the report, close the sender.
class ListeningLayer : public eng::Layer, public DialogListener {
public:
    void doDialogAction(DialogBase* dialog, DialogAction action) override {
        reports.push_back({dialog, action});
        if (dialog != nullptr) dialog->of_close();
    }
    std::vector<Report> reports;
};

class SceneDialogTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        saved_hub_ = tov_game;
        tov_game = g = hub.get();
        set_screen(1080, 1920);
        hub->visible_size = VisibleSize{1080, 1920};
        hub->ui_scale = 1;
        scene_ = eng::Scene::make();
        eng::director().run_with_scene(scene_);
        layer = eng::make_ref<ListeningLayer>();
        keep_layer_ = layer;
        scene_->add_child(layer);
        eng::clock().set_now(10);
    }
    void TearDown() override {
        eng::reset_engine();
        keep_layer_.reset();
        tov_game = g = saved_hub_;
        HubTest::TearDown();
    }

    void step(double seconds) { eng::director().step_to(eng::clock().now() + seconds); }

    // Presses the named button below the node as a finger would.
    static void press(eng::Node* root, const std::string& name) {
        eng::Node* button = TUI::of_find_by_name(root, name);
        ASSERT_NE(eng::as<eng::ui::Button>(button), nullptr) << name;
        eng::ui::tap(button);
    }
    static bool is_open(const DialogBase* d, const eng::Node* parent) { return d->parent() == parent; }

    // The holdings as the next start would read them from the file.
    static std::unique_ptr<PlayerItems> saved_holdings() {
        auto items = std::make_unique<PlayerItems>();
        items->of_load();
        return items;
    }
    PlayerItems& items() { return *hub->player_items; }
    std::int64_t owned(const std::string& booster) { return items().of_get_magic(booster)->count; }

    // The timeline that runs on a node (null when none).
    static eng::ui::Timeline* timeline_of(eng::Node* node) {
        if (node == nullptr) return nullptr;
        for (eng::Action* a : node->running_actions())
            if (auto* t = dynamic_cast<eng::ui::Timeline*>(a)) return t;
        return nullptr;
    }
    // Nodes named `name` in the subtree.
    static int count_named(const eng::Node* root, const std::string& name) {
        if (root == nullptr) return 0;
        int n = root->name() == name ? 1 : 0;
        for (const eng::Node* child : root->children()) n += count_named(child, name);
        return n;
    }

    ListeningLayer* layer = nullptr;

private:
    eng::Scene* scene_ = nullptr;
    eng::RefPtr<ListeningLayer> keep_layer_;
    TovGame* saved_hub_ = nullptr;
};

}  // namespace scenetest
