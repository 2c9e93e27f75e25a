// Upload replies through the server client's own reply handler into a real training scene that
// waits for the reply. A reply the reader refuses opens no popup, keeps the wait running and
// changes no best score; a readable one opens exactly the popup it stands for, and a link it
// carries gets a link button only when it is an http or https address.
//
// Input: one flag byte (bit 0: a scored game's scene, else a game without a best score), then
// the reply body.
#include <array>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "SeedServer.h"
#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/HttpResponse.h"
#include "scenes/SceneRegistry.h"
#include "server/ServerConnectManager.h"
#include "server/UploadReply.h"
#include "session/TrainSceneManager.h"
#include "session/UploadMsgController.h"

using platform::GameObject;

namespace {

constexpr int kDart = 6;      // a scored game: element 0 of the best scores
constexpr int kArchery = 15;  // no best score

// Makes the inherited reply handler public, so that a body can be handed to it directly, with no
// request sent.
class Client : public ServerConnectManager {
public:
    using ServerConnectManager::OnSendResultResponse;
};

GameObject* Find(TrainSceneManager* m, const char* name) {
    GameObject* found = nullptr;
    // Searches the trees of all root objects and keeps the first match; null means that no root
    // has the name.
    for (auto& root : platform::Engine::Get().ActiveScene().roots)
        if (!found) found = BasicObject::getChildObject(root.get(), name);
    (void)m;
    return found;
}

// A null object counts as not shown, which the link row check relies on. The state in the
// hierarchy is asked for because a popup under an inactive parent is not visible either.
bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

// Builds the training scene afresh, puts it into the state of an upload waiting for its reply,
// hands the body to the client's handler and compares the scene with what UploadReply::Read makes
// of the same body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no flag byte, and size - 1 below would wrap around.
    if (size < 1) return 0;
    const int sceneIndex = (data[0] & 1) ? kDart : kArchery;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    fuzz::FreshApp();
    RegisterAllScenes();
    // Both objects are marked to outlive the scene load that follows, since the training scene is
    // to find them there.
    for (const char* name : {"DataManager", "TrainInfo"}) {
        GameObject* go = GameObject::Create(name);
        GameObject::DontDestroyOnLoad(go);
        if (std::string(name) == "DataManager")
            go->AddComponent<DataManager>();
        else
            go->AddComponent<TrainInfo>();
    }
    auto* client = GameObject::Create("ServerConnectManager")->AddComponent<Client>();
    platform::Engine& engine = platform::Engine::Get();
    engine.LoadSceneNow(sceneIndex);
    engine.RunFrames(1);
    TrainSceneManager* scene = BasicObject::currentTrainSceneManager.get();
    NT_FUZZ_CHECK(scene != nullptr, "the training scene has no manager");
    scene->bSendingResult = true;  // the reply wait of an upload

    // The order matters: the checks below use the positions, 0 to 2 for the message popups, 3 for
    // the fail popup and 4 for the multi-login popup.
    GameObject* const popups[] = {Find(scene, "MsgPopup1"), Find(scene, "MsgPopup2"), Find(scene, "MsgPopup3"),
                                  Find(scene, "UploadFailPopup"), Find(scene, "MultiLoginPopup")};
    for (GameObject* p : popups) NT_FUZZ_CHECK(p && !Shown(p), "the scene's popups are not there, or open");
    // Five different values, so that a score written to the wrong element shows up in the
    // comparison.
    BasicObject::bestScores = {11, 12, 13, 14, 15};
    const auto before = BasicObject::bestScores;

    client->OnSendResultResponse(platform::HttpResponse{200, body, ""}, platform::Ref<TrainSceneManager>(scene));
    engine.RunFrames(1);

    // The last open popup's position ends up in which; it is only used once open is known to be 1.
    int open = 0, which = -1;
    for (int i = 0; i < 5; ++i)
        if (Shown(popups[i])) ++open, which = i;
    // The same body is read a second time, apart from the handler, to learn which outcome to
    // expect.
    const auto reply = UploadReply::Read(body, nullptr);
    if (!reply) {
        NT_FUZZ_CHECK(open == 0, "an unreadable upload reply opened a popup");
        NT_FUZZ_CHECK(scene->bSendingResult, "an unreadable upload reply ended the reply wait");
        NT_FUZZ_CHECK(BasicObject::bestScores == before, "an unreadable upload reply changed a best score");
        return 0;
    }
    NT_FUZZ_CHECK(open == 1, "a readable upload reply opened other than one popup");
    // The outcomes are ranked: a failure wins over a multi-login mark, and that wins over a
    // message.
    if (!reply->Success()) {
        NT_FUZZ_CHECK(which == 3, "a failure reply opened another popup than the fail popup");
    } else if (reply->multiLogin != 0) {
        NT_FUZZ_CHECK(which == 4, "a multi-login reply opened another popup than the multi-login popup");
    } else {
        // A popup number from 1 to 3 maps to the position one lower, so 2 gives 1. Other numbers,
        // such as 0 or 7, and a reply without an alert go to the first popup.
        const int popup = reply->alert ? reply->alert->popup : 1;
        NT_FUZZ_CHECK(which == ((popup >= 1 && popup <= 3) ? popup - 1 : 0), "the message went to another popup");
        GameObject* linkRow = BasicObject::getChildObject(popups[which], "ButtonLink");
        if (Shown(linkRow)) {
            // The link is trimmed as the controller trims it, so spaces around a good address do
            // not count against it.
            const std::string link = UploadMsgController::Trimmed(reply->alert ? reply->alert->link : std::string());
            NT_FUZZ_CHECK(platform::DesktopHostActivity::IsWebUrl(link), "a link button for a link that is no web address");
        }
    }
    // Only the scored game's scene may change a score, and then only element 0: a game score of
    // 120 turns 11, 12, 13, 14, 15 into 120, 12, 13, 14, 15. In the other scene the scores have to
    // stay as they were.
    auto expected = before;
    if (reply->gameScore && sceneIndex == kDart) expected[0] = *reply->gameScore;
    NT_FUZZ_CHECK(BasicObject::bestScores == expected, "the best scores are not what the reply gives");
    return 0;
}

// Most seeds are replies of the loopback server to real logins and uploads; the last two are
// written by hand to reach the multi-login popup and values of mixed types.
void fuzz::WriteSeeds(SeedWriter& seeds) {
    SeedServer seed;
    // A copy of the demo account under another id, with an alert attached, so that an upload by it
    // brings back a message with a link.
    member::Account alerting = member::MemberServer::DemoAccount();
    alerting.userid = "alerting";
    alerting.uploadAlert = member::UploadAlert{3, 0, "https://example.org/report", "See your report"};
    seed.server().AddAccount(alerting);
    auto upload = [&](const std::string& userid, const std::string& sessIdx, const std::string& gameScore) {
        return seed.Post(member::MemberServer::kUploadPath,
                         {{"yn_game", "y"}, {"userid", userid}, {"tra_seq", userid + "20250303140509"},
                          {"sdate", "2025-03-03 14:00:09"}, {"edate", "2025-03-03 14:05:09"}, {"mode", "VO-Concentration2_EEG"},
                          {"tra_type", "2"}, {"protocol", "2"}, {"score", "747.50"}, {"rank_score", "49.83"},
                          {"game_score", gameScore}, {"sess_idx", sessIdx}, {"band", "r41"}, {"level", "1"},
                          {"yn_zolva_rank", "y"}},
                         true);
    };
    auto session = [&](const std::string& userid) {
        // Parsing without exceptions gives a discarded value for a bad reply; that is no object,
        // so the session comes out as an empty string.
        const auto reply = platform::Json::parse(seed.Login(userid, "demo1234"), nullptr, false);
        return reply.is_object() && reply.contains("app_data") ? reply["app_data"].value("sess_idx", "") : "";
    };
    // Puts the flag byte in front of the body, in the layout the target takes apart: 1 for the
    // scored game's scene, 0 for the other.
    auto add = [&](const char* name, bool scored, const std::string& body) {
        seeds.Add(name, std::string(1, scored ? '\1' : '\0') + body);
    };
    // One login serves both demo uploads, and it has to come before them because they send its
    // session.
    const std::string demoSession = session("demo");
    add("success-best-score", true, upload("demo", demoSession, "120"));
    add("success-no-score", false, upload("demo", demoSession, "0"));
    add("alert-with-link", false, upload("alerting", session("alerting"), "5"));
    add("stale-session", true, upload("demo", "not-a-session", "7"));
    add("multi-login", false, R"({"error_code":"0","error_msg":"OK","multi_login":1})");
    // Numbers arrive as strings here, and the link is an ftp address, which must not get a link
    // button.
    add("texts-and-numbers", true, R"({"error_code":0,"error_msg":"OK","game_score":"33","alert_msg":["2","-1","ftp://x","Bye"]})");
}
