// The notification options and their preference keys.

#include <gtest/gtest.h>

#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

class PushTest : public AppTest {
  protected:
    // Runs Initialize again so that the options are taken from the preferences as they stand at
    // the call. Values a test wants to be read must therefore be stored first.
    static Push* FreshPush() {
        Push* push = Push::Instance();
        push->Initialize();
        return push;
    }
};

TEST_F(PushTest, FirstRunWritesTheFourKeysOn) {
    Push* push = FreshPush();
    for (const char* key : {"WasRunning_Push", "UseAlarmServerPush", "UseAlarmLocalPush", "UseAlarmKakao"})
        EXPECT_EQ(Prefs().GetInt(key, -1), 1) << key;
    EXPECT_TRUE(push->UseAlarmServerPush());
    EXPECT_TRUE(push->UseAlarmLocalPush());
    EXPECT_TRUE(push->UseAlarmKakao());
}

TEST_F(PushTest, LocalPushFollowsServerPushOnTheKakaoPlatform) {
    // With this key present, Initialize reads the options instead of writing them on. The Kakao
    // key is left out on purpose, to see how a missing one reads.
    Prefs().SetInt("WasRunning_Push", 1);
    Prefs().SetInt("UseAlarmServerPush", 1);
    Prefs().SetInt("UseAlarmLocalPush", 0);

    Push* push = FreshPush();
    EXPECT_FALSE(push->UseAlarmLocalPush()) << "guest";
    EXPECT_FALSE(push->UseAlarmKakao()) << "a missing key reads off";

    // The platform is asked at each read, so the same object changes its answer without a new
    // Initialize: stored local push is 0, yet the server value of 1 is returned.
    Push::SetPlatformQuery([] { return Push::PLATFORM_TYPE_KAKAO; });
    EXPECT_TRUE(push->UseAlarmLocalPush()) << "Kakao";

    // On Kakao, writing server push writes local push along.
    push->UseAlarmServerPush(false);
    EXPECT_EQ(Prefs().GetInt("UseAlarmLocalPush", -1), 0);
}

TEST_F(PushTest, EventNumbersAndTheInertNotificationCalls) {
    Push* push = FreshPush();
    // An event without a stored number reads 0.
    EXPECT_EQ(push->GetPushIndexofEvent("GemMake"), 0);
    push->SetPushIndexofEvent("GemMake", 12);
    EXPECT_EQ(push->GetPushIndexofEvent("GemMake"), 12);
    EXPECT_EQ(Prefs().GetInt("PushEventKey_GemMake"), 12);

    EXPECT_EQ(push->ReserveLocalPush("GemMake", "done", 600), 0);
    EXPECT_FALSE(Prefs().HasKey("PushEventKey_done"));
}

}  // namespace
}  // namespace game::testing
