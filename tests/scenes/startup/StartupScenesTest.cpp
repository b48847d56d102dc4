// The scenes around the main flow: the logos' timings to the title and their deaf back key, the
// launcher of the shared engine scene (its default scene, the reply hold, no target at all), and
// the prologue (played to its end, skipped only once it has been seen).

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/startup/SceneGame.h"
#include "scenes/startup/ScenePrologue.h"
#include "tests/scenes/SceneFlowSupport.h"

namespace game::scene_tests {
namespace {

class StartupScenesTest : public SceneFlowTest {
  protected:
    // Steps until the title is the active engine scene; the seconds it took.
    static double SecondsUntilTitle(double limit) {
        const double start = Now();
        while (ActiveScene() != "200. Title" && Now() - start < limit) RunFrames(1);
        return Now() - start;
    }
};

struct LogoCase {
    const char* scene;
    double seconds;  // from creation to the switch
};

class LogoTiming : public StartupScenesTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoTiming, SwitchesToTheTitleOnTimeWhateverTheBackKeyDoes) {
    Load(GetParam().scene);
    PressBack();
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuConfirm)) << "the logos ask nothing on the back key";
    // The load itself takes a few frames once the switch is asked.
    const double took = SecondsUntilTitle(5.0) + 1.0 / 60;
    EXPECT_EQ(ActiveScene(), "200. Title");
    EXPECT_NEAR(took, GetParam().seconds + 4.0 / 60, 4.0 / 60);
}

INSTANTIATE_TEST_SUITE_P(Logos, LogoTiming,
                         ::testing::Values(LogoCase{"102. Nevik Logo", 2.0},
                                           LogoCase{"101. Platform Logo", 1.1}));

TEST_F(StartupScenesTest, ThePublisherLogoStaysWhereItIs) {
    Load("100. Publisher Logo");
    EXPECT_EQ(Scene::GetPresentSceneType(), endSceneType::LOGO_PUBLISHER);
    Advance(3.0);
    EXPECT_EQ(ActiveScene(), "100. Publisher Logo");
}

TEST_F(StartupScenesTest, TheLauncherBringsUpItsDefaultSceneAndRecordsIt) {
    ASSERT_EQ(SceneServices::PlayerSceneType(), endSceneType::NONE);
    Load("300. Game");
    EXPECT_EQ(SceneServices::PlayerSceneType(), endSceneType::LOBBY);
    EXPECT_NE(Present<SceneLobby>(), nullptr);
    EXPECT_EQ(Main::GetSetting("DefaultStage", false), "1");
    // The lobby let the replies go on when it came up.
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
}

TEST_F(StartupScenesTest, ALauncherWithNothingToBringUpReleasesTheReplyHold) {
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("SceneGame");
    object->SetActive(false);
    object->AddComponent<SceneGame>();  // its template default is NONE
    object->SetActive(true);
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET)) << "no scene object will ever release it";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[경고] 시작할 신이 없어 패킷 보류를 해제함"));
}

TEST_F(StartupScenesTest, AFirstPrologueCannotBeSkippedAndEndsInTheLobbyWhenItsAnimationEnds) {
    Load("201. Prologue");
    auto* prologue = Present<ScenePrologue>();
    ASSERT_NE(prologue, nullptr);
    EXPECT_FALSE(prologue->Sprite->ActiveSelf());
    Advance(2.0);
    EXPECT_TRUE(prologue->Sprite->ActiveSelf());
    PressBack();
    EXPECT_EQ(ActiveScene(), "201. Prologue");
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuConfirm)) << "not even the quit question";

    // The play state runs out into the end state 6 s after the trigger.
    const double played = Now();
    while (!prologue->IsAnimationEnd && Now() - played < 10) RunFrames(1);
    EXPECT_NEAR(Now() - played, 5.0, 0.1);
    EXPECT_EQ(engine::PreferenceStore::Main().GetInt("ShowPrologue", 0), 1);
    EXPECT_TRUE(prologue->Blank->ActiveSelf());
    Advance(2.0);
    EXPECT_EQ(ActiveScene(), "300. Game");
    EXPECT_NE(Present<SceneLobby>(), nullptr);
}

TEST_F(StartupScenesTest, ASeenPrologueIsSkippedByTheBackKeyWithoutChangingItsMark) {
    engine::PreferenceStore::Main().SetInt("ShowPrologue", 1);
    Load("201. Prologue");
    Advance(1.5);
    PressBack();
    Advance(2.0);
    EXPECT_EQ(ActiveScene(), "300. Game");
    EXPECT_EQ(engine::PreferenceStore::Main().GetInt("ShowPrologue", 0), 1);
}

TEST_F(StartupScenesTest, ThePrologueEndsAtItsEndStateEvenWhenItsStartWasNeverSeen) {
    Load("201. Prologue");
    auto* prologue = Present<ScenePrologue>();
    ASSERT_NE(prologue, nullptr);
    prologue->Anim->SetEnabled(true);
    ASSERT_TRUE(prologue->Anim->Play("AniClips_Prologue_End"));
    RunFrames(2);
    EXPECT_FALSE(prologue->IsAnimationStart);
    EXPECT_TRUE(prologue->IsAnimationEnd);
    EXPECT_EQ(engine::PreferenceStore::Main().GetInt("ShowPrologue", 0), 1);
}

}  // namespace
}  // namespace game::scene_tests
