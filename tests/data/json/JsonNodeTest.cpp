// The lenient JSON node: coercions between numbers, texts and flags, neutral values with a log
// line naming the path, nested nodes by key and index, document order, shared documents.
#include <gtest/gtest.h>

#include "data/json/JsonNode.h"
#include "data/json/JsonRecord.h"
#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

using engine::LogLevel;

// The data state is shared between tests, so it is reset on both sides of each one. The log
// capture belongs to the fixture and starts anew with it.
class JsonNodeTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetData(); }
    void TearDown() override { ResetData(); }
    engine::LogCapture log;
};

struct ReadCase {
    const char* value;  // the JSON text of member "v"
    int asInt;
    std::int64_t asInt64;
    bool asBool;
    const char* asString;
    bool warns;  // at least one of the four reads is of the wrong kind
};

// Numbers and numeric texts convert both ways, blanks around the digits included, and fractions
// are cut off, so 3.9 reads as 3. Flags are stricter with texts: "True" and "0" are understood,
// but "42" is not and gives false with a warning.
TEST_F(JsonNodeTest, ReadsNumbersTextsAndFlagsAcrossKinds) {
    const ReadCase cases[] = {
        {"5", 5, 5, true, "5", false},
        {"-12", -12, -12, true, "-12", false},
        {"\"42\"", 42, 42, false, "42", true},  // a numeric text is no flag
        {"\" 7 \"", 7, 7, false, " 7 ", true},
        {"\"abc\"", 0, 0, false, "abc", true},
        {"3.9", 3, 3, true, "3.9", false},
        {"true", 1, 1, true, "true", false},
        {"\"True\"", 0, 0, true, "True", true},
        {"\"0\"", 0, 0, false, "0", false},
        {"4294967296", 0, 4294967296LL, true, "4294967296", true},  // beyond int
        {"\"1700000123456\"", 0, 1700000123456LL, false, "1700000123456", true},
        {"{}", 0, 0, false, "", true},
        {"[1]", 0, 0, false, "", true},
    };
    for (const ReadCase& c : cases) {
        // One document serves four reads, and the count below must hold the warnings of this case
        // alone.
        log.Clear();
        const JsonNode node = Reply(std::string("{\"v\": ") + c.value + "}");
        SCOPED_TRACE(c.value);
        EXPECT_EQ(node.GetInt("v"), c.asInt);
        EXPECT_EQ(node.GetInt64("v"), c.asInt64);
        EXPECT_EQ(node.GetBool("v"), c.asBool);
        EXPECT_EQ(node.GetString("v"), c.asString);
        // The check covers the four reads together. For 4294967296 the int read is the one that
        // warns, because the value fits 64 bits but not an int.
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns);
        if (c.warns) {
            EXPECT_TRUE(log.Contains("reply/v"));
        }
    }
}

// A missing value is normal in a reply, so it is logged as information and not as a warning.
// Giving a default says that the caller expects the gap, and then nothing is logged at all.
TEST_F(JsonNodeTest, AMissingKeyReadsNeutralWithALineNamingItsPathUnlessADefaultIsGiven) {
    const JsonNode node = Reply(R"({"Room": {"Seat": 2}})", "ROOM_OPEN");
    EXPECT_EQ(node["Room"].GetInt("Tier"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ROOM_OPEN/Room/Tier"));
    EXPECT_EQ(node.GetString("Nick"), "");
    EXPECT_FALSE(node.GetBool("Flag"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    log.Clear();
    EXPECT_EQ(node.GetInt("Type", 10), 10);
    EXPECT_EQ(node.GetString("Param", "none"), "none");
    EXPECT_TRUE(node.GetBool("Cache", true));
    EXPECT_TRUE(log.Records().empty());

    // JSON null reads like a missing value.
    EXPECT_EQ(Reply(R"({"v": null})").GetInt("v", 3), 3);
}

// Numbers index arrays and texts index objects. A mismatch gives a missing node instead of an
// error, so a chain of lookups needs no check at each step.
TEST_F(JsonNodeTest, NestedNodesByKeyAndIndexAndTheirPaths) {
    const JsonNode node = Reply(R"({"a": {"b": [10, "20", {"c": 30}]}})", "X");
    EXPECT_EQ(node["a"]["b"][0].AsInt(), 10);
    EXPECT_EQ(node["a"]["b"][1].AsInt(), 20);
    EXPECT_EQ(node["a"]["b"][2].GetInt("c"), 30);
    EXPECT_EQ(node["a"]["b"][2]["c"].Path(), "X/a/b/2/c");
    EXPECT_EQ(node["a"]["b"].Size(), 3u);
    // The object at the end cannot be read as a number but still takes its place as 0, so
    // positions in the list match those in the array.
    EXPECT_EQ(node["a"]["b"].AsIntList(), (std::vector<int>{10, 20, 0}));

    // Past the end, below zero, an index into an object, a key into an array: missing nodes.
    for (const JsonNode& missing :
         {node["a"]["b"][3], node["a"]["b"][-1], node["a"][0], node["a"]["b"]["c"]}) {
        EXPECT_FALSE(missing.Exists());
        EXPECT_TRUE(missing.IsNull());
        EXPECT_EQ(missing.Size(), 0u);
        EXPECT_TRUE(missing.Members().empty());
    }
    EXPECT_TRUE(node.Has("a"));
    EXPECT_FALSE(node["a"].Has("z"));
    EXPECT_FALSE(node["a"]["b"].Has("0"));
}

// Order matters to callers that walk a reply, so z stays before a and the keys are not sorted.
// Array elements are listed as members too, with their index as key.
TEST_F(JsonNodeTest, MembersAndChildrenComeInDocumentOrder) {
    const JsonNode node = Reply(R"({"z": 1, "a": 2, "m": [7, 8]})");
    std::vector<std::string> keys;
    for (const JsonNode::Member& member : node.Members()) keys.push_back(member.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));

    const std::vector<JsonNode> children = node.Children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1].AsInt(), 2);
    const std::vector<JsonNode::Member> elements = node["m"].Members();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].Key, "1");
    EXPECT_EQ(elements[1].Value.AsInt(), 8);
    EXPECT_EQ(elements[1].Value.Path(), "reply/m/1");
    EXPECT_TRUE(Reply("5").Members().empty());
}

// The node made in the inner block is gone when the child is read, so the child has to share
// ownership of the whole document.
TEST_F(JsonNodeTest, ChildNodesKeepTheirDocumentAlive) {
    JsonNode child;
    {
        JsonNode root(engine::OrderedJson::parse(R"({"list": {"row": {"Index": 4}}})"), "LIST");
        child = root["list"]["row"];
    }
    EXPECT_EQ(child.GetInt("Index"), 4);
    EXPECT_EQ(child.Dump(), R"({"Index":4})");

    auto shared = std::make_shared<const engine::OrderedJson>(engine::OrderedJson{{"k", 1}});
    const JsonNode view = JsonNode::Share(shared, "SHARED");
    // Comparing addresses shows that Share uses the given document itself and makes no copy.
    EXPECT_EQ(&view.Raw(), shared.get());
    EXPECT_EQ(view.GetInt("k"), 1);
}

// Broken text ends in the same missing node as an absent key, so callers need one check for both.
// Reads give neutral values, and Raw gives a JSON null.
TEST_F(JsonNodeTest, TextThatIsNoJsonGivesAMissingNodeAndAWarning) {
    const JsonNode node = JsonNode::Parse("{oops", "FUNC_POST_LIST");
    EXPECT_FALSE(node.Exists());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FUNC_POST_LIST"));
    EXPECT_EQ(node.GetInt("IDX"), 0);
    EXPECT_EQ(node.Dump(), "");
    EXPECT_TRUE(node.Raw().is_null());
}

// A warning about a wrong type names the path and leaves out the value, since the value may be a
// login key that must not end up in a log.
TEST_F(JsonNodeTest, AWrongTypedSecretIsNeverPrinted) {
    const JsonNode node = Reply(R"({"LoginKey": {"secret": "s3cr3t-key"}})");
    EXPECT_EQ(node.GetString("LoginKey"), "");
    EXPECT_TRUE(log.Contains("reply/LoginKey"));
    EXPECT_FALSE(log.Contains("s3cr3t-key"));
}

// These reads leave the decision to the caller: an empty result covers both missing and unreadable
// values, and nothing is logged for either.
TEST_F(JsonNodeTest, TryReadsAnswerNothingForMissingOrWrongValuesAndNeverLog) {
    const JsonNode node = Reply(R"({"n": "12", "t": "x", "b": "false", "o": {}})");
    EXPECT_EQ(node["n"].TryInt(), 12);
    EXPECT_EQ(node["t"].TryInt(), std::nullopt);
    EXPECT_EQ(node["none"].TryInt64(), std::nullopt);
    // The result must hold the value false. An empty result would not compare equal to it, so the
    // text "false" was really understood.
    EXPECT_EQ(node["b"].TryBool(), false);
    EXPECT_EQ(node["o"].TryString(), std::nullopt);
    EXPECT_EQ(node["n"].TryString(), "12");
    EXPECT_EQ(node["n"].TryDouble(), 12.0);
    EXPECT_EQ(node["t"].TryDouble(), std::nullopt);
    EXPECT_TRUE(log.Records().empty());
}

// A missing field takes its default and leaves the record good, while a field of the wrong kind
// spoils it for good. Reading may go on after that, so callers can fetch the whole row and ask Ok
// once at the end.
TEST_F(JsonNodeTest, ARecordFailsOnItsFirstBadFieldAndDefaultsItsMissingOnes) {
    const JsonNode rows = Reply(R"({"good": {"Index": 3, "Active": "1"},
                                    "bad": {"Index": "three", "Active": [], "Name": "x"},
                                    "text": "no row"})");
    JsonRecord good(rows["good"]);
    EXPECT_EQ(good.Int("Index"), 3);
    EXPECT_TRUE(good.Bool("Active"));
    EXPECT_EQ(good.Int("PassStar", -1), -1);
    EXPECT_EQ(good.String("OpenParam"), "");
    EXPECT_EQ(good.Double("Index"), 3.0);
    EXPECT_TRUE(good.Ok());

    JsonRecord bad(rows["bad"]);
    EXPECT_EQ(bad.Int("Index"), 0);
    EXPECT_FALSE(bad.Bool("Active"));
    EXPECT_EQ(bad.String("Name"), "x");
    EXPECT_FALSE(bad.Ok());
    // Active is wrong as well, but the first failure is kept and names the field along with the
    // value found.
    EXPECT_EQ(bad.Failure(), "Index is \"three\"");

    // A row that is not an object fails when the record is made, before any field is read.
    JsonRecord text(rows["text"]);
    EXPECT_FALSE(text.Ok());
    // Records report through Ok and Failure and write nothing to the log, so logging a bad row is
    // up to the caller.
    EXPECT_TRUE(log.Records().empty());
}

}  // namespace
}  // namespace game::test
