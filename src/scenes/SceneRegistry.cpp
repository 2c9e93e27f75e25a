#include "scenes/SceneRegistry.h"

#include "platform/engine/Engine.h"
#include "scenes/LoginSceneAsset.h"
#include "scenes/MenuSceneAsset.h"
#include "scenes/SelectSceneAsset.h"

void RegisterAllScenes() {
    // One line per scene asset, in build-index order.
    platform::Engine::Get().RegisterScene(LoginSceneAsset::kBuildIndex, LoginSceneAsset::kName, &LoginSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MenuSceneAsset::kBuildIndex, MenuSceneAsset::kName, &MenuSceneAsset::Build);
    platform::Engine::Get().RegisterScene(SelectSceneAsset::kBuildIndex, SelectSceneAsset::kName, &SelectSceneAsset::Build);
}
