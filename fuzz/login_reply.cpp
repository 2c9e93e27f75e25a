// Login replies through the server client's own reply handler. A reply is taken over whole or
// not at all: a reply the reader refuses changes no state and reaches no screen; a readable one
// reaches the screen once, with its own outcome, and leaves exactly its values behind. No list
// it leaves grows past its bound.
//
// Input: one flag byte (bit 0: the XV edition), then the reply body.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "SeedServer.h"
#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/net/HttpResponse.h"
#include "server/LoginReply.h"
#include "server/ServerConnectManager.h"
#include "server/ServerReply.h"
#include "session/BasicSceneManager.h"

using platform::GameObject;

namespace {

// Makes the inherited handler public here, so a login reply can be delivered without a connection.
class Client : public ServerConnectManager {
public:
    using ServerConnectManager::OnLoginReply;
};

// Stands in for the login scene and only records what it is told, so a repeated or missing call
// can be counted afterwards.
class Screen : public BasicSceneManager {
public:
    // One entry per call, in order: the success flag and the code text.
    std::vector<std::pair<bool, std::string>> calls;
    void LoginResponse(bool bSucc, std::string code) override { calls.emplace_back(bSucc, std::move(code)); }
};

// Everything a login reply may change.
struct State {
    // Members are filled by position in Snapshot, so a new one must go in at the same place in
    // both; two swapped texts or two swapped ints would still compile.
    std::string userId, sessIdx, loginCode, loginMsg, linkURL, serverSet;
    // playerProtocol is the copy of the protocol that PlayerInfo keeps; a successful login must
    // set both alike.
    int protocol, level, langNum, msgType, msgLength, msgNum, versionUp, smrlb, playerProtocol;
    std::array<int, 5> bestScores;
    std::vector<std::string> pkgNames;
    // The defaulted comparison covers every member, so whatever is added to State is also covered
    // by the check that a refused reply changes nothing.
    bool operator==(const State&) const = default;
};

// Copies values out of the static fields, the singletons and the client, so a snapshot taken
// before the handler runs is not altered by it. Without a TrainInfo instance the session index
// reads as empty text.
State Snapshot(const Client& c) {
    return {BasicObject::userId,
            TrainInfo::instance ? TrainInfo::instance->sessIdx : std::string(),
            c.loginCode, c.loginMsg, c.linkURL, c.serverSetTrainStr,
            BasicObject::trainingProtocol, BasicObject::trainingLevel, BasicObject::langNum,
            c.msgType, c.msgLength, c.msgNum, c.versionUp, c.smrlb,
            PlayerInfo::Instance()->Player_trainingProtocol_Data,
            {BasicObject::bestScores[0], BasicObject::bestScores[1], BasicObject::bestScores[2],
             BasicObject::bestScores[3], BasicObject::bestScores[4]},
            c.pkgNames};
}

}  // namespace

// Sets up known earlier values, snapshots them, runs the handler, snapshots again, and then reads
// the body once more with LoginReply::Read as the reference. Fields the reply leaves out are
// expected to keep their value from the first snapshot.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The flag byte must exist; an input of one byte is allowed and gives an empty body.
    if (size < 1) return 0;
    // Only bit 0 counts: a first byte of 2 means the ordinary edition, 3 the XV one.
    const bool xv = (data[0] & 1) != 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    fuzz::FreshApp();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
    auto* client = GameObject::Create("ServerConnectManager")->AddComponent<Client>();
    auto* screen = GameObject::Create("LoginScene")->AddComponent<Screen>();
    // The edition goes to the global flag, the handler and the reference read alike; if they
    // differed, the two readings of the body could not be compared.
    BasicObject::bXvVersion = xv;
    // State from an earlier login, so that "unchanged" can be told from "cleared".
    BasicObject::userId = "earlier";
    BasicObject::trainingProtocol = 9;
    client->loginCode = "earlier";
    client->msgType = 0;
    client->loginMsg = "earlier notice";
    client->pkgNames = {"Earlier"};

    // Taken after the earlier values are set, since these are what an unchanged state is measured
    // against.
    const State before = Snapshot(*client);
    client->OnLoginReply(platform::HttpResponse{200, body, ""}, xv);
    const State after = Snapshot(*client);

    const auto reply = LoginReply::Read(body, xv, nullptr);
    if (!reply) {
        NT_FUZZ_CHECK(after == before, "an unreadable login reply changed the app's state");
        NT_FUZZ_CHECK(screen->calls.empty(), "an unreadable login reply reached the screen");
        return 0;
    }
    NT_FUZZ_CHECK(reply->apkList.size() <= ServerReply::kMaxListEntries, "the reply's list is not bounded");
    // Checked ahead of the outcome, because the next check reads calls[0].
    NT_FUZZ_CHECK(screen->calls.size() == 1, "a readable login reply reached the screen other than once");
    NT_FUZZ_CHECK(screen->calls[0] == std::make_pair(reply->Success(), reply->CodeText()),
                  "the screen got another outcome than the reply's");
    // Holds for success and failure alike; a reply without a code leaves "earlier" in place.
    NT_FUZZ_CHECK(after.loginCode == reply->code.value_or(before.loginCode), "loginCode is not the reply's");
    NT_FUZZ_CHECK(after.pkgNames.size() <= ServerConnectManager::kMaxAppsToStop, "the apps to stop grew past their bound");
    if (reply->Success()) {
        NT_FUZZ_CHECK(after.userId == reply->userid && after.sessIdx == reply->sessIdx, "the user is not the reply's");
        NT_FUZZ_CHECK(after.protocol == reply->protocol && after.level == reply->level &&
                          after.playerProtocol == reply->protocol,
                      "protocol or level is not the reply's");
        NT_FUZZ_CHECK(after.versionUp == reply->versionUp, "version_up is not the reply's");
        // serverSet, smrlb and bestScores are optional in a reply: when one is absent, the earlier
        // value must survive rather than be reset.
        NT_FUZZ_CHECK(after.serverSet == reply->serverSet.value_or(before.serverSet), "the server set is not the reply's");
        NT_FUZZ_CHECK(after.smrlb == reply->smrlb.value_or(before.smrlb), "smrlb is not the reply's");
        NT_FUZZ_CHECK(after.bestScores == reply->bestScores.value_or(before.bestScores), "the best scores are not the reply's");
        // Names are appended behind the earlier ones, so "Earlier" must stay at index 0. The size
        // comparison has to come first, as std::equal reads as many names from the second list as
        // the first one holds.
        NT_FUZZ_CHECK(after.pkgNames.size() >= before.pkgNames.size() &&
                          std::equal(before.pkgNames.begin(), before.pkgNames.end(), after.pkgNames.begin()),
                      "the apps to stop lost earlier names");
        // Starts at the first added name, index 1 here. Each added name must come from the reply,
        // but a reply's name may be left out, as the bound can require.
        for (std::size_t i = before.pkgNames.size(); i < after.pkgNames.size(); ++i)
            NT_FUZZ_CHECK(std::find(reply->apkList.begin(), reply->apkList.end(), after.pkgNames[i]) != reply->apkList.end(),
                          "an app to stop that the reply does not name");
    } else {
        // The code and the notice are not part of this comparison, because a failure reply may
        // bring those too.
        NT_FUZZ_CHECK(after.userId == before.userId && after.protocol == before.protocol &&
                          after.pkgNames == before.pkgNames && after.serverSet == before.serverSet,
                      "a failure reply changed the signed-in state");
    }
    // The type is replaced even when the reply has no notice: the earlier 0 must then become
    // kNoNotice, so that an old notice is not taken for a new one.
    const int type = reply->notice ? reply->notice->type : ServerConnectManager::kNoNotice;
    NT_FUZZ_CHECK(after.msgType == type, "the notice type is not the reply's");
    // Types from -1 upwards bring their text and number along. With a type of -2, msgType becomes
    // -2 but the text must still be "earlier notice".
    if (reply->notice && type >= -1)
        NT_FUZZ_CHECK(after.loginMsg == reply->notice->text && after.msgNum == reply->notice->number,
                      "the notice is not the reply's");
    else
        NT_FUZZ_CHECK(after.loginMsg == before.loginMsg, "a reply without a shown notice changed the notice text");
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    SeedServer seed;
    member::Account rich = member::MemberServer::DemoAccount();
    // A copy of the demo account under its own user id, which has to be added to the server before
    // the login below that uses it.
    rich.userid = "rich";
    rich.loginCode = "299";
    rich.notice = member::LoginNotice{12, 0, 3, "Please read this notice", " https://example.org/n "};
    rich.apkList = {"OtherApp", "Second"};
    seed.server().AddAccount(rich);
    auto add = [&](const char* name, bool xv, const std::string& body) {
        // The flag is built as a one-character string because a "\0" literal would convert to an
        // empty string and lose the byte.
        seeds.Add(name, std::string(1, xv ? '\1' : '\0') + body);
    };
    add("member-demo", false, seed.Login("demo", "demo1234"));
    add("member-notice-apps", false, seed.Login("rich", "demo1234"));
    add("member-wrong-password", false, seed.Login("demo", "wrong"));
    add("xv-demo", true, seed.Post(member::MemberServer::kLoginPath, {{"userid", "demo"}, {"center_code", "1000"},
                                                                      {"device", "neurotrain"}, {"version", "1.0"},
                                                                      {"band", "k8"}}));
    // Kinds the reader takes besides the server's own: numbers for texts, texts for numbers,
    // a notice of each type, the language key.
    add("numbers-for-texts", false,
        R"({"code":299,"protocol":1,"level":2,"userid":1234,"app_data":{"sess_idx":77,"version_up":"1",)"
        R"("smrlb":"2","tra_order":"8-1|12-3|4-0","game_score":{"VO-Concentration2":"5","VO-Concentration1":6.0,)"
        R"("VO-SpacePerception":7,"VO-MoleClassic":"8","VO-MoleMemory":9}},"apk_list":[1,"x"],)"
        R"("login_msg":["5","-1","9",42,"http://example.org/x"],"lang":"zh"})");
    // A failure that still carries a notice, here with four elements instead of five, and a null
    // language.
    add("failure-with-notice", false, R"({"code":"401","lang":null,"login_msg":[7,0,11,"wrong"]})");
    // Without a code, the fallback to the earlier loginCode is what gets compared if the reader
    // takes the reply.
    add("no-code", false, R"({"msg":"busy"})");
}
