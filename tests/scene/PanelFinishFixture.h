#pragma once
// A fixture for the level-end flow: a level of set 001 played in its own scene (the game
// layer fixture), its result decided by the test (every target met, or none), the board's
// hand-over to the flow, and a player that goes through whatever the flow shows: it notes
// each dialog as it appears, in order, and presses what a player would press (the video of
// the gift-box offer, retry, claim, the treasure box's close, an award box twice, "next" or
// "close" of the success dialog). The live events' seams get fakes: a snowman panel that
// notes its calls and a race result dialog that answers ACTION_FINISH_DONE by itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DialogBase.h"
#include "events/RankingRace.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ui/TextBMFont.h"
#include "rules/LevelTargets.h"
#include "scene/DialogAward.h"
#include "scene/EventDialogs.h"
#include "scene/PanelFinish.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {

// The snowman panel behind the seam: its root on the owner with the three gift boxes, every
// call noted.
class FakeSnowmanPanel : public SnowmanPanel {
public:
    FakeSnowmanPanel(eng::Layer* owner, std::vector<std::string>& log) : log_(log) {
        root_ = eng::make_ref<eng::Node>();
        root_->set_name("fake_snowman_panel");
        for (int k = 0; k < 3; ++k) {
            auto box = eng::make_ref<eng::Node>();
            box->set_name("button_box" + std::to_string(k));
            root_->add_child(box);
        }
        owner->add_child(root_.get(), 960);
    }
    void of_set_stage(int stage, bool animate) override {
        log_.push_back("stage " + std::to_string(stage) + (animate ? " animated" : " at once"));
    }
    void of_play_hide() override { log_.push_back("hide"); }
    void on_box(int index) override { log_.push_back("box " + std::to_string(index)); }
    eng::Node* root() const override { return root_.get(); }

private:
    std::vector<std::string>& log_;
    eng::RefPtr<eng::Node> root_;
};

// The race result behind the seam: it answers ACTION_FINISH_DONE with itself 0.5 s after it
// opens and notes what the hand-over text was.
class FakeRaceResult : public DialogBase {
public:
    static constexpr const char* kName = "fake_race_result";
    bool of_init_ui() override {
        set_name(kName);
        message = g != nullptr ? g->message : std::string();
        run_action(eng::sequence({eng::delay(0.5), eng::call([this] {
                                      if (listener != nullptr) listener->doDialogAction(this, ACTION_FINISH_DONE);
                                  })}));
        return true;
    }
    std::string message;
};

class PanelFinishTest : public LayerGameTest {
public:
    // What the player does in the success dialog.
    enum class Leave { next, menu };

protected:
    void SetUp() override {
        LayerGameTest::SetUp();
        event_dialogs() = {};
        event_dialogs().snowman_panel = [this](eng::Layer* owner) -> std::unique_ptr<SnowmanPanel> {
            return std::make_unique<FakeSnowmanPanel>(owner, snowman_log);
        };
        event_dialogs().race_result = [](eng::Layer* parent, int z, DialogListener* l) -> DialogBase* {
            return DialogBase::make_dialog<FakeRaceResult>(parent, z, l);
        };
        java->answer_long("of_vedio_can_play", 0);
    }
    void TearDown() override {
        event_dialogs() = {};
        LayerGameTest::TearDown();
    }

    // Plays level `number` to its start, then decides it: every target met (and the score
    // raised to three stars) or, when lost, nothing changed.
    LayerGame* play_and_decide(int number, bool won) {
        LayerGame* layer = play_level(number);
        if (layer == nullptr) return nullptr;
        if (won) meet_targets();
        EXPECT_EQ(g->level_targets->is_passed(), won);
        level_started = number;
        original = layer;
        return layer;
    }
    static void meet_targets() {
        for (TargetItem& t : g->level_targets->of_get_target_list()) *t.done = *t.need;
        g->level_targets->of_add_score(g->level_targets->star3);
    }
    // The board's hand-over: the flow takes the level.
    PanelFinish* hand_over(LayerGame* layer) {
        layer->of_open_level_end();
        return layer->panel_finish.get();
    }

    // The node of that name among the layer's children, or null.
    static eng::Node* child(LayerGame* layer, const std::string& name) {
        if (layer == nullptr) return nullptr;
        for (eng::Node* c : layer->children())
            if (c->name() == name) return c;
        return nullptr;
    }
    static eng::Node* find(eng::Node* root, const std::string& name) { return TUI::of_find_by_name(root, name); }
    static std::string text_of(eng::Node* root, const std::string& name) {
        auto* label = eng::as<eng::ui::TextBMFont>(find(root, name));
        return label != nullptr ? label->text() : "<none>";
    }
    // The success dialog, the wallet label and the coins still shown.
    eng::Node* succ_dialog() const { return child(original, "dialog_succ"); }
    std::string wallet_label() const { return text_of(original, PanelFinish::kLabelWallet); }

    // Frame by frame until `done` holds (true) or `seconds` have passed (false).
    bool run_until(const std::function<bool()>& done, double seconds) {
        const double until = eng::clock().now() + seconds;
        while (eng::clock().now() < until) {
            if (done()) return true;
            eng::director().step_frames(1);
        }
        return done();
    }

    // The level has been left: the running scene's layer is another one, or the map.
    bool left() const { return current() != original; }
    // How the level was left: "next" (a new layer on the next level), "retry" (a new layer on
    // the same level), "map", or "stayed".
    std::string outcome() const {
        eng::Scene* scene = eng::director().running_scene();
        if (scene != nullptr && scene->name() == map_scene::kMissingSceneName) return "map";
        LayerGame* now = current();
        if (now == nullptr || now == original) return "stayed";
        if (g->level == level_started + 1) return "next";
        if (g->level == level_started) return "retry";
        return "level " + std::to_string(g->level);
    }

    // The player: runs the clock for up to `seconds` and goes through every dialog the flow
    // shows, noting each as it appears ("offer", "fail", "succ_box", "award:<entries>",
    // "treasure", "succ", "race"). Stops when the level has been left.
    std::vector<std::string> play_through(Leave leave = Leave::next, double seconds = 60) {
        std::vector<std::string> seen;
        std::vector<eng::RefPtr<eng::Node>> handled;
        std::vector<double> award_presses;
        bool offer_played = false;
        auto is_handled = [&handled](eng::Node* n) {
            for (auto& h : handled)
                if (h.get() == n) return true;
            return false;
        };
        const double until = eng::clock().now() + seconds;
        while (eng::clock().now() < until && !left()) {
            for (eng::Node* c : std::vector<eng::Node*>(original->children().begin(), original->children().end())) {
                if (!c->visible()) continue;
                const std::string& name = c->name();
                if (auto* award = dynamic_cast<DialogAward*>(c)) {
                    if (award->finishing) continue;
                    if (!is_handled(c)) {
                        handled.emplace_back(c);
                        seen.push_back("award:" + award->award_text);
                        award_presses.push_back(eng::clock().now());
                        continue;
                    }
                    // A player reads the award first, then taps: once to open a closed box,
                    // once more to go on. An award without a listener closes by itself.
                    if (award->listener != nullptr && eng::clock().now() - award_presses.back() >= 0.3) {
                        award_presses.back() = eng::clock().now();
                        eng::ui::tap(find(award, DialogAward::kButtonClose));
                    }
                    continue;
                }
                if (name == PanelFinish::kOfferName) {
                    if (!is_handled(c)) {
                        handled.emplace_back(c);
                        seen.push_back("offer");
                    }
                    if (!offer_played) {
                        offer_played = true;
                        eng::ui::tap(find(c, PanelFinish::kButtonVideoShow));
                    } else if (auto* button = eng::as<eng::ui::Button>(find(c, PanelFinish::kButtonClose));
                               button != nullptr && button->enabled()) {
                        // The video gave nothing and the offer is back: the player closes it.
                        eng::ui::tap(button);
                    }
                    continue;
                }
                if (is_handled(c)) continue;
                if (name == "dialog_fail") {
                    handled.emplace_back(c);
                    seen.push_back("fail");
                    eng::ui::tap(find(c, PanelFinish::kButtonRetry));
                } else if (name == PanelFinish::kSuccBoxName) {
                    handled.emplace_back(c);
                    seen.push_back("succ_box");
                    eng::ui::tap(find(c, PanelFinish::kButtonClaim));
                } else if (name == PanelFinish::kTreasureName) {
                    handled.emplace_back(c);
                    seen.push_back("treasure");
                    eng::ui::tap(find(c, PanelFinish::kButtonCloseTreasure));
                } else if (name == "dialog_succ") {
                    handled.emplace_back(c);
                    seen.push_back("succ");
                    eng::ui::tap(find(c, leave == Leave::next ? PanelFinish::kButtonNext : PanelFinish::kButtonClose));
                } else if (name == FakeRaceResult::kName) {
                    handled.emplace_back(c);
                    seen.push_back("race");
                }
            }
            eng::director().step_frames(1);
        }
        return seen;
    }

    // The video the player watches in the offer or for the double coins ends like this
    // (kVideoPlaying: it never reports, and counts as watched 30 s after it started).
    void videos_end(int state) {
        java->on_call("of_vedio_play", [state](const eng::java::JavaCall&) {
            if (state != PlayerItems::kVideoPlaying) g->player_items->video_state = state;
        });
    }

    // ---- the live events ----
    // A treasure streak window open now with nothing counted: the next first pass raises the
    // tier from 0 to 1.
    void open_treasure_streak() { hub->treasure_streak->of_begin_streak(); }
    // A snowman event running with `progress` stages built.
    void open_snowman(std::int64_t progress) {
        SnowmanEvent& s = *hub->snowman_event;
        s.start_time = eng::clock().wall_seconds();
        s.end_time = s.start_time + SnowmanEvent::kWindowSeconds;
        s.next_open_time = s.start_time + SnowmanEvent::kOpenEverySeconds;
        s.progress = progress;
        s.of_save();
    }
    // A race running, with `points` earned in this level.
    void run_race(int points) {
        RankingRace& r = *hub->ranking_race;
        r.active = 1;
        r.start_time = eng::clock().wall_seconds();
        r.end_time = r.start_time + RankingRace::kRaceSeconds;
        r.pending_points = points;
    }

    std::vector<std::string> snowman_log;
    LayerGame* original = nullptr;  // the layer of the level played (gone once it is left)
    std::int64_t level_started = 0;
};

}  // namespace scenetest
