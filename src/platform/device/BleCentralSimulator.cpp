/*
 * Simulates a Bluetooth central on the engine's real-time clock. Operations check their
 * preconditions at once, then queue their outcome with After, so answers arrive from clock timers.
 * Each link carries an epoch, and queued link steps look it up again through LiveLink, so work
 * meant for a closed link falls away. Sync compares engine generations and resets all connection
 * state after an engine restart. While a band streams, StreamTick re-arms itself and hands the
 * band's notifications to the subscriber.
 */
#include "platform/device/BleCentralSimulator.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {

namespace {
constexpr double kFramePeriod = 1.0 / SimulatedBand::kFramesPerSecond;
// Bytes of each notification taken by the ATT opcode and handle, so an MTU of 23 leaves 20 for the
// value.
constexpr int kNotificationHeader = 3;
}  // namespace

BleCentralSimulator::BleCentralSimulator() : BleCentralSimulator(Timing{}) {}

BleCentralSimulator::BleCentralSimulator(Timing timing) : timing_(timing) {
    generation_ = Engine::Get().Generation();
}

BleCentralSimulator::~BleCentralSimulator() {
    *alive_ = false;
    // Timer ids belong to the clock of the engine that issued them, so they are cancelled only if
    // that engine is still the current one.
    if (generation_ == Engine::Get().Generation()) {
        for (auto& [address, id] : scanTimers_) CancelTimer(id);
        for (auto& [address, link] : links_) CancelTimer(link.streamTimer);
    }
    // Bands are shared and may outlive the simulator, so their handlers, which capture this, are
    // removed.
    for (auto& band : air_) band->SetLinkCutHandler({});
}

// ---- plumbing ----

Clock::TimerId BleCentralSimulator::After(double delay, std::function<void()> fn) {
    // The timer holds only a weak reference to the alive flag. Once the simulator is gone the
    // callback does nothing, which lets the queued lambdas capture this.
    std::weak_ptr<bool> alive = alive_;
    return Engine::Get().clock().AfterReal(std::max(0.0, delay), [alive, fn = std::move(fn)] {
        auto a = alive.lock();
        if (a && *a) fn();
    });
}

// An id of 0 means no timer. The id is taken by reference and zeroed, so a second cancel is
// harmless, and an id from an earlier engine is zeroed without reaching the new clock.
void BleCentralSimulator::CancelTimer(Clock::TimerId& id) {
    if (id != 0 && generation_ == Engine::Get().Generation()) Engine::Get().clock().Cancel(id);
    id = 0;
}

// Run at the start of operations that change state. After an engine restart the bands are told
// that their links are gone, but no disconnected callback is called, and the central must be
// initialised again.
void BleCentralSimulator::Sync() {
    const std::uint64_t generation = Engine::Get().Generation();
    if (generation == generation_) return;
    // The timers of the old engine died with its clock.
    generation_ = generation;
    for (auto& [address, link] : links_)
        if (auto band = Peripheral(address)) band->OnDisconnected();
    links_.clear();
    scanTimers_.clear();
    scanning_ = false;
    initialised_ = false;
    initialising_ = false;
}

// Returns true when the caller must stop. Syncing first makes an engine restart count as not
// initialised.
bool BleCentralSimulator::Refuse(const char* op) {
    Sync();
    if (initialised_) return false;
    platform::Log::Warning(std::string("BleCentral: ") + op + " refused: the central is not initialised");
    return true;
}

BleCentralSimulator::Link* BleCentralSimulator::FindLink(const std::string& address) {
    auto it = links_.find(address);
    return it == links_.end() ? nullptr : &it->second;
}

const BleCentralSimulator::Link* BleCentralSimulator::FindLink(const std::string& address) const {
    auto it = links_.find(address);
    return it == links_.end() ? nullptr : &it->second;
}

// Finds the link only if it is the same connection the caller started with. If a link with epoch 5
// is closed and the address connects again as epoch 6, a step queued under 5 gets null here.
BleCentralSimulator::Link* BleCentralSimulator::LiveLink(const std::string& address, std::uint64_t epoch) {
    Link* link = FindLink(address);
    return link && link->epoch == epoch ? link : nullptr;
}

// ---- the air ----

void BleCentralSimulator::AddPeripheral(std::shared_ptr<SimulatedBand> band) {
    if (!band) return;
    Sync();
    // A band with the same address is replaced, and its open link is dropped as a link loss.
    RemovePeripheral(band->address());
    std::weak_ptr<bool> alive = alive_;
    const std::string address = band->address();
    band->SetLinkCutHandler([this, alive, address] {
        auto a = alive.lock();
        if (a && *a) DropLink(address, true, timing_.linkLoss);
    });
    air_.push_back(band);
    // A band added during a scan joins it without a restart.
    if (scanning_) StartScanTimer(band);
    // A connection that waited for this peripheral goes ahead.
    if (Link* link = FindLink(address); link && !link->connected && initialised_) {
        // The link keeps the epoch given by Connect, so closing it before the timer fires cancels
        // the attempt.
        const std::uint64_t epoch = link->epoch;
        After(timing_.connect, [this, address, epoch] { CompleteConnect(address, epoch); });
    }
}

void BleCentralSimulator::RemovePeripheral(const std::string& address) {
    auto it = std::find_if(air_.begin(), air_.end(), [&](auto& b) { return b->address() == address; });
    if (it == air_.end()) return;
    // This copy keeps the band alive until the end, after it has left air_.
    std::shared_ptr<SimulatedBand> band = *it;
    if (auto t = scanTimers_.find(address); t != scanTimers_.end()) {
        CancelTimer(t->second);
        scanTimers_.erase(t);
    }
    // A pending link is left alone and goes on waiting for the address to return. The drop comes
    // before the erase so that DropLink can still find the band and tell it.
    if (Link* link = FindLink(address); link && link->connected) DropLink(address, true, timing_.linkLoss);
    band->SetLinkCutHandler({});
    air_.erase(std::find(air_.begin(), air_.end(), band));
}

std::shared_ptr<SimulatedBand> BleCentralSimulator::Peripheral(const std::string& address) const {
    for (auto& b : air_)
        if (b->address() == address) return b;
    return nullptr;
}

// The const queries cannot call Sync, so they compare generations themselves and report false
// after an engine restart.
bool BleCentralSimulator::Initialised() const { return initialised_ && generation_ == Engine::Get().Generation(); }

bool BleCentralSimulator::Connected(const std::string& address) const {
    const Link* link = FindLink(address);
    return link && link->connected && generation_ == Engine::Get().Generation();
}

int BleCentralSimulator::Mtu(const std::string& address) const {
    const Link* link = FindLink(address);
    return link && link->connected ? link->mtu : 0;
}

bool BleCentralSimulator::Subscribed(const std::string& address, const std::string& characteristic) const {
    const Link* link = FindLink(address);
    return link && link->subscriptions.count(FullUuid(characteristic)) != 0;
}

// ---- initialise ----

void BleCentralSimulator::Initialise(bool asCentral, bool asPeripheral, ReadyCallback ready, ErrorCallback error) {
    Sync();
    (void)asPeripheral;
    ++initialiseCount_;
    // The prepared error is used up by this call, so it fails one initialisation and not the next.
    std::string failure = initError_;
    initError_.clear();
    if (!asCentral && failure.empty()) failure = "the central role is off";
    initialising_ = true;
    After(timing_.initialise, [this, failure, ready = std::move(ready), error = std::move(error)] {
        initialising_ = false;
        if (!failure.empty()) {
            if (error) error(failure);
            return;
        }
        initialised_ = true;
        if (ready) ready();
    });
}

void BleCentralSimulator::DeInitialise(DoneCallback done) {
    Sync();
    ++deinitialiseCount_;
    StopScan();
    // The addresses are copied first because DropLink erases from links_ during the loop.
    std::vector<std::string> addresses;
    for (auto& [address, link] : links_) addresses.push_back(address);
    for (auto& address : addresses) DropLink(address, true, timing_.disconnect);
    // Takes effect at once, so new operations are refused before done arrives. Disconnect reports
    // already queued still come, since After checks only the alive flag.
    initialised_ = false;
    After(timing_.deinitialise, [done = std::move(done)] {
        if (done) done();
    });
}

// ---- scan ----

void BleCentralSimulator::Scan(const ScanOptions& options, AdvertisementCallback onAdvertisement) {
    if (Refuse("scan")) return;
    // Cancels the earlier scan's timers, so each band has one report timer at a time.
    StopScan();
    scanning_ = true;
    ++scanCount_;
    scanOptions_ = options;
    onAdvertisement_ = std::move(onAdvertisement);
    // found_ lasts from scan to scan unless the options clear it, while reported_ starts empty for
    // each scan.
    if (options.clearFoundList) found_.clear();
    reported_.clear();
    for (auto& band : air_) StartScanTimer(band);
}

void BleCentralSimulator::StopScan() {
    Sync();
    scanning_ = false;
    for (auto& [address, id] : scanTimers_) CancelTimer(id);
    scanTimers_.clear();
}

bool BleCentralSimulator::Scanning() const { return scanning_ && generation_ == Engine::Get().Generation(); }

void BleCentralSimulator::StartScanTimer(const std::shared_ptr<SimulatedBand>& band) {
    const std::string address = band->address();
    // Indexing creates a 0 entry for a new address, for which the cancel does nothing.
    CancelTimer(scanTimers_[address]);
    // Peripherals advertise out of step with each other: the first report comes half an
    // interval after the scan starts.
    scanTimers_[address] = After(band->options().advertisingInterval * 0.5, [this, address] { Advertise(address); });
}

void BleCentralSimulator::Advertise(const std::string& address) {
    // This timer has just fired, so its id is spent.
    scanTimers_[address] = 0;
    std::shared_ptr<SimulatedBand> band = Peripheral(address);
    if (!scanning_ || !band) return;
    // Re-armed before any callback runs, so that a StopScan from inside one cancels it. The floor
    // of 0.001 s keeps a zero interval from firing without pause. With an interval of 0.1 s,
    // reports are due 0.05 s after the start and then every 0.1 s.
    scanTimers_[address] = After(std::max(0.001, band->options().advertisingInterval), [this, address] { Advertise(address); });
    // The timer keeps running while a band is silent, so its reports resume when it advertises
    // again.
    if (!band->Advertising()) return;
    if (!scanOptions_.serviceUuids.empty()) {
        bool offered = false;
        for (auto& s : band->Services())
            for (auto& wanted : scanOptions_.serviceUuids) offered = offered || SameUuid(s.uuid, wanted);
        if (!offered) return;
    }
    if (found_.insert(address).second && scanOptions_.discovered) {
        // A copy is called because the callback may start a new scan, which overwrites
        // scanOptions_.
        auto discovered = scanOptions_.discovered;
        discovered(address, band->name());
    }
    // The discovered callback may have stopped the scan.
    if (!scanning_) return;
    // Without signal reports, each address is reported once per scan.
    if (!scanOptions_.reportRssi && !reported_.insert(address).second) return;
    BleAdvertisement report;
    report.address = address;
    report.name = band->name();
    report.rssi = band->options().rssi;
    if (scanOptions_.recordType == 255) report.advertisingData = band->options().advertisingData;
    if (onAdvertisement_) {
        auto cb = onAdvertisement_;
        cb(report);
    }
}

// ---- connect ----

void BleCentralSimulator::Connect(const std::string& address, ConnectCallbacks callbacks) {
    if (Refuse("connect")) return;
    // An address has at most one link, and a pending one counts too.
    if (FindLink(address)) {
        platform::Log::Warning("BleCentral: connect to " + address + " ignored: a link is already open or pending");
        return;
    }
    // The link is stored before the range check, so that AddPeripheral can find it and finish the
    // connection later.
    Link& link = links_[address];
    link.address = address;
    link.callbacks = std::move(callbacks);
    link.epoch = nextEpoch_++;
    if (!Peripheral(address)) {
        platform::Log::Info("BleCentral: " + address + " is not in range; the connection waits for it");
        return;
    }
    const std::uint64_t epoch = link.epoch;
    After(timing_.connect, [this, address, epoch] { CompleteConnect(address, epoch); });
}

void BleCentralSimulator::CompleteConnect(const std::string& address, std::uint64_t epoch) {
    Link* link = LiveLink(address, epoch);
    std::shared_ptr<SimulatedBand> band = Peripheral(address);
    // Everything is checked again because time has passed. The connected test also covers two
    // timers for one epoch, as when a band is replaced while its connection is pending: the second
    // does nothing.
    if (!link || !band || link->connected || !initialised_) return;
    link->connected = true;
    link->mtu = SimulatedBand::kDefaultMtu;
    band->OnConnected();
    // The callback is copied out of the link, so it survives if it closes the connection it
    // reports.
    if (auto cb = link->callbacks.connected) cb(address);
    // Services and characteristics are reported one by one, in the band's order.
    double at = 0;
    for (const auto& service : band->Services()) {
        // Delays add up over services and characteristics. With a step of 0.01 s, a service with
        // two characteristics is reported at 0.01 s, and they follow at 0.02 s and 0.03 s.
        at += timing_.discoveryStep;
        const std::string s = service.uuid;
        After(at, [this, address, epoch, s] {
            // All steps are queued in advance, so each one checks that its connection is still
            // open.
            Link* l = LiveLink(address, epoch);
            if (!l || !l->connected) return;
            if (auto cb = l->callbacks.serviceFound) cb(address, s);
        });
        for (const auto& c : service.characteristics) {
            at += timing_.discoveryStep;
            const std::string id = c.uuid;
            After(at, [this, address, epoch, s, id] {
                Link* l = LiveLink(address, epoch);
                if (!l || !l->connected) return;
                if (auto cb = l->callbacks.characteristicFound) cb(address, s, id);
            });
        }
    }
}

void BleCentralSimulator::Disconnect(const std::string& address, AddressCallback disconnected) {
    if (Refuse("disconnect")) return;
    Link* link = FindLink(address);
    if (!link) {
        platform::Log::Warning("BleCentral: disconnect of " + address + " ignored: no link");
        return;
    }
    // The stream timer is cancelled before the erase, while its id can still be reached. Other
    // steps queued for this link end at their epoch check.
    CancelTimer(link->streamTimer);
    links_.erase(address);
    if (auto band = Peripheral(address)) band->OnDisconnected();
    After(timing_.disconnect, [address, disconnected = std::move(disconnected)] {
        if (disconnected) disconnected(address);
    });
}

void BleCentralSimulator::DropLink(const std::string& address, bool report, double delay) {
    Link* link = FindLink(address);
    if (!link) return;
    CancelTimer(link->streamTimer);
    // Copied before the erase destroys the link that owns it.
    AddressCallback cb = link->callbacks.disconnected;
    links_.erase(address);
    // A band that already counts itself as disconnected, for instance after cutting the link
    // itself, is not told a second time.
    if (auto band = Peripheral(address); band && band->connected()) band->OnDisconnected();
    if (report && cb) After(delay, [address, cb] { cb(address); });
}

// ---- GATT operations ----

void BleCentralSimulator::Write(const std::string& address, const std::string& service,
                                const std::string& characteristic, std::span<const std::uint8_t> bytes,
                                bool withResponse, WrittenCallback written) {
    (void)withResponse;
    if (Refuse("write")) return;
    Link* link = FindLink(address);
    std::shared_ptr<SimulatedBand> band = Peripheral(address);
    const SimulatedBand::Characteristic* c = band ? band->FindCharacteristic(service, characteristic) : nullptr;
    // A refusal is only logged; the written callback does not come.
    if (!link || !link->connected || !c || !c->writable) {
        platform::Log::Warning("BleCentral: write to " + characteristic + " of " + address +
                               " refused: no such writable characteristic on a connected peripheral");
        return;
    }
    const std::uint64_t epoch = link->epoch;
    // The span belongs to the caller and may be gone when the timer fires, so the bytes are
    // copied.
    SimulatedBand::Bytes data(bytes.begin(), bytes.end());
    const std::string id = c->uuid;
    After(timing_.write, [this, address, epoch, id, data, written = std::move(written)] {
        Link* l = LiveLink(address, epoch);
        std::shared_ptr<SimulatedBand> b = Peripheral(address);
        // If the link closed in the meantime the write is dropped without an answer.
        if (!l || !b) return;
        b->OnWrite(id, data);
        // A write can switch the band's streaming on or off, so the stream timer is brought into
        // line before the caller hears of it.
        UpdateStream(*l);
        if (written) written(id);
    });
}

void BleCentralSimulator::RequestMtu(const std::string& address, int mtu, MtuCallback answer) {
    if (Refuse("MTU request")) return;
    Link* link = FindLink(address);
    if (!link || !link->connected) {
        platform::Log::Warning("BleCentral: MTU request for " + address + " refused: not connected");
        return;
    }
    const std::uint64_t epoch = link->epoch;
    After(timing_.mtu, [this, address, epoch, mtu, answer = std::move(answer)] {
        Link* l = LiveLink(address, epoch);
        std::shared_ptr<SimulatedBand> b = Peripheral(address);
        if (!l || !b) return;
        // The granted value is kept on the link, where it limits the size of later notifications.
        l->mtu = b->GrantMtu(mtu);
        const int granted = l->mtu;
        if (answer) answer(address, granted);
    });
}

void BleCentralSimulator::Subscribe(const std::string& address, const std::string& service,
                                    const std::string& characteristic, NotifyStateCallback notifying,
                                    DataCallback data) {
    if (Refuse("subscribe")) return;
    Link* link = FindLink(address);
    std::shared_ptr<SimulatedBand> band = Peripheral(address);
    const SimulatedBand::Characteristic* c = band ? band->FindCharacteristic(service, characteristic) : nullptr;
    if (!link || !link->connected || !c || !c->notifies) {
        platform::Log::Warning("BleCentral: subscribe to " + characteristic + " of " + address +
                               " refused: no such notifying characteristic on a connected peripheral");
        return;
    }
    const std::uint64_t epoch = link->epoch;
    const std::string id = c->uuid;
    // The subscription starts when this timer fires, not at the call; until then an earlier one
    // for the same characteristic stays in place.
    After(timing_.subscribe, [this, address, epoch, id, notifying = std::move(notifying), data = std::move(data)] {
        Link* l = LiveLink(address, epoch);
        std::shared_ptr<SimulatedBand> b = Peripheral(address);
        if (!l || !b) return;
        // A second subscription to the same characteristic replaces the first.
        l->subscriptions[FullUuid(id)] = Subscription{id, data};
        b->OnSubscribed(id, true);
        UpdateStream(*l);
        if (notifying) notifying(address, id);
    });
}

void BleCentralSimulator::Unsubscribe(const std::string& address, const std::string& service,
                                      const std::string& characteristic, DoneCallback done) {
    if (Refuse("unsubscribe")) return;
    (void)service;
    Link* link = FindLink(address);
    if (!link) {
        platform::Log::Warning("BleCentral: unsubscribe from " + characteristic + " of " + address + " ignored: no link");
        return;
    }
    // No notification reaches the old callback from here on.
    link->subscriptions.erase(FullUuid(characteristic));
    // The band is told immediately; only the done callback is delayed.
    if (auto band = Peripheral(address)) band->OnSubscribed(characteristic, false);
    UpdateStream(*link);
    After(timing_.unsubscribe, [done = std::move(done)] {
        if (done) done();
    });
}

void BleCentralSimulator::Log(const std::string& text) {
    logLines_.push_back(text);
    // The qualifier is needed because the member function Log hides the engine's Log class here.
    // The line is also kept in logLines_, without the prefix.
    platform::Log::Info("BleCentral: " + text);
}

// ---- the stream ----

void BleCentralSimulator::UpdateStream(Link& link) {
    // Compares what the band wants with whether a timer is running and acts only on a difference.
    // It can therefore be called after any change, and a running stream keeps its start time and
    // tick count.
    std::shared_ptr<SimulatedBand> band = Peripheral(link.address);
    const bool streaming = band && link.connected && band->Streaming();
    if (streaming && link.streamTimer == 0) {
        link.streamStart = Engine::Get().clock().RealTime();
        link.streamTicks = 0;
        const std::string address = link.address;
        const std::uint64_t epoch = link.epoch;
        link.streamTimer = After(kFramePeriod, [this, address, epoch] { StreamTick(address, epoch); });
    } else if (!streaming && link.streamTimer != 0) {
        CancelTimer(link.streamTimer);
    }
}

void BleCentralSimulator::StreamTick(const std::string& address, std::uint64_t epoch) {
    Link* link = LiveLink(address, epoch);
    if (!link) return;
    // Marks the fired timer as spent; if the band has stopped streaming it stays 0, so
    // UpdateStream can start a new stream.
    link->streamTimer = 0;
    std::shared_ptr<SimulatedBand> band = Peripheral(address);
    if (!band || !band->Streaming()) return;
    ++link->streamTicks;
    // Frames keep to the band's own 25 Hz: each tick is due at start + n / 25.
    const double nextDue = link->streamStart + static_cast<double>(link->streamTicks + 1) * kFramePeriod;
    // The delay is measured to the due time, so lateness does not add up. With a start at 10.00 s,
    // the first tick sets the next due time to 10.08 s; if it ran late at 10.05 s, the delay is
    // 0.03 s. Queuing before the data callbacks lets a disconnect inside one cancel it.
    link->streamTimer =
        After(nextDue - Engine::Get().clock().RealTime(), [this, address, epoch] { StreamTick(address, epoch); });

    std::vector<SimulatedBand::Bytes> notes = band->NextNotifications();
    for (auto& note : notes) {
        // Looked up again for each notification, because the previous data callback may have
        // closed the link or unsubscribed.
        Link* l = LiveLink(address, epoch);
        if (!l) return;
        auto it = l->subscriptions.find(FullUuid(SimulatedBand::DataCharacteristic()));
        // Notifications without a subscriber are discarded, not kept for later.
        if (it == l->subscriptions.end() || !it->second.data) continue;
        // A notification carries at most MTU - 3 bytes of value.
        const std::size_t room = static_cast<std::size_t>(std::max(0, l->mtu - kNotificationHeader));
        // A longer value is cut, and the rest is not sent in a further notification.
        if (note.size() > room) note.resize(room);
        // The copy keeps the callback alive if it unsubscribes itself during the call.
        DataCallback data = it->second.data;
        const std::string id = it->second.characteristic;
        data(address, id, std::span<const std::uint8_t>(note.data(), note.size()));
    }
}

}  // namespace platform
