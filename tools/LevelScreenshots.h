#pragma once
// LevelScreenshots: a picture of every level's opening board, for the level designers.
//
// The capture runs as one chain on the virtual clock, one level after the other:
//
//   start level i (TovGame::of_start) -> push its game scene (LayerGame::createScene) ->
//   of_capture_level (the board shown) -> 0.5 s -> of_capture_level_save (the scene drawn
//   into a render texture of the visible size and saved as
//   "screen_shot/level_<set>_<level>.png") -> 0.5 s -> of_capture_level_close (the scene
//   popped, the stack back to its size) -> 0.3 s -> level i + 1 ... up to the last level.
//
// The level-by-level half runs on a chain node (LevelCapture) that the caller adds to its
// own running scene (the home layer, or the command line's stand-in of it); the three
// capture steps are actions on the game layer. Removing either node stops the chain; only
// one level scene is ever on the stack.
//
// Each level is opened as the level map opens it (the hub's hand-over message), so the
// level-start dialog does not cover the board; the live-event start dialogs and the target
// panel open as they would in the game.
//
// Nothing in the game calls it: the home layer's developer entry forwards here and the
// designers' command line ("level_tools screenshots") runs it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "tools/ToolReport.h"

class LayerGame;
class LevelCapture;
class TovGame;

class LevelScreenshots {
public:
    static constexpr const char* kFolder = "screen_shot/";
    // From the board shown to the picture, and from the picture to the scene's pop.
    static constexpr double kSaveDelay = 0.5;
    static constexpr double kCloseDelay = 0.5;

    // "screen_shot/level_" + set + "_" + level (decimal, not padded) + ".png".
    static std::string of_get_file_name(const std::string& level_set, std::int64_t level);

    // ---- the home layer's developer entry ----
    // Captures the levels of the hub's list from index i to the last, paced by a chain node
    // added to `home`. Nothing when i is not below the list's size or there is no hub, and
    // nothing while a chain is still capturing on `home` (two would pile their scenes up);
    // a finished chain is replaced. Returns the chain that runs, or null.
    static LevelCapture* of_capture_screen(eng::Node* home, int i);

    // ---- the capture on the game layer ----
    // What became of one level's picture: saved under `file`, or not (the scene could not
    // be drawn or the file not written).
    using Saved = std::function<void(const std::string& file, bool ok)>;
    // Runs after the close step: `popped` is false when another scene ran on top of the
    // level's, which then stays.
    using Closed = std::function<void(bool popped)>;

    // Shows the board panel ("panel_game", no background colour), then, as actions on the
    // layer, saves the picture 0.5 s later and closes 0.5 s after that. `saved` hears of the
    // picture, `closed` runs once the scene is popped. Nothing for a null layer.
    static void of_capture_level(LayerGame* layer, Saved saved = {}, Closed closed = {});
    // Draws the layer's scene into a render texture of the hub's visible size (whole
    // pixels), cleared to transparent black, and saves it as a PNG with alpha in the
    // writable folder under the hub's level set and level. Returns the file name, empty
    // when nothing was saved.
    static std::string of_capture_level_save(LayerGame* layer);
    // Releases the layer's level and pops its scene from the scene stack; nothing (false)
    // when another scene runs on top.
    static bool of_capture_level_close(LayerGame* layer);
};

// The chain over the levels of the hub's level list, from a given index to the last. Add it
// to a node of a running scene and call of_capture_screen (i).
class LevelCapture : public eng::Node {
public:
    static constexpr const char* kNodeName = "level_capture";
    // Between one level's pop and the next level's start.
    static constexpr double kNextDelay = 0.3;

    // What the chain tells as it goes: `index` is the 0-based list position, `count` the
    // list's size.
    struct Listener {
        std::function<void(std::size_t index, std::size_t count)> level_started;
        std::function<void(const ToolReport&)> finished;
    };

    static LevelCapture* make(TovGame& hub, Listener listener = {});
    const char* kind() const override { return "LevelCapture"; }

    // Captures level i and every level after it. When i is not below the list's size, the
    // chain is finished at once. A level that does not start or whose scene has no game
    // layer is a warning naming its file, and the chain goes on with the next. A level
    // scene covered by another scene at its close is left alone, and the chain stops there
    // (finished, with a warning): a second level scene would pile onto the stack.
    void of_capture_screen(int i);

    bool finished() const { return finished_; }
    // What was written and warned so far; `levels` is the list's size.
    const ToolReport& report() const { return report_; }

private:
    void of_capture_next(int i);
    void of_finish();
    std::size_t level_count() const;

    TovGame* hub_ = nullptr;
    Listener listener_;
    ToolReport report_;
    bool finished_ = false;
};
