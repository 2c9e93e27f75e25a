#pragma once
// What the screens and the band link see of the member-server client: the requests they start
// and the state the last login left. The server library's client is the one implementation,
// registered as `instance` when it is set up.
#include <string>

#include "core/BasicObject.h"

class ServerLink : public BasicObject {
public:
    static inline platform::Ref<ServerLink> instance;

    // Advertised name of the connected band, sent with each result.
    std::string bandId;
    // Number of trailing server-set entries trained with protocol 8.
    int smrlb = 0;

    // Uploads the result of the training just stopped; false without sending when offline.
    virtual bool SendResult(int sendOrder, const std::string& yn_game) = 0;
    // Reports the chosen protocol and level; false without sending when offline.
    virtual bool SendProtocolResult() = 0;
    // Asks the host to stop the maker's other apps that the login reply listed.
    virtual void KillOtherPackages() = 0;
};
