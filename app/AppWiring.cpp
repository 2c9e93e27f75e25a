#include "AppWiring.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "TerminalText.h"
#include "band/BandController.h"
#include "core/BasicObject.h"
#include "core/TrainInfo.h"
#include "core/CryptManager.h"
#include "member-server/MemberServer.h"
#include "member-server/SelfSignedCertificate.h"
#include "platform/device/AndroidServices.h"
#include "platform/device/AppPaths.h"
#include "platform/device/BleCentral.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/DesktopAndroidServices.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/HostActivity.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/Resources.h"
#include "platform/net/HttpClient.h"
#include "platform/time/WallClock.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"

namespace fs = std::filesystem;

AppWiring::AppWiring()
    : notes_([](const std::string& s) { std::cout << TerminalText::Visible(s, false) << "\n" << std::flush; }),
      log_([](const std::string& s) { std::cerr << TerminalText::Visible(s, false) << "\n"; }) {}

void AppWiring::SetOutput(Output notes, Output log) {
    if (notes) notes_ = std::move(notes);
    if (log) log_ = std::move(log);
}

// Either part may be absent, after a failed start or with an outside server. The server stops
// first, so that anything logged meanwhile still has its sink.
AppWiring::~AppWiring() {
    if (server_) server_->Stop();
    if (logSink_) platform::Log::RemoveSink(logSink_);
}

// The configured text wins over the environment variable, and that one over the key file. A short
// text from the first two is refused, while a short one in the file is replaced by a new key.
bool AppWiring::SetUpRecordKey(const AppConfig& config) {
    std::string key = config.recordKey;
    if (key.empty())
        if (const char* env = std::getenv("NEUROTRAIN_RECORD_KEY")) key = env;
    if (key.empty()) {
        // The install's own key text, made once: 39 letters and digits, readable by the user only.
        fs::path file = platform::AppPaths::DataFolder() / "record.key";
        // A missing file leaves the text empty, which the length test below treats like a file cut
        // short. Only the first line counts.
        std::ifstream in(file);
        std::getline(in, key);
        if (key.size() < 16) {
            static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
            std::random_device rd;
            // Both bounds are included: 0 to 61 covers the 62 characters, and the terminating zero
            // at index 62 is not picked.
            std::uniform_int_distribution<int> pick(0, 61);
            key.clear();
            for (int i = 0; i < 39; ++i) key += kChars[pick(rd)];
            std::ofstream out(file, std::ios::trunc);
            out << key;
            // Closed before the stream is tested, because a full disk may show only when the
            // buffered text is written out.
            out.close();
            ::chmod(file.c_str(), 0600);
            if (!out) {
                std::cerr << "cannot keep the record key in " << file << "\n";
                return false;
            }
        }
    }
    // A key made above has 39 characters, so this catches short texts from the configuration or
    // the environment.
    if (key.size() < 16) {
        std::cerr << "the record key text must be at least 16 characters\n";
        return false;
    }
    CryptManager::privateKey = key;
    return true;
}

bool AppWiring::Start(const AppConfig& config) {
    if (config.verbose)
        logSink_ = platform::Log::AddSink([this](const platform::LogEntry& e) {
            log_("[" + std::string(platform::Log::LevelName(e.level)) + "] " + e.text);
        });
    else
        logSink_ = platform::Log::AddSink([this](const platform::LogEntry& e) {
            if (e.level == platform::LogLevel::Error) log_("[error] " + e.text);
        });

    if (!config.dataFolder.empty()) platform::AppPaths::SetDataFolder(config.dataFolder);
    if (!platform::AppPaths::EnsureDataFolder()) {
        std::cerr << "no data folder\n";
        return false;
    }
    platform::Resources::SetRoot(platform::AppPaths::AssetFolder());

    if (config.edition == "xv")
        BasicObject::buildEdition = BasicObject::Edition::Xv;
    else if (config.edition == "gravind")
        BasicObject::buildEdition = BasicObject::Edition::Gravind;
    else
        BasicObject::buildEdition = BasicObject::Edition::Qrv;

    if (!SetUpRecordKey(config)) return false;

    // With the fast clock dates and times follow the virtual clock from the moment of start, so
    // that a run stamps its trainings as if they had taken their time; in real time they are the
    // wall clock's.
    if (config.datesFollowVirtualClock) {
        auto startedAt = std::chrono::system_clock::now();
        platform::WallClock::SetSource([startedAt] {
            double elapsed = platform::Engine::Get().clock().RealTime();
            return startedAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(elapsed));
        });
    } else {
        platform::WallClock::SetSource({});
    }

    // The random draws of the tasks differ from launch to launch; a given seed repeats a run.
    seed_ = config.seed ? *config.seed : std::random_device{}();
    platform::Random::InitState(seed_);
    platform::Log::Info("Random seed of this launch: " + std::to_string(seed_));

    // The device layer.
    platform::CredentialStore::SetCurrent(platform::CredentialStore::Select());
    platform::AndroidServices::SetCurrent(std::make_shared<platform::DesktopAndroidServices>());
    auto host = std::make_shared<platform::DesktopHostActivity>();
    host->SetBrowserLauncher([this](const std::string& url) { notes_("(open in the browser: " + url + ")"); });
    platform::HostActivity::SetCurrent(host);
    auto central = std::make_shared<platform::BleCentralSimulator>();
    platform::SimulatedBand::Options band;
    band.signal.seed = seed_;
    band.signal.wanderDepth = 0.8;  // the demo trainee's state comes and goes
    for (auto& channel : band.signal.channels) channel.betaUv = 5.0;
    central->AddPeripheral(std::make_shared<platform::SimulatedBand>(band));
    platform::BleCentral::SetCurrent(central);

    // The member server.
    if (config.serverUrl.empty()) {
        member::MemberServer::Options options;
        options.dbPath = (platform::AppPaths::DataFolder() / "member-server.db").string();
        if (config.edition == "xv" && config.xvServerUrl.empty()) {
            // The XV-edition login is served over HTTPS only: the embedded server then speaks
            // it with a certificate of its own, made for this run, which the client trusts.
            const auto folder = platform::AppPaths::DataFolder() / "member-server-tls";
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            ::chmod(folder.c_str(), 0700);
            options.tlsCertFile = (folder / "cert.pem").string();
            options.tlsKeyFile = (folder / "key.pem").string();
            std::string error;
            if (!member::SelfSignedCertificate::Write(options.tlsCertFile, options.tlsKeyFile, &error)) {
                std::cerr << "the embedded member server has no certificate: " << error << "\n";
                return false;
            }
            ServerSettings::SetCaFile(options.tlsCertFile);
        }
        server_ = std::make_unique<member::MemberServer>(options);
        if (!server_->Start()) {
            std::cerr << "the embedded member server did not start\n";
            return false;
        }
        server_->SeedDemoAccount();
        memberUrl_ = server_->BaseUrl();
        notes_("member server on " + memberUrl_ + " (demo account: demo / demo1234" +
               (config.edition == "xv" ? ", centre code 1000" : "") + ")");
    } else {
        memberUrl_ = config.serverUrl;
    }
    ServerSettings::SetMemberServer(memberUrl_);
    ServerSettings::SetRankingServer(memberUrl_);
    ServerSettings::SetXvServer(config.xvServerUrl.empty() ? memberUrl_ : config.xvServerUrl);
    return true;
}

// The manager may not exist yet or may be gone already; then no request can be open, and the
// answer is false.
bool AppWiring::RequestInFlight() const {
    ServerConnectManager* s = ServerConnectManager::instance.get();
    return s && s->Http().InFlight() > 0;
}

std::string AppWiring::StatusLine() const {
    std::string line = "band: ";
    BandController* band = BandController::instance.get();
    TrainInfo* info = TrainInfo::instance.get();
    if (!band) {
        line += "none";
    } else if (!info || !info->bBandConnected) {
        line += "not connected";
    } else {
        char score[64];
        std::snprintf(score, sizeof score, "connected   score %.2f%s", band->GetCurScore(),
                      band->IsBrainValid() ? "" : " (no valid signal)");
        line += score;
    }
    char clock[48];
    std::snprintf(clock, sizeof clock, "   time %.1f s", platform::Engine::Get().clock().RealTime());
    return line + clock;
}
