// Property lists, sprite sheets, pictures and the caches, audio and the application host.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyList.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "tests/support/TestEnv.h"

namespace {

// Gives each test a temporary writable folder and a freshly reset engine, since caches, director
// and clock are shared between tests. The folder is set up before the engine and taken down after
// it, and log echo is off in between.
class ResourcesTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::reset_engine();
        eng::set_log_echo(false);
    }
    void TearDown() override {
        eng::reset_engine();
        eng::set_log_echo(true);
        TempWritableTest::TearDown();
    }
    std::string write_png(const std::string& name, int w, int h) {
        eng::Image img;
        img.reset(w, h, {255, 0, 0, 255});
        std::string path = writable_file(name);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(img.save_png(path));
        return path;
    }
};

// A sheet with two frames. The red one is trimmed, 60x62 cut from a 64x64 source; the blue one is
// rotated and leaves out offset and sourceSize, so it also covers a frame without those keys. The
// texture is named without a folder, so the test writes it beside the list.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>gem_red.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{60,62}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{64,64}</string>
    </dict>
    <key>gem_blue.png</key>
    <dict>
      <key>frame</key><string>{{64,0},{30,40}}</string>
      <key>rotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>gems.png</string>
  </dict>
</dict>
</plist>)";

TEST(PropertyList, ReadsEveryElementKind) {
    eng::Value v = eng::plist::parse(R"(<plist><dict>
        <key>n</key><integer>-12</integer><key>r</key><real>2.5</real>
        <key>t</key><true/><key>f</key><false/><key>s</key><string>a &amp; b</string>
        <key>list</key><array><integer>1</integer><dict><key>k</key><string>v</string></dict></array>
        <key>dangling</key></dict></plist>)");
    ASSERT_TRUE(v.is_dict());
    EXPECT_EQ(v["n"].as_int(), -12);
    EXPECT_DOUBLE_EQ(v["r"].as_double(), 2.5);
    EXPECT_TRUE(v["t"].as_bool());
    // Passes true as the fallback to show that a stored false wins over it.
    EXPECT_FALSE(v["f"].as_bool(true));
    EXPECT_EQ(v["s"].as_string(), "a & b");
    EXPECT_EQ(v["list"].as_list().size(), 2u);
    EXPECT_EQ(v["list"].as_list()[1]["k"].as_string(), "v");
    // A key with no value after it reads as null, and so does a lookup inside a missing entry, so
    // callers can chain lookups without checking every level.
    EXPECT_TRUE(v["dangling"].is_null());
    EXPECT_TRUE(v["missing"]["deeper"].is_null());
    // Round trip through the writer.
    eng::Value back = eng::plist::parse(eng::plist::write(v));
    EXPECT_EQ(back["list"].as_list()[1]["k"].as_string(), "v");
    EXPECT_EQ(back["n"].as_int(), -12);
}

TEST(PropertyList, MalformedOrHostileInputGivesNothing) {
    for (const char* text : {"", "<plist>", "not xml at all", "<plist><dict><key>a</key>",
                             "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                             "<plist><dict><key>a</key><string>&x;</string></dict></plist>"}) {
        eng::ValueMap m = eng::plist::parse_dict(text);
        // Two outcomes pass: no dictionary at all, or one whose entry is empty. For the external
        // entity this means that no text from the named file may turn up in the value.
        EXPECT_TRUE(m.empty() || eng::value_at(m, "a").as_string().empty()) << text;
    }
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    // Two hundred nested arrays must still parse to a list; the check looks at the outermost one
    // only.
    EXPECT_TRUE(eng::plist::parse("<plist>" + deep + "</plist>").is_list());
}

// Writes picture and list into the same folder, loads the sheet, and follows one frame from the
// cache into a sprite.
TEST_F(ResourcesTest, ASheetAddsItsFramesAndSpritesTakeTheUntrimmedSize) {
    write_png("gems.png", 128, 64);
    ASSERT_TRUE(eng::files::write_atomic(writable_file("gems.plist"), kSheet));
    EXPECT_EQ(eng::sprite_frames().add_sheet(writable_file("gems.plist")), 2);
    EXPECT_TRUE(eng::sprite_frames().has_frame("gem_red.png"));
    eng::SpriteFrame* red = eng::sprite_frames().frame("gem_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->rect(), (eng::Rect{2, 4, 60, 62}));
    EXPECT_EQ(red->offset(), (eng::Vec2{1, -1}));
    ASSERT_NE(red->texture(), nullptr);
    EXPECT_EQ(red->texture()->size(), (eng::Size{128, 64}));
    EXPECT_TRUE(eng::sprite_frames().frame("gem_blue.png")->rotated());

    eng::Sprite* s = eng::Sprite::make_with_frame_name("gem_red.png");
    ASSERT_NE(s, nullptr);
    // The sprite takes the 64x64 source size, not the 60x62 cut, so trimming a picture does not
    // change a layout.
    EXPECT_EQ(s->content_size(), (eng::Size{64, 64}));
    EXPECT_EQ(s->frame_name(), "gem_red.png");
    EXPECT_TRUE(s->file_name().empty());
    EXPECT_EQ(eng::Sprite::make_with_frame_name("gem_green.png"), nullptr);

    eng::sprite_frames().remove_sheet(writable_file("gems.plist"));
    EXPECT_FALSE(eng::sprite_frames().has_frame("gem_blue.png"));
}

TEST_F(ResourcesTest, PicturesDecodeThroughTheCacheAndUnusedOnesAreDropped) {
    std::string a = write_png("a.png", 16, 8);
    std::string b = write_png("b.png", 4, 4);
    eng::Sprite* sa = eng::Sprite::make_with_file(a);
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(sa->content_size(), (eng::Size{16, 8}));
    EXPECT_EQ(sa->file_name(), a);
    // Must be taken before the pool is drained. It keeps the sprite alive, the sprite keeps its
    // texture in use, and so picture a survives remove_unused() while b, which no sprite uses, is
    // dropped.
    eng::RefPtr<eng::Sprite> keep(sa);
    ASSERT_NE(eng::textures().add_image(b), nullptr);
    EXPECT_EQ(eng::textures().size(), 2u);
    eng::pool::drain();
    eng::textures().remove_unused();
    EXPECT_TRUE(eng::textures().has(a));
    EXPECT_FALSE(eng::textures().has(b));

    EXPECT_EQ(eng::Sprite::make_with_file("pic/none.png"), nullptr);
    // Begins with a correct PNG signature, so a check of the first bytes alone would accept it;
    // the decoder has to fail on what follows.
    ASSERT_TRUE(eng::files::write_atomic(writable_file("bad.png"), "\x89PNG\r\n\x1a\nbroken"));
    EXPECT_EQ(eng::textures().add_image(writable_file("bad.png")), nullptr);
    eng::Image img;
    EXPECT_FALSE(img.load_file(writable_file("bad.png")));
}

TEST_F(ResourcesTest, StandInsLetTheGameRunWithoutItsArt) {
    // The two caches have separate switches and sizes: a missing frame becomes 128x128, a missing
    // picture 32x32.
    eng::sprite_frames().set_stand_ins(true, {128, 128});
    eng::textures().set_stand_ins(true, {32, 32});
    eng::Sprite* s = eng::Sprite::make_with_frame_name("batch_back_128.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->content_size(), (eng::Size{128, 128}));
    eng::Sprite* f = eng::Sprite::make_with_file("pic/tov/not_shipped_256.png");  // no such picture
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->texture()->stand_in());
}

TEST(Audio, RecordsEffectsAndMusic) {
    // This is a plain TEST without the fixture, so it clears the shared audio state itself, before
    // and after.
    eng::audio().reset();
    unsigned id = eng::audio().play_effect("quillopaz_sound/sound_land.mp3", false, 1.2f, 0, 0.5f);
    eng::audio().play_music("quillopaz_sound/music_menu.mp3");
    eng::audio().pause_music();
    EXPECT_FALSE(eng::audio().is_music_playing());
    eng::audio().resume_music();
    EXPECT_TRUE(eng::audio().is_music_playing());
    eng::audio().stop_effect(id);
    // The stopped effect is still listed: effects() is a record of what was played, not of what is
    // sounding now.
    ASSERT_EQ(eng::audio().effects().size(), 1u);
    EXPECT_FLOAT_EQ(eng::audio().effects()[0].pitch, 1.2f);
    EXPECT_EQ(eng::audio().music_log(),
              (std::vector<std::string>{"play:quillopaz_sound/music_menu.mp3", "pause", "resume"}));
    eng::audio().reset();
}

class DemoApp : public eng::Application {
public:
    bool on_launch_finished() override {
        // Makes a view only if the director has none, so one that was set earlier would be kept.
        if (!eng::director().view()) eng::director().set_view(eng::GLView::make("My Game"));
        eng::director().set_animation_interval(1.0 / 60);
        eng::director().run_with_scene(eng::Scene::make());
        return true;
    }
    void on_entered_background() override { eng::director().stop_animation(); eng::audio().pause_music(); }
    void on_will_enter_foreground() override { eng::director().start_animation(); ++returns; }
    int returns = 0;
};

TEST_F(ResourcesTest, TheHostLaunchesTheAppAndRunsItsFramesOnTheClock) {
    DemoApp app;
    EXPECT_EQ(eng::Application::instance(), &app);
    // Sixty frames at the 1/60 second interval set at launch bring the clock to 1.0. The tolerance
    // below is needed because 1/60 has no exact binary value.
    EXPECT_EQ(eng::run_application(app, 60), 0);
    EXPECT_EQ(eng::director().view()->title(), "My Game");
    EXPECT_NEAR(eng::clock().now(), 1.0, 1e-9);
    EXPECT_EQ(eng::director().frame_count(), 60u);
    // Reaches the director through the app's own handler, which stops the animation; the
    // foreground call starts it again and counts the return.
    eng::enter_background(app);
    EXPECT_FALSE(eng::director().animating());
    eng::enter_foreground(app);
    EXPECT_TRUE(eng::director().animating());
    EXPECT_EQ(app.returns, 1);
    eng::log("main", "launched %d", 1);
    // Lines are still recorded with echo off, as the tag, a colon and the formatted text.
    EXPECT_EQ(eng::log_lines().back(), "main: launched 1");
}

}  // namespace
