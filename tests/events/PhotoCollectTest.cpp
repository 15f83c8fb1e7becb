/*
 * Tracks a photo puzzle of 16 pieces: the current photo, the finished album, the pieces collected
 * and those placed. of_right_done places a piece, saves the state under a fixed file name and
 * returns a reward text at certain counts. Saving and loading turn the four fields into tagged
 * text and back, with lists joined by commas.
 */
#include "events/PhotoCollect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/events/EventFixtures.h"

namespace {

using Pieces = std::vector<std::string>;

class PhotoCollectTest : public eventtest::EventTest {};

TEST_F(PhotoCollectTest, CreatedEmpty) {
    PhotoCollect p;
    EXPECT_EQ(p.file_name, "tov_photocollect_save_file");
    EXPECT_TRUE(p.current_photo.empty());
    EXPECT_TRUE(p.album_photos.empty());
    EXPECT_TRUE(p.is_complete()) << "no current photo";
    // With nothing collected there is no piece to pick, which is reported as -1.
    EXPECT_EQ(p.of_pick_piece(), -1);
}

TEST_F(PhotoCollectTest, PlacementMilestones) {
    PhotoCollect p;
    p.current_photo = "001";
    // All 16 are collected up front, so completeness depends on the placing alone.
    for (int i = 0; i < 16; ++i) p.collected_pieces.push_back(std::to_string(i));
    for (int i = 0; i < 16; ++i) {
        // Rewards follow the number of pieces placed, not their names: piece "2" earns the first
        // one here because it is the third.
        const std::string reward = p.of_right_done(std::to_string(i));
        const std::size_t placed = static_cast<std::size_t>(i) + 1;
        SCOPED_TRACE(placed);
        EXPECT_EQ(p.placed_pieces.size(), placed);
        switch (placed) {
            case 3: EXPECT_EQ(reward, "beforelineline,1;beforesame,1"); break;
            case 9: EXPECT_EQ(reward, "beforebombbomb,1;beforesame,1;coin_little,100"); break;
            case 16:
                EXPECT_EQ(reward,
                          "hammer,1;beforelineline,1;beforesame,1;coin_big,100;life_unlimited,1;"
                          "beforebombbomb,1");
                break;
            default: EXPECT_EQ(reward, ""); break;
        }
        EXPECT_EQ(p.is_complete(), placed == 16);
        // The state is saved on every placing, with or without a reward.
        EXPECT_EQ(stored(p.file_name), p.of_to_text());
    }
}

TEST_F(PhotoCollectTest, EmptyOrRepeatedPiecesCountOnce) {
    PhotoCollect p;
    p.current_photo = "001";
    // Nothing has been collected in this test, yet the piece is accepted: of_right_done does not
    // check it against collected_pieces.
    EXPECT_EQ(p.of_right_done("4"), "");
    EXPECT_EQ(p.of_right_done("7"), "");
    const std::string saved = stored(p.file_name);
    EXPECT_EQ(p.of_right_done("4"), "") << "placed already";
    EXPECT_EQ(p.of_right_done(""), "");
    EXPECT_EQ(p.placed_pieces, (Pieces{"4", "7"}));
    EXPECT_EQ(stored(p.file_name), saved) << "nothing saved";
    // This is the fifth call but the third distinct piece, so it earns the reward for three.
    // Counting the repeat or the empty name would have paid it too early.
    EXPECT_EQ(p.of_right_done("9"), "beforelineline,1;beforesame,1");
}

TEST_F(PhotoCollectTest, Completeness) {
    struct Case { const char* what; std::string photo; std::size_t collected; std::size_t placed; bool complete; };
    // A photo is complete with 16 pieces placed and no collected piece left over. With 15 of 15
    // placed nothing is left over but the photo is unfinished; with 16 of 17 one piece still
    // waits. Having no photo also counts as complete.
    const Case cases[] = {
        {"no current photo", "", 0, 0, true},
        {"fresh photo", "002", 0, 0, false},
        {"fifteen placed", "002", 15, 15, false},
        {"sixteen placed", "002", 16, 16, true},
        {"one collected piece left to place", "002", 17, 16, false},
    };
    for (const Case& c : cases) {
        PhotoCollect p;
        p.current_photo = c.photo;
        for (std::size_t i = 0; i < c.collected; ++i) p.collected_pieces.push_back(std::to_string(i));
        for (std::size_t i = 0; i < c.placed; ++i) p.placed_pieces.push_back(std::to_string(i));
        EXPECT_EQ(p.is_complete(), c.complete) << c.what;
    }
}

TEST_F(PhotoCollectTest, StorageRoundTrip) {
    PhotoCollect p;
    p.current_photo = "003";
    p.album_photos = {"001", "002"};
    p.collected_pieces = {"0", "5", "12"};
    p.placed_pieces = {"5"};
    p.of_save();
    // The exact text is compared because saved files depend on the tags, their order and the
    // separators. Lists end without a comma.
    EXPECT_EQ(stored("tov_photocollect_save_file"),
              "[_mmm_sss_item_xxx_1326]003[_mmm_sss_item_xxx_1326]\r\n\r\n"
              "[_mmm_sss_item_xxx_1327]001,002[_mmm_sss_item_xxx_1327]\r\n\r\n"
              "[_mmm_sss_item_xxx_1328]0,5,12[_mmm_sss_item_xxx_1328]\r\n\r\n"
              "[_mmm_sss_item_xxx_1329]5[_mmm_sss_item_xxx_1329]\r\n\r\n");
    PhotoCollect back;
    back.of_load();
    EXPECT_EQ(back.current_photo, "003");
    EXPECT_EQ(back.album_photos, (Pieces{"001", "002"}));
    EXPECT_EQ(back.collected_pieces, (Pieces{"0", "5", "12"}));
    EXPECT_EQ(back.placed_pieces, (Pieces{"5"}));
}

TEST_F(PhotoCollectTest, LoadDropsEmptyEntriesAndBlanks) {
    store("tov_photocollect_save_file",
          "[_mmm_sss_item_xxx_1326] 004 [_mmm_sss_item_xxx_1326]"
          "[_mmm_sss_item_xxx_1327],001,, 002 ,[_mmm_sss_item_xxx_1327]"
          "[_mmm_sss_item_xxx_1328]\r\n[_mmm_sss_item_xxx_1328]");
    PhotoCollect p;
    // The stored text has no tag for the placed pieces, so this entry shows that loading replaces
    // a list and does not merge into it.
    p.placed_pieces = {"9"};
    p.of_load();
    EXPECT_EQ(p.current_photo, "004");
    EXPECT_EQ(p.album_photos, (Pieces{"001", "002"}));
    EXPECT_TRUE(p.collected_pieces.empty());
    EXPECT_TRUE(p.placed_pieces.empty()) << "a missing list reads empty";
}

TEST_F(PhotoCollectTest, ShortFileKeepsEverything) {
    // Seven characters are too few for a saved state, so the load changes nothing. In a file long
    // enough to be read, a missing list is emptied instead.
    store("tov_photocollect_save_file", "[a]1[a]");
    PhotoCollect p;
    p.current_photo = "001";
    p.of_load();
    EXPECT_EQ(p.current_photo, "001");
}

}  // namespace
