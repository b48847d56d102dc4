// Portrait markers on the laid map: where friends' markers sit over a table of friends on one
// stage, the own marker's walk to a newly unlocked stage (its wait for the fade, its ease and
// its arrival, which offers the stage start popup), the review question on every tenth stage
// with its answers, and the walks that must not start or must not hang.

#include "core/app/Main.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/confirm/MenuConfirm.h"
#include "tests/screens/world/WorldMapFixture.h"

namespace game::world_tests {
namespace {

class StageProfileTest : public WorldMapTest {
  protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // The node's tap and the arrival's offer both open the stage start popup.
        auto show = [this](Menu* opener, int stage) {
            popups.push_back(stage);
            popupOpeners.push_back(opener);
        };
        MenuHooks::Main().ShowGameReady = show;
        ScreenHooks::Main().MenuGameReady_Show = show;
        WorldMapHooks::Main().Func_COMMAND_CTOS_FUNC_REVIEW = [this](bool answer) {
            reviews.push_back(answer);
        };
        engine::Device::Instance().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    static StageProfile* ProfileOf(engine::GameObject* badge) {
        return badge ? badge->GetComponent<StageProfile>() : nullptr;
    }
    static StageProfile* Own() { return ProfileOf(Friend::Instance()->GetMineProfilePrefab()); }
    static StageProfile* FriendMarker(const std::string& id) {
        const auto& markers = Friend::Instance()->Components.MapProfile;
        const auto it = markers.find(id);
        return it == markers.end() ? nullptr : ProfileOf(it->second.Get());
    }
    // The player clears the stage before `to`: the player-info reply raises the lobby update.
    void ClearUpTo(int to) {
        Record(to - 1, 3);
        mine->Information.Stage = to;
        Lay();
    }
    static MenuConfirm* ShownDialog() {
        auto* dialog = dynamic_cast<MenuConfirm*>(Menu::RegisteredMenu(Menu::TypeMenuConfirm));
        return dialog && dialog->IsShowing() ? dialog : nullptr;
    }

    std::vector<int> popups;
    std::vector<Menu*> popupOpeners;
    std::vector<bool> reviews;
    std::vector<std::string> opened;
};

TEST_F(StageProfileTest, FriendsOnOneStageSitEightUnitsApartEachLower) {
    Load(2, 1, 8);
    // The player's own ID in the list takes no place; the rest stand in ID order.
    Friends({{"ann", 5, 10}, {"bob", 5, 9}, {"cat", 5, 12}, {kMine, 5, 8}, {"dan", 999, 1}});
    OpenLobby();
    Lay();  // the first lay also runs the lobby's own refresh, which seats them from 0

    struct Seat {
        std::string id;
        int overlapFromTheNode;
        int overlapFromTheRefresh;
    };
    const Seat seats[] = {{"ann", 2, 0}, {"bob", 3, 1}, {"cat", 4, 2}};
    engine::GameObject* attach = NodeOf(5)->GetProfileAttachedObject();
    auto check = [&](const Seat& seat, int overlap) {
        SCOPED_TRACE(seat.id + " at " + std::to_string(overlap));
        StageProfile* marker = FriendMarker(seat.id);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->Owner()->Parent(), attach);
        EXPECT_TRUE(marker->Owner()->ActiveInHierarchy());
        EXPECT_EQ(marker->StageIndex, 5);
        EXPECT_EQ(marker->OverlapCount, overlap);
        const float shift = 8.0f * static_cast<float>(overlap);
        EXPECT_EQ(marker->Anchor->PixelOffset(), (engine::Vec2{shift, shift + 30}));
        EXPECT_EQ(marker->TweenFloating->from, (engine::Vec3{shift, shift + 35, 1}));
        EXPECT_EQ(marker->TweenFloating->to, (engine::Vec3{shift, shift + 30, 1}));
        EXPECT_TRUE(marker->TweenFloating->Enabled());
        EXPECT_EQ(marker->Frame->Depth(), 1503 - 4 * overlap);
        EXPECT_EQ(marker->BG->Depth(), 1501 - 4 * overlap);
        EXPECT_EQ(marker->Frame->SpriteName(), "Image_Lobby_Portrait_2");
        EXPECT_EQ(marker->Frame->Width(), 88);
        EXPECT_EQ(marker->ButtonArea->target.Get(), NodeOf(5)->Owner());
        EXPECT_EQ(marker->ButtonArea->tagInt, 5);
    };
    for (const Seat& seat : seats) check(seat, seat.overlapFromTheRefresh);

    // The player's progress changes: the map is laid again and the node seats them from 2.
    mine->Information.IsNeedLobbyUpdate = true;
    RunFrames(3);
    for (const Seat& seat : seats) check(seat, seat.overlapFromTheNode);

    // The friend list arrives again: the lobby's refresh seats them from 0.
    Friends({{"ann", 5, 10}, {"bob", 5, 9}, {"cat", 5, 12}});
    RunFrames(3);
    for (const Seat& seat : seats) check(seat, seat.overlapFromTheRefresh);

    // A friend on a stage in no world shows no marker; the player's own one is above the rest.
    EXPECT_TRUE(FriendMarker("dan") == nullptr || !FriendMarker("dan")->Owner()->ActiveSelf());
    ASSERT_NE(Own(), nullptr);
    EXPECT_EQ(Own()->StageIndex, 8);
    EXPECT_EQ(Own()->Frame->Depth(), 1603);
    EXPECT_EQ(Own()->Frame->SpriteName(), "Image_Lobby_Portrait_1");
    EXPECT_EQ(Own()->Frame->Width(), 98);
}

TEST_F(StageProfileTest, TappingAFriendsMarkerOpensTheStageItStandsOn) {
    Load(1, 1, 8);
    Friends({{"ann", 5, 10}});
    OpenLobby();
    Lay();
    TapOn(*FriendMarker("ann")->Owner());
    EXPECT_EQ(popups, std::vector<int>{5});
}

TEST_F(StageProfileTest, TheOwnMarkerWalksToTheUnlockedStageAndOffersIt) {
    OpenLaidLobby(1, 1, 5);
    StageProfile* own = Own();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->StageIndex, 5);
    EXPECT_FALSE(own->IsMoving());

    Scene::SetFadeState(endFadeStateType::PROGRESS);
    ClearUpTo(6);
    EXPECT_TRUE(own->IsMoving());
    EXPECT_EQ(own->ToStageIndex, 6);
    EXPECT_FALSE(own->ButtonArea->Enabled());
    const engine::Vec3 start = own->Owner()->Position();
    const engine::Vec3 target = NodeOf(6)->GetProfileAttachedObject()->Position();

    // The walk waits for the lobby's fade, then for its delay.
    Advance(1.0);
    EXPECT_EQ(own->Owner()->Position(), start);
    Scene::SetFadeState(endFadeStateType::FINISH);
    Advance(0.4);
    const engine::Vec3 halfway = own->Owner()->Position();
    EXPECT_NE(halfway, start);
    EXPECT_TRUE(own->IsMoving());
    // Slow at both ends: after 0.4 s of 1.5 s it has gone less than 0.4 / 1.5 of the way.
    const float share = (halfway - start).Length() / (target - start).Length();
    EXPECT_GT(share, 0.05f);
    EXPECT_LT(share, 0.4f / 1.5f);

    Advance(1.2);
    EXPECT_FALSE(own->IsMoving());
    EXPECT_EQ(own->StageIndex, 6);
    EXPECT_EQ(own->Owner()->Parent(), NodeOf(6)->GetProfileAttachedObject());
    EXPECT_TRUE(own->ButtonArea->Enabled());
    // 0.2 s after arriving, the lobby being on top, the stage start popup opens for stage 6.
    Advance(0.3);
    EXPECT_EQ(popups, std::vector<int>{6});
    EXPECT_EQ(popupOpeners, std::vector<Menu*>{lobby});
    EXPECT_EQ(ShownDialog(), nullptr);
}

TEST_F(StageProfileTest, ArrivingUnderAnotherMenuOpensNoPopup) {
    OpenLaidLobby(1, 1, 5);
    ClearUpTo(6);
    Menu* other = MakeMenu("MenuOption");
    Menu::OpenMenu("MenuOption", lobby, 9);
    ASSERT_EQ(Menu::HighestMenu(), other);
    Advance(3);
    EXPECT_FALSE(Own()->IsMoving());
    EXPECT_TRUE(popups.empty());
}

TEST_F(StageProfileTest, EveryTenthStageAsksOnceForAReview) {
    struct Case {
        const char* name;
        int to;
        bool askedBefore;
        bool dragged;
        bool asks;
    };
    const Case cases[] = {
        {"stage 10", 10, false, false, true},
        {"stage 20", 20, false, false, true},
        {"stage 15", 15, false, false, false},
        {"a player asked before", 10, true, false, false},
        {"a player who scrolled on the way", 20, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Load(1, 1, c.to - 1);
        mine->Property.Flag = c.askedBefore ? static_cast<int>(endPlayerFlag::PLAYER_FLAG_ASKED_A_REVIEW) : 0;
        OpenLobby();
        Lay();
        ClearUpTo(c.to);
        if (c.dragged) list->OnDragByWorld({0, -2, 0});
        Advance(2.5);
        ASSERT_FALSE(Own()->IsMoving());
        MenuConfirm* dialog = ShownDialog();
        EXPECT_EQ(dialog != nullptr, c.asks);
        if (dialog) {
            EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_GAME_ASK_REVIEW));
        }
        // The question stands in front: the stage start popup does not open under it.
        Advance(0.3);
        EXPECT_EQ(popups.empty(), c.asks);
    }
}

TEST_F(StageProfileTest, TheReviewAnswerOpensTheStorePageAndTellsTheServer) {
    struct Case {
        const char* name;
        ConfirmTypes::endButtonType button;
        std::string address;  // the setting, empty for none
        std::vector<bool> sent;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"yes, with the default page",
         ConfirmTypes::endButtonType::YES,
         "",
         {true},
         {std::string(StageProfile::DEFAULT_REVIEW_ADDRESS)}},
        {"yes, with the page of the setting",
         ConfirmTypes::endButtonType::YES,
         "https://store.test/app",
         {true},
         {"https://store.test/app"}},
        {"no", ConfirmTypes::endButtonType::NO, "", {false}, {}},
        {"closed beside the buttons", ConfirmTypes::endButtonType::NONE, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reviews.clear();
        opened.clear();
        Main::SetSetting(StageProfile::REVIEW_ADDRESS_SETTING, c.address, false);
        log.Clear();
        StageProfile profile;
        EXPECT_EQ(profile.OnReviewConfirmCallback(c.button == ConfirmTypes::endButtonType::YES, c.button),
                  ConfirmTypes::endConfirmReturnType::CLOSE);
        EXPECT_EQ(reviews, c.sent);
        EXPECT_EQ(opened, c.pages);
        EXPECT_EQ(log.Contains("[안내] 마켓 리뷰 연결 시도"), !c.pages.empty());
    }
    // An address the safe opener refuses (no web page) opens nothing, and the answer still goes.
    reviews.clear();
    opened.clear();
    Main::SetSetting(StageProfile::REVIEW_ADDRESS_SETTING, "market://details?id=game", false);
    StageProfile profile;
    profile.OnReviewConfirmCallback(true, ConfirmTypes::endButtonType::YES);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(reviews, std::vector<bool>{true});
}

TEST_F(StageProfileTest, TheQuestionsButtonsReachTheAnswer) {
    Load(1, 1, 9);
    OpenLobby();
    Lay();
    ClearUpTo(10);
    Advance(2.5);
    MenuConfirm* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Click(dialog->Components.ArrayButton[static_cast<int>(ConfirmTypes::endButtonType::YES)]
                          .ObjectButton.Get()));
    RunFrames(1);
    EXPECT_EQ(reviews, std::vector<bool>{true});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ShownDialog(), nullptr);
}

TEST_F(StageProfileTest, NoWalkIntoALockedWorldOrWithoutItsNodes) {
    OpenLaidLobby(2, 1, 20);
    StageProfile* own = Own();
    ASSERT_NE(own, nullptr);
    engine::GameObject* seat = own->Owner()->Parent();

    // The friend list marks the marker moving before it asks for the walk.
    own->SetIsMoving(true);
    own->SetMove_ByVector(20, 21, true);
    EXPECT_FALSE(own->IsMoving());
    own->SetIsMoving(true);
    own->SetMove_ByVector(20, 999, false);
    EXPECT_FALSE(own->IsMoving());
    Advance(3);
    // It stays on its stage, only floating there (its x never changes with the float).
    EXPECT_EQ(own->Owner()->Parent(), seat);
    EXPECT_EQ(own->StageIndex, 20);
    EXPECT_EQ(own->Owner()->LocalPosition().x, 0);
    // Placed again later, it goes where it is asked, not back to where it once stood.
    Friend::Instance()->CoordinateMineProfile(19, 19, false);
    EXPECT_EQ(own->StageIndex, 19);
}

TEST_F(StageProfileTest, AWalkCutShortLandsWhenTheLobbyComesBack) {
    OpenLaidLobby(1, 1, 5);
    ClearUpTo(6);
    Advance(0.9);
    ASSERT_TRUE(Own()->IsMoving());
    // The player opens a game before the walk ends: the lobby goes away.
    lobby->Owner()->SetActive(false);
    Advance(3);
    lobby->Owner()->SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(Own()->IsMoving());
    EXPECT_EQ(Own()->StageIndex, 6);
    EXPECT_EQ(Own()->Owner()->Parent(), NodeOf(6)->GetProfileAttachedObject());
}

}  // namespace
}  // namespace game::world_tests
