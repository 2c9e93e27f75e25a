#pragma once
// The simulated Bluetooth LE central: a BleCentral whose air holds simulated peripherals
// (SimulatedBand: bands and decoys, several at once). Everything runs on the engine's virtual
// clock: every callback is a real-time timer of Engine::Get().clock() that fires on the main
// thread after the latency of its step (Timing), and a streaming band's notifications come every
// 1/25 s of real time. Nothing runs on another thread, so a run is reproducible to the byte.
//
// A notification's value is cut to the link's ATT MTU - 3 bytes (23 until an MTU is granted),
// as on a real link. A link that Disconnect closes reports to Disconnect's callback only; the
// connection's `disconnected` callback is for links that drop (the band cut it, went away, or
// the central was de-initialised).
//
// The central belongs to one engine: after Engine::Reset it starts over, not initialised, with
// no links (its peripherals stay on the air).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/device/BleCentral.h"
#include "platform/device/SimulatedBand.h"
#include "platform/time/Clock.h"

namespace platform {

class BleCentralSimulator : public BleCentral {
public:
    // Real seconds from a call to its callback.
    struct Timing {
        double initialise = 0.05;
        double connect = 0.25;
        double discoveryStep = 0.01;  // between two service or characteristic reports
        double write = 0.02;
        double mtu = 0.05;
        double subscribe = 0.03;
        double unsubscribe = 0.02;
        double disconnect = 0.05;
        double linkLoss = 0.2;  // from a cut link to the report
        double deinitialise = 0.02;
    };

    BleCentralSimulator();
    explicit BleCentralSimulator(Timing timing);
    ~BleCentralSimulator() override;
    BleCentralSimulator(const BleCentralSimulator&) = delete;
    BleCentralSimulator& operator=(const BleCentralSimulator&) = delete;

    // ---- the air ----
    void AddPeripheral(std::shared_ptr<SimulatedBand> band);
    // The peripheral goes out of range: its link drops.
    void RemovePeripheral(const std::string& address);
    std::shared_ptr<SimulatedBand> Peripheral(const std::string& address) const;
    // The next Initialise reports this error instead of ready.
    void FailNextInitialise(std::string error) { initError_ = std::move(error); }

    // ---- what the central did ----
    bool Initialised() const;
    bool Connected(const std::string& address) const;
    // The link's ATT MTU (23 until one is granted); 0 without a link.
    int Mtu(const std::string& address) const;
    bool Subscribed(const std::string& address, const std::string& characteristic) const;
    int initialiseCount() const { return initialiseCount_; }
    int deinitialiseCount() const { return deinitialiseCount_; }
    int scanCount() const { return scanCount_; }
    const ScanOptions& lastScanOptions() const { return scanOptions_; }
    // Lines written through Log().
    const std::vector<std::string>& logLines() const { return logLines_; }

    // ---- BleCentral ----
    void Initialise(bool asCentral, bool asPeripheral, ReadyCallback ready, ErrorCallback error) override;
    void DeInitialise(DoneCallback done) override;
    void Scan(const ScanOptions& options, AdvertisementCallback onAdvertisement) override;
    void StopScan() override;
    bool Scanning() const override;
    void Connect(const std::string& address, ConnectCallbacks callbacks) override;
    void Disconnect(const std::string& address, AddressCallback disconnected) override;
    void Write(const std::string& address, const std::string& service, const std::string& characteristic,
               std::span<const std::uint8_t> bytes, bool withResponse, WrittenCallback written) override;
    void RequestMtu(const std::string& address, int mtu, MtuCallback answer) override;
    void Subscribe(const std::string& address, const std::string& service, const std::string& characteristic,
                   NotifyStateCallback notifying, DataCallback data) override;
    void Unsubscribe(const std::string& address, const std::string& service, const std::string& characteristic,
                     DoneCallback done) override;
    void Log(const std::string& text) override;

private:
    struct Subscription {
        std::string characteristic;  // as the band names it
        DataCallback data;
    };
    struct Link {
        std::string address;
        ConnectCallbacks callbacks;
        bool connected = false;
        int mtu = SimulatedBand::kDefaultMtu;
        std::map<std::string, Subscription> subscriptions;  // by FullUuid
        Clock::TimerId streamTimer = 0;
        double streamStart = 0;
        std::uint64_t streamTicks = 0;
        std::uint64_t epoch = 0;  // tells a link from a later one to the same address
    };

    // Runs `fn` after `delay` real seconds, unless the central is gone or the engine was reset.
    Clock::TimerId After(double delay, std::function<void()> fn);
    void CancelTimer(Clock::TimerId& id);
    // Forgets every link and scan when the engine was reset since the last call.
    void Sync();
    // True (and logged) when the central is not initialised.
    bool Refuse(const char* op);
    Link* FindLink(const std::string& address);
    const Link* FindLink(const std::string& address) const;
    Link* LiveLink(const std::string& address, std::uint64_t epoch);
    void StartScanTimer(const std::shared_ptr<SimulatedBand>& band);
    void Advertise(const std::string& address);
    void CompleteConnect(const std::string& address, std::uint64_t epoch);
    void UpdateStream(Link& link);
    void StreamTick(const std::string& address, std::uint64_t epoch);
    // Drops a link; `report` calls its disconnected callback after `delay`.
    void DropLink(const std::string& address, bool report, double delay);

    Timing timing_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t generation_ = 0;
    std::vector<std::shared_ptr<SimulatedBand>> air_;
    std::map<std::string, Link> links_;
    std::uint64_t nextEpoch_ = 1;

    bool initialised_ = false;
    bool initialising_ = false;
    std::string initError_;
    bool scanning_ = false;
    ScanOptions scanOptions_;
    AdvertisementCallback onAdvertisement_;
    std::map<std::string, Clock::TimerId> scanTimers_;
    std::set<std::string> found_;     // peripherals found by scans (kept unless cleared)
    std::set<std::string> reported_;  // reported in this scan (for scans without RSSI reports)

    int initialiseCount_ = 0;
    int deinitialiseCount_ = 0;
    int scanCount_ = 0;
    std::vector<std::string> logLines_;
};

}  // namespace platform
