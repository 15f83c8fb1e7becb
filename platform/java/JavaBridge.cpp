#include "platform/java/JavaBridge.h"

#include "platform/java/JavaStandIn.h"

namespace eng::java {

namespace {

Bridge* installed = nullptr;

}  // namespace

Bridge& bridge() { return installed ? *installed : stand_in(); }

void install(Bridge* b) { installed = b; }

}  // namespace eng::java
