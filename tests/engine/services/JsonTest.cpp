#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(JsonTest, KeepsDocumentOrderOfManyMembersThroughParseAndDump) {
    // Keys in a shuffled order, so an alphabetical or hashed container would show.
    std::vector<std::string> keys;
    for (int i = 0; i < 1200; ++i) keys.push_back("KEY_" + std::to_string(i));
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    std::string text = "{";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) text += ",";
        text += "\"" + keys[i] + "\":" + std::to_string(i);
    }
    text += "}";

    auto document = Json::Parse(text);
    ASSERT_TRUE(document.has_value());
    std::vector<std::string> seen;
    for (auto& [key, value] : document->items()) seen.push_back(key);
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(Json::Dump(*document), text);
}

TEST(JsonTest, ParsesLikeTheLibraryIncludingRepeatedKeys) {
    // A repeated key keeps its first place and takes its last value, in small objects and in
    // the large ones that get an index.
    std::string large = "{";
    for (int i = 0; i < 40; ++i) large += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
    large += "\"k3\":{\"x\":[1,{\"y\":null}]}}";
    const std::string cases[] = {
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1},"b":[true,false,null],"a":{"y":2.5}})",
        R"([1,-2,18446744073709551615,"\u00e9\ud83c\udfb2",[],{}])",
        R"("just text")",
        // Beyond 64 bits: the fast reader refuses it and the library's parser reads a double.
        R"({"big":123456789012345678901234567890,"small":-9223372036854775808,"real":1.5e-7})",
        large,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        auto mine = Json::Parse(text);
        ASSERT_TRUE(mine.has_value());
        const OrderedJson library = OrderedJson::parse(text);
        EXPECT_EQ(*mine, library);
        EXPECT_EQ(Json::Dump(*mine), Json::Dump(library));
    }
}

TEST(JsonTest, RefusesNestingDeeperThanItCanWriteBack) {
    std::string error;
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    EXPECT_FALSE(Json::Parse(deep, &error).has_value());
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    const std::string fine = std::string(400, '[') + std::string(400, ']');
    EXPECT_TRUE(Json::Parse(fine).has_value());
}

TEST(JsonTest, BadTextGivesNothingAndTheParserMessage) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(JsonTest, ParseOrNullLogsWhereTheTextCameFrom) {
    LogCapture log;
    OrderedJson value = Json::ParseOrNull("{oops", "reply of SERVER_LOGIN");
    EXPECT_TRUE(value.is_null());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reply of SERVER_LOGIN"));
}

TEST(JsonTest, DumpIsCompactAndSurvivesInvalidUtf8) {
    OrderedJson value = {{"z", 1}, {"a", {1, 2}}, {"text", "\xff\xfe"}};
    std::string text;
    ASSERT_NO_THROW(text = Json::Dump(value));
    EXPECT_EQ(text.rfind("{\"z\":1,\"a\":[1,2],\"text\":", 0), 0u) << text;
}

}  // namespace
}  // namespace engine
