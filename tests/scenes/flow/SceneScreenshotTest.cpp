// Every scene of a run drawn offscreen at 768 x 1366 in English and in Korean from the packaged
// templates, atlases and language tables: the logo, the title logging in, the prologue, the
// lobby with its stage button and the room with a stage on the board. The pictures go to
// $GAME_SCENE_SHOTS_DIR when it is set (tests/fixtures/screens/scenes keeps the ones we looked
// at), else to a scratch folder that is removed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIDrawer.h"
#include "menus/MenuStartup.h"
#include "menus/base/MenuRegistry.h"
#include "net/comm/Comm.h"
#include "net/comm/CommWWWInstance.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/title/SceneTitle.h"
#include "tests/scenes/room/RoomTestSupport.h"

namespace game::scene_tests {
namespace {

namespace fs = std::filesystem;

class SceneScreenshotTest : public RoomTest, public ::testing::WithParamInterface<endLanguageType> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RoomTest::SetUp();
        // The game's own menus only: the screens of other areas are not drawn here.
        MenuRegistry::Main().ResetForTests();
        ConnectMenuServices();
        engine::SpriteSource::SetCurrent(&sprites);
        DepotLocalization::SetLanguageType(GetParam());
        renderer = engine::PixelRenderer::Create(768, 1366);
    }
    void TearDown() override {
        renderer.reset();
        RoomTest::TearDown();
        engine::SpriteSource::SetCurrent(nullptr);
    }

    [[nodiscard]] std::string Suffix() const { return GetParam() == endLanguageType::KOR ? "_KOR" : "_ENG"; }

    // Draws the frame, writes it and checks that it shows a picture, not a blank screen.
    void Shoot(const std::string& name) {
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame({0, 0, 0, 1});
        engine::RenderSystem::DrawWorld(*renderer);
        engine::UIDrawer::Draw(*renderer);
        renderer->EndFrame();
        const char* dir = std::getenv("GAME_SCENE_SHOTS_DIR");
        const fs::path folder =
            dir ? fs::path(dir) : fs::temp_directory_path() / ("scene_shots-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const fs::path file = folder / (name + Suffix() + ".png");
        ASSERT_TRUE(renderer->SavePng(file.string()));
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        ASSERT_NE(surface, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        ASSERT_NE(rgba, nullptr);
        std::set<uint32_t> colours;
        for (int y = 0; y < 1366; y += 9)
            for (int x = 0; x < 768; x += 9)
                colours.insert(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                                 y * rgba->pitch)[x] &
                               0xF0F0F0F0u);
        SDL_FreeSurface(rgba);
        EXPECT_GT(colours.size(), 6u) << name;
        if (!dir) {
            std::error_code ignored;
            fs::remove(file, ignored);
            fs::remove(folder, ignored);
        }
    }

    engine::AtlasSpriteSource sprites{engine::AtlasLibrary::Main()};
    std::unique_ptr<engine::PixelRenderer> renderer;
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
