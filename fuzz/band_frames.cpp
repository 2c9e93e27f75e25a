// Band notifications through the band controller's real link and signal pipeline (the native
// signal libraries included), from the connected band and from other addresses and
// characteristics, with the link reports in between. It checks that no more than one epoch
// comes of every 25 accepted frames, that the sample queues never hold a whole epoch, that only
// the connected band's data characteristic is taken (and nothing after the link is closed),
// that every frame is counted once, that score and mental state stay in their ranges, and that
// no sample value reaches the log.
//
// Input: a flag byte (bit 0: a recording training runs; bits 1-4: the user's protocol number
// from the login, -2 to 13), a byte for the user's level from the login (251: INT_MIN, 252:
// INT_MAX, 253: -1), then pieces (FuzzSupport.h); a
// piece's kind picks what happens (kind % 8):
//   0 a notification of the band's data characteristic       1 the same from another address
//   2 the band's address on another characteristic            3 the data characteristic by its
//     short or upper-case id                                   4 a disconnect report of another
//   address  5 time passes  6 the app closes the link  7 a brain-check band is chosen
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "band/BandController.h"
#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "platform/device/BleCentral.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "session/BasicSceneManager.h"

using platform::GameObject;

namespace {

const std::string kAddress = "C0:FF:EE:00:00:01";
const std::string kData = "0000fff6-0000-1000-8000-00805f9b34fb";

// A central whose reports the harness makes itself.
class FuzzCentral : public platform::BleCentral {
public:
    ConnectCallbacks connection;
    MtuCallback mtu;
    DataCallback data;
    AddressCallback disconnected;

    void Initialise(bool, bool, ReadyCallback ready, ErrorCallback) override {
        if (ready) ready();
    }
    void DeInitialise(DoneCallback done) override {
        if (done) done();
    }
    void Scan(const ScanOptions&, AdvertisementCallback) override {}
    void StopScan() override {}
    bool Scanning() const override { return false; }
    void Connect(const std::string&, ConnectCallbacks cb) override { connection = std::move(cb); }
    void Disconnect(const std::string&, AddressCallback cb) override { disconnected = std::move(cb); }
    void Write(const std::string&, const std::string&, const std::string&, std::span<const std::uint8_t>, bool,
               WrittenCallback) override {}
    void RequestMtu(const std::string&, int, MtuCallback cb) override { mtu = std::move(cb); }
    void Subscribe(const std::string&, const std::string&, const std::string&, NotifyStateCallback,
                   DataCallback cb) override {
        data = std::move(cb);
    }
    void Unsubscribe(const std::string&, const std::string&, const std::string&, DoneCallback) override {}
    void Log(const std::string&) override {}
};

class Screen : public BasicSceneManager {
public:
    void AddPeripheral(std::string, std::string, int) override {}
    void BTConnected(std::string, std::string) override {}
    void StartBTSubscribe() override {}
    void RemovePeripheral() override {}
};

// A decimal number with five or more digits after the point: how a sample would read.
bool HasSampleLikeNumber(const std::string& text) {
    std::size_t run = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (afterPoint && ++run >= 5) return true;
        } else {
            afterPoint = c == '.' && i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9';
            run = 0;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < 2) return 0;
    const bool recording = (input[0] & 1) != 0;
    const int protocol = ((input[0] >> 1) & 15) - 2;
    const int level = input[1] == 251 ? INT_MIN : input[1] == 252 ? INT_MAX : input[1] == 253 ? -1 : input[1];

    fuzz::FreshApp();
    platform::LogCapture log;
    auto* info = GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    auto* screen = GameObject::Create("BandScene")->AddComponent<Screen>();
    auto central = std::make_shared<FuzzCentral>();
    auto* band = GameObject::Create("BandController")->AddComponent<BandController>();
    band->SetCentral(central);
    band->SetCurrentSceneManager(screen);
    BasicObject::trainingProtocol = protocol;
    BasicObject::trainingLevel = level;
    info->bBandConnected = true;
    band->TryConnect("Tervalon R41-0001", kAddress);
    if (central->connection.characteristicFound) central->connection.characteristicFound(kAddress, "fff0", "fff1");
    band->StartRequestMTU();
    if (central->mtu) central->mtu(kAddress, 185);
    band->StartSubscribe();
    NT_FUZZ_CHECK(static_cast<bool>(central->data), "the band controller did not subscribe");
    if (recording) {
        BasicObject::bEegFileUpload = true;
        info->StartTrain("VEK-Ace", 0);
        band->StartTrain();
        BasicObject::bTraining = true;
    }

    fuzz::PieceReader pieces(input + 2, size - 2);
    std::uint64_t delivered = 0;
    bool closed = false;
    while (auto piece = pieces.Next()) {
        const auto before = band->frameStats();
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(piece->bytes.data()),
                                                  piece->bytes.size());
        const int kind = piece->kind % 8;
        bool fromBand = false;
        switch (kind) {
            case 0:
                central->data(kAddress, kData, bytes);
                fromBand = true;
                break;
            case 1:
                central->data("C0:FF:EE:00:00:02", kData, bytes);
                break;
            case 2:
                central->data(kAddress, piece->kind & 8 ? "0000fff1-0000-1000-8000-00805f9b34fb" : "fff7", bytes);
                break;
            case 3:
                central->data(kAddress, piece->kind & 8 ? "fff6" : "0000FFF6-0000-1000-8000-00805F9B34FB", bytes);
                fromBand = true;
                break;
            case 4:
                if (central->connection.disconnected) central->connection.disconnected("C0:FF:EE:00:00:09");
                NT_FUZZ_CHECK(closed || info->bBandConnected, "a disconnect report of another address ended the link");
                break;
            case 5:
                platform::Engine::Get().RunFor(bytes.empty() ? 0.04 : bytes[0] / 25.0);
                break;
            case 6:
                band->CloseConnection();
                closed = true;
                break;
            case 7:
                band->SetProtocol(bytes.empty() ? 0 : bytes[0] % 10);
                break;
        }
        if (kind <= 3) ++delivered;
        const auto& after = band->frameStats();
        NT_FUZZ_CHECK(after.epochs * BandController::kCounterModulus <= after.accepted,
                      "more than one epoch of 25 accepted frames");
        NT_FUZZ_CHECK(band->Ch1Buffer.Count() < BandController::SamplingRate &&
                          band->Ch1Buffer.Count() == band->Ch2Buffer.Count(),
                      "the sample queues hold a whole epoch, or differ");
        NT_FUZZ_CHECK(after.accepted + after.shortFrames + after.corrupt + after.foreign == delivered,
                      "a frame was counted other than once");
        if (!fromBand || closed)
            NT_FUZZ_CHECK(after.accepted == before.accepted && after.epochs == before.epochs,
                          "a frame was taken from another source than the connected band's data, or after closing");
        if (after.epochs != before.epochs) {
            const double score = band->GetCurScore();
            const double mental = band->GetCurMentalState();
            NT_FUZZ_CHECK(score >= 0.0 && score <= 5.0, "the score is outside 0..5");
            NT_FUZZ_CHECK(mental >= -20.0 && mental <= 50.0, "the mental state is outside -20..50");
        }
    }
    if (recording)
        NT_FUZZ_CHECK(band->PointA == static_cast<int>(band->frameStats().epochs) * BandController::SamplingRate,
                      "the record's blocks do not follow the epochs");
    const auto entries = log.Entries();
    for (const auto& e : entries) NT_FUZZ_CHECK(!HasSampleLikeNumber(e.text), "a sample value reached the log: " + e.text);
    // Discarded frames are logged by kind: the first three, then one line in 250.
    std::size_t discardLines = 0;
    for (const auto& e : entries) discardLines += e.text.find("frame discarded") != std::string::npos ? 1 : 0;
    NT_FUZZ_CHECK(discardLines <= 9 + 3 * (delivered / 250), "bad frames flood the log");
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    auto stream = [](int seconds, auto&& fault) {
        platform::SimulatedBand simulated;
        simulated.OnConnected();
        simulated.OnWrite(platform::SimulatedBand::CommandCharacteristic(), {platform::SimulatedBand::kStartByte});
        simulated.OnSubscribed(platform::SimulatedBand::DataCharacteristic(), true);
        std::string out = "\x07\x03";  // recording, protocol 1, level 3
        for (int frame = 0; frame < seconds * platform::SimulatedBand::kFramesPerSecond; ++frame) {
            fault(simulated, frame, out);
            for (const auto& n : simulated.NextNotifications())
                fuzz::AddPiece(out, 0, std::string_view(reinterpret_cast<const char*>(n.data()), n.size()));
        }
        return out;
    };
    seeds.Add("two-seconds-clean", stream(2, [](auto&, int, std::string&) {}));
    seeds.Add("faults", stream(3, [](platform::SimulatedBand& b, int frame, std::string& out) {
        if (frame == 5) b.DropFrames(3);
        if (frame == 20) b.RepeatNextFrame(2);
        if (frame == 30) b.ShortenNextFrame(20);
        if (frame == 40) b.CorruptNextFrame();
        if (frame == 50) b.JumpCounter(7);
        if (frame == 55) fuzz::AddPiece(out, 4, "");
        if (frame == 60) fuzz::AddPiece(out, 5, "\x05");
    }));
    seeds.Add("foreign-then-close", stream(1, [](platform::SimulatedBand&, int frame, std::string& out) {
        if (frame == 3) fuzz::AddPiece(out, 1, std::string(62, '\0'));
        if (frame == 4) fuzz::AddPiece(out, 2, std::string(62, '\1'));
        if (frame == 5) fuzz::AddPiece(out, 11, std::string(62, '\2'));
        if (frame == 6) fuzz::AddPiece(out, 7, "\x03");
        if (frame == 20) fuzz::AddPiece(out, 6, "");
    }));
}
