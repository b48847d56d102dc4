// The lobby's own controls after the card screens, against the local game server and driven by
// taps at screen positions: the first card drawn from the collection, equipped from its detail,
// and the star chest claimed; once each is closed again, Settings, Tips and the back key still
// bring their screens up in front of the lobby.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UITouchArea.h"
#include "screens/cards/CardScreens.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/making/MenuCardGacha.h"
#include "screens/cards/making/MenuCardReward.h"
#include "screens/play/PlayScreens.h"
#include "screens/social/SocialScreens.h"
#include "tests/screens/ServerBackedTest.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

class LobbyAfterCardsServerTest : public ServerBackedTest<LobbyShellTest> {
  protected:
    LobbyAfterCardsServerTest() : ServerBackedTest("LOBBYCARDS00000000000000000000A1") {}
    void BeforeLogin() override {
        ConnectPlayScreens();
        ConnectSocialScreens();
        ConnectCardScreens();
        ConnectWorldScreens();
    }
    void SetUp() override {
        ServerBackedTest::SetUp();
        engine::RegisterAnimComponents();
        Scene::SetFadeState(endFadeStateType::FINISH);
        Exec("UPDATE wallet SET coin = 20000, diamond = 500, red_star = 5");
        mine = Mine::Instance();
        mine->Property.Coin = 20000;
        mine->Property.Diamond = 500;
        mine->Property.RedStar = 5;
        OpenLobby();
        Lay();
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(3);
    }
    static bool Up(const Menu* menu) {
        return menu && menu->GetVisible() && menu->Owner()->ActiveInHierarchy();
    }
    engine::GameObject* Part(const std::string& path) const { return lobby->Owner()->Find(path); }
    static void Escape() {
        engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
        RunFrames(2);
    }
    // A screen the player can see and reach: what lies at its centre is not the lobby's.
    bool InFront(const Menu* menu) const {
        if (!Up(menu)) return false;
        const engine::Vec3 centre = menu->Owner()->Position();
        const engine::UITouchArea* hit = engine::UIInputRouter::Main().HitTest({centre.x, centre.y});
        for (const engine::GameObject* o = hit ? hit->Owner() : nullptr; o; o = o->Parent())
            if (o == lobby->Owner()) return false;
        return true;
    }
    // Which of the lobby's Settings, Tips and back key bring their screen up in front of it; each
    // is closed again after.
    std::string LobbyControls() {
        std::string works;
        TapOn(*Part("04. Bottom/_btOption"));
        RunFrames(2);
        if (InFront(Menu::RegisteredMenu("MenuOption"))) works += "Settings ";
        Menu::CloseMenu("MenuOption");
        TapOn(*Part("04. Bottom/_btHelp"));
        RunFrames(2);
        if (InFront(Menu::RegisteredMenu("MenuTutorialBeginner"))) works += "Tips ";
        Menu::CloseMenu("MenuTutorialBeginner");
        RunFrames(1);
        Escape();
        if (DialogIs(endConfirmType::DIALOG_GENERAL_QUIT) && InFront(Dialog())) works += "Escape";
        if (Dialog()) Answer(MenuConfirm::endButtonType::NO);
        return works;
    }
    // Taps the reveal's way out: with an advertisement on offer for a bonus it is the second one.
    static void LeaveReveal(const MenuCardReward& reveal) {
        engine::GameObject* leave = CardUi::Child(reveal.Buttons(), "_btContinue");
        if (leave && !leave->ActiveInHierarchy()) leave = CardUi::Child(reveal.Buttons(), "_btContinue2");
        ASSERT_TRUE(leave && leave->ActiveInHierarchy());
        TapOn(*leave);
        RunFrames(2);
    }
    // For failure messages: the highest menu, then each menu shown (+) or hidden (-) with its opener.
    static std::string Chain() {
        std::string chain;
        Menu* highest = Menu::HighestMenu();
        chain += "highest=" + std::string(highest ? highest->ClassName() : "none");
        for (Menu* m : Menu::RegisteredMenus())
            chain += std::string(" ") + (Up(m) ? "+" : "-") + std::string(m->ClassName()) + "<" +
                     (m->OpenEventCaller() ? std::string(m->OpenEventCaller()->ClassName()) : "") + ">";
        return chain;
    }
};

TEST_F(LobbyAfterCardsServerTest, SettingsTipsAndEscapeStillWorkAfterADrawAnEquipAndTheChest) {
    ASSERT_EQ(LobbyControls(), "Settings Tips Escape") << Chain();

    // The first card ever drawn, with coins from the collection: the reveal is made for it.
    TapOn(*Part("04. Bottom/_btCard"));
    RunFrames(2);
    Menu* collection = Menu::RegisteredMenu("MenuCardManagement");
    ASSERT_TRUE(Up(collection)) << Chain();
    TapOn(*collection->Owner()->Find("_spBG/02. Content/_obButton/_btBuy"));
    RunFrames(2);
    auto* gacha = dynamic_cast<MenuCardGacha*>(Menu::RegisteredMenu(MenuCardGacha::kClassName));
    ASSERT_TRUE(Up(gacha)) << Chain();
    TapOn(*gacha->Button(MenuCardGacha::endButtonType::NORMAL_BUY_UNIT));
    Settle();
    auto* reveal = dynamic_cast<MenuCardReward*>(Menu::RegisteredMenu(MenuCardReward::kClassName));
    ASSERT_TRUE(Up(reveal)) << Chain();
    EXPECT_EQ(reveal->OpenEventCaller(), gacha) << "the popup stays under the reveal: " << Chain();
    ASSERT_FALSE(reveal->Data_Array_PickCardElement.empty());
    const int card = reveal->Data_Array_PickCardElement[0].CardIndex;
    Advance(3);
    LeaveReveal(*reveal);
    EXPECT_FALSE(Up(reveal));
    EXPECT_FALSE(Up(gacha));
    EXPECT_EQ(Menu::HighestMenu(), collection) << Chain();
    TapOn(*collection->Owner()->Find("_spBG/01. Title/_btClose"));
    RunFrames(2);
    EXPECT_EQ(Menu::HighestMenu(), lobby) << Chain();
    EXPECT_EQ(LobbyControls(), "Settings Tips Escape") << "after the draw: " << Chain();

    // The card equipped from its detail into the first slot.
    cldCardElement element;
    ASSERT_TRUE(mine->GetCardInformation(card, element));
    ASSERT_TRUE(MenuCardInfo::Show(&element, MenuCardInfo::endCardInfoType::DEFAULT));
    RunFrames(2);
    auto* detail = dynamic_cast<MenuCardInfo*>(Menu::RegisteredMenu(MenuCardInfo::kClassName));
    ASSERT_TRUE(Up(detail)) << Chain();
    TapOn(*detail->Button(endCardInfoButton::EQUIP));
    RunFrames(2);
    Menu* slots = Menu::RegisteredMenu("MenuCardSelection_Equip");
    ASSERT_TRUE(Up(slots)) << Chain();
    engine::GameObject* mount = slots->Owner()->Find("_spBG/02. Content/_spEquip/_slot_0");
    ASSERT_TRUE(mount && mount->ChildCount() > 0);
    engine::GameObject* equip = mount->Child(0)->Find("_obButton/_bt_EQUIP");
    ASSERT_NE(equip, nullptr);
    TapOn(*equip);
    Settle();
    EXPECT_EQ(mine->GetEquipSlotCardIndex(0), card);
    EXPECT_FALSE(Up(detail));
    EXPECT_FALSE(Up(slots));
    EXPECT_EQ(LobbyControls(), "Settings Tips Escape") << "after the equip: " << Chain();

    // The star chest claimed and its card shown.
    TapOn(*Part("04. Bottom/_btChest"));
    RunFrames(2);
    ASSERT_TRUE(Up(reveal)) << Chain();
    TapOn(*CardUi::Child(reveal->Buttons(), "_btClaim"));
    Settle();
    Advance(3);
    LeaveReveal(*reveal);
    EXPECT_FALSE(Up(reveal)) << Chain();
    EXPECT_EQ(LobbyControls(), "Settings Tips Escape") << "after the chest: " << Chain();
}

}  // namespace
}  // namespace game::world_tests
