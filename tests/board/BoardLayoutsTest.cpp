// Every layout that the board's code opens ships with what that code looks up: the node
// names, the timeline frames it plays, and only pictures that the shipped sheets have; and
// every particle list it starts loads with its picture. A board role that opens a layout or
// a particle list adds its row here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "core/TUI.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/LayoutReader.h"
#include "tests/support/TestEnv.h"

namespace {

// Names are found from the layout's root; "a/b" is b found below the first a.
struct LayoutUse {
    std::string layout;
    std::vector<std::string> nodes;
    int last_frame_used;  // the timeline reaches at least this frame
};

// Effect movies play once and remove themselves at their last frame, so they need one.
LayoutUse movie(const std::string& name, std::vector<std::string> nodes = {}) {
    return {BoardEffects::kMovieFolder + name, std::move(nodes), 1};
}

std::vector<LayoutUse> layouts() {
    std::vector<LayoutUse> out = {
        {PanelGame::kTimerPosLayout, {PanelGame::kTimerPosNodeName}, 0},
        movie(BoardEffects::kMovieToolCreate),
        movie(BoardEffects::kMovieBomb, {BoardEffects::kBombSmokeNode}),
        movie(BoardEffects::kMovieBombLittle),
        movie(BoardEffects::kMovieBombBig),
        movie(BoardEffects::kMovieCharge),
        movie(BoardEffects::kMovieSameExp),
        movie(BoardEffects::kMovieSameFly),
        movie(BoardEffects::kMovieSameExpEnd),
        {BoardEffects::kFireflyThrowMovie, {}, 1},
    };
    for (int style = 0; style < BoardEffects::kLineStyles; ++style)
        out.push_back(movie(BoardEffects::kMovieLinePrefix + std::to_string(style) + ".csb"));
    // The boosters' movies, and the tutorial's looping hands.
    for (const char* booster : {PanelGame::kMovieToolSame, PanelGame::kMovieToolBomb, PanelGame::kMovieToolHammer})
        out.push_back({booster, {}, 1});
    for (const char* hand : {PanelGame::kHelpHandClick, PanelGame::kHelpHandLeftRight, PanelGame::kHelpHandUpDown})
        out.push_back({hand, {}, 1});
    return out;
}

const std::vector<std::string> kParticleLists = {
    BoardEffects::kLineSweepParticle,      BoardEffects::kDebrisParticle1,       BoardEffects::kDebrisParticle2,
    BoardEffects::kPowerCollectParticle1,  BoardEffects::kPowerCollectParticle2, BoardEffects::kCoinFlyParticle,
};

// Lists whose systems remove themselves: they must end by themselves.
const std::vector<std::string> kFiniteParticleLists = {
    BoardEffects::kDebrisParticle1, BoardEffects::kDebrisParticle2, BoardEffects::kPowerCollectParticle1,
    BoardEffects::kPowerCollectParticle2,
};

eng::Node* find_path(eng::Node* root, const std::string& path) {
    eng::Node* node = root;
    for (const std::string& part : TF::spilt(path, "/")) node = TUI::of_find_by_name(node, part);
    return node;
}

// The sprite-frame names a layout description gives its nodes and frame tracks.
void collect_frames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        const bool from_files = j.value("from_files", false);
        for (const char* key : {"frame", "normal", "pressed", "disabled", "picture"}) {
            auto it = j.find(key);
            if (it != j.end() && it->is_string() && !from_files && !it->get<std::string>().empty())
                out.insert(it->get<std::string>());
        }
        if (j.value("property", "") == "frame" && j.contains("keys"))
            for (const auto& key : j["keys"])
                if (key.contains("value") && key["value"].is_string()) out.insert(key["value"].get<std::string>());
        for (const auto& [k, v] : j.items()) collect_frames(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collect_frames(v, out);
    }
}

class BoardLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_roots_ = eng::files::asset_roots();
        eng::files::set_asset_roots({testsupport::asset_dir()});
        eng::reset_engine();
        eng::set_log_echo(false);
    }
    void TearDown() override {
        eng::reset_engine();
        eng::set_log_echo(true);
        eng::files::set_asset_roots(saved_roots_);
    }
    std::vector<std::string> saved_roots_;
};

TEST_F(BoardLayoutsTest, EveryLayoutHasTheNamesAndFramesItsCodeUses) {
    for (const LayoutUse& use : layouts()) {
        SCOPED_TRACE(use.layout);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutReader::create_node(use.layout));
        ASSERT_NE(root.get(), nullptr);
        for (const std::string& path : use.nodes) EXPECT_NE(find_path(root.get(), path), nullptr) << path;
        eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::LayoutReader::create_timeline(use.layout));
        ASSERT_NE(timeline.get(), nullptr);
        EXPECT_GE(timeline->length(), use.last_frame_used);
    }
}

TEST_F(BoardLayoutsTest, EveryPictureOfTheLayoutsIsAFrameOfTheShippedSheets) {
    const std::string preload = TF::key_format(eng::files::read_text("config/apple_resource_loading_file_list"), "picture");
    for (const std::string& line : TF::spilt(preload, "\n"))
        if (!line.empty()) TUI::of_add_cache(line);
    for (const LayoutUse& use : layouts()) {
        SCOPED_TRACE(use.layout);
        std::set<std::string> frames;
        const std::string text = eng::files::read_text(eng::ui::LayoutReader::description_path(use.layout));
        collect_frames(nlohmann::json::parse(text), frames);
        EXPECT_FALSE(frames.empty());
        for (const std::string& f : frames) EXPECT_TRUE(eng::sprite_frames().has_frame(f)) << f;
    }
}

TEST_F(BoardLayoutsTest, EveryParticleListLoadsWithItsPicture) {
    for (const std::string& list : kParticleLists) {
        SCOPED_TRACE(list);
        eng::RefPtr<eng::ParticleSystem> p(eng::ParticleSystem::make_from_file(list));
        ASSERT_NE(p.get(), nullptr);
        EXPECT_GT(p->total_particles(), 0);
        EXPECT_NE(p->texture(), nullptr);
    }
    for (const std::string& list : kFiniteParticleLists) {
        eng::RefPtr<eng::ParticleSystem> p(eng::ParticleSystem::make_from_file(list));
        ASSERT_NE(p.get(), nullptr) << list;
        EXPECT_GT(p->duration, 0) << list;
    }
}

}  // namespace
