// The hub's services: the sound throttle and the voice rule on the virtual clock, the
// language pass, texture purges, the event counters.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "events/Achievements.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/core/HubFixture.h"
#include "tests/core/JavaHubFixture.h"

namespace {

// Drives a fresh hub's sounds, language pass, texture purge, event counters, achievement claims
// and loading curtain, and checks what each leaves in the audio log, storage files, Java call log
// or node tree. Time is virtual: play_at sets the engine clock before it calls the hub, so gaps
// between sounds are exact and no test waits. The derived fixtures run the base SetUp first,
// because it makes the hub they work on. Those that build nodes let go of them before the base
// TearDown destroys the hub and resets the engine.
class HubServicesTest : public hubtest::HubTest {
protected:
    // Plays `path` at time t.
    void play_at(double t, const std::string& path) {
        eng::clock().set_now(t);
        hub->play_sound(path);
    }
    std::vector<std::string> played() const { return eng::audio().effect_paths(); }
};

// The path is the throttle's key, so b plays at 1.03 although a is held back at that same moment.
// Of the six requests four sound: a at 1.00, b at 1.03, a at 1.09 and a at 1.18.
TEST_F(HubServicesTest, SameSoundIsThrottledBy50Milliseconds) {
    play_at(1.00, "quillopaz_sound/a.mp3");
    play_at(1.03, "quillopaz_sound/a.mp3");  // 0.03 s later: skipped
    play_at(1.03, "quillopaz_sound/b.mp3");  // another path: played
    play_at(1.09, "quillopaz_sound/a.mp3");  // 0.09 s after the last play
    play_at(1.12, "quillopaz_sound/a.mp3");  // 0.03 s after it
    play_at(1.18, "quillopaz_sound/a.mp3");  // 0.09 s
    EXPECT_EQ(played(), (std::vector<std::string>{"quillopaz_sound/a.mp3", "quillopaz_sound/b.mp3",
                                                 "quillopaz_sound/a.mp3", "quillopaz_sound/a.mp3"}));
}

// A gap of 0.06 s lies just above the limit. The test keeps off the limit itself, where
// floating-point rounding of the difference could decide the result.
TEST_F(HubServicesTest, TwoPlaysSixtyMillisecondsApartBothPlay) {
    play_at(2.0, "s.mp3");
    play_at(2.06, "s.mp3");
    EXPECT_EQ(played().size(), 2u);
}

// A path with no record has to count as never played. If a missing time were read as 0, a clock at
// 0 would make the first sound look like a repeat, and the voice at 0.01 would fall inside the
// three-second gap.
TEST_F(HubServicesTest, AFirstSoundPlaysAtTheStartOfTheClock) {
    play_at(0.0, "s.mp3");
    play_at(0.01, "v/word/hello.mp3");
    EXPECT_EQ(played(), (std::vector<std::string>{"s.mp3", "v/word/hello.mp3"}));
}

TEST_F(HubServicesTest, EffectParameters) {
    play_at(5.0, "s.mp3");
    // Fatal on purpose: the next line takes a reference to element 0, which does not exist in an
    // empty list.
    ASSERT_EQ(eng::audio().effects().size(), 1u);
    const eng::Audio::Effect& e = eng::audio().effects()[0];
    EXPECT_FALSE(e.loop);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FLOAT_EQ(e.pan, 0.0f);
    EXPECT_FLOAT_EQ(e.gain, 1.0f);
    // The time is stored under the path as the clock gave it. Indexing the map adds a zero for an
    // absent key, so a play that was not recorded would show up here as 0 instead of 5.
    EXPECT_DOUBLE_EQ(hub->sound_times["s.mp3"], 5.0);
}

// A path with /word/ in it is a voice, and different voices share one waiting time. The skipped
// request at 12.0 does not restart the wait: 13.5 is only 1.5 s after it, but 3.5 s after the
// voice that sounded at 10.0, so it plays.
TEST_F(HubServicesTest, VoicesAreSpacedByThreeSecondsAsAGroup) {
    play_at(10.0, "quillopaz_sound/word/great.mp3");
    play_at(12.0, "quillopaz_sound/word/good.mp3");   // 2 s after a voice: skipped
    play_at(12.0, "quillopaz_sound/pop.mp3");         // not a voice: played
    play_at(13.5, "quillopaz_sound/word/super.mp3");  // 3.5 s after the first voice
    play_at(13.51, "quillopaz_sound/word/super.mp3"); // the group key holds it back
    EXPECT_EQ(played(), (std::vector<std::string>{"quillopaz_sound/word/great.mp3",
                                                 "quillopaz_sound/pop.mp3",
                                                 "quillopaz_sound/word/super.mp3"}));
    // A voice is recorded only under the group key.
    EXPECT_EQ(hub->sound_times.count("quillopaz_sound/word/great.mp3"), 0u);
    EXPECT_DOUBLE_EQ(hub->sound_times["/word/"], 13.5);
}

// A muted request must leave no time behind, or a sound asked for right after switching sound back
// on could be held back by one nobody heard.
TEST_F(HubServicesTest, SoundOffPlaysNothing) {
    hub->sound_on = false;
    play_at(1.0, "s.mp3");
    play_at(2.0, "x/word/y.mp3");
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(hub->sound_times.empty());
}

// ---- language ----

class LanguagePassTest : public HubServicesTest {
protected:
    void SetUp() override {
        HubServicesTest::SetUp();
        root = eng::Node::make();
        root->set_name("root_en");  // the root itself takes part
        title_zh = named(root, "title_zh");
        title_en = named(root, "title_en");
        short_zh = named(root, "zh");     // two characters: left alone
        bare = named(root, "_zh");        // three characters: left alone
        deep_en = named(short_zh, "label_en");
        deep_zh = named(named(title_en, "box"), "x_zh");
        upper = named(root, "title_ZH");  // case matters
        // Everything starts shown except title_zh, so the Chinese pass has to work both ways: it
        // must show title_zh and hide title_en.
        for (eng::Node* n : {title_zh, title_en, short_zh, bare, deep_en, deep_zh, upper})
            n->set_visible(n == title_zh ? false : true);
        short_zh->set_visible(false);
        // The test's own reference keeps the tree alive until TearDown gives it back. The children
        // are held by their parents, so the raw pointers stay good as long as the root does.
        root->retain();
    }
    void TearDown() override {
        root->release();
        HubServicesTest::TearDown();
    }
    static eng::Node* named(eng::Node* parent, const char* name) {
        eng::Node* n = eng::Node::make();
        n->set_name(name);
        parent->add_child(n);
        return n;
    }
    eng::Node *root, *title_zh, *title_en, *short_zh, *bare, *deep_en, *deep_zh, *upper;
};

// The rule goes by the end of the name: _en is shown and _zh hidden. A node whose name is too
// short keeps its state, yet the walk still goes below it, which is how deep_en under "zh" is
// reached.
TEST_F(LanguagePassTest, English) {
    hub->language = "en";
    hub->of_set_ui_by_country(root);
    EXPECT_TRUE(root->visible());
    EXPECT_FALSE(title_zh->visible());
    EXPECT_TRUE(title_en->visible());
    EXPECT_FALSE(short_zh->visible());  // untouched
    EXPECT_TRUE(bare->visible());       // untouched
    EXPECT_TRUE(deep_en->visible());    // children of an untouched node still pass
    EXPECT_FALSE(deep_zh->visible());
    EXPECT_TRUE(upper->visible());
}

// The root is hidden because its own name ends in _en, but that does not stop the walk: title_zh
// below it is still switched on.
TEST_F(LanguagePassTest, Chinese) {
    hub->language = "zh";
    hub->of_set_ui_by_country(root);
    EXPECT_FALSE(root->visible());
    EXPECT_TRUE(title_zh->visible());
    EXPECT_FALSE(title_en->visible());
    EXPECT_FALSE(deep_en->visible());
    EXPECT_TRUE(deep_zh->visible());
    EXPECT_TRUE(bare->visible());
}

TEST_F(LanguagePassTest, AnyOtherLanguageCountsAsNotChinese) {
    hub->language = "fr";
    hub->of_set_ui_by_country(root);
    EXPECT_FALSE(title_zh->visible());
    EXPECT_TRUE(title_en->visible());
    hub->of_set_ui_by_country(nullptr);  // nothing to do
}

// ---- textures ----

TEST_F(HubServicesTest, RemovesChildrenAndUnusedTextures) {
    eng::Image image;
    image.reset(4, 4);
    eng::textures().add_image(image, "unused_texture");
    eng::Texture* kept = eng::textures().add_image(image, "kept_texture");
    // The sprite holds a reference to its texture, and this pointer holds the sprite. That makes
    // kept_texture count as used although the sprite is in no scene.
    eng::RefPtr<eng::Sprite> holder = eng::Sprite::make_with_texture(kept);
    eng::RefPtr<eng::Node> node = eng::Node::make();
    node->add_child(eng::Node::make());
    node->add_child(eng::Node::make());
    // The pool's pending references have to go first, since a texture still counted there would
    // look used and outlive the purge.
    eng::pool::drain();  // as at the end of a frame
    hub->of_remove_all_unsed_texture2d(node.get());
    EXPECT_EQ(node->child_count(), 0u);
    EXPECT_FALSE(eng::textures().has("unused_texture"));
    EXPECT_TRUE(eng::textures().has("kept_texture"));
    hub->of_remove_all_unsed_texture2d(nullptr);
}

// ---- event counters ----

TEST_F(HubServicesTest, AdjustEventCountsAndTracks) {
    // Each event has a count file of its own, named by a fixed prefix followed by the event's
    // name.
    const std::string file = "_mmm_sss_file_xxx_1348n_video_time";
    for (int i = 1; i <= 3; ++i) hub->of_adjust_event_time("n_video_time");
    EXPECT_EQ(read_storage(file), "3");
    std::vector<std::string> functions;
    // Other kinds of record may go through the same Java function, so only those marked
    // function_event are collected.
    for (const auto& call : java->calls_of("of_satcic_norrel_track")) {
        if (javatest::record_value(call.text, "u_event") == "function_event")
            functions.push_back(javatest::record_value(call.text, "u_function"));
    }
    // The name sent carries the count after it was raised, so the first call reports _1 and the
    // third _3, the number the file ends with.
    EXPECT_EQ(functions, (std::vector<std::string>{"n_video_time_1", "n_video_time_2", "n_video_time_3"}));
}

// A negative or unreadable count is taken as 0 before the step, so -4 becomes 1 and not -3. The
// largest 64-bit value stays where it is, because adding one would overflow.
TEST_F(HubServicesTest, AdjustEventRestartsFromANegativeOrDamagedCount) {
    const std::string file = "_mmm_sss_file_xxx_1348n_x";
    write_storage(file, "-4");
    hub->of_adjust_event_time("n_x");
    EXPECT_EQ(read_storage(file), "1");
    write_storage(file, "junk");
    hub->of_adjust_event_time("n_x");
    EXPECT_EQ(read_storage(file), "1");
    write_storage(file, "9223372036854775807");
    hub->of_adjust_event_time("n_x");
    EXPECT_EQ(read_storage(file), "9223372036854775807");
}

TEST_F(HubServicesTest, TrackFunction) {
    hub->of_track_function("n_open_album");
    ASSERT_EQ(java->count("of_satcic_norrel_track"), 1u);
    const std::string record = java->last("of_satcic_norrel_track").text;
    EXPECT_EQ(javatest::record_value(record, "u_event"), "function_event");
    EXPECT_EQ(javatest::record_value(record, "u_function"), "n_open_album");
}

// ---- achievement claim ----

class ClaimTest : public HubServicesTest {
protected:
    void SetUp() override {
        HubServicesTest::SetUp();
        hub->achievements->of_load_all(1);
        // These checks guard what the tests below index and rely on. A fatal failure in SetUp
        // keeps the test body from running, so an empty list is never indexed there.
        ASSERT_FALSE(hub->achievements->star.empty());
        ASSERT_EQ(hub->achievements->star[0].item, "giftbag1");
        ASSERT_FALSE(hub->achievements->succ_box.empty());
        items().coins = 100;
        items().lives = 5;
    }
    PlayerItems& items() { return *hub->player_items; }
    // The booster's name must be one the holdings know, as the result is used without a null
    // check.
    std::int64_t owned(const char* booster) { return items().of_get_magic(booster)->count; }
};

// The pack adds 300 coins, three "same" and three "hammer", and puts role4 on. The bomb count is
// compared too, to show that the other booster is not touched.
TEST_F(ClaimTest, GiftBagPaysItsFixedPack) {
    const std::int64_t same = owned("same"), hammer = owned("hammer"), bomb = owned("bomb");
    hub->of_claim_achievement(&hub->achievements->star[0]);
    EXPECT_EQ(items().coins, 400);
    EXPECT_EQ(owned("same"), same + 3);
    EXPECT_EQ(owned("hammer"), hammer + 3);
    EXPECT_EQ(owned("bomb"), bomb);
    EXPECT_EQ(items().current_role, "role4");
    // The roles are one text with a comma on both sides of a name. Searching with both commas
    // keeps a longer name such as role40 from matching.
    EXPECT_NE(items().roles.find(",role4,"), std::string::npos);
    EXPECT_TRUE(hub->achievements->star[0].claimed);
    // Both the holdings and the claimed flag are saved.
    PlayerItems reread;
    // A second object filled from storage shows what was really saved, whereas the hub's own
    // object would show only what is in memory.
    reread.of_load();
    EXPECT_EQ(reread.coins, 400);
    EXPECT_EQ(reread.current_role, "role4");
    hub->achievements->of_load_all(1);
    EXPECT_TRUE(hub->achievements->star[0].claimed);
}

// Each balance would pass the limit in its own way: coins by 200 (300 added with 100 left), "same"
// by 2, and "hammer" is already full. The step still counts as claimed.
TEST_F(ClaimTest, GiftBagSaturatesBalancesAtTheirLimit) {
    // A damaged holdings file can hold any balance; the pack must not overflow it.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    items().coins = kMax - 100;
    items().of_get_magic("same")->count = kMax - 1;
    items().of_get_magic("hammer")->count = kMax;
    hub->of_claim_achievement(&hub->achievements->star[0]);
    EXPECT_EQ(items().coins, kMax);
    EXPECT_EQ(owned("same"), kMax);
    EXPECT_EQ(owned("hammer"), kMax);
    EXPECT_TRUE(hub->achievements->star[0].claimed);
}

// The award text is a kind and an amount, so "coin_little,30" turns 100 coins into 130. The role
// stays as it was, unlike with the gift bag.
TEST_F(ClaimTest, AnyOtherStepPaysItsAwardText) {
    Achievement& step = hub->achievements->succ_box[0];
    ASSERT_EQ(step.reward, "coin_little,30");
    hub->of_claim_achievement(&step);
    EXPECT_EQ(items().coins, 130);
    EXPECT_EQ(items().current_role, "role1");
    EXPECT_TRUE(step.claimed);
}

// The claimed flag stops the second payment, and it is saved, so it also holds after the lists are
// loaded again. The gift bag then pays once as well: 130 + 300 = 430.
TEST_F(ClaimTest, AStepIsPaidOnce) {
    hub->of_claim_achievement(&hub->achievements->succ_box[0]);
    hub->of_claim_achievement(&hub->achievements->succ_box[0]);
    EXPECT_EQ(items().coins, 130);
    // Also after a reload, looked up afresh by list and index.
    hub->achievements->of_load_all(1);
    hub->of_claim_achievement("succ_box", 0);
    EXPECT_EQ(items().coins, 130);
    hub->of_claim_achievement("star", 0);
    hub->of_claim_achievement("star", 0);
    EXPECT_EQ(items().coins, 430);
}

// A null step, an index past the end and an unknown list name must each pay nothing and not crash.
TEST_F(ClaimTest, NothingForNoStep) {
    hub->of_claim_achievement(nullptr);
    hub->of_claim_achievement("succ_box", 999);
    hub->of_claim_achievement("nolist", 0);
    EXPECT_EQ(items().coins, 100);
}

// The award here is coins, so the two lives come from time alone: 1800 s have passed at 900 s a
// life, and 3 + 2 = 5.
TEST_F(ClaimTest, LivesAreRefilledByTimeBeforeTheSave) {
    eng::clock().set_wall_seconds(1800000000);
    items().lives = 3;
    items().life_timer_start = 1800000000 - 2 * 900;  // two refill periods have passed
    hub->of_claim_achievement(&hub->achievements->succ_box[0]);
    EXPECT_EQ(items().lives, 5);
}

// ---- loading curtain ----

class LoadingLayerTest : public HubServicesTest {
protected:
    void SetUp() override {
        HubServicesTest::SetUp();
        // The third tip starts hidden, so a test that picks it proves that the hub shows it. The
        // timeline is 110 frames long to cover both ranges the tests ask about.
        write_asset("csb/tessarune_ui_2021/node_loading_help.csb.json", R"({"size": [1080, 1920],
          "root": {"kind": "Node", "name": "node_loading_help", "children": [
            {"kind": "Node", "name": "sp_loading_help0"}, {"kind": "Node", "name": "sp_loading_help1"},
            {"kind": "Node", "name": "sp_loading_help2", "visible": false},
            {"kind": "Node", "name": "label_tip_zh"}, {"kind": "Node", "name": "label_tip_en"}]},
          "timeline": {"length": 110}})");
        set_screen(540, 960);
        // Set by hand because this fixture does not run the start-up that works it out: 540 / 1080
        // = 0.5.
        hub->ui_scale = 0.5f;
        scene = eng::Scene::make();
        eng::director().run_with_scene(scene);
        eng::clock().set_now(20);
    }
    void TearDown() override {
        // The scene goes while the hub still exists; the base TearDown destroys the hub before it
        // resets the engine.
        eng::reset_engine();
        HubServicesTest::TearDown();
    }
    std::vector<std::string> shown_tips(eng::Node* curtain) {
        std::vector<std::string> out;
        for (const char* tip : {"sp_loading_help0", "sp_loading_help1", "sp_loading_help2"})
            if (TUI::of_find_by_name(curtain, tip)->visible()) out.push_back(tip);
        return out;
    }
    static eng::ui::Timeline* timeline_of(eng::Node* n) {
        for (eng::Action* a : n->running_actions())
            if (auto* t = dynamic_cast<eng::ui::Timeline*>(a)) return t;
        return nullptr;
    }
    eng::Scene* scene = nullptr;
};

// One scripted draw picks the tip, and the result fits the remainder by three: 5 gives 2 here, and
// 4 gives 1 in the first-curtain test. The earlier tip is replaced, and frames 0 to 50 are played.
TEST_F(LoadingLayerTest, ModeOneChoosesATipAndCloses) {
    eng::ScriptedRandom r{5};
    hub->loading_tip = "sp_loading_help0";
    eng::Node* curtain = hub->of_play_loading_layer(scene, 1);
    EXPECT_EQ(r.used(), 1u);
    EXPECT_EQ(r.overruns(), 0u);
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(hub->loading_tip, "sp_loading_help2");
    EXPECT_EQ(shown_tips(curtain), (std::vector<std::string>{"sp_loading_help2"}));
    EXPECT_EQ(curtain->parent(), scene);
    EXPECT_EQ(curtain->local_z(), 2000);
    EXPECT_FLOAT_EQ(curtain->scale(), 0.5f);
    EXPECT_EQ(curtain->position(), (eng::Vec2{0, 0}));  // 1080 x 1920 at 0.5 fills 540 x 960
    // The language pass ran over the curtain.
    EXPECT_FALSE(TUI::of_find_by_name(curtain, "label_tip_zh")->visible());
    EXPECT_TRUE(TUI::of_find_by_name(curtain, "label_tip_en")->visible());
    ASSERT_NE(timeline_of(curtain), nullptr);
    EXPECT_EQ(timeline_of(curtain)->start_frame(), 0);
    EXPECT_EQ(timeline_of(curtain)->end_frame(), 50);
    EXPECT_EQ(played(), (std::vector<std::string>{"music/sound_ui_leaf_open.mp3"}));
}

// With a tip already stored nothing is drawn, so an opening curtain shows the same tip as the
// closing one before it. Opening uses frames 60 to 110.
TEST_F(LoadingLayerTest, OtherModesKeepTheTipAndOpen) {
    eng::ScriptedRandom r{};
    hub->loading_tip = "sp_loading_help1";
    eng::Node* curtain = hub->of_play_loading_layer(scene, 2);
    EXPECT_EQ(r.used(), 0u);
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(shown_tips(curtain), (std::vector<std::string>{"sp_loading_help1"}));
    EXPECT_EQ(timeline_of(curtain)->start_frame(), 60);
    EXPECT_EQ(timeline_of(curtain)->end_frame(), 110);
}

// A new hub has no stored tip to keep, so even mode 2 has to draw one.
TEST_F(LoadingLayerTest, AFirstCurtainChoosesATipInAnyMode) {
    eng::ScriptedRandom r{4};
    hub->of_play_loading_layer(scene, 2);
    EXPECT_EQ(hub->loading_tip, "sp_loading_help1");
    EXPECT_EQ(r.remaining(), 0u);
}

TEST_F(LoadingLayerTest, TheCurtainRemovesItselfAfterFiveSeconds) {
    // The counted pointer keeps the node alive once the scene drops it, so its parent can still be
    // read. The clock starts at 20, which puts the removal between 24.9 and 25.1.
    eng::RefPtr<eng::Node> curtain = hub->of_play_loading_layer(scene, 1);
    ASSERT_TRUE(curtain);
    eng::director().step_to(24.9);
    EXPECT_EQ(curtain->parent(), scene);
    eng::director().step_to(25.1);
    EXPECT_EQ(curtain->parent(), nullptr);
}

// Callers must expect null when the layout cannot be found; the scene is then left as it was.
TEST_F(LoadingLayerTest, NoCurtainWithoutItsLayout) {
    eng::files::set_asset_roots({assets_ + "/nothing"});
    EXPECT_EQ(hub->of_play_loading_layer(scene, 1), nullptr);
    EXPECT_EQ(scene->child_count(), 0u);
}

}  // namespace
