// The player state against a real board in a test room: the seat binding, swipes, the stage
// data, the board's player-state services, the local scorer's seat, the item-use transaction
// with the server's answer, its failure, and an answer that comes after the room, and the use
// of an equipped card.
#include <gtest/gtest.h>

#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "data/mine/MineSeatServices.h"
#include "data/tutorial/Tutorial.h"
#include "engine/app/Application.h"
#include "tests/board/HeadlessGame.h"
#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

using I = endItemIndex;
using S = endBoardState;

// The room's forwarding as the room scene installs it: the player state's part, plus a record
// of the dialogs the board asks for.
class RoomServices : public MineSeatServices {
  public:
    // Dialog types in the order the board asked for them, so a test can check both which dialogs
    // came and how many.
    std::vector<int> confirms;
    void ShowConfirm(int type) { confirms.push_back(type); }

  protected:
    // The base call keeps the player state's own connections; leaving it out would record dialogs
    // but cut the board off from `mine`. The extra connection goes into the same `into` set, so it
    // is held together with the others.
    void Listen(BoardEvents& events, Connections& into) override {
        MineSeatServices::Listen(events, into);
        into += events.ConfirmAsked.Connect(this, &RoomServices::ShowConfirm);
    }
};

class RoomTest : public DataTest {
  protected:
    // The board gets its services before the seat is initialized. The room-open reply has to come
    // before OnEnterRoom, because binding picks the seat by the index that the reply stores.
    void SetUp() override {
        DataTest::SetUp();
        RecordHooks();
        ConnectDataServices();
        seat = std::make_unique<GameSeat>(0, 5, 5);
        services.Attach(seat->Board.get(), nullptr);
        seat->Board->SetServices(&services);
        seat->Initialize();
        mine->SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
        mine->ApplyRoomOpen(Reply(R"({"MySeatIndex": 0, "MyStandardRoomTier": 2, "MyAffectedRoomTierType": 1,
                                      "UsedCloud": 1})"));
        // The tests read mine->Seat and mine->Board right after SetUp, without running a frame, so
        // the routine must have bound the seat by the time StartRoutine returns.
        mine->StartRoutine(mine->OnEnterRoom({seat.get()}), "OnEnterRoom");
    }
    // Takes the room apart from the outside in: the player state lets go of the seat, the board
    // lets go of the services, and then the seat is destroyed. The check is needed because one
    // test destroys the seat itself.
    void TearDown() override {
        mine->ResetRoomInformation();
        if (seat) seat->Board->SetServices(nullptr);
        seat.reset();
        DataTest::TearDown();
    }

    GameBoard& Board() { return *seat->Board; }

    // Lays a stage as the stage-start reply does and lets the start screens pass.
    void StartStage(const std::string& design, int limit = 20) {
        // One reply feeds both the board and the player state, so the two agree. ClearLimit
        // becomes the number of turns, and ClearType 0 selects the clear type that is limited by
        // turns.
        const engine::OrderedJson reply = {
            {"StageIndex", 12}, {"ClearType", 0},   {"ClearLimit", limit},    {"TryCount", 2},
            {"RandomKey", 777}, {"StartBase", 100}, {"StarScore", "0 20 45"}, {"LevelDesign", design}};
        Board().ApplyLevelDesign(design);
        Board().OnReceiveBoard(nlohmann::json(reply));
        services.MineOnReceiveStage(reply);
        // Start items go on after the stage data and before the server's READY and START.
        Board().ApplyStartItems();
        Board().OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
        Board().OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
        // No start screens run in this test room, so their flags are set by hand. The board must
        // then reach IDLE within two frames, the state from which the tests request their items
        // and cards.
        Board().SetFlag(endBoardFlag::SHOWED_CONDITION | endBoardFlag::SHOWED_READY_GO |
                        endBoardFlag::SHOWED_TUTORIAL);
        Frames(2);
        // ASSERT_EQ needs a function that returns void, and a failure leaves this helper, not the
        // test that called it.
        ASSERT_EQ(Board().GetState(), S::IDLE);
    }
    // The board is updated by hand after each engine frame of a sixtieth of a second, so 60 frames
    // make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Application::Main().RunFrame(1.0 / 60);
            Board().OnUpdate();
        }
    }
    // The element map is renewed first, because the cells are read from it and not from the units
    // themselves. The bounds match the 5 by 5 seat made in SetUp.
    int NumberUnits() {
        Board().RenewElementMap(true);
        int count = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                count += GameBoard::IsDropBoardUnit(Board().ElementMap[x][y].Unit, false);
        return count;
    }
    // One use as the room runs it: board request, start effect, command.
    void BeginUse(I item) {
        // Leaves the board in HOLDING with the command sent. Two things are then still due, the
        // server's answer and the end of the effect, and the calling test chooses their order.
        ASSERT_TRUE(mine->RequestItemUse(item));
        EXPECT_EQ(Board().GetState(), S::HOLDING);
        EXPECT_GT(mine->ProcessItemUseStart(item, 0, 0), 0.0f);
        mine->ProcessItemUseRequest(item, 0, 0);
    }
    // An active achievement that counts uses of one item.
    void CountUsesOf(I item) {
        // The target is the item's number written as text, "330" for the spray. The achievement
        // gets its first point when a use is confirmed.
        mine->Information.Stage = 1;
        mine->ParseAchievementList(Reply(R"({"U": {"Type": "USE_ITEM", "Target": ")" +
                                         std::to_string(static_cast<int>(item)) +
                                         R"(", "MaxStar": 1, "Point": [5]}})"));
    }

    // The board keeps a plain pointer to the services. They are declared before the seat, so they
    // would also outlive it if the members were destroyed without TearDown.
    RoomServices services;
    std::unique_ptr<GameSeat> seat;
};

TEST_F(RoomTest, TheRoomBindsThePlayersSeatAndTheStageData) {
    EXPECT_EQ(mine->Seat, seat.get());
    EXPECT_EQ(mine->Board, seat->Board.get());
    EXPECT_EQ(mine->Room.StandardRoomTier, 2);
    // The reply's type 1 reads as MORE_DIFF.
    EXPECT_EQ(mine->Room.AffectedRoomTierType, endRoomTierType::MORE_DIFF);
    EXPECT_EQ(mine->Room.UsedCloud, 1);
    EXPECT_TRUE(seat->IsMine());

    // Uses 17 turns instead of the helper's default of 20, so the value checked below must have
    // come through the reply.
    StartStage(DesignRow(0, "2 . . . ."), 17);
    EXPECT_EQ(static_cast<int>(Board().TotalTurn), 17);
    EXPECT_EQ(static_cast<int>(Board().GivenTurn), 17);
    EXPECT_EQ(static_cast<int>(Board().TryCount), 2);
    EXPECT_EQ(Board().ClearType, endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN);
    EXPECT_TRUE(mine->IsBoardState(S::IDLE));

    // A seat index the room does not have binds nothing.
    mine->ResetRoomInformation();
    // One seat is passed in, so index 3 is out of range. The earlier reset matters: otherwise the
    // old binding could hide the fact that nothing was bound.
    mine->Room.SeatIndex = 3;
    mine->BindSeat({seat.get()});
    EXPECT_EQ(mine->Board, nullptr);
    EXPECT_FALSE(mine->IsBoardState(S::IDLE));
    EXPECT_TRUE(log.Contains("SeatIndex : 3"));
}

TEST_F(RoomTest, SwipesReachTheBoardAndItsTurnsReachTheLocalScorer) {
    StartStage(DesignRow(0, "2 2 . . ."));
    Controller::srdLastTurn swipe;
    swipe.Direction = endDirectionType::LEFT;
    mine->OnTurnGameBoard(swipe);
    // A turn plays over several frames, so this waits until the board is idle again. The limit of
    // 600 frames, ten seconds of game time, keeps a stuck board from hanging the test.
    for (int i = 0; i < 600 && Board().GetState() != S::IDLE; ++i) Frames(1);
    EXPECT_EQ(static_cast<int>(Board().Turn), 1);

    // The local scorer finds the player's seat through the player state.
    srdGameTurnReport report;
    report.TurnScore = 3;
    const int before = Board().Score;
    // The report names no seat. The score rises while the player state holds one and stays the
    // same after the reset, although the seat itself still exists.
    Server::Instance()->OnReceiveGameTurn(report);
    EXPECT_GT(static_cast<int>(Board().Score), before);
    mine->ResetRoomInformation();
    const int after = Board().Score;
    Server::Instance()->OnReceiveGameTurn(report);
    EXPECT_EQ(static_cast<int>(Board().Score), after);
    mine->OnTurnGameBoard(swipe);  // no board: nothing
}

TEST_F(RoomTest, TheBoardsPlayerStateCallsReachThePlayerState) {
    mine->Information.Stage = 1;
    mine->ParseAchievementList(
        Reply(R"({"D": {"Type": "MAKE_DROP", "Target": "102", "MaxStar": 1, "Point": [9]}})"));
    // Index 230 is the easier-star booster, and its strength of 35 is read back below through the
    // board's own booster type.
    mine->AssignPreItems(
        Reply(R"({"TotalPreItem": 1, "PreItem_0": {"Index": 230, "ParamInt": 35, "Count": 1}})"));
    mine->SetItemCount(I::ITEM_INDEX_BOMB, 1, 0, 0, 4);
    Tutorial::SetPhaseIndex(2);

    // The calls go through the interface that the board uses, so the test covers the forwarding
    // and not just the player state behind it.
    BoardServices& board = services;
    // The event carries the target as text, and it has to match the "102" of the achievement for
    // the point to be booked.
    Board().Events().AchievementEarned(BoardAchievement::MAKE_DROP, "102");
    EXPECT_EQ(static_cast<int>(mine->GetCachedAchievementPoint(
                  *mine->GetAchievementElement(endAchievementType::MAKE_DROP, "102"))),
              1);
    // The board has a booster enum of its own. The answers are right only if its values lead to
    // the same items as endItemIndex.
    EXPECT_TRUE(board.IsUsedPreItem(BoardPreItem::ITEM_INDEX_EASIER_STAR));
    EXPECT_FALSE(board.IsUsedPreItem(BoardPreItem::ITEM_INDEX_WITH_STAR));
    EXPECT_EQ(board.GetPreItemParamInt(BoardPreItem::ITEM_INDEX_EASIER_STAR), 35);
    EXPECT_EQ(board.GetItemParamInt(static_cast<int>(I::ITEM_INDEX_BOMB)), 4);
    EXPECT_EQ(board.TutorialPhaseIndex(), 2);
    EXPECT_EQ(board.RoutineHost(), mine);
    Board().Events().PlayStageChosen(44);
    EXPECT_EQ(Stage::GetPlayStageIndex(), 44);
}

TEST_F(RoomTest, AConfirmedUseIsBookedAndASecondUseKeepsTheItemsStrength) {
    StartStage(DesignRow(0, "2 . . . 4"));
    // Two sprays of strength 3: the number of units must grow by 3 with each confirmed use, to 6
    // in all, and the stock must end at 0.
    mine->SetItemCount(I::ITEM_INDEX_SPRAY, 2, 0, 0, 3);  // sprays three units
    CountUsesOf(I::ITEM_INDEX_SPRAY);
    const int units = NumberUnits();

    BeginUse(I::ITEM_INDEX_SPRAY);
    EXPECT_EQ(calls.back(), "ITEM_USE 330 0,0");
    // The answer, not the request, changes things: it adds the units, takes one from the stock,
    // raises the use count, earns the achievement point and refreshes the slots.
    mine->ProcessItemUseFeedBack(I::ITEM_INDEX_SPRAY, 0, 0, true);  // the server's answer
    EXPECT_EQ(NumberUnits(), units + 3);
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_SPRAY)), 1);
    EXPECT_EQ(mine->GetItemUseCount(I::ITEM_INDEX_SPRAY), 1);
    // Booking the use writes the item's record again. If the strength were lost there, the second
    // use would not add three units.
    EXPECT_EQ(mine->GetItemParamInt(I::ITEM_INDEX_SPRAY), 3);
    EXPECT_TRUE(static_cast<bool>(Board().ProcessInformation.ItemUsed));
    EXPECT_TRUE(Called("UpdateItemSlot blind"));
    EXPECT_EQ(static_cast<int>(mine->GetCachedAchievementPoint(mine->AchievementTable[0])), 1);
    EXPECT_EQ(Board().GetState(), S::HOLDING);  // the effect still plays
    // The board is freed once both the answer and the end of the effect have come. Here the end
    // comes last, in the second use the answer does, and neither alone leaves HOLDING.
    mine->ProcessItemUseEnd(I::ITEM_INDEX_SPRAY, 0, 0);
    EXPECT_EQ(Board().GetState(), S::IDLE);

    BeginUse(I::ITEM_INDEX_SPRAY);
    mine->ProcessItemUseEnd(I::ITEM_INDEX_SPRAY, 0, 0);  // this time the effect ends first
    EXPECT_EQ(Board().GetState(), S::HOLDING);
    mine->ProcessItemUseFeedBack(I::ITEM_INDEX_SPRAY, 0, 0, true);
    EXPECT_EQ(NumberUnits(), units + 6);
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_SPRAY)), 0);
    EXPECT_EQ(mine->GetItemUseCount(I::ITEM_INDEX_SPRAY), 2);
    EXPECT_EQ(Board().GetState(), S::IDLE);
}

TEST_F(RoomTest, AFailedCommandFreesTheBoardAndChangesNothing) {
    StartStage(DesignRow(0, "2 . . . 4"));
    mine->SetItemCount(I::ITEM_INDEX_BOMB, 1, 0, 0, 2);
    const int units = NumberUnits();

    BeginUse(I::ITEM_INDEX_BOMB);
    // The failure handler was captured when the command was sent. It takes the item number and
    // returns a routine, which the test starts on the player state below.
    ASSERT_TRUE(itemUseFailure);
    // The effect has ended but the command is still open, so the board keeps holding. The failure
    // then takes the place of the answer and frees it.
    mine->ProcessItemUseEnd(I::ITEM_INDEX_BOMB, 0, 0);
    EXPECT_EQ(Board().GetState(), S::HOLDING);
    mine->StartRoutine(itemUseFailure(std::any(static_cast<int>(I::ITEM_INDEX_BOMB))), "ItemUseFailed");

    EXPECT_EQ(Board().GetState(), S::IDLE);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[오류] 아이템 사용 서버 전송 실패 (Type : ITEM_INDEX_BOMB)"));
    // Nothing was booked at the request, so a failure has nothing to give back: stock, use count
    // and units are as before.
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_BOMB)), 1);
    EXPECT_EQ(mine->GetItemUseCount(I::ITEM_INDEX_BOMB), 0);
    EXPECT_EQ(NumberUnits(), units);
    EXPECT_FALSE(static_cast<bool>(Board().ProcessInformation.ItemUsed));

    // Without a parameter the failure names no item but still frees the board.
    BeginUse(I::ITEM_INDEX_BOMB);
    mine->ProcessItemUseEnd(I::ITEM_INDEX_BOMB, 0, 0);
    mine->ProcessItemUseRequestFailed(std::any());
    EXPECT_TRUE(log.Contains("(Type : ITEM_INDEX_UNKNOWN)"));
    EXPECT_EQ(Board().GetState(), S::IDLE);
}

TEST_F(RoomTest, ARefusedOrCancelledUseNeverReachesTheServer) {
    StartStage(DesignRow(0, "2 . . . 4"));
    // The board itself refuses the restore and asks for dialog 14, which the services record.
    EXPECT_FALSE(mine->RequestItemUse(I::ITEM_INDEX_RESTORE));  // nothing to take back
    EXPECT_EQ(services.confirms, (std::vector<int>{14}));

    ASSERT_TRUE(mine->RequestItemUse(I::ITEM_INDEX_REMIX));
    // An accepted request has put the board on hold, so a cancel has to release it. The command
    // belongs to ProcessItemUseRequest, which is not reached here.
    mine->ProcessItemCancel(I::ITEM_INDEX_REMIX);
    EXPECT_EQ(Board().GetState(), S::IDLE);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RoomTest, AnAnswerAfterTheRoomIsGoneChangesNothing) {
    StartStage(DesignRow(0, "2 . . . 4"));
    mine->SetItemCount(I::ITEM_INDEX_SPRAY, 2, 0, 0, 3);
    BeginUse(I::ITEM_INDEX_SPRAY);

    // The player left: the room scene detached its seat and is destroyed.
    mine->ResetRoomInformation();
    seat->Board->SetServices(nullptr);
    seat.reset();
    mine->SceneInformation.SceneType = endSceneType::LOBBY;
    // BeginUse already recorded its command, so the list is emptied to show that the late calls
    // add nothing.
    calls.clear();

    // The answer, the end of the effect and the failure all arrive without a board. The stock
    // stays at 2 because a use is not booked unless there is a board to apply it to.
    mine->ProcessItemUseFeedBack(I::ITEM_INDEX_SPRAY, 0, 0, true);
    mine->ProcessItemUseEnd(I::ITEM_INDEX_SPRAY, 0, 0);
    mine->ProcessItemUseRequestFailed(std::any(330));
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_SPRAY)), 2);
    EXPECT_EQ(mine->GetItemUseCount(I::ITEM_INDEX_SPRAY), 0);
    // New requests stop as well: the request is refused, the start returns 0 instead of a positive
    // value, and no command goes out.
    EXPECT_FALSE(mine->RequestItemUse(I::ITEM_INDEX_SPRAY));
    EXPECT_EQ(mine->ProcessItemUseStart(I::ITEM_INDEX_SPRAY, 0, 0), 0.0f);
    mine->ProcessItemUseRequest(I::ITEM_INDEX_SPRAY, 0, 0);
    EXPECT_TRUE(calls.empty());
}

// Adds an equipped card to the test room and records the card command, so that a card use can be
// followed from the request to the answer.
class CardUseTest : public RoomTest {
  protected:
    void SetUp() override {
        // The base setup runs first because it installs the recorded hooks; the card hook set
        // afterwards stays in place.
        RoomTest::SetUp();
        DataHooks::Main().Func_COMMAND_CTOS_CARD_USE = [this](int slot, const cldCardElement& card, int x,
                                                              int y) {
            calls.push_back("CARD_USE " + std::to_string(slot) + " " + std::to_string(card.Index) + " " +
                            std::to_string(x) + "," + std::to_string(y));
        };
        // "Equipment1" holds card 9 and is read back as slot 0, so slots count from zero. The
        // card's action is TURN_ADD with 3, which the tests see as three more turns.
        mine->ParseMineCard(Reply(R"({"MaxEquipment": 3, "Equipment1": 9,
                                      "Card": {"9": {"t": 4, "g": 2, "l": 3, "a": "TURN_ADD", "ax": 3}}})"));
        // Keeps a copy of the equipped card for the tests to pass on. A failure here skips the
        // test body.
        ASSERT_TRUE(mine->GetEquipSlotCardInformation(0, card));
    }
    cldCardElement card;
};

TEST_F(CardUseTest, AnAnsweredCardUseAppliesTheCardOnce) {
    StartStage(DesignRow(0, "2 . . . 4"), 20);
    ASSERT_TRUE(mine->RequestCardUse(0, card));
    EXPECT_EQ(Board().GetState(), S::HOLDING);
    EXPECT_GT(mine->ProcessCardUseStart(0, card, 2, 3), 0.0f);
    mine->ProcessCardUseRequest(0, card, 2, 3);
    EXPECT_EQ(calls.back(), "CARD_USE 0 9 2,3");
    EXPECT_EQ(static_cast<int>(Board().TotalTurn), 20) << "nothing happens before the answer";

    // The answer names the card by its number, 9, and the player state looks the card up. TURN_ADD
    // then raises the 20 turns to 23.
    mine->ProcessCardUseFeedBack(0, 9, 2, 3);
    EXPECT_EQ(static_cast<int>(Board().TotalTurn), 23);
    EXPECT_TRUE(static_cast<bool>(Board().ProcessInformation.CardUsed));
    // The log prints the card's "t" value, 4, and not its number 9.
    EXPECT_TRUE(log.Contains("[안내] 카드 사용 수신 (Slot 0, Card 4)"));
    mine->ProcessCardUseEnd(0, card, 2, 3);
    EXPECT_EQ(Board().GetState(), S::IDLE);

    // An answer repeated, or naming a card the player does not own, applies nothing.
    mine->ProcessCardUseFeedBack(0, 9, 2, 3);
    mine->ProcessCardUseFeedBack(0, 77, 2, 3);
    EXPECT_EQ(static_cast<int>(Board().TotalTurn), 23);
    EXPECT_TRUE(log.Contains("Slot : 0, Card : 77"));
}

TEST_F(CardUseTest, ACancelledUseOrOneWithoutABoardSendsNothing) {
    StartStage(DesignRow(0, "2 . . . 4"), 20);
    ASSERT_TRUE(mine->RequestCardUse(0, card));
    // The cancel frees the board before any command is sent.
    mine->ProcessCardCancel(0, card);
    EXPECT_EQ(Board().GetState(), S::IDLE);

    // Unbinds the player state but leaves the fixture's seat alive, so the board can still be read
    // below to show that its turns and its CardUsed mark did not change.
    mine->ResetRoomInformation();
    EXPECT_FALSE(mine->RequestCardUse(0, card));
    EXPECT_EQ(mine->ProcessCardUseStart(0, card, 2, 3), 0.0f);
    mine->ProcessCardUseRequest(0, card, 2, 3);
    mine->ProcessCardUseFeedBack(0, 9, 2, 3);
    mine->ProcessCardUseEnd(0, card, 2, 3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(static_cast<int>(Board().TotalTurn), 20);
    EXPECT_FALSE(static_cast<bool>(Board().ProcessInformation.CardUsed));
}

}  // namespace
}  // namespace game::test
