// The command reader: what a typed or scripted line means, and the message that refuses a line
// that is not a well-formed command (it names the command's form).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CommandReader.h"

namespace {

using Kind = CommandReader::Command::Kind;

const CommandReader kReader(1920, 1080);

TEST(CommandReaderTest, RefusesMalformedLinesNamingTheForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait -5", "wait SECONDS"},
        {"wait", "wait SECONDS"},
        {"wait 5 6", "wait SECONDS"},
        {"wait nan", "wait SECONDS"},
        {"wait inf", "wait SECONDS"},
        {"wait 1e9", "wait SECONDS"},
        {"tap 5000 -3", "tap X Y"},
        {"tap 1 2 3", "tap X Y"},
        {"tap", "tap X Y"},
        {"tap 1920 5", "tap X Y"},  // just off the screen's right edge
        {"tap 1x 5", "tap X Y"},
        {"drag 1 2 3", "drag X1 Y1 X2 Y2"},
        {"drag 1 2 3 2000", "drag X1 Y1 X2 Y2"},
        {"waitfor", "waitfor TEXT"},
        {"waitfor \"Start\" soon", "waitfor TEXT"},
        {"waitfor \"Start", "waitfor TEXT"},
        {"axis Vertical", "axis NAME VALUE"},
        {"stick DPad 0.5", "stick NAME X Y"},
        {"press", "press LABEL"},
        {"key", "key NAME"},
        {"key f1", "unknown key: f1"},
        {"quit now", "quit takes nothing after it"},
        {"1x", "unknown command: 1x"},
        {"0", "unknown command: 0"},
        {"jump 3", "unknown command: jump"},
    };
    for (const auto& [line, form] : cases) {
        const auto r = kReader.Read(line);
        EXPECT_TRUE(r.Refused()) << line;
        EXPECT_EQ(r.refusal.rfind(form, 0), 0u) << line << " -> " << r.refusal;
    }
}

TEST(CommandReaderTest, ReadsWellFormedLines) {
    auto r = kReader.Read("  3 오른쪽 2  ");
    EXPECT_EQ(r.command.kind, Kind::Control);
    EXPECT_EQ(r.command.control, 3);
    EXPECT_TRUE(r.command.hasValue);
    EXPECT_EQ(r.command.text, "오른쪽 2");
    // A stick's place and an axis are held to -1 .. 1, however far beyond a number goes.
    r = kReader.Read("stick DPad 5 -2e48");
    EXPECT_EQ(r.command.kind, Kind::Stick);
    EXPECT_EQ(r.command.x, 1.0f);
    EXPECT_EQ(r.command.y, -1.0f);
    EXPECT_EQ(kReader.Read("axis Vertical 1e60").command.x, 1.0f);
    r = kReader.Read("12");
    EXPECT_EQ(r.command.control, 12);
    EXPECT_FALSE(r.command.hasValue);
    // A waitfor's text may end in a number: only a quoted text has a limit after it.
    r = kReader.Read("waitfor scene 15");
    EXPECT_EQ(r.command.text, "scene 15");
    EXPECT_EQ(r.command.seconds, CommandReader::kDefaultWaitForLimit);
    r = kReader.Read("waitfor \"scene 15\" 30");
    EXPECT_EQ(r.command.text, "scene 15");
    EXPECT_EQ(r.command.seconds, 30);
    r = kReader.Read("tap 0 1079");
    EXPECT_EQ(r.command.kind, Kind::Tap);
    EXPECT_EQ(r.command.y, 1079);
    r = kReader.Read("wait 0.5");
    EXPECT_EQ(r.command.seconds, 0.5);
    EXPECT_EQ(kReader.Read("# a comment").command.kind, Kind::None);
    EXPECT_EQ(kReader.Read("   ").command.kind, Kind::None);
    EXPECT_EQ(kReader.Read("key return").command.text, "return");
}

TEST(CommandReaderTest, MasksTheValueTypedIntoASecretField) {
    EXPECT_EQ(CommandReader::Masked(kReader.Read("2 demo1234").command), "2 ********");
    EXPECT_EQ(CommandReader::Masked(kReader.Read("2 비밀").command), "2 **");
}

}  // namespace
