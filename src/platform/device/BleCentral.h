#pragma once
// The phone's Bluetooth LE central: initialise, scan with advertisement reports, connect,
// discover characteristics, write, request an MTU, subscribe to notifications, disconnect,
// de-initialise. Every callback is delivered on the main thread, never from inside the call
// that asked for it. One back end stands in this machine: the simulator of BleCentralSimulator.h
// with simulated band peripherals (a phone build would plug its own back end in here).
//
// Ids: services and characteristics are texts, either a 16-bit short id ("fff0") or a full
// 128-bit UUID in either case; the central matches them by FullUuid(). Reports carry full ids in
// lower case ("0000fff6-0000-1000-8000-00805f9b34fb"); addresses are texts ("C0:FF:EE:00:00:01").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One received advertisement.
struct BleAdvertisement {
    std::string address;
    // The advertised local name; empty when the advertisement carries none.
    std::string name;
    int rssi = 0;
    // Manufacturer-specific advertising data of the record type scanned for; none when absent.
    std::optional<std::vector<std::uint8_t>> advertisingData;
};

class BleCentral {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ReadyCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    using DoneCallback = std::function<void()>;
    using AdvertisementCallback = std::function<void(const BleAdvertisement& report)>;
    using AddressCallback = std::function<void(const std::string& address)>;
    using ServiceCallback = std::function<void(const std::string& address, const std::string& service)>;
    using CharacteristicCallback = std::function<void(const std::string& address, const std::string& service,
                                                      const std::string& characteristic)>;
    using WrittenCallback = std::function<void(const std::string& characteristic)>;
    using MtuCallback = std::function<void(const std::string& address, int grantedMtu)>;
    using NotifyStateCallback = std::function<void(const std::string& address, const std::string& characteristic)>;
    // One notification; the bytes are valid only during the call.
    using DataCallback = std::function<void(const std::string& address, const std::string& characteristic,
                                            std::span<const std::uint8_t> bytes)>;

    struct ScanOptions {
        // Only peripherals that advertise one of these services; empty: every peripheral.
        std::vector<std::string> serviceUuids;
        // Plain discovery callback (address, name), once per peripheral and scan; may be empty.
        std::function<void(const std::string& address, const std::string& name)> discovered;
        // Report signal strength and advertising data with every received advertisement.
        bool reportRssi = true;
        // Forget the peripherals found by earlier scans before this one starts.
        bool clearFoundList = false;
        // Advertising record type whose data is reported (255: manufacturer-specific data).
        int recordType = 255;
    };

    struct ConnectCallbacks {
        AddressCallback connected;           // may be empty
        ServiceCallback serviceFound;        // may be empty; once per service
        CharacteristicCallback characteristicFound;  // once per characteristic
        AddressCallback disconnected;        // when the link drops or is closed
    };

    virtual ~BleCentral() = default;

    // Turns the central role (and, where supported, the peripheral role) on. `ready` or `error`
    // follows. Every other operation needs an initialised central; before that it is refused
    // (logged) and no callback comes.
    virtual void Initialise(bool asCentral, bool asPeripheral, ReadyCallback ready, ErrorCallback error) = 0;
    // Stops scans, drops links, forgets subscriptions, then `done`.
    virtual void DeInitialise(DoneCallback done) = 0;

    // Reports advertisements until StopScan (or DeInitialise); with reportRssi every
    // received advertisement is reported, so one peripheral is reported again and again.
    // A second scan replaces the first.
    virtual void Scan(const ScanOptions& options, AdvertisementCallback onAdvertisement) = 0;
    virtual void StopScan() = 0;
    virtual bool Scanning() const = 0;

    // Connects to a peripheral, then reports its services and characteristics. `disconnected`
    // comes when the link drops or when Disconnect closes it. A peripheral out of range leaves
    // the connection pending, without any report.
    virtual void Connect(const std::string& address, ConnectCallbacks callbacks) = 0;
    // Closes the link; `disconnected` (and the connection's own disconnected callback) follows.
    virtual void Disconnect(const std::string& address, AddressCallback disconnected) = 0;

    // Writes `bytes` to a characteristic; `written` follows once the peripheral took them.
    virtual void Write(const std::string& address, const std::string& service, const std::string& characteristic,
                       std::span<const std::uint8_t> bytes, bool withResponse, WrittenCallback written) = 0;
    // Asks for an ATT MTU; the answer gives what the peripheral granted (maybe less).
    virtual void RequestMtu(const std::string& address, int mtu, MtuCallback answer) = 0;
    // Subscribes to the notifications of a characteristic. Subscribing again to the same
    // characteristic replaces the callbacks: each notification reaches one data callback.
    virtual void Subscribe(const std::string& address, const std::string& service, const std::string& characteristic,
                           NotifyStateCallback notifying, DataCallback data) = 0;
    virtual void Unsubscribe(const std::string& address, const std::string& service,
                             const std::string& characteristic, DoneCallback done) = 0;

    // Writes a line to the central's log (the engine log, marked as the central's).
    virtual void Log(const std::string& text) = 0;

    // ---- ids ----
    // The full upper-case UUID of an id: a 4-digit (16-bit) or 8-digit (32-bit) id goes on the
    // Bluetooth base UUID; a full one is upper-cased. Anything else comes back upper-cased as is.
    static std::string FullUuid(std::string_view id);
    static bool SameUuid(std::string_view a, std::string_view b) { return FullUuid(a) == FullUuid(b); }
    // The full lower-case UUID of a 16-bit id, as reports carry it: 0xfff6 ->
    // "0000fff6-0000-1000-8000-00805f9b34fb".
    static std::string UuidOf16(std::uint16_t id);

    // ---- the central the app uses ----
    // The one set, else a new BleCentralSimulator with no peripherals.
    static BleCentral& Current();
    static std::shared_ptr<BleCentral> CurrentShared();
    // nullptr drops the set central (the next Current() makes a new simulator).
    static void SetCurrent(std::shared_ptr<BleCentral> central);
};

}  // namespace platform
