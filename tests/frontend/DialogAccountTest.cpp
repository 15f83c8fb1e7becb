// The account dialog: the user id and server level refreshed every 3 s, binding a new id
// (cleaned, sent only with more than 3 characters, with the waiting movie), the recovery of
// the local progress from the server's level, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/DialogAccount.h"
#include "level/LevelList.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"
#include "tests/frontend/FrontendDialogFixture.h"

namespace {

constexpr int kLevels = 60;

class DialogAccountTest : public frontendtest::FrontendDialogTest {
protected:
    void SetUp() override {
        FrontendDialogTest::SetUp();
        write_asset("screen/guanqia_config/model_001", "[level_count]" + std::to_string(kLevels) + "[level_count]\n");
    }
    DialogAccount* open() {
        DialogAccount* d = DialogAccount::make(layer, 999, nullptr);
        EXPECT_NE(d, nullptr);
        return d;
    }
    static eng::ui::TextField* field(eng::Node* root, const std::string& name) {
        auto* f = eng::as<eng::ui::TextField>(TUI::of_find_by_name(root, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    static std::string label(eng::Node* root, const std::string& name) {
        auto* l = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name));
        EXPECT_NE(l, nullptr) << name;
        return l != nullptr ? l->text() : "";
    }
    // Saved progress: levels below `passed` passed with 2 stars; the level after them is
    // unlocked by the load.
    void passed(int count) {
        LevelList list("001");
        list.of_init_from_asset();
        for (int i = 0; i < count; ++i) {
            LevelEntry& e = list.entries[static_cast<std::size_t>(i)];
            e.unlocked = true;
            e.stars = 2;
            e.best_score = 50;
        }
        list.of_save_progress();
    }
    // The progress as the next start reads it: the stars of each level ("-" when locked) and
    // the best score of each.
    static std::string saved_stars() {
        LevelList list("001");
        list.of_init_from_asset();
        list.of_load_progress();
        std::string out;
        for (const LevelEntry& e : list.entries) out += e.unlocked ? std::to_string(e.stars) : "-";
        return out;
    }
    static std::string stars(int twos, int threes, int zeros) {
        return std::string(static_cast<std::size_t>(twos), '2') + std::string(static_cast<std::size_t>(threes), '3') +
               std::string(static_cast<std::size_t>(zeros), '0') +
               std::string(static_cast<std::size_t>(kLevels - twos - threes - zeros), '-');
    }
};

TEST_F(DialogAccountTest, TheRecoveryUnlocksUpToAServerLevelAheadOfTheLocalOneAndNeverBeyondTheList) {
    struct Case {
        const char* server;
        int passed;         // levels passed before; the next one is the last unlocked
        std::string after;  // stars by level, "-" locked
    };
    const Case cases[] = {
        // Last unlocked level 49 (index 48): levels 1-50 unlocked, 49 gets its stars, 50 not.
        {"[level]50[level]", 48, stars(48, 1, 1)},
        // Last unlocked level 50: the server is not ahead.
        {"[level]50[level]", 49, stars(49, 0, 1)},
        {"[level]0[level]", 48, stars(48, 0, 1)},
        {"[level]100000[level]", 48, stars(48, 0, 1)},
        {"", 48, stars(48, 0, 1)},
        // A server level beyond the list stops at its last level, which the server has passed.
        {"[level]80[level]", 48, stars(48, kLevels - 48, 0)},
        {"[level]99999[level]", 0, stars(0, kLevels, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " with " + std::to_string(c.passed) + " passed");
        passed(c.passed);
        java->answer_text("of_server_get_mainlevel_progress", c.server);
        DialogAccount* d = open();
        // The progress is saved whether it changed or not.
        write_storage("_nir_duq_tvta_omp_0758001", "");
        press(d, DialogAccount::kButtonRecovery);
        EXPECT_EQ(saved_stars(), c.after);
        ASSERT_EQ(hub->level_list->entries.size(), static_cast<std::size_t>(kLevels));
        // Levels given their stars by the recovery count as passed with a best score of 100.
        for (int i = c.passed; i < kLevels; ++i)
            if (c.after[static_cast<std::size_t>(i)] == '3') {
                EXPECT_EQ(hub->level_list->entries[static_cast<std::size_t>(i)].best_score, 100) << i;
            }
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogAccountTest, ANewIdIsSentCleanedOnlyWithMoreThanThreeCharactersWithTheWaitingMovie) {
    struct Case {
        const char* typed;
        const char* sent;  // null: nothing sent
    };
    const Case cases[] = {{"abcd", "abcd"}, {" ab c", nullptr}, {"ab\tc d\r\n", "abcd"}, {"", nullptr}, {"a b", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        java->clear_calls();
        DialogAccount* d = open();
        field(d, DialogAccount::kFieldNewAccount)->set_text(c.typed);
        press(d, DialogAccount::kButtonBindNew);
        ASSERT_EQ(java->count("of_server_bind_new_userid"), c.sent != nullptr ? 1u : 0u);
        eng::Node* movie = d->child_by_name("effect_buy_progressing");
        EXPECT_EQ(movie != nullptr, c.sent != nullptr);
        if (c.sent != nullptr) {
            EXPECT_EQ(java->last("of_server_bind_new_userid").text, c.sent);
            ASSERT_NE(movie, nullptr);
            EXPECT_EQ(movie->local_z(), DialogAccount::kWaitingMovieZ);
            EXPECT_EQ(movie->position(), (eng::Vec2{540, 960}));
            EXPECT_FLOAT_EQ(movie->scale(), hub->fit_scale_w);
            step(14.9);
            EXPECT_NE(d->child_by_name("effect_buy_progressing"), nullptr);  // still turning
            step(0.2);
            EXPECT_EQ(d->child_by_name("effect_buy_progressing"), nullptr);
        }
        d->remove_from_parent(true);
        hub->open_dialog_count = 0;
    }
}

TEST_F(DialogAccountTest, TheIdAndServerLevelAreRefreshedEveryThreeSecondsUntilTheDialogCloses) {
    java->answer_text("of_server_get_userid", "user-1");
    java->answer_text("of_server_get_mainlevel_progress", "[level]12[level]");
    hub->level_model_id = "100";
    DialogAccount* d = open();
    eng::RefPtr<DialogAccount> keep(d);
    EXPECT_EQ(hub->level_model_id, "001");
    EXPECT_EQ(field(d, DialogAccount::kFieldCurrentAccount)->text(), "user-1");
    EXPECT_EQ(label(d, DialogAccount::kLabelServerLevel), "12");

    // The Java part binds the new id out of band; the next refresh shows it.
    java->answer_text("of_server_get_userid", "user-2");
    java->answer_text("of_server_get_mainlevel_progress", "");
    step(2.9);
    EXPECT_EQ(field(d, DialogAccount::kFieldCurrentAccount)->text(), "user-1");
    step(0.2);
    EXPECT_EQ(field(d, DialogAccount::kFieldCurrentAccount)->text(), "user-2");
    EXPECT_EQ(label(d, DialogAccount::kLabelServerLevel), "0");

    press(d, DialogAccount::kButtonClose);
    EXPECT_EQ(hub->open_dialog_count, 0);
    const std::vector<std::string> sounds = eng::audio().effect_paths();
    EXPECT_EQ(sounds.back(), DialogAccount::kSoundButton);
    step(3);
    EXPECT_FALSE(is_open(d, layer));  // the closing frames have played
    const std::size_t asked = java->count("of_server_get_userid");
    step(6);
    EXPECT_EQ(java->count("of_server_get_userid"), asked);
    EXPECT_TRUE(layer->reports.empty());
}

}  // namespace
