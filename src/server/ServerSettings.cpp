/*
 * Holds the settings in one static record that starts out with the header's defaults. Getters
 * return references into that record and setters overwrite single fields in place, so a reference
 * taken earlier shows later changes; a caller that needs the old value must copy it. The setters
 * of base links cut trailing slashes first, because request paths begin with a slash of their own.
 * Nothing here locks.
 */
#include "server/ServerSettings.h"

#include <array>
#include <utility>

namespace {

struct Values {
    std::string memberServer = ServerSettings::kDefaultMemberServer;
    std::string xvServer = ServerSettings::kDefaultXvServer;
    std::string rankingServer = ServerSettings::kDefaultRankingServer;
    std::string webSite = ServerSettings::kDefaultWebSite;
    std::string deviceToken = ServerSettings::kDefaultDeviceToken;
    std::string caFile;
    // In the order of ProtocolAppKind.
    std::array<ServerSettings::ProtocolApp, 5> protocolApps{{
        {"xvprotocol", "com.Tervalon.XvProtocol"},
        {"qrvprotocolcn", "com.Tervalon.QrvProtocolCN"},
        {"protocolcn", "com.Tervalon.ProtocolCN"},
        {"qrvprotocol", "com.Tervalon.QrvProtocol"},
        {"protocol", "com.Tervalon.Protocol"},
    }};
};

// Built on the first call, so code that runs during static initialisation already finds the
// defaults in place.
Values& values() {
    static Values v;
    return v;
}

// Cuts all slashes at the end, not just one: "host//" becomes "host". An empty text stays empty.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

const std::string& ServerSettings::MemberServer() { return values().memberServer; }
const std::string& ServerSettings::XvServer() { return values().xvServer; }
const std::string& ServerSettings::RankingServer() { return values().rankingServer; }
const std::string& ServerSettings::WebSite() { return values().webSite; }
const std::string& ServerSettings::DeviceToken() { return values().deviceToken; }
const std::string& ServerSettings::CaFile() { return values().caFile; }

// The kind is the array index and is not checked: QrvChina is 1 and gives "qrvprotocolcn". A new
// kind needs its entry at the same position and a larger array.
const ServerSettings::ProtocolApp& ServerSettings::ProtocolAppOf(ProtocolAppKind kind) {
    return values().protocolApps[static_cast<std::size_t>(kind)];
}

void ServerSettings::SetMemberServer(std::string url) { values().memberServer = WithoutTrailingSlash(std::move(url)); }
void ServerSettings::SetXvServer(std::string url) { values().xvServer = WithoutTrailingSlash(std::move(url)); }
void ServerSettings::SetRankingServer(std::string url) { values().rankingServer = WithoutTrailingSlash(std::move(url)); }
void ServerSettings::SetWebSite(std::string url) { values().webSite = WithoutTrailingSlash(std::move(url)); }
void ServerSettings::SetDeviceToken(std::string token) { values().deviceToken = std::move(token); }
void ServerSettings::SetCaFile(std::string path) { values().caFile = std::move(path); }

void ServerSettings::SetProtocolApp(ProtocolAppKind kind, ProtocolApp app) {
    values().protocolApps[static_cast<std::size_t>(kind)] = std::move(app);
}

// Assigns into the existing record, so references handed out before stay valid and then read the
// defaults.
void ServerSettings::Reset() { values() = Values{}; }
