// The card screens as the game wires them at start-up (every Connect* of the app, the real lobby,
// the local server), played by taps at the widgets' screen positions through the input router:
// a card drawn from the collection and then tapped opens its detail on top, the detail's popups
// stack over it and take the clicks while a closed one takes none, the back key closes the
// topmost screen and then the collection, and a card equipped from the detail or from the
// collection's empty slot goes into the stage that the lobby starts next, and the card tutorial
// walks from the lobby's Cards button through the collection, the draw and the detail to a slot.
#include <gtest/gtest.h>

#include "core/app/CoreStartup.h"
#include "data/text/DataTextStartup.h"
#include "engine/http/HttpClient.h"
#include "engine/render/DesignSpace.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UITouchArea.h"
#include "menus/base/MenuRegistry.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/startup/NetStartup.h"
#include "scenes/SceneStartup.h"
#include "scenes/lobby/SceneLobby.h"
#include "screens/cards/CardScreens.h"
#include "screens/cards/collection/MenuCardManagement.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"
#include "screens/play/PlayScreens.h"
#include "screens/play/tutorial/MenuTutorial.h"
#include "screens/social/SocialScreens.h"
#include "screens/world/WorldScreens.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/scenes/SceneFlowSupport.h"
#include "tests/support/FramesUntil.h"

namespace game::scene_tests {
namespace {

constexpr double kFrame = 1.0 / 60;
using InfoButton = MenuCardInfo::endButtonType;
using TileButton = PrefabSlotCard::endButtonType;

class CardScreensPlayTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // As the app's start-up wires the game.
        MenuRegistry::Main().ResetForTests();
        ConnectCoreServices();
        ConnectDataServices();
        ConnectDataTextServices();
        ConnectSceneServices();
        ConnectPlayScreens();
        ConnectWorldScreens();
        ConnectSocialScreens();
        ConnectCardScreens();
        ConnectNetServices();
        // The packaged texts were read before the text services were connected; the step table
        // is read again as the game's start-up reads it, after them.
        Tutorial::Instance()->Initialize();
        engine::Application::Main().AddPhaseHook(engine::FramePhase::HttpPoll,
                                                 [] { engine::HttpClient::Instance().Poll(); });
        server::LocalServerConfig config;
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = GAME_SERVER_CONTENT_DIR;  // the pack `make play` serves
        config.clock = &serverClock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());

        Load("102. Nevik Logo");
        ASSERT_TRUE(FramesUntil([] {
            SceneLobby* lobby = Scene::GetPresentScene<SceneLobby>();
            return lobby && Main::IsSetFlag(Main::LOGINED) &&
                   lobby->IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY);
        }));
        Wait(2);
        // The lobby's first popups (the attendance book) go, then the world map's tutorial bubble,
        // which waits for them.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0;
                 i < 4 && Menu::HighestMenu() && Menu::HighestMenu()->ClassName() != "MenuLobbyWorld"; ++i)
                Menu::HighestMenu()->SetActive(false, true);
            Wait(0.5);
        }
    }
    void TearDown() override {
        engine::World::Main().Reset();
        localServer.reset();
        engine::HttpClient::ResetForTests();
        SceneFlowTest::TearDown();
    }

    bool FramesUntil(const std::function<bool()>& done, double seconds = 30) {
        return game::FramesUntil(done, ServerPaced(serverClock, kFrame, seconds));
    }
    void Wait(double seconds) {
        (void)FramesUntil([] { return false; }, seconds);
    }
    bool Settle() {
        Wait(0.1);
        return FramesUntil([] { return Comm::Instance()->GetRegisteredCount() == 0; });
    }

    // The menu whose widget a tap at the object's middle reaches, or none.
    static Menu* MenuHitAt(const engine::GameObject& object) {
        engine::UITouchArea* hit = engine::UIInputRouter::Main().HitTest(object.Position().XY());
        for (engine::GameObject* o = hit ? hit->Owner() : nullptr; o; o = o->Parent())
            if (Menu* menu = o->GetComponent<Menu>()) return menu;
        return nullptr;
    }
    void TapOn(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        const engine::Vec2 at = engine::DesignSpace::WorldToDesign(object->Position());
        engine::Application::Main().PushEvent(engine::TouchBegan{0, at});
        engine::Application::Main().PushEvent(engine::TouchEnded{0, at});
        Wait(0.3);
    }
    // The shown button of a menu that carries the click tag.
    static engine::GameObject* Tagged(std::string_view menu, std::string_view tag) {
        Menu* owner = Menu::RegisteredMenu(menu);
        if (!owner) return nullptr;
        for (auto* message : owner->Owner()->GetComponentsInChildren<engine::UIButtonMessage>(false))
            if (message->tag == tag && message->Owner()->ActiveInHierarchy()) return message->Owner();
        return nullptr;
    }
    void Escape() {
        engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
        Wait(0.3);
    }
    static std::string Highest() {
        return Menu::HighestMenu() ? std::string(Menu::HighestMenu()->ClassName()) : "none";
    }
    static MenuCardManagement* Collection() {
        auto* menu = dynamic_cast<MenuCardManagement*>(Menu::RegisteredMenu(MenuCardManagement::kClassName));
        return menu && menu->GetActive() ? menu : nullptr;
    }
    static MenuCardInfo* Detail() {
        auto* menu = dynamic_cast<MenuCardInfo*>(Menu::RegisteredMenu(MenuCardInfo::kClassName));
        return menu && menu->GetActive() ? menu : nullptr;
    }
    std::string HeldText(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Text(0) : std::string("<none>");
    }

    // The lobby's Cards button, the coin draw of one card, and the reveal's Continue.
    void OpenCollectionAndDrawACard() {
        Menu* lobby = Menu::RegisteredMenu("MenuLobbyWorld");
        ASSERT_NE(lobby, nullptr);
        TapOn(lobby->Owner()->Find("04. Bottom/_btCard"));
        ASSERT_NE(Collection(), nullptr) << Highest();
        TapOn(Tagged("MenuCardManagement", "BUY"));
        ASSERT_EQ(Highest(), "MenuCardGacha");
        TapOn(Tagged("MenuCardGacha", "NORMAL_BUY_UNIT"));
        ASSERT_TRUE(Settle());
        Wait(4);  // the reveal plays
        ASSERT_EQ(Highest(), "MenuCardReward");
        TapOn(Tagged("MenuCardReward", "CONFIRM"));
        EXPECT_EQ(Highest(), "MenuCardManagement") << "the focus is back on the collection";
    }

    server::ManualClock serverClock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
};

TEST_F(CardScreensPlayTest, ADrawnCardTappedOpensItsDetailOnTopWhosePopupsStackAndCloseByTheBackKey) {
    ASSERT_NO_FATAL_FAILURE(OpenCollectionAndDrawACard());
    MenuCardManagement* collection = Collection();
    PrefabSlotCard* tile = collection->Depot().Row(0)->Card(0);
    ASSERT_TRUE(tile->CardElement().has_value());
    EXPECT_EQ(MenuHitAt(*tile->Owner()), collection);

    TapOn(tile->Owner());
    MenuCardInfo* detail = Detail();
    ASSERT_NE(detail, nullptr) << "the tile opens its detail";
    EXPECT_EQ(Highest(), "MenuCardInfo");
    EXPECT_EQ(detail->Data_Card_Element.Index, tile->CardElement()->Index);
    // Over the collection's list and bar panels, so its rows take the taps, not the cards below.
    EXPECT_GT(detail->Depth(), collection->Depth() + 2);
    for (InfoButton button : {InfoButton::EQUIP, InfoButton::UPGRADE, InfoButton::SELL}) {
        ASSERT_NE(detail->Button(button), nullptr);
        ASSERT_TRUE(detail->Button(button)->ActiveInHierarchy()) << MemberName(button);
        EXPECT_EQ(MenuHitAt(*detail->Button(button)), detail) << MemberName(button);
    }

    // Upgrade opens its popup on top; the back key closes it and the detail takes the taps again.
    TapOn(detail->Button(InfoButton::UPGRADE));
    Menu* upgrade = Menu::RegisteredMenu("MenuCardUpgrade");
    ASSERT_TRUE(upgrade && upgrade->GetActive());
    EXPECT_EQ(Highest(), "MenuCardUpgrade");
    engine::GameObject* upgradeButton = Tagged("MenuCardUpgrade", "DEFAULT_UPGRADE");
    ASSERT_NE(upgradeButton, nullptr);
    EXPECT_EQ(MenuHitAt(*upgradeButton), upgrade);
    const engine::Vec3 upgradeAt = upgradeButton->Position();
    Escape();
    EXPECT_FALSE(upgrade->GetActive());
    EXPECT_EQ(Highest(), "MenuCardInfo");
    engine::UITouchArea* under = engine::UIInputRouter::Main().HitTest(upgradeAt.XY());
    for (engine::GameObject* o = under ? under->Owner() : nullptr; o; o = o->Parent())
        EXPECT_NE(o, upgrade->Owner()) << "a closed popup takes no taps";
    EXPECT_EQ(MenuHitAt(*detail->Button(InfoButton::SELL)), detail);

    // Sell asks first, over the detail.
    TapOn(detail->Button(InfoButton::SELL));
    EXPECT_EQ(Highest(), "MenuConfirm");
    Escape();
    EXPECT_EQ(Highest(), "MenuCardInfo");

    Escape();
    EXPECT_EQ(Detail(), nullptr);
    EXPECT_EQ(Highest(), "MenuCardManagement");
    Escape();
    EXPECT_EQ(Collection(), nullptr) << "the back key closes the card screen";
    EXPECT_EQ(Highest(), "MenuLobbyWorld");
}

TEST_F(CardScreensPlayTest, ACardEquippedFromTheDetailOrTheEmptySlotGoesIntoTheNextStage) {
    ASSERT_NO_FATAL_FAILURE(OpenCollectionAndDrawACard());
    MenuCardManagement* collection = Collection();
    const cldCardElement card = *collection->Depot().Row(0)->Card(0)->CardElement();
    PrefabSlotCard* slot = collection->EquipStrip().Slot(0);
    ASSERT_EQ(slot->SlotState(), PrefabSlotCard::endSlotState::STATE_EMPTY);

    // The empty slot itself and its Equip button both open the card chooser for that slot.
    for (engine::GameObject* target : {slot->Owner(), slot->GetButtonObject(TileButton::EQUIP)}) {
        TapOn(target);
        EXPECT_EQ(Highest(), "MenuCardSelection") << target->Name();
        Escape();
        EXPECT_EQ(Highest(), "MenuCardManagement");
    }

    // The detail's Equip opens the slot chooser over it; its slot's Equip button equips the card.
    TapOn(collection->Depot().Row(0)->Card(0)->Owner());
    ASSERT_NE(Detail(), nullptr);
    TapOn(Detail()->Button(InfoButton::EQUIP));
    ASSERT_EQ(Highest(), "MenuCardSelection_Equip");
    Menu* chooser = Menu::HighestMenu();
    PrefabSlotCard* chooserSlot = chooser->Owner()
                                      ->Find("_spBG/02. Content/_spEquip/_slot_0")
                                      ->GetComponentInChildren<PrefabSlotCard>(false);
    ASSERT_NE(chooserSlot, nullptr);
    EXPECT_EQ(MenuHitAt(*chooserSlot->GetButtonObject(TileButton::EQUIP)), chooser)
        << "the chooser is drawn and hit over the detail";
    TapOn(chooserSlot->GetButtonObject(TileButton::EQUIP));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(HeldText("SELECT slot1 FROM card_state"), std::to_string(card.Index));
    EXPECT_EQ(Highest(), "MenuCardManagement");
    EXPECT_EQ(slot->SlotState(), PrefabSlotCard::endSlotState::STATE_FILL);

    // Back in the lobby, stage 1 started from its popup takes the equipped card into the room.
    Escape();
    ASSERT_EQ(Highest(), "MenuLobbyWorld");
    Menu* lobby = Menu::HighestMenu();
    engine::GameObject* stage = nullptr;
    for (auto* message : lobby->Owner()->GetComponentsInChildren<engine::UIButtonMessage>(false)) {
        engine::UITouchArea* hit = engine::UIInputRouter::Main().HitTest(message->Owner()->Position().XY());
        if (message->tag == "STAGE" && message->tagInt == 1 && hit && hit->Owner() == message->Owner())
            stage = message->Owner();
    }
    TapOn(stage);
    ASSERT_EQ(Highest(), "MenuGameReady");
    TapOn(Tagged("MenuGameReady", "GAME_START"));
    ASSERT_TRUE(FramesUntil([this] { return HeldText("SELECT card_slots FROM room") != "<none>"; }));
    EXPECT_EQ(HeldText("SELECT card_slots FROM room"), std::to_string(card.Index) + "|0|0");
    EXPECT_EQ(HeldText("SELECT slot1 FROM card_state"), std::to_string(card.Index)) << "still equipped";
    cldCardElement inRoom;
    ASSERT_TRUE(Mine::Instance()->GetEquipSlotCardInformation_RoomPrivate(0, inRoom));
    EXPECT_EQ(inRoom.Index, card.Index);
    EXPECT_EQ(inRoom.Ability, card.Ability);
    EXPECT_GT(Mine::Instance()->GetEquipmentCardScoreBonus_RoomPrivate(), 0.0f);
}

// The shown tutorial step's index and its first highlight's target, or -1 and none.
std::pair<int, engine::GameObject*> ShownStep() {
    MenuTutorial* overlay = MenuTutorial::ExistingInstance();
    if (!overlay || !overlay->GetActive()) return {-1, nullptr};
    const srdTutorialElement& step = overlay->Element();
    return {step.Index, step.ArrayHighlightElement.empty()
                            ? nullptr
                            : step.ArrayHighlightElement[0].Object_Highlight_Target.Get()};
}

// The highlighted object's name (the overlay lifts it out of its screen while the step shows).
std::string TargetName() {
    engine::GameObject* target = ShownStep().second;
    return target ? target->Name() : "<none>";
}

TEST_F(CardScreensPlayTest, TheCardTutorialPointsAtTheCardsButtonAndGoesOnInEveryCardScreen) {
    // As the player info after stage 20's clear leaves it: stage 21, and the lobby to check.
    Mine::Instance()->Information.Stage = 21;
    Mine::Instance()->Information.IsNeedCheckTutorial = true;
    Menu* lobby = Menu::RegisteredMenu("MenuLobbyWorld");
    engine::GameObject* cards = lobby->Owner()->Find("04. Bottom/_btCard");
    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == 16; }, 3)) << ShownStep().first;
    EXPECT_EQ(ShownStep().second, cards) << "the lobby step points at the Cards button";
    Wait(0.5);
    TapOn(cards);  // a description step: the tap moves it on
    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == -1; }, 2));
    TapOn(cards);
    ASSERT_NE(Collection(), nullptr);

    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == 17; }, 2)) << ShownStep().first;
    EXPECT_EQ(TargetName(), "_btBuy");
    Wait(0.5);
    TapOn(ShownStep().second);
    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == 18; }, 2)) << ShownStep().first;
    ASSERT_TRUE(Menu::IsActive("MenuCardGacha"));
    EXPECT_EQ(TargetName(), "_bt_NORMAL_BUY_UNIT");
    Wait(0.5);
    TapOn(ShownStep().second);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == 19; }, 6)) << ShownStep().first;
    Wait(0.5);
    // The revealed card under its description: the tap moves the description on and reaches
    // the card, which opens its detail, whose three steps end on its Equip button.
    TapOn(ShownStep().second);
    ASSERT_NE(Detail(), nullptr) << Highest();
    for (int index : {20, 21}) {
        ASSERT_TRUE(FramesUntil([index] { return ShownStep().first == index; }, 2)) << ShownStep().first;
        Wait(0.5);
        TapOn(Detail()->Button(InfoButton::SELL));  // anywhere: a description step
    }
    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == 22; }, 2)) << ShownStep().first;
    EXPECT_EQ(TargetName(), "_bt_EQUIP");
    Wait(0.5);
    TapOn(ShownStep().second);
    ASSERT_TRUE(FramesUntil([] { return ShownStep().first == 23; }, 2)) << ShownStep().first;
    ASSERT_TRUE(Menu::IsActive("MenuCardSelection_Equip"));
    engine::GameObject* equip = ShownStep().second;
    ASSERT_NE(equip, nullptr);
    Wait(0.5);
    TapOn(equip);
    ASSERT_TRUE(Settle());
    EXPECT_NE(Mine::Instance()->GetEquipSlotCardIndex(0), 0) << "the tutorial ends with the card equipped";
}

}  // namespace
}  // namespace game::scene_tests
