#pragma once
// The band controller: the Bluetooth LE link to the band and the EEG signal pipeline behind it.
// It lives on the scene object named "BandController", keeps itself across scene loads, and
// exists once for the run (a later copy in a reloaded scene removes itself).
//
// Link: initialise the central, scan for bands whose advertised name contains "Tervalon",
// connect, start the band with the byte 0x25 on its command characteristic 0xFFF1, ask for an
// MTU of 185, subscribe to the data characteristic 0xFFF6. Progress goes to the scene-base
// hooks of `sceneManager` (the band connection scene); a lost band clears
// TrainInfo.bBandConnected and the latest epoch's score, validity and mental state, and calls
// BluetoothConnectFail() on the current scene manager. A new connect replaces one still pending.
//
// Signal: each 62-byte frame from the connected band's data characteristic (byte 0 counter
// 0..24, bytes 1-30 ten channel-1 samples, byte 31 unused, bytes 32-61 ten channel-2 samples)
// is loss-checked by its counter (lost frames repeat the previous frame's samples in the filter
// windows), converted and filtered through nativepFilter and queued; every 250 filtered samples
// per channel make a one-second epoch, which gives the band powers, the protocol check, the rate
// of change while training, the score and the mental state through NF, and, while a recording
// training runs, one EegRecordBlock for the EEG record of DataManager.
//
// Every native call goes through `nativeApi`, in the order above. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "band/BandNativeApi.h"
#include "band/SampleQueue.h"
#include "band/SlidingWindow.h"
#include "platform/device/BleCentral.h"
#include "platform/engine/Object.h"
#include "session/BandLink.h"

class BasicSceneManager;

// The frequency bands of the brain-check runs, numbered from 0 (not the protocol numbers).
enum class PROTOCOL : int {
    Alpha = 0,
    AlphaLow = 1,
    AlphaHi = 2,
    AlphaTheta = 3,
    Smr = 4,
    SmrBetaLow = 5,
    BetaLow = 6,
    BetaMid = 7,
};

class BandController : public BandLink {
public:
    static constexpr int dataSize = 62;
    static constexpr int packetSize = 10;
    static constexpr int SamplingRate = 250;
    static constexpr int kBandCount = 14;
    static constexpr int kCounterModulus = 25;
    static constexpr int kRequestedMtu = 185;
    static constexpr std::uint8_t kStartByte = 0x25;

    // The controller of the run (the first one set up); null before and after.
    static inline platform::Ref<BandController> instance;

    BandController() = default;
    // One per run: not copied with its object.
    BandController(const BandController&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // ---- signal pipeline fields ----
    bool beginLossCheck = false;
    int preId = 0;
    int totalSampleCnt = 0;
    PROTOCOL userProtocol = PROTOCOL::Alpha;
    // The filter windows: the latest 250 samples of each channel, oldest first.
    SlidingWindow Ch1DataArrayToFiltering;
    SlidingWindow Ch2DataArrayToFiltering;
    SampleQueue Ch1Buffer;
    SampleQueue Ch2Buffer;
    std::array<double, packetSize> ch1_preData{};
    std::array<double, packetSize> ch2_preData{};
    std::string EEGFilePath;
    int PointA = 0;
    int PointB = 0;
    std::array<double, kBandCount> roc1{};
    std::array<double, kBandCount> roc2{};
    std::array<double, SamplingRate> raw1{};
    std::array<double, SamplingRate> raw2{};

    // ---- link fields ----
    platform::Ref<BasicSceneManager> sceneManager;
    std::string tervalonAddress;
    std::string DeviceName = "Tervalon";
    std::string _serviceUUID = "fff0";
    std::string _readCharacteristicUUID = "0000fff6-0000-1000-8000-00805f9b34fb";
    std::string _writeCharacteristicUUID = "0000fff1-0000-1000-8000-00805f9b34fb";

    // The native libraries (a test may put stand-ins here).
    BandNativeApi nativeApi = BandNativeApi::Libraries();

    // ---- signal pipeline ----
    // One notification of the data characteristic. Frames of another address than the
    // connected band's, or of another characteristic, are ignored; a frame shorter than 62
    // bytes or with a counter outside 0..24 is discarded (logged) and changes nothing.
    void OnBandFrame(const std::string& address, const std::string& characteristic,
                     std::span<const std::uint8_t> bytes);
    double GetCurScore() const { return curScore; }
    double GetCurMentalState() const { return curMentalState; }
    bool IsBrainValid() const { return validity; }
    // roc1 and roc2 from the library, each clamped to -50..50.
    void ProcessFinalROC() override;
    // Entry `order` (0..13) of roc1 for channel 1, else of roc2; 0 for another order.
    double GetCurUnitROC(int channel, int order) override;
    double GetPercentScore(double tScore, double stdValue) override;
    // Starts an EEG recording: block numbers from 0, the record folder emptied, a new record.
    void StartTrain() override;
    // Writes the record file of the recording.
    void StopTrain() override;
    // The band of the brain-check run (PROTOCOL numbering, 0..7; others are ignored). While the
    // scene that set it stays open, the epochs are checked for that band; in any other scene
    // the user's protocol (BasicObject::trainingProtocol) applies.
    void SetProtocol(int protocol) override;
    void SetProtocol(PROTOCOL pt) { SetProtocol(static_cast<int>(pt)); }
    // The protocol number (1..8, or the user's number) whose check the next epoch gets.
    int CheckedProtocolNumber() const;
    // The protocol number of a brain-check band: Alpha 1, Smr 2, BetaLow 3, AlphaHi 4,
    // AlphaLow 5, BetaMid 6, AlphaTheta 7, SmrBetaLow 8.
    static int ProtocolNumberOf(PROTOCOL pt);

    // What became of the frames so far (the app's diagnostics and the tests).
    struct FrameStats {
        std::uint64_t accepted = 0;  // frames handled
        std::uint64_t filled = 0;    // lost frames filled in
        std::uint64_t shortFrames = 0;
        std::uint64_t corrupt = 0;   // counter outside 0..24
        std::uint64_t foreign = 0;   // another address or characteristic
        std::uint64_t epochs = 0;
    };
    const FrameStats& frameStats() const { return stats_; }

    // ---- link ----
    void InitBluetooth();
    void StartScan();
    void StopScan();
    void TryConnect(const std::string& selectedName, const std::string& selectedAddress);
    void StartRequestMTU();
    void StartSubscribe();
    void CloseConnection() override;
    void SetCurrentSceneManager(BasicSceneManager* manager);

    // The central in use: the one set here, else platform::BleCentral::Current().
    void SetCentral(std::shared_ptr<platform::BleCentral> central) { central_ = std::move(central); }
    platform::BleCentral& central() const;

    // A run starts over (tests).
    static void ResetStatics() { instance.reset(); }

private:
    void SendByte(std::uint8_t value);
    static bool IsEqual(const std::string& uuid1, const std::string& uuid2);
    static std::string FullUUID(const std::string& uuid);

    void OnCentralReady();
    void OnAdvertisement(const platform::BleAdvertisement& report);
    void OnCharacteristic(std::uint64_t linkEpoch, const std::string& name, const std::string& address,
                          const std::string& service, const std::string& characteristic);
    void OnLinkLost(std::uint64_t linkEpoch, const std::string& address);
    // The latest epoch's score, validity and mental state cleared: no frame comes any more.
    void ClearLatestEpoch();

    bool AcceptSource(const std::string& address, const std::string& characteristic);
    void ShiftIn(const double* ch1, const double* ch2);
    void CompleteEpoch();
    void RecordEpoch();
    void LogRateOfChange();
    void ReportDiscard(std::uint64_t& counter, const std::string& what);
    // Empties the record folder without following a link; false (logged) when it cannot.
    bool ResetRecordFolder(const std::string& folder);

    FrameStats stats_;
    std::string acceptedCharacteristic_;  // the last data characteristic id that matched
    bool protocolOverride_ = false;
    int protocolScene_ = -1;
    std::shared_ptr<platform::BleCentral> central_;
    std::uint64_t linkEpoch_ = 0;
    bool linkOpen_ = false;
    bool closing_ = false;
};
