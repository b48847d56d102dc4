// A whole login, a stage started and its result sent against the local game server on an
// ephemeral port, through the real transport, builders and reply handlers, with scene and menu
// doubles standing in for the screens; afterwards the player state equals what the server holds.
#include <gtest/gtest.h>

#include <memory>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "data/mine/MineSeatServices.h"
#include "engine/app/Application.h"
#include "net/comm/CommandAddress.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/net/reception/handlers/HandlerFixture.h"
#include "tests/server/LocalServerFixture.h"
#include "tests/support/FramesUntil.h"

namespace game::handler_tests {
namespace {

// Wires one client and one server together in the test process. The phase hooks drive the client's
// polling and updates each frame, the server answers from an in-memory database, and the screen
// hooks take the place of the lobby and the room. Tests act through Transmission, run frames until
// Idle, then compare Mine with what SQL reads from the server.
class LocalServerRoundTripTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        Server::ResetForTests();
        auto& app = engine::Application::Main();
        // Without these hooks no frame would poll the HTTP client or update the reception and the
        // transport, and FramesUntil would wait for answers that are never taken in.
        app.AddPhaseHook(engine::FramePhase::HttpPoll, [] { engine::HttpClient::Instance().Poll(); });
        app.AddPhaseHook(engine::FramePhase::Updates, [] {
            if (Main::Hooks().ReceptionUpdate) Main::Hooks().ReceptionUpdate();
            if (Main::Hooks().CommUpdate) Main::Hooks().CommUpdate();
        });

        server::LocalServerConfig config;
        // Port 0 lets the system pick a free port, so the command address can be read only once
        // Start has succeeded.
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = server::test::TinyPack();
        // The server keeps a pointer to the fixture's clock, so time on its side moves only when a
        // test advances it.
        config.clock = &clock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        config.logSink = [](server::LogLevel, std::string_view) {};
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_ID", "E2E0PLAYER00000000000000000000A1", true);  // as a device id reads

        seat = std::make_unique<GameSeat>(0, 5, 5);
        seat->Initialize();
        seat->SetMonster(&monster);
        // The board and the monster must exist before the services are attached to them, and both
        // are then given the same services object.
        services.Attach(seat->Board.get(), &monster);
        seat->Board->SetServices(&services);
        monster.SetServices(&services);

        // The lobby switches to the room a frame later, as a scene switch does; the room binds
        // its seat and lets the held replies go on.
        ScreenHooks& hooks = ScreenHooks::Main();
        // This lambda is a coroutine: its captured this lives in the closure and not in the
        // coroutine's frame. The hook must therefore stay in place until the one-frame wait is
        // over.
        hooks.SceneLobby_OnRequestRoom = [this](Scene&, JsonNode) -> engine::Routine {
            co_await engine::WaitFrames{1};
            Scene::ResetForTests();
            Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
            // The seat is bound before the hold is lifted, because the held replies fill the board
            // and the monster behind that seat as soon as they run.
            Mine::Instance()->BindSeat({seat.get()});
            Main::UnsetFlag(Main::HOLD_PACKET);
        };
        hooks.SceneRoom_OnServerGameState = [this](Scene&, end_COMMAND_STOC_GAME_STATE state, int param) {
            seat->OnServerGameState(state, param);
        };
        // The entry is copied because the test reads it long after this call has returned.
        hooks.SceneRoomPrivate_OnGameEnd = [this](Scene&, const JsonNode& entry) { result = entry.Copy(); };
    }
    void TearDown() override {
        // Mine still refers to the seat bound by the lobby hook, so the room information is reset
        // before the seat is destroyed.
        if (Mine* mine = Mine::Existing()) mine->ResetRoomInformation();
        seat.reset();
        localServer.reset();
        engine::HttpClient::ResetForTests();
        Server::ResetForTests();
        HandlerTest::TearDown();
    }

    // The client's log, for a failure message.
    [[nodiscard]] std::string Logged() const {
        std::string text;
        for (const engine::LogRecord& record : log.Records()) text += record.text.substr(0, 300) + "\n";
        return text;
    }
    // Answered is not enough: an exchange whose entries still wait in the queue stays registered
    // and keeps this false.
    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }

    // Reads the first column of the first row. No row gives -1, so a missing record shows up as a
    // mismatch against any count that is zero or more.
    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }

    void ExpectPlayerStateAsTheServerHoldsIt() {
        const Mine* mine = Mine::Instance();
        EXPECT_EQ(static_cast<int>(mine->Property.Coin), Held("SELECT coin FROM wallet"));
        EXPECT_EQ(static_cast<int>(mine->Property.Diamond), Held("SELECT diamond FROM wallet"));
        EXPECT_EQ(static_cast<int>(mine->Property.RedStar), Held("SELECT red_star FROM wallet"));
        EXPECT_EQ(static_cast<int>(mine->Property.Cloud), Held("SELECT cloud FROM stamina"));
        EXPECT_EQ(mine->Information.Stage, Held("SELECT stage FROM progress"));
        EXPECT_EQ(mine->Information.World, Held("SELECT world FROM progress"));
        // Walks the client's items and looks each one up on the server. An item the client counts
        // as 3 with no row behind it compares 3 with -1 and fails under its own name.
        for (const auto& [item, count] : mine->Item)
            EXPECT_EQ(static_cast<int>(count.Count), Held("SELECT count FROM item WHERE item_index = " +
                                                          std::to_string(static_cast<int>(item))))
                << EnumText::Name(item);
    }

    // Declared ahead of the server that holds its address, so it is destroyed after it.
    server::ManualClock clock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
    MineSeatServices services;
    GameMonster monster;
    std::unique_ptr<GameSeat> seat;
    // Null until the game end hook fills it, which is what the test waits for.
    engine::OrderedJson result;
};

TEST_F(LocalServerRoundTripTest, ALoginAStageAndItsResultLeaveThePlayerStateAsTheServerHoldsIt) {
    // Login from the title.
    Present("SceneTitle", endSceneType::TITLE);
    ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
    // Both conditions are needed: the flag can be set by one entry while others of the same reply
    // are still to run, and the state is compared right afterwards.
    ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << Logged();
    EXPECT_TRUE(Has("SceneTitle.OnLogined"));
    EXPECT_FALSE(Main::GetSetting("LOGIN_KEY", true).empty());
    ExpectPlayerStateAsTheServerHoldsIt();
    const int stage = Mine::Instance()->Information.Stage;
    ASSERT_GT(stage, 0);
    // Taken before the stage starts, so the cost can be checked as a difference. With 5 clouds and
    // a UsedCloud of 1, the client must show 4 afterwards.
    const int cloudsBefore = static_cast<int>(Mine::Instance()->Property.Cloud);

    // The stage start popup asks for the player's stage from the lobby.
    Scene::ResetForTests();
    Present("SceneLobby", endSceneType::LOBBY);
    // The reply makes the lobby hook run. It presents the room a frame later, binds the seat and
    // lifts the hold, and only then do the stage entries reach the monster.
    Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType::ROOM_REQUEST_TYPE_NEW, stage, {}, {});
    ASSERT_TRUE(FramesUntil([&] { return monster.StageIndex == stage && Idle(); }));
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
    GameBoard& board = *seat->Board;
    EXPECT_TRUE(board.IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED));
    EXPECT_GT(static_cast<int>(board.GivenTurn), 0);
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Cloud),
              cloudsBefore - Mine::Instance()->Room.UsedCloud);
    ExpectPlayerStateAsTheServerHoldsIt();

    // The game is won in five turns; the result routine sends it a second later.
    for (int i = 0; i < monster.TotalHurdleCount; ++i)
        if (monster.Hurdle[i].Priority == endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN)
            monster.Hurdle[i].Complete = true;
    // The three turn values have to agree: with a TotalTurn of 20, 5 turns are used and 15 are
    // left as ClearTurn.
    board.Turn = 5;
    board.ProcessInformation.UseTurn = 5;
    board.ClearTurn = static_cast<int>(board.TotalTurn) - 5;
    // The server's clock stands still by itself, so without this step the stage would start and
    // end at the same instant.
    clock.Advance(30'000);
    ASSERT_TRUE(Transmission::StartGameResult(endGameOverReason::GAME_OVER_TURN, {}, {}));
    ASSERT_TRUE(FramesUntil([&] { return !result.is_null() && Idle(); }));
    const JsonNode entry(result, "GAME_RESULT");
    EXPECT_TRUE(entry.GetBool("Clear")) << result.dump();
    EXPECT_GE(entry.GetInt("StageStar"), 1);
    // One clear in the server's record shows that the result was counted, and counted once.
    EXPECT_EQ(Held("SELECT clears FROM stage_record WHERE stage = " + std::to_string(stage)), 1);
    // The stage played was the player's current one, so winning it moves progress by one: from
    // stage 3 the client must now show 4.
    EXPECT_EQ(Mine::Instance()->Information.Stage, stage + 1) << "the frontier moved on";
    EXPECT_EQ(Mine::Instance()->GetClearRecord(stage).Star,
              Held("SELECT best_star FROM stage_record WHERE stage = " + std::to_string(stage)));
    ExpectPlayerStateAsTheServerHoldsIt();
}

}  // namespace
}  // namespace game::handler_tests
