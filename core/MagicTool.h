#pragma once
// MagicTool: one booster record. The player owns six, held by PlayerItems in the fixed order
// "hammer", "bomb", "same" (used during a level from the lower panel, kind 1) and
// "beforelineline", "beforesame", "beforebombbomb" (chosen in the level-start dialog, kind 2).
// Only the owned count is saved, as one record of the holdings file; the level file decides
// which boosters a level allows (PlayerItems::of_set_level_config).
//
// A screen attaches its button node to the record and calls the refresh operations to show
// the state; the record does not own the button, and the level start detaches it.
#include <cstdint>
#include <string>

namespace eng { class Node; }

class MagicTool {
public:
    static constexpr int kKindInGame = 1;
    static constexpr int kKindBeforeLevel = 2;

    MagicTool() = default;
    MagicTool(std::string name, std::int64_t price, std::int64_t pack_size,
              std::string description);

    // The saved record: "\n[" name "_csb]" count "[" name "_csb]\n".
    std::string of_to_record() const;
    // count = the number saved under name + "_csb" in the holdings text; a missing or empty
    // value keeps the count in memory.
    void of_load(const std::string& text);

    // Shows the record's state on its button (nothing without one): the count, and which of
    // the normal, selected, add, count-frame and lock parts are visible, by kind and by the
    // level's allowance; a booster the level does not allow shows the lock and cannot be
    // touched. A selected in-level booster's button moves to z 9 (0 otherwise).
    void of_refresh_button();
    // Shows the booster's own picture among the children of "node_magic_normal" and, for an
    // in-level booster, plays the looping selection effect on "node_magic_selected".
    void of_refresh_selected();

    // The key of the saved count: name + "_csb".
    std::string record_key() const { return name + "_csb"; }

    std::string name;
    std::string description;
    std::int64_t price = 100;
    std::int64_t pack_size = 3;
    std::int64_t count = 1;
    bool selected = false;
    bool allowed_in_game = true;
    bool allowed_before_level = false;
    int kind = kKindInGame;
    eng::Node* button = nullptr;  // not owned
};
