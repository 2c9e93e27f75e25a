#include <gtest/gtest.h>

#include <climits>

#include "platform/json/JsonReader.h"

using platform::Json;
using platform::JsonReader;

TEST(JsonReader, ParseGivesNoValueForAnythingButOneDocument) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} x", "<html>", "{'a':1}"}) {
        EXPECT_FALSE(JsonReader::Parse(bad).has_value()) << bad;
    }
    auto doc = JsonReader::Parse(R"({"code":"200","n":[1,2]})");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(JsonReader::Has(*doc, "code"));
    EXPECT_FALSE(JsonReader::Has(*doc, "lang"));
    EXPECT_FALSE(JsonReader::Has(Json::array({1}), "code"));
    EXPECT_EQ(JsonReader::Element((*doc)["n"], 2), nullptr);
    EXPECT_EQ(JsonReader::Member(Json("text"), "code"), nullptr);
}

TEST(JsonReader, NestingBeyondTheDepthLimitIsUnreadableHoweverDeep) {
    auto nested = [](std::size_t depth, char open, char close) {
        std::string text;
        for (std::size_t i = 0; i + 1 < depth; ++i) text += open == '[' ? "[" : "{\"k\":";
        text += open == '[' ? "[1]" : "{\"k\":1}";
        for (std::size_t i = 0; i + 1 < depth; ++i) text += close;
        return text;
    };
    for (char open : {'[', '{'}) {
        const char close = open == '[' ? ']' : '}';
        SCOPED_TRACE(open);
        EXPECT_TRUE(JsonReader::Parse(nested(JsonReader::kMaxDepth, open, close)));
        const auto deeper = JsonReader::Parse(nested(JsonReader::kMaxDepth + 1, open, close), {});
        EXPECT_FALSE(deeper.value);
        EXPECT_TRUE(deeper.tooDeep);
        EXPECT_FALSE(JsonReader::Parse(nested(1000000, open, close)));
    }
    // Unclosed nesting is refused by the same bound, before the text runs out.
    EXPECT_TRUE(JsonReader::Parse(std::string(500000, '['), {}).tooDeep);
}

TEST(JsonReader, ArraysAreCutToTheEntryLimitWithTheirDroppedEntriesContentsAndCount) {
    JsonReader::Limits limits;
    limits.maxArrayEntries = 2;
    const auto out = JsonReader::Parse(
        R"({"a":[1,2,3,4],"b":[[5,6,7],{"x":[8,9,10]},[11]],"c":{"k":"v","n":[null]}})", limits);
    ASSERT_TRUE(out.value);
    EXPECT_EQ(*out.value, Json::parse(R"({"a":[1,2],"b":[[5,6],{"x":[8,9]}],"c":{"k":"v","n":[null]}})"));
    EXPECT_EQ(out.droppedEntries, 5u);  // 3, 4, 7, [11] and 10
    // A dropped entry still has to be well formed, and deep nesting inside it is still refused.
    EXPECT_FALSE(JsonReader::Parse("[1,2,[3,}]", limits).value);
    EXPECT_TRUE(JsonReader::Parse("[1,2," + std::string(100, '[') + std::string(100, ']') + "]", limits).tooDeep);
    // Without limits every entry stays.
    EXPECT_EQ(JsonReader::Parse("[1,2,3]")->size(), 3u);
}

TEST(JsonReader, TextFormOfEachKind) {
    auto doc = *JsonReader::Parse(
        R"({"s":"200","i":200,"neg":-7,"r":2.5,"b":true,"z":null,"o":{"k":1},"a":[1,"x"]})");
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"s", "200"},     {"i", "200"},           {"neg", "-7"},        {"r", "2.5"},
        {"b", "true"},    {"z", std::nullopt},    {"o", std::nullopt},  {"a", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(JsonReader::Text(doc, key), expected) << key;
    EXPECT_EQ(JsonReader::Text(Json::array({1}), "s"), std::nullopt);
}

TEST(JsonReader, WholeNumberAcceptsIntegersAndIntegerTextInIntRange) {
    auto doc = *JsonReader::Parse(R"({
        "int": 12, "neg": -3, "text": "42", "plus": "+5", "negText": "-8", "real": 3.0,
        "max": 2147483647, "min": -2147483648, "maxText": "2147483647",
        "frac": 2.5, "over": 2147483648, "under": -2147483649, "overText": "2147483648",
        "big": 1e300, "spaced": " 4", "decimal": "4.0", "word": "four", "empty": "",
        "hex": "0x10", "bool": true, "nul": null, "arr": [1], "signs": "+-1"
    })");
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"int", 12}, {"neg", -3}, {"text", 42}, {"plus", 5}, {"negText", -8}, {"real", 3},
        {"max", INT_MAX}, {"min", INT_MIN}, {"maxText", INT_MAX},
        {"frac", std::nullopt}, {"over", std::nullopt}, {"under", std::nullopt},
        {"overText", std::nullopt}, {"big", std::nullopt}, {"spaced", std::nullopt},
        {"decimal", std::nullopt}, {"word", std::nullopt}, {"empty", std::nullopt},
        {"hex", std::nullopt}, {"bool", std::nullopt}, {"nul", std::nullopt},
        {"arr", std::nullopt}, {"signs", std::nullopt}, {"missing", std::nullopt},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(JsonReader::WholeNumber(doc, key), expected) << key;
    }
}

TEST(JsonReader, IntegerIsStrictlyAJsonInteger) {
    auto doc = *JsonReader::Parse(R"({"i":8,"t":"8","r":8.0,"u":4294967296})");
    EXPECT_EQ(JsonReader::Integer(doc, "i"), 8);
    EXPECT_EQ(JsonReader::Integer(doc, "t"), std::nullopt);
    EXPECT_EQ(JsonReader::Integer(doc, "r"), std::nullopt);
    EXPECT_EQ(JsonReader::Integer(doc, "u"), std::nullopt);
}
