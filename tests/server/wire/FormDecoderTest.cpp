// Form decoding: the field order kept, and every malformed form refused whole.
#include <gtest/gtest.h>

#include "server/wire/FormDecoder.h"
#include "tests/server/WireClient.h"

namespace server::test {
namespace {

// Feeds hand-built form bodies to FormDecoder::Decode and checks both outcomes: fields in the
// order sent with an empty error, or an error with no fields at all. Pair builds one well-formed
// field by encoding name and value separately and joining them with a bare "=", so the tests can
// add broken pieces around it.
std::string Pair(const std::string& name, const std::string& value) {
    return WireClient::EncodePart(name) + "=" + WireClient::EncodePart(value);
}

TEST(FormDecoderTest, KeepsTheFieldsInTheirOrder) {
    const FormDecodeResult form =
        FormDecoder::Decode(Pair("GroupID", "LIVE") + "&" + Pair("Nick", "한글 닉") + "&" +
                            Pair("Friend", "") + "&" + Pair("Hash", "-42"));
    ASSERT_TRUE(form.error.empty()) << form.error;
    ASSERT_EQ(form.fields.size(), 4u);
    EXPECT_EQ(form.fields[0].name, "GroupID");
    EXPECT_EQ(form.fields[1].value, "한글 닉");
    EXPECT_EQ(form.fields[2].value, "");
    EXPECT_EQ(form.fields[3].value, "-42");
}

TEST(FormDecoderTest, RefusesMalformedForms) {
    // A valid field that accompanies the broken part in each case, so the refusal can be traced to
    // that part.
    const std::string hash = Pair("Hash", "1");
    struct Case {
        const char* what;
        std::string body;
    };
    // Short and long forms look for a repeated name differently.
    const auto fields = [](int n) {
        std::string body;
        for (int i = 0; i < n; ++i) body += Pair("F" + std::to_string(i), "1") + "&";
        return body;
    };
    // The list from fields(n) ends in "&", so a further field can follow directly. fields(80)
    // yields F0 to F79, which makes the added F3 the repeated name.
    const Case cases[] = {
        {"a name twice", Pair("StageIndex", "1") + "&" + Pair("StageIndex", "2") + "&" + hash},
        {"the first name again last", hash + "&" + fields(8) + hash},
        {"a name twice in a long form", fields(80) + Pair("F3", "2") + "&" + hash},
        {"an escape with a bad digit", Pair("StageIndex", "1") + "%G1&" + hash},
        {"an escape cut short", hash + "&" + WireClient::EncodePart("Nick") + "=%4"},
        {"an empty name", "=" + WireClient::EncodePart("x") + "&" + hash},
        {"an empty field", hash + "&"},
        {"a value of twist characters only", WireClient::EncodePart("Nick") + "=%21%24%25&" + hash},
        {"a value that is no Base64", WireClient::EncodePart("Nick") + "=Q&" + hash},
    };
    for (const Case& c : cases) {
        const FormDecodeResult form = FormDecoder::Decode(c.body);
        EXPECT_FALSE(form.error.empty()) << c.what;
        // Good fields ahead of the fault must not leak out, or a caller could act on half a form.
        EXPECT_TRUE(form.fields.empty()) << c.what;
    }
}

}  // namespace
}  // namespace server::test
