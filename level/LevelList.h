#pragma once
// LevelList: the levels of one level set (a level-list model id such as "001"): where each
// level file lies, whether it is unlocked, its best stars and score, two saved extras, and
// which levels are boss levels. The hub builds it (TovGame::of_set_level_model) and owns it;
// the level map draws its buttons from it, the level start reads the entry it starts, the
// board view saves the progress after a win, and the server restore rewrites entries.
//
// The list comes from the asset "screen/guanqia_config/model_<id>"; the progress lives in
// the storage file "_nir_duq_tvta_omp_0758<id>", one line per entry:
//   number,unlocked,stars,best score,extra value,extra flag     (booleans "true"/"false")
#include <cstdint>
#include <string>
#include <vector>

struct LevelEntry {
    std::string path;              // level file, e.g. "screen/guanqia_001/guanqia_001_0007.level"
    std::int64_t number = 0;       // level number, 1-based
    bool unlocked = false;         // the level may be played
    std::int64_t stars = 0;        // best stars
    std::int64_t best_score = 0;   // best score; >= 1 means the level was passed
    std::int64_t extra_value = 0;  // saved and restored with the progress only
    bool extra_flag = false;       // saved and restored with the progress only
    float map_x = 100;             // button position on the map (set by the map)
    float map_y = 100;

    bool is_passed() const { return unlocked && best_score >= 1; }
};

class LevelList {
public:
    // Prefix of the list asset; the model id follows.
    static constexpr const char* kAssetPrefix = "screen/guanqia_config/model_";
    // Prefix of the progress storage file; the model id follows.
    static constexpr const char* kProgressPrefix = "_nir_duq_tvta_omp_0758";
    // Most levels one list may hold: level files are numbered with four digits, and the
    // bound keeps a damaged count from allocating without limit.
    static constexpr std::int64_t kMaxLevels = 9999;

    explicit LevelList(std::string model_id = "");

    // Builds the entries from the list asset's text: "boss" (one level number per line)
    // and "level_count". The first entry starts unlocked; a list without levels stays empty.
    void of_init(const std::string& text);
    // of_init from the asset of this list's model id (empty text when it is missing).
    void of_init_from_asset();

    // Writes every entry to the progress file (whole file, atomically).
    void of_save_progress() const;
    // Reads the progress file back. A file of 9 characters or fewer is ignored. A saved
    // "true" unlocks an entry ("false" never locks one); afterwards every level after a
    // level with a best score is unlocked.
    void of_load_progress();

    // Index of the last unlocked entry; 0 when none is unlocked or the list is empty.
    int of_get_last_unlocked() const;
    // Index of the last unlocked entry with a best score of at least 1; -1 when none.
    int of_get_last_passed() const;
    // The entry after the last passed one, at most the last index: 0 when none is passed,
    // -1 for an empty list.
    int of_get_next_to_play() const;
    // 0 < n < number of entries (index 0 counts as absent).
    bool has_level_index(std::int64_t n) const;
    // The level number is in the boss list.
    bool is_boss(std::int64_t number) const;

    const std::string& model_id() const { return model_id_; }
    std::string of_get_progress_file_name() const { return kProgressPrefix + model_id_; }
    // Path of level file `number` of the set `model_id`.
    static std::string of_get_level_path(const std::string& model_id, std::int64_t number);

    std::vector<LevelEntry> entries;  // index 0 = level 1
    std::string boss_list;            // boss level numbers, each framed by commas: ",10,20,"
    bool new_unlock = false;          // a win unlocked a new level; read and cleared by the map

private:
    std::string model_id_;
};
