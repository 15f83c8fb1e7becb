#pragma once
// DialogListener: the owner of a dialog, told what the user chose. The map, the game layer,
// the level-end flow, the top bar and some dialogs are listeners.
//
// Protocol: when `dialog` is not null the listener closes it first (dialog->of_close()),
// then acts on the code. `dialog` is null when the sender has already gone or reports on
// behalf of a flow. A listener may replace the whole scene from here: the engine keeps the
// sending dialog alive until its button callback returns.
#include "core/DialogAction.h"

class DialogBase;

class DialogListener {
public:
    virtual void doDialogAction(DialogBase* dialog, DialogAction action) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~DialogListener() = default;
};
