#include "platform/engine/Ref.h"

#include <vector>

namespace eng {
namespace {

// Immortal on purpose: objects still in the pool at exit stay reachable instead of being
// reported as leaks, and nothing is freed during static destruction.
std::vector<Ref*>& pending() {
    static auto* v = new std::vector<Ref*>();
    return *v;
}

}  // namespace

Ref::~Ref() = default;

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pending().push_back(this);
    return this;
}

namespace pool {

void drain() {
    // Releasing may free objects whose destructors autorelease others; those wait for the
    // next drain, so take the current batch first.
    std::vector<Ref*> batch;
    batch.swap(pending());
    for (Ref* r : batch) r->release();
}

std::size_t size() { return pending().size(); }

}  // namespace pool
}  // namespace eng
