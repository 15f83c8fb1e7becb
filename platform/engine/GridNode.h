#pragma once
// GridNode: a container whose subtree a grid effect could distort. No effect is run on it
// by the game; it records only whether one is set.
#include "platform/engine/Node.h"

namespace eng {

class GridNode : public Node {
public:
    static GridNode* make();
    const char* kind() const override { return "GridNode"; }
    bool grid_active() const { return grid_active_; }
    void set_grid_active(bool on) { grid_active_ = on; }

private:
    bool grid_active_ = false;
};

}  // namespace eng
