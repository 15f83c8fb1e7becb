/*
 * Checks the player's boosters from their prices and saved counts to the level settings and the
 * button that shows them. A level text decides which boosters are allowed and how the magic charge
 * is set up; using a booster lowers its count and saves it; a refresh turns count, selection and
 * allowance into visible button parts. The tests build their own PlayerItems or MagicTool, and
 * saved text goes to the fixture's writable folder. The charge tests script the random draws, so
 * the number of draws is part of what they check. The button tests build a tree of named nodes, as
 * a refresh finds its parts by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/TF.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/java/JavaStandIn.h"
#include "tests/core/HubFixture.h"
#include "tests/support/TestEnv.h"

namespace {

class MagicToolTest : public testsupport::TempWritableTest {};

// The order is a rule, not a detail: the flag strings of AllowCase, the index 2 used for "same"
// and the fallback to the first record all rely on it. The "before" boosters also begin as in-game
// ones, allowed in play and not before a level.
TEST_F(MagicToolTest, TheSixBoostersInTheirOrder) {
    PlayerItems p;
    const char* names[] = {"hammer", "bomb", "same", "beforelineline", "beforesame", "beforebombbomb"};
    const std::int64_t prices[] = {1200, 1500, 1500, 1000, 1000, 1200};
    ASSERT_EQ(p.magic_tools.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p.magic_tools[i]->name, names[i]);
        EXPECT_EQ(p.magic_tools[i]->price, prices[i]);
        EXPECT_EQ(p.magic_tools[i]->pack_size, 3);
        EXPECT_EQ(p.magic_tools[i]->count, 1);
        EXPECT_EQ(p.magic_tools[i]->kind, MagicTool::kKindInGame);
        EXPECT_TRUE(p.magic_tools[i]->allowed_in_game);
        EXPECT_FALSE(p.magic_tools[i]->allowed_before_level);
    }
    EXPECT_EQ(p.magic_tools[1]->description, "clear cross region");
}

// The record's key is the booster's name plus "_csb". A missing or empty value leaves the count
// alone and does not set it to 0, so loading an older or partial text loses nothing; text around
// the record is ignored.
TEST_F(MagicToolTest, RecordSavesOnlyTheCount) {
    MagicTool hammer("hammer", 1200, 3, "clear one");
    EXPECT_EQ(hammer.of_to_record(), "\n[hammer_csb]1[hammer_csb]\n");
    hammer.of_load("[bomb_csb]9[bomb_csb]");
    EXPECT_EQ(hammer.count, 1);  // no record of its own: unchanged
    hammer.of_load("[hammer_csb][hammer_csb]");
    EXPECT_EQ(hammer.count, 1);
    hammer.of_load("x\n[hammer_csb]7[hammer_csb]\n");
    EXPECT_EQ(hammer.count, 7);
    MagicTool plain;
    EXPECT_EQ(plain.price, 100);
    EXPECT_EQ(plain.pack_size, 3);
}

// Lookup is case-sensitive, and an unknown name quietly gives the hammer, so a caller cannot
// detect a misspelt name by testing for null. Null comes back only when the list is empty, and a
// use is then refused.
TEST_F(MagicToolTest, UnknownNamesGiveTheFirstRecord) {
    PlayerItems p;
    EXPECT_EQ(p.of_get_magic("same")->name, "same");
    EXPECT_EQ(p.of_get_magic("Same")->name, "hammer");
    EXPECT_EQ(p.of_get_magic("")->name, "hammer");
    p.magic_tools.clear();
    EXPECT_EQ(p.of_get_magic("hammer"), nullptr);
    EXPECT_FALSE(p.of_use_magic("hammer"));
}

TEST_F(MagicToolTest, UseTakesOneAndSaves) {
    PlayerItems p;
    // Each booster starts with a count of 1, so the first use empties it and the second is refused
    // and leaves 0, not -1. The file is read back in between to show that the use itself saves.
    EXPECT_TRUE(p.of_use_magic("hammer"));
    EXPECT_EQ(p.of_get_magic("hammer")->count, 0);
    EXPECT_EQ(TF::key(TF::read_string(PlayerItems::kFileName), "hammer_csb"), "0");
    EXPECT_FALSE(p.of_use_magic("hammer"));
    EXPECT_EQ(p.of_get_magic("hammer")->count, 0);
}

TEST_F(MagicToolTest, UseIsCountedByTheTracker) {
    eng::java::StandInScope java;
    PlayerItems p;
    ASSERT_TRUE(p.of_use_magic("bomb"));
    EXPECT_GE(java->count("of_satcic_norrel_track"), 1u);
    // One use may send more than one call, so the number sent so far is kept and the refused use
    // is measured against it.
    std::size_t sent = java->count("of_satcic_norrel_track");
    p.of_get_magic("bomb")->count = 0;
    EXPECT_FALSE(p.of_use_magic("bomb"));
    EXPECT_EQ(java->count("of_satcic_norrel_track"), sent);  // a refused use sends nothing
}

TEST_F(MagicToolTest, SelectedCountsOnlyWhenAllowedInPlay) {
    PlayerItems p;
    EXPECT_FALSE(p.has_magic_selected());
    // Being selected is not enough: while the booster is not allowed in play it does not count,
    // and it counts again as soon as it is allowed, without a new selection.
    p.magic_tools[2]->selected = true;
    p.magic_tools[2]->allowed_in_game = false;
    EXPECT_FALSE(p.has_magic_selected());
    p.magic_tools[2]->allowed_in_game = true;
    EXPECT_TRUE(p.has_magic_selected());
}

// Position in a flag string is position in magic_tools: "101000" stands for hammer and same.
struct AllowCase {
    const char* name;
    const char* level;
    const char* in_game;       // six flags as "101000"
    const char* before_level;  // six flags
};

class AllowanceTest : public testsupport::TempWritableTest,
                      public ::testing::WithParamInterface<AllowCase> {};

// A booster is allowed when its name occurs anywhere in the key's text. "beforebombbomb" therefore
// also allows bomb and gives "010001", and spaces or line breaks around the names do no harm.
TEST_P(AllowanceTest, SubstringTestsOfTheLevelKeys) {
    const AllowCase& c = GetParam();
    PlayerItems p;
    // Only its address is used, as a button pointer that is not null. It is no real node, so
    // setting the level must drop the pointer without calling anything on it.
    int dummy_button = 0;
    for (auto& t : p.magic_tools) {
        t->selected = true;
        t->button = reinterpret_cast<eng::Node*>(&dummy_button);
    }
    // Keeps any random pick inside the call repeatable. Unlike in the charge tests, left-over or
    // extra draws are not checked here.
    eng::ScriptedRandom r{0};
    p.of_set_level_config(c.level);
    std::string in_game, before;
    for (auto& t : p.magic_tools) {
        in_game += t->allowed_in_game ? '1' : '0';
        before += t->allowed_before_level ? '1' : '0';
        EXPECT_FALSE(t->selected);
        EXPECT_EQ(t->button, nullptr);
    }
    EXPECT_EQ(in_game, c.in_game) << c.name;
    EXPECT_EQ(before, c.before_level) << c.name;
}

// magic_gaming sets the in-play flags and magic_select the ones before the level, each on its own.
// A missing key gives the default list, while a key that names no booster, such as "x", allows
// none.
INSTANTIATE_TEST_SUITE_P(
    Levels, AllowanceTest,
    ::testing::Values(
        // The default pre-level list also holds "bomb" and "same" as substrings.
        AllowCase{"defaults", "", "110000", "011111"},
        AllowCase{"only same", "[magic_gaming]same[magic_gaming]", "001000", "011111"},
        AllowCase{"beforebombbomb allows bomb too", "[magic_gaming]beforebombbomb[magic_gaming]",
                  "010001", "011111"},
        AllowCase{"laid out over lines", "[magic_gaming]\r\n hammer,\r\n same\r\n[magic_gaming]",
                  "101000", "011111"},
        AllowCase{"beforesame allows same before the level",
                  "[magic_select]beforesame[magic_select]", "110000", "001010"},
        AllowCase{"none of them", "[magic_select]x[magic_select][magic_gaming]x[magic_gaming]",
                  "000000", "000000"}));

struct ChargeCase {
    const char* name;
    const char* level;
    int draw;  // the scripted random draw (-1: none expected)
    bool enabled;
    int need, tool, color, price;
};

class ChargeTest : public testsupport::TempWritableTest,
                   public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, ReadsAndCorrectsTheSettings) {
    const ChargeCase& c = GetParam();
    PlayerItems p;
    // A charge left from an earlier level; it has to be 0 after the call, whatever the level text
    // says.
    p.charge_count = 44;
    {
        // The script begins empty and gets a number only if the case expects a draw; 0 is a real
        // draw, hence -1 for none. Nothing remaining means that the number was used, and no
        // overruns means that no further one was asked for.
        eng::ScriptedRandom r{};
        if (c.draw >= 0) r.push(c.draw);
        p.of_init_magic_charge(c.level);
        EXPECT_EQ(r.remaining(), 0u) << c.name;
        EXPECT_EQ(r.overruns(), 0u) << c.name;
    }
    EXPECT_EQ(p.charge_enabled, c.enabled) << c.name;
    EXPECT_EQ(p.charge_need, c.need) << c.name;
    EXPECT_EQ(p.charge_tool, c.tool) << c.name;
    EXPECT_EQ(p.charge_color, c.color) << c.name;
    EXPECT_EQ(p.charge_price, c.price) << c.name;
    EXPECT_EQ(p.charge_count, 0) << c.name;
}

// Tools 3 and 8 become 5, and tools 5 and 7 force colour 8. A missing colour is drawn modulo the
// colour count, which is held between 3 and 8: draw 15 with count 10 gives 15 % 8 = 7. The draw
// happens even when the tool then forces 8, as in the first case, where the 2 is used up but the
// colour is 8.
INSTANTIATE_TEST_SUITE_P(
    Levels, ChargeTest,
    ::testing::Values(
        // Missing keys: every value corrected; tool 5 forces colour 8.
        ChargeCase{"defaults", "", 2, true, 150, 5, 8, 100},
        ChargeCase{"switched off", "[magic_charge_use] false [magic_charge_use]", 0, false, 150, 5, 8, 100},
        ChargeCase{"only exactly false", "[magic_charge_use]False[magic_charge_use]", 0, true, 150, 5, 8, 100},
        ChargeCase{"tool 3 becomes 5",
                   "[magic_charge_tool]3[magic_charge_tool][magic_charge_color]2[magic_charge_color]",
                   -1, true, 150, 5, 8, 100},
        ChargeCase{"tool 7 keeps 7, colour 8",
                   "[magic_charge_tool]7[magic_charge_tool][magic_charge_color]2[magic_charge_color]",
                   -1, true, 150, 7, 8, 100},
        ChargeCase{"colour 9 gives 7",
                   "[magic_charge_tool]2[magic_charge_tool][magic_charge_color]9[magic_charge_color]",
                   -1, true, 150, 2, 7, 100},
        ChargeCase{"negative colour gives 0",
                   "[magic_charge_tool]1[magic_charge_tool][magic_charge_color]-3[magic_charge_color]",
                   -1, true, 150, 1, 0, 100},
        ChargeCase{"tool 8 becomes 5", "[magic_charge_tool]8[magic_charge_tool]", 0, true, 150, 5, 8, 100},
        ChargeCase{"read as given",
                   "[magic_charge_need]90[magic_charge_need][magic_charge_tool]4[magic_charge_tool]"
                   "[magic_charge_price]250[magic_charge_price][magic_charge_color]3[magic_charge_color]",
                   -1, true, 90, 4, 3, 250},
        ChargeCase{"colour count 2 draws from 3", "[magic_charge_tool]2[magic_charge_tool][color_count]2[color_count]",
                   5, true, 150, 2, 2, 100},  // 5 % 3
        ChargeCase{"colour count 10 draws from 8", "[magic_charge_tool]2[magic_charge_tool][color_count]10[color_count]",
                   15, true, 150, 2, 7, 100},  // 15 % 8
        ChargeCase{"colour count 6", "[magic_charge_tool]2[magic_charge_tool][color_count]6[color_count]",
                   10, true, 150, 2, 4, 100}));  // 10 % 6

// ---- the booster button ----

eng::Node* named(eng::Node* parent, const std::string& name) {
    // With a null parent nothing here holds the new node, so the caller has to retain it, as SetUp
    // does with the panel.
    eng::Node* n = eng::Node::make();
    n->set_name(name);
    if (parent) parent->add_child(n);
    return n;
}

// A booster button as the lower panel and the level-start dialog lay it out.
class MagicButtonTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        panel = named(nullptr, "panel");
        // Holds the whole tree for the test; the other node pointers are borrowed from it and end
        // with the release in TearDown.
        panel->retain();
        button = named(panel, "button_magic");
        normal = named(button, "node_magic_normal");
        for (const char* n : {"magic_gaming_hammer", "magic_gaming_bomb", "magic_gaming_same"})
            named(normal, n);
        selected = named(button, "node_magic_selected");
        sp_selected = named(selected, "sp_selected");
        add = named(button, "sp_magic_add");
        frame = named(button, "sp_magic_count_frame");
        // Begins as "?" so that a refresh that failed to write the count would show.
        label = eng::ui::TextBMFont::make("?");
        label->set_name("label_magic_count");
        button->add_child(label);
        lock = named(button, "sp_lock");
        touch = named(button, "button_magic_for_touch");
        paopao = named(button, "sp_paopao");
        // Every part starts visible, so each hidden one was hidden by the refresh.
        tool.button = button;
    }
    void TearDown() override {
        // The tree goes before the hub's own clean-up, in the reverse order of SetUp.
        panel->release();
        HubTest::TearDown();
    }
    // Visibility of normal, selected, add, count frame, lock, touch as "101001".
    std::string shown() const {
        std::string s;
        for (eng::Node* n : {normal, selected, add, frame, lock, touch}) s += n->visible() ? '1' : '0';
        return s;
    }

    MagicTool tool{"hammer", 1200, 3, "clear one"};
    eng::Node* panel = nullptr;
    eng::Node* button = nullptr;
    eng::Node* normal = nullptr;
    eng::Node* selected = nullptr;
    eng::Node* sp_selected = nullptr;
    eng::Node* add = nullptr;
    eng::Node* frame = nullptr;
    eng::ui::TextBMFont* label = nullptr;
    eng::Node* lock = nullptr;
    eng::Node* touch = nullptr;
    eng::Node* paopao = nullptr;
};

// Unselected, "100101" is the normal picture, the count frame and the touch area. Selecting swaps
// the normal picture for the selected one and raises the button to local z 9; a count of 0 swaps
// the frame for the add sign.
TEST_F(MagicButtonTest, InLevelButtonShowsCountSelectionAndLock) {
    tool.kind = MagicTool::kKindInGame;
    tool.count = 2;
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "100101");
    EXPECT_EQ(label->text(), "2");
    EXPECT_FALSE(sp_selected->visible());
    EXPECT_TRUE(paopao->visible());  // only the pre-level button hides its bubble
    EXPECT_EQ(button->local_z(), 0);

    tool.selected = true;
    tool.count = 0;
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "011001");  // the add sign once none is owned
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(button->local_z(), 9);

    tool.selected = false;
    tool.of_refresh_button();
    EXPECT_EQ(button->local_z(), 0);

    // The lock wins over everything else: with 5 owned, pictures, add sign, frame and touch area
    // are all hidden. The label's text is still kept up to date.
    tool.allowed_in_game = false;
    tool.count = 5;
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "000010");  // locked, cannot be touched
    EXPECT_EQ(label->text(), "5");
}

// Here the selection lies over the normal picture and does not replace it, and the button is not
// raised. While it is selected, "110001" shows neither add sign nor count frame, although 3 are
// owned.
TEST_F(MagicButtonTest, PreLevelButtonShowsNormalAndSelectionTogether) {
    tool.kind = MagicTool::kKindBeforeLevel;
    tool.allowed_before_level = true;
    tool.selected = true;
    tool.count = 3;
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "110001");
    EXPECT_FALSE(paopao->visible());
    EXPECT_TRUE(sp_selected->visible());  // only the in-level button hides it
    EXPECT_EQ(button->local_z(), 0);

    tool.selected = false;
    tool.count = 0;
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "101001");

    tool.count = 1;
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "100101");

    // The lock follows the allowance that belongs to the button's kind, so permission in play does
    // not open a button shown before the level.
    tool.allowed_before_level = false;
    tool.allowed_in_game = true;  // the in-level allowance does not count here
    tool.of_refresh_button();
    EXPECT_EQ(shown(), "000010");
}

TEST_F(MagicButtonTest, NoButtonOrMissingPartsAreSkipped) {
    // This booster has no button at all, and further down it gets one without children. Both
    // refreshes have to test the button and each part before use, and must not create the missing
    // parts.
    MagicTool loose("bomb", 1500, 3, "clear cross region");
    loose.of_refresh_button();
    loose.of_refresh_selected();
    loose.button = named(panel, "bare");
    loose.of_refresh_button();
    loose.of_refresh_selected();
    EXPECT_TRUE(loose.button->children().empty());
}

TEST_F(MagicButtonTest, SelectionShowsTheBoostersPictureAndLoopsItsEffect) {
    // The two effect files have differently named roots, so the tree shows which one was loaded.
    write_asset("csb/tessarune_effect_2021/eff_magic/eff_tool_bomb_selected.csb.json",
                R"({"root": {"name": "eff_bomb"}})");
    write_asset("csb/tessarune_effect_2021/eff_magic/eff_tool_hammer_selected.csb.json",
                R"({"root": {"name": "eff_hammer"}})");
    MagicTool bomb("bomb", 1500, 3, "clear cross region");
    bomb.button = button;
    // Of the three pictures under the normal node, only the one whose name ends in the booster's
    // name may stay visible.
    bomb.of_refresh_selected();
    for (eng::Node* child : normal->children())
        EXPECT_EQ(child->visible(), child->name() == "magic_gaming_bomb") << child->name();
    ASSERT_EQ(selected->child_count(), 2u);  // sp_selected and the effect
    EXPECT_NE(TUI::of_find_by_name(selected, "eff_bomb"), nullptr);
    bomb.of_refresh_selected();
    EXPECT_EQ(selected->child_count(), 2u);  // replaced, not stacked

    tool.of_refresh_selected();  // any other name plays the hammer's effect
    EXPECT_EQ(selected->child_count(), 2u);
    EXPECT_NE(TUI::of_find_by_name(selected, "eff_hammer"), nullptr);
    EXPECT_TRUE(TUI::of_find_by_name(normal, "magic_gaming_hammer")->visible());
    EXPECT_FALSE(TUI::of_find_by_name(normal, "magic_gaming_bomb")->visible());

    MagicTool before("beforesame", 1000, 3, "get one same");
    before.kind = MagicTool::kKindBeforeLevel;
    before.button = button;
    // Emptied first, so that a count of 0 proves that the refresh added nothing. No picture is
    // named after "beforesame", so all of them end up hidden.
    selected->remove_all_children();
    before.of_refresh_selected();
    EXPECT_EQ(selected->child_count(), 0u);  // no effect before the level
    for (eng::Node* child : normal->children()) EXPECT_FALSE(child->visible());
}

}  // namespace
