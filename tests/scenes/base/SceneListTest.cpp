// The scene list is looked up by position: the row of a type is the row at that position, which
// puts the publisher logo where the platform logo's number is, and the other way round.

#include <gtest/gtest.h>

#include "core/app/Main.h"
#include "tests/scenes/SceneTestSupport.h"

namespace game::scene_tests {
namespace {

struct RowCase {
    endSceneType type;
    const char* sceneName;
    const char* sceneObject;
    endFadeType fade;
};

TEST(SceneListTest, EachTypeFindsTheRowAtItsPosition) {
    using T = endSceneType;
    const RowCase cases[] = {
        {T::NONE, "", "", endFadeType::NONE},
        {T::FLASHER, "000. Flasher", "", endFadeType::NONE},
        {T::LOGO_PLATFORM, "100. Publisher Logo", "", endFadeType::NONE},
        {T::LOGO_PUBLISHER, "101. Platform Logo", "", endFadeType::NONE},
        {T::LOGO_NEVIK, "102. Nevik Logo", "", endFadeType::NONE},
        {T::TITLE, "200. Title", "", endFadeType::NONE},
        {T::PROLOGUE, "201. Prologue", "", endFadeType::NONE},
        {T::LOBBY, "300. Game", "SceneLobby", endFadeType::FADE_IN},
        {T::ROOM_PRIVATE, "300. Game", "SceneRoom", endFadeType::NONE},
        {T::LOADING, "300. Game", "SceneLoading", endFadeType::NONE},
        {T::LAUNCHER, "300. Game", "SceneGame", endFadeType::NONE},
        {T::TEST, "300. Game", "SceneTest", endFadeType::NONE},
    };
    ASSERT_EQ(SceneList::Rows().size(), std::size(cases));
    for (const RowCase& c : cases) {
        const srdSceneList& row = SceneList::At(c.type);
        EXPECT_EQ(row.SceneName, c.sceneName) << MemberName(c.type);
        EXPECT_EQ(row.SceneObject, c.sceneObject) << MemberName(c.type);
        EXPECT_EQ(row.FadeElement.FadeType, c.fade) << MemberName(c.type);
    }
    // The two logo rows hold each other's type, as the list is written.
    EXPECT_EQ(SceneList::At(T::LOGO_PLATFORM).Type, T::LOGO_PUBLISHER);
    EXPECT_EQ(SceneList::At(T::LOGO_PUBLISHER).Type, T::LOGO_PLATFORM);
    const srdSceneFadeElement& lobby = SceneList::At(T::LOBBY).FadeElement;
    EXPECT_FLOAT_EQ(lobby.Duration, 0.3f);
    EXPECT_FLOAT_EQ(lobby.Delay, 0.0f);
    EXPECT_EQ(SceneList::At(T::MAX_COUNT).SceneName, "");
}

TEST_F(SceneTest, ASwitchToThePlatformLogoLoadsThePublisherLogoScene) {
    for (const char* name : {"100. Publisher Logo", "101. Platform Logo"}) {
        const std::string scene = name;
        engine::SceneManager::Main().Register(scene, [scene] {
            engine::GameObject::Create("Logo")->AddComponent<FakeScene>("SceneLogo " + scene,
                                                                        endSceneType::TITLE);
        });
    }
    EnterLobby();
    lobby->ChangeScene(endSceneType::LOGO_PLATFORM, false, Main::NONE);
    RunFrames(5);
    EXPECT_EQ(engine::SceneManager::Main().ActiveSceneName(), "100. Publisher Logo");
}

}  // namespace
}  // namespace game::scene_tests
