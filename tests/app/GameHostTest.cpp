// The game host's command line: what each option takes, the exit status and message of every
// refused value or folder, the writable folder a run uses, and the report of a run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/GameApplication.h"
#include "core/TovGame.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"

namespace {
namespace fs = std::filesystem;

// Runs the host in this process against a hub of the test's own, put in the globals for the
// test, so the process's hub is left alone.
class GameHostTest : public testsupport::TempWritableTest {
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
        game_application_release();
        tov_game = g = saved_hub_;
        hub_.reset();
        eng::reset_engine();
        eng::set_log_echo(true);
        GameApplication::set_device_language("en");
        eng::files::set_asset_roots({testsupport::asset_dir()});
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        TempWritableTest::TearDown();
    }

    // What a new process of the host starts from: a new hub, the clock at 0, no Java calls.
    void as_a_new_process() {
        hub_ = std::make_unique<TovGame>();
        tov_game = g = hub_.get();
        eng::clock().reset();
        eng::java::stand_in().clear_calls();
    }
    int run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return GameHost::run(args, out_, err_);
    }
    void write_file(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // An asset folder holding what `files` names (relative name, text).
    std::string asset_folder(const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path root = fs::path(dir_) / "assets";
        fs::create_directories(root);
        for (const auto& [name, text] : files) write_file(root / name, text);
        return root.string();
    }

    std::unique_ptr<TovGame> hub_;
    TovGame* saved_hub_ = nullptr;
    eng::java::StandInScope java_;
    std::ostringstream out_, err_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(GameHostTest, RefusedOptionsAndFoldersGiveTheirStatusAndSayWhy) {
    const std::string file = dir_ + "/plain_file";
    write_file(file, "not a folder");
    const std::string no_assets = dir_ + "/no-such-assets";
    const std::string empty_assets = asset_folder({});
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--seconds", "abc"}, 2, "--seconds: 'abc' is not a number of seconds"},
        {{"--seconds", "0"}, 2, "--seconds: '0' is not above 0"},
        {{"--seconds", "-2"}, 2, "--seconds: '-2' is not above 0"},
        {{"--seconds", "7200"}, 2, "at most 3600 seconds"},
        {{"--seconds"}, 2, "--seconds"},
        {{"--count", "-1"}, 2, "--count: Value -1 not in range 1"},
        {{"--count", "0"}, 2, "--count"},
        {{"--count", "two"}, 2, "--count"},
        {{"--level", "0"}, 2, "--level"},
        {{"--level", "1.5"}, 2, "--level"},
        {{"--level", "41"}, 2, "--level 41: level set 001 has 40 levels"},
        {{"--level", "39", "--count", "3"}, 2, "--count 3 from level 39 goes past the last level of set 001 (40)"},
        {{"--language", "fr"}, 2, "--language: fr not in {en,zh}"},
        {{"--language", "EN"}, 2, "--language"},
        {{"--seed", "-1"}, 2, "--seed"},
        {{"--seed", "4294967296"}, 2, "--seed"},
        {{"--moves", dir_ + "/no-moves"}, 2, "--moves: File does not exist"},
        {{"--frobnicate"}, 2, "not expected: --frobnicate"},
        {{"level"}, 2, "not expected: level"},
        {{"--level", "2", "--level", "3"}, 2, "--level"},
        {{"--engine-demo", "0"}, 2, "--engine-demo"},
        {{"--engine-demo", "--level", "2"}, 2, "--engine-demo runs the engine stand-in's demo alone; --level"},
        {{"--assets", no_assets}, 1, "asset folder " + no_assets + " does not exist"},
        {{"--assets", file}, 1, "asset folder " + file + " does not exist or is not a folder"},
        {{"--assets", empty_assets}, 1, "holds no settings config/apple_setting"},
        {{"--writable", file}, 1, "writable folder " + file + " is not a folder"},
        {{"--writable", file + "/saves"}, 1, "cannot create writable folder " + file + "/saves"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(run(c.args), c.status) << shown << "\n" << err_.str();
        EXPECT_TRUE(has(err_.str(), c.message)) << shown << "\n" << err_.str();
        EXPECT_TRUE(err_.str().rfind("game_host: ", 0) == 0) << shown << "\n" << err_.str();
        EXPECT_EQ(out_.str(), "") << shown;
        // Nothing was started: no application, no scene.
        EXPECT_EQ(game_application(), nullptr) << shown;
        EXPECT_EQ(eng::director().running_scene(), nullptr) << shown;
    }
    EXPECT_FALSE(fs::exists(file + "/saves"));
}

TEST_F(GameHostTest, AnAssetFolderWithoutALevelListOrLevelsIsRefused) {
    const std::string settings_only = asset_folder({{"config/apple_setting", ""}});
    EXPECT_EQ(run({"--assets", settings_only}), GameHost::kExitFailed);
    EXPECT_TRUE(has(err_.str(), "holds no level list screen/guanqia_config/model_001")) << err_.str();

    const std::string no_levels = asset_folder({{"screen/guanqia_config/model_001", "[boss]\n10\n[boss]\n"}});
    EXPECT_EQ(run({"--assets", no_levels}), GameHost::kExitFailed);
    EXPECT_TRUE(has(err_.str(), "lists no level")) << err_.str();
}

TEST_F(GameHostTest, AWritableFolderThatTakesNoFilesIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "as root, folder permissions do not stop writes";
    const std::string locked = dir_ + "/locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(run({"--writable", locked}), GameHost::kExitFailed);
    EXPECT_TRUE(has(err_.str(), "writable folder " + locked + " does not take files")) << err_.str();
    EXPECT_EQ(game_application(), nullptr);
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(GameHostTest, OptionsAreTypedAndTheLevelOptionsKeptForTheLevelPlayer) {
    const std::string moves = dir_ + "/moves.txt";
    write_file(moves, "3,4 3,5\n");
    std::ostringstream out, err;
    GameHostOptions o;
    EXPECT_EQ(GameHost::parse({"--seconds", "0.5", "--assets", "a", "--writable", "w", "--language", "zh",
                               "--quiet", "--level", "3", "--count", "2", "--seed", "0", "--moves", moves},
                              o, out, err),
              std::nullopt)
        << err.str();
    EXPECT_DOUBLE_EQ(o.seconds, 0.5);
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.writable, "w");
    EXPECT_EQ(o.language, "zh");
    EXPECT_TRUE(o.quiet);
    EXPECT_FALSE(o.engine_demo);
    EXPECT_EQ(o.play.level, 3);
    EXPECT_EQ(o.play.count, 2);
    EXPECT_EQ(o.play.seed, std::optional<std::uint32_t>(0));
    EXPECT_EQ(o.play.moves_file, moves);

    GameHostOptions defaults;
    EXPECT_EQ(GameHost::parse({"--seed=4294967295"}, defaults, out, err), std::nullopt);
    EXPECT_EQ(defaults.play.seed, std::optional<std::uint32_t>(4294967295u));
    EXPECT_EQ(defaults.play.level, 1);
    EXPECT_EQ(defaults.play.count, 1);
    EXPECT_DOUBLE_EQ(defaults.seconds, 3);
    EXPECT_EQ(defaults.writable, "");
    EXPECT_EQ(defaults.language, "en");

    GameHostOptions none;
    EXPECT_EQ(GameHost::parse({}, none, out, err), std::nullopt);
    EXPECT_EQ(none.play.seed, std::nullopt);

    GameHostOptions demo;
    EXPECT_EQ(GameHost::parse({"--engine-demo"}, demo, out, err), std::nullopt);
    EXPECT_TRUE(demo.engine_demo);
    EXPECT_EQ(demo.demo_frames, 120);
    EXPECT_EQ(GameHost::parse({"--engine-demo", "30"}, demo, out, err), std::nullopt);
    EXPECT_EQ(demo.demo_frames, 30);
    EXPECT_EQ(err.str(), "");
}

TEST_F(GameHostTest, HelpListsEveryOptionAndTheExitStatus) {
    EXPECT_EQ(run({"--help"}), GameHost::kExitOk);
    EXPECT_EQ(err_.str(), "");
    for (const char* part : {"Usage: game_host", "--seconds", "--assets", "--writable", "--language", "--quiet",
                             "--level", "--count", "--seed", "--moves", "--engine-demo",
                             "Playing levels comes with the level scene", "  2  wrong usage"})
        EXPECT_TRUE(has(out_.str(), part)) << part << "\n" << out_.str();
    EXPECT_EQ(game_application(), nullptr);
}

TEST_F(GameHostTest, EachRunStartsFromAFreshWritableFolder) {
    ASSERT_EQ(run({}), GameHost::kExitOk) << err_.str();
    const std::string first = out_.str();
    EXPECT_TRUE(has(first, "writable folder: a fresh temporary folder, removed at exit")) << first;
    EXPECT_TRUE(has(first, "level set \"001\": 40 levels")) << first;
    // The first scene is the home page.
    EXPECT_TRUE(has(first, "Scene \"scene_home\"")) << first;
    EXPECT_TRUE(has(first, "LayerMenu \"layer_menu_current\"")) << first;
    // The run left the test's own writable folder alone and its application released.
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_EQ(game_application(), nullptr);

    // A second run, in a fresh process, prints the same: nothing of the first run was read.
    as_a_new_process();
    ASSERT_EQ(run({}), GameHost::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), first);
}

TEST_F(GameHostTest, ANamedWritableFolderIsCreatedKeptAndItsSavedStateRead) {
    const std::string saves = dir_ + "/phone/saves";
    ASSERT_EQ(run({"--writable", saves, "--language", "zh"}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "writable folder " + saves + "/: nothing saved in it yet")) << out_.str();
    EXPECT_TRUE(has(out_.str(), "language zh")) << out_.str();
    ASSERT_TRUE(fs::is_directory(saves));
    EXPECT_FALSE(fs::is_empty(saves));  // the game saved there, and the folder stays

    // Music switched off in the saved state: the next run reads it.
    write_file(fs::path(saves) / "ib_music", "false");
    const std::size_t files = static_cast<std::size_t>(
        std::distance(fs::directory_iterator(saves), fs::directory_iterator()));
    as_a_new_process();
    ASSERT_EQ(run({"--writable", saves}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "writable folder " + saves + "/: saved state read from it (" +
                                    std::to_string(files) + " files)"))
        << out_.str();
    EXPECT_TRUE(has(out_.str(), "sound_on 1, music_on 0")) << out_.str();
}

TEST_F(GameHostTest, QuietPrintsOneLine) {
    ASSERT_EQ(run({"--quiet", "--seconds", "0.5"}), GameHost::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "game_host: 30 frames, clock at 0.500 s, scene \"scene_home\", level set 001 of 40 "
              "levels\n");
}

TEST_F(GameHostTest, TheHomePageLoadsThenShowsItsPlayButtonAndChecksTheLoginThreeTimes) {
    // 3 s: still preloading (59 sounds and 6 sheets take about 4 s), the play button hidden.
    ASSERT_EQ(run({}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "Button \"button_play\" pos=(540,520) size=(420,180) hidden")) << out_.str();
    EXPECT_FALSE(has(out_.str(), "of_server_login")) << out_.str();
    EXPECT_FALSE(has(out_.str(), "LoadingBar \"loadingbar_percent\" pos=(350,40) size=(680,60) 100%")) << out_.str();

    // 11 s: ready for 7 s. The host's Java part has no user id, so each check asks for a login.
    as_a_new_process();
    ASSERT_EQ(run({"--seconds", "11"}), GameHost::kExitOk) << err_.str();
    const std::string report = out_.str();
    for (const char* part : {"Button \"button_play\" pos=(540,520) size=(420,180) picture=",
                             "Sprite \"sprite_loading_frame\" pos=(540,520) size=(700,80) hidden",
                             "LoadingBar \"loadingbar_percent\" pos=(350,40) size=(680,60) 100%",
                             "  of_server_login x3\n", "  of_input_age x1\n"})
        EXPECT_TRUE(has(report, part)) << part << "\n" << report;
}

TEST_F(GameHostTest, TheEngineDemoRunsAlone) {
    ASSERT_EQ(run({"--engine-demo", "60"}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "engine demo: 60 frames, clock at 1.000 s")) << out_.str();
    EXPECT_TRUE(has(out_.str(), "red arrived")) << out_.str();
    EXPECT_EQ(game_application(), nullptr);
}

}  // namespace
