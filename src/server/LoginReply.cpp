/*
 * Checks a login body and turns it into a LoginReply, or into no value with a reason. Read takes
 * the code first because it decides the rest: a success reply goes through ReadSuccess for its
 * session fields, and login_msg, when present, goes through ReadNotice for either outcome. The
 * result is built in a local and returned only after the checks have passed, so a rejected reply
 * leaves nothing behind but the reason.
 */
#include "server/LoginReply.h"

#include "platform/json/JsonReader.h"
#include "server/ServerReply.h"

using platform::Json;
using platform::JsonReader;

namespace {

// Range of the minutes index that closes a server-set entry; IsServerSetText tests the last number
// against it.
constexpr int kMinMinutesIndex = 0;
constexpr int kMaxMinutesIndex = 3;

// Returns false so that the bool readers can fail in one statement; Read ignores the result and
// returns nullopt itself.
bool Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

// Text that is empty or all blanks gives an empty string. The early return keeps npos out of
// substr.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// Reads login_msg by position. Read calls this only after finding the key, so msg is used without
// a null test.
bool ReadNotice(const Json& reply, bool success, LoginReply::Notice& notice, std::string* problem) {
    const Json* msg = JsonReader::Member(reply, "login_msg");
    if (!msg->is_array()) return Fail(problem, "login_msg is not an array");
    const Json* type = JsonReader::Element(*msg, 1);
    const auto typeValue = type ? JsonReader::WholeNumber(*type) : std::nullopt;
    if (!typeValue) return Fail(problem, "login_msg lacks a whole-number type");
    notice.type = *typeValue;
    // The type is read first because it decides whether the other elements matter: [0, -2] passes,
    // with length, number and text left at their defaults.
    if (notice.type < -1) return true;
    const Json* length = JsonReader::Element(*msg, 0);
    const Json* number = JsonReader::Element(*msg, 2);
    const Json* text = JsonReader::Element(*msg, 3);
    const auto lengthValue = length ? JsonReader::WholeNumber(*length) : std::nullopt;
    const auto numberValue = number ? JsonReader::WholeNumber(*number) : std::nullopt;
    const auto textValue = text ? JsonReader::Text(*text) : std::nullopt;
    if (!lengthValue || !numberValue) return Fail(problem, "login_msg lacks its whole numbers");
    if (!textValue) return Fail(problem, "login_msg lacks its text");
    notice.length = *lengthValue;
    notice.number = *numberValue;
    notice.text = *textValue;
    // A failure reply may leave out the fifth element; the link then stays without a value.
    if (success) {
        const Json* link = JsonReader::Element(*msg, 4);
        const auto linkValue = link ? JsonReader::Text(*link) : std::nullopt;
        if (!linkValue) return Fail(problem, "login_msg lacks its link");
        notice.link = Trimmed(*linkValue);
    }
    return true;
}

// May return false with out partly filled, so the caller has to drop out in that case, as Read
// does.
bool ReadSuccess(const Json& reply, bool xv, LoginReply& out, std::string* problem) {
    const char* protocolKey = xv ? "protocol_xv" : "protocol";
    const auto protocol = JsonReader::Integer(reply, protocolKey);
    if (!protocol) return Fail(problem, std::string(protocolKey) + " is not a JSON integer");
    const auto level = JsonReader::Integer(reply, "level");
    if (!level) return Fail(problem, "level is not a JSON integer");
    const auto userid = JsonReader::Text(reply, "userid");
    if (!userid || userid->empty()) return Fail(problem, "no userid");
    const Json* appData = JsonReader::Member(reply, "app_data");
    if (!appData || !appData->is_object()) return Fail(problem, "no app_data object");
    const auto sessIdx = JsonReader::Text(*appData, "sess_idx");
    if (!sessIdx) return Fail(problem, "no app_data.sess_idx");
    const auto versionUp = JsonReader::WholeNumber(*appData, "version_up");
    if (!versionUp) return Fail(problem, "app_data.version_up is not a whole number");
    out.protocol = *protocol;
    out.level = *level;
    out.userid = *userid;
    out.sessIdx = *sessIdx;
    out.versionUp = *versionUp;

    if (const Json* scores = JsonReader::Member(*appData, "game_score")) {
        // The order here fixes the index in bestScores: the VO-MoleClassic value lands at index 3.
        // Reordering the keys would move scores from one game to another.
        static const char* const keys[5] = {"VO-Concentration2", "VO-Concentration1",
                                            "VO-SpacePerception", "VO-MoleClassic",
                                            "VO-MoleMemory"};
        std::array<int, 5> best{};
        for (std::size_t i = 0; i < best.size(); ++i) {
            const auto value = JsonReader::WholeNumber(*scores, keys[i]);
            if (!value) return Fail(problem, std::string("game_score lacks a whole number under ") + keys[i]);
            best[i] = *value;
        }
        // Set only after all five values have been read, so bestScores is either complete or
        // absent.
        out.bestScores = best;
    }
    // An absent tra_order leaves serverSet without a value, while an empty text passes the check
    // and is stored as a present, empty set.
    if (JsonReader::Has(*appData, "tra_order")) {
        const auto order = JsonReader::Text(*appData, "tra_order");
        if (!order || !LoginReply::IsServerSetText(*order))
            return Fail(problem, "app_data.tra_order is not a server set");
        out.serverSet = *order;
    }
    if (JsonReader::Has(*appData, "smrlb")) {
        const auto smrlb = JsonReader::WholeNumber(*appData, "smrlb");
        // The upper bound is included: 15 passes, 16 and -1 fail.
        if (!smrlb || *smrlb < 0 || *smrlb > LoginReply::kMaxSmrlb)
            return Fail(problem, "app_data.smrlb is not a count of server-set entries");
        out.smrlb = *smrlb;
    }
    const Json* apkList = JsonReader::Member(reply, "apk_list");
    if (!apkList || !apkList->is_array()) return Fail(problem, "no apk_list array");
    for (const Json& entry : *apkList) {
        const auto name = JsonReader::Text(entry);
        if (!name) return Fail(problem, "apk_list holds an entry without text");
        out.apkList.push_back(*name);
    }
    return true;
}

}  // namespace

std::optional<LoginReply> LoginReply::Read(std::string_view body, bool xv, std::string* problem) {
    const auto parsed = ServerReply::Parse(body, "login reply", problem);
    if (!parsed) return std::nullopt;
    const Json& reply = *parsed;
    if (!reply.is_object()) {
        Fail(problem, "the body is not a JSON object");
        return std::nullopt;
    }
    LoginReply out;
    // Has separates an absent code, with which the reading goes on as a failure reply, from a code
    // that is present but has no text, which rejects the whole reply.
    if (JsonReader::Has(reply, "code")) {
        out.code = JsonReader::Text(reply, "code");
        if (!out.code) {
            Fail(problem, "code has no text");
            return std::nullopt;
        }
    }
    out.hasLang = JsonReader::Has(reply, "lang");
    // Must come after the code is stored, since Success looks at nothing else.
    const bool success = out.Success();
    if (success && !ReadSuccess(reply, xv, out, problem)) return std::nullopt;
    if (JsonReader::Has(reply, "login_msg")) {
        Notice notice;
        if (!ReadNotice(reply, success, notice, problem)) return std::nullopt;
        out.notice = notice;
    }
    return out;
}

// Example: in "3-5-2" the inner loop reads 3, 5 and 2, so numbers is 3 and last is 2, which
// passes. "3" fails because it holds one number, and "3-4" fails because its last number is above
// 3.
bool LoginReply::IsServerSetText(std::string_view text) {
    if (text.empty()) return true;
    std::size_t entries = 0;
    std::size_t start = 0;
    // With <= the loop also runs for the empty entry after a closing bar, so that entry is checked
    // too. After the last entry start becomes size + 1, which ends the loop.
    while (start <= text.size() && entries < kMaxServerSetEntries) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) bar = text.size();
        const std::string_view entry = text.substr(start, bar - start);
        std::size_t numbers = 0;
        std::optional<int> last;
        std::size_t from = 0;
        while (from <= entry.size()) {
            std::size_t dash = entry.find('-', from);
            if (dash == std::string_view::npos) dash = entry.size();
            last = JsonReader::ParseInt(entry.substr(from, dash - from));
            if (!last) return false;
            ++numbers;
            from = dash + 1;
        }
        if (numbers < 2 || *last < kMinMinutesIndex || *last > kMaxMinutesIndex) return false;
        ++entries;
        start = bar + 1;
    }
    return true;
}
