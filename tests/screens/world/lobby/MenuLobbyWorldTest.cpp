// The lobby shell on its real template: the top bar shows the player's stamina, coins, diamonds
// and red stars and follows a change, the chest's progress and pulse, each button opening its
// screen by class name (a screen that is not built only logs), the help button's pulse and the
// attendance book waiting for notices.

#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "engine/objects/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenScale.h"
#include "menus/base/MenuRegistry.h"
#include "screens/social/notice/MenuNotice.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

class MenuLobbyWorldTest : public LobbyShellTest {
  protected:
    MenuLobbyWorld* OpenShell(int stage = 4) {
        OpenLaidLobby(3, 1, stage);
        return Shell();
    }
    engine::GameObject* Part(const std::string& path) const { return lobby->Owner()->Find(path); }
};

TEST_F(MenuLobbyWorldTest, TheTopBarShowsTheWalletAndFollowsAChange) {
    Wallet(1234, 56789, 4);
    MenuLobbyWorld* shell = OpenShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spDiamond/_lbValue"), "1,234");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spCoin/_lbValue"), "56,789");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spRedStar/_lbValue"), "4");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spHeart/_lbCount"), "5");
    EXPECT_TRUE(shell->IsCloudTimeFull());
    EXPECT_EQ(shell->GetCloudTimeText(), "Full");
    // Four red stars: the chest counts, without the pulse.
    EXPECT_EQ(LabelText(lobby->Owner(), "04. Bottom/_btChest/_lbText2"), "4 / 5");
    EXPECT_TRUE(Shown(lobby->Owner(), "04. Bottom/_btChest/_lbText1"));
    EXPECT_FALSE(shell->Tween_StarBonusCount->Enabled());
    EXPECT_FALSE(shell->Is_StarBonusStatus);

    Wallet(7, 100, 5);
    mine->Property.Cloud = 2;
    mine->Property.CloudTime = API::GetServerTime() - 1000;
    mine->Property.CloudRefillTime = 600'000;
    shell->OnChangeMineStatus();
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spDiamond/_lbValue"), "7");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spCoin/_lbValue"), "100");
    EXPECT_FALSE(shell->IsCloudTimeFull());
    EXPECT_NE(shell->GetCloudTimeText(), "Full");
    EXPECT_EQ(LabelText(lobby->Owner(), "04. Bottom/_btChest/_lbText2"), "Open!");
    EXPECT_FALSE(Shown(lobby->Owner(), "04. Bottom/_btChest/_lbText1"));
    EXPECT_TRUE(shell->Tween_StarBonusCount->Enabled());
    EXPECT_TRUE(shell->Is_StarBonusStatus);
    EXPECT_TRUE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"))
        << "five stars and the chest never opened";
}

TEST_F(MenuLobbyWorldTest, EachButtonOpensItsScreen) {
    struct Case {
        const char* button;
        const char* screen;
        const char* tab;
    };
    const Case cases[] = {
        {"04. Bottom/_btShop", "MenuShop", "TAB_DIAMOND"},
        {"02. Top/_spCoin/_btPlus", "MenuShop", "TAB_COIN"},
        {"02. Top/_spHeart/_btPlus", "MenuShop", "TAB_CLOUD"},
        {"02. Top/_spDiamond/_btPlus", "MenuShop", "TAB_DIAMOND"},
        {"04. Bottom/_btCard", "MenuCardManagement", ""},
        {"04. Bottom/_btFriend", "MenuFriendManagement", ""},
        {"04. Bottom/_btMail", "MenuMessageManagement", ""},
        {"04. Bottom/_btAchievement", "MenuAchievement", ""},
        {"04. Bottom/_btHelp", "MenuTutorialBeginner", ""},
        {"04. Bottom/_btOption", "MenuOption", ""},
        {"04. Bottom/_btChest", "MenuCardReward", ""},
    };
    std::vector<std::string> tabs;
    MenuHooks::Main().ShowShopTab = [&tabs](Menu& shop, std::string_view tab, endItemIndex, bool) {
        tabs.push_back(std::string(shop.ClassName()) + " " + std::string(tab));
    };
    OpenShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* screen = MakeMenu(c.screen);
        screen->Owner()->SetActive(false);
        tabs.clear();
        ASSERT_TRUE(Click(Part(c.button)));
        RunFrames(2);
        EXPECT_TRUE(Menu::IsActive(c.screen));
        if (*c.tab) {
            EXPECT_EQ(tabs, (std::vector<std::string>{std::string(c.screen) + " " + c.tab}));
        }
        Menu::CloseMenu(c.screen);
        engine::World::Main().Destroy(screen->Owner());
        RunFrames(1);
    }
}

TEST_F(MenuLobbyWorldTest, TheChestOpensWhateverTheCountAndRemembersTheTutorialsChest) {
    Wallet(0, 0, 6);
    engine::PreferenceStore::Main().SetString("CHEST", "CHEST");
    MenuLobbyWorld* shell = OpenShell();
    ASSERT_TRUE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"));
    MakeMenu("MenuCardReward")->Owner()->SetActive(false);
    ASSERT_TRUE(Click(Part("04. Bottom/_btChest")));
    RunFrames(2);
    EXPECT_TRUE(Menu::IsActive("MenuCardReward"));
    EXPECT_FALSE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"));
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("CHEST_OPEN"), "CHEST_OPEN");
    // Opened once: a refresh does not light the glow again.
    shell->OnChangeMineStatus();
    EXPECT_FALSE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"));
}

TEST_F(MenuLobbyWorldTest, OnlyAPlayerAtTheFirstStageSeesTheHelpButtonPulse) {
    for (const int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        OpenShell(stage);
        auto* pulse = Part("04. Bottom/_btHelp")->GetComponent<engine::TweenScale>();
        ASSERT_NE(pulse, nullptr);
        EXPECT_EQ(pulse->Enabled(), stage == 1);
        if (stage == 1) {
            EXPECT_FLOAT_EQ(pulse->to.y, 1.25f);
            EXPECT_FLOAT_EQ(pulse->duration, 0.3f);
        }
        engine::World::Main().Destroy(lobby->Owner());
        RunFrames(1);
    }
}

TEST_F(MenuLobbyWorldTest, TheAttendanceBookWaitsForTheNoticeManager) {
    MenuLobbyWorld* shell = OpenShell();
    MakeMenu("MenuAttendanceBook")->Owner()->SetActive(false);
    shell->RepeatActiveMenuAttendanceBook();
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive("MenuAttendanceBook")) << "the notices are not read yet";
    EXPECT_TRUE(shell->IsInvoking(MenuLobbyWorld::ATTENDANCE_METHOD));
    shell->CancelInvoke();
}

// A notice whose text is still on its way has no popup shown yet; the book must wait for it too.
TEST_F(MenuLobbyWorldTest, TheAttendanceBookWaitsForANoticeStillBeingFetched) {
    MenuLobbyWorld* shell = OpenShell();
    MakeMenu("MenuAttendanceBook")->Owner()->SetActive(false);
    MenuRegistry::Main().Register<MenuNotice>();
    auto* notice = Menu::InstanceMenu<MenuNotice>();
    ASSERT_NE(notice, nullptr);
    ASSERT_FALSE(Menu::IsActive("MenuNotice"));
    const auto getHTTP = MenuHooks::Main().GetHTTP;
    MenuHooks::Main().GetHTTP = [](const std::string&, MenuHooks::WebAnswer, MenuHooks::WebAnswer) {
    };  // the answer never comes
    notice->ShowNotice(endNoticeShowType::NORMAL,
                       srdNoticeElement(1, endNoticeType::TEXT, endNoticeShowType::NORMAL,
                                        "http://127.0.0.1/notice/1.txt", ""),
                       {});
    ASSERT_TRUE(MenuNotice::IsCoordinating());
    Notice::Instance()->ReadNotice();

    shell->RepeatActiveMenuAttendanceBook();
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive("MenuAttendanceBook"));
    EXPECT_TRUE(shell->IsInvoking(MenuLobbyWorld::ATTENDANCE_METHOD));

    engine::World::Main().Destroy(notice->Owner());  // a scene change mid-fetch
    RunFrames(1);
    EXPECT_FALSE(MenuNotice::IsCoordinating()) << "nothing waits on a popup that is gone";
    RunFrames(70);
    EXPECT_TRUE(Menu::IsActive("MenuAttendanceBook"));
    shell->CancelInvoke();
    MenuHooks::Main().GetHTTP = getHTTP;
}

TEST_F(MenuLobbyWorldTest, TheWhisperTargetComesThroughTheMenuHelpers) {
    OpenShell();
    ASSERT_TRUE(MenuHooks::Main().SetWhisper);
    MenuHooks::Main().SetWhisper(*lobby, "P-7", "Jun");
    EXPECT_EQ(Shell()->WhisperID(), "P-7");
}

}  // namespace
}  // namespace game::world_tests
