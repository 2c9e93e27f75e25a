#include "scenes/SceneRegistry.h"

#include "platform/engine/Engine.h"

void RegisterAllScenes() {
    // One line per scene asset, in build-index order.
}
