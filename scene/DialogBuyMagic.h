#pragma once
// DialogBuyMagic: sells packs of one booster for coins. It shows the booster's icon, the
// price of a pack and the coin bar; each press of the buy button pays, adds a pack and plays
// an effect on the icon, and the dialog stays open for more purchases until it is closed.
//
// Opening. The opener writes the booster name into the hub's `message` and calls make; the
// dialog reads the name and leaves the message as it is. The level-start dialog opens it at
// z 990 with itself as listener, the lower panel at z 900 with the game layer as listener:
//
//     g->message = tool->name;
//     DialogBuyMagic::make(this, 900, listener);
//
// Price and pack size are those of the player's MagicTool record of that name; a name that
// matches no booster sells the first booster ("hammer"), and its icon is the one shown.
//
// Reporting. After each purchase: doDialogAction(null, ACTION_MAGIC_BOUGHT), so the listener
// refreshes its booster display and leaves the dialog open. The close button:
// doDialogAction(this, ACTION_MAGIC_CLOSED); the listener closes the dialog and refreshes.
// Without a listener the close button closes the dialog itself. Too few coins: the buy
// button does nothing and nothing is reported.
//
// The dialog carries the coin bar (scene/EmbeddedTopBar.h) at z 99 with no listener, which
// shows the balance as it changes. Built as every dialog of the scene is
// (scene/SceneDialogs.h).
#include <cstdint>
#include <string>

#include "core/DialogBase.h"

class MagicTool;
namespace eng {
class Layer;
}

class DialogBuyMagic : public DialogBase {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_buy_magic.csb";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonBuy = "button_buy";
    static constexpr const char* kIconPrefix = "icon_";  // + booster name
    static constexpr const char* kLabelPrice = "label_price";
    static constexpr const char* kCountNode = "sp_count";
    static constexpr const char* kBelowEffectName = "node_eff_tool_buy_below";
    static constexpr const char* kBelowEffect = "csb/tessarune_effect_2021/eff_magic/eff_tool_buy_below.csb";
    static constexpr const char* kAboveEffect = "csb/tessarune_effect_2021/eff_magic/eff_tool_buy_above.csb";
    static constexpr const char* kSoundBuy = "quillopaz_sound/sound_buy_magic.mp3";
    static constexpr int kTopBarZ = 99;

    // The dialog factory: reads the booster name from the hub's `message`, builds the dialog
    // with its coin bar and adds it to parent at z. Null (nothing added) when init fails.
    static DialogBuyMagic* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogBuyMagic() override;

    bool of_init_ui() override;
    // The close button: the click sound, then ACTION_MAGIC_CLOSED with this dialog.
    void on_close();
    // The buy button: with coins >= price, pays, adds a pack, saves, tracks, reports
    // ACTION_MAGIC_BOUGHT and plays the effect; otherwise nothing.
    void on_buy_magic();

    // ---- state ----
    std::string magic_name;      // the name read from the hub's message
    std::int64_t pack_size = 0;  // boosters per pack, from the record
    std::int64_t price = 0;      // coins per pack, from the record

private:
    MagicTool* record() const;
    void play_buy_effect(const std::string& tool_name);
};
