// The room during a game drawn offscreen in English and in Korean: the board with its units,
// the monster, the goals, the turn gauge and the item slots; the first stage's goal step of the
// tutorial with its highlight; a boss stage with its figure; a board with holes and fog. Pictures go to
// $GAME_TEST_SHOTS when that is set (tests/fixtures/screens/play keeps the ones we looked at), else to
// a scratch file.

#include <functional>

#include "tests/screens/play/room/RoomDisplayTest.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::play_tests {
namespace {

class RoomScreenshotTest : public RoomDisplayTest,
                           public ::testing::WithParamInterface<const char*>,
                           protected OffscreenShots {
  protected:
    void SetUp() override {
        RoomDisplayTest::SetUp();
        OpenOffscreen();
    }
    void TearDown() override {
        CloseOffscreen();
        RoomDisplayTest::TearDown();
    }
    void Shoot(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }
    MenuRoomPrivate* Play(int stage, const char* language,
                          const std::function<void(engine::OrderedJson&)>& change = {}) {
        DepotLocalization::SetLanguageType(LanguageNamed(language));
        Tutorial::Instance()->Initialize();  // the steps' texts of that language
        Mine* mine = Mine::Instance();
        mine->SceneInformation.StageIndex = stage;
        mine->Information.Stage = 30;
        mine->SetItemCount(endItemIndex::ITEM_INDEX_REMIX, 2, 0, 0, 0);
        mine->SetItemCount(endItemIndex::ITEM_INDEX_BOMB, 5, 0, 0, 0);
        mine->SetItemCount(endItemIndex::ITEM_INDEX_RESTORE, 1, 0, 0, 0);
        engine::OrderedJson data = Stage();
        data["StageIndex"] = stage;
        if (change) change(data);
        room = EnterRoom(false);
        if (!room) return nullptr;
        StartStage(*room, data);
        Advance(0.5);
        CloseGoalPopup();
        return MenuRoomPrivate::DataInstance_RoomPrivate();
    }
};

TEST_P(RoomScreenshotTest, TheRoomDuringAGame) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    {
        const char* language = GetParam();
        MenuRoomPrivate* display = Play(30, language);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(UntilIdle());
        room->OnTurnGameBoard({nullptr, endDirectionType::LEFT});
        ASSERT_TRUE(UntilIdle());
        Advance(1.0);
        EXPECT_GE(display->GetComponents().Score.Star, 1);
        Shoot(std::string("room_game_") + language + ".png");
    }
}

TEST_P(RoomScreenshotTest, TheFirstStagesGoalStep) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    {
        const char* language = GetParam();
        MenuRoomPrivate* display = Play(1, language);
        ASSERT_NE(display, nullptr);
        Advance(0.5);
        MenuTutorial* overlay = MenuTutorial::ExistingInstance();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->GetActive());
        EXPECT_EQ(overlay->Element().Index, 1);
        Advance(0.5);
        TapOn(*display->Owner()->Find("01. Board/_spBoard"));  // the dim background moves it on
        Advance(0.5);
        EXPECT_EQ(overlay->Element().Index, 2);
        Shoot(std::string("tutorial_goal_step_") + language + ".png");
    }
}

TEST_P(RoomScreenshotTest, ABossStageWithItsFigure) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    {
        const char* language = GetParam();
        MenuRoomPrivate* display = Play(20, language, [](engine::OrderedJson& data) {
            data["Class"] = 1;
            data["FigureIndex"] = 2001;
            data["TotalDisturb"] = 1;
            data["Disturb_0"] = {{"Type", 101}, {"Frequency", 4}, {"ParamX", 0}, {"ParamY", 0}};
        });
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(UntilIdle());
        Advance(1.5);  // past the figure's appear
        engine::GameObject* figure = display->Owner()->Find("02. TopPanel/_obMonster/_privateRoomMonster");
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->ActiveInHierarchy());
        Shoot(std::string("room_boss_") + language + ".png");
    }
}

TEST_P(RoomScreenshotTest, ABoardWithHolesAndFog) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    {
        const char* language = GetParam();
        // Holes at (1, 1) and (3, 2); fog under the 8 at (2, 2) and on the free cell (0, 3).
        MenuRoomPrivate* display = Play(45, language, [](engine::OrderedJson& data) {
            data["LevelDesign"] = "0 1 1 0|0 3 2 0|1 2 2 101|1 0 3 102|2 2 2 103|2 0 0 102|2 4 4 101";
        });
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(UntilIdle());
        Advance(1.0);
        Shoot(std::string("room_holes_fog_") + language + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RoomScreenshotTest, ::testing::Values("ENG", "KOR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::play_tests
