#pragma once
// The login reply of the member and XV-edition servers, read and checked as a whole before any
// of it is taken over. Text values may come as numbers (they are read through their text
// form); whole numbers may come as numbers or numeric texts; the protocol and the level must be
// JSON integers.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

struct LoginReply {
    // `login_msg`: [length, type, number, text, link]. Only the type is read for a type below -1.
    struct Notice {
        int type = -2;
        int length = -1;
        int number = 0;
        std::string text;
        std::optional<std::string> link;  // read in a success reply only
    };

    static constexpr std::size_t kMaxServerSetEntries = 15;
    static constexpr int kMaxSmrlb = static_cast<int>(kMaxServerSetEntries);

    // `code` as text; no value when the reply has none.
    std::optional<std::string> code;
    bool hasLang = false;
    std::optional<Notice> notice;

    // Success replies only.
    int protocol = 0;
    int level = 0;
    std::string userid;
    std::string sessIdx;
    int versionUp = 0;
    std::optional<std::array<int, 5>> bestScores;
    std::optional<std::string> serverSet;
    std::optional<int> smrlb;
    std::vector<std::string> apkList;

    // "200" and "299" are success; anything else, an absent code included, is failure.
    bool Success() const { return code && (*code == "200" || *code == "299"); }
    // The result code handed to the screen: the code's text, "" when absent.
    std::string CodeText() const { return code.value_or(std::string()); }

    // Reads a reply body. No value, with the reason in `problem`, when the body is not a JSON
    // object or lacks (or carries malformed) a key its outcome needs. `xv`: the protocol comes
    // under "protocol_xv".
    static std::optional<LoginReply> Read(std::string_view body, bool xv, std::string* problem);

    // Checks a server-set text: entries joined by "|", each of whole numbers joined by "-": a
    // training number, then at least one more number whose last is the minutes index (0 to 3).
    // Only the first kMaxServerSetEntries entries are taken, so only they are checked. The empty
    // text (no server set) passes.
    static bool IsServerSetText(std::string_view text);
};
