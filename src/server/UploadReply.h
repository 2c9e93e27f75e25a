#pragma once
// The member server's reply to a result upload, read and checked as a whole before any of it is
// used. Text values may come as numbers (read through their text form); `multi_login` must be a
// JSON integer; the alert is read only in a success reply.
#include <optional>
#include <string>
#include <string_view>

struct UploadReply {
    // `alert_msg`: [popup, type, link, text].
    struct Alert {
        int popup = 1;  // message popup 1 to 3 (the training scene checks the range)
        int type = 0;   // -1: the popup's OK quits the app
        std::string link;
        std::string text;
    };

    std::string errorCode;  // "" when absent
    std::string errorMsg;   // "" when absent
    int multiLogin = 0;     // 0 when absent
    // The new best score of the current game, when the reply carries a usable one (a whole
    // number from 0 up); a malformed value is left out and reported in `gameScoreProblem`.
    std::optional<int> gameScore;
    std::string gameScoreProblem;
    // Success replies only.
    std::optional<Alert> alert;

    // Success: an `error_code` of "0" together with an `error_msg` of exactly "OK".
    bool Success() const { return errorCode == "0" && errorMsg == "OK"; }

    // No value, with the reason in `problem`, when the body is not a JSON object, `multi_login`
    // is not a JSON integer, or a success reply's `alert_msg` is not an array of at least four
    // elements of the kinds above.
    static std::optional<UploadReply> Read(std::string_view body, std::string* problem);
};
