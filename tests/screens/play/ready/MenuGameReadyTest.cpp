// The stage start popup: its title, goals and limit from the stage table, the booster slots
// (counts, locks, selection, the shop for a booster not owned, the purchase refresh), the room
// request it sends for each choice of boosters, the one-start guard, the no-stamina dialog, the
// request's failure, and the tutorial's booster highlights.

#include <gtest/gtest.h>

#include "core/ads/AdMob.h"
#include "core/media/ResourceManager.h"
#include "engine/ads/AdOverlayView.h"
#include "engine/ads/AdService.h"
#include "engine/objects/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/PrefabClickPrevention.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuLoading.h"
#include "net/comm/CommWWWInstance.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "tests/screens/play/PlayScreenTest.h"

namespace game::play_tests {
namespace {

using Item_ = endItemIndex;
using Request = endRoomRequestType;

// Stage 12: two goals, 25 moves. Stage 13: a boss stage of one goal on a 90 s clock. Stage 14:
// three goals, one of them unsupported. Stage 15: three goals. Stage 16: three goals, the middle one
// without a kind.
constexpr std::string_view kStages = R"({
  "12": {"i": 12, "w": 1, "tn": 25, "p": "0 0", "hm1": "111 107 0 3", "hm2": "321 0 0 6", "t": 0},
  "13": {"i": 13, "w": 1, "c": 1, "ti": 90, "p": "0 0", "hm1": "701 500 0 1", "t": 1},
  "14": {"i": 14, "w": 1, "tn": 30, "p": "0 0", "hm1": "201 7 0 2", "hm2": "101 0 0 8", "hm3": "351 0 0 4", "t": 0},
  "15": {"i": 15, "w": 1, "tn": 30, "p": "0 0", "hm1": "101 0 0 8", "hm2": "121 203 0 2", "hm3": "351 0 0 4", "t": 0},
  "16": {"i": 16, "w": 1, "tn": 30, "p": "0 0", "hm1": "101 0 0 8", "hm2": "0 0 0 0", "hm3": "351 0 0 4", "t": 0}
})";

// Opens the popup over a small stage table and a known stock of stamina and boosters, drives it by
// clicks, and reads the room requests that the base fixture records in `sent`. Most helpers run
// one frame after acting, so a test sees the settled popup. A successful start leaves two things
// behind that outlive the click: the REQUESTED_GAME_START flag and the loading overlay. A test
// that starts again therefore closes the overlay and hides the popup before it shows the popup
// anew.
class MenuGameReadyTest : public PlayScreenTest {
  protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        LoadStages(kStages);
        // Stamina above zero lets a start in the lobby through; the stamina tests set it to 0
        // themselves. Slots 1, 2 and 4 hold the three boosters given here, while slot 3
        // (VARIOUS_DROP) is left unowned for the "+" label and the shop case.
        mine->Property.Cloud = 3;
        mine->Property.CloudMax = 5;
        Own(Item_::ITEM_INDEX_BONUS_TURN, 2);
        Own(Item_::ITEM_INDEX_WITH_STAR, 1);
        Own(Item_::ITEM_INDEX_EASIER_STAR, 4);
        // The scene's loading overlay, as every scene holds one.
        engine::GameObject* camera = MakeCamera("Camera_Loading", 19);
        ResourceManager::Instance()->ClonePrefab("Menu_Loading", camera, true, false);
    }
    static bool Loading() { return Menu::IsActive<MenuLoading>(); }
    void Own(endItemIndex item, int count) { mine->SetItemCount(item, count, 0, 0, 0); }
    MenuGameReady* Open(Menu* opener, int stage) {
        MenuGameReady* popup = MenuGameReady::Show(opener, stage);
        // EXPECT is needed because ASSERT can't be used in a function that returns a value, so a
        // null popup is reported here but still handed to the caller.
        EXPECT_NE(popup, nullptr);
        RunFrames(1);
        return popup;
    }
    static engine::GameObject* Slot(MenuGameReady* popup, int number) { return popup->ItemSlot(number); }
    // Returns void so that ASSERT_TRUE compiles. A failed click leaves just this helper, and the
    // calling test goes on.
    void ClickSlot(MenuGameReady* popup, int number) {
        ASSERT_TRUE(Click(Slot(popup, number)));
        RunFrames(1);
    }
    void ClickStart(MenuGameReady* popup) {
        ASSERT_TRUE(Click(popup->Owner()->Find("04. Content/_btStart")));
        RunFrames(1);
    }
    // Collects the x offsets of the places that are switched on, in slot order. The length of the
    // result is thus the number of goals shown, and a leftover place from an earlier stage appears
    // as an extra entry.
    static std::vector<float> GoalPlaces(MenuGameReady* popup) {
        std::vector<float> places;
        for (const auto& place : popup->Components.TargetSlot)
            if (place->ActiveSelf())
                places.push_back(place->GetComponent<engine::UIAnchor>()->PixelOffset().x);
        return places;
    }
    static std::string Caption(MenuGameReady* popup) {
        return LabelAt(*popup, "04. Content/_obItem/_lbBooster")->Text();
    }
    [[nodiscard]] std::vector<SentRequest> Requests() const {
        std::vector<SentRequest> requests;
        for (const SentRequest& r : sent)
            if (r.command == "ROOM_REQUEST") requests.push_back(r);
        return requests;
    }
};

// Stage 12's first goal, "111 107 0 3", gives the unit icon and the value 3, and "tn": 25 gives
// the turn limit. Stage 13 has "ti": 90 and "t": 1, hence the clock icon, the limit 90 and the
// boss mark.
TEST_F(MenuGameReadyTest, TheTitleGoalsAndLimitComeFromTheStage) {
    MenuGameReady* popup = Open(EnterLobby(), 12);
    EXPECT_EQ(popup->Components.LevelValue->Text(), "12");
    EXPECT_FALSE(popup->Components.BossStage->ActiveSelf());
    EXPECT_EQ(GoalPlaces(popup), (std::vector<float>{-100, 100}));
    auto* first = popup->Components.TargetSlot[0]->GetComponentInChildren<PrefabSlotTarget>();
    EXPECT_EQ(first->IconSprite()->SpriteName(), "Unit_BOARD_UNIT_TYPE_64");
    EXPECT_EQ(first->ValueLabel()->Text(), "3");
    EXPECT_TRUE(popup->Components.TurnTypeIcon->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->Components.TimeTypeIcon->Owner()->ActiveSelf());
    EXPECT_EQ(popup->Components.TurnLimit->Text(), "25");
    EXPECT_EQ(popup->Components.TurnDesc->Text(), Text("TEXT_GAME_READY_TARGET_DESC_TURN_RIGHT"));
    // The header spans caption and number.
    const engine::UiBox group = popup->Components.LevelGroup->WorldBox();
    // One unit of slack on either side allows the group's edge to sit slightly inside the edge of
    // its labels.
    EXPECT_LE(group.minX, popup->Components.LevelText->WorldBox().minX + 1);
    EXPECT_GE(group.maxX, popup->Components.LevelValue->WorldBox().maxX - 1);

    // The next stage lays itself out afresh: one goal in the middle, no stale second goal.
    popup = Open(lobby, 13);
    EXPECT_EQ(GoalPlaces(popup), (std::vector<float>{0}));
    EXPECT_TRUE(popup->Components.BossStage->ActiveSelf());
    EXPECT_TRUE(popup->Components.TimeTypeIcon->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->Components.TurnTypeIcon->Owner()->ActiveSelf());
    EXPECT_EQ(popup->Components.TurnLimit->Text(), "90");
    EXPECT_EQ(popup->Components.TurnDesc->Text(), Text("TEXT_GAME_READY_TARGET_DESC_TIME_RIGHT"));
}

// Every main goal of the stage takes its place by the stage's count of main goals; one the slot
// has no look for (or no kind) shows as an empty slot.
TEST_F(MenuGameReadyTest, GoalsSitByTheStagesCountOfMainGoals) {
    MenuGameReady* popup = Open(EnterLobby(), 15);
    EXPECT_EQ(GoalPlaces(popup), (std::vector<float>{-170, 0, 170}));
    // Captures `popup` by reference, so after each reassignment below it reads the slots of the
    // showing just opened.
    const auto slot = [&](int i) {
        return popup->Components.TargetSlot[i]->GetComponentInChildren<PrefabSlotTarget>();
    };
    popup = Open(lobby, 14);
    // The logged goal is the stage's "201 7 0 2" with its four numbers joined by colons.
    EXPECT_TRUE(log.Contains("[에러] 지원하지 않거나 문제가 있는 클리어 조건 : 201:7:0:2"));
    EXPECT_EQ(GoalPlaces(popup), (std::vector<float>{-170, 0, 170}));
    // The place stays switched on while the icon inside it is switched off. That is why GoalPlaces
    // still reports three entries for a goal without a look.
    EXPECT_FALSE(slot(0)->IconSprite()->Owner()->ActiveSelf()) << "no look: an empty slot";
    EXPECT_EQ(slot(1)->IconSprite()->SpriteName(), "Unit_BOARD_TARGET_COMBINE");
    popup = Open(lobby, 16);
    // The middle goal, "0 0 0 0", keeps its place here and shows an empty slot, unlike in the goal
    // popup of the room, which passes over a goal without a kind.
    EXPECT_EQ(GoalPlaces(popup), (std::vector<float>{-170, 0, 170}));
    EXPECT_FALSE(slot(1)->IconSprite()->Owner()->ActiveSelf());
    EXPECT_TRUE(slot(2)->IconSprite()->Owner()->ActiveSelf());
    // A stage the table does not know shows no goal at all.
    popup = Open(lobby, 99);
    EXPECT_TRUE(GoalPlaces(popup).empty());
}

TEST_F(MenuGameReadyTest, BoosterSlotsShowTheirCountsAndLockBelowTheirUseStage) {
    // Gives item 230, the booster of slot 4, the use stage 40. At stage 12 that slot is locked
    // even though four are owned.
    Item::Instance()->ParseAdditionalProperties(
        nlohmann::ordered_json::parse(R"({"ti": 1, "0": {"i": 230, "p": 0, "s": 40}})"));
    MenuGameReady* popup = Open(EnterLobby(), 12);
    struct Expect {
        int slot;
        const char* count;
        int size;
        bool locked;
    } expects[] = {{1, "2", 22, false}, {2, "1", 22, false}, {3, "+", 43, false}, {4, "4", 22, true}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.slot);
        engine::GameObject* slot = Slot(popup, e.slot);
        auto* count = slot->Find("_spGauge/_lbCount")->GetComponent<engine::UILabel>();
        EXPECT_EQ(count->Text(), e.count);
        EXPECT_EQ(count->FontSize(), e.size);
        EXPECT_EQ(slot->Find("_spLock")->ActiveSelf(), e.locked);
        EXPECT_EQ(slot->Find("_spGauge")->ActiveSelf(), !e.locked);
        EXPECT_EQ(slot->GetComponent<engine::UITouchArea>()->Enabled(), !e.locked);
        // A locked icon is darkened to 70/255, about 0.27, and an open one keeps full brightness;
        // the red channel stands for the shade.
        const float shade = slot->Find("_spIcon")->GetComponent<engine::UISprite>()->GetColor().r;
        EXPECT_NEAR(shade, e.locked ? 70.0f / 255 : 1.0f, 1e-4);
    }
    EXPECT_EQ(Caption(popup), Text("TEXT_GAME_READY_SELECT_ITEM"));
}

// A locked booster takes no tap, and the tap must not fall through to the dim panel behind the
// popup, which would close it; a tap anywhere on the popup's body leaves it open too.
TEST_F(MenuGameReadyTest, TapsOnALockedBoosterOrThePopupsBodyLeaveThePopupOpen) {
    Item::Instance()->ParseAdditionalProperties(
        nlohmann::ordered_json::parse(R"({"ti": 1, "0": {"i": 230, "p": 0, "s": 40}})"));
    MenuGameReady* popup = Open(EnterLobby(), 12);
    ASSERT_TRUE(Slot(popup, 4)->Find("_spLock")->ActiveSelf());
    EXPECT_EQ(LabelAt(*popup, "04. Content/_obItem/MenuItem_Item_Slot_4/_spLock/_lbUnlock")->Text(),
              "Stage 40")
        << "the lock says when the booster can be picked";
    TapOn(*Slot(popup, 4));
    RunFrames(1);
    EXPECT_TRUE(Menu::IsActive<MenuGameReady>()) << "the locked booster's tap closed the popup";
    EXPECT_FALSE(Slot(popup, 4)->Find("_spCheck")->ActiveSelf());
    TapOn(*popup->Owner()->Find("04. Content/_obItem/_lbBooster"));
    RunFrames(1);
    EXPECT_TRUE(Menu::IsActive<MenuGameReady>()) << "a tap on the caption closed the popup";
    // This tap is also the control for the two before it: a popup that no tap could close would
    // pass those checks as well.
    Tap({384, 40});  // the dim panel above the popup still closes it
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive<MenuGameReady>());
}

TEST_F(MenuGameReadyTest, ABoosterClickSelectsOrDeselectsOrOpensTheShopForOneNotOwned) {
    MenuGameReady* popup = Open(EnterLobby(), 12);
    // The first click selects the booster and puts its description in the caption; the second
    // takes it back and restores the general prompt.
    ClickSlot(popup, 2);
    EXPECT_TRUE(Slot(popup, 2)->Find("_spCheck")->ActiveSelf());
    EXPECT_EQ(Caption(popup), Item::Instance()->GetDescSelect("item.210.1"));
    // Without this check the comparison above would also hold if both texts were missing and came
    // back empty.
    EXPECT_FALSE(Caption(popup).empty());
    ClickSlot(popup, 2);
    EXPECT_FALSE(Slot(popup, 2)->Find("_spCheck")->ActiveSelf());
    EXPECT_EQ(Caption(popup), Text("TEXT_GAME_READY_SELECT_ITEM"));
    EXPECT_TRUE(popup->SelectedItems.empty());

    // Slot 3 has a count of 0, so the click is passed on to the shop with that item and leaves the
    // slot unchecked.
    ClickSlot(popup, 3);
    EXPECT_EQ(shopItems, (std::vector<endItemIndex>{Item_::ITEM_INDEX_VARIOUS_DROP}));
    EXPECT_FALSE(Slot(popup, 3)->Find("_spCheck")->ActiveSelf());
}

TEST_F(MenuGameReadyTest, ABoosterBoughtMeanwhileIsSelectedAndTheOthersStaySelected) {
    MenuGameReady* popup = Open(EnterLobby(), 12);
    ClickSlot(popup, 1);
    // The new count has to be in the player's data before CoordinateItems runs, since the popup
    // refreshes its labels from there. The bought booster is added behind the one already chosen,
    // and the caption follows it.
    Own(Item_::ITEM_INDEX_VARIOUS_DROP, 1);
    popup->CoordinateItems(Item_::ITEM_INDEX_VARIOUS_DROP);
    EXPECT_EQ(popup->SelectedItems,
              (std::vector<endItemIndex>{Item_::ITEM_INDEX_BONUS_TURN, Item_::ITEM_INDEX_VARIOUS_DROP}));
    EXPECT_TRUE(Slot(popup, 1)->Find("_spCheck")->ActiveSelf());
    EXPECT_TRUE(Slot(popup, 3)->Find("_spCheck")->ActiveSelf());
    EXPECT_EQ(Slot(popup, 3)->Find("_spGauge/_lbCount")->GetComponent<engine::UILabel>()->Text(), "1");
    EXPECT_EQ(Caption(popup), Item::Instance()->GetDescSelect("item.220.1"));
    // A new showing starts with nothing selected.
    popup = Open(lobby, 12);
    EXPECT_TRUE(popup->SelectedItems.empty());
    EXPECT_FALSE(Slot(popup, 1)->Find("_spCheck")->ActiveSelf());
}

// The clicks are slot numbers and preItems the item numbers they stand for: 1 is 200, 2 is 210, 4
// is 230. Clicking 4, 1, 2 sends 230, 200, 210. With 1, 2, 1 the last click removes 200 and leaves
// 210, and with 3, 1 slot 3 opens the shop and adds nothing, so 200 goes alone.
TEST_F(MenuGameReadyTest, TheRoomRequestCarriesTheStageAndTheBoostersInTheOrderChosen) {
    struct Choice {
        const char* name;
        std::vector<int> clicks;  // booster slots, in order
        std::vector<int> preItems;
    } choices[] = {
        {"none", {}, {}},
        {"one", {4}, {230}},
        {"in order chosen", {4, 1, 2}, {230, 200, 210}},
        {"one taken back", {1, 2, 1}, {210}},
        {"one not owned", {3, 1}, {200}},
    };
    Menu* opener = EnterLobby();
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        // Emptied for each choice, so the count of one request below belongs to this round alone.
        sent.clear();
        MenuGameReady* popup = Open(opener, 15);
        for (int slot : choice.clicks) ClickSlot(popup, slot);
        ClickStart(popup);
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].type, static_cast<int>(Request::ROOM_REQUEST_TYPE_NEW));
        EXPECT_EQ(requests[0].stage, 15);
        EXPECT_EQ(requests[0].preItems, choice.preItems);
        EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
        // The start is still pending at this point. Closing the overlay and hiding the popup lets
        // the next round show it afresh, which clears the start flag.
        MenuLoading::Close();
        popup->SetActive(false, true);  // the scene change closes it
    }
}

TEST_F(MenuGameReadyTest, OneStartPerShowingAndBoosterClicksWaitWhileItIsPending) {
    MenuGameReady* popup = Open(EnterLobby(), 12);
    ClickStart(popup);
    ClickStart(popup);
    // Calls the start directly as well, so the guard is shown to sit in OnStartGame itself and not
    // just in the button's handling.
    popup->OnStartGame();
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(Loading());
    ClickSlot(popup, 1);
    EXPECT_TRUE(popup->SelectedItems.empty()) << "no booster changes while the start is pending";
    // Shown again, the popup may start again.
    MenuLoading::Close();
    popup->SetActive(false, true);
    popup = Open(lobby, 12);
    // Checked before the next click, which shows that the new showing cleared the flag. The total
    // then reaches 2 because `sent` is not emptied in between.
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
    ClickStart(popup);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(MenuGameReadyTest, AFailedRequestGivesTheStartBackAndClosesThePopup) {
    MenuGameReady* popup = Open(EnterLobby(), 12);
    ClickStart(popup);
    ASSERT_EQ(Requests().size(), 1u);
    CommWWWInstance exchange("http://127.0.0.1/cmd_dev/ctos/room_request.kxd");
    // The failure handler is a coroutine, so its result is handed to the popup and frames are run
    // to carry it out. The exchange is a local that stays alive until those frames are over.
    engine::Routine failure = Requests()[0].onFailure(exchange, std::any());
    popup->StartRoutine(std::move(failure));
    RunFrames(2);
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
    EXPECT_FALSE(Menu::IsActive<MenuGameReady>());
}

TEST_F(MenuGameReadyTest, WithoutStaminaTheLobbyAsksToShopAndSendsNothing) {
    mine->Property.Cloud = 0;
    MenuGameReady* popup = Open(EnterLobby(), 12);
    ClickStart(popup);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
    // The dialog is fetched before it is known to be open; the assertion on the next line stops
    // the test before the pointer is used if no dialog was shown.
    auto* dialog = Menu::GetMenu<MenuConfirm>(9, false);
    ASSERT_TRUE(Menu::IsActive<MenuConfirm>());
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING));
    // The popup is recorded as the dialog's opener, which ties the dialog back to the start that
    // was turned down.
    EXPECT_EQ(dialog->OpenEventCaller(), popup);
}

TEST_F(MenuGameReadyTest, ARestartInTheRoomIsSentWithoutAStaminaTestAndWithoutAnAdForAPlayerWithoutStamina) {
    // An interstitial is loaded and due; only the stamina test holds it back.
    engine::Clock::Main().UseManualWallClock(1'800'000'000'000);
    engine::AdSettings settings;
    settings.initDelaySeconds = 0.1;
    settings.loadDelaySeconds = 0.1;
    engine::AdService::Instance().Configure(settings);
    AdMob::Instance()->Initialize(false);
    // Each step needs the one before it: 0.2 s passes the 0.1 s initialisation delay, and 0.3 s
    // after PrepareAd passes the 0.1 s load delay.
    Advance(0.2, 0.05);
    AdMob::Instance()->PrepareAd(endAds::INTERSTITIAL_GAME);
    Advance(0.3, 0.05);
    // Proves that the ad is ready and due. Otherwise the check below that no ad was requested
    // would pass simply because there was none to show.
    ASSERT_TRUE(AdMob::Instance()->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 12));

    mine->Property.Cloud = 0;
    Menu* display = EnterRoom();
    MenuGameReady* popup = Open(display, 12);
    ClickStart(popup);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The same button sends RESTART from the room and NEW from the lobby. With no stamina, the
    // room still sends its request, where the lobby would open the shop dialog.
    EXPECT_EQ(requests[0].type, static_cast<int>(Request::ROOM_REQUEST_TYPE_RESTART));
    EXPECT_FALSE(log.Contains("Admob 광고 보이기 요청 INTERSTITIAL_GAME"));
    EXPECT_TRUE(Loading());
    EXPECT_FLOAT_EQ(Menu::ClickPrevention()->Panel->Alpha(), 0.7f)
        << "the dimming darkens while the room waits";
    MenuLoading::Close();

    // With stamina the due interstitial runs before the restart.
    mine->Property.Cloud = 2;
    // Hides the popup with its pending start, so that showing it again permits a second request.
    popup->SetActive(false, true);
    popup = Open(display, 12);
    ClickStart(popup);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_TRUE(log.Contains("Admob 광고 보이기 요청 INTERSTITIAL_GAME"));
    // The player sees it over the game, counted down to its end, where it closes by itself.
    engine::AdOverlayView::Install();
    RunFrames(1);
    engine::GameObject* drawn = engine::World::Main().Find("SimulatedAd/Box/_lbCountdown");
    ASSERT_TRUE(drawn && drawn->ActiveInHierarchy());
    EXPECT_EQ(drawn->GetComponent<engine::UILabel>()->Text(), "Ends in 5 s");
    // The countdown starts at 5 s, so 5.2 s in steps of 0.05 carries it just past its end. Both
    // the ad itself and its view must then be gone.
    Advance(5.2, 0.05);
    EXPECT_FALSE(engine::AdService::Instance().Overlay().has_value());
    EXPECT_EQ(engine::AdOverlayView::Current(), nullptr);
    // The view was installed by this test, not by the fixture, so it is removed here before the
    // next test.
    engine::AdOverlayView::Uninstall();
    MenuLoading::Close();
}

TEST_F(MenuGameReadyTest, AStartOutsideTheLobbyAndTheRoomIsRefusedWithoutBlockingALaterOne) {
    Menu* opener = EnterLobby();
    MenuGameReady* popup = Open(opener, 12);
    // The popup was opened in the lobby; the title then becomes the present scene, so the refusal
    // depends on the scene at the moment of the start and not on the opener.
    Scene* title = engine::GameObject::Create("SceneTitle")->AddComponent<NamedScene>("SceneTitle");
    title->SetPresentSceneType(endSceneType::TITLE);
    popup->OnStartGame();
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
    EXPECT_TRUE(log.Contains("[경고] 로비나 게임방이 아닌 곳에서 게임 시작 요청"));

    // Back in the lobby, the same popup starts without being shown again. Had the refused start
    // left the flag set, the one-start guard would swallow this one.
    EnterLobby();
    popup->OnStartGame();
    EXPECT_EQ(Requests().size(), 1u);
    MenuLoading::Close();
}

TEST_F(MenuGameReadyTest, WithoutATransportTheStartIsGivenBack) {
    // Removes the hook that the start goes out through. The start must then clear its flag and
    // take down the loading overlay, or the player would be stuck behind it.
    PlayScreenHooks::Main().RoomRequest = nullptr;
    MenuGameReady* popup = Open(EnterLobby(), 12);
    ClickStart(popup);
    EXPECT_FALSE(Main::IsSetFlag(Main::REQUESTED_GAME_START));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(log.Contains("[에러] 방 입장 요청을 보낼 수 없음 (Stage : 12)"));
}

TEST_F(MenuGameReadyTest, TheDimPanelAndTheCloseButtonCloseThePopup) {
    Open(EnterLobby(), 12);
    PrefabClickPrevention* dim = Menu::ClickPrevention();
    ASSERT_NE(dim, nullptr);
    // Sends the dim panel's own button message, so the close is tested apart from where a touch
    // lands.
    ASSERT_TRUE(dim->ButtonMessage->Send());
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive<MenuGameReady>());
    MenuGameReady* popup = Open(lobby, 12);
    ASSERT_TRUE(Click(popup->Owner()->Find("01. Title/_btClose")));
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive<MenuGameReady>());
}

TEST_F(MenuGameReadyTest, TheLobbysStageRequestOpensThePopup) {
    // Goes through the hook that the lobby uses instead of MenuGameReady::Show, and checks that
    // the stage number arrives in the popup.
    MenuHooks::Main().ShowGameReady(EnterLobby(), 13);
    ASSERT_TRUE(Menu::IsActive<MenuGameReady>());
    EXPECT_EQ(Menu::GetMenu<MenuGameReady>(9, false)->Data_Stage_Index, 13);
}

TEST_F(MenuGameReadyTest, TheTutorialsBoosterHighlightsPointAtTheBoosterSlots) {
    srdTutorialElement shown;
    // Keeps a copy of the step as it is handed on, so that the targets filled in by the popup can
    // be compared with the original step.
    MenuHooks::Main().ShowTutorial = [&shown](srdTutorialElement& step, Menu*) -> Menu* {
        shown = step;
        return nullptr;
    };
    MenuGameReady* popup = Open(EnterLobby(), 12);
    srdTutorialElement step;
    step.TypeTutorial = endTutorialType::DESC;
    srdTutorialHeighlight booster;
    booster.TypeHighlight = endTutorialHighlightType::ITEM;
    // The highlight index counts from 0 and the slot numbers from 1, so index 2 points at slot 3.
    booster.Index = 2;
    srdTutorialHeighlight other;
    other.TypeHighlight = endTutorialHighlightType::NONE;
    // Index 0 would be a valid booster, slot 1; the target must stay empty because the highlight
    // is not of the ITEM type.
    other.Index = 0;
    step.ArrayHighlightElement = {booster, other};
    popup->CoordinateTutorial(step);
    ASSERT_EQ(shown.ArrayHighlightElement.size(), 2u);
    EXPECT_EQ(shown.ArrayHighlightElement[0].Object_Highlight_Target.Get(), Slot(popup, 3));
    EXPECT_EQ(shown.ArrayHighlightElement[0].Object_Event.Get(), Slot(popup, 3));
    EXPECT_EQ(shown.ArrayHighlightElement[1].Object_Highlight_Target.Get(), nullptr);
    // The popup fills in a copy, so the caller's step holds no pointers to slots and can be used
    // for a later showing.
    EXPECT_EQ(step.ArrayHighlightElement[0].Object_Highlight_Target.Get(), nullptr)
        << "the step itself is kept";
}

TEST_F(MenuGameReadyTest, InTheGameRoomThePopupsTutorialStepsNeverRun) {
    int shown = 0;
    MenuHooks::Main().ShowTutorial = [&shown](srdTutorialElement&, Menu*) -> Menu* {
        ++shown;
        return nullptr;
    };
    srdTutorialElement step;
    step.Index = 1;
    step.Stage = 12;
    step.TypeTutorial = endTutorialType::DESC;
    MenuGameReady* popup = Open(EnterRoom(), 12);
    // Stage, list and arguments are the same in both halves of this test, so the scene decides the
    // result: CHECKED without a call in the room, OPENED with one call in the lobby. The second
    // half shows that the step could have run at all.
    popup->ListTutorialElement = std::vector<srdTutorialElement>{step};
    EXPECT_EQ(popup->CheckTutorial(endTutorialConditionType::NONE, 12, -1, MenuTutorialCheck::NONE),
              endTutorialReturnFlag::CHECKED);
    EXPECT_EQ(shown, 0);
    popup->SetActive(false, true);

    Scene* lobbyScene = engine::GameObject::Create("SceneLobby")->AddComponent<NamedScene>("SceneLobby");
    lobbyScene->SetPresentSceneType(endSceneType::LOBBY);
    // Set again so that the second check starts from the same list, whatever the first one did to
    // it.
    popup->ListTutorialElement = std::vector<srdTutorialElement>{step};
    EXPECT_EQ(popup->CheckTutorial(endTutorialConditionType::NONE, 12, -1, MenuTutorialCheck::NONE),
              endTutorialReturnFlag::OPENED);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace game::play_tests
