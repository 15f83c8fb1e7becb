// UI helpers: finding by name, visibility, sprites, sheets and scrambled pictures, the grey
// shader, particle systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TUI.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/core/HubFixture.h"

namespace {

// Tries the TUI helpers on small node trees built by hand, on pictures encoded on the spot and on
// layouts written as text into the test's asset folder. A node made by named() hangs under its
// parent, or stays loose when the parent is null. TUITest keeps a root node alive for the length
// of a test, and the fixtures for buttons and layouts build on it. The layout fixture also puts
// that root under a running scene and moves the director's time by hand, so that timelines reach
// their last frames without real waiting.
eng::Node* named(eng::Node* parent, const std::string& name, int z = 0) {
    eng::Node* n = eng::Node::make();
    n->set_name(name);
    if (parent) parent->add_child(n, z);
    return n;
}

// The base set-up runs before the root is made, and the root is given back before the base
// teardown. Derived fixtures must keep this nesting: their own set-up comes after TUITest::SetUp
// and their teardown ends with TUITest::TearDown.
class TUITest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        root = named(nullptr, "root");
        // The root has no parent that would keep it alive, so the fixture takes a reference of its
        // own. TearDown gives back exactly this one, and a test must not release it.
        root->retain();
    }
    void TearDown() override {
        root->release();
        HubTest::TearDown();
    }

    // PNG bytes of a w x h picture.
    static std::vector<std::uint8_t> png(int w, int h) {
        // One opaque colour is enough, since the tests look at the size of a decoded picture and
        // not at its pixels. The expectation below records a failed encoding but does not stop the
        // test.
        eng::Image image;
        image.reset(w, h, {10, 20, 30, 255});
        std::vector<std::uint8_t> out;
        EXPECT_TRUE(image.encode_png(out));
        return out;
    }
    void write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        write_asset(name, std::string(bytes.begin(), bytes.end()));
    }
    // A sheet with a single 8 x 8 frame at the origin, so it fits a picture made by png(8, 8). The
    // metadata names no picture; the tests lay one beside the sheet under the same base name.
    static std::string sheet(const std::string& frame) {
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>)" + frame + R"(</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)";
    }

    eng::Node* root = nullptr;
};

// ---- finding ----

TEST_F(TUITest, FindByNameIsDepthFirstPreOrder) {
    // Both nodes called "target" are below the root, one three levels down and one directly under
    // it. A breadth-first search would return the direct child, so getting the deep one proves
    // that a child's whole subtree is searched before the next child.
    eng::Node* a = named(root, "a", 0);
    eng::Node* deep = named(named(a, "a1"), "target");  // deep in the first child
    named(root, "target", 1);                           // a later direct child
    EXPECT_EQ(TUI::of_find_by_name(root, "target"), deep);
    // The starting node is itself a candidate, not just its descendants.
    EXPECT_EQ(TUI::of_find_by_name(root, "root"), root);
    EXPECT_EQ(TUI::of_find_by_name(root, "none"), nullptr);
    EXPECT_EQ(TUI::of_find_by_name(nullptr, "root"), nullptr);
    EXPECT_EQ(TUI::of_find_by_name(root, "targe"), nullptr);  // exact names only
}

TEST_F(TUITest, FindByNameFollowsTheChildOrderByZ) {
    // Made loose so that it can join the root after "holder". With z -1 against 5 it still sorts
    // first; a search in the order of adding would find the other "x" inside the holder.
    eng::Node* late_low = named(nullptr, "x");
    eng::Node* early_high = named(root, "holder", 5);
    named(early_high, "x");
    root->add_child(late_low, -1);  // added later but drawn first
    EXPECT_EQ(TUI::of_find_by_name(root, "x"), late_low);
}

TEST_F(TUITest, VisibilityHelpers) {
    eng::Node* panel = named(root, "panel");
    eng::Node* c1 = named(panel, "c1");
    eng::Node* c2 = named(panel, "c2");
    eng::Node* grand = named(c1, "grand");
    // Only the direct children are switched off. The panel keeps its own flag, and so does the
    // grandchild, whose visible() stays true although its parent is now hidden.
    TUI::of_hide_allchildren(root, "panel");
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(c1->visible());
    EXPECT_FALSE(c2->visible());
    EXPECT_TRUE(grand->visible());
    // An unknown name must pass without effect; there is no result to check.
    TUI::of_hide_allchildren(root, "missing");

    // The node found is returned, so a caller can go on working with it; with no match the result
    // is null and nothing changes.
    EXPECT_EQ(TUI::of_find_by_name_set_visible(root, "c2", true), c2);
    EXPECT_TRUE(c2->visible());
    EXPECT_EQ(TUI::of_find_by_name_set_visible(root, "nobody", true), nullptr);
    TUI::of_node_set_visible(c1, true);
    EXPECT_TRUE(c1->visible());
    TUI::of_node_set_visible(nullptr, true);
}

// ---- sprites ----

TEST_F(TUITest, SpritesByRectFillTheRect) {
    write_bytes("pic/box.png", png(20, 10));
    // The sprite sits at the middle of the rect and is stretched to fill it: x = 100 + 40 / 2 =
    // 120 and y = 200 + 30 / 2 = 215, while the 20 x 10 picture gets the scales 40 / 20 = 2 and 30
    // / 10 = 3.
    eng::Sprite* s = TUI::of_create_sprite_by_rect(root, {100, 200, 40, 30}, "pic/box.png", 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parent(), root);
    EXPECT_EQ(s->local_z(), 3);
    EXPECT_FLOAT_EQ(s->x(), 120);
    EXPECT_FLOAT_EQ(s->y(), 215);
    EXPECT_FLOAT_EQ(s->scale_x(), 2.0f);
    EXPECT_FLOAT_EQ(s->scale_y(), 3.0f);

    // The frame is registered with a size alone, no picture file. Filling 100 x 100 from 50 x 25
    // gives 2 and 4: each axis is scaled by itself and the proportions are not kept.
    eng::sprite_frames().add_frame("gem.png", {50, 25});
    eng::Sprite* f = TUI::of_create_sprite_by_rect_frame(root, {0, 0, 100, 100}, "gem.png", 1);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->scale_x(), 2.0f);
    EXPECT_FLOAT_EQ(f->scale_y(), 4.0f);
    EXPECT_EQ(f->frame_name(), "gem.png");
}

TEST_F(TUITest, SpritesByPosition) {
    write_bytes("pic/box.png", png(20, 10));
    eng::sprite_frames().add_frame("gem.png", {50, 25});
    eng::Sprite* a = TUI::of_create_sprite_by_position(root, 5, 6, "pic/box.png", 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->position(), (eng::Vec2{5, 6}));
    EXPECT_FLOAT_EQ(a->scale(), 1.0f);
    // The two extra numbers are the wanted size, not scales: 40 / 20 = 2 across and 40 / 10 = 4
    // up.
    eng::Sprite* b = TUI::of_create_sprite_by_position(root, 5, 6, 40, 40, "pic/box.png", 2);
    EXPECT_FLOAT_EQ(b->scale_x(), 2.0f);
    EXPECT_FLOAT_EQ(b->scale_y(), 4.0f);
    eng::Sprite* c = TUI::of_create_sprite_by_position_frame(root, 1, 2, "gem.png", 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frame_name(), "gem.png");
    eng::Sprite* d = TUI::of_create_sprite_by_position_frame(root, 1, 2, 25, 25, "gem.png", 0);
    EXPECT_FLOAT_EQ(d->scale_x(), 0.5f);
    // One child for each of the four calls: the helpers attach what they create, so a caller must
    // not add it again.
    EXPECT_EQ(root->child_count(), 4u);
}

TEST_F(TUITest, MissingPicturesMakeNoSprite) {
    EXPECT_EQ(TUI::of_create_sprite_by_rect(root, {0, 0, 10, 10}, "pic/none.png", 0), nullptr);
    EXPECT_EQ(TUI::of_create_sprite_by_rect_frame(root, {0, 0, 10, 10}, "none.png", 0), nullptr);
    EXPECT_EQ(TUI::of_create_sprite_by_position(root, 0, 0, "pic/none.png", 0), nullptr);
    EXPECT_EQ(TUI::of_create_sprite_by_position_frame(root, 0, 0, "none.png", 0), nullptr);
    // A failed call leaves nothing behind in the parent, so a null result needs no clean-up.
    EXPECT_EQ(root->child_count(), 0u);
}

TEST_F(TUITest, SpriteSetTextureOnlyFromAnExistingFile) {
    write_bytes("pic/a.png", png(4, 4));
    write_bytes("pic/b.png", png(6, 6));
    eng::Sprite* s = TUI::of_create_sprite_by_position(root, 0, 0, "pic/a.png", 0);
    ASSERT_NE(s, nullptr);
    // With a missing file or an empty name the sprite keeps the picture it had, so a wrong name
    // never leaves it blank.
    TUI::of_sprite_set_texture(s, "pic/missing.png");
    EXPECT_EQ(s->file_name(), "pic/a.png");
    TUI::of_sprite_set_texture(s, "");
    EXPECT_EQ(s->file_name(), "pic/a.png");
    TUI::of_sprite_set_texture(s, "pic/b.png");
    EXPECT_EQ(s->file_name(), "pic/b.png");
    TUI::of_sprite_set_texture(nullptr, "pic/b.png");
}

// ---- sheets ----

TEST_F(TUITest, AddCacheTellsPlainFromScrambledSheets) {
    struct Case {
        const char* spec;
        bool scrambled;
    };
    // The part after the comma picks the kind of sheet: a single "e" in either case means
    // scrambled, while other text such as "x" or "ee" is read as plain. The files on disk are
    // called "bg" in all five cases, without the suffix.
    const Case cases[] = {{"bg", false}, {"bg,x", false}, {"bg,e", true}, {"bg,E", true}, {"bg,ee", false}};
    std::vector<std::uint8_t> scrambled = png(8, 8);
    TUI::of_scramble_bytes(scrambled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        // All cases share the same sheet, frame and picture names. Without emptying both caches, a
        // frame or texture left by the case before could satisfy the checks although the new files
        // were not read.
        eng::sprite_frames().remove_all();
        eng::textures().remove_all();
        // The picture on disk is of the kind the sheet name asks for; the other kind does not decode.
        write_asset("sheets/bg.plist", sheet("bg_frame.png"));
        write_bytes("sheets/bg.png", c.scrambled ? scrambled : png(8, 8));
        TUI::of_add_cache(std::string("sheets/") + c.spec);
        eng::SpriteFrame* frame = eng::sprite_frames().frame("bg_frame.png");
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->texture(), nullptr);
        EXPECT_EQ(frame->texture()->pixels_wide(), 8);
    }
}

TEST_F(TUITest, AScrambledSheetWhosePictureDoesNotDecodeIsSkipped) {
    write_asset("sheets/bad.plist", sheet("bad_frame.png"));
    write_bytes("sheets/bad.png", png(8, 8));  // plain: inverting the window breaks it
    TUI::of_add_cache("sheets/bad,e");
    // The frames are left out along with the picture, so looking one up gives no frame instead of
    // a frame without its texture.
    EXPECT_FALSE(eng::sprite_frames().has_frame("bad_frame.png"));
    write_asset("sheets/gone.plist", sheet("gone_frame.png"));
    TUI::of_add_cache("sheets/gone,e");  // no picture at all
    EXPECT_FALSE(eng::sprite_frames().has_frame("gone_frame.png"));
    TUI::of_add_cache("");
}

TEST_F(TUITest, TextureDecode) {
    std::vector<std::uint8_t> bytes = png(12, 7);
    const std::vector<std::uint8_t> plain = bytes;
    TUI::of_scramble_bytes(bytes);
    // This also shows that the picture is longer than kScrambleOffset; a shorter one would come
    // out unchanged and the rest of the test would prove nothing.
    EXPECT_NE(bytes, plain);
    // The bytes before the window stay as they are, so the start of a scrambled file still looks
    // like a PNG.
    for (std::size_t i = 0; i < TUI::kScrambleOffset; ++i) EXPECT_EQ(bytes[i], plain[i]);
    write_bytes("pic/s.png", bytes);
    eng::Texture* t = TUI::of_get_texture_decode("pic/s.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixels_wide(), 12);
    EXPECT_EQ(t->pixels_high(), 7);
    EXPECT_EQ(TUI::of_get_texture_decode("pic/none.png"), nullptr);
    // Long enough to be read as a file, but no picture with or without the inversion, so decoding
    // ends in null just as for a missing file.
    write_asset("pic/junk.png", std::string(500, 'j'));
    EXPECT_EQ(TUI::of_get_texture_decode("pic/junk.png"), nullptr);
}

// Scrambling inverts the bits of the bytes from kScrambleOffset up to, but not including,
// kScrambleEnd. The three lengths below cover data that stops at the start of the window, inside
// it and beyond it.
TEST_F(TUITest, ScrambleWindow) {
    // Shorter than the offset: unchanged.
    std::vector<std::uint8_t> tiny(TUI::kScrambleOffset, 0x5a);
    const auto before = tiny;
    TUI::of_scramble_bytes(tiny);
    EXPECT_EQ(tiny, before);
    // The window ends at its fixed end or at the end of the data.
    std::vector<std::uint8_t> mid(TUI::kScrambleOffset + 3, 0x0f);
    // Three bytes lie inside the window and turn from 0x0f into 0xf0; the byte just before it
    // keeps its value.
    TUI::of_scramble_bytes(mid);
    EXPECT_EQ(mid[TUI::kScrambleOffset - 1], 0x0f);
    EXPECT_EQ(mid[TUI::kScrambleOffset], 0xf0);
    EXPECT_EQ(mid.back(), 0xf0);
    std::vector<std::uint8_t> big(TUI::kScrambleEnd + 10, 0x00);
    TUI::of_scramble_bytes(big);
    // The last byte inside the window is inverted and the one at kScrambleEnd is not, which pins
    // the end as exclusive.
    EXPECT_EQ(big[TUI::kScrambleEnd - 1], 0xff);
    EXPECT_EQ(big[TUI::kScrambleEnd], 0x00);
    // Twice restores.
    TUI::of_scramble_bytes(big);
    EXPECT_EQ(big, std::vector<std::uint8_t>(TUI::kScrambleEnd + 10, 0x00));
}

// ---- shader ----

TEST_F(TUITest, GreyShader) {
    eng::Node* n = named(root, "n");
    TUI::of_node_set_gray(n);  // the game's own shader files
    eng::ProgramState* p = n->program_state();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->vertex_file(), "shader/gray.vsh");
    EXPECT_EQ(p->fragment_file(), "shader/gray.fsh");
    // The vertex attributes must sit at these fixed slots: position 0, colour 1, texture
    // coordinates 2.
    EXPECT_EQ(p->attribute("a_position"), 0);
    EXPECT_EQ(p->attribute("a_color"), 1);
    EXPECT_EQ(p->attribute("a_texCoord"), 2);
    EXPECT_TRUE(p->linked());
    EXPECT_EQ(p->uniform_updates(), 1);
    TUI::of_node_set_gray(nullptr);
}

TEST_F(TUITest, GreyShaderWithoutItsFilesLeavesTheNode) {
    // Leaves the test's own folder as the only asset root. It holds no shader files, so the helper
    // finds nothing to build a program from and must not attach a broken one.
    eng::files::set_asset_roots({assets_});
    eng::Node* n = named(root, "n");
    TUI::of_node_set_gray(n);
    EXPECT_EQ(n->program_state(), nullptr);
}

// ---- particles ----

TEST_F(TUITest, ScaleParticle) {
    eng::ParticleSystem* ps = eng::ParticleSystem::make(50);
    root->add_child(ps);
    ps->start_size = 10;
    ps->start_size_var = 2;
    ps->end_size = 4;
    ps->end_size_var = 1;
    ps->speed = 100;
    ps->speed_var = 20;
    ps->gravity = {0, -50};
    ps->pos_var = {6, 8};
    ps->set_position(30, 40);
    ps->life = 1.5f;
    // Lengths, speed, gravity and the node's own position are all multiplied by the factor, while
    // the lifetime is not. Distance covered is speed times time plus half of gravity times time
    // squared, so halving both at an equal lifetime gives the same path at half the size.
    TUI::of_scale_particle(ps, 0.5f);
    EXPECT_FLOAT_EQ(ps->start_size, 5);
    EXPECT_FLOAT_EQ(ps->start_size_var, 1);
    EXPECT_FLOAT_EQ(ps->end_size, 2);
    EXPECT_FLOAT_EQ(ps->end_size_var, 0.5f);
    EXPECT_FLOAT_EQ(ps->speed, 50);
    EXPECT_FLOAT_EQ(ps->speed_var, 10);
    EXPECT_EQ(ps->gravity, (eng::Vec2{0, -25}));
    EXPECT_EQ(ps->pos_var, (eng::Vec2{3, 4}));
    EXPECT_EQ(ps->position(), (eng::Vec2{15, 20}));
    EXPECT_FLOAT_EQ(ps->life, 1.5f);  // not a size
    // Another kind of node is skipped.
    eng::Node* plain = named(root, "plain");
    plain->set_position(10, 10);
    // The position of an ordinary node stays at (10, 10), although a particle system's position
    // would be scaled.
    TUI::of_scale_particle(plain, 2);
    EXPECT_EQ(plain->position(), (eng::Vec2{10, 10}));
    TUI::of_scale_particle(nullptr, 2);
}

TEST_F(TUITest, RemoveParticlesQuietsEveryDescendantSystem) {
    eng::ParticleSystem* near = eng::ParticleSystem::make(50);
    eng::ParticleSystem* deep = eng::ParticleSystem::make(2);
    root->add_child(near);
    named(root, "box")->add_child(deep);
    eng::Node* other = named(root, "other");
    // Systems at any depth are hidden and their particle count is capped at 3: 50 comes down to 3,
    // while 2 is already below the cap and is not raised. Nodes of another kind stay visible.
    TUI::of_remove_particles(root);
    EXPECT_EQ(near->total_particles(), 3);
    EXPECT_FALSE(near->visible());
    EXPECT_EQ(deep->total_particles(), 2);
    EXPECT_FALSE(deep->visible());
    EXPECT_TRUE(other->visible());
    TUI::of_remove_particles(nullptr);
}

}  // namespace

// ---- buttons, menus, labels ----

namespace {

class TUIButtonsTest : public TUITest {};

// The walk passes through plain nodes, as with box, inner and deep, but ends at each button or
// menu it meets. It sets the flag of that node and leaves the nodes below it alone.
TEST_F(TUIButtonsTest, DisablingATreeStopsAtButtonsAndMenus) {
    auto* button = eng::ui::Button::make();
    button->set_name("button_ok");
    root->add_child(button);
    auto* inside_button = eng::ui::Button::make();
    button->add_child(inside_button);  // a button's children are not visited
    auto* menu = eng::Menu::make();
    root->add_child(menu);
    auto* item = eng::MenuItem::make();
    menu->add_item(item);
    eng::Node* box = named(root, "box");
    auto* deep = eng::ui::Button::make();
    named(box, "inner")->add_child(deep);

    TUI::of_set_buttons_disabled(root);
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(inside_button->enabled());
    EXPECT_FALSE(menu->enabled());
    // The item keeps its own flag; it is the menu that is switched off as a whole.
    EXPECT_TRUE(item->enabled());
    EXPECT_FALSE(deep->enabled());

    // Turned off by hand first, because a button that is still enabled could not show whether the
    // enabling walk also stops at the outer button.
    inside_button->set_enabled(false);
    TUI::of_set_buttons_enabled(root);
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(inside_button->enabled());
    EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(deep->enabled());
    TUI::of_set_buttons_disabled(nullptr);

    // A button given directly is disabled itself.
    TUI::of_set_buttons_disabled(deep);
    // The enabling walk above had just switched this button on, so the change comes from the
    // direct call.
    EXPECT_FALSE(deep->enabled());
}

TEST_F(TUIButtonsTest, FindAndSetAreCheckedTypeTests) {
    auto* button = eng::ui::Button::make();
    button->set_name("button_play");
    root->add_child(button);
    auto* label = eng::ui::TextBMFont::make("0");
    label->set_name("label_coins");
    root->add_child(label);
    named(root, "plain");

    // A matching name is not enough: the node must also be of the type that the helper works on.
    // Otherwise the call passes without effect, as it does for a name that is not found.
    TUI::of_find_by_name_set_enable(root, "button_play", false);
    EXPECT_FALSE(button->enabled());
    TUI::of_find_by_name_set_enable(root, "label_coins", false);  // not a button: skipped
    EXPECT_TRUE(label->enabled());
    TUI::of_find_by_name_set_enable(root, "missing", false);

    TUI::of_find_by_name_textbmfont_set_text(root, "label_coins", "1200");
    EXPECT_EQ(label->text(), "1200");
    TUI::of_find_by_name_textbmfont_set_text(root, "button_play", "x");  // not a label
    TUI::of_find_by_name_textbmfont_set_text(root, "plain", "x");
    TUI::of_find_by_name_textbmfont_set_text(nullptr, "label_coins", "x");
    // None of the three calls above may reach the label: two name nodes of another type, and the
    // last has no tree to search.
    EXPECT_EQ(label->text(), "1200");
}

TEST_F(TUIButtonsTest, MenuItems) {
    write_bytes("pic/item.png", png(20, 10));
    auto* menu = eng::Menu::make();
    root->add_child(menu);
    // The numbers are x, y and z, then the item and the wanted size; 40 x 40 from a 20 x 10
    // picture gives the scales 2 and 4. Without a size the item keeps scale 1.
    eng::MenuItemImage* a = TUI::of_set_menuitemimage(menu, 10, 20, 3, eng::MenuItemImage::make("pic/item.png"), 40, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), menu);
    EXPECT_EQ(a->local_z(), 3);
    EXPECT_EQ(a->position(), (eng::Vec2{10, 20}));
    EXPECT_FLOAT_EQ(a->scale_x(), 2.0f);
    EXPECT_FLOAT_EQ(a->scale_y(), 4.0f);
    eng::MenuItemImage* b = TUI::of_set_menuitemimage(menu, 1, 2, 0, eng::MenuItemImage::make("pic/item.png"));
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    EXPECT_EQ(TUI::of_set_menuitemimage(menu, 1, 2, 0, eng::MenuItemImage::make("pic/none.png")), nullptr);
    // The item without a picture was not added, so only the two good ones count.
    EXPECT_EQ(menu->child_count(), 2u);
}

}  // namespace

// ---- layouts ----

namespace {

constexpr const char* kMovie = "csb/test/movie.csb";
// Half a second of timeline.
constexpr const char* kMovieText = R"({"size": [100, 50],
  "root": {"kind": "Node", "name": "movie_root", "children": [{"kind": "Node", "name": "spark"}]},
  "timeline": {"length": 30, "tracks": [{"node": "spark", "property": "opacity",
    "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}})";

// No tracks, so nothing moves; the length of 120 frames is there to tell a timeline cut at a given
// frame from one that plays to its end.
constexpr const char* kDialog = "csb/test/dialog.csb";
constexpr const char* kDialogText = R"({"size": [600, 800], "root": {"kind": "Node", "name": "dialog_root"},
  "timeline": {"length": 120, "tracks": []}})";

// Timelines advance when the director steps a running scene, so the root has to hang under one.
// The layouts are written with ".json" after the path that the tests pass to the helpers.
class TUILayoutTest : public TUITest {
protected:
    void SetUp() override {
        TUITest::SetUp();
        write_asset(std::string(kMovie) + ".json", kMovieText);
        write_asset(std::string(kDialog) + ".json", kDialogText);
        scene = eng::Scene::make();
        eng::director().run_with_scene(scene);
        scene->add_child(root);
    }
    void TearDown() override {
        // The engine is reset while the fixture still holds its reference to the root; the base
        // teardown then gives that reference back.
        eng::reset_engine();
        TUITest::TearDown();
    }
    // Steps add up, since each one counts from the clock's present time: 0.4 and then 0.2 brings a
    // movie to 0.6 seconds.
    void step(double seconds) { eng::director().step_to(eng::clock().now() + seconds); }
    // A playing timeline is one of the node's running actions. Returns the first one found, or
    // null when there is none, so tests assert on it before use.
    static eng::ui::Timeline* timeline_of(eng::Node* n) {
        for (eng::Action* a : n->running_actions())
            if (auto* t = dynamic_cast<eng::ui::Timeline*>(a)) return t;
        return nullptr;
    }
    eng::Scene* scene = nullptr;
};

TEST_F(TUILayoutTest, MovieOnceRemovesItselfAtTheLastFrame) {
    eng::Node* m = TUI::of_create_movie_by_csb_once(root, kMovie, 10, 20, 4, 0.5f);
    ASSERT_NE(m, nullptr);
    // Once the movie removes itself its parent no longer holds it; without this reference the last
    // check would read a node that is gone.
    eng::RefPtr<eng::Node> watch(m);
    EXPECT_EQ(m->parent(), root);
    EXPECT_EQ(m->position(), (eng::Vec2{10, 20}));
    EXPECT_FLOAT_EQ(m->scale_x(), 0.5f);
    EXPECT_FLOAT_EQ(m->scale_y(), 0.5f);
    EXPECT_EQ(m->local_z(), 4);
    // At 0.4 seconds the movie is at frame 24 of 30 and still attached; the next step takes it
    // past frame 30, where it leaves its parent.
    step(0.4);
    EXPECT_EQ(m->parent(), root);
    step(0.2);
    EXPECT_EQ(m->parent(), nullptr);
}

TEST_F(TUILayoutTest, AMovieNobodyHoldsGoesCleanlyAtItsLastFrame) {
    // Only its parent holds it: removing itself drops the last reference mid-step.
    ASSERT_NE(TUI::of_create_movie_by_csb_once(root, kMovie, 0, 0, 0, 1), nullptr);
    ASSERT_NE(TUI::of_create_message_top(root, "none"), nullptr);
    EXPECT_EQ(root->child_count(), 2u);
    // One long step carries both nodes past their last frame, so both are removed while the tree
    // is being stepped.
    step(3);
    EXPECT_EQ(root->child_count(), 0u);
}

TEST_F(TUILayoutTest, MovieRetainStaysAndRepeatForeverLoops) {
    eng::Node* kept = TUI::of_create_movie_by_csb_retain(root, kMovie, 0, 0, 0, 1);
    eng::Node* loop = TUI::of_create_movie_by_csb_repeatforever(root, kMovie, 0, 0, 0, 1);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(loop, nullptr);
    // Two seconds are four times the length of the movie. The retained one has ended and rests on
    // its last key, opacity 255, while the other is still playing.
    step(2);
    EXPECT_EQ(kept->parent(), root);
    EXPECT_EQ(loop->parent(), root);
    EXPECT_EQ(TUI::of_find_by_name(kept, "spark")->opacity(), 255);
    ASSERT_NE(timeline_of(loop), nullptr);
    EXPECT_TRUE(timeline_of(loop)->looping());
    EXPECT_TRUE(timeline_of(loop)->playing());
}

TEST_F(TUILayoutTest, MissingLayoutsMakeNothing) {
    EXPECT_EQ(TUI::of_create_movie_by_csb_once(root, "csb/none.csb", 0, 0, 0, 1), nullptr);
    EXPECT_EQ(TUI::of_create_movie_by_csb_retain(root, "csb/none.csb", 0, 0, 0, 1), nullptr);
    EXPECT_EQ(TUI::of_create_movie_by_csb_repeatforever(root, "csb/none.csb", 0, 0, 0, 1), nullptr);
    EXPECT_EQ(TUI::of_create_dialog(root, "csb/none.csb", 0, 1, 80), nullptr);
    EXPECT_EQ(root->child_count(), 0u);
}

TEST_F(TUILayoutTest, DialogIsCentredAndPlaysItsOpening) {
    eng::Node* d = TUI::of_create_dialog(root, kDialog, 3, 0.5f, 80);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->position(), (eng::Vec2{390, 760}));  // ((1080 - 300) / 2, (1920 - 400) / 2)
    EXPECT_FLOAT_EQ(d->scale(), 0.5f);
    EXPECT_EQ(d->local_z(), 3);
    ASSERT_NE(timeline_of(d), nullptr);
    EXPECT_EQ(timeline_of(d)->start_frame(), 0);
    // The last argument is the frame at which the opening ends; the -1 further down means the full
    // length, here 120.
    EXPECT_EQ(timeline_of(d)->end_frame(), 80);
    EXPECT_FALSE(timeline_of(d)->looping());
    eng::Node* whole = TUI::of_create_dialog(root, kDialog, 3, 1, -1);
    // At scale 1 the layout's full size counts: (1080 - 600) / 2 = 240 and (1920 - 800) / 2 = 560.
    // The position is thus that of the lower left corner, with the dialog in the middle.
    EXPECT_EQ(whole->position(), (eng::Vec2{240, 560}));
    EXPECT_EQ(timeline_of(whole)->end_frame(), 120);
}

TEST_F(TUILayoutTest, MessageTopShowsOnlyItsMessage) {
    // "text_b" starts hidden and occurs a second time inside "text_c". The helper therefore has to
    // switch the wanted message on, and must not show "text_c" just because it contains a node of
    // that name.
    write_asset(std::string(TUI::kMessageTopLayout) + ".json", R"({"root": {"kind": "Node", "children": [
        {"kind": "Node", "name": "node_message", "children": [
          {"kind": "Node", "name": "text_a"}, {"kind": "Node", "name": "text_b", "visible": false},
          {"kind": "Node", "name": "text_c", "children": [{"kind": "Node", "name": "text_b"}]}]}]},
      "timeline": {"length": 60}})");
    // Moving the root makes the banner's place depend on its parent: the screen's top left corner
    // (0, 1920) less (100, 200) is (-100, 1720) in the root's own coordinates.
    root->set_position(100, 200);
    eng::Node* banner = TUI::of_create_message_top(root, "text_b");
    ASSERT_NE(banner, nullptr);
    eng::RefPtr<eng::Node> watch(banner);
    EXPECT_EQ(banner->parent(), root);
    EXPECT_EQ(banner->local_z(), 9999);
    EXPECT_EQ(banner->position(), (eng::Vec2{-100, 1720}));  // the top left corner of the screen
    eng::Node* messages = TUI::of_find_by_name(banner, "node_message");
    std::vector<bool> shown;
    for (eng::Node* c : messages->children()) shown.push_back(c->visible());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    // The banner's 60 frames last one second: at 0.9 it is still attached, at 1.1 it has removed
    // itself.
    step(0.9);
    EXPECT_EQ(banner->parent(), root);
    step(0.2);
    EXPECT_EQ(banner->parent(), nullptr);
}

TEST_F(TUILayoutTest, TheGamesMessageTopAndLoadingLayoutsLoad) {
    // Only the game's own asset folder is searched from here on, so the small layouts written by
    // the tests are out of reach and the real files have to load.
    eng::files::set_asset_roots({testsupport::asset_dir()});
    eng::Node* banner = TUI::of_create_message_top(root, "text_tryusemagic");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(TUI::of_find_by_name(banner, "text_tryusemagic")->visible());
    EXPECT_NE(eng::ui::LayoutReader::create_node("csb/tessarune_ui_2021/node_loading_help.csb"), nullptr);
}

}  // namespace
