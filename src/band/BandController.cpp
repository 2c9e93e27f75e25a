/*
 * Turns the band's Bluetooth notifications into one-second-style epochs of score, mental state and
 * validity, and keeps the link they come over. TryConnect leads through OnCharacteristic, the MTU
 * request and StartSubscribe to OnBandFrame, with the scene manager told at the steps between.
 * OnBandFrame checks, repairs and filters each frame, and CompleteEpoch runs once both channels
 * hold a full window. StartTrain and StopTrain bracket the recording. Link callbacks carry the
 * number of their connect attempt, so that reports of a replaced link are dropped.
 */
#include "band/BandController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "band/EegRecordBlock.h"
#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "platform/device/AppPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "session/BasicSceneManager.h"

using platform::Log;

namespace {
constexpr std::size_t kWindow = BandController::SamplingRate;
constexpr std::size_t kPacket = BandController::packetSize;
// The sliding windows take bare pointers, so nothing at run time would notice a size that differs
// from the packet and window arrays used here.
static_assert(SlidingWindow::kLength == kWindow && SlidingWindow::kStep == kPacket);

// Replaces NaN and both infinities by 0 and logs it. It has to run before std::clamp, whose
// comparisons are all false for NaN and would let it through; an infinity becomes 0, not the
// nearer bound.
double Finite(double v, const char* what) {
    if (std::isfinite(v)) return v;
    Log::Warning(std::string("BandController: the signal library gave no number for ") + what + "; 0 is used");
    return 0.0;
}

// " " and the value with two decimals (a debug line: cheap, no locale).
void AppendNumber(std::string& out, double v) {
    out += ' ';
    char buf[32];
    // Below 1e15 the value times 100 stays far inside a long long; larger values and non-finite
    // ones are written by to_chars as they are.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) {
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, res.ptr);
        return;
    }
    // Rounding to whole hundredths first keeps the digits consistent: -0.256 becomes -26, then a
    // minus sign, 0, a point, 2 and 6, giving -0.26. The sign is written apart because the whole
    // part 0 could not carry it.
    long long hundredths = std::llround(v * 100.0);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    auto res = std::to_chars(buf, buf + sizeof buf, hundredths / 100);
    out.append(buf, res.ptr);
    out += '.';
    out += static_cast<char>('0' + hundredths / 10 % 10);
    out += static_cast<char>('0' + hundredths % 10);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// lifecycle

void BandController::Awake() {
    if (instance && instance.get() != this) {
        // The run already has its controller: this copy (of a reloaded scene) goes, and is
        // hidden at once so that no lookup by name finds it before it is gone.
        Log::Info("BandController: a second controller removes itself");
        gameObject()->SetActive(false);
        platform::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::GameObject::DontDestroyOnLoad(gameObject());
}

void BandController::OnDestroy() {
    // A second controller that removed itself in Awake also comes through here and must not clear
    // the run's instance.
    if (instance.get() == this) instance.reset();
}

platform::BleCentral& BandController::central() const {
    // A central set on this controller takes precedence; otherwise the current one is looked up at
    // each call.
    return central_ ? *central_ : platform::BleCentral::Current();
}

// ---------------------------------------------------------------------------------------------
// frames

bool BandController::AcceptSource(const std::string& address, const std::string& characteristic) {
    // While closing, or before an address is chosen, every frame is refused, whatever its source.
    if (closing_ || tervalonAddress.empty() || address != tervalonAddress) return false;
    // The spelling that matched once is remembered, so later frames need a plain string comparison
    // instead of IsEqual, which builds two normalised strings.
    if (!acceptedCharacteristic_.empty() && characteristic == acceptedCharacteristic_) return true;
    if (!IsEqual(characteristic, _readCharacteristicUUID)) return false;
    acceptedCharacteristic_ = characteristic;
    return true;
}

void BandController::ReportDiscard(std::uint64_t& counter, const std::string& what) {
    ++counter;
    // The first few of a kind, then one line per 250, so a stream of bad frames cannot flood the log.
    if (counter <= 3 || counter % 250 == 0)
        Log::Warning("BandController: frame discarded (" + what + "); " + std::to_string(counter) + " so far");
}

void BandController::ShiftIn(const double* ch1, const double* ch2) {
    Ch1DataArrayToFiltering.Push(ch1);
    Ch2DataArrayToFiltering.Push(ch2);
}

void BandController::OnBandFrame(const std::string& address, const std::string& characteristic,
                                 std::span<const std::uint8_t> bytes) {
    // The three checks run before any state of the signal changes. A short or corrupt frame
    // therefore leaves preId alone, and the next good frame counts it as a gap and fills it.
    if (!AcceptSource(address, characteristic)) {
        ReportDiscard(stats_.foreign, "from " + address + " / " + characteristic + ", not the connected band's data");
        return;
    }
    // The conversion reads up to byte 61, so a shorter frame would be read past its end. Extra
    // bytes are accepted and ignored.
    if (bytes.size() < static_cast<std::size_t>(dataSize)) {
        ReportDiscard(stats_.shortFrames, std::to_string(bytes.size()) + " of " + std::to_string(dataSize) + " bytes");
        return;
    }
    const std::uint8_t* b = bytes.data();
    const int c = b[0];
    if (c >= kCounterModulus) {
        ReportDiscard(stats_.corrupt, "counter " + std::to_string(c) + " outside 0..24");
        return;
    }
    ++stats_.accepted;

    // Loss check: the gap to the previous counter, modulo 25 (0 counts as a whole turn).
    if (!beginLossCheck) {
        // The first frame has no predecessor, so it only sets the starting point.
        preId = c;
        beginLossCheck = true;
    } else {
        // The inner remainder can be negative, hence the added modulus. From 23 to 1 it is -22,
        // which becomes 3: the frames 24 and 0 were lost.
        int d = ((c - preId) % kCounterModulus + kCounterModulus) % kCounterModulus;
        // A repeated counter is taken for a full turn, that is 24 lost frames, not for a
        // duplicate.
        if (d == 0) d = kCounterModulus;
        preId = c;
        // Each lost packet is replaced by a repeat of the last one received. This has to come
        // before the conversion below, which overwrites those values with the new frame's.
        for (int lost = 1; lost < d; ++lost) ShiftIn(ch1_preData.data(), ch2_preData.data());
        stats_.filled += static_cast<std::uint64_t>(d - 1);
    }

    // Conversion: channel 1 from bytes 1..30, then channel 2 from bytes 32..61.
    for (std::size_t k = 0; k < kPacket; ++k)
        ch1_preData[k] = nativeApi.parsingData(b[1 + 3 * k], b[2 + 3 * k], b[3 + 3 * k]);
    for (std::size_t k = 0; k < kPacket; ++k)
        ch2_preData[k] = nativeApi.parsingData(b[32 + 3 * k], b[33 + 3 * k], b[34 + 3 * k]);
    ShiftIn(ch1_preData.data(), ch2_preData.data());

    // Filtering, channel 1 then channel 2; the first ten values are the next filtered samples.
    std::array<double, kPacket> f1{};
    std::array<double, kPacket> f2{};
    // A null result leaves the ten zeros from the initialiser, so both channels still advance by
    // one packet and stay in step.
    if (const double* out = nativeApi.notch60TripleLowpass50High1(Ch1DataArrayToFiltering.data()))
        std::memcpy(f1.data(), out, sizeof f1);
    if (const double* out = nativeApi.notch60TripleLowpass50High1(Ch2DataArrayToFiltering.data()))
        std::memcpy(f2.data(), out, sizeof f2);
    Ch1Buffer.Push(f1.data(), kPacket);
    Ch2Buffer.Push(f2.data(), kPacket);

    // Most frames end here; an epoch needs a full window in both channels.
    if (Ch1Buffer.Count() < kWindow || Ch2Buffer.Count() < kWindow) return;
    Ch1Buffer.Take(raw1.data(), kWindow);
    Ch2Buffer.Take(raw2.data(), kWindow);
    CompleteEpoch();
}

// Works on the window OnBandFrame has just put into raw1 and raw2. Recording comes first and does
// not depend on validity, so an epoch judged invalid is recorded too.
void BandController::CompleteEpoch() {
    ++stats_.epochs;
    if (bEegFileUpload && bTraining) RecordEpoch();

    // Both band-power calls come before either result is copied.
    const double* p1 = nativeApi.pBandAbs(raw1.data());
    const double* p2 = nativeApi.pBandAbs(raw2.data());
    std::array<double, kBandCount> band1{};
    std::array<double, kBandCount> band2{};
    // Without a result the band powers stay 0, and the check below still runs on them.
    if (p1) std::memcpy(band1.data(), p1, sizeof band1);
    if (p2) std::memcpy(band2.data(), p2, sizeof band2);

    // Validity starts as false, so a protocol number without a check function gives an invalid
    // epoch instead of keeping the last answer.
    validity = false;
    if (BandNativeApi::CheckFn check = nativeApi.Check(CheckedProtocolNumber()))
        validity = check(band1.data(), band2.data()) != 0;

    // The rates of change are fed only during a training, with the epoch's validity passed along,
    // and before the score and the mental state are asked for.
    if (bTraining) {
        nativeApi.rateOfChange1(validity ? 1 : 0, band1.data());
        nativeApi.rateOfChange2(validity ? 1 : 0, band2.data());
        LogRateOfChange();
    }

    curScore = Finite(nativeApi.getScore(), "the score");
    // A mental state of 73 is held at 50 and one of -31 at -20, while a value that is no number
    // becomes 0.
    curMentalState = std::clamp(Finite(nativeApi.mentalState(), "the mental state"), -20.0, 50.0);
}

void BandController::LogRateOfChange() {
    std::string line = "roc test 1";
    line.reserve(400);
    for (int order = 0; order < kBandCount; ++order) AppendNumber(line, nativeApi.getUnitROC1(order));
    Log::Debug(line);
    line = "roc test 2";
    for (int order = 0; order < kBandCount; ++order) AppendNumber(line, nativeApi.getUnitROC2(order));
    Log::Debug(line);
}

// Hands one window of both channels to the DataManager as text, labelled with the sample positions
// at which it starts.
void BandController::RecordEpoch() {
    const std::string block = EegRecordBlock::Text(PointA, raw1, PointB, raw2);
    // The block numbers only: sample values never go to the log.
    Log::Debug("lib test A " + std::to_string(PointA) + " B " + std::to_string(PointB));
    if (DataManager* dm = DataManager::instance.get()) {
        dm->AddEEGData(block);
    } else {
        Log::Warning("BandController: no DataManager; the EEG block " + std::to_string(PointA) + " is not recorded");
    }
    // The positions advance even when no DataManager took the block, so they count the epochs of
    // the training. After three epochs totalSampleCnt is three times SamplingRate, the figure
    // StopTrain passes on.
    PointA += SamplingRate;
    PointB += SamplingRate;
    totalSampleCnt = PointA;
}

// ---------------------------------------------------------------------------------------------
// results

void BandController::ProcessFinalROC() {
    // Takes a snapshot of the library's rates, limited to -50 to 50. GetCurUnitROC reads only this
    // snapshot, so it gives the earlier values until this method has run again.
    for (int order = 0; order < kBandCount; ++order)
        roc1[static_cast<std::size_t>(order)] =
            std::clamp(Finite(nativeApi.getUnitROC1(order), "a rate of change"), -50.0, 50.0);
    for (int order = 0; order < kBandCount; ++order)
        roc2[static_cast<std::size_t>(order)] =
            std::clamp(Finite(nativeApi.getUnitROC2(order), "a rate of change"), -50.0, 50.0);
}

double BandController::GetCurUnitROC(int channel, int order) {
    // An order outside the bands gives 0 instead of reading beyond the arrays. Any channel other
    // than 1 is taken as channel 2.
    if (order < 0 || order >= kBandCount) return 0.0;
    return channel == 1 ? roc1[static_cast<std::size_t>(order)] : roc2[static_cast<std::size_t>(order)];
}

double BandController::GetPercentScore(double tScore, double stdValue) { return nativeApi.getPScore(tScore, stdValue); }

// Maps by enumerator and not by a cast, so the numbers passed to the library do not hang on the
// order of the enum. A value with no case gives 0.
int BandController::ProtocolNumberOf(PROTOCOL pt) {
    switch (pt) {
        case PROTOCOL::Alpha: return 1;
        case PROTOCOL::Smr: return 2;
        case PROTOCOL::BetaLow: return 3;
        case PROTOCOL::AlphaHi: return 4;
        case PROTOCOL::AlphaLow: return 5;
        case PROTOCOL::BetaMid: return 6;
        case PROTOCOL::AlphaTheta: return 7;
        case PROTOCOL::SmrBetaLow: return 8;
    }
    return 0;
}

void BandController::SetProtocol(int protocol) {
    // The range is checked before the cast, so a bad number leaves the earlier choice in force.
    if (protocol < 0 || protocol > 7) {
        Log::Warning("BandController: SetProtocol(" + std::to_string(protocol) + ") ignored: no such band");
        return;
    }
    userProtocol = static_cast<PROTOCOL>(protocol);
    protocolOverride_ = true;
    // The choice is tied to the scene it was made in; see CheckedProtocolNumber.
    protocolScene_ = GetCurrentSceneIndex();
    Log::Debug("SetProtocol " + std::to_string(protocol) + " (protocol number " +
               std::to_string(ProtocolNumberOf(userProtocol)) + ")");
}

int BandController::CheckedProtocolNumber() const {
    // A protocol set in scene 6 counts only while scene 6 is current; in scene 7 the check goes by
    // trainingProtocol again.
    if (protocolOverride_ && GetCurrentSceneIndex() == protocolScene_) return ProtocolNumberOf(userProtocol);
    return trainingProtocol;
}

// ---------------------------------------------------------------------------------------------
// recording

bool BandController::ResetRecordFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path data = platform::AppPaths::DataFolder();
    // This check precedes every removal, because a relative path would be resolved against
    // whatever the working directory happens to be.
    if (data.empty() || !data.is_absolute()) {
        Log::Error("BandController: the data folder is not an absolute path; the record folder is left alone");
        return false;
    }
    const fs::path path(folder);
    std::error_code ec;
    // Looks at the entry itself and does not follow a link, which the branch for links below
    // depends on.
    const fs::file_status st = fs::symlink_status(path, ec);
    // A folder that is not there yet (a first training) is simply made.
    if (st.type() == fs::file_type::not_found) ec.clear();
    if (fs::is_symlink(st)) {
        // Only the link goes, never what it points at.
        Log::Warning("BandController: the record folder was a link; the link is removed");
        fs::remove(path, ec);
    } else if (fs::is_directory(st)) {
        // remove_all does not follow links inside the folder: it removes the links themselves.
        fs::remove_all(path, ec);
    } else if (fs::exists(st)) {
        // Something other than a folder, such as a plain file, has the name and would keep the
        // folder from being made.
        fs::remove(path, ec);
    }
    // Also catches a failed status query: its type matches none of the branches, so nothing was
    // removed and the error is still set.
    if (ec) {
        Log::Error("BandController: the record folder could not be emptied: " + ec.message());
        return false;
    }
    fs::create_directories(path, ec);
    if (ec) {
        Log::Error("BandController: the record folder could not be made: " + ec.message());
        return false;
    }
    return true;
}

// Has to run before the first epoch of a training: it sets the sample positions back to 0, empties
// the record folder and lets the DataManager get ready for the blocks RecordEpoch adds.
void BandController::StartTrain() {
    PointA = 0;
    PointB = 0;
    EEGFilePath = TrainInfo::RecordFolder();
    ResetRecordFolder(EEGFilePath);
    totalSampleCnt = 0;
    if (DataManager* dm = DataManager::instance.get()) {
        dm->ReadyEEGFile();
    } else {
        Log::Warning("BandController: no DataManager; the EEG of this training is not recorded");
    }
}

void BandController::StopTrain() {
    if (DataManager* dm = DataManager::instance.get()) {
        // Uses the folder chosen by StartTrain and the count kept by RecordEpoch, so the file goes
        // where this training began.
        dm->BuildEEGFile(EEGFilePath, totalSampleCnt);
    } else {
        Log::Warning("BandController: no DataManager; no EEG record file is written");
    }
}

// ---------------------------------------------------------------------------------------------
// link

std::string BandController::FullUUID(const std::string& uuid) { return "0000" + uuid + "-0000-1000-8000-00805F9B34FB"; }

// Compares ids whatever their case and length form: a four-digit id is first widened to the
// Bluetooth base UUID, so fff0 equals 0000FFF0-0000-1000-8000-00805f9b34fb.
bool BandController::IsEqual(const std::string& uuid1, const std::string& uuid2) {
    auto norm = [](const std::string& id) {
        std::string s = id.size() == 4 ? FullUUID(id) : id;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    };
    return norm(uuid1) == norm(uuid2);
}

void BandController::SetCurrentSceneManager(BasicSceneManager* manager) { sceneManager = manager; }

void BandController::InitBluetooth() {
    // The callbacks hold a Ref and test it at each call instead of capturing this, since the
    // controller may be gone when the central reports. The other link methods do the same.
    platform::Ref<BandController> self(this);
    central().Initialise(
        true, false,
        [self] {
            if (BandController* me = self.get()) me->OnCentralReady();
        },
        [self](const std::string& error) {
            if (BandController* me = self.get()) me->central().Log("Error:" + error);
        });
}

void BandController::OnCentralReady() {
    BasicSceneManager* manager = sceneManager.get();
    if (!manager) {
        Log::Warning("BandController: Bluetooth is ready but no scene manager follows the link");
        return;
    }
    // The routine runs on the scene manager's own object, so it ends with its scene.
    manager->StartCoroutine(manager->BTInited(), "BTInited");
}

void BandController::StartScan() {
    // Called before the scan starts, so that it comes ahead of the AddPeripheral calls this scan
    // leads to.
    if (BasicSceneManager* manager = sceneManager.get()) manager->RemovePeripheral();
    platform::BleCentral::ScanOptions options;
    options.reportRssi = true;
    options.clearFoundList = false;
    options.recordType = 255;
    platform::Ref<BandController> self(this);
    central().Scan(options, [self](const platform::BleAdvertisement& report) {
        if (BandController* me = self.get()) me->OnAdvertisement(report);
    });
}

void BandController::OnAdvertisement(const platform::BleAdvertisement& report) {
    if (report.name.empty() || !report.advertisingData) return;
    // The device name may stand anywhere in the advertised name, so a prefix or a serial number
    // around it does not matter.
    if (report.name.find(DeviceName) == std::string::npos) return;
    if (BasicSceneManager* manager = sceneManager.get()) manager->AddPeripheral(report.name, report.address, report.rssi);
}

void BandController::StopScan() { central().StopScan(); }

void BandController::TryConnect(const std::string& selectedName, const std::string& selectedAddress) {
    StopScan();
    // A new connect replaces the one still pending (or open): the central keeps one link per
    // band and would ignore this one, while the earlier attempt's reports are stale from now on.
    if (linkOpen_ && !tervalonAddress.empty()) {
        Log::Info("BandController: the connection to " + tervalonAddress + " is replaced by a new one");
        central().Disconnect(tervalonAddress, {});
    }
    tervalonAddress = selectedAddress;
    // The number is copied into both callbacks. If attempt 1 is replaced by attempt 2 to the same
    // band, a late report of attempt 1 still carries 1 and is ignored, which the address alone
    // could not tell.
    const std::uint64_t epoch = ++linkEpoch_;
    linkOpen_ = true;
    // Lifts the block a former CloseConnection put on frames and on reports of a lost link.
    closing_ = false;
    platform::Ref<BandController> self(this);
    platform::BleCentral::ConnectCallbacks callbacks;
    callbacks.characteristicFound = [self, epoch, selectedName, selectedAddress](
                                        const std::string&, const std::string& service, const std::string& characteristic) {
        if (BandController* me = self.get()) me->OnCharacteristic(epoch, selectedName, selectedAddress, service, characteristic);
    };
    callbacks.disconnected = [self, epoch](const std::string& address) {
        if (BandController* me = self.get()) me->OnLinkLost(epoch, address);
    };
    central().Connect(selectedAddress, std::move(callbacks));
}

void BandController::OnCharacteristic(std::uint64_t linkEpoch, const std::string& name, const std::string& address,
                                      const std::string& service, const std::string& characteristic) {
    // Runs for each characteristic the central reports, and acts only on the write characteristic
    // of the band's service in the current attempt.
    if (linkEpoch != linkEpoch_) return;
    if (!IsEqual(service, _serviceUUID) || !IsEqual(characteristic, _writeCharacteristicUUID)) return;
    if (BasicSceneManager* manager = sceneManager.get()) manager->BTConnected(name, address);
    // The start byte can go out only now, because the characteristic it is written to has just
    // been found.
    SendByte(kStartByte);
}

void BandController::SendByte(std::uint8_t value) {
    platform::Ref<BandController> self(this);
    const std::uint8_t bytes[1] = {value};
    central().Write(tervalonAddress, _serviceUUID, _writeCharacteristicUUID, bytes, false, [self](const std::string&) {
        if (BandController* me = self.get()) me->central().Log("25 Byte Write Succeeded");
    });
}

void BandController::StartRequestMTU() {
    central().Log("Requesting MTU");
    platform::Ref<BandController> self(this);
    central().RequestMtu(tervalonAddress, kRequestedMtu, [self](const std::string& address, int granted) {
        BandController* me = self.get();
        // The address may have changed while the request was pending; an answer for the former
        // band must not start a subscription.
        if (!me || address != me->tervalonAddress) return;
        // Any granted size will do; a frame needs at least 65.
        if (granted < dataSize + 3)
            Log::Warning("BandController: the band granted an MTU of " + std::to_string(granted) +
                         "; its frames will arrive cut short");
        if (BasicSceneManager* manager = me->sceneManager.get()) manager->StartBTSubscribe();
    });
}

void BandController::StartSubscribe() {
    // The level is set before subscribing, so it is in place when the first frame reaches the
    // library.
    nativeApi.setLevel(trainingLevel);
    platform::Ref<BandController> self(this);
    central().Subscribe(tervalonAddress, _serviceUUID, _readCharacteristicUUID, {},
                        [self](const std::string& address, const std::string& characteristic,
                               std::span<const std::uint8_t> bytes) {
                            if (BandController* me = self.get()) me->OnBandFrame(address, characteristic, bytes);
                        });
}

void BandController::CloseConnection() {
    // Set before anything is asked of the central, so frames still on their way are refused and
    // OnLinkLost does not report the disconnection as a lost band.
    closing_ = true;
    // No frame comes after this: the next training must not take the band for connected.
    if (TrainInfo* info = TrainInfo::instance.get()) info->bBandConnected = false;
    ClearLatestEpoch();
    platform::Ref<BandController> self(this);
    // Captures its own Ref by value because it may run long after this method has returned, from
    // the disconnect callback.
    auto deinitialise = [self] {
        if (BandController* me = self.get()) me->central().DeInitialise({});
    };
    // With no open link there is no disconnect report to wait for, so the central is shut down at
    // once.
    if (!linkOpen_ || tervalonAddress.empty()) {
        deinitialise();
        return;
    }
    central().Unsubscribe(tervalonAddress, _serviceUUID, _readCharacteristicUUID, {});
    // The central is shut down only from the callback, after the disconnection has been reported;
    // doing it right here could cut the disconnect short.
    central().Disconnect(tervalonAddress, [self, deinitialise](const std::string&) {
        if (BandController* me = self.get()) me->linkOpen_ = false;
        deinitialise();
    });
}

void BandController::ClearLatestEpoch() {
    // With no frame coming the last epoch no longer stands for the trainee: a training running on
    // behind the band-lost dialog adds no frozen score, and a brain check counts no second as
    // valid, until new epochs arrive.
    validity = false;
    curScore = 0;
    curMentalState = 0;
}

void BandController::OnLinkLost(std::uint64_t linkEpoch, const std::string& address) {
    // Both must match: the number rules out an earlier attempt to the same band, the address a
    // report about another device.
    if (linkEpoch != linkEpoch_ || address != tervalonAddress) {
        Log::Info("BandController: disconnect report of " + address + " ignored: not the band's link");
        return;
    }
    // Cleared even while closing, so that a later TryConnect does not try to disconnect a link
    // that is already gone.
    linkOpen_ = false;
    if (closing_) return;  // CloseConnection's own disconnection
    central().Log("Device disconnected: " + address);
    if (TrainInfo* info = TrainInfo::instance.get()) info->bBandConnected = false;
    ClearLatestEpoch();
    // The screen is told last, so whatever it does in response already sees the band as not
    // connected and the scores at 0.
    if (BasicSceneManager* screen = currentSceneManager.get()) {
        screen->BluetoothConnectFail();
    } else {
        Log::Warning("BandController: the band is lost and no screen is open to say so");
    }
}
