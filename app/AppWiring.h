#pragma once
// The wiring of the terminal program: the device layer (the simulated band, the HTTP client,
// the protected credential store, the data folder), the embedded member server on loopback with
// its demo account, and the settings that point the app at it.
#include <cstdint>
#include <functional>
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
    // Dates and times follow the virtual clock (the fast clock) instead of the wall clock.
    bool datesFollowVirtualClock = false;
};

class AppWiring {
public:
    AppWiring();
    ~AppWiring();

    using Output = std::function<void(const std::string&)>;
    // Where the program's notes (the server in use, a page to open) and the log's lines go;
    // by default the standard output and the standard error. Set before Start.
    void SetOutput(Output notes, Output log);

    // Sets everything up; false (with a message on stderr) when something essential fails.
    bool Start(const AppConfig& config);
    // The band's link and the last second's score, for the status line.
    std::string StatusLine() const;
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
    Output notes_, log_;
};
