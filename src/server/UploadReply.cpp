#include "server/UploadReply.h"

#include "platform/json/JsonReader.h"
#include "server/ServerReply.h"

using platform::Json;
using platform::JsonReader;

namespace {

bool Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

// A text member; absent or null reads "".
bool ReadText(const Json& reply, std::string_view key, std::string& out, std::string* problem) {
    const Json* value = JsonReader::Member(reply, key);
    if (!value || value->is_null()) return true;
    const auto text = JsonReader::Text(*value);
    if (!text) return Fail(problem, std::string(key) + " is not a text");
    out = *text;
    return true;
}

bool ReadAlert(const Json& value, UploadReply::Alert& alert, std::string* problem) {
    if (!value.is_array()) return Fail(problem, "alert_msg is not an array");
    if (value.size() < 4) return Fail(problem, "alert_msg has fewer than four elements");
    const auto popup = JsonReader::WholeNumber(value[0]);
    const auto type = JsonReader::WholeNumber(value[1]);
    if (!popup || !type) return Fail(problem, "alert_msg lacks its whole numbers");
    const auto link = JsonReader::Text(value[2]);
    const auto text = JsonReader::Text(value[3]);
    if (!link || !text)
        return Fail(problem, "alert_msg lacks its link or text");
    alert.popup = *popup;
    alert.type = *type;
    alert.link = *link;
    alert.text = *text;
    return true;
}

}  // namespace

std::optional<UploadReply> UploadReply::Read(std::string_view body, std::string* problem) {
    const auto parsed = ServerReply::Parse(body, "upload reply", problem);
    if (!parsed) return std::nullopt;
    const Json& reply = *parsed;
    if (!reply.is_object()) {
        Fail(problem, "not a JSON object");
        return std::nullopt;
    }
    UploadReply out;
    if (!ReadText(reply, "error_code", out.errorCode, problem) ||
        !ReadText(reply, "error_msg", out.errorMsg, problem))
        return std::nullopt;
    if (const Json* multi = JsonReader::Member(reply, "multi_login")) {
        const auto value = JsonReader::Integer(*multi);
        if (!value) {
            Fail(problem, "multi_login is not a JSON integer");
            return std::nullopt;
        }
        out.multiLogin = *value;
    }
    if (const Json* score = JsonReader::Member(reply, "game_score")) {
        const auto value = JsonReader::WholeNumber(*score);
        if (!value)
            out.gameScoreProblem = "game_score is not a whole number";
        else if (*value < 0)
            out.gameScoreProblem = "game_score is negative";
        else
            out.gameScore = *value;
    }
    if (out.Success()) {
        const Json* alert = JsonReader::Member(reply, "alert_msg");
        if (alert && !alert->is_null()) {
            Alert a;
            if (!ReadAlert(*alert, a, problem)) return std::nullopt;
            out.alert = std::move(a);
        }
    }
    return out;
}
