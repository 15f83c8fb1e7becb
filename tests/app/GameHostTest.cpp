// The game host's command line: what each option takes, the exit status and message of every
// refused value or folder, the writable folder a run uses, and the start-up report.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/GameApplication.h"
#include "platform/engine/Director.h"
#include "tests/app/GameHostFixture.h"

namespace {
using apptest::GameHostTest;
using apptest::has;
namespace fs = std::filesystem;

// Every row of the table goes through a whole run of the host, and the same checks follow for
// each. Status 2 goes with a command line that is refused, status 1 with a folder that cannot be
// used.
TEST_F(GameHostTest, RefusedOptionsAndFoldersGiveTheirStatusAndSayWhy) {
    const std::string file = dir_ + "/plain_file";
    write_file(file, "not a folder");
    // This path is not created, which sets it apart from the plain file above and the empty folder
    // below: three asset arguments, each refused with its own message.
    const std::string no_assets = dir_ + "/no-such-assets";
    const std::string empty_assets = asset_folder({});
    const std::string bad_moves = dir_ + "/bad_moves.txt";
    write_file(bad_moves, "3,4 3,5\n3,4 up\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Several rows sit just past a limit: 3 levels from level 39 are 39, 40 and 41, one more than
    // the set has, and 4294967296 is 2^32, one above the largest 32-bit seed. The messages are
    // fragments of the real text, some no more than the option's name where the rest of the
    // wording does not matter here.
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
        {{"--seconds", "2"}, 2, "--seconds is how long --startup runs the first scene"},
        {{"--startup", "--level", "2"}, 2, "--startup only starts the application and reports; --level is an option of play"},
        {{"--startup", "--png", "pictures"}, 2, "--png is an option of play"},
        {{"--tries", "0"}, 2, "--tries"},
        {{"--tries", "11"}, 2, "--tries: Value 11 not in range 1"},
        {{"--moves", bad_moves}, 2, "--moves " + bad_moves + ": line 2: '3,4 up' is not a move"},
        {{"--png", file}, 1, "picture folder " + file + " is not a folder"},
        {{"--png", file + "/pictures"}, 1, "cannot create picture folder " + file + "/pictures"},
        {{"--assets", no_assets}, 1, "asset folder " + no_assets + " does not exist"},
        {{"--assets", file}, 1, "asset folder " + file + " does not exist or is not a folder"},
        {{"--assets", empty_assets}, 1, "holds no settings config/apple_setting"},
        {{"--writable", file}, 1, "writable folder " + file + " is not a folder"},
        {{"--writable", file + "/saves"}, 1, "cannot create writable folder " + file + "/saves"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The arguments are joined into one string so that a failed check names its row; the loop
        // alone would not tell which case it was.
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(run(c.args), c.status) << shown << "\n" << err_.str();
        EXPECT_TRUE(has(err_.str(), c.message)) << shown << "\n" << err_.str();
        // rfind with position 0 can match at the start alone, so this is a prefix test: the
        // program's name has to come before the reason.
        EXPECT_TRUE(err_.str().rfind("game_host: ", 0) == 0) << shown << "\n" << err_.str();
        // A refusal belongs on the error stream; standard output stays empty so that a caller
        // reading the report gets no stray text.
        EXPECT_EQ(out_.str(), "") << shown;
        // Nothing was started: no application, no scene.
        EXPECT_EQ(game_application(), nullptr) << shown;
        EXPECT_EQ(eng::director().running_scene(), nullptr) << shown;
    }
    // std::filesystem reports a path below a plain file as not existing instead of throwing, so
    // this check is valid although its parent is no folder.
    EXPECT_FALSE(fs::exists(file + "/saves"));
}

TEST_F(GameHostTest, AnAssetFolderWithoutALevelListOrLevelsIsRefused) {
    // The settings file is empty, yet its presence is enough to get past the "holds no settings"
    // refusal of the table above, so the run goes on to the level list and fails there.
    const std::string settings_only = asset_folder({{"config/apple_setting", ""}});
    EXPECT_EQ(run({"--assets", settings_only}), GameHost::kExitFailed);
    EXPECT_TRUE(has(err_.str(), "holds no level list screen/guanqia_config/model_001")) << err_.str();

    // Here the list is present and has text in it, but no level comes out of it, which is refused
    // with a message different from the one for a missing list.
    const std::string no_levels = asset_folder({{"screen/guanqia_config/model_001", "[boss]\n10\n[boss]\n"}});
    EXPECT_EQ(run({"--assets", no_levels}), GameHost::kExitFailed);
    EXPECT_TRUE(has(err_.str(), "lists no level")) << err_.str();
}

TEST_F(GameHostTest, AWritableFolderThatTakesNoFilesIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "as root, folder permissions do not stop writes";
    const std::string locked = dir_ + "/locked";
    fs::create_directories(locked);
    // Read and execute without write: the folder can still be entered and listed, so it passes as
    // an existing folder and the refusal has to come from trying to put a file in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(run({"--writable", locked}), GameHost::kExitFailed);
    EXPECT_TRUE(has(err_.str(), "writable folder " + locked + " does not take files")) << err_.str();
    EXPECT_EQ(game_application(), nullptr);
    // Write access is given back so that the folder can be worked in again. The checks above are
    // EXPECT, not ASSERT, so a failed one still reaches this line.
    fs::permissions(locked, fs::perms::owner_all);
}

// Calls parse directly instead of run, so the options can be compared field by field without
// starting a game. For each command line accepted here parse returns nullopt, which leaves the
// caller to go on.
TEST_F(GameHostTest, OptionsAreTypedAndTheLevelOptionsKeptForTheLevelPlayer) {
    const std::string moves = dir_ + "/moves.txt";
    // The file has to exist before parsing, because a missing moves file is refused as a usage
    // error. The folders a, w and pics below are not created, and parse takes their names as they
    // are.
    write_file(moves, "3,4 3,5\n");
    std::ostringstream out, err;
    GameHostOptions o;
    EXPECT_EQ(GameHost::parse({"--assets", "a", "--writable", "w", "--language", "zh", "--quiet", "--level", "3",
                               "--count", "2", "--seed", "0", "--moves", moves, "--tries", "4", "--png", "pics"},
                              o, out, err),
              std::nullopt)
        << err.str();
    EXPECT_FALSE(o.startup);
    EXPECT_EQ(o.assets, "a");
    EXPECT_EQ(o.writable, "w");
    EXPECT_EQ(o.language, "zh");
    EXPECT_TRUE(o.quiet);
    EXPECT_FALSE(o.engine_demo);
    EXPECT_EQ(o.play.level, 3);
    EXPECT_EQ(o.play.count, 2);
    // Seed 0 has to come back as an optional that holds 0. It is a real seed and must not be
    // confused with no seed given, which is nullopt further down.
    EXPECT_EQ(o.play.seed, std::optional<std::uint32_t>(0));
    EXPECT_EQ(o.play.moves_file, moves);
    EXPECT_EQ(o.play.tries, 4);
    EXPECT_EQ(o.play.png_dir, "pics");

    GameHostOptions startup;
    // --seconds is accepted here because --startup stands beside it; alone it is refused. A new
    // options object is used so that nothing from the parse before shows up in this one.
    EXPECT_EQ(GameHost::parse({"--startup", "--seconds", "0.5", "--quiet"}, startup, out, err), std::nullopt)
        << err.str();
    EXPECT_TRUE(startup.startup);
    EXPECT_DOUBLE_EQ(startup.seconds, 0.5);

    GameHostOptions defaults;
    // Uses the form with an equals sign and the largest seed, 4294967295 or 2^32 - 1, the
    // neighbour of the value refused in the table. The options left out then show their defaults.
    EXPECT_EQ(GameHost::parse({"--seed=4294967295"}, defaults, out, err), std::nullopt);
    EXPECT_EQ(defaults.play.seed, std::optional<std::uint32_t>(4294967295u));
    EXPECT_EQ(defaults.play.level, 1);
    EXPECT_EQ(defaults.play.count, 1);
    EXPECT_EQ(defaults.play.tries, 1);
    EXPECT_EQ(defaults.play.png_dir, "");
    EXPECT_FALSE(defaults.startup);
    // Other tests lean on this default: a --startup without --seconds is expected to stop after 3
    // s, while the home page is still loading.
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
    // Parses into the same object again, so the frame count given has to replace the 120 left by
    // the parse before.
    EXPECT_EQ(GameHost::parse({"--engine-demo", "30"}, demo, out, err), std::nullopt);
    EXPECT_EQ(demo.demo_frames, 30);
    // All six parses above share this stream, so one check at the end shows that none of them
    // complained.
    EXPECT_EQ(err.str(), "");
}

TEST_F(GameHostTest, HelpListsEveryOptionAndTheExitStatus) {
    EXPECT_EQ(run({"--help"}), GameHost::kExitOk);
    EXPECT_EQ(err_.str(), "");
    // The list is written by hand: an option added to the host is not checked here until its name
    // is added. The two status lines keep their leading spaces, which ties them to the indented
    // table of the help text.
    for (const char* part : {"Usage: game_host", "--seconds", "--assets", "--writable", "--language", "--quiet",
                             "--level", "--count", "--seed", "--moves", "--tries", "--png", "--startup",
                             "--engine-demo", "ROW,COL ROW,COL swaps two neighbours", "2026-01-01 00:00:00 UTC",
                             "  2  wrong usage", "  3  played, but some level did not reach a result"})
        EXPECT_TRUE(has(out_.str(), part)) << part << "\n" << out_.str();
    EXPECT_EQ(game_application(), nullptr);
}

// Compares two whole reports as text. That works as long as the report holds nothing that differs
// from run to run, which is why it describes the temporary folder in words and does not print its
// path.
TEST_F(GameHostTest, EachStartUpReportStartsFromAFreshWritableFolder) {
    ASSERT_EQ(run({"--startup"}), GameHost::kExitOk) << err_.str();
    // A copy is kept because out_ is read again after the second run.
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
    ASSERT_EQ(run({"--startup"}), GameHost::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), first);
}

TEST_F(GameHostTest, ANamedWritableFolderIsCreatedKeptAndItsSavedStateRead) {
    // Neither phone nor saves exists yet, so the host has to create both levels of the path.
    const std::string saves = dir_ + "/phone/saves";
    ASSERT_EQ(run({"--startup", "--writable", saves, "--language", "zh"}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "writable folder " + saves + "/: nothing saved in it yet")) << out_.str();
    EXPECT_TRUE(has(out_.str(), "language zh")) << out_.str();
    // An ASSERT, since the directory iterator further down would throw if the folder were missing.
    ASSERT_TRUE(fs::is_directory(saves));
    EXPECT_FALSE(fs::is_empty(saves));  // the game saved there, and the folder stays

    // Music switched off in the saved state: the next run reads it.
    write_file(fs::path(saves) / "ib_music", "false");
    // Counted at run time, after ib_music was written, so the test does not depend on how many
    // files the game saves. The iterator counts folders too, so the number agrees with the report
    // while every entry is a file.
    const std::size_t files = static_cast<std::size_t>(
        std::distance(fs::directory_iterator(saves), fs::directory_iterator()));
    as_a_new_process();
    ASSERT_EQ(run({"--startup", "--writable", saves}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "writable folder " + saves + "/: saved state read from it (" +
                                    std::to_string(files) + " files)"))
        << out_.str();
    // sound_on still being 1 shows that the edited file changed its own setting and no other.
    EXPECT_TRUE(has(out_.str(), "sound_on 1, music_on 0")) << out_.str();
}

TEST_F(GameHostTest, AQuietStartUpReportIsOneLine) {
    // Half a second gives 30 frames, so the clock advances by 1/60 s a frame. The whole output is
    // compared, and one extra line would fail the test.
    ASSERT_EQ(run({"--startup", "--quiet", "--seconds", "0.5"}), GameHost::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "game_host: 30 frames, clock at 0.500 s, scene \"scene_home\", level set 001 of 40 "
              "levels\n");
}

TEST_F(GameHostTest, TheHomePageLoadsThenShowsItsPlayButtonAndChecksTheLoginThreeTimes) {
    // 3 s: still preloading (59 sounds and 6 sheets take about 4 s), the play button hidden.
    ASSERT_EQ(run({"--startup"}), GameHost::kExitOk) << err_.str();
    // The three checks together place the run before the end of loading: the button is there but
    // hidden, no login was asked for, and the bar is short of 100%.
    EXPECT_TRUE(has(out_.str(), "Button \"button_play\" pos=(540,520) size=(420,180) hidden")) << out_.str();
    EXPECT_FALSE(has(out_.str(), "of_server_login")) << out_.str();
    EXPECT_FALSE(has(out_.str(), "LoadingBar \"loadingbar_percent\" pos=(350,40) size=(680,60) 100%")) << out_.str();

    // 11 s: ready for 7 s. The host's Java part has no user id, so each check asks for a login.
    as_a_new_process();
    // About 4 s of loading and 7 s of waiting make the 11 s. A change in loading time shifts how
    // many login checks fit in.
    ASSERT_EQ(run({"--startup", "--seconds", "11"}), GameHost::kExitOk) << err_.str();
    const std::string report = out_.str();
    // The line break after x3 and x1 makes the counts exact: without it, "x1" would also match x10
    // or x12.
    for (const char* part : {"Button \"button_play\" pos=(540,520) size=(420,180) picture=",
                             "Sprite \"sprite_loading_frame\" pos=(540,520) size=(700,80) hidden",
                             "LoadingBar \"loadingbar_percent\" pos=(350,40) size=(680,60) 100%",
                             "  of_server_login x3\n", "  of_input_age x1\n"})
        EXPECT_TRUE(has(report, part)) << part << "\n" << report;
}

TEST_F(GameHostTest, TheEngineDemoRunsAlone) {
    // 60 frames at the same 1/60 s step put the clock at 1.000 s.
    ASSERT_EQ(run({"--engine-demo", "60"}), GameHost::kExitOk) << err_.str();
    EXPECT_TRUE(has(out_.str(), "engine demo: 60 frames, clock at 1.000 s")) << out_.str();
    EXPECT_TRUE(has(out_.str(), "red arrived")) << out_.str();
    EXPECT_EQ(game_application(), nullptr);
}

}  // namespace
