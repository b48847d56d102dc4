// The shared codec as the server uses it: the vectors both sides are pinned to, read through
// the server's form decoding; the "+" the client may leave unescaped; the plain "#" reply form;
// a reply that is never empty.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "proto/TwistBase64.h"
#include "server/wire/FormDecoder.h"
#include "server/wire/Reply.h"
#include "server/wire/ReplyEncoder.h"
#include "tests/server/WireClient.h"

namespace server::test {
namespace {

nlohmann::json Vectors() {
    std::ifstream file(std::string(GAME_TEST_DATA_DIR) + "/vectors/protocol_vectors.json");
    return nlohmann::json::parse(file);
}

TEST(CodecTest, EveryTwistVectorDecodesAsAFormField) {
    const nlohmann::json vectors = Vectors();
    ASSERT_FALSE(vectors["twist"].empty());
    for (const auto& v : vectors["twist"]) {
        const std::string text = v["text"].get<std::string>();
        const std::string wire = v["wire"].get<std::string>();
        EXPECT_EQ(proto::TwistBase64::Encode(text, true), wire) << text;
        const FormDecodeResult form =
            FormDecoder::Decode(WireClient::EncodePart(text) + "=" + WireClient::EncodePart(wire));
        ASSERT_TRUE(form.error.empty()) << form.error;
        ASSERT_EQ(form.fields.size(), 1u);
        EXPECT_EQ(form.fields[0].name, text);
        EXPECT_EQ(form.fields[0].value, wire);
    }
}

TEST(CodecTest, AnUnescapedPlusSurvivesTheFormRules) {
    // "😀" encodes with a "+", which the form rules read as a blank when a client leaves it
    // unescaped; the Base64 variant has no blank, so the server turns it back.
    const std::string wire = proto::TwistBase64::Encode("😀", true);
    ASSERT_NE(wire.find('+'), std::string::npos);
    std::string value;
    for (const char c : wire) {
        if (c == '+' || std::isalnum(static_cast<unsigned char>(c))) {
            value += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            value += hex;
        }
    }
    const FormDecodeResult form = FormDecoder::Decode(WireClient::EncodePart("Nick") + "=" + value);
    ASSERT_TRUE(form.error.empty()) << form.error;
    EXPECT_EQ(form.fields[0].value, "😀");
}

TEST(CodecTest, ReplyFormsAllDecodeOnTheClientsDecoder) {
    Reply reply;
    reply.Add(STOC::SERVER_STATUS, Json{{"StaticTime", "1700000000000"}});
    reply.Add(STOC::PLAYER_MY_INFO, Json{{"StageRecord", "한글 1:3:3/"}});
    const std::string text = reply.Text();
    struct Case {
        ReplyForm form;
        bool twist;
    };
    for (const Case c :
         {Case{ReplyForm::Twist, true}, Case{ReplyForm::Readable, true}, Case{ReplyForm::Plain, false}}) {
        const std::string body = ReplyEncoder::Encode(Json::parse(text), c.form);
        EXPECT_EQ(c.twist ? proto::TwistBase64::Decode(body, true) : body, text);
    }
    EXPECT_EQ(ReplyEncoder::Encode(Json::parse(text), ReplyForm::Readable).front(), '#');
}

// Reply entries written as text must read exactly as the library dumps the same values.
TEST(CodecTest, TheWriterWritesWhatTheLibraryDumps) {
    const std::string strings[] = {
        "",     "plain", "a \"quote\"",        "back\\slash", "tab\tnew\nline\x01\x1F",
        "\x7F", "한글",  "bad \xC3\x28 utf-8", "\xFF"};
    JsonWriter w;
    Json tree = Json::object();
    w.Begin();
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        w.Field("s" + std::to_string(i), strings[i]);
        tree["s" + std::to_string(i)] = strings[i];
    }
    w.Field("int", -42).Field("zero", 0).Field("big", INT64_MIN).Field("ubig", UINT64_MAX);
    tree["int"] = -42;
    tree["zero"] = 0;
    tree["big"] = INT64_MIN;
    tree["ubig"] = UINT64_MAX;
    w.Field("yes", true).Field("no", false).Field("minus one", -1.0).Field("tenth", 0.1).Field("huge", 1e300);
    tree["yes"] = true;
    tree["no"] = false;
    tree["minus one"] = -1.0;
    tree["tenth"] = 0.1;
    tree["huge"] = 1e300;
    w.Key("inner").Begin().Field("a", 1).Key("empty").Begin().End().End();
    tree["inner"] = Json{{"a", 1}, {"empty", Json::object()}};
    w.End();
    EXPECT_EQ(w.Take().text, ReplyEncoder::Text(tree));

    // Entries of both kinds join as the library dumps the whole object.
    Reply mixed;
    mixed.Add(STOC::SERVER_STATUS, Json{{"StaticTime", "1"}});
    mixed.Add(STOC::PLAYER_MY_INFO, JsonWriter().Begin().Field("Stage", 3).End().Take());
    EXPECT_EQ(mixed.Text(), R"({"SERVER_STATUS":{"StaticTime":"1"},"PLAYER_MY_INFO":{"Stage":3}})");
    mixed.Find(STOC::PLAYER_MY_INFO)->operator[]("Stage") = 4;
    EXPECT_EQ(mixed.Text(), R"({"SERVER_STATUS":{"StaticTime":"1"},"PLAYER_MY_INFO":{"Stage":4}})");
}

TEST(CodecTest, AReplyIsNeverEmptyAndRefusesWhatTheClientMishandles) {
    Reply empty;
    EXPECT_EQ(empty.Text(), R"({"SERVER_OK":{}})");
    Reply reply;
    reply.Add(STOC::SERVER_STATUS, Json::object());
    EXPECT_THROW(reply.Add(STOC::SERVER_STATUS, Json::object()), std::logic_error);
    EXPECT_THROW(reply.Add(STOC::ROOM_LOBBY, Json::object()), std::logic_error);
    EXPECT_THROW(reply.Add(static_cast<STOC>(11), Json::object()), std::logic_error);
    EXPECT_EQ(reply.Keys(), "SERVER_STATUS");
}

}  // namespace
}  // namespace server::test
