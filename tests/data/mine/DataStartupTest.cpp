// The seams the lower subsystems left for the player data, once connected: the app root's
// play-time point, login platform and game-data start-up, the notification settings' platform,
// the room background, and the host of the remote-log flush.
#include <gtest/gtest.h>

#include "board/visual/GameBackground.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"
#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

class DataStartupTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        ConnectDataServices();
    }
};

TEST_F(DataStartupTest, TheAppRootsCallsReachThePlayerState) {
    mine->Information.Stage = 0;
    mine->ParseAchievementList(Reply(R"({"T": {"Type": "PLAY_TIME", "MaxStar": 1, "Point": [60]}})"));
    Main::Hooks().AddPlayTimeAchievementPoint();
    Main::Hooks().AddPlayTimeAchievementPoint();
    EXPECT_EQ(static_cast<int>(mine->GetCachedAchievementPoint(mine->AchievementTable[0])), 2);

    Main::Hooks().SetLoginPlatform(1);
    EXPECT_EQ(Mine::GetPlatformType(), endPlatformType::PLATFORM_TYPE_KAKAO);
    // On that platform the local notifications follow the server push option.
    Push::Instance()->UseAlarmServerPush(true);
    EXPECT_TRUE(Push::Instance()->UseAlarmLocalPush());

    ASSERT_TRUE(Main::Hooks().InitializeGameData);
    Main::Hooks().InitializeGameData();  // the stage table's start-up has nothing to do
    EXPECT_TRUE(Stage::IsUsable());
}

TEST_F(DataStartupTest, TheRoomBackgroundIsLaidByTheStageTable) {
    mine->ParseWorldList(
        Reply(R"({"W": {"Index": 3, "Active": true, "ImageRoom": 7, "ImageRoomAlpha": 51}})"));
    engine::GameObject* room = engine::GameObject::Create("Background");
    engine::GameObject* picture = engine::GameObject::Create("_spBackground", room);
    auto* sprite = picture->AddComponent<engine::UISprite>();
    picture->AddComponent<engine::UIAnchor>();
    auto* gray = engine::GameObject::Create("_spGrayBoard", room)->AddComponent<engine::UISprite>();
    auto* background = room->AddComponent<GameBackground>();

    background->CoordinateBG(3);
    EXPECT_EQ(sprite->SpriteName(), "Background_World_7");
    EXPECT_FLOAT_EQ(gray->GetColor().a, 0.2f);
}

TEST_F(DataStartupTest, TheRemoteLogFlushRunsOnThePlayerStateAndStillRunsWithoutIt) {
    std::vector<std::string> uploads;
    Debug::SetUploader([&uploads](const std::string& logs) {
        uploads.push_back(logs);
        return true;
    });
    Debug::SetServerDebugLogMode(true);
    const std::string line(600, 'x');
    for (int i = 0; i < 8; ++i) Debug::Log("[안내] " + line);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_LT(Debug::ServerLogBufferUnits(), Debug::MaxBufferSize);

    // The player state's object is switched off (the game is closing): the facade flushes itself.
    mine->Owner()->SetActive(false);
    for (int i = 0; i < 8; ++i) Debug::Log("[안내] " + line);
    EXPECT_EQ(uploads.size(), 2u);
}

}  // namespace
}  // namespace game::test
