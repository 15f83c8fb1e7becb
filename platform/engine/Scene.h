#pragma once
// Scene: the root of a node tree that the director runs. Its content size is the visible
// size when it is made.
#include "platform/engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* make();
    bool init() override;
    const char* kind() const override { return "Scene"; }
};

}  // namespace eng
