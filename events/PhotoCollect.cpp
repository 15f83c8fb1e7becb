/*
 * Stores the photo, its album and the two piece lists as one tagged text, and turns the number of
 * placed pieces into a reward. A new placement is recorded and saved first, and then its reward
 * text is returned; paying it is left to the caller.
 */
#include "events/PhotoCollect.h"

#include <algorithm>

#include "base/StoredText.h"
#include "base/TF.h"

namespace {

constexpr std::size_t kMinSavedLength = 10;

// Texts are written back with the next save: none may form a tag of another record.
std::vector<std::string> read_list(const std::string& text, const std::string& key) {
    std::vector<std::string> list = TF::spilt(stored_text::key_format(text, key), ",");
    // An empty entry would count as a piece, since rewards and completion go by list size.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::string& s) { return s.empty(); }),
               list.end());
    return list;
}

// Entries "3", "" and "7" become "3,7". An entry must hold no comma itself, or read_list would
// split it in two.
std::string join_list(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) {
        if (s.empty()) continue;
        if (!out.empty()) out += ",";
        out += s;
    }
    return out;
}

}  // namespace

// ---- storage ----

void PhotoCollect::of_load() {
    const std::string text = TF::read_string(file_name);
    if (text.size() < kMinSavedLength) return;
    current_photo = stored_text::key_format(text, kKeyCurrentPhoto);
    album_photos = read_list(text, kKeyAlbumPhotos);
    collected_pieces = read_list(text, kKeyCollectedPieces);
    placed_pieces = read_list(text, kKeyPlacedPieces);
}

std::string PhotoCollect::of_to_text() const {
    std::string text;
    text += TF::create_key(kKeyCurrentPhoto, current_photo) + "\r\n";
    text += TF::create_key(kKeyAlbumPhotos, join_list(album_photos)) + "\r\n";
    text += TF::create_key(kKeyCollectedPieces, join_list(collected_pieces)) + "\r\n";
    text += TF::create_key(kKeyPlacedPieces, join_list(placed_pieces)) + "\r\n";
    return text;
}

void PhotoCollect::of_save() { TF::write_string(file_name, of_to_text()); }

// ---- progress ----

std::string PhotoCollect::of_reward_of_count(std::size_t placed) {
    // Exact matches suffice because the count grows by one per new piece: the ninth returns
    // kRewardStep2, the tenth nothing.
    switch (placed) {
        case 3: return kRewardStep1;
        case 9: return kRewardStep2;
        case 16: return kRewardStep3;
        default: return {};
    }
}

std::string PhotoCollect::of_right_done(const std::string& piece) {
    if (piece.empty()) return {};
    // A repeated piece would raise the count and bring a reward early.
    if (std::find(placed_pieces.begin(), placed_pieces.end(), piece) != placed_pieces.end())
        return {};
    placed_pieces.push_back(piece);
    // Saved before the reward is returned, so once the save is stored, a reload cannot earn the
    // same placement twice.
    of_save();
    return of_reward_of_count(placed_pieces.size());
}

bool PhotoCollect::is_complete() const {
    if (current_photo.empty()) return true;
    // Only sizes are compared: 16 placed with 17 collected is not complete.
    return placed_pieces.size() >= kPiecesPerPhoto &&
           collected_pieces.size() == placed_pieces.size();
}
