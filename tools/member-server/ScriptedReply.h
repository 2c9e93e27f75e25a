#pragma once
// A scripted answer for one request path, in place of the server's own answer.
#include <chrono>
#include <optional>
#include <string>

namespace member {

struct ScriptedReply {
    enum class Kind { Answer, Drop };

    Kind kind = Kind::Answer;
    // The body to send; nullopt: the server handles the request and sends its own answer.
    // A scripted body bypasses the server's handling: nothing is stored or changed.
    std::optional<std::string> body;
    std::string contentType = "application/json";
    int status = 200;
    // Wait this long before answering (or dropping). Stop() cuts the wait short.
    std::chrono::milliseconds delay{0};
    // Once (the default): used by one request, then the next script or the normal answer.
    bool always = false;
    // Held: the answer waits (after `delay`) until MemberServer::ReleaseHeld() or Stop().
    bool held = false;

    // Answer with this body (JSON or anything else).
    static ScriptedReply Json(std::string body, int status = 200) {
        ScriptedReply reply;
        reply.body = std::move(body);
        reply.status = status;
        return reply;
    }
    // A body that is not JSON.
    static ScriptedReply Malformed() { return Json("{\"code\": \"200\", \"userid\": "); }
    // The server's own answer, late.
    static ScriptedReply Delay(std::chrono::milliseconds delay) {
        ScriptedReply reply;
        reply.delay = delay;
        return reply;
    }
    // The connection is closed in the middle of the reply; the request is not handled.
    static ScriptedReply Drop() {
        ScriptedReply reply;
        reply.kind = Kind::Drop;
        return reply;
    }

    // The server's own answer, held back until the test releases it.
    static ScriptedReply Held() {
        ScriptedReply reply;
        reply.held = true;
        return reply;
    }

    ScriptedReply& Hold() {
        held = true;
        return *this;
    }
    ScriptedReply& Always() {
        always = true;
        return *this;
    }
    ScriptedReply& After(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
};

}  // namespace member
