#include "scenes/SceneRegistry.h"

#include "platform/engine/Engine.h"
#include "scenes/LoginSceneAsset.h"

void RegisterAllScenes() {
    // One line per scene asset, in build-index order.
    platform::Engine::Get().RegisterScene(LoginSceneAsset::kBuildIndex, LoginSceneAsset::kName, &LoginSceneAsset::Build);
}
