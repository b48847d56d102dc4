// The entry fade on a scene's fade board: the lobby clears from half dark in 0.3 s, a black-out
// or white-out cuts a fade short and still lets the screens that wait for its end go on, and the
// other fade kinds and the failure cases.

#include <gtest/gtest.h>

#include "tests/scenes/SceneTestSupport.h"

namespace game::scene_tests {
namespace {

// Follows the alpha of the lobby's fade board and the shared fade state at chosen frame counts, 60
// frames to the second. EnterLobby(false) returns with the entry fade still at its start, while
// EnterLobby() returns with it finished. A fade routine runs only when the state is READY and
// moves it through PROGRESS to FINISH, so a test that starts its own fade must first set READY
// again.
class SceneFadeTest : public SceneTest {
  protected:
    [[nodiscard]] float BoardAlpha() const { return lobby->FadeComponents.Alpha->Alpha(); }
};

TEST_F(SceneFadeTest, EnteringTheLobbyClearsTheBoardFromHalfDarkInAThirdOfASecond) {
    EnterLobby(false);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.5f);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::PROGRESS);

    RunFrames(9);  // 0.15 s
    // Half of the 0.3 s has passed, so 0.5 * (1 - 0.15 / 0.3) = 0.25. The tolerance is about one
    // frame's step, 0.5 / 18 = 0.028.
    EXPECT_NEAR(BoardAlpha(), 0.25f, 0.03f);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::PROGRESS);

    // 19 frames in all, one more than the 18 that 0.3 s takes.
    RunFrames(10);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.0f);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::FINISH);
}

TEST_F(SceneFadeTest, AWhiteOutDuringTheFadeClearsTheBoardAtOnceAndFinishesIt) {
    EnterLobby(false);
    RunFrames(5);
    lobby->WhiteOutScene();
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.0f);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::FINISH);
    // Half a second is longer than the whole fade, so a routine still running would have written
    // the alpha again by now.
    RunFrames(30);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.0f);
}

TEST_F(SceneFadeTest, ABlackOutDuringTheFadeDarkensTheBoardAndFinishesIt) {
    EnterLobby(false);
    RunFrames(5);
    lobby->BlackOutScene();
    // After 5 of 18 frames the board was down to about 0.36, so 0.5 means that it was darkened
    // again and not just stopped.
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.5f);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::FINISH);
    RunFrames(30);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.5f);
}

struct FadeCase {
    const char* name;
    srdSceneFadeElement element;
    float startAlpha;
    float endAlpha;
};

class FadeKindTable : public SceneFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeKindTable, RunsFromItsStartToItsEnd) {
    EnterLobby();
    // 0.3 is neither the start nor the end of any row, so the start value checked below must have
    // been written by the fade itself, before a frame has run.
    lobby->FadeComponents.Alpha->SetAlpha(0.3f);
    Scene::SetFadeState(endFadeStateType::READY);
    lobby->StartRoutine(lobby->FadeScene(GetParam().element));
    EXPECT_FLOAT_EQ(BoardAlpha(), GetParam().startAlpha);
    // 40 frames are about 0.67 s, enough for the longest row with its 0.1 + 0.3 = 0.4 s.
    RunFrames(40);
    EXPECT_FLOAT_EQ(BoardAlpha(), GetParam().endAlpha);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::FINISH);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeKindTable,
    ::testing::Values(
        FadeCase{"FadeOutDarkensToHalf", {endFadeType::FADE_OUT, 0.0f, 0.3f, 0.9f, 0.9f}, 0.0f, 0.5f},
        FadeCase{
            "FadeInIgnoresTheElementsValues", {endFadeType::FADE_IN, 0.1f, 0.3f, 0.9f, 0.9f}, 0.5f, 0.0f},
        FadeCase{
            "CustomTakesTheElementsValues", {endFadeType::FADE_CUSTOM, 0.0f, 0.3f, 0.2f, 0.8f}, 0.2f, 0.8f},
        FadeCase{
            "AZeroDurationEndsAtItsTarget", {endFadeType::FADE_CUSTOM, 0.0f, 0.0f, 0.2f, 0.7f}, 0.7f, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFadeTest, AFadeRunsOnlyFromReadyAndOnlyWithABoard) {
    EnterLobby(false);
    // A second fade while the first runs ends at once.
    lobby->StartRoutine(lobby->FadeScene({endFadeType::FADE_OUT, 0.0f, 1.0f, 0.0f, 0.0f}));
    // By now the 0.3 s entry fade is over, while a one-second fade to dark would be halfway and
    // leave the board visibly above 0.
    RunFrames(30);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0.0f);

    // The room has no fade board: its state stays READY.
    room->SetEnabled(true);
    room->Owner()->SetActive(true);
    Scene::SetFadeState(endFadeStateType::READY);
    room->StartRoutine(room->FadeScene({endFadeType::FADE_IN, 0.0f, 0.3f, 0.0f, 0.0f}));
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::READY);
}

TEST_F(SceneFadeTest, RearmingTheFadeTakesEffectOncePerSceneType) {
    EnterLobby();
    ASSERT_EQ(Scene::FadeState(), endFadeStateType::FINISH);
    // The first call notes LOBBY as the faded type and sets READY. The second finds the same type
    // noted and leaves FINISH alone, so the lobby does not fade again.
    Scene::RearmFade();
    EXPECT_EQ(Scene::PresentFadeScene(), endSceneType::LOBBY);
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::READY);
    Scene::SetFadeState(endFadeStateType::FINISH);
    Scene::RearmFade();
    EXPECT_EQ(Scene::FadeState(), endFadeStateType::FINISH);
}

}  // namespace
}  // namespace game::scene_tests
