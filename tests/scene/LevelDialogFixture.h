#pragma once
// A fixture for the dialogs of a level that can open the treasure warning: the scene dialog
// fixture, plus a stand-in for the front end's treasure warning registered in the scene's
// event dialogs (a tiny layout of its own with "button_yes" and "button_no", answering as the
// real one does, every opening recorded), a way to start a streak, and the tracking records
// the Java part received, by name.
#include <string>
#include <vector>

#include "base/TF.h"
#include "events/TreasureStreak.h"
#include "scene/EventDialogs.h"
#include "scene/SceneDialogs.h"
#include "tests/scene/SceneDialogFixture.h"

namespace scenetest {

class FakeTreasureExit : public DialogBase {
public:
    static constexpr const char* kLayout = "csb/test/fake_treasure_exit.csb";
    static constexpr const char* kLayoutText = R"({
      "format": "tovgame-layout", "version": 1,
      "root": {"kind": "Node", "name": "fake_treasure_exit", "size": [1080, 1920], "children": [
        {"kind": "Button", "name": "button_yes", "size": [200, 100], "position": [300, 500]},
        {"kind": "Button", "name": "button_no", "size": [200, 100], "position": [700, 500]}
      ]},
      "timeline": {"length": 20}
    })";

    bool of_init_ui() override {
        root_node = TUI::of_create_dialog(this, kLayout, 0, 1, -1);
        csb_path = kLayout;
        closing_frame = 10;
        scene_dialogs::hook_button(root_node, "button_yes", [this] { answer(ACTION_TREASURE_EXIT_YES); });
        scene_dialogs::hook_button(root_node, "button_no", [this] { answer(ACTION_TREASURE_EXIT_NO); });
        return true;
    }

private:
    void answer(DialogAction action) {
        if (listener != nullptr) listener->doDialogAction(this, action);
    }
};

struct WarningOpened {
    eng::Layer* parent;
    int z;
    DialogListener* listener;
    bool operator==(const WarningOpened&) const = default;
};

class LevelDialogTest : public SceneDialogTest {
protected:
    void SetUp() override {
        SceneDialogTest::SetUp();
        write_asset(std::string(FakeTreasureExit::kLayout) + ".json", FakeTreasureExit::kLayoutText);
    }
    void TearDown() override {
        event_dialogs() = {};
        SceneDialogTest::TearDown();
    }

    // The front end's part: the warning can be opened; `warnings` notes every opening.
    void register_treasure_exit() {
        event_dialogs().treasure_exit = [this](eng::Layer* parent, int z, DialogListener* listener) -> DialogBase* {
            warnings.push_back({parent, z, listener});
            warning = DialogBase::make_dialog<FakeTreasureExit>(parent, z, listener);
            return warning;
        };
    }
    // A streak in its window with that count (tier 1 from one level, 0 for none).
    void start_streak(int count) {
        hub->treasure_streak->of_begin_streak();
        hub->treasure_streak->streak_count = count;
    }

    // The tracking records sent so far, by name: the event, or "function_event:" + the
    // function for the function events.
    std::vector<std::string> tracked() const {
        std::vector<std::string> out;
        for (const auto& call : java->calls_of("of_satcic_norrel_track")) {
            std::string name = record_value(call.text, "u_event");
            if (name == "function_event") name += ":" + record_value(call.text, "u_function");
            out.push_back(name);
        }
        return out;
    }
    static std::string record_value(const std::string& record, const std::string& key) {
        for (const std::string& line : TF::spilt(record, "\r\n"))
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        return "";
    }
    static bool contains(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<WarningOpened> warnings;
    FakeTreasureExit* warning = nullptr;  // the last one made
};

}  // namespace scenetest
