#include "platform/engine/GridNode.h"

namespace eng {

GridNode* GridNode::make() { return make_ref<GridNode>(); }

}  // namespace eng
