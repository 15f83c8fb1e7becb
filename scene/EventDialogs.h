#pragma once
// EventDialogs: the live events' dialogs and panels that the level scene opens (from the game
// layer's opening and from the level's own dialogs).
// Those belong to the front end, which sits above the level scene, so the scene does not
// build them: the front end fills in the openers here once at start-up, and the scene calls
// them through event_dialogs().
//
//     event_dialogs().treasure_exit = [](eng::Layer* parent, int z, DialogListener* l) -> DialogBase* {
//         return DialogTreasureExit::make(parent, z, l);
//     };
//
// Every dialog opener makes its dialog on `parent` at `z` with that listener, as the
// dialog's own make does, and returns it (null when it could not be made). An opener left
// empty, like one that makes nothing, means the event has nothing to show: each entry says
// what its callers do then. A host or a test without the front end leaves them empty or
// fills in fakes.
//
// More openers join this struct as members of their own.
#include <functional>
#include <memory>

#include "core/DialogListener.h"

class DialogBase;
namespace eng {
class Layer;
class Node;
}  // namespace eng

// The snowman event's panel (stage bar, snowman, gift boxes, time left) as a scene dialog
// drives it; the front end puts its PanelSnowman behind it:
//
//     struct ScenePanelSnowman : SnowmanPanel {
//         explicit ScenePanelSnowman(eng::Layer* owner) : panel(owner) {}
//         void of_set_stage(int stage, bool animate) override { panel.of_set_stage(stage, animate); }
//         void of_play_hide() override { panel.of_play_hide(); }
//         void on_box(int index) override { panel.on_box(index); }
//         eng::Node* root() const override { return panel.root.get(); }
//         PanelSnowman panel;
//     };
//     event_dialogs().snowman_panel = [](eng::Layer* owner) -> std::unique_ptr<SnowmanPanel> {
//         return std::make_unique<ScenePanelSnowman>(owner);
//     };
//
// The panel's nodes belong to the owner's tree (they leave with it); the object belongs to
// whoever made it, and deleting it stops the panel's timed steps, so it may go at any time.
class SnowmanPanel {
public:
    virtual ~SnowmanPanel() = default;
    // Shows a stage: at once (`animate` false, as the level start does), or growing into it
    // from the stage before (at a level end).
    virtual void of_set_stage(int stage, bool animate) = 0;
    // Slides the panel out.
    virtual void of_play_hide() = 0;
    // A gift box's tap (box 0, 1, 2 of the milestones 2, 6, 12): shows its tip when hidden,
    // hides it when shown, and hides the other tips. A panel without tips does nothing (the
    // default). The level-end flow taps the box of a milestone just reached before it shows
    // the milestone's award.
    virtual void on_box(int index) {}
    // The panel's root in the owner's tree; null when its layout could not be built.
    virtual eng::Node* root() const = 0;
};

struct EventDialogs {
    using Opener = std::function<DialogBase*(eng::Layer* parent, int z, DialogListener* listener)>;
    using SnowmanPanelMaker = std::function<std::unique_ptr<SnowmanPanel>(eng::Layer* owner)>;

    // The treasure streak's warning that leaving the level loses the streak; it answers
    // ACTION_TREASURE_EXIT_YES (leave anyway) or ACTION_TREASURE_EXIT_NO (stay) with itself.
    // The pause and continue dialogs open it, while a streak runs, before the player leaves
    // or gives up. Without it they go on as if no streak ran: the pause dialog asks its
    // plain question, the continue dialog gives up at once.
    Opener treasure_exit;

    // The treasure streak's information dialog (its tier boxes, steps and time left); it
    // closes itself and reports nothing. The level-start dialog opens it, without a
    // listener, from its treasure button and when the player accepts its streak offer.
    // Without it those do nothing more (an accepted offer still starts the streak).
    Opener treasure_show;

    // The snowman panel made on `owner` (at the panel's own z), sliding in. The level-start
    // dialog shows it while the snowman event runs and the level has never been passed; the
    // level-end flow shows it on the game layer after a first pass while the event runs, and
    // taps the box of a milestone just reached before it shows the milestone's award.
    // Without it (or when it makes nothing) no panel shows: the level start shows none, and
    // the level-end flow still counts the pass and grants a milestone's award at once, but
    // shows that award nowhere and goes straight on to the race result or the next level.
    SnowmanPanelMaker snowman_panel;

    // The ranking race's standings after a won level (DialogRankResult, z 999, the game
    // layer as listener), opened by the level-end flow when the race is on and the level
    // earned race points; the flow writes "from_panel_finish" into the hub's message first.
    // The dialog applies the pending points and answers ACTION_FINISH_DONE with itself, after
    // which the game layer goes on to the next level. Without it (or when it makes nothing)
    // the flow answers ACTION_FINISH_DONE itself at once: the points stay unapplied, and the
    // game layer clears them when it leaves the level.
    Opener race_result;

    // ---- the start dialogs of the level opening ----
    // The game layer's opening shows at most one of these before the level-start dialog, on
    // itself with itself as listener; whether one is due it asks the events itself (the
    // snowman event, the ranking race, the seven-day login day), these only make the dialog.
    // Each answers once with the code below, after which the layer goes on to the
    // level-start dialog. Without an opener, or when it makes nothing, the opening skips
    // that dialog: the next one that is due shows instead, and with none the level-start
    // dialog (or play) follows at once. An opener that returns a dialog must see to it that
    // the answer comes, or the level never starts.

    // The snowman event's announcement (DialogSnowmanStart, z 1999); ACTION_SNOWMAN_START
    // with no sender (it closes itself). The race's is made by the dialog steps alone:
    //
    //     event_dialogs().race_start = [](eng::Layer* parent, int z, DialogListener* l) -> DialogBase* {
    //         return DialogBase::make_dialog<DialogRankStart>(parent, z, l);
    //     };
    Opener snowman_start;
    // The ranking race's announcement (DialogRankStart, z 1999); ACTION_RANK_START with no
    // sender (it closes itself).
    Opener race_start;
    // The seven-day login reward (DialogSevenDay, z 999); ACTION_SEVENDAY_DONE with itself
    // as sender (the listener closes it).
    Opener seven_day;

    // The warning on parent at z, or null when there is no opener or it made nothing.
    DialogBase* open_treasure_exit(eng::Layer* parent, int z, DialogListener* listener) const;
    // The information dialog on parent at z, or null when there is no opener or it made
    // nothing.
    DialogBase* open_treasure_show(eng::Layer* parent, int z, DialogListener* listener) const;
    // A new snowman panel on owner, or null when there is no maker or it made nothing.
    std::unique_ptr<SnowmanPanel> make_snowman_panel(eng::Layer* owner) const;
    // The race result on parent at z, or null when there is no opener or it made nothing.
    DialogBase* open_race_result(eng::Layer* parent, int z, DialogListener* listener) const;
    // The start dialog on parent at z, or null when there is no opener or it made nothing.
    DialogBase* open_snowman_start(eng::Layer* parent, int z, DialogListener* listener) const;
    DialogBase* open_race_start(eng::Layer* parent, int z, DialogListener* listener) const;
    DialogBase* open_seven_day(eng::Layer* parent, int z, DialogListener* listener) const;
};

// The openers of the process. Tests reset them with `event_dialogs() = {};`.
EventDialogs& event_dialogs();
