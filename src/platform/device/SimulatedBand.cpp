/*
 * Plays the band's side of a Bluetooth link: it offers a table of services, reacts to connect,
 * subscribe and write events, and builds data frames on request. Streaming() decides whether
 * frames flow, from the connection, the subscription and the start byte. Each NextNotifications()
 * call then makes one frame from signal_ and applies the faults queued by DropFrames,
 * CorruptNextFrame, ShortenNextFrame and RepeatNextFrame. A disconnect clears the connection flags
 * but keeps the counter and the queued faults.
 */
#include "platform/device/SimulatedBand.h"

#include <algorithm>
#include <cmath>

#include "platform/device/BleCentral.h"

namespace platform {

namespace {
// The limits of a signed 24-bit sample: 8388607 and -8388608.
constexpr std::int32_t kMaxCode = (1 << 23) - 1;
constexpr std::int32_t kMinCode = -(1 << 23);
}  // namespace

std::string SimulatedBand::BandService() { return BleCentral::UuidOf16(0xFFF0); }
std::string SimulatedBand::CommandCharacteristic() { return BleCentral::UuidOf16(0xFFF1); }
std::string SimulatedBand::DataCharacteristic() { return BleCentral::UuidOf16(0xFFF6); }

SimulatedBand::SimulatedBand() : SimulatedBand(Options{}) {}

SimulatedBand::SimulatedBand(Options options)
    : options_(std::move(options)), signal_(options_.signal), junk_(options_.signal.seed ^ 0x5A5A5A5Au) {
    services_.push_back({BleCentral::UuidOf16(0x1800),
                         {{BleCentral::UuidOf16(0x2A00)}, {BleCentral::UuidOf16(0x2A01)}}});
    services_.push_back({BleCentral::UuidOf16(0x1801), {{BleCentral::UuidOf16(0x2A05), false, true}}});
    services_.push_back({BleCentral::UuidOf16(0x180A),
                         {{BleCentral::UuidOf16(0x2A29)}, {BleCentral::UuidOf16(0x2A24)}}});
    // Without the band service a decoy can still be connected to and browsed, but looking up the
    // command or data characteristic finds nothing.
    if (options_.bandService) {
        services_.push_back({BandService(), {{CommandCharacteristic(), true, false}, {DataCharacteristic(), false, true}}});
    } else {
        services_.push_back({BleCentral::UuidOf16(0x180D),
                             {{BleCentral::UuidOf16(0x2A37), false, true}, {BleCentral::UuidOf16(0x2A38)}}});
    }
}

SimulatedBand::Options SimulatedBand::Decoy(std::string name, std::string address) {
    Options o;
    o.name = std::move(name);
    o.address = std::move(address);
    o.rssi = -71;
    o.advertisingData = Bytes{0x4C, 0x00, 0x02, 0x15};
    o.advertisingInterval = 0.13;
    o.bandService = false;
    return o;
}

// Returns a pointer into services_, valid no longer than this object, or null when the service or
// the characteristic is not there.
const SimulatedBand::Characteristic* SimulatedBand::FindCharacteristic(const std::string& service,
                                                                       const std::string& characteristic) const {
    for (const Service& s : services_) {
        if (!BleCentral::SameUuid(s.uuid, service)) continue;
        for (const Characteristic& c : s.characteristics)
            if (BleCentral::SameUuid(c.uuid, characteristic)) return &c;
    }
    return nullptr;
}

void SimulatedBand::OnConnected() { connected_ = true; }

void SimulatedBand::OnDisconnected() {
    // A new connection starts the band afresh: it waits for the start byte again.
    connected_ = false;
    subscribed_ = false;
    started_ = false;
}

int SimulatedBand::GrantMtu(int requested) const {
    // The smaller of the request and the band's own maximum, but never below kDefaultMtu, even if
    // both are lower.
    return std::max(kDefaultMtu, std::min(requested, options_.maxMtu));
}

void SimulatedBand::OnWrite(const std::string& characteristic, const Bytes& bytes) {
    // Every write is recorded, including those the band ignores. Only a lone start byte on the
    // command characteristic starts it; the same byte inside a longer write does not.
    writes_.push_back(bytes);
    if (options_.bandService && BleCentral::SameUuid(characteristic, CommandCharacteristic()) && bytes.size() == 1 &&
        bytes[0] == kStartByte) {
        started_ = true;
        ++startCount_;
    }
}

void SimulatedBand::OnSubscribed(const std::string& characteristic, bool on) {
    if (options_.bandService && BleCentral::SameUuid(characteristic, DataCharacteristic())) subscribed_ = on;
}

bool SimulatedBand::Streaming() const {
    // With needsStartByte off, connecting and subscribing is enough.
    return options_.bandService && connected_ && subscribed_ && (started_ || !options_.needsStartByte);
}

void SimulatedBand::EncodeSample(double microvolts, std::uint8_t* out) {
    // NaN and both infinities become 0 rather than a limit value.
    double counts = std::isfinite(microvolts) ? std::round(microvolts / kMicrovoltsPerCount) : 0.0;
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined.
    counts = std::clamp(counts, static_cast<double>(kMinCode), static_cast<double>(kMaxCode));
    // The mask keeps the low 24 bits of the two's complement form, sent high byte first: a count
    // of -1 becomes FF FF FF.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(counts)) & 0xFFFFFFu;
    out[0] = static_cast<std::uint8_t>(bits >> 16);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits);
}

double SimulatedBand::DecodeSample(const std::uint8_t* in) {
    std::int32_t code = (in[0] << 16) | (in[1] << 8) | in[2];
    // Bit 23 is the sign. FF FF FF reads as 16777215, and taking away 16777216 gives -1 again.
    if (code & 0x800000) code -= 1 << 24;
    return code * kMicrovoltsPerCount;
}

SimulatedBand::Bytes SimulatedBand::MakeFrame() {
    Bytes frame(kFrameBytes);
    frame[0] = static_cast<std::uint8_t>(counter_);
    // The counter runs from 0 to kCounterModulus - 1, then wraps.
    counter_ = (counter_ + 1) % kCounterModulus;
    for (int k = 0; k < kSamplesPerFrame; ++k) {
        double ch1 = 0, ch2 = 0;
        signal_.Next(ch1, ch2);
        // The channels lie in separate blocks of three-byte samples, from byte 1 and from byte 32:
        // sample 2 starts at byte 7 for the first and byte 38 for the second. Byte 31 between them
        // is filler.
        EncodeSample(ch1, &frame[static_cast<std::size_t>(1 + 3 * k)]);
        EncodeSample(ch2, &frame[static_cast<std::size_t>(32 + 3 * k)]);
    }
    frame[31] = static_cast<std::uint8_t>(junk_());
    ++framesMade_;
    return frame;
}

std::vector<SimulatedBand::Bytes> SimulatedBand::NextNotifications() {
    std::vector<Bytes> out;
    if (!Streaming()) return out;
    // The frame is made before the drop check, so a dropped one still uses up a counter value and
    // its samples, and the receiver sees a gap. Other queued faults wait for the next frame that
    // is not dropped.
    Bytes frame = MakeFrame();
    if (dropRemaining_ > 0) {
        --dropRemaining_;
        return out;
    }
    if (corruptNext_) {
        corruptNext_ = false;
        for (auto& b : frame) b = static_cast<std::uint8_t>(junk_());
        // The first byte is forced to kCounterModulus or above, a value no real counter takes, so
        // random bytes cannot pass for a valid counter.
        frame[0] = static_cast<std::uint8_t>(kCounterModulus + junk_() % (256 - kCounterModulus));
    }
    if (shortenTo_) {
        // Shortening can only cut: a length beyond the frame leaves it whole.
        frame.resize(std::min(*shortenTo_, frame.size()));
        shortenTo_.reset();
    }
    // RepeatNextFrame(2) gives three identical notifications with the same counter value.
    const int copies = 1 + repeatCopies_;
    repeatCopies_ = 0;
    for (int i = 0; i < copies; ++i) out.push_back(frame);
    notificationsSent_ += static_cast<std::uint64_t>(copies);
    return out;
}

// Drops and repeats add up over several calls, and negative counts are ignored; for shortening,
// the last length set wins.
void SimulatedBand::DropFrames(int count) { dropRemaining_ += std::max(0, count); }
void SimulatedBand::RepeatNextFrame(int extraCopies) { repeatCopies_ += std::max(0, extraCopies); }
void SimulatedBand::ShortenNextFrame(std::size_t length) { shortenTo_ = length; }
void SimulatedBand::CorruptNextFrame() { corruptNext_ = true; }

void SimulatedBand::JumpCounter(int by) {
    // The remainder of a negative number is negative in C++, so the modulus is added and the
    // remainder taken again: from 1, a jump of -3 lands on kCounterModulus - 2.
    counter_ = ((counter_ + by) % kCounterModulus + kCounterModulus) % kCounterModulus;
}

void SimulatedBand::CutLink() {
    if (!connected_) return;
    // The state is cleared before the callback, so code run from it already finds the band
    // disconnected.
    OnDisconnected();
    if (linkCut_) linkCut_();
}

}  // namespace platform
