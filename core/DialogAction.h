#pragma once
// DialogAction: what a dialog reports to its listener. One table serves every dialog; the
// comment of each code says who sends it and what the listener does. Codes 2, 3, 4, 7, 15
// and 16 are sent by no dialog, and a listener ignores them like any code it does not know.
#include <cstdint>

enum DialogAction : std::int32_t {
    // Level-start dialog "play" (with itself); the game layer to itself (null) when it opens
    // without that dialog: start the level.
    ACTION_PLAY = 0,
    // Level-start dialog closed without playing: the game layer goes back to the map.
    ACTION_START_CLOSED = 1,
    // Level-end flow: play the same level again / go back to the map.
    ACTION_FINISH_RETRY = 5,
    ACTION_FINISH_MENU = 6,
    // Pause dialog: resume play; leave to the map or restart (each costs a life and the
    // treasure streak).
    ACTION_PAUSE_RESUME = 8,
    ACTION_PAUSE_HOME = 9,
    ACTION_PAUSE_RETRY = 10,
    // Booster-purchase dialog (with itself): close it, give input back, refresh the panels.
    ACTION_MAGIC_CLOSED = 11,
    // Continue dialog: give up the lost level (result after 0.1 s); continue it with extra
    // moves or time (with itself, or null from the video path; the gift text travels in the
    // hub's hand-over text); skip it, counted as won.
    ACTION_CONTINUE_GIVE_UP = 12,
    ACTION_CONTINUE_GO = 13,
    ACTION_CONTINUE_JUMP = 14,
    // Rate dialog (null): listeners take no action.
    ACTION_RATE_CLOSED = 17,
    // Booster-purchase dialog (null): refresh the panels after a pack was bought.
    ACTION_MAGIC_BOUGHT = 18,
    // Award dialog; the top bar forwards it to its own listener: refresh coins and awards.
    ACTION_AWARD_DONE = 19,
    // Level-end flow (null) and the ranking-race result dialog: the next level when it is
    // unlocked, else the same level again.
    ACTION_FINISH_DONE = 20,
    // Ranking-race start (null), snowman start (null), seven-day login: go on to the
    // level-start dialog, or start the level when that dialog is not shown.
    ACTION_RANK_START = 21,
    ACTION_SNOWMAN_START = 22,
    ACTION_SEVENDAY_DONE = 23,
    // Photo album: close it.
    ACTION_ALBUM_CLOSED = 24,
    // Treasure confirm-exit dialog: leave anyway (the streak is lost) / stay.
    ACTION_TREASURE_EXIT_YES = 25,
    ACTION_TREASURE_EXIT_NO = 26,
    // Spin-wheel dialog (null): refresh after the wheel closed or a spin finished.
    ACTION_SPIN_DONE = 27,
};
