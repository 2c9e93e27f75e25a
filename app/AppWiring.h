#pragma once
// The wiring of the terminal program: the device layer (the simulated band, the HTTP client,
// the protected credential store, the data folder), the embedded member server on loopback with
// its demo account, and the settings that point the app at it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace member {
class MemberServer;
}

struct AppConfig {
    // Empty: start the embedded member server on a free loopback port.
    std::string serverUrl;
    std::string xvServerUrl;
    std::string edition = "qrv";  // qrv, xv, gravind
    std::string dataFolder;       // empty: the user's data folder
    std::string recordKey;        // empty: NEUROTRAIN_RECORD_KEY, else the install's own key file
    // The seed of the engine's random source and of the simulated band's signal; none: a fresh
    // one from the system's entropy at every launch.
    std::optional<std::uint32_t> seed;
    bool verbose = false;         // the engine log on the terminal
};

class AppWiring {
public:
    AppWiring();
    ~AppWiring();

    // Sets everything up; false (with a message on stderr) when something essential fails.
    bool Start(const AppConfig& config);
    // True while a request to a server is on its way (the fast clock waits for it).
    bool RequestInFlight() const;
    const std::string& MemberServerUrl() const { return memberUrl_; }
    // The seed this launch runs with (--seed, else drawn from entropy).
    std::uint32_t Seed() const { return seed_; }

private:
    bool SetUpRecordKey(const AppConfig& config);
    std::unique_ptr<member::MemberServer> server_;
    std::string memberUrl_;
    int logSink_ = 0;
    std::uint32_t seed_ = 0;
};
