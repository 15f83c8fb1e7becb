// The home page's developer methods reach the level tools the host registers: each writes
// its files into the writable folder; the tools not built yet stay unregistered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DeveloperTools.h"
#include "base/TF.h"
#include "core/TovGame.h"
#include "frontend/HomeDeveloperTools.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"

namespace {

class DeveloperToolsTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::reset_engine();
        eng::set_log_echo(false);
        saved_hub_ = tov_game;
        hub_ = std::make_unique<TovGame>();
        tov_game = g = hub_.get();
    }
    void TearDown() override {
        home_developer_tools() = {};
        tov_game = g = saved_hub_;
        hub_.reset();
        eng::reset_engine();
        eng::set_log_echo(true);
        TempWritableTest::TearDown();
    }
    std::unique_ptr<TovGame> hub_;
    TovGame* saved_hub_ = nullptr;
    eng::java::StandInScope java_;
};

TEST_F(DeveloperToolsTest, TheThreeLevelToolsAreRegisteredAndWriteTheirFiles) {
    install_developer_tools();
    HomeDeveloperTools& tools = home_developer_tools();
    struct Case {
        const char* name;
        const HomeDeveloperTools::Tool& tool;
        const char* file;  // a file it writes
    };
    const Case cases[] = {{"features", tools.features, "_mmm_sss_file_xxx_1269"},
                          {"pack", tools.pack, "level/guanqia_001_0001.level"},
                          {"shuffle", tools.shuffle, "_mmm_sss_file_xxx_1270"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.tool);
        EXPECT_EQ(TF::read_string(c.file), "");
        c.tool();
        EXPECT_NE(TF::read_string(c.file), "");
    }
    EXPECT_FALSE(tools.screenshots);
    EXPECT_FALSE(tools.garden_map);
}

}  // namespace
