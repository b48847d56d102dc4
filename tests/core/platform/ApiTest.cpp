/*
 * Checks the static API helpers with exact expected values: number and time texts, parsing, byte
 * conversions, XML loading, clocks, random numbers, the device identifier and screen measures.
 * API, the clock and the resources are shared by the whole process, so the fixture resets them
 * around the tests and plugs in a platform of its own. Tests steer the results by changing that
 * platform's fields or by pinning the wall clock to a chosen millisecond. State that the fixture
 * does not cover, such as the TZ variable and the preference store, is handled by the test that
 * uses it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/platform/API.h"
#include "core/platform/ApiPlatform.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "proto/MWCRandom.h"

namespace {

using game::API;

// A platform whose answers are plain public fields. API asks it again on later calls, so a test
// can change a field halfway through and see the result change.
class RecordingPlatform : public game::ApiPlatform {
  public:
    std::string language = "ENG";
    std::string deviceId = "ab-cd-12";
    int width = 768, height = 1366;
    Rect safe{0, 0, 768, 1366};

    [[nodiscard]] std::string PresentLanguageName() const override { return language; }
    // One-letter units keep the expected time texts short. Other keys come back unchanged, so a
    // missing text would be visible in the result.
    [[nodiscard]] std::string GetLanguageString(std::string_view key) const override {
        if (key == "Text_Day") return "d";
        if (key == "Text_Hour") return "h";
        if (key == "Text_Min") return "m";
        if (key == "Text_Sec") return "s";
        return std::string(key);
    }
    [[nodiscard]] std::string DeviceUniqueIdentifier() const override { return deviceId; }
    [[nodiscard]] int ScreenWidth() const override { return width; }
    [[nodiscard]] int ScreenHeight() const override { return height; }
    [[nodiscard]] Rect SafeArea() const override { return safe; }
};

class ApiTest : public ::testing::Test {
  protected:
    // The clock goes first because resetting API takes the random seed from the wall clock. The
    // platform is set last, after the reset.
    void SetUp() override {
        engine::Clock::Main().Reset();
        API::ResetForTests();
        API::SetPlatform(&platform);
    }
    // The platform is a member of the fixture, so API must let go of the pointer before the
    // fixture is destroyed.
    void TearDown() override {
        API::SetPlatform(nullptr);
        engine::Clock::Main().Reset();
        engine::Resources::ResetForTests();
    }
    RecordingPlatform platform;
};

TEST_F(ApiTest, NumberTexts) {
    struct Case {
        std::string actual, expected;
    };
    // The flag asks for thousands separators. On floats it also rounds to a whole number, so
    // 1234.6 gives "1,235", while without it 0.1 stays "0.1". INT32_MIN is listed because its
    // positive value does not fit an int. Days are cut, not rounded: 172799 is one second short of
    // two days and gives "1".
    for (const Case& c :
         {Case{API::IntToStr(0, true), "0"}, Case{API::IntToStr(1234567, true), "1,234,567"},
          Case{API::IntToStr(-5, false), "-5"}, Case{API::IntToStr(-1234, true), "-1,234"},
          Case{API::IntToStr(999, true), "999"}, Case{API::IntToStr(INT32_MIN, true), "-2,147,483,648"},
          Case{API::Int64ToStr(10000000000LL, true), "10,000,000,000"},
          Case{API::FloatToStr(0.0f, true), "0"}, Case{API::FloatToStr(1234.6f, true), "1,235"},
          Case{API::FloatToStr(0.3f, true), "0"}, Case{API::FloatToStr(2.5f, false), "2.5"},
          Case{API::FloatToStr(100000.0f, false), "100000"}, Case{API::FloatToStr(0.1f, false), "0.1"},
          Case{API::FloatToStr(-1234.5f, false), "-1234.5"}, Case{API::IntToDayString(172799), "1"}})
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(ApiTest, TimeTexts) {
    struct Case {
        std::string actual, expected;
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. With the flag the whole day is left out
    // and "1:01:01" remains. Hours appear only from 3600 on and are not padded. The worded form
    // skips units that are zero, so 3660 is "1h 1m", and zero or less gives "0s".
    for (const Case& c :
         {Case{API::IntToTimeString(3599, false), "59:59"},
          Case{API::IntToTimeString(3600, false), "1:00:00"},
          Case{API::IntToTimeString(90061, true), "1:01:01"}, Case{API::IntToTimeString(5, false), "00:05"},
          Case{API::IntToTimeString(36000, false), "10:00:00"}, Case{API::IntToTimeTextString(0), "0s"},
          Case{API::IntToTimeTextString(-9), "0s"}, Case{API::IntToTimeTextString(3660), "1h 1m"},
          Case{API::IntToTimeTextString(90061), "1d 1h 1m 1s"}})
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(ApiTest, ParsingGivesZeroOnFailure) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    // The whole text has to be a number apart from blanks around it, so "12abc" gives 0, not 12. A
    // value too large for an int also gives 0 instead of being clamped. Callers cannot tell a
    // failure from a real zero.
    for (const Case c : {Case{"12", 12, 12.0f}, Case{" -7 ", -7, -7.0f}, Case{"+3", 3, 3.0f},
                         Case{"12abc", 0, 0.0f}, Case{"", 0, 0.0f}, Case{"abc", 0, 0.0f},
                         Case{"99999999999", 0, 99999999999.0f}, Case{"1.5", 0, 1.5f}}) {
        EXPECT_EQ(API::StrToInt(c.text), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(API::StrToFloat(c.text), c.asFloat) << c.text;
    }
    EXPECT_EQ(API::StrToInt64("99999999999"), 99999999999LL);
    EXPECT_EQ(API::StrToLong("x1"), 0);
}

TEST_F(ApiTest, HexAndByteConversions) {
    EXPECT_EQ(API::ByteArrayToHexString({}), "");
    EXPECT_EQ(API::ByteArrayToHexString({0x0A, 0xFF, 0x00}), "0AFF00");
    // The result always ends in an extra zero byte, and an odd last digit is dropped: "0A1" gives
    // 0A and the zero, "ff10" gives FF, 10 and the zero.
    EXPECT_EQ(API::HexStringToByteArray("0A1"), (std::vector<std::uint8_t>{0x0A, 0x00}));
    EXPECT_EQ(API::HexStringToByteArray("ff10"), (std::vector<std::uint8_t>{0xFF, 0x10, 0x00}));
    engine::LogCapture log;
    // Damaged text gives a fully empty result, without even the closing zero, so it differs from
    // an empty but valid one. All four have an even number of bytes and cannot fail merely by
    // length.
    for (const char* damaged : {"0G", "zz", "1 2 ", "한글"})
        EXPECT_TRUE(API::HexStringToByteArray(damaged).empty());
    EXPECT_TRUE(log.Contains("not a hex digit"));

    EXPECT_EQ(API::StringToByteArray("AB"), (std::vector<std::uint8_t>{'A', 'B', 0}));
    // Each character becomes one byte. é is U+00E9 and fits, the Hangul syllable does not and
    // turns into a question mark.
    EXPECT_EQ(API::StringToByteArray("é한"), (std::vector<std::uint8_t>{0xE9, '?', 0}));
    // The six bytes spell U+00EF, U+00BB and U+00BF. Cut to one byte each they are EF BB BF, the
    // UTF-8 byte order mark, which is removed from the front.
    EXPECT_EQ(API::StringToByteArray("\xC3\xAF\xC2\xBB\xC2\xBFX"), (std::vector<std::uint8_t>{'X', 0}));
    EXPECT_EQ(API::ByteArrayToString({'h', 'i', 0, 'x'}), "hi");
    EXPECT_EQ(API::ByteArrayToString({0xE9}), "é");
}

TEST_F(ApiTest, StructureBytes) {
    struct Pair {
        std::int32_t a;
        std::int32_t b;
    };
    const Pair p{1, 2};
    const auto bytes = API::ObjectToByteArray(p);
    EXPECT_EQ(bytes.size(), 8u);
    // The second argument is the offset to read from. From 0 all eight bytes are there, from 4
    // only four of them are left.
    EXPECT_EQ(API::ByteArrayToObject<Pair>(bytes, 0).b, 2);
    EXPECT_EQ(API::ByteArrayToObject<Pair>(bytes, 4).a, 0);  // too short: a value-initialised one
    // Each byte is multiplied by its position counted from 1. On a little-endian machine the 1 is
    // byte 1 and the 2 is byte 5, which gives 1 + 10 = 11. A size beyond the structure's eight
    // bytes gives -1.
    EXPECT_EQ(API::GetStructureCheckSum(p, 8), 1 * 1 + 2 * 5);
    EXPECT_EQ(API::GetStructureCheckSum(p, 9), -1);
}

TEST_F(ApiTest, TextWidths) {
    EXPECT_EQ(API::OrganizeStringbySpecifiedLength("abcd", 4, true, true), "abcd");  // exactly the limit
    // The dots are added after the cut, so a shortened text is longer than the limit it was given.
    EXPECT_EQ(API::OrganizeStringbySpecifiedLength("abcde", 4, true, true), "abcd...");
    // With the first flag a Hangul syllable counts as two. Two of them take 4 of the 5, and the
    // third would make 6. Without the flag the text is only 3 long and fits.
    EXPECT_EQ(API::OrganizeStringbySpecifiedLength("가나다", 5, true, false), "가나");
    EXPECT_EQ(API::OrganizeStringbySpecifiedLength("가나다", 5, false, false), "가나다");
    EXPECT_EQ(API::GetStringLength("", true), 0);
    EXPECT_EQ(API::GetStringLength("a가", true), 3);
    EXPECT_EQ(API::GetStringLength("a가", false), 2);
    EXPECT_EQ(API::RemoveEmojiString("a😀b☀c🚀d"), "abcd");
    EXPECT_EQ(API::GetURLFileName("pic.png?v=2"), "pic.png");
    EXPECT_EQ(API::GetURLFileName("pic.png"), "pic.png");
    EXPECT_EQ(API::EucKrToUTF8("abc"), "abc");
}

TEST_F(ApiTest, LoadXmlFallsBackToEnglish) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("api_xml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "XML");
    // The streams are temporaries and close at the end of their statement, so the files are
    // complete before anything is loaded.
    std::ofstream(root / "XML/OnlyEng_ENG.xml") << "<Root><Row>en</Row></Root>";
    std::ofstream(root / "XML/Both_KOR.xml") << "<Root><Row>ko</Row></Root>";
    engine::Resources::Instance().SetRoot(root);
    platform.language = "KOR";
    engine::LogCapture log;
    // There is no Korean file for this name, so the English one is loaded. "Both" is found in
    // Korean directly, and "Nowhere" fails in both languages.
    auto english = API::LoadXML("OnlyEng");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->SelectNodes("/Root/Row").size(), 1u);
    EXPECT_NE(API::LoadXML("Both"), nullptr);
    EXPECT_EQ(API::LoadXML("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("[안내] XML 로딩 : OnlyEng"));
    platform.language = "ENG";
    EXPECT_EQ(API::LoadXML("Both"), nullptr);  // English missing: no second try
    std::filesystem::remove_all(root);
}

TEST_F(ApiTest, ClocksAreUtcEpochMilliseconds) {
    // 2026-07-01 12:00:00.250 UTC, in summer time in many zones.
    engine::Clock::Main().UseManualWallClock(1782907200250LL);
    EXPECT_EQ(API::GetStaticTime(), 1782907200250LL);
    EXPECT_EQ(API::GetServerTime(), API::GetStaticTime());
    // The difference is added to the local time: 250 milliseconds less ends in 200000. The minute
    // count is the time divided by 60000 with the rest cut off.
    API::SetServerTimeDiff(-250);
    EXPECT_EQ(API::GetServerTime(), 1782907200000LL);
    EXPECT_EQ(API::GetStaticMinTime(), 29715120);
    // An index is the local time times 10000 plus a running number, which keeps two indexes made
    // in the same millisecond apart. The server difference set above plays no part in it.
    const std::int64_t first = API::GetUniqueIndex();
    EXPECT_EQ(first, 1782907200250LL * 10000 + 1);
    EXPECT_EQ(API::GetUniqueIndex(), first + 1);
}

TEST_F(ApiTest, DayCountTurnsAtLocalMidnight) {
    // The text is copied because changing the variable may invalidate the pointer from getenv.
    // Afterwards `old` is only tested for null, to tell an unset variable from one that was set.
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Asia/Seoul", 1);  // UTC+9, no summer time
    tzset();
    // 14:59:59 UTC is 23:59:59 in Seoul; a second later the local day turns.
    engine::Clock::Main().UseManualWallClock(86400000LL * 20000 + (14 * 3600 + 59 * 60 + 59) * 1000LL);
    EXPECT_EQ(API::GetDayCount(), 20000);
    // The UTC day is still 20000 here. The count goes up because nine hours ahead it is already
    // midnight.
    engine::Clock::Main().UseManualWallClock(86400000LL * 20000 + 15 * 3600 * 1000LL);
    EXPECT_EQ(API::GetDayCount(), 20001);
    // The time zone belongs to the whole process and would leak into later tests. The checks above
    // are EXPECT, not ASSERT, so a failure cannot skip this.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ApiTest, RandomFollowsTheKeyedRuleAndItsEdges) {
    // The clock has to be pinned before the reset, which takes the seed from it. The value is too
    // big for 32 bits on purpose: the seed keeps the low half, 5000000123 - 4294967296 =
    // 705032827.
    engine::Clock::Main().UseManualWallClock(5000000123LL);
    API::ResetForTests();
    const int start = API::DefaultRandomSeed();
    EXPECT_EQ(start, static_cast<std::int32_t>(static_cast<std::uint32_t>(5000000123LL)));
    // The seed is raised by one before it is used, so the first number is drawn with start + 1,
    // keyed by the thread.
    const int first = API::Random(0, 24);
    EXPECT_EQ(static_cast<std::uint32_t>(first),
              proto::MWCRandom::Next(API::GetThreadID(), start + 1, 0, 24));
    EXPECT_EQ(API::DefaultRandomSeed(), start + 1);
    // When the upper bound is below the lower one, the lower bound comes back.
    EXPECT_EQ(API::Random(5, 3), 5);
    EXPECT_EQ(API::Random(0, -1), 0);
    EXPECT_EQ(API::Random(7, 7), 7);
    for (int i = 0; i < 500; ++i) {
        const int r = API::Random(-3, 3);  // negative bounds stay in range
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 3);
        // The full range has 2^32 values, one more than 32 bits can count. Every int is a valid
        // result, so the call only has to return.
        const int wide = API::Random(INT32_MIN, INT32_MAX);
        (void)wide;
    }
    EXPECT_GE(API::RandomInt64(), 0);
}

TEST_F(ApiTest, UniqueIdentifierIsKeptOnceMade) {
    engine::PreferenceStore::ResetForTests();
    // Made from the device id "ab-cd-12" by dropping the dashes and raising the letters, then
    // stored. From then on the stored text wins, even when the device id changes.
    EXPECT_EQ(API::GetUniqueIdentifier(), "ABCD12");
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("UniqueIdentifier"), "ABCD12");
    platform.deviceId = "other-id";
    EXPECT_EQ(API::GetUniqueIdentifier(), "ABCD12");
}

TEST_F(ApiTest, ScreenMeasures) {
    EXPECT_FLOAT_EQ(API::GetScreenResolutionRatio(), 768.0f / 1366.0f);
    EXPECT_EQ(API::GetScreenResolutionHeight(), 1366);
    EXPECT_EQ(API::GetSafeAreaY(), 0.0f);  // no insets
    platform.width = 1080;
    platform.height = 2400;
    // The safe area is measured from the bottom edge: it starts at 96 and 96 + 2304 reaches the
    // full 2400. The result is 96 / 2400 * 2048 - 30, about 51.9.
    platform.safe = {0, 96, 1080, 2304};  // a bottom inset of 96 pixels
    EXPECT_FLOAT_EQ(API::GetSafeAreaY(), 96.0f / 2400.0f * 2048.0f - 30.0f);
    // The area now starts at 0 and ends 100 pixels below the top. An inset at either end counts,
    // here giving about 55.3.
    platform.safe = {0, 0, 1080, 2300};  // only a top inset
    EXPECT_FLOAT_EQ(API::GetSafeAreaY(), 100.0f / 2400.0f * 2048.0f - 30.0f);
    // A width of zero makes both measures zero, the height too, although the platform still
    // reports 2400.
    platform.width = 0;
    EXPECT_EQ(API::GetScreenResolutionRatio(), 0.0f);
    EXPECT_EQ(API::GetScreenResolutionHeight(), 0);
}

TEST_F(ApiTest, TwistEncodingThroughApi) {
    // The twisted form ends in one & where plain Base64 has two equals signs. Decoding needs the
    // same flag as encoding.
    EXPECT_EQ(API::EncodeBase64("A", true), "QQ&");
    EXPECT_EQ(API::EncodeBase64("A", false), "QQ==");
    EXPECT_EQ(API::DecodeBase64("QQ&", true), "A");
    EXPECT_EQ(API::DecodeBase64("not base64 !", false), "");
    EXPECT_EQ(API::GetIDAuthCode("12345678"), "807561867");
}

}  // namespace
