/*
 * Turns a copied template row into the row of one band. SetInfo first finds the copy's own widgets
 * and wires its button, then fills in the band's values; a click passes the stored name and
 * address to the manager's TryConnect. SetInfo must therefore run before the row is of use.
 */
#include "band/ScannedDeviceUnit.h"

#include "band/BluetoothConnectManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;

namespace {

platform::Text* TextNamed(GameObject* root, const std::string& name) {
    GameObject* go = BasicObject::getChildObject(root, name);
    return go ? go->GetComponent<platform::Text>() : nullptr;
}

}  // namespace

void ScannedDeviceUnit::FindWidgets() {
    GameObject* row = gameObject();
    // Without a row object the widget references stay as they were.
    if (!row) return;
    // A copied row still points at the template's widgets: find its own.
    nameText = TextNamed(row, "NameText");
    addressText = TextNamed(row, "AddressText");
    rssiText = TextNamed(row, "RssiText");
    auto* button = row->GetComponent<platform::Button>();
    if (!button) {
        Log::Warning("ScannedDeviceUnit: the row has no button");
        return;
    }
    // Listeners copied from the template belong to the template's row; a second SetInfo
    // wires the button again, once.
    button->onClick.Clear();
    // The handler captures a bare `this`; the token check drops a click that comes after the row
    // is gone.
    std::weak_ptr<platform::LifeToken> life = Token();
    button->onClick.Subscribe([this, life] {
        auto alive = life.lock();
        if (alive && alive->alive) ConnectButtonClicked();
    });
}

void ScannedDeviceUnit::SetInfo(const std::string& name, const std::string& address, const std::string& savedAddress,
                                int rssi, BluetoothConnectManager* manager) {
    // Has to come first: the texts set below would otherwise go to the template's widgets.
    FindWidgets();
    devName = name;
    devAddress = address;
    devRssi = rssi;
    if (platform::Text* t = nameText.get()) t->SetText(name);
    if (platform::Text* t = addressText.get()) t->SetText(address);
    // With no saved band the saved address is empty and matches no real address, so no row is
    // tinted.
    if (address == savedAddress) {
        if (auto* image = gameObject() ? gameObject()->GetComponent<platform::Image>() : nullptr)
            image->color = kSavedBandColor;
        else
            Log::Warning("ScannedDeviceUnit: the row has no image to tint");
    }
    blueToothManager = manager;
}

void ScannedDeviceUnit::ConnectButtonClicked() {
    BluetoothConnectManager* manager = blueToothManager.get();
    if (!manager) {
        Log::Warning("ScannedDeviceUnit: no scene manager to connect through");
        return;
    }
    manager->TryConnect(devName, devAddress);
}
