#include "support/AppState.h"

#include <memory>

#include "band/BandConnectDialog.h"
#include "band/BandController.h"
#include "core/BasicObject.h"
#include "core/CryptManager.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/NumberFormat.h"
#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "platform/device/BleCentral.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/StorageFaults.h"
#include "platform/media/RenderSettings.h"
#include "platform/physics/Physics.h"
#include "server/KeyInput.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"
#include "session/BasicSceneManager.h"
#include "session/ServerLink.h"

void ResetAppState() {
    BasicObject::ResetStatics();
    PlayerInfo::ResetSingleton();
    TrainInfo::instance.reset();
    NumberFormat::SetDevice({});
    DataManager::instance.reset();
    DataManager::ResetRunState();
    DataManager::busyTimeoutMs = 250;
    CryptManager::privateKey.clear();
    LocalizationManager::ResetSingleton();
    platform::RenderSettings::Reset();
    platform::Physics::ResetSettings();
    // Tests never reach a desktop keyring: remembered passwords stay in memory.
    platform::CredentialStore::SetCurrent(std::make_shared<platform::MemoryCredentialStore>());
    BasicSceneManager::ResetStatics();
    ServerConnectManager::instance.reset();
    ServerConnectManager::_LeaderBoard_Response_evt.Clear();
    ServerLink::instance.reset();
    ServerSettings::Reset();
    KeyInput::Reset();
    BandController::ResetStatics();
    BandConnectDialog::ResetStatics();
    // The engine's preference store opens again on the next data folder.
    platform::PreferenceStore::SetCurrent(nullptr);
    // Each test starts with a fresh simulated central (no peripherals) unless it sets its own.
    platform::BleCentral::SetCurrent(nullptr);
    // ... and with storage that works.
    platform::StorageFaults::Clear();
}
