// The software renderer through a render texture: where sprites land and what colour their
// pixels get, clipping, order, placeholders for missing pictures and the saved PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Files.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Panel.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "tests/support/TestEnv.h"

namespace {

using eng::Color4;

// Must match the clear colour {0, 0, 1, 1} in render(), because probes of untouched pixels are
// compared with it.
constexpr Color4 kBackground{0, 0, 255, 255};  // opaque blue, which no test picture uses

// A picture whose every texel differs: (8 x, 8 y, 77) with y counted from the top.
Color4 texel_of(int x, int y) {
    // Coordinates must stay at 31 or below to fit a byte: 8 * 31 = 248, while x = 32 would wrap to
    // 0 and repeat a colour. The blue of 77 keeps each texel apart from the background.
    return {static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(8 * y), 77, 255};
}

// Gives each test a reset engine and a few picture builders. A test makes a node, passes it to
// render() and probes the result with at(). The picture lives in rt_, so a result has to be probed
// before the next render().
class RenderTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::reset_engine();
        eng::set_log_echo(false);
    }
    // Undoes SetUp in reverse order, so the engine is reset before the base fixture takes down its
    // own set-up.
    void TearDown() override {
        eng::reset_engine();
        eng::set_log_echo(true);
        TempWritableTest::TearDown();
    }

    // A 32 x 32 sheet of distinct texels under `key`, and a frame of it.
    eng::Texture* sheet(const std::string& key) {
        eng::Image img;
        img.reset(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) set(img, x, y, texel_of(x, y));
        return eng::textures().add_image(img, key);
    }
    // Writes one RGBA texel straight into the pixel buffer, rows counted from the top. In a
    // picture 32 wide, texel (2, 1) starts at byte (1 * 32 + 2) * 4 = 136. x and y must lie inside
    // the picture, as nothing here checks them.
    static void set(eng::Image& img, int x, int y, Color4 c) {
        auto* p = img.pixels().data() + (static_cast<std::size_t>(y) * img.width() + x) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    // Registers the frame under `name`, so that make_with_frame_name can find it. For a rotated
    // frame, `rect` gives the upright size, not the size as stored in the sheet.
    static eng::SpriteFrame* frame(const std::string& name, eng::Texture* tex, eng::Rect rect, bool rotated = false) {
        eng::SpriteFrame* f = eng::SpriteFrame::make(tex->key(), rect, rotated);
        f->set_texture(tex);
        eng::sprite_frames().add_frame(name, f);
        return f;
    }
    // A one-colour picture as a sprite.
    static eng::Sprite* solid(const std::string& key, Color4 c, int w, int h) {
        // The whole picture has one colour, so a probe tells whether the sprite covers that point
        // but not which texel landed there.
        eng::Image img;
        img.reset(w, h, c);
        return eng::Sprite::make_with_texture(eng::textures().add_image(img, key));
    }

    // Draws a node into a fresh picture cleared to the background.
    const eng::Image& render(eng::Node* node, int w = 80, int h = 60) {
        // Replaces the texture of the previous call, so a reference returned earlier must not be
        // read after this line.
        rt_ = eng::RenderTexture::make(static_cast<float>(w), static_cast<float>(h));
        // The channels here run from 0 to 1, so this is the same opaque blue as kBackground.
        rt_->begin_with_clear({0, 0, 1, 1});
        rt_->draw(node);
        rt_->end();
        return rt_->image();
    }
    // The pixel under a point of picture space (y up).
    static Color4 at(const eng::Image& img, float x, float y) {
        // Rows are stored from the top while y counts from the bottom, hence the flip: in a
        // picture 60 high, y = 30.5 floors to 30 and reads row 60 - 1 - 30 = 29. Adding 0.5 to a
        // whole coordinate aims at a pixel's centre.
        return img.pixel(static_cast<int>(std::floor(x)), img.height() - 1 - static_cast<int>(std::floor(y)));
    }

    // Keeps the texture alive while a test reads the image that render() returned by reference.
    eng::RefPtr<eng::RenderTexture> rt_;
};

// The default tolerance of 1 allows for rounding in the blend. Tests that copy texels unblended
// compare with EXPECT_EQ instead.
void expect_near(Color4 got, Color4 want, const std::string& where, int tolerance = 1) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

std::string str(Color4 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

TEST_F(RenderTest, ASheetFrameLandsAtItsPositionAndAnchorWithThePicturesTexels) {
    // A frame of the shipped sheet, compared with the sheet's own picture.
    ASSERT_GT(eng::sprite_frames().add_sheet("pic/game_symbol.plist"), 0);
    eng::Image sheet_png;
    // The picture is decoded a second time, apart from the sprite's texture, so the expected
    // texels do not pass through the renderer.
    ASSERT_TRUE(sheet_png.load_file("pic/game_symbol.png"));
    const eng::SpriteFrame* f = eng::sprite_frames().frame("f2.png");
    ASSERT_NE(f, nullptr);
    // The lookup at (fx + col, fy + row) below holds only for a frame stored upright.
    ASSERT_FALSE(f->rotated());
    const int fx = static_cast<int>(f->rect().origin.x), fy = static_cast<int>(f->rect().origin.y);
    const int fw = static_cast<int>(f->rect().size.width), fh = static_cast<int>(f->rect().size.height);

    struct Case { eng::Vec2 anchor; eng::Vec2 position; eng::Vec2 bottom_left; };
    // The bottom-left corner is the position minus anchor times size. Anchor (1, 1) at (190, 170)
    // therefore puts the frame's top-right corner on that point.
    for (const Case& c : {Case{{0.5f, 0.5f}, {100, 90}, {100.f - fw / 2.f, 90.f - fh / 2.f}},
                          Case{{0, 0}, {10, 20}, {10, 20}},
                          Case{{1, 1}, {190, 170}, {190.f - fw, 170.f - fh}}}) {
        eng::Sprite* s = eng::Sprite::make_with_frame_name("f2.png");
        s->set_anchor(c.anchor);
        s->set_position(c.position);
        const eng::Image& img = render(s, 200, 180);
        const std::string where = "anchor " + std::to_string(c.anchor.x) + " texel ";
        // Corners, the centre and a few texels between, each against the sheet.
        for (auto [col, row] : {std::pair{0, 0}, {fw - 1, 0}, {0, fh - 1}, {fw - 1, fh - 1}, {fw / 2, fh / 2},
                                {fw / 3, 2 * fh / 3}, {7, 100}}) {
            // The fixed probe (7, 100) needs a frame at least 8 wide and 101 high, or it would
            // read a neighbouring part of the sheet.
            const Color4 want = sheet_png.pixel(fx + col, fy + row);
            // Row `row` from the picture's top is at height fh - 1 - row above the bottom edge.
            const Color4 got = at(img, c.bottom_left.x + col + 0.5f, c.bottom_left.y + (fh - 1 - row) + 0.5f);
            EXPECT_EQ(got, want) << where << col << "," << row << " got " << str(got) << " want " << str(want);
        }
        // Just outside the frame's box: the background.
        EXPECT_EQ(at(img, c.bottom_left.x - 0.5f, c.bottom_left.y + fh / 2.f), kBackground);
        // Half a unit past an edge is the centre of the first pixel outside, so a frame drawn one
        // pixel too large fails here. The four probes take one side each.
        EXPECT_EQ(at(img, c.bottom_left.x + fw + 0.5f, c.bottom_left.y + fh / 2.f), kBackground);
        EXPECT_EQ(at(img, c.bottom_left.x + fw / 2.f, c.bottom_left.y - 0.5f), kBackground);
        EXPECT_EQ(at(img, c.bottom_left.x + fw / 2.f, c.bottom_left.y + fh + 0.5f), kBackground);
    }
}

TEST_F(RenderTest, TurnedScaledAndSheetRotatedSpritesMapEveryTexel) {
    eng::Texture* tex = sheet("grid.png");
    frame("piece.png", tex, {4, 6, 12, 8});  // texel (col, row from the top) = grid (4 + col, 6 + row)
    // The same 12 x 8 picture stored turned a quarter clockwise in another sheet (8 x 12).
    eng::Image turned;
    turned.reset(8, 12);
    // Turning clockwise sends the top row to the right-hand column: (0, 0) goes to (7, 0), (11, 0)
    // to (7, 11) and (11, 7) to (0, 11).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) set(turned, 7 - y, x, texel_of(4 + x, 6 + y));
    // The rectangle is 12 x 8 although the stored picture is 8 x 12. With the rotated flag set,
    // the sprite must come out just like piece.png, which is why both share one expected mapping.
    frame("piece_r.png", eng::textures().add_image(turned, "turned.png"), {0, 0, 12, 8}, true);

    // Where texel (col, row from the top) of a 12 x 8 sprite centred at (40, 30) lands, by
    // rotation (clockwise) and scale, as picture-space offsets from the centre.
    struct Case {
        const char* frame;
        float rotation, sx, sy;
    };
    // The largest boxes are 36 x 16 for the 3 x 2 scale and 16 x 24 for the doubled quarter turn,
    // so around (40, 30) they all fit the 80 x 60 picture.
    for (const Case& c : {Case{"piece.png", 90, 1, 1}, Case{"piece.png", 0, 3, 2}, Case{"piece.png", -90, 1, 1},
                          Case{"piece.png", 180, 2, 1}, Case{"piece_r.png", 0, 1, 1}, Case{"piece_r.png", 90, 2, 2}}) {
        eng::Sprite* s = eng::Sprite::make_with_frame_name(c.frame);
        ASSERT_NE(s, nullptr);
        s->set_position(40, 30);
        s->set_rotation(c.rotation);
        s->set_scale(c.sx, c.sy);
        const eng::Image& img = render(s, 80, 60);
        const float r = c.rotation * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 12; ++col) {
                // The texel's centre relative to the sprite's centre, y up, scaled, then
                // turned clockwise.
                const float dx = (col + 0.5f - 6) * c.sx, dy = (3.5f - row) * c.sy;
                // At 90 degrees, texel (0, 0) has dx = -5.5 and dy = 3.5, which gives px = 40 +
                // 3.5 = 43.5 and py = 30 + 5.5 = 35.5. The top-left texel ends up at the top
                // right, as a clockwise turn demands.
                const float px = 40 + dx * cs + dy * sn, py = 30 - dx * sn + dy * cs;
                const Color4 got = at(img, px, py);
                // Exact equality works because each probe sits at the centre of a scaled texel,
                // away from its neighbours.
                EXPECT_EQ(got, texel_of(4 + col, 6 + row))
                    << c.frame << " rotation " << c.rotation << " scale " << c.sx << "x" << c.sy << " texel " << col
                    << "," << row << " got " << str(got);
            }
        }
        // The box of a quarter-turned sprite is 8 wide: 5 units right of the centre is empty.
        if (c.rotation == 90 && c.sx == 1) {
            // The turned box spans x from 36 to 44, so 44.5 is just outside and 43.5 just inside.
            // Unturned, the 12-wide box would reach 46 and cover both.
            EXPECT_EQ(at(img, 44.5f, 30.5f), kBackground);
            EXPECT_NE(at(img, 43.5f, 30.5f), kBackground);
        }
    }
}

// Opacity of the sprite, alpha of its picture and cascaded opacity of the parent must all act
// alike: each one at 128 gives the same expected colour.
TEST_F(RenderTest, ColourTintAndOpacityBlendOverWhatIsBelowAndCascadeAsNodesDefine) {
    const Color4 pic{200, 100, 50, 255};
    struct Case {
        const char* what;
        eng::Color3 tint;
        std::uint8_t opacity, parent_opacity, picture_alpha;
        bool cascade;
        Color4 want;  // over the opaque blue background
    };
    // Works out the expected colour of a source blended over the opaque blue background. For (200,
    // 100, 50) at a = 128 / 255, red is 100.4, green 50.2 and blue 25.1 + 127 = 152.1, so the
    // result is (100, 50, 152).
    auto over = [](double r, double g, double b, double a) {
        auto ch = [a](double src, double dst) { return static_cast<std::uint8_t>(std::lround(src * a + dst * (1 - a))); };
        return Color4{ch(r, 0), ch(g, 0), ch(b, 255), 255};
    };
    for (const Case& c : {
             Case{"plain", {255, 255, 255}, 255, 255, 255, false, pic},
             Case{"tinted", {255, 128, 0}, 255, 255, 255, false, over(200, 100 * 128 / 255.0, 0, 1)},
             Case{"half opaque", {255, 255, 255}, 128, 255, 255, false, over(200, 100, 50, 128 / 255.0)},
             Case{"tinted and half opaque", {0, 255, 255}, 128, 255, 255, false, over(0, 100, 50, 128 / 255.0)},
             Case{"half-transparent picture", {255, 255, 255}, 255, 255, 128, false, over(200, 100, 50, 128 / 255.0)},
             Case{"parent cascades its opacity", {255, 255, 255}, 255, 128, 255, true, over(200, 100, 50, 128 / 255.0)},
             Case{"parent does not cascade", {255, 255, 255}, 255, 128, 255, false, pic},
             Case{"invisible by opacity", {255, 255, 255}, 0, 255, 255, false, kBackground},
         }) {
        // A plain node draws nothing itself, so the parent's opacity can show up only through the
        // cascade flag.
        eng::Node* parent = eng::Node::make();
        parent->set_opacity(c.parent_opacity);
        parent->set_cascade_opacity(c.cascade);
        // Each case has its own texture key, because the picture's alpha differs between cases.
        eng::Sprite* s = solid(std::string("pic_") + c.what, {pic.r, pic.g, pic.b, c.picture_alpha}, 10, 10);
        s->set_color(c.tint);
        s->set_opacity(c.opacity);
        s->set_position(20, 20);
        parent->add_child(s);
        expect_near(at(render(parent), 20, 20), c.want, c.what);
    }

    // A half-transparent sprite on a transparent picture keeps straight alpha.
    eng::Sprite* s = solid("half", {200, 100, 50, 255}, 10, 10);
    s->set_opacity(128);
    s->set_position(20, 20);
    rt_ = eng::RenderTexture::make(40, 40);
    // With a clear of alpha 0 there is no colour below to mix in. The pixel must keep (200, 100,
    // 50) with alpha 128, not the premultiplied (100, 50, 25).
    rt_->begin_with_clear({0, 0, 0, 0});
    rt_->draw(s);
    rt_->end();
    expect_near(at(rt_->image(), 20, 20), {200, 100, 50, 128}, "over transparent");
}

TEST_F(RenderTest, SiblingsDrawInChildOrderAndNegativeZGoesBehindTheParent) {
    const Color4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    struct Case {
        const char* what;
        int z_red, z_green;  // red is added first
        bool reorder_red_to_top;
        Color4 top;
    };
    // The red box covers 20..40 and the green one 25..45 on both axes, so (33, 33) lies in both
    // and shows which was drawn last.
    for (const Case& c : {Case{"same z: added last on top", 0, 0, false, green},
                          Case{"higher z on top", 1, 0, false, red},
                          Case{"lower z below", 0, -1, false, red},
                          Case{"reordered to the same z comes last", 0, 0, true, red}}) {
        eng::Node* root = eng::Node::make();
        eng::Sprite* r = solid("red", red, 20, 20);
        eng::Sprite* g = solid("green", green, 20, 20);
        r->set_position(30, 30);
        g->set_position(35, 35);
        root->add_child(r, c.z_red);
        root->add_child(g, c.z_green);
        // Red already has z 0 here. Setting the same value again must still move it behind green
        // in the sibling order, so it is drawn later.
        if (c.reorder_red_to_top) r->set_local_z(0);
        const eng::Image& img = render(root);
        EXPECT_EQ(at(img, 33, 33), c.top) << c.what;
        EXPECT_EQ(at(img, 22, 22), red) << c.what;    // red alone
        EXPECT_EQ(at(img, 43, 43), green) << c.what;  // green alone
    }

    // A child at negative z is drawn before its parent's own picture, one at z 0 after it.
    eng::Sprite* parent = solid("white", white, 20, 20);
    // The parent covers 20..40. Child positions count from its bottom-left corner, so the red
    // child covers 20..30 and the green one 30..40.
    parent->set_position(30, 30);
    eng::Sprite* under = solid("red", red, 10, 10);
    under->set_anchor({0, 0});
    under->set_position(0, 0);
    eng::Sprite* over = solid("green", green, 10, 10);
    over->set_anchor({0, 0});
    over->set_position(10, 10);
    parent->add_child(under, -1);
    parent->add_child(over, 0);
    const eng::Image& img = render(parent);
    EXPECT_EQ(at(img, 22, 22), white);  // the red child is hidden under the parent
    EXPECT_EQ(at(img, 37, 37), green);
    // An invisible node hides its subtree.
    parent->set_visible(false);
    // This render replaces the picture that `img` refers to, so `img` is not to be used past this
    // point.
    EXPECT_EQ(at(render(parent), 37, 37), kBackground);
}

TEST_F(RenderTest, ClippingShowsChildrenOnlyWhereTheStencilCovers) {
    const Color4 red{255, 0, 0, 255};
    // A stencil sprite whose left half is transparent, right half opaque (20 x 20 at 20..40).
    eng::Image half;
    half.reset(20, 20, {0, 0, 0, 0});
    // Only columns 10 to 19 are filled. Centred at (30, 30), the stencil is thus transparent over
    // x 20..30 and opaque over 30..40.
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) set(half, x, y, {9, 9, 9, 255});
    eng::Texture* half_tex = eng::textures().add_image(half, "half.png");

    struct Case {
        const char* what;
        bool sprite_stencil, inverted;
        float threshold;
        bool inside_left, inside_right, outside;  // does the red child show there?
    };
    // Threshold 1 leaves the stencil's alpha out of account, so its whole box counts. At 0.5 the
    // texels of alpha 0 drop out and those of alpha 255 stay, and inverting then swaps what is
    // shown.
    for (const Case& c : {Case{"rectangle stencil", false, false, 1, true, true, false},
                          Case{"inverted", false, true, 1, false, false, true},
                          Case{"sprite stencil at threshold 1 counts its whole box", true, false, 1, true, true, false},
                          Case{"threshold 0.5 skips its transparent half", true, false, 0.5f, false, true, false},
                          Case{"inverted with threshold", true, true, 0.5f, true, false, true}}) {
        eng::Node* stencil;
        if (c.sprite_stencil) {
            eng::Sprite* s = eng::Sprite::make_with_texture(half_tex);
            s->set_position(30, 30);
            stencil = s;
        } else {
            eng::DrawNode* d = eng::DrawNode::make();
            d->draw_solid_rect({20, 20}, {40, 40}, {1, 1, 1, 1});
            stencil = d;
        }
        // The stencil is handed to make() and not added as a child, so it shapes the clip without
        // being part of the drawn content.
        eng::ClippingNode* clip = eng::ClippingNode::make(stencil);
        clip->set_inverted(c.inverted);
        clip->set_alpha_threshold(c.threshold);
        // The child covers 0..60 by 0..50, which includes all three probes at x = 10, 25 and 35.
        // What a probe shows is therefore decided by the clip alone.
        eng::Sprite* child = solid("red", red, 60, 50);
        child->set_anchor({0, 0});
        clip->add_child(child);
        const eng::Image& img = render(clip);
        EXPECT_EQ(at(img, 25, 30) == red, c.inside_left) << c.what;
        EXPECT_EQ(at(img, 35, 30) == red, c.inside_right) << c.what;
        EXPECT_EQ(at(img, 10, 30) == red, c.outside) << c.what;
        // Pixels the child does not reach, or the clip hides, are untouched.
        if (!c.outside) {
            EXPECT_EQ(at(img, 10, 30), kBackground) << c.what;
        }
        // This point lies beyond the child's 60 x 50 box, so it stays background even where an
        // inverted clip would let it through.
        EXPECT_EQ(at(img, 70, 55), kBackground) << c.what;
        // The stencil itself is not drawn.
        EXPECT_NE(at(img, 35, 30), (Color4{9, 9, 9, 255})) << c.what;
    }

    // The edges of a rectangle stencil are exact: 20 <= x < 40.
    eng::DrawNode* d = eng::DrawNode::make();
    d->draw_solid_rect({20, 20}, {40, 40}, {1, 1, 1, 1});
    eng::ClippingNode* clip = eng::ClippingNode::make(d);
    eng::Sprite* child = solid("red", red, 60, 50);
    child->set_anchor({0, 0});
    clip->add_child(child);
    const eng::Image& img = render(clip);
    // The probes are the centres of the pixels on either side of each edge, so a clip that is off
    // by one pixel fails.
    EXPECT_EQ(at(img, 19.5f, 30), kBackground);
    EXPECT_EQ(at(img, 20.5f, 30), red);
    EXPECT_EQ(at(img, 39.5f, 30), red);
    EXPECT_EQ(at(img, 40.5f, 30), kBackground);
}

// Both clips must apply together: a pixel shows red if it is inside the panel and outside the
// inner stencil. The turned pass checks that the panel clips to its real shape and not to an
// upright bounding box.
TEST_F(RenderTest, NestedClipsIntersectAndATurnedPanelClipsToItsTurnedBox) {
    const Color4 red{255, 0, 0, 255};
    // A clipping panel over 20..40 holding an inverted clip whose stencil covers 25..35.
    for (float turn : {0.0f, 45.0f}) {
        eng::ui::Panel* panel = eng::ui::Panel::make({20, 20});
        panel->set_clipping_enabled(true);
        panel->set_anchor({0.5f, 0.5f});
        panel->set_position(30, 30);
        panel->set_rotation(turn);
        eng::DrawNode* d = eng::DrawNode::make();
        // Given in panel coordinates. The upright panel starts at (20, 20), so 5..15 becomes
        // 25..35 in the picture.
        d->draw_solid_rect({5, 5}, {15, 15}, {1, 1, 1, 1});
        eng::ClippingNode* clip = eng::ClippingNode::make(d);
        clip->set_inverted(true);
        panel->add_child(clip);
        // Large enough to cover the whole panel at either angle, so a missing red pixel comes from
        // clipping and not from the child's edge.
        eng::Sprite* child = solid("red", red, 200, 200);
        clip->add_child(child);
        const eng::Image& img = render(panel);
        const std::string what = "turned " + std::to_string(turn);
        EXPECT_EQ(at(img, 30, 30), kBackground) << what;  // under the inverted stencil
        // 7.5 below the centre. The stencil reaches 5 upright and 5 * 1.414 = 7.07 when turned, so
        // this point stays just off it in both passes.
        EXPECT_EQ(at(img, 30, 22.5f), red) << what;       // in the panel, off the stencil
        // 15 above the centre, past even the turned panel's corner at 10 * 1.414 = 14.14.
        EXPECT_EQ(at(img, 30, 45), kBackground) << what;  // outside the panel
        EXPECT_EQ(at(img, 10, 30), kBackground) << what;
        // The panel's corner region: inside it upright, outside it turned.
        EXPECT_EQ(at(img, 21, 21) == red, turn == 0) << what;
    }
}

TEST_F(RenderTest, AMissingPictureDrawsItsPlaceholderColour) {
    const Color4 gone = eng::render::placeholder_color("gone.png");
    EXPECT_EQ(gone.a, 255);
    // The colour depends on the name and is the same on each call, so the cases below can work out
    // what they expect from the name alone.
    EXPECT_NE(gone, eng::render::placeholder_color("other.png"));
    EXPECT_EQ(gone, eng::render::placeholder_color("gone.png"));

    struct Case {
        const char* what;
        eng::Sprite* sprite;
        Color4 want;
    };
    eng::sprite_frames().add_frame("no_sheet.png", eng::Size{20, 20});  // a frame without a picture
    eng::textures().set_stand_ins(true, {20, 20});
    for (const Case& c : {
             Case{"placeholder sprite", eng::Sprite::make_placeholder("gone.png", "", {20, 20}), gone},
             Case{"frame whose picture is missing", eng::Sprite::make_with_frame_name("no_sheet.png"),
                  eng::render::placeholder_color("no_sheet.png")},
             Case{"stand-in picture file", eng::Sprite::make_with_file("pic/none.png"),
                  eng::render::placeholder_color("pic/none.png")},
         }) {
        ASSERT_NE(c.sprite, nullptr) << c.what;
        c.sprite->set_position(30, 30);
        const eng::Image& img = render(c.sprite);
        EXPECT_EQ(at(img, 30, 30), c.want) << c.what;
        EXPECT_EQ(at(img, 10, 30), kBackground) << c.what;  // outside its 20 x 20 box
    }
    // A sprite made without any picture shows nothing.
    eng::Sprite* empty = eng::Sprite::make();
    // The sprite is given a size so that it has a box at the probe. Nothing showing there is then
    // due to the lack of a picture.
    empty->set_content_size({20, 20});
    empty->set_position(30, 30);
    EXPECT_EQ(at(render(empty), 30, 30), kBackground);
}

// Each case builds one node at the origin and probes points inside and outside the area it should
// fill.
TEST_F(RenderTest, LayersWidgetsAndTimersFillTheirBoxes) {
    const Color4 red{255, 0, 0, 255}, green{0, 200, 0, 255};
    eng::Image img;
    img.reset(10, 10, red);
    eng::textures().add_image(img, "red.png");
    // A nine-slice picture: a 3-texel green border around a red centre.
    img.reset(9, 9, green);
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) set(img, x, y, red);
    eng::textures().add_image(img, "framed.png");

    struct Probe {
        float x, y;
        Color4 want;
    };
    struct Case {
        const char* what;
        // Called in the loop below, after red.png and framed.png have been registered.
        std::function<eng::Node*()> make;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"colour layer", [] { return eng::ColorLayer::make({10, 20, 30, 255}, {20, 20}); },
         {{10, 10, {10, 20, 30, 255}}, {30, 10, kBackground}}},
        {"panel background",
         [] {
             auto* p = eng::ui::Panel::make({20, 20});
             p->set_background_color_type(eng::ui::BackgroundColorType::solid);
             p->set_background_color({0, 200, 0});
             return p;
         },
         {{10, 10, green}, {30, 10, kBackground}}},
        {"image view stretched to its size",
         [] {
             auto* v = eng::ui::ImageView::make("red.png", false);
             v->set_anchor({0, 0});
             // The picture is 10 x 10, so the probe at (35, 15) is red only if it was stretched to
             // the full 40 x 20.
             v->set_content_size({40, 20});
             return v;
         },
         {{35, 15, red}, {45, 15, kBackground}, {35, 25, kBackground}}},
        {"loading bar at half from the left",
         [] {
             // Half of the 40 units is 20, so x = 15 is filled and x = 25 is not.
             auto* b = eng::ui::LoadingBar::make("red.png", 50);
             b->set_anchor({0, 0});
             b->set_content_size({40, 20});
             return b;
         },
         {{15, 10, red}, {25, 10, kBackground}}},
        {"nine-slice keeps its caps",
         [] {
             auto* s9 = eng::ui::Scale9Sprite::make("framed.png", false, {3, 3, 3, 3});
             s9->set_anchor({0, 0});
             // The caps stay 3 units wide and the centre takes 3..27. Plain stretching would widen
             // the border to 10 units and turn the probe at (4, 15) green.
             s9->set_content_size({30, 30});
             return s9;
         },
         {{1.5f, 1.5f, green}, {15, 1.5f, green}, {28.5f, 15, green}, {15, 15, red}, {4, 15, red}}},
        {"bar timer at half",
         [] {
             auto* t = eng::ProgressTimer::make(eng::Sprite::make_with_file("red.png"));
             t->set_type(eng::ProgressTimer::Type::bar);
             // The bar grows from the left, and the rate {1, 0} lets just the width follow the
             // percentage: 50 % of 10 units fills x up to 5.
             t->set_midpoint({0, 0});
             t->set_bar_change_rate({1, 0});
             t->set_percentage(50);
             t->set_anchor({0, 0});
             return t;
         },
         {{2.5f, 5, red}, {7.5f, 5, kBackground}}},
        {"radial timer at a quarter: from twelve to three o'clock",
         [] {
             auto* t = eng::ProgressTimer::make(eng::Sprite::make_with_file("red.png"));
             // No type is set, so this case relies on the timer being radial by default. A quarter
             // turn clockwise from the top fills the upper right of the 10 x 10 box around its
             // centre (5, 5).
             t->set_percentage(25);
             t->set_anchor({0, 0});
             return t;
         },
         {{7.5f, 7.5f, red}, {2.5f, 7.5f, kBackground}, {7.5f, 2.5f, kBackground}}},
    };
    for (const Case& c : cases) {
        eng::Node* node = c.make();
        ASSERT_NE(node, nullptr) << c.what;
        const eng::Image& out = render(node);
        for (const Probe& p : c.probes)
            EXPECT_EQ(at(out, p.x, p.y), p.want) << c.what << " at " << p.x << "," << p.y << " got " << str(at(out, p.x, p.y));
    }
}

TEST_F(RenderTest, LabelsDrawTheBuiltInFontInTheirBox) {
    // "-" at font size 10: one glyph cell of 6 x 10 units, the bar in the glyph's fourth row.
    eng::Label* l = eng::Label::make("-", "", 10);
    l->set_anchor({0, 0});
    l->set_position(10, 10);
    l->set_text_color({255, 255, 0, 255});
    // The probes below are worked out from this cell size, so a different one stops the test here.
    // The label covers x 10..16 and y 10..20.
    ASSERT_EQ(l->content_size(), (eng::Size{6, 10}));
    const eng::Image& img = render(l);
    // Cell rows from the top: 1 blank, glyph rows 1..7; the bar is glyph row 3, cell row 4,
    // at 10 + 10 - 4.5 = 15.5.
    EXPECT_EQ(at(img, 12.5f, 15.5f), (Color4{255, 255, 0, 255}));
    // Two rows above the bar but still inside the cell, so the box behind the glyph must stay
    // unfilled.
    EXPECT_EQ(at(img, 12.5f, 17.5f), kBackground);
    EXPECT_EQ(at(img, 15.5f, 15.5f), kBackground);  // the blank sixth column
}

TEST_F(RenderTest, ASavedPictureDecodesToTheSameSizeAndPixels) {
    eng::Sprite* s = solid("half", {200, 100, 50, 255}, 10, 10);
    s->set_opacity(100);
    s->set_rotation(30);
    s->set_position(20, 15);
    // The fractional width is cut down, not rounded: 41.7 has to give a picture 41 pixels wide.
    rt_ = eng::RenderTexture::make(41.7f, 30);
    rt_->begin_with_clear({0, 0, 0, 0});
    rt_->draw(s);
    rt_->end();
    ASSERT_TRUE(rt_->save_png("screen_shot/test.png"));
    eng::Image back;
    // The name given to save_png is relative to the writable folder, so the full path is needed to
    // read the file back.
    ASSERT_TRUE(back.load_file(writable_file("screen_shot/test.png")));
    EXPECT_EQ(back.width(), 41);
    EXPECT_EQ(back.height(), 30);
    // PNG is lossless and stores straight alpha, so all bytes must match, partly transparent
    // pixels included.
    EXPECT_EQ(back.pixels(), rt_->image().pixels());
    EXPECT_EQ(at(back, 20, 15), at(rt_->image(), 20, 15));
    // Two empty pictures would also compare equal. This shows that the sprite was really drawn,
    // with its opacity of 100.
    EXPECT_NEAR(at(back, 20, 15).a, 100, 1);
}

TEST_F(RenderTest, DrawingOutsideBeginAndEndChangesNothing) {
    eng::Sprite* s = solid("red", {255, 0, 0, 255}, 10, 10);
    s->set_position(20, 20);
    rt_ = eng::RenderTexture::make(40, 40);
    // Drawn before begin(), so it must be dropped: the count stays 0 and the new picture stays
    // transparent.
    rt_->draw(s);
    EXPECT_EQ(rt_->drawn_count(), 0);
    EXPECT_EQ(at(rt_->image(), 20, 20), (Color4{0, 0, 0, 0}));
    rt_->begin();
    rt_->draw(s);
    rt_->end();
    // The count is 1 and not 2, so the earlier draw was not kept back and replayed once drawing
    // began.
    EXPECT_EQ(rt_->drawn_count(), 1);
    EXPECT_EQ(at(rt_->image(), 20, 20), (Color4{255, 0, 0, 255}));
}

}  // namespace
