// Reading a generic parameter: the expected type is handed back, anything else is logged with
// the reader and both type names; a parameter that may be left out is silent when left out.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "core/app/AnyAs.h"
#include "engine/log/Log.h"

namespace game {
namespace {

struct srdSample {
    int Value = 0;
};

TEST(AnyAsTest, TheExpectedTypeIsHandedBackWithoutALogLine) {
    engine::LogCapture log;
    const std::any value = srdSample{7};
    const srdSample* sample = AnyAs<srdSample>(value, "Reader");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Value, 7);
    EXPECT_EQ(AnyAsIfGiven<srdSample>(value, "Reader"), sample);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Reader"));
}

TEST(AnyAsTest, AnotherTypeOrNoneIsLoggedWithTheReaderAndBothTypes) {
    engine::LogCapture log;
    EXPECT_EQ(AnyAs<srdSample>(std::any(3), "MenuSample.Open"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MenuSample.Open"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "game::(anonymous namespace)::srdSample"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "받음 int"));

    EXPECT_EQ(AnyAs<int>(std::any(), "MenuSample.Empty"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MenuSample.Empty"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "받음 nothing"));
}

TEST(AnyAsTest, AParameterThatMayBeLeftOutIsSilentOnlyWhenLeftOut) {
    engine::LogCapture log;
    EXPECT_EQ(AnyAsIfGiven<int>(std::any(), "LeftOut"), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "LeftOut"));
    EXPECT_EQ(AnyAsIfGiven<int>(std::any(std::string("7")), "Mistyped"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mistyped"));
}

}  // namespace
}  // namespace game
