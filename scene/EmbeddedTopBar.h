#pragma once
// EmbeddedTopBar: the coin bar that the booster purchase dialog and the level-start dialog
// carry on themselves, so that the player sees the balance change while buying. The bar is
// the front end's top bar (PanelTopBar) with its lower part "node_other" hidden and the node
// name "panel_tov_coin".
//
// The front end sits above the level scene, so the scene does not build the bar itself: the
// front end registers its factory here once at start-up (PanelTopBar::make), and the scene's
// dialogs call make(). Without a factory (a host or a test without the front end) the
// dialogs go without the bar.
#include <functional>

class DialogListener;
namespace eng {
class Layer;
class Node;
}  // namespace eng

class EmbeddedTopBar {
public:
    static constexpr const char* kName = "panel_tov_coin";
    static constexpr const char* kOtherPart = "node_other";

    // Makes the bar on `host` at z with that listener (null for none) and returns it, added
    // to the host; null when it cannot be made.
    using Factory = std::function<eng::Node*(eng::Layer* host, int z, DialogListener* listener)>;
    // Replaces the factory; an empty one removes it.
    static void set_factory(Factory factory);
    static bool has_factory();

    // The bar made by the factory, its "node_other" hidden and named "panel_tov_coin"; null
    // without a factory or when it makes none.
    static eng::Node* make(eng::Layer* host, int z, DialogListener* listener);
};
