/*
 * Drives the ranking race from opening to reward with nothing left to chance: the fixture supplies
 * the clock, the assets and the storage, and a ScriptedRandom supplies the draws. Because the race
 * takes its draws in a fixed order, most tests push exactly the expected draws, then check that
 * none remain and none were missing, so an extra, lost or reordered draw fails even where the
 * scores agree. Opening tests feed a name list as a property list; the later ones start from
 * running(), which builds a race half way through by default. Scores, ranks and saved text are
 * then compared. Tests that move the clock inside a loop put it back to kT0, since running()
 * counts from now().
 */
#include "events/RankingRace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/events/EventFixtures.h"

namespace {

using eventtest::kT0;

// The text starts and ends with a newline around the lines, so the race also has to cope with
// blank pieces when it splits the string. An empty vector gives a string of white space only.
std::string names_plist(const std::vector<std::string>& lines) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "    <key>list_names</key>\n    <string>\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "</string>\n</dict>\n</plist>\n";
}

// Looks a rival up by name because opening sorts the rivals by score, so an index no longer tells
// which line of the list a rival came from. The pointer refers into race.rivals and is valid only
// until that vector changes; it is null when nobody has the name.
const RankingRival* find_rival(const RankingRace& race, const std::string& name) {
    for (const RankingRival& r : race.rivals)
        if (r.name == name) return &r;
    return nullptr;
}

class RankingRaceTest : public eventtest::EventTest {
protected:
    // A running race, `elapsed` seconds in, with rivals of these scores (highest first)
    // that never grow with time (their interval is longer than the race).
    RankingRace running(std::vector<int> scores, int player, std::int64_t games,
                        std::int64_t elapsed = 86400, std::int64_t chance = 50) {
        RankingRace race;
        race.active = 1;
        race.race_count = 1;
        // With the default of 86400 seconds elapsed, the race of 172800 seconds is exactly half
        // over. The pace figures quoted in the catch-up and step limit tests rest on this.
        race.start_time = now() - elapsed;
        race.end_time = race.start_time + RankingRace::kRaceSeconds;
        race.next_open_time = race.start_time + RankingRace::kOpenEverySeconds;
        race.score = player;
        race.games = games;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            RankingRival r;
            r.name = "R" + std::to_string(i);
            r.score = scores[i];
            r.interval = 1000000;
            // Starting the growth clock at now() with an interval of 1000000 seconds means that
            // even at the race end less than one interval has passed. The chance draw is still
            // taken for each rival, so scripts must provide it.
            r.last_update = now();
            r.chance = chance;
            race.rivals.push_back(r);
        }
        // Sorting keeps the order the race works in. Names follow the order of the scores passed
        // in, so R0 is first only if the caller lists the highest score first.
        race.of_sort_rivals();
        return race;
    }

    static std::vector<int> scores_of(const RankingRace& race) {
        std::vector<int> out;
        for (const RankingRival& r : race.rivals) out.push_back(r.score);
        return out;
    }
};

TEST_F(RankingRaceTest, CreatedIdleAndNamedLine) {
    RankingRace race;
    EXPECT_EQ(race.race_count, 0);
    EXPECT_EQ(race.active, 0);
    EXPECT_EQ(race.race_name, "line");
    EXPECT_EQ(race.score, 0);
    EXPECT_EQ(race.end_time, 0);
    EXPECT_EQ(race.pending_points, 0);
    EXPECT_TRUE(race.rivals.empty());
    EXPECT_FALSE(race.is_running());
    EXPECT_FALSE(race.is_reward_waiting());
}

TEST_F(RankingRaceTest, OpeningTest) {
    struct Case { const char* what; int level; int active; std::int64_t next_open; bool opens; };
    // The clock stands at kT0. Level 50 is the lowest that opens, a race already on blocks the
    // next one, and the opening time itself counts as reached: kT0 opens, kT0 + 1 does not.
    const Case cases[] = {
        {"level 49", 49, 0, 0, false},
        {"level 50, first race", 50, 0, 0, true},
        {"a race is on", 80, 1, 0, false},
        {"next opening one second ahead", 80, 0, kT0 + 1, false},
        {"next opening now", 80, 0, kT0, true},
    };
    for (const Case& c : cases) {
        RankingRace race;
        race.active = c.active;
        race.next_open_time = c.next_open;
        EXPECT_EQ(race.can_open(c.level), c.opens) << c.what;
    }
}

TEST_F(RankingRaceTest, SixtyLinesGiveFortyNineRivals) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back("Rival" + std::to_string(100 + i) + "," + std::to_string(1 + i % 2) + ",us");
    put_asset("config/xml_name_list.plist", names_plist(lines));

    // Eleven removals, each taking the last line; then a score and a chance per rival.
    eng::ScriptedRandom r;
    // The removal draw picks an index in the lines still left, so n - 1 is the last one: 59 first,
    // then 58, down to 49. That removes Rival159 to Rival149 and leaves Rival100 to Rival148 in
    // their order.
    for (int n = 60; n > 49; --n) r.push(n - 1);
    // The two draws of a rival lie next to each other, score before chance. Pushing different
    // values for each rival shows that no draw slips to a neighbour.
    for (int i = 0; i < 49; ++i) r.push({i, 1000 + i});
    RankingRace race;
    race.of_open_new_race(55);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);

    ASSERT_EQ(race.rivals.size(), 49u);
    EXPECT_EQ(race.race_count, 1);
    EXPECT_EQ(race.active, 1);
    EXPECT_EQ(race.start_time, kT0);
    EXPECT_EQ(race.end_time, kT0 + 172800);
    EXPECT_EQ(race.next_open_time, kT0 + 259200);
    EXPECT_EQ(race.start_level, 55);
    EXPECT_EQ(race.last_level, 55);
    EXPECT_EQ(race.games, 0);
    EXPECT_EQ(race.score, 0);
    for (int i = 0; i < 49; ++i) {
        // Traced for i = 31: the score is 31 % 30 = 1, the interval 7200 + 300 x 31 = 16500 and
        // the chance 50 + 1031 % 50 = 81. The interval follows the line order, not the place after
        // sorting.
        const RankingRival* rival = find_rival(race, "Rival" + std::to_string(100 + i));
        ASSERT_NE(rival, nullptr) << i;
        EXPECT_EQ(rival->picture, i % 2 ? "2" : "1");
        EXPECT_EQ(rival->country, "us");
        EXPECT_EQ(rival->score, i % 30);
        EXPECT_EQ(rival->interval, 7200 + 300 * i);
        EXPECT_EQ(rival->last_update, kT0);
        EXPECT_EQ(rival->chance, 50 + (1000 + i) % 50);
    }
    EXPECT_EQ(find_rival(race, "Rival149"), nullptr) << "removed";
    const std::vector<int> s = scores_of(race);
    // Walking backwards and asking for ascending order is the same as asking for descending order
    // forwards, with equal scores allowed. Ties are certain here, as 49 rivals share 30 possible
    // scores.
    EXPECT_TRUE(std::is_sorted(s.rbegin(), s.rend())) << "highest first";
    EXPECT_EQ(stored(RankingRace::kFileName), race.of_to_text());
}

TEST_F(RankingRaceTest, OpeningFromShortListsAndOddLines) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> names;        // made rivals, in line order
        std::vector<std::int64_t> intervals;
    };
    // These lists hold at most 49 lines, so no removal draw comes before the rival draws.
    // Intervals count made rivals, not lines: in the second case "abc", "Bo,2" and "x,y" give
    // nobody, and Cy on the fourth line gets the second slot, 7500. Brackets are dropped from a
    // field and the rest of it is kept, so "B[o]b" becomes "Bob".
    const Case cases[] = {
        {"ten lines, no removal", {"Ann,1,us", "Bob,2,gb", "Cat,1,fr", "Dan,2,de", "Eve,1,it",
                                   "Fay,2,es", "Gus,1,jp", "Hal,2,kr", "Ivy,1,ca", "Joe,2,au"},
         {"Ann", "Bob", "Cat", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Joe"},
         {7200, 7500, 7800, 8100, 8400, 8700, 9000, 9300, 9600, 9900}},
        {"three characters are no line; two fields take no slot",
         {"Ann,1,us", "abc", "Bo,2", "Cy,2,fr", "x,y"}, {"Ann", "Cy"}, {7200, 7500}},
        {"names lose their spaces", {"Emma Rose,1,us", "  Ana  Clara ,2,br"},
         {"EmmaRose", "AnaClara"}, {7200, 7500}},
        {"more fields are ignored", {"Zed,2,nz,extra"}, {"Zed"}, {7200}},
        {"brackets would form tags in the saved race", {"[Ann],1,us", "B[o]b,[2],g]b", "[irra,1,au"},
         {"Ann", "Bob", "irra"}, {7200, 7500, 7800}},
        {"empty list", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_asset("config/xml_name_list.plist", names_plist(c.lines));
        eng::ScriptedRandom r;
        // Two draws for each rival that is made. A rejected line must draw nothing, or the script
        // would run over.
        for (std::size_t i = 0; i < c.names.size(); ++i) r.push({0, 0});
        RankingRace race;
        race.of_open_new_race(60);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
        ASSERT_EQ(race.rivals.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const RankingRival* rival = find_rival(race, c.names[i]);
            ASSERT_NE(rival, nullptr) << c.names[i];
            EXPECT_EQ(rival->interval, c.intervals[i]);
            EXPECT_EQ(rival->picture.find_first_of("[]"), std::string::npos);
            EXPECT_EQ(rival->country.find_first_of("[]"), std::string::npos);
        }
        // The opening saved the race: it reloads as it was opened.
        RankingRace again;
        again.of_load();
        EXPECT_EQ(again.of_to_text(), race.of_to_text());
    }
}

TEST_F(RankingRaceTest, LinesOfTooFewFieldsStillCountForTheRemovals) {
    // Fifty lines long enough to keep, the first with only two fields: one removal draw
    // over all fifty, then the short line makes no rival and takes no interval slot.
    std::vector<std::string> lines{"Bo,2"};
    for (int i = 1; i < 50; ++i) lines.push_back("Rival" + std::to_string(100 + i) + ",1,us");
    put_asset("config/xml_name_list.plist", names_plist(lines));
    eng::ScriptedRandom r{49};  // removes the last line
    // Only 48 pairs: 49 lines survive the removal, and the one with two fields makes no rival. If
    // short lines were dropped before the removals, 49 lines would be left at once and the 49
    // pushed first would be read as a score.
    for (int i = 0; i < 48; ++i) r.push({0, 0});
    RankingRace race;
    race.of_open_new_race(60);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    ASSERT_EQ(race.rivals.size(), 48u);
    EXPECT_EQ(find_rival(race, "Rival149"), nullptr);
    EXPECT_EQ(find_rival(race, "Rival101")->interval, 7200);
    // Rival148 is the 48th rival made, so its slot index is 47 and its interval 7200 + 14100 =
    // 21300.
    EXPECT_EQ(find_rival(race, "Rival148")->interval, 7200 + 300 * 47);
}

// A list that can't be parsed doesn't stop the opening. The race becomes active with no rivals,
// takes no random draw, and the player has rank 0, which is first place.
TEST_F(RankingRaceTest, OpeningWithoutTheNamesAssetRacesAlone) {
    put_asset("config/xml_name_list.plist", "not a property list");
    eng::ScriptedRandom r;
    RankingRace race;
    race.of_open_new_race(60);
    EXPECT_TRUE(race.rivals.empty());
    EXPECT_EQ(race.active, 1);
    EXPECT_EQ(r.used(), 0u);
    EXPECT_EQ(race.of_get_rank(), 0);
}

TEST_F(RankingRaceTest, FromTheThirdRaceOnRivalsStepFaster) {
    put_asset("config/xml_name_list.plist", names_plist({"Ann,1,us", "Bob,2,gb"}));
    eng::ScriptedRandom r{0, 0, 0, 0};
    RankingRace race;
    // Opening raises the count to 3 first, and that new count picks the shorter base interval of
    // 4800 instead of 7200. The 300 seconds between neighbours stay the same.
    race.race_count = 2;
    race.of_open_new_race(60);
    EXPECT_EQ(race.race_count, 3);
    EXPECT_EQ(find_rival(race, "Ann")->interval, 4800);
    EXPECT_EQ(find_rival(race, "Bob")->interval, 5100);
}

TEST_F(RankingRaceTest, TheProjectNamesGiveAFullRace) {
    // An empty script with 0 as the fallback answers every draw, so the test needn't know how many
    // names the list holds. No list is put in place here, unlike in the other opening tests, and
    // so only the rival count and the ranges of the fields are checked.
    eng::ScriptedRandom r({}, 0);
    RankingRace race;
    race.of_open_new_race(60);
    EXPECT_EQ(race.rivals.size(), 49u);
    for (const RankingRival& rival : race.rivals) {
        EXPECT_EQ(rival.name.find(' '), std::string::npos) << rival.name;
        EXPECT_TRUE(rival.picture == "1" || rival.picture == "2") << rival.name;
        EXPECT_GE(rival.chance, 50);
        EXPECT_LE(rival.chance, 99);
    }
}

TEST_F(RankingRaceTest, RivalGrowthWithTime) {
    struct Case {
        const char* what;
        int level;
        std::int64_t since_update;  // seconds since the rival's last update
        std::int64_t after_end;     // seconds now lies past the race end (0: running)
        std::vector<int> draws;     // the chance draw, then one draw per growth step
        int score;
        bool updated;
    };
    // The rival: chance 50, interval 100, score 0. Growth steps = whole intervals - 1.
    const Case cases[] = {
        {"chance draw fails", 10, 500, 0, {50}, 0, false},
        {"one interval", 10, 100, 0, {49}, 0, true},
        {"less than two intervals", 10, 199, 0, {49}, 0, true},
        {"no time at all", 10, 0, 0, {49}, 0, true},
        {"two intervals: one step", 10, 200, 0, {49, 35}, 5, true},
        {"three and a half intervals: two steps", 10, 350, 0, {49, 7, 64}, 11, true},
        {"level 50 steps up to 27", 50, 200, 0, {0, 1000}, 20, true},
        {"level 120 steps up to 25", 120, 200, 0, {0, 1000}, 12, true},
        {"level 160 steps up to 21", 160, 200, 0, {0, 1000}, 10, true},
        {"level 200 steps up to 19", 200, 200, 0, {0, 1000}, 0, true},
        {"time after the end does not count", 10, 200, 5000, {0, 35}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Far more games than the pace asks for: no catch-up.
        RankingRace race = running({0}, 0, 1000000);
        const std::int64_t end = now() + 100000;
        race.end_time = end;
        race.rivals[0].chance = 50;
        race.rivals[0].interval = 100;
        if (c.after_end > 0) {
            set_now(end + c.after_end);
            // Places the last update before the end and the clock after it. With 200 seconds up to
            // the end there is one step; counting the 5000 seconds past it as well would make 51
            // steps and overrun the script.
            race.rivals[0].last_update = end - c.since_update;
        } else {
            race.rivals[0].last_update = now() - c.since_update;
        }
        const std::int64_t before = race.rivals[0].last_update;
        eng::ScriptedRandom r;
        for (int d : c.draws) r.push(d);
        race.of_update_rivals(false, c.level);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
        EXPECT_EQ(race.rivals[0].score, c.score);
        // A passed chance draw moves last_update to now() even when no step was due, so the part
        // of an interval already waited is given up. A failed draw leaves it alone, and the
        // waiting time keeps adding up for the next update.
        EXPECT_EQ(race.rivals[0].last_update, c.updated ? now() : before);
        set_now(kT0);
    }
}

TEST_F(RankingRaceTest, UpdateSavesOnlyWhenAsked) {
    RankingRace race = running({10, 5}, 0, 1000000);
    // The fallback of 99 fails against the chance of 50, so the scores stay put and only the save
    // flag differs between the two calls.
    eng::ScriptedRandom r({}, 99);
    race.of_update_rivals(false, 10);
    EXPECT_EQ(stored(RankingRace::kFileName), "");
    race.of_update_rivals(true, 10);
    EXPECT_EQ(stored(RankingRace::kFileName), race.of_to_text());
}

TEST_F(RankingRaceTest, CatchUpBands) {
    // Twelve rivals; the player has 100 points; one day in at level 10 the pace expects 20
    // games, 90 % of it 18 and 80 % 16. The rivals' chance draws (99) all fail, so only the
    // catch-up moves them.
    struct Case {
        const char* what;
        int rank;          // rivals above the player before
        std::int64_t games;
        bool ended;
        int top;           // rivals re-dealt above the player
        int top_draw;      // their draw
        int rest_draw;     // the others' draw
        int top_score, rest_score;
    };
    // The rank picks both the pace asked for and the number of rivals lifted: rank 0 needs the
    // full 20 games and lifts 1, rank 3 or 5 needs 18 and lifts 6, rank 8 needs 16 and lifts 11,
    // and rank 11 gets no catch-up. A lifted rival gets the player's score + 10 + its draw, so 20
    // gives 130. The others get a share: 2500 stands for 0.25, so when the player leads it is 100
    // x (0.3 + 0.7 x 0.25) = 47.5, cut to 47.
    const Case cases[] = {
        {"leading, behind the pace", 0, 19, false, 1, 20, 2500, 130, 47},
        {"leading, on pace", 0, 20, false, 0, 0, 0, 0, 0},
        {"rank 3, below 90 %", 3, 17, false, 6, 5, 2500, 115, 40},
        {"rank 3, at 90 %", 3, 18, false, 0, 0, 0, 0, 0},
        {"rank 5, below 90 %", 5, 0, false, 6, 49, 0, 159, 20},
        {"rank 8, below 80 %", 8, 15, false, 11, 0, 2500, 110, 32},
        {"rank 8, at 80 %", 8, 16, false, 0, 0, 0, 0, 0},
        {"rank 11", 11, 0, false, 0, 0, 0, 0, 0},
        {"leading after the end", 0, 0, true, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> scores;
        // No rival ties with the player's 100, so c.rank is exactly the number of rivals above.
        for (int i = 0; i < 12; ++i) scores.push_back(i < c.rank ? 200 - i : 90 - i);
        RankingRace race = running(scores, 100, c.games);
        // The end second itself already counts as over for the catch-up, although is_running()
        // still holds then. With 0 games the leader would otherwise be behind the pace.
        if (c.ended) set_now(race.end_time);
        ASSERT_EQ(race.of_get_rank(), c.rank);
        eng::ScriptedRandom r;
        for (int i = 0; i < 12; ++i) r.push(99);
        if (c.top > 0)
            for (int i = 0; i < 12; ++i) r.push(i < c.top ? c.top_draw : c.rest_draw);
        const std::vector<int> before = scores_of(race);
        race.of_update_rivals(false, 10);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
        if (c.top == 0) {
            EXPECT_EQ(scores_of(race), before);
        } else {
            std::vector<int> expected(12, c.rest_score);
            std::fill(expected.begin(), expected.begin() + c.top, c.top_score);
            EXPECT_EQ(scores_of(race), expected);
            EXPECT_EQ(race.of_get_rank(), c.top);
        }
        set_now(kT0);
    }
}

// At rank 1 and 0 games the catch-up wants six rivals above the player, but there are three, so
// each is lifted and no share is dealt. The new score replaces the old one even when it is lower:
// the leader falls from 150 to 110. Sorting afterwards puts 112 first.
TEST_F(RankingRaceTest, CatchUpWithFewRivalsLiftsThemAll) {
    RankingRace race = running({150, 90, 80}, 100, 0);
    eng::ScriptedRandom r{99, 99, 99, 0, 1, 2};
    race.of_update_rivals(false, 10);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(scores_of(race), (std::vector<int>{112, 111, 110}));
    EXPECT_EQ(race.of_get_rank(), 3);
}

TEST_F(RankingRaceTest, CatchUpSharesRoundEveryStepInSinglePrecision) {
    // The share of a rival below the re-dealt top is trunc(S x (base + span x u)) with the
    // product and the sum each rounded to a float. These draws and scores are ones where a
    // single rounding of span x u + base (a fused multiply-add) gives one point more or less.
    struct Case {
        const char* what;
        int player;
        int rank;       // rivals above the player before
        int top;        // rivals re-dealt above the player
        int draw;       // the last rival's share draw
        int share;
    };
    // Worked exactly, the first row is 1011 x 0.43818 = 442.99998, yet single precision gives 443.
    // The second is 450 x 0.26 = 117, yet the result is 116. The shares sit right at a whole
    // number, so the rounding of each step decides the point.
    const Case cases[] = {
        {"leading: 0.3 + 0.7 u", 1011, 0, 1, 1974, 443},
        {"rank 1: 0.2 + 0.8 u", 450, 1, 6, 750, 116},
        {"rank 6: 0.1 + 0.9 u", 375, 6, 11, 400, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> scores;
        // One rival more than the top holds, so exactly one gets a share. It ends last after the
        // sort, because its share is below the player's score and the top lies above it.
        for (int i = 0; i <= c.top; ++i) scores.push_back(i < c.rank ? 5000 - i : 1);
        RankingRace race = running(scores, c.player, 0);
        ASSERT_EQ(race.of_get_rank(), c.rank);
        eng::ScriptedRandom r;
        for (std::size_t i = 0; i < scores.size(); ++i) r.push(99);  // nobody grows with time
        for (int i = 0; i < c.top; ++i) r.push(0);
        r.push(c.draw);
        race.of_update_rivals(false, 10);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
        EXPECT_EQ(race.rivals.back().score, c.share);
    }
}

// Rank is the number of rivals strictly ahead, starting at 0. Two rivals level with the player at
// 100 leave the player in first place.
TEST_F(RankingRaceTest, RankCountsOnlyHigherScores) {
    struct Case { std::vector<int> rivals; int player; int rank; };
    const Case cases[] = {
        {{}, 0, 0},
        {{120, 100, 80}, 100, 1},
        {{120, 100, 80}, 101, 1},
        {{120, 100, 80}, 79, 3},
        {{100, 100}, 100, 0},
    };
    for (const Case& c : cases) {
        RankingRace race = running(c.rivals, c.player, 0);
        EXPECT_EQ(race.of_get_rank(), c.rank);
    }
}

TEST_F(RankingRaceTest, StepLimits) {
    // 25 rivals; one day in. Level 10: the pace expects 20 games; 90 % 18, 80 % 16,
    // 70 % 14, 60 % 12. Level 150: 18 and 90 % of it 16. Level 250: 16.
    struct Case {
        const char* what;
        int points;
        int level;
        std::int64_t games;  // after the application
        int rank;
        bool ended;
        std::int64_t limit;
    };
    // The limit is small when the player's games are enough for their rank and big otherwise. The
    // further back the player is, the fewer games are enough: the full pace from rank 1, 90 % from
    // rank 6, 80 % from rank 11, 70 % from rank 16 and 60 % from rank 21. So 18 games give 30 at
    // rank 5 but 10 at rank 6. More points can raise either limit; without points it is 5 during
    // the race and 0 after it.
    const Case cases[] = {
        {"on pace, leading", 5, 10, 20, 0, false, 30},
        {"on pace, second", 5, 10, 20, 1, false, 10},
        {"90 %, sixth", 5, 10, 18, 5, false, 30},
        {"90 %, seventh", 5, 10, 18, 6, false, 10},
        {"80 %, rank 10", 5, 10, 16, 10, false, 30},
        {"80 %, rank 11", 5, 10, 16, 11, false, 10},
        {"70 %, rank 15", 5, 10, 14, 15, false, 30},
        {"70 %, rank 16", 5, 10, 14, 16, false, 10},
        {"60 %, rank 20", 5, 10, 12, 20, false, 30},
        {"60 %, rank 21", 5, 10, 12, 21, false, 10},
        {"far behind the pace", 5, 10, 11, 24, false, 30},
        {"16 points: small step 15", 16, 10, 20, 1, false, 15},
        {"16 points: big step 30", 16, 10, 20, 0, false, 30},
        {"25 points: big step 35", 25, 10, 20, 0, false, 35},
        {"level 150 on pace", 5, 150, 18, 1, false, 10},
        {"level 150 at 90 %", 5, 150, 17, 1, false, 30},
        {"level 250 on pace", 5, 250, 16, 1, false, 10},
        {"no points while running", 0, 10, 0, 3, false, 5},
        {"no points after the end", 0, 10, 0, 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> scores;
        for (int i = 0; i < 25; ++i) scores.push_back(i < c.rank ? 1000 : 0);
        RankingRace race = running(scores, 500, c.games);
        if (c.ended) set_now(race.end_time + 1);
        EXPECT_EQ(race.of_get_step_limit(c.points, c.level), c.limit);
        set_now(kT0);
    }
}

TEST_F(RankingRaceTest, AddScoreCountsTheGameAndMovesTheRivals) {
    // Just opened: the pace expects 0 games, so a player below the top gets the small step.
    RankingRace race = running({500, 400}, 0, 0, 0, 60);
    eng::ScriptedRandom r{
        0, 0,    // time growth: both move, but less than two intervals passed
        10, 17,  // first rival moves by 17 % 10
        70,      // second rival's chance fails
    };
    race.of_add_score(5, 77);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    EXPECT_EQ(race.games, 1);
    EXPECT_EQ(race.last_level, 77);
    EXPECT_EQ(race.score, 5);
    EXPECT_EQ(scores_of(race), (std::vector<int>{507, 400}));
    EXPECT_EQ(stored(RankingRace::kFileName), race.of_to_text());
}

TEST_F(RankingRaceTest, AddScoreWithoutPointsAfterTheEndMovesNobody) {
    RankingRace race = running({500, 400}, 0, 3, 0, 99);
    set_now(race.end_time + 10);
    // Four draws and no more: each rival's move chance passes, but with a limit of 0 no step may
    // be drawn, as a remainder by 0 is undefined. The game count stays at 3 too.
    eng::ScriptedRandom r{0, 0, 0, 0};  // growth chance draws, then the move chance draws
    race.of_add_score(0, 77);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    EXPECT_EQ(race.games, 3);
    EXPECT_EQ(scores_of(race), (std::vector<int>{500, 400}));
}

TEST_F(RankingRaceTest, RunningAndRewardWaiting) {
    RankingRace race = running({1}, 0, 0, 0);
    struct Case { std::int64_t at; bool running; bool waiting; };
    // Both ends belong to the running time, and the reward starts waiting one second after the
    // end, so the two states don't overlap. The last check clears active with the clock far past
    // the end, which shows that time alone isn't enough.
    const Case cases[] = {{race.start_time - 1, false, false},
                          {race.start_time, true, false},
                          {race.end_time, true, false},
                          {race.end_time + 1, false, true},
                          {race.end_time + 100000, false, true}};
    for (const Case& c : cases) {
        set_now(c.at);
        EXPECT_EQ(race.is_running(), c.running) << c.at - race.start_time;
        EXPECT_EQ(race.is_reward_waiting(), c.waiting) << c.at - race.start_time;
    }
    race.active = 0;
    EXPECT_FALSE(race.is_reward_waiting());
}

TEST_F(RankingRaceTest, RewardsByFinalRank) {
    struct Case { int rank; int rivals; const char* reward; };
    // Ranks 0, 1 and 2 each have their own reward, ranks 3 and 9 share one, and from rank 10 the
    // smallest is given. A race without rivals pays the first place.
    const Case cases[] = {
        {0, 0, "life_unlimited,12;coin_big,300;beforelineline,2;beforebombbomb,2;beforesame,2"},
        {0, 10, "life_unlimited,12;coin_big,300;beforelineline,2;beforebombbomb,2;beforesame,2"},
        {1, 10, "life_unlimited,6;coin_big,300;beforelineline,2;beforebombbomb,2"},
        {2, 10, "life_unlimited,6;coin_big,200;beforelineline,1;beforebombbomb,1"},
        {3, 10, "life_unlimited,3;coin_big,200"},
        {9, 10, "life_unlimited,3;coin_big,200"},
        {10, 12, "life_unlimited,1;coin_little,50"},
        {30, 49, "life_unlimited,1;coin_little,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        std::vector<int> scores;
        for (int i = 0; i < c.rivals; ++i) scores.push_back(i < c.rank ? 900 : 10);
        RankingRace race = running(scores, 100, 0, 0);
        set_now(race.end_time);
        EXPECT_EQ(race.of_collect_reward(), "") << "not before the end";
        EXPECT_EQ(race.active, 1);
        set_now(race.end_time + 1);
        EXPECT_EQ(race.of_collect_reward(), c.reward);
        EXPECT_EQ(race.active, 0);
        // The pause runs from the collection and replaces the time set at the opening. Here it is
        // the end + 86401 seconds, one second later than the start + 259200 it had before.
        EXPECT_EQ(race.next_open_time, now() + 86400);
        EXPECT_EQ(stored(RankingRace::kFileName), race.of_to_text());
        EXPECT_EQ(race.of_collect_reward(), "") << "collected once";
        EXPECT_FALSE(race.can_open(60)) << "a day of pause after the collection";
        set_now(now() + 86400);
        EXPECT_TRUE(race.can_open(60));
        set_now(kT0);
    }
}

TEST_F(RankingRaceTest, StorageRoundTrip) {
    RankingRace race = running({300, 20}, 45, 7, 3600);
    race.race_count = 4;
    race.start_level = 51;
    race.last_level = 63;
    race.extra_list_a = {3, -4};
    race.extra_list_b = {};
    race.rivals[0].name = "Ann";
    race.rivals[0].picture = "2";
    race.rivals[0].country = "gb";
    race.rivals[0].interval = 7200;
    race.rivals[0].last_update = kT0 - 5;
    race.rivals[0].chance = 77;
    race.pending_points = 9;
    race.of_save();

    const std::string text = stored(RankingRace::kFileName);
    // A field is its key, the value, the same key again and then the line ends. The race count
    // comes first in the text.
    EXPECT_EQ(text.substr(0, 64),
              "[_mmm_sss_item_xxx_1277]4[_mmm_sss_item_xxx_1277]\r\n\n[_mmm_sss_it");
    // The order of a rival's fields is name, picture, country, score, interval, last update and
    // chance. R1 shows "1" and "us" without running() setting them, so these are the defaults of a
    // new rival.
    EXPECT_NE(text.find("[_mmm_sss_item_xxx_1318]Ann,2,gb,300,7200,1767225595,77\nR1,1,us,20,"),
              std::string::npos);
    // Each number is followed by a comma, the last one too, so a reader must not take the piece
    // after it for another number.
    EXPECT_NE(text.find("[_mmm_sss_item_xxx_1290]3,-4,[_mmm_sss_item_xxx_1290]\r\n\n"),
              std::string::npos);

    RankingRace back;
    back.of_load();
    EXPECT_EQ(back.of_to_text(), text);
    EXPECT_EQ(back.race_count, 4);
    EXPECT_EQ(back.active, 1);
    EXPECT_EQ(back.score, 45);
    EXPECT_EQ(back.games, 7);
    EXPECT_EQ(back.start_level, 51);
    EXPECT_EQ(back.last_level, 63);
    EXPECT_EQ(back.extra_list_a, (std::vector<int>{3, -4}));
    ASSERT_EQ(back.rivals.size(), 2u);
    EXPECT_EQ(back.rivals[0].name, "Ann");
    EXPECT_EQ(back.rivals[0].chance, 77);
    EXPECT_EQ(back.pending_points, 0) << "not stored";
}

TEST_F(RankingRaceTest, LoadSkipsBadRivalLinesAndSpaces) {
    // The line with three fields and the blank one are dropped, and the other three rivals are
    // sorted again, whatever order the file had. In the number list an empty piece is skipped
    // while "x" is read as 0, hence 1, 2, 0. The name field is absent here, and loading then
    // clears the name instead of keeping "line".
    store(RankingRace::kFileName,
          "[_mmm_sss_item_xxx_1279]1[_mmm_sss_item_xxx_1279]\r\n"
          "[_mmm_sss_item_xxx_1322]12[_mmm_sss_item_xxx_1322]\r\n"
          "[_mmm_sss_item_xxx_1318]\n"
          "Emma Rose,1,us,30,7200,100,60\n"
          "a,b,c\n"
          "\n"
          "Low,2,fr,5,7500,100,61\n"
          "High,2,fr,50,7800,100,62\n"
          "[_mmm_sss_item_xxx_1318]\r\n"
          "[_mmm_sss_item_xxx_1324]1,,2,x,[_mmm_sss_item_xxx_1324]\r\n");
    RankingRace race;
    race.of_load();
    EXPECT_EQ(race.active, 1);
    EXPECT_EQ(race.score, 12);
    ASSERT_EQ(race.rivals.size(), 3u);
    EXPECT_EQ(race.rivals[0].name, "High") << "sorted";
    EXPECT_EQ(race.rivals[1].name, "EmmaRose");
    EXPECT_EQ(race.rivals[2].name, "Low");
    EXPECT_EQ(race.extra_list_b, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(race.race_name, "");
}

TEST_F(RankingRaceTest, ShortFileKeepsEverything) {
    // A text this short is refused as a whole, before any field is touched, so even a score set
    // earlier survives the load.
    store(RankingRace::kFileName, "[a]1[a]");
    RankingRace race;
    race.score = 3;
    race.of_load();
    EXPECT_EQ(race.score, 3);
    EXPECT_EQ(race.race_name, "line");
}

TEST_F(RankingRaceTest, DamagedFilesStayBounded) {
    std::string rivals;
    // Each stored rival has the largest int score, an interval of 1 second, a last update at time
    // 0 and a chance of 100. Sixty are stored to show that loading stops at 49.
    for (int i = 0; i < 60; ++i) rivals += "N" + std::to_string(i) + ",1,us,2147483647,1,0,100\n";
    store(RankingRace::kFileName,
          "[_mmm_sss_item_xxx_1279]1[_mmm_sss_item_xxx_1279]"
          "[_mmm_sss_item_xxx_1295]0[_mmm_sss_item_xxx_1295]"
          "[_mmm_sss_item_xxx_1319]9223372036854775807[_mmm_sss_item_xxx_1319]"
          "[_mmm_sss_item_xxx_1322]2147483647[_mmm_sss_item_xxx_1322]"
          "[_mmm_sss_item_xxx_1318]" + rivals + "[_mmm_sss_item_xxx_1318]");
    RankingRace race;
    race.of_load();
    ASSERT_EQ(race.rivals.size(), 49u);
    // An interval of 1 s since time 0 would be billions of growth steps; a race is at most
    // two days of them.
    eng::ScriptedRandom r({}, 0);
    // Leaves one rival, so the draw count below measures the growth steps of a single rival. The
    // 60 on top of 172800 is room for the other draws, such as the chance.
    race.rivals.resize(1);
    race.of_update_rivals(false, 10);
    EXPECT_LE(r.used(), 172800u + 60u);
    EXPECT_EQ(race.rivals[0].score, INT32_MAX);
    // Adding to a score that is already at the largest int must stop there, as signed overflow is
    // undefined in C++.
    race.of_add_score(INT32_MAX, 300);
    EXPECT_EQ(race.score, INT32_MAX);
}

}  // namespace
