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

TEST(JsonReader, TextFormOfEachKind) {
    auto doc = *JsonReader::Parse(
        R"({"s":"200","i":200,"neg":-7,"r":2.5,"b":true,"z":null,"o":{"k":1},"a":[1,"x"]})");
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"s", "200"},     {"i", "200"},           {"neg", "-7"},        {"r", "2.5"},
        {"b", "true"},    {"z", std::nullopt},    {"o", R"({"k":1})"},  {"a", R"([1,"x"])"},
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
