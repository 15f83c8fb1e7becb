#pragma once
// EventDialogs: the live events' dialogs that the level scene's own dialogs open. Those
// dialogs belong to the front end, which sits above the level scene, so the scene does not
// build them: the front end fills in the openers here once at start-up, and the scene calls
// them through event_dialogs().
//
//     event_dialogs().treasure_exit = [](eng::Layer* parent, int z, DialogListener* l) -> DialogBase* {
//         return DialogTreasureExit::make(parent, z, l);
//     };
//
// Every opener makes its dialog on `parent` at `z` with that listener, as the dialog's own
// make does, and returns it (null when it could not be made). An opener left empty, like
// one that makes nothing, means the event has nothing to show: each entry says what its
// callers do then. A host or a test without the front end leaves them empty or fills in
// fakes.
//
// More openers (the snowman and race start dialogs, the seven-day reward, the treasure
// show dialog) join this struct as members of their own.
#include <functional>

#include "core/DialogListener.h"

class DialogBase;
namespace eng {
class Layer;
}

struct EventDialogs {
    using Opener = std::function<DialogBase*(eng::Layer* parent, int z, DialogListener* listener)>;

    // The treasure streak's warning that leaving the level loses the streak; it answers
    // ACTION_TREASURE_EXIT_YES (leave anyway) or ACTION_TREASURE_EXIT_NO (stay) with itself.
    // The pause and continue dialogs open it, while a streak runs, before the player leaves
    // or gives up. Without it they go on as if no streak ran: the pause dialog asks its
    // plain question, the continue dialog gives up at once.
    Opener treasure_exit;

    // The warning on parent at z, or null when there is no opener or it made nothing.
    DialogBase* open_treasure_exit(eng::Layer* parent, int z, DialogListener* listener) const;
};

// The openers of the process. Tests reset them with `event_dialogs() = {};`.
EventDialogs& event_dialogs();
