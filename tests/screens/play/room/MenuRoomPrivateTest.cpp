// The in-game display in the real room: what a stage shows (turns, goals, gauge, score), the
// item slots and their clicks by state, the blinds and the description panel, the goal stamps,
// the safe-area layout, the quest strip's size and the boss caption.

#include "engine/log/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "tests/screens/play/room/RoomDisplayTest.h"

namespace game::play_tests {
namespace {

using I = endItemIndex;
using Blind = RoomDisplay::endBlindType;

class MenuRoomPrivateTest : public RoomDisplayTest {
  protected:
    // Stage 30 brings no tutorial steps and the goal popup is closed before this returns, so
    // neither holds back the clicks that follow. The result is null when the room could not be
    // entered, hence the assertion after each call.
    MenuRoomPrivate* Play() { return PlayStageWithoutSteps(); }
    static std::string LabelText(const Menu& menu, std::string_view path) {
        engine::GameObject* object = At(menu, path);
        auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    static std::string SpriteName(const Menu& menu, std::string_view path) {
        engine::GameObject* object = At(menu, path);
        auto* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
        return sprite ? sprite->SpriteName() : "<none>";
    }
    // Object names count from 1 while ItemSlot() on the display counts from 0: Slot(3) and
    // ItemSlot(2) are the same place.
    static std::string Slot(int n) {
        return "03. BottomPanel/_obItem/MenuItem_Item_Slot_" + std::to_string(n);
    }
};

TEST_F(MenuRoomPrivateTest, AStageShowsItsTurnsGoalsGaugeAndScoreOnTheDisplay) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(room->MenuRoomPrivateInstance.Get(), display);
    EXPECT_TRUE(display->GetActive());
    // The board writes its turns into the display's counter; the unit layer's stand-in is off.
    EXPECT_EQ(Board().AssetInformation.Asset.Turn, At(*display, "02. TopPanel/_spTurnBG/_lbTurnValue"));
    EXPECT_FALSE(LabelText(*display, "02. TopPanel/_spTurnBG/_lbTurnValue").empty());
    EXPECT_FALSE(room->Owner()->Find("03. Unit/01. Camera/02. TopPanel")->ActiveSelf());
    // The one main goal is laid out; the other two places stay empty.
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        // Shown also asks the parents, so a goal place under a hidden panel would count as hidden.
        // Index 0 maps to _obSlot1, the only one expected to be on.
        EXPECT_EQ(Shown(*display, "02. TopPanel/_obMission/_obSlot" + std::to_string(slot + 1)), slot == 0);
        ASSERT_NE(display->TargetSlotWidget(slot), nullptr);
    }
    EXPECT_NE(display->TargetSlotWidget(0)
                  ->Owner()
                  ->Find("_spIcon")
                  ->GetComponent<engine::UISprite>()
                  ->SpriteName(),
              PrefabSlotTarget::CLOSED_ICON);
    // The gauge eases to the full share of turns left.
    Advance(1.0);
    EXPECT_FLOAT_EQ(display->GetComponents().Score.ScoreGauge->FillAmount(), 1.0f);
    EXPECT_EQ(LabelText(*display, "01. Board/_lbScore"), "0");
    // Five digits are enough to show the grouping: 12500 has to come out as "12,500", while 0
    // stays a bare "0".
    display->OnUpdateScore(12500);
    EXPECT_EQ(LabelText(*display, "01. Board/_lbScore"), "12,500");
}

// One state of an item slot: what the player owns, the player's stage against the item's use
// stage, and the look that must follow. The lock depends on the stages alone; the text and its
// font size depend on the count alone.
struct SlotCase {
    const char* name;
    int count;
    int playerStage;
    int useStage;
    const char* text;
    int fontSize;
    bool locked;
};

class ItemSlots : public MenuRoomPrivateTest, public ::testing::WithParamInterface<SlotCase> {};

// Each case builds a fresh room, then changes the item data under a display that is already
// standing, so it checks the refresh and not just the first layout.
TEST_P(ItemSlots, ShowTheCountOrAPlusAndLockBelowTheUseStage) {
    const SlotCase& c = GetParam();
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    // The case's use stage goes in through the "s" field. This, the player's stage and the count
    // must all be set before OnChangeItem, which is the call expected to bring the slot up to
    // date.
    Item::Instance()->ParseAdditionalProperties(engine::OrderedJson::parse(
        R"({"ti": 1, "0": {"i": 320, "p": 0, "s": )" + std::to_string(c.useStage) + "}}"));
    Mine* mine = Mine::Instance();
    // Play() has already written 30 here, so the case's own stage has to come after it.
    mine->Information.Stage = c.playerStage;
    mine->SetItemCount(I::ITEM_INDEX_REMIX, c.count, 0, 0, 0);
    mine->OnChangeItem(false);  // as the item replies do
    engine::GameObject* slot = At(*display, Slot(3));
    ASSERT_NE(slot, nullptr);
    auto* count = slot->Find("_spGauge/_lbCount")->GetComponent<engine::UILabel>();
    // The count is written even on a locked slot, whose gauge is hidden: the last case still
    // expects "1" at size 22.
    EXPECT_EQ(count->Text(), c.text);
    EXPECT_EQ(count->FontSize(), c.fontSize);
    EXPECT_EQ(slot->Find("_spLock")->ActiveSelf(), c.locked);
    EXPECT_EQ(slot->Find("_spGauge")->ActiveSelf(), !c.locked);
    // With its touch area off, a locked slot takes no touches at all, and the gauge gives way to
    // the lock.
    EXPECT_EQ(slot->GetComponent<engine::UITouchArea>()->Enabled(), !c.locked);
    const engine::Color icon = slot->Find("_spIcon")->GetComponent<engine::UISprite>()->GetColor();
    EXPECT_EQ(icon, c.locked ? MenuRoomPrivate::LOCKED_ICON_COLOR : MenuRoomPrivate::DEFAULT_COLOR);
    EXPECT_EQ(display->ItemSlot(2).IsEnable, !c.locked);
}

// Zero and a negative count both read "+" in the larger size. The bound is inclusive: stage 12
// with use stage 12 is open, stage 11 is locked. The names become test name suffixes, so they must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Counts, ItemSlots,
                         ::testing::Values(SlotCase{"None", 0, 30, 0, "+", 43, false},
                                           SlotCase{"Negative", -1, 30, 0, "+", 43, false},
                                           SlotCase{"Some", 3, 30, 0, "3", 22, false},
                                           SlotCase{"AtTheUseStage", 1, 12, 12, "1", 22, false},
                                           SlotCase{"BelowTheUseStage", 1, 11, 12, "1", 22, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuRoomPrivateTest, AnItemClickOpensTheShopWithoutTheItemAndAimsWithIt) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    // A click during a running turn is dropped, so the board has to come to rest first.
    ASSERT_TRUE(UntilIdle());
    Mine* mine = Mine::Instance();
    mine->SetItemCount(I::ITEM_INDEX_BOMB, 0, 0, 0, 0);
    ASSERT_TRUE(Click(At(*display, Slot(6))));
    RunFrames(1);
    EXPECT_EQ(shopItems, std::vector<I>{I::ITEM_INDEX_BOMB});
    EXPECT_FALSE(display->IsActiveBlind());

    // Owning the item changes the path of the same click: it raises the ITEM blind with the item's
    // description over the board, where a count of zero went to the shop and raised no blind.
    mine->SetItemCount(I::ITEM_INDEX_BOMB, 2, 0, 0, 0);
    ASSERT_TRUE(Click(At(*display, Slot(6))));
    RunFrames(1);
    EXPECT_TRUE(display->IsActiveBlind());
    EXPECT_EQ(display->TypeActiveBlind(), Blind::ITEM);
    EXPECT_TRUE(MenuRoomPrivate::Is_Active_Blind());
    EXPECT_TRUE(Shown(*display, "01. Board/_spBlindBG"));
    EXPECT_TRUE(Shown(*display, "01. Board/_wgMessage"));
    EXPECT_EQ(LabelText(*display, "01. Board/_wgMessage/_lbMessage"),
              Item::Instance()->GetDescUse(Item::ITEM_INFORMATION().at(I::ITEM_INDEX_BOMB).ProductID));
    EXPECT_TRUE(At(*display, Slot(6) + "/_spCheck")->ActiveSelf()) << "the item in use is marked";
    EXPECT_EQ(display->GetComponents().Board.SpriteFrame->GetColor(), MenuRoomPrivate::DISABLE_COLOR);

    // CLOSE_DESC cancels the aimed item and puts everything back.
    ASSERT_TRUE(Click(At(*display, "01. Board/_wgMessage/_btCloseDesc")));
    RunFrames(1);
    EXPECT_FALSE(display->IsActiveBlind());
    EXPECT_FALSE(Shown(*display, "01. Board/_wgMessage"));
    EXPECT_FALSE(Shown(*display, "01. Board/_spBlindBG"));
    EXPECT_EQ(display->GetComponents().Board.SpriteFrame->GetColor(), MenuRoomPrivate::DEFAULT_COLOR);
    EXPECT_FALSE(room->UnitSelectingData.IsSelecting);
}

// The count of zero makes a click that gets through visible, since it would add an entry to
// shopItems.
TEST_F(MenuRoomPrivateTest, ItemClicksAreDroppedUnderAForeignBlindABusyBoardOrFromTheTutorial) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(UntilIdle());
    Mine::Instance()->SetItemCount(I::ITEM_INDEX_SPRAY, 0, 0, 0, 0);
    display->OnClickItem(I::ITEM_INDEX_SPRAY, true);
    // Each blind is lowered before the next one goes up, so every dropped click is put down to one
    // cause.
    for (Blind blind : {Blind::CARD, Blind::DRAG}) {
        display->SetActiveBlind(true, blind, -1, 0.5f);
        display->OnClickItem(I::ITEM_INDEX_SPRAY, false);
        display->SetActiveBlind(false, blind, -1, 0.5f);
    }
    Board().SetState(endBoardState::PROCESS_TURN, false);
    display->OnClickItem(I::ITEM_INDEX_SPRAY, false);
    // One check covers four clicks: from the tutorial, under CARD, under DRAG and on the busy
    // board.
    EXPECT_TRUE(shopItems.empty());
    Board().SetState(endBoardState::IDLE, false);
    // This proves that the earlier clicks were refused for their state, and the size of exactly 1
    // that none of them was kept for later.
    display->OnClickItem(I::ITEM_INDEX_SPRAY, false);
    EXPECT_EQ(shopItems.size(), 1u) << "the same click in a state that allows it";
}

TEST_F(MenuRoomPrivateTest, StampsOutsideTheThreeSlotsChangeNothing) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    // Stamping place 0 and taking it off again shows that the calls work and leaves every stamp
    // off, so a stamp found below can only come from the indices out of range.
    display->OnClearMainHurdle(0);
    EXPECT_TRUE(display->TargetSlotWidget(0)->Owner()->Find("_spCheckV")->ActiveSelf());
    display->OnActiveClearStamp(0, false);
    EXPECT_FALSE(display->TargetSlotWidget(0)->Owner()->Find("_spCheckV")->ActiveSelf());
    for (int slot : {3, 4, -1}) {
        display->OnActiveClearStamp(slot, true);
        display->OnActiveFailedStamp(slot, true);
    }
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(display->TargetSlotWidget(slot)->Owner()->Find("_spCheckV")->ActiveSelf());
        EXPECT_FALSE(display->TargetSlotWidget(slot)->Owner()->Find("_spCheckX")->ActiveSelf());
    }
}

TEST_F(MenuRoomPrivateTest, TheSafeAreaMovesTheTopPanelAndHalfAsMuchTheBoard) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    engine::GameObject* top = At(*display, "02. TopPanel/_spTopPanel");
    engine::GameObject* board = At(*display, "01. Board");
    const float topY = top->LocalPosition().y;
    const float boardY = board->LocalPosition().y;
    display->LayOutForSafeArea(0.0f);
    EXPECT_EQ(top->LocalPosition().y, topY);
    EXPECT_EQ(board->LocalPosition().y, boardY);
    // An inset of 40 lowers the top panel by 40 and the board by 20, measured from the positions
    // read before any layout call.
    display->LayOutForSafeArea(40.0f);
    EXPECT_FLOAT_EQ(top->LocalPosition().y, topY - 40.0f);
    EXPECT_FLOAT_EQ(board->LocalPosition().y, boardY - 20.0f);
}

TEST_F(MenuRoomPrivateTest, TheQuestStripStaysHiddenAndIsSizedForNoStarGoals) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    display->OnUpdateQuest();
    EXPECT_FALSE(Shown(*display, "04. Quest"));
    EXPECT_EQ(display->GetComponents().Quest.SpriteBG->Height(), MenuRoomPrivate::DEFAULT_QUEST_BG_HEIGHT);
}

TEST_F(MenuRoomPrivateTest, TheBossCaptionCriesWhenTheBossHasNoInterferenceLeft) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    const std::string normal = "03. BottomPanel/_obBoss/_spBossPortraitNormal";
    const std::string crying = "03. BottomPanel/_obBoss/_spBossPortraitCrying";
    display->OnChangeBossCaptionState(1);
    EXPECT_TRUE(Shown(*display, normal));
    EXPECT_FALSE(Shown(*display, crying));
    // The class is set before OnChangeObstacleState, the call that must swap the portraits. State
    // 0 then hides the whole boss object, not just one portrait.
    room->Monster->StageClass = endRoomStageClass::ROOM_STAGE_CLASS_BOSS;
    display->OnChangeObstacleState();
    EXPECT_FALSE(Shown(*display, normal));
    EXPECT_TRUE(Shown(*display, crying));
    display->OnChangeBossCaptionState(0);
    EXPECT_FALSE(Shown(*display, "03. BottomPanel/_obBoss"));
}

TEST_F(MenuRoomPrivateTest, ThePauseButtonOpensThePausePopupForTheStage) {
    MenuRoomPrivate* display = Play();
    ASSERT_NE(display, nullptr);
    // The tap goes in at the button's place on the screen, so an overlay lying above it, such as a
    // tutorial step, would take it instead.
    TapOn(*At(*display, "03. BottomPanel/_btPause"));
    RunFrames(1);
    EXPECT_TRUE(Menu::IsActive(Menu::TypeMenuPause));
}

}  // namespace
}  // namespace game::play_tests
