#pragma once
// Settings of the build for the maker's servers: the hosts with their schemes, the member
// login's device token, the certificates trusted for HTTPS, and the protocol apps the login
// screen hands over to. The app points the hosts at its embedded member server; tests point
// them at the loopback server. Main thread only.
#include <string>

class ServerSettings {
public:
    static constexpr const char* kDefaultMemberServer = "http://member.neurotrain.example";
    static constexpr const char* kDefaultXvServer = "https://xv.neurotrain.example";
    static constexpr const char* kDefaultRankingServer = "http://rank.neurotrain.example";
    static constexpr const char* kDefaultWebSite = "https://www.neurotrain.example";
    static constexpr const char* kDefaultDeviceToken = "mrxephsvpmfhef";

    // One protocol app: the id its download page takes and its package name.
    struct ProtocolApp {
        std::string downloadId;
        std::string packageName;
    };
    enum class ProtocolAppKind { Xv, QrvChina, China, Qrv, Plain };

    // Base links without a trailing slash: scheme, host and an optional port.
    static const std::string& MemberServer();
    static const std::string& XvServer();
    static const std::string& RankingServer();
    static const std::string& WebSite();
    static const std::string& DeviceToken();
    // PEM file of the certificates trusted for HTTPS; empty: the system's trust store.
    static const std::string& CaFile();
    static const ProtocolApp& ProtocolAppOf(ProtocolAppKind kind);

    // A trailing slash is dropped.
    static void SetMemberServer(std::string url);
    static void SetXvServer(std::string url);
    static void SetRankingServer(std::string url);
    static void SetWebSite(std::string url);
    static void SetDeviceToken(std::string token);
    static void SetCaFile(std::string path);
    static void SetProtocolApp(ProtocolAppKind kind, ProtocolApp app);
    // Back to the defaults.
    static void Reset();
};
