// Every layout that the board's code opens ships with what that code looks up: the node
// names, the timeline frames it plays, and only pictures that the shipped sheets have; and
// every particle list it starts loads with its picture. A board role that opens a layout or
// a particle list adds its row here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/support/LayoutTable.h"

namespace {

using testsupport::LayoutUse;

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

class BoardLayoutsTest : public testsupport::ShippedAssetsTest {};

TEST_F(BoardLayoutsTest, EveryLayoutHasTheNamesAndFramesItsCodeUses) {
    testsupport::expect_layouts_have_their_names_and_frames(layouts());
}

TEST_F(BoardLayoutsTest, EveryPictureOfTheLayoutsIsAFrameOfTheShippedSheets) {
    testsupport::expect_layout_pictures_in_shipped_sheets(layouts(), testsupport::Pictures::at_least_one);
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
