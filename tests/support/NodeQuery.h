#pragma once
// Finding a child node by its class, for tests that open a dialog and then look for the one
// it opened in turn.
#include "platform/engine/Node.h"

namespace testsupport {

// The newest child of `parent` that is a T (the last one added), or null.
template <class T>
T* child_of(eng::Node* parent) {
    T* found = nullptr;
    for (eng::Node* child : parent->children())
        if (auto* t = dynamic_cast<T*>(child)) found = t;
    return found;
}

}  // namespace testsupport
