#pragma once
// PhotoCollect: the progress of the photo collection, a jigsaw album in which each photo is
// cut into 16 pieces ("0" to "15"). Collected pieces are dragged onto the current photo in
// the album; placing the 3rd, 9th and 16th piece gives a reward. Play hands out no pieces
// (of_pick_piece always answers -1): the collected pieces are those of the storage file.
//
// The hub owns the one instance (`tov_game->photo_collect`) for the life of the process.
// Every placement is saved at once.
#include <string>
#include <vector>

class PhotoCollect {
public:
    static constexpr const char* kFileName = "tov_photocollect_save_file";
    static constexpr const char* kKeyCurrentPhoto = "_mmm_sss_item_xxx_1326";
    static constexpr const char* kKeyAlbumPhotos = "_mmm_sss_item_xxx_1327";
    static constexpr const char* kKeyCollectedPieces = "_mmm_sss_item_xxx_1328";
    static constexpr const char* kKeyPlacedPieces = "_mmm_sss_item_xxx_1329";

    // Pieces of one photo.
    static constexpr std::size_t kPiecesPerPhoto = 16;
    // Rewards for the 3rd, 9th and 16th piece placed.
    static constexpr const char* kRewardStep1 = "beforelineline,1;beforesame,1";
    static constexpr const char* kRewardStep2 = "beforebombbomb,1;beforesame,1;coin_little,100";
    static constexpr const char* kRewardStep3 =
        "hammer,1;beforelineline,1;beforesame,1;coin_big,100;life_unlimited,1;beforebombbomb,1";

    std::string file_name = kFileName;
    std::vector<std::string> album_photos;      // photos shown besides the current one
    std::vector<std::string> collected_pieces;  // pieces of the current photo owned
    std::vector<std::string> placed_pieces;     // pieces already on the current photo
    std::string current_photo;                  // the photo being collected; "" none

    // ---- storage ----
    // Reads the storage file; one of 9 characters or fewer keeps every field. The lists
    // drop their empty entries.
    void of_load();
    void of_save();
    // The text that of_save writes.
    std::string of_to_text() const;

    // ---- progress ----
    // Records a placed piece and saves: the reward of the 3rd, 9th or 16th placement, else
    // empty text. An empty piece, or one placed already, changes nothing.
    std::string of_right_done(const std::string& piece);
    // No current photo, or all of its pieces collected and placed (at least 16 placed).
    bool is_complete() const;
    // The piece a level end hands out: always -1 (none).
    int of_pick_piece() const { return -1; }
    // The reward of a count of placed pieces: 3, 9 and 16 give one, any other count "".
    static std::string of_reward_of_count(std::size_t placed);
};
