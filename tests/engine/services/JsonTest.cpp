/*
 * Covers what the JSON wrapper promises: member order is kept, bad text yields no value but a
 * message or a logged warning, and dumping is compact and doesn't throw on invalid UTF-8.
 */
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
        // Each value is the key's place in the shuffled order, so the dump equals the text only if
        // pairs and order both survive.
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

TEST(JsonTest, BadTextGivesNothingAndTheParserMessage) {
    // The last text is a complete object followed by one brace too many, so trailing characters
    // must be an error too.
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
    // rfind from position 0 can match only at the start, which makes this a prefix check; what
    // replaces the two invalid bytes is left open.
    EXPECT_EQ(text.rfind("{\"z\":1,\"a\":[1,2],\"text\":", 0), 0u) << text;
}

}  // namespace
}  // namespace engine
