#pragma once
// A simulated band peripheral for the simulated Bluetooth LE central (BleCentralSimulator).
//
// The band advertises a name (by default one that contains "Tervalon") with manufacturer data,
// offers the service 0xFFF0 with the command characteristic 0xFFF1 and the data characteristic
// 0xFFF6 (beside the generic access, generic attribute and device information services), grants
// an MTU of up to maxMtu, and, once the start byte 0x25 was written to 0xFFF1 and 0xFFF6 is
// subscribed, sends one 62-byte frame per 1/25 s of the engine's real time:
//
//   byte 0      counter 0..24, one more per frame, back to 0 after 24
//   bytes 1-30  channel 1: ten samples of three bytes
//   byte 31     a status byte that carries no sample (it changes from frame to frame)
//   bytes 32-61 channel 2: ten samples of three bytes
//
// A sample is a 24-bit two's-complement ADC code, most significant byte first, at
// kMicrovoltsPerCount microvolts per count, made from the seeded SimulatedBandSignal.
//
// Faults are injected on request: frames lost on the air, repeated, cut short or corrupted,
// counter jumps, a cut link, no advertising. A decoy (Decoy()) advertises another name and
// offers no band service.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/device/SimulatedBandSignal.h"

namespace platform {

class SimulatedBand {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr int kFrameBytes = 62;
    static constexpr int kFramesPerSecond = 25;
    static constexpr int kSamplesPerFrame = 10;
    static constexpr int kCounterModulus = 25;
    static constexpr std::uint8_t kStartByte = 0x25;
    static constexpr int kDefaultMtu = 23;
    // 4.5 V reference, gain 24, 2^23 codes per polarity.
    static constexpr double kMicrovoltsPerCount = 4.5e6 / (24.0 * 8388608.0);

    struct Characteristic {
        std::string uuid;  // full, lower case
        bool writable = false;
        bool notifies = false;
    };
    struct Service {
        std::string uuid;  // full, lower case
        std::vector<Characteristic> characteristics;
    };

    struct Options {
        std::string address = "C0:FF:EE:00:00:01";
        std::string name = "Tervalon R41-0001";
        int rssi = -58;
        // Manufacturer-specific advertising data (record type 255); none: the band advertises
        // its name only.
        std::optional<Bytes> advertisingData = Bytes{0x52, 0x34, 0x31, 0x01};
        // Real seconds between two advertisements.
        double advertisingInterval = 0.1;
        bool advertising = true;
        // False: a decoy that offers a heart-rate service instead of the band's.
        bool bandService = true;
        // The largest ATT MTU the band grants.
        int maxMtu = 247;
        // The stream starts only after the start byte was written to the command characteristic.
        bool needsStartByte = true;
        SimulatedBandSignal::Options signal;
    };

    SimulatedBand();
    explicit SimulatedBand(Options options);
    // A peripheral that advertises `name` and offers no band service.
    static Options Decoy(std::string name, std::string address);

    const Options& options() const { return options_; }
    const std::string& address() const { return options_.address; }
    const std::string& name() const { return options_.name; }
    const std::vector<Service>& Services() const { return services_; }
    // The characteristic of that id (short or full), or null.
    const Characteristic* FindCharacteristic(const std::string& service, const std::string& characteristic) const;
    // The data characteristic's full id ("0000fff6-0000-1000-8000-00805f9b34fb").
    static std::string DataCharacteristic();
    static std::string CommandCharacteristic();
    static std::string BandService();

    // The signal generator; its rhythms may be changed while the band streams.
    SimulatedBandSignal& signal() { return signal_; }

    // ---- what the central does to the band ----
    bool Advertising() const { return options_.advertising && !connected_; }
    void OnConnected();
    void OnDisconnected();
    // The MTU granted for a request: min(requested, maxMtu), at least 23.
    int GrantMtu(int requested) const;
    // A write from the central; the start byte on the command characteristic starts the ADC.
    void OnWrite(const std::string& characteristic, const Bytes& bytes);
    void OnSubscribed(const std::string& characteristic, bool on);
    // Connected, subscribed to the data characteristic and (when needed) started.
    bool Streaming() const;
    // One frame period: the notifications the band sends in it (none for a lost frame, two
    // or more for a repeated one).
    std::vector<Bytes> NextNotifications();

    // ---- faults ----
    // The next `count` frames are made (counter and samples move on) but lost on the air.
    void DropFrames(int count);
    // The next frame is sent `extraCopies` more times.
    void RepeatNextFrame(int extraCopies = 1);
    // The next frame is cut to `length` bytes.
    void ShortenNextFrame(std::size_t length);
    // The next frame arrives damaged: random bytes, with a counter byte outside 0..24.
    void CorruptNextFrame();
    // The counter of the next frame jumps on by `by` more (no sample is lost).
    void JumpCounter(int by);
    // The band drops the link at once (as when it goes out of range or is switched off).
    void CutLink();
    void SetAdvertising(bool on) { options_.advertising = on; }
    void SetName(std::string name) { options_.name = std::move(name); }
    void SetAdvertisingData(std::optional<Bytes> data) { options_.advertisingData = std::move(data); }

    // ---- what the band saw ----
    const std::vector<Bytes>& writes() const { return writes_; }
    int startCount() const { return startCount_; }
    bool connected() const { return connected_; }
    bool subscribed() const { return subscribed_; }
    std::uint64_t framesMade() const { return framesMade_; }
    std::uint64_t notificationsSent() const { return notificationsSent_; }

    // ---- frame helpers ----
    // The three bytes of a value in microvolts (rounded to a count, held at the ADC's range).
    static void EncodeSample(double microvolts, std::uint8_t* out);
    static double DecodeSample(const std::uint8_t* in);

    // Set by the central that holds the band: called when the band cuts the link.
    void SetLinkCutHandler(std::function<void()> handler) { linkCut_ = std::move(handler); }

private:
    Bytes MakeFrame();

    Options options_;
    std::vector<Service> services_;
    SimulatedBandSignal signal_;
    std::mt19937 junk_;
    bool connected_ = false;
    bool subscribed_ = false;
    bool started_ = false;
    int counter_ = 0;
    int dropRemaining_ = 0;
    int repeatCopies_ = 0;
    std::optional<std::size_t> shortenTo_;
    bool corruptNext_ = false;
    std::uint64_t framesMade_ = 0;
    std::uint64_t notificationsSent_ = 0;
    int startCount_ = 0;
    std::vector<Bytes> writes_;
    std::function<void()> linkCut_;
};

}  // namespace platform
