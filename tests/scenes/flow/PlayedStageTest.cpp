// One stage as a player plays it under `make play`'s wiring, in English and in Korean: the stage
// start popup opened for the player's stage of the play pack (as a stage node of the world map
// opens it) shows the stage's goal from the server's stage list; the bonus-moves booster is
// chosen by a tap and the start tapped; the goal popup and the in-game display show the goal
// and the limit with the bonus; swipes on the board merge units and the shown score follows
// the local scorer; the result screen shows the score line and the server takes the result of
// the longer game without a finding. Pictures of the three screens go to $GAME_TEST_SHOTS
// when it is set (tests/fixtures/screens/play keeps the ones we looked at).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

#include "core/platform/API.h"
#include "core/text/DepotLocalization.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/MenuStartup.h"
#include "menus/base/MenuRegistry.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/startup/NetStartup.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/startup/SceneNetWiring.h"
#include "scenes/title/SceneTitle.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreens.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/MenuGameEnd.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/scenes/SceneFlowSupport.h"
#include "tests/support/FramesUntil.h"
#include "tests/support/OffscreenShots.h"

namespace game::scene_tests {
namespace {

constexpr double kFrame = 1.0 / 60;

class PlayedStageTest : public SceneFlowTest,
                        public ::testing::WithParamInterface<endLanguageType>,
                        protected OffscreenShots {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        MenuRegistry::Main().ResetForTests();
        ConnectMenuServices();
        ConnectPlayScreens();
        ConnectNetServices();
        ConnectSceneNetServices();
        engine::Application::Main().AddPhaseHook(engine::FramePhase::HttpPoll,
                                                 [] { engine::HttpClient::Instance().Poll(); });
        DepotLocalization::SetLanguageType(GetParam());
        OpenOffscreen(false);

        server::LocalServerConfig config;
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = GAME_SERVER_CONTENT_DIR;  // the pack `make play` serves
        config.clock = &serverClock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        config.logSink = [](server::LogLevel, std::string_view) {};
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
    }
    void TearDown() override {
        engine::World::Main().Reset();
        localServer.reset();
        engine::HttpClient::ResetForTests();
        CloseOffscreen();
        SceneFlowTest::TearDown();
        PlayScreenHooks::Reset();
    }

    bool FramesUntil(const std::function<bool()>& done, double seconds = 30) {
        return game::FramesUntil(done, ServerPaced(serverClock, kFrame, seconds));
    }
    void Frames(double seconds) {
        (void)FramesUntil([] { return false; }, seconds);
    }
    static engine::Vec2 DesignPointOf(const engine::GameObject& object) {
        return engine::DesignSpace::WorldToDesign(object.Position());
    }
    void TapObject(const engine::GameObject& object) {
        auto& app = engine::Application::Main();
        app.PushEvent(engine::TouchBegan{0, DesignPointOf(object)});
        app.PushEvent(engine::TouchEnded{0, DesignPointOf(object)});
        Frames(kFrame);
    }
    void Swipe(engine::Vec2 from, engine::Vec2 by) {
        auto& app = engine::Application::Main();
        app.PushEvent(engine::TouchBegan{0, from});
        Frames(kFrame);
        for (int step = 1; step <= 4; ++step) {
            app.PushEvent(engine::TouchMoved{0, {from.x + by.x * step / 4, from.y + by.y * step / 4}});
            Frames(kFrame);
        }
        app.PushEvent(engine::TouchEnded{0, {from.x + by.x, from.y + by.y}});
        Frames(kFrame);
    }
    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    static std::string Logged(const engine::LogCapture& log) {
        std::string text;
        for (const engine::LogRecord& record : log.Records()) text += record.text.substr(0, 200) + "\n";
        return text;
    }
    static std::string LabelText(const engine::GameObject* root, const std::string& path) {
        const engine::GameObject* object = root ? root->Find(path) : nullptr;
        const auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->Text() : "(no label " + path + ")";
    }
    // What a goal slot shows: its icon sprite and its number, empty for what is hidden.
    static std::pair<std::string, std::string> SlotShows(const engine::GameObject* root,
                                                         const std::string& path) {
        const engine::GameObject* place = root ? root->Find(path) : nullptr;
        if (!place || !place->ActiveInHierarchy()) return {"(hidden)", ""};
        const auto* slot = place->GetComponentInChildren<PrefabSlotTarget>(true);
        if (!slot || !slot->IconSprite() || !slot->ValueLabel()) return {"(no goal widget)", ""};
        const engine::UISprite* icon = slot->IconSprite();
        const engine::UILabel* value = slot->ValueLabel();
        return {icon->Owner()->ActiveInHierarchy() ? icon->SpriteName() : "",
                value->Owner()->ActiveInHierarchy() ? value->Text() : ""};
    }

    // Draws the frame and writes it; the picture must not be blank.
    void Shoot(const std::string& name) {
        ASSERT_NE(renderer, nullptr);
        DrawFrame({0, 0, 0, 1}, true);
        ASSERT_TRUE(SaveShot(name + (GetParam() == endLanguageType::KOR ? "_KOR" : "_ENG") + ".png"));
    }

    server::ManualClock serverClock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
};

TEST_P(PlayedStageTest, GoalsBonusMovesScoreAndResultOfAStageFromTheLobby) {
    engine::LogCapture log;
    Load("102. Nevik Logo");
    ASSERT_TRUE(FramesUntil([] {
        return Scene::GetPresentScene<SceneLobby>() != nullptr && Main::IsSetFlag(Main::LOGINED);
    })) << Logged(log);
    SceneLobby* lobby = Present<SceneLobby>();
    ASSERT_TRUE(FramesUntil([&] {
        return lobby->IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY) &&
               lobby->FadeState() == endFadeStateType::FINISH;
    }));
    const int stage = Mine::Instance()->Information.Stage;
    ASSERT_EQ(stage, 1) << "a new player";
    // Stage 1 of the play pack: make an 8 once in 18 turns.
    constexpr int kLimit = 18;
    constexpr int kBonus = 3;
    const std::pair<std::string, std::string> goal{"Unit_BOARD_UNIT_TYPE_8", "1"};

    // The start popup: the goal in the first slot, the other two hidden, the plain limit.
    MenuGameReady* popup = MenuGameReady::Show(Menu::HighestMenu(), stage);
    ASSERT_NE(popup, nullptr);
    Frames(0.5);
    const engine::GameObject* ready = popup->Owner();
    EXPECT_EQ(SlotShows(ready, "04. Content/_obTarget/_obSlot1"), goal);
    EXPECT_EQ(SlotShows(ready, "04. Content/_obTarget/_obSlot2").first, "(hidden)");
    EXPECT_EQ(SlotShows(ready, "04. Content/_obTarget/_obSlot3").first, "(hidden)");
    EXPECT_EQ(LabelText(ready, "04. Content/_obTarget/_spDesc/_lbValue"), std::to_string(kLimit));

    // The bonus-moves booster by a tap on its slot, then the start.
    engine::GameObject* booster = nullptr;
    for (int slot = 1; slot <= MenuGameReady::MAX_COUNT_ITEM_SLOT && !booster; ++slot) {
        engine::GameObject* place = popup->ItemSlot(slot);
        const auto* button = place ? place->GetComponent<engine::UIButtonMessage>() : nullptr;
        if (button && button->tag2 == "ITEM_INDEX_BONUS_TURN") booster = place;
    }
    ASSERT_NE(booster, nullptr);
    ASSERT_EQ(Mine::Instance()->GetItemCount(endItemIndex::ITEM_INDEX_BONUS_TURN), 2)
        << "a new player's boosters";
    TapObject(*booster);
    ASSERT_TRUE(booster->Find("_spCheck")->ActiveInHierarchy()) << "selected by the tap";
    Shoot("played_start_popup");
    engine::GameObject* start = popup->Owner()->Find("04. Content/_btStart");
    ASSERT_NE(start, nullptr);
    TapObject(*start);

    // The goal popup: the goal, and the limit with the bonus moves.
    ASSERT_TRUE(FramesUntil([] { return Menu::IsActive(Menu::TypeMenuQuest); })) << Logged(log);
    Frames(0.5);
    const Menu* quest = Menu::RegisteredMenu(Menu::TypeMenuQuest);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(SlotShows(quest->Owner(), "_obAnimator/01. Main/_obMainObject/_obSlot1"), goal);
    EXPECT_EQ(LabelText(quest->Owner(), "_obAnimator/01. Main/_obMainObject/_spDesc/_lbValue"),
              std::to_string(kLimit + kBonus));
    Tap({384, 683});

    SceneRoomPrivate* room = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        room = Present<SceneRoomPrivate>();
        return room && Mine::Instance()->Board && Scene::IsAbleProgressTurn() &&
               Mine::Instance()->Board->GetState() == endBoardState::IDLE;
    })) << Logged(log);
    GameBoard& board = *Mine::Instance()->Board;
    EXPECT_EQ(static_cast<int>(board.TotalTurn), kLimit + kBonus);
    EXPECT_EQ(static_cast<int>(board.GivenTurn), kLimit + kBonus);
    EXPECT_EQ(Held("SELECT clear_limit FROM room"), kLimit + kBonus);
    EXPECT_EQ(Held("SELECT count FROM item WHERE item_index = 200 AND account_id = "
                   "(SELECT id FROM account WHERE is_bot = 0)"),
              1)
        << "one booster spent";
    const engine::GameObject* display = room->MenuRoomInstance.Get()->Owner();
    Frames(0.5);
    EXPECT_EQ(LabelText(display, "02. TopPanel/_spTurnBG/_lbTurnValue"), std::to_string(kLimit + kBonus));
    EXPECT_EQ(SlotShows(display, "02. TopPanel/_obMission/_obSlot1").first, goal.first);
    EXPECT_EQ(SlotShows(display, "02. TopPanel/_obMission/_obSlot2").first, "(hidden)");
    EXPECT_EQ(SlotShows(display, "02. TopPanel/_obMission/_obSlot3").first, "(hidden)");
    EXPECT_EQ(LabelText(display, "01. Board/_lbScore"), "0");

    // Swipes until the game is over; once merges have scored, the display shows the score.
    // A unit moves one cell a swipe: down twice and left twice bring the two 4s of the stage's
    // layout together into an 8, the goal; then the four directions in turn.
    engine::GameObject* input = room->Owner()->Find("03. Unit/01. Camera/01. Unit/_obInput");
    ASSERT_NE(input, nullptr);
    const engine::Vec2 centre = DesignPointOf(*input);
    const engine::Vec2 left{-160, 0}, down{0, 160}, right{160, 0}, up{0, -160};
    const engine::Vec2 opening[] = {down, down, left, left, left};
    const engine::Vec2 cycle[] = {left, down, right, up};
    bool shotRoom = false;
    for (int swipes = 0; swipes < 200 && board.GetState() != endBoardState::PREPARE_FINISH &&
                         board.GetState() != endBoardState::FINISH && Present<SceneRoomPrivate>();
         ++swipes) {
        Swipe(centre, swipes < 5 ? opening[swipes] : cycle[swipes % 4]);
        (void)FramesUntil(
            [&] {
                const endBoardState state = board.GetState();
                return state == endBoardState::IDLE || state == endBoardState::PREPARE_FINISH ||
                       state == endBoardState::FINISH;
            },
            10);
        if (!shotRoom && board.Score > 0) {
            Frames(0.2);
            EXPECT_EQ(LabelText(display, "01. Board/_lbScore"), API::IntToStr(board.Score, true));
            Shoot("played_room");
            shotRoom = true;
        }
    }
    EXPECT_TRUE(shotRoom) << "merges scored; turns played " << static_cast<int>(board.Turn);
    const int scored = board.Score;
    EXPECT_GT(scored, 0);

    MenuGameEnd* screen = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            screen = dynamic_cast<MenuGameEnd*>(Menu::RegisteredMenu(MenuGameEnd::kClassName));
            return screen && screen->GetActive() && screen->GetIsFadeIn();
        },
        60))
        << Logged(log);
    Frames(1.5);
    const bool cleared = screen->GetPresentTab() == MenuGameEnd::endTabType::RESULT;
    const std::string line = cleared
                                 ? "MainObject/02. ResultContents/_obResult/_obMainAnimator/_obScore/_lbScore"
                                 : "MainObject/02. ResultContents/_obFailed/_obScore/_lbScore";
    // A clear adds the bonus of the units left on the board to the score.
    const std::string shown = LabelText(screen->Owner(), line);
    EXPECT_EQ(shown, API::IntToStr(board.Score, true));
    EXPECT_GE(board.Score, scored);
    Shoot(cleared ? "played_result_clear" : "played_result_failed");

    // The server took the result of the longer game as it was played.
    EXPECT_EQ(Held("SELECT results FROM room"), 1);
    EXPECT_EQ(Held("SELECT COUNT(*) FROM audit"), 0);
    if (cleared) {
        EXPECT_EQ(
            Held("SELECT stage FROM progress WHERE account_id = (SELECT id FROM account WHERE is_bot = 0)"),
            2);
    }
    EXPECT_EQ(Logged(log).find("is not a text"), std::string::npos) << "the clear banner has its text";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayedStageTest,
                         ::testing::Values(endLanguageType::ENG, endLanguageType::KOR), [](const auto& info) {
                             return info.param == endLanguageType::KOR ? "Korean" : "English";
                         });

}  // namespace
}  // namespace game::scene_tests
