#pragma once
// Helpers of the band tests: frames made byte by byte, a recording stand-in for the two native
// signal libraries, a scene manager that records the link's hooks, and a scripted central.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "band/BandController.h"
#include "band/BandNativeApi.h"
#include "platform/device/BleCentral.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Routine.h"
#include "session/BasicSceneManager.h"

namespace bandtest {

inline const std::string kAddress = "C0:FF:EE:00:00:01";
inline const std::string kData = "0000fff6-0000-1000-8000-00805f9b34fb";

using Frame = std::vector<std::uint8_t>;

// Puts a 24-bit value into three bytes, most significant first.
inline void Put24(Frame& f, std::size_t at, std::uint32_t v) {
    f[at] = static_cast<std::uint8_t>(v >> 16);
    f[at + 1] = static_cast<std::uint8_t>(v >> 8);
    f[at + 2] = static_cast<std::uint8_t>(v);
}

// A frame whose channel-1 sample k is tag * 1000 + k and channel-2 sample k is
// tag * 1000 + 500 + k (as 24-bit codes), with junk in byte 31. With the recording stand-in
// (parsingData gives the code), those are the converted values.
inline Frame TaggedFrame(int counter, int tag) {
    Frame f(62);
    f[0] = static_cast<std::uint8_t>(counter);
    for (int k = 0; k < 10; ++k) {
        Put24(f, static_cast<std::size_t>(1 + 3 * k), static_cast<std::uint32_t>(tag * 1000 + k));
        Put24(f, static_cast<std::size_t>(32 + 3 * k), static_cast<std::uint32_t>(tag * 1000 + 500 + k));
    }
    f[31] = 0xEE;
    return f;
}

// The first `n` bytes of a frame.
inline Frame Cut(Frame f, std::size_t n) {
    f.resize(n);
    return f;
}

// The recording stand-in: every call is logged by name; the conversion gives the 24-bit code
// of its bytes; the filter gives the window's newest ten samples back unchanged; the band
// powers of the first call of an epoch are 1..14, of the second 101..114; the rest answers
// with the values set below.
struct NativeRecorder {
    static inline std::vector<std::string> calls;
    static inline std::vector<std::array<int, 3>> parsed;
    static inline bool logParsing = true;
    static inline int checkResult = 1;
    static inline double score = 2.5;
    static inline double mental = 10.0;
    static inline double pscore = 42.0;
    static inline std::array<double, 14> unitRoc1{};
    static inline std::array<double, 14> unitRoc2{};
    static inline std::vector<int> levels;
    static inline std::array<double, 14> bandsA{};
    static inline std::array<double, 14> bandsB{};
    static inline int bandCall = 0;
    // Checked against what the check functions are given.
    static inline bool bandsSeenRight = true;

    static void Reset() {
        calls.clear();
        parsed.clear();
        logParsing = true;
        checkResult = 1;
        score = 2.5;
        mental = 10.0;
        pscore = 42.0;
        unitRoc1 = {};
        unitRoc2 = {};
        levels.clear();
        bandCall = 0;
        bandsSeenRight = true;
        for (int i = 0; i < 14; ++i) {
            bandsA[static_cast<std::size_t>(i)] = 1 + i;
            bandsB[static_cast<std::size_t>(i)] = 101 + i;
        }
    }

    static int Check(const char* name, const double* b1, const double* b2) {
        calls.emplace_back(name);
        for (int i = 0; i < 14; ++i)
            if (b1[i] != bandsA[static_cast<std::size_t>(i)] || b2[i] != bandsB[static_cast<std::size_t>(i)])
                bandsSeenRight = false;
        return checkResult;
    }

    static BandNativeApi Table() {
        BandNativeApi t{};
        t.parsingData = [](int a, int b, int c) {
            if (logParsing) calls.emplace_back("parsingData");
            parsed.push_back({a, b, c});
            return static_cast<double>((a << 16) | (b << 8) | c);
        };
        t.notch60TripleLowpass50High1 = [](const double* w) -> const double* {
            calls.emplace_back("notch60TripleLowpass50High1");
            return w + 240;
        };
        t.pBandAbs = [](const double*) -> const double* {
            calls.emplace_back("pBandAbs");
            // Each call has its own result buffer, as the library keeps the first intact.
            return (bandCall++ % 2 == 0) ? bandsA.data() : bandsB.data();
        };
        t.setLevel = [](int l) {
            calls.emplace_back("setLevel");
            levels.push_back(l);
        };
        t.checks = {
            [](const double* a, const double* b) { return Check("alpha2ch", a, b); },
            [](const double* a, const double* b) { return Check("smr2ch", a, b); },
            [](const double* a, const double* b) { return Check("betaLow2ch", a, b); },
            [](const double* a, const double* b) { return Check("alphaHigh2ch", a, b); },
            [](const double* a, const double* b) { return Check("alphaLow2ch", a, b); },
            [](const double* a, const double* b) { return Check("betaMid2ch", a, b); },
            [](const double* a, const double* b) { return Check("alphaTheta2ch", a, b); },
            [](const double* a, const double* b) { return Check("smrBetaLow2ch", a, b); },
        };
        t.rateOfChange1 = [](int v, const double*) { calls.emplace_back("rateOfChange1 " + std::to_string(v)); };
        t.rateOfChange2 = [](int v, const double*) { calls.emplace_back("rateOfChange2 " + std::to_string(v)); };
        t.getUnitROC1 = [](int o) {
            calls.emplace_back("getUnitROC1");
            return o >= 0 && o < 14 ? unitRoc1[static_cast<std::size_t>(o)] : 0.0;
        };
        t.getUnitROC2 = [](int o) {
            calls.emplace_back("getUnitROC2");
            return o >= 0 && o < 14 ? unitRoc2[static_cast<std::size_t>(o)] : 0.0;
        };
        t.getScore = [] {
            calls.emplace_back("getScore");
            return score;
        };
        t.mentalState = [] {
            calls.emplace_back("mentalState");
            return mental;
        };
        t.getPScore = [](double, double) {
            calls.emplace_back("getPScore");
            return pscore;
        };
        return t;
    }
};

// A scene manager that records the band link's hooks in order.
class RecordingSceneManager : public BasicSceneManager {
public:
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;
    std::string lastName, lastAddress;  // of the latest AddPeripheral

    void Note(const std::string& e) {
        events.push_back(e);
        if (onEvent) onEvent(e);
    }
    void AddPeripheral(std::string name, std::string address, int rssi) override {
        lastName = name;
        lastAddress = address;
        Note("AddPeripheral " + name + " " + address + " " + std::to_string(rssi));
    }
    void BTConnected(std::string name, std::string address) override { Note("BTConnected " + name + " " + address); }
    platform::Routine BTInited() override {
        Note("BTInited");
        co_await platform::WaitForSeconds(0.2);
        Note("BTInited done");
    }
    void StartBTSubscribe() override { Note("StartBTSubscribe"); }
    void RemovePeripheral() override { Note("RemovePeripheral"); }
    void BluetoothConnectFail() override {
        Note("BluetoothConnectFail");
        BasicSceneManager::BluetoothConnectFail();
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// A central whose callbacks the test calls itself: reports of any address or id.
class ScriptedCentral : public platform::BleCentral {
public:
    std::vector<std::string> calls;
    ReadyCallback ready;
    ErrorCallback error;
    AdvertisementCallback advertisement;
    ConnectCallbacks connection;
    WrittenCallback written;
    MtuCallback mtu;
    DataCallback data;
    AddressCallback disconnected;
    DoneCallback deinitialised;
    std::vector<std::string> logLines;

    void Initialise(bool, bool, ReadyCallback r, ErrorCallback e) override {
        calls.push_back("Initialise");
        ready = std::move(r);
        error = std::move(e);
    }
    void DeInitialise(DoneCallback d) override {
        calls.push_back("DeInitialise");
        deinitialised = std::move(d);
    }
    void Scan(const ScanOptions& o, AdvertisementCallback cb) override {
        calls.push_back("Scan rssi=" + std::to_string(o.reportRssi) + " clear=" + std::to_string(o.clearFoundList) +
                        " type=" + std::to_string(o.recordType) + " services=" + std::to_string(o.serviceUuids.size()));
        advertisement = std::move(cb);
    }
    void StopScan() override { calls.push_back("StopScan"); }
    bool Scanning() const override { return static_cast<bool>(advertisement); }
    void Connect(const std::string& a, ConnectCallbacks cb) override {
        calls.push_back("Connect " + a);
        connection = std::move(cb);
    }
    void Disconnect(const std::string& a, AddressCallback cb) override {
        calls.push_back("Disconnect " + a);
        disconnected = std::move(cb);
    }
    void Write(const std::string& a, const std::string& s, const std::string& c, std::span<const std::uint8_t> b,
               bool withResponse, WrittenCallback cb) override {
        std::string bytes;
        for (auto x : b) bytes += std::to_string(x) + ";";
        calls.push_back("Write " + a + " " + s + " " + c + " " + bytes + (withResponse ? " response" : " no-response"));
        written = std::move(cb);
    }
    void RequestMtu(const std::string& a, int m, MtuCallback cb) override {
        calls.push_back("RequestMtu " + a + " " + std::to_string(m));
        mtu = std::move(cb);
    }
    void Subscribe(const std::string& a, const std::string& s, const std::string& c, NotifyStateCallback,
                   DataCallback cb) override {
        calls.push_back("Subscribe " + a + " " + s + " " + c);
        data = std::move(cb);
    }
    void Unsubscribe(const std::string& a, const std::string& s, const std::string& c, DoneCallback) override {
        calls.push_back("Unsubscribe " + a + " " + s + " " + c);
    }
    void Log(const std::string& text) override { logLines.push_back(text); }
};

}  // namespace bandtest
