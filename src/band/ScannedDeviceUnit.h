#pragma once
// One row of the band connection scene's scan list: a band's advertised name and address (its
// signal strength is kept but not shown). The row of the band saved at the last connection is
// tinted; the row's button connects to its band through the scene manager.
//
// Rows are made from a template object; the copy finds its own widgets by name ("NameText",
// "AddressText", "RssiText"; the image and the button on the row's object) when SetInfo runs,
// and wires its own button then, so that nothing of the template is ever reached from a row.
#include <string>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Text;
}

class BluetoothConnectManager;

class ScannedDeviceUnit : public BasicObject {
public:
    // The tint of the saved band's row: 255, 248, 134 in bytes.
    static constexpr platform::Color kSavedBandColor{1.0f, 0.972549f, 0.5254902f, 1.0f};

    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> addressText;
    platform::Ref<platform::Text> rssiText;
    std::string devName;
    std::string devAddress;
    int devRssi = 0;
    platform::Ref<BluetoothConnectManager> blueToothManager;

    // Keeps the band's values, shows its name and address, tints the row when the address is
    // the saved one, and keeps the manager.
    void SetInfo(const std::string& name, const std::string& address, const std::string& savedAddress, int rssi,
                 BluetoothConnectManager* manager);
    // The row's button: connect to this band through the scene manager.
    void ConnectButtonClicked();

private:
    void FindWidgets();
};
