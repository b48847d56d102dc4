// Every scene of a run drawn offscreen at 768 x 1366 in English and in Korean from the packaged
// templates, atlases and language tables: the logo, the title logging in, the prologue, the
// lobby with its stage button and the room with a stage on the board. The pictures go to
// $GAME_TEST_SHOTS when it is set (tests/fixtures/screens/scenes keeps the ones we looked
// at), else to a scratch file that is removed.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "menus/MenuStartup.h"
#include "menus/base/MenuRegistry.h"
#include "net/comm/Comm.h"
#include "net/comm/CommWWWInstance.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/title/SceneTitle.h"
#include "tests/scenes/room/RoomTestSupport.h"
#include "tests/support/OffscreenShots.h"

namespace game::scene_tests {
namespace {

class SceneScreenshotTest : public RoomTest,
                            public ::testing::WithParamInterface<endLanguageType>,
                            protected OffscreenShots {
  protected:
    void SetUp() override {
        RoomTest::SetUp();
        // The game's own menus only: the screens of other areas are not drawn here.
        MenuRegistry::Main().ResetForTests();
        ConnectMenuServices();
        DepotLocalization::SetLanguageType(GetParam());
        OpenOffscreen(false);
    }
    void TearDown() override {
        CloseOffscreen();
        RoomTest::TearDown();
    }

    [[nodiscard]] std::string Suffix() const { return GetParam() == endLanguageType::KOR ? "_KOR" : "_ENG"; }

    // Draws the frame, writes it and checks that it shows a picture, not a blank screen.
    void Shoot(const std::string& name) {
        ASSERT_NE(renderer, nullptr);
        DrawFrame({0, 0, 0, 1}, true);
        std::size_t colours = 0;
        ASSERT_TRUE(SaveShot(name + Suffix() + ".png", [&](const std::string& png) {
            colours = DistinctColours(png, 0, 0, kWidth, kHeight, 9);
        }));
        EXPECT_GT(colours, 6u) << name;
    }
};

TEST_P(SceneScreenshotTest, TheLogo) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load("102. Nevik Logo");
    Advance(1.0);
    Shoot("scene_logo");
}

TEST_P(SceneScreenshotTest, TheTitleLoggingIn) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load("200. Title");
    Advance(1.2);
    ASSERT_TRUE(Sent("SERVER_LOGIN"));
    Shoot("scene_title");
}

TEST_P(SceneScreenshotTest, TheTitleAfterAFailedLogin) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load("200. Title");
    Advance(1.2);
    ASSERT_TRUE(loginFailure);
    CommWWWInstance exchange("http://127.0.0.1/cmd_dev/ctos/server_login.kxd");
    Comm::Instance()->StartCallBack(loginFailure(exchange, {}), "failure");
    Advance(0.5);
    Shoot("scene_title_retry");
}

TEST_P(SceneScreenshotTest, ThePrologue) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Load("201. Prologue");
    Advance(2.0);
    Shoot("scene_prologue");
}

TEST_P(SceneScreenshotTest, TheLobbyWithItsStageButton) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    Mine::Instance()->Information.Stage = 3;
    SceneServices::SetPlayerSceneType(endSceneType::LOBBY);
    Load("300. Game");
    Advance(1.0);
    SceneLobby* lobby = Present<SceneLobby>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->Owner()->Find("_pnBoard/01. Camera/_btStartStage")->ActiveInHierarchy());
    Shoot("scene_lobby");
}

TEST_P(SceneScreenshotTest, TheRoomWithAStageOnTheBoard) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    SceneRoomPrivate* room = EnterRoom(false);
    ASSERT_NE(room, nullptr);
    StartStage(*room, Stage());
    ASSERT_TRUE(PassGoalPopup());
    ASSERT_TRUE(UntilIdle());
    Advance(1.0);
    Shoot("scene_room");
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneScreenshotTest,
                         ::testing::Values(endLanguageType::ENG, endLanguageType::KOR),
                         [](const auto& info) { return info.param == endLanguageType::KOR ? "KOR" : "ENG"; });

}  // namespace
}  // namespace game::scene_tests
