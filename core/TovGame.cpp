#include "core/TovGame.h"

#include "core/EventTracker.h"
#include "core/PlayerItems.h"

// The hub exists before the engine starts and is never destroyed while the process lives.
TovGame* tov_game = new TovGame();
TovGame* g = tov_game;

TovGame::TovGame() {
    // The managers are created here, in the order player holdings, daily task, achievements,
    // snowman, treasure streak, photo collection, event tracker, ranking race.
    player_items = new PlayerItems();
    event_tracker = new EventTracker();
}

TovGame::~TovGame() = default;
