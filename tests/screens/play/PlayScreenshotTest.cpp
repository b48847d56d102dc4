// The play screens drawn offscreen in English and in Korean from their packaged templates,
// atlases and texts: the stage start popup over the lobby, and over a game room the goal popup,
// the Ready-Go banner, the pause popup, the explanation bubbles with the interference panel, the
// goal description, and the beginner tips. Each picture is checked for what a player must be able
// to read; it goes to $GAME_TEST_SHOTS when that is set (tests/fixtures/screens/play keeps
// the ones we looked at), else to a scratch file.

#include <gtest/gtest.h>

#include "core/media/ResourceManager.h"
#include "data/friend/Friend.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/ui/UIPanel.h"
#include "net/comm/CommCmdInstance.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/guides/MenuTutorialBeginner.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/quest/MenuQuest.h"
#include "screens/play/quest/MenuReadyGo.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/MenuGameEnd.h"
#include "screens/play/widgets/MenuTargetDesc.h"
#include "screens/play/widgets/ObstacleInformation.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "tests/screens/play/PlayScreenTest.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::play_tests {
namespace {

using H = endRoomStageHurdle;

// The play fixture supplies the scenes, the player and the stage data, and OffscreenShots the
// renderer and the picture files. A test enters a scene, dresses it with a plain backdrop, then
// opens, checks, shoots and closes each popup once per language.
class PlayScreenshotTest : public PlayScreenTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        OpenOffscreen();
        // Stage 27 is the one every popup, pause and result here is opened for. RoomGoals repeats
        // its turn limit and goal numbers by hand, so a change in one place has to be made in the
        // other.
        LoadStages(R"({
          "27": {"i": 27, "w": 2, "c": 1, "tn": 24, "p": "0 0", "hm1": "111 108 0 2", "hm2": "321 0 0 6",
                 "hm3": "201 10 0 3", "t": 0}
        })");
        // The 40 is the stage that unlocks this item. The base fixture puts the player at stage
        // 30, so the item must appear locked in the start popup.
        Item::Instance()->ParseAdditionalProperties(
            nlohmann::ordered_json::parse(R"({"ti": 1, "0": {"i": 230, "p": 0, "s": 40}})"));
        // The counts differ, with one of two digits, so the picture shows how the number badges
        // cope with both widths.
        mine->SetItemCount(endItemIndex::ITEM_INDEX_BONUS_TURN, 3, 0, 0, 0);
        mine->SetItemCount(endItemIndex::ITEM_INDEX_WITH_STAR, 12, 0, 0, 0);
        mine->SetItemCount(endItemIndex::ITEM_INDEX_EASIER_STAR, 1, 0, 0, 0);
        mine->Property.Cloud = 5;
        mine->Property.CloudMax = 5;
    }
    void TearDown() override {
        // The reverse of SetUp: the offscreen side closes while the scene and the menus still
        // exist.
        CloseOffscreen();
        PlayScreenTest::TearDown();
    }

    // Adds one child picture to the backdrop. It is drawn sliced, which keeps the corners of a
    // panel or button unstretched whatever size is given.
    static void AddSprite(engine::GameObject* parent, const char* name, const char* atlas, const char* sprite,
                          engine::Vec3 at, int w, int h, int depth) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->SetLocalPosition(at);
        auto* s = o->AddComponent<engine::UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName(sprite);
        s->SetDimensions(w, h);
        s->SetDepth(depth);
        s->SetType(engine::UISprite::Type::Sliced);
    }
    // A lobby-like map below the start popup.
    void DressLobby() {
        engine::GameObject* root = lobby->Owner();
        root->GetComponent<engine::UIPanel>()->SetDepth(0);
        AddSprite(root, "_spSky", "Atlas_Loading", "Image_Loading_BG", {0, 0, 0}, 800, 1400, 0);
        AddSprite(root, "_spTop", "Atlas_Common", "Image_Panel_Center_00", {0, 610, 0}, 740, 110, 1);
        // Five buttons 130 apart from x = -260 to 260; the odd ones are yellow and 60 lower, which
        // gives a zigzag path.
        for (int i = 0; i < 5; ++i)
            AddSprite(root, "_spStage", "Atlas_Common", i % 2 ? "Button_Yellow" : "Button_Green",
                      {-260.0f + 130 * i, -420.0f - 60 * (i % 2), 0}, 100, 100, 2);
    }
    // A game room below the room's popups: the top panel, the board with a few units.
    void DressRoom() {
        engine::GameObject* root = room->Owner();
        root->GetComponent<engine::UIPanel>()->SetDepth(0);
        AddSprite(root, "_spBG", "Atlas_Loading", "Image_Loading_BG", {0, 0, 0}, 800, 1400, 0);
        AddSprite(root, "_spTop", "Atlas_Common", "Image_Panel_Center_00", {0, 560, 0}, 740, 200, 1);
        AddSprite(root, "_spBoard", "Atlas_BoardCell", "Board_Frame", {0, -120, 0}, 700, 700, 1);
        const char* units[] = {"BOARD_UNIT_TYPE_2", "BOARD_UNIT_TYPE_4", "BOARD_UNIT_TYPE_8",
                               "BOARD_UNIT_TYPE_16", "BOARD_UNIT_TYPE_64"};
        // A grid of 5 by 5 in steps of 132. The rows run from y = 144 down to -384, so the middle
        // one lies at -120, the centre of the board frame. Cells of 124 leave gaps of 8.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const engine::Vec3 at{-264.0f + 132 * x, 144.0f - 132 * y, 0};
                AddSprite(root, "_spCell", "Atlas_BoardCell", "Board_Cell", at, 124, 124, 2);
                // A fixed pattern instead of a random one, so the picture is the same on every
                // run. It holds where x + y is 0, 4 or 8: seven units, one in the top left corner,
                // five along the diagonal and one in the bottom right corner.
                if ((x * 7 + y * 3) % 4 == 0)
                    AddSprite(root, "_spUnit", "Atlas_Play_Goal", units[(x + y) % 5], at, 108, 108, 3);
            }
    }

    void Shoot(const std::string& file) {
        // Gives changes made just before the call time to reach the labels and sprites before the
        // picture is taken.
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }
    // Every shown label of the menu prints all its text, at a size a player reads, inside its box.
    static void ExpectReadable(const Menu& menu, const std::string& where, int minimumSize = 20) {
        ExpectShownLabelsFit(*menu.Owner(), where,
                             {.minimumSize = minimumSize, .widthOfResizingLabels = false});
    }
    // Runs the given steps once in English and once in Korean, with a suffix such as "_ENG.png"
    // for the file names. A failed ASSERT inside the steps leaves only that pass, and the other
    // language still runs. The steps must close what they open, or the second pass starts on top
    // of the first one's menus.
    void EachLanguage(const std::function<void(const std::string&)>& shoot) {
        for (const char* language : {"ENG", "KOR"}) {
            SCOPED_TRACE(language);
            DepotLocalization::SetLanguageType(LanguageNamed(language));
            // The language has to be set and a frame run before the steps open anything, so that
            // labels already on screen follow too.
            RunFrames(1);
            shoot(std::string("_") + language + ".png");
        }
    }
    // Call it once per test: SetMainGoal adds one to MainHurdleCount on every call, so a second
    // call would count six main goals in three places.
    void RoomGoals() {
        SetMainGoal(0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 108, 2);
        SetMainGoal(1, H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 6);
        SetMainGoal(2, H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 10, 3);
        monster.ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
        monster.Level.LimitTurn = 24;
        monster.StageIndex = 27;
    }
};

TEST_F(PlayScreenshotTest, TheStartPopupOverTheLobby) {
    // Without a renderer there is nothing to draw on, so the test is reported as skipped and not
    // as failed.
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    EnterLobby();
    DressLobby();
    EachLanguage([this](const std::string& suffix) {
        MenuGameReady* popup = MenuGameReady::Show(lobby, 27);
        ASSERT_NE(popup, nullptr);
        RunFrames(1);
        // Picks an item, so the picture shows a chosen slot beside the unchosen and locked ones.
        ASSERT_TRUE(Click(popup->ItemSlot(2)));
        RunFrames(1);
        EXPECT_TRUE(popup->ItemSlot(4)->Find("_spLock")->ActiveSelf());
        // The number comes from the item's unlock stage and the words around it from the language,
        // whose order differs: "Stage 40" against "40 스테이지".
        EXPECT_EQ(LabelAt(*popup, "04. Content/_obItem/MenuItem_Item_Slot_4/_spLock/_lbUnlock")->Text(),
                  suffix.find("KOR") != std::string::npos ? "40 스테이지" : "Stage 40");
        // The lock mark is a picture, not an English word on a badge.
        for (const auto& [atlas, sprite] :
             {std::pair{"Atlas_Play", "Image_Item_Lock"}, std::pair{"Atlas_InGame", "Item_Lock"}}) {
            // A sprite form can be drawn from a text glyph or from an image file. Both atlases
            // must give the lock an image and no glyph, as a glyph would be the same word in every
            // language.
            const engine::SpriteForm& lock = engine::AtlasLibrary::Main().Find(atlas, sprite);
            EXPECT_TRUE(lock.glyph.empty()) << sprite << ": " << lock.glyph;
            EXPECT_FALSE(lock.imageFile.empty()) << sprite;
        }
        ExpectReadable(*popup, "start popup");
        Shoot("start_popup" + suffix);
        // Closed at once, so the next language opens a popup whose texts are built anew.
        popup->SetActive(false, true);
    });
}

TEST_F(PlayScreenshotTest, TheGoalPopupTheBannerAndThePauseOverTheRoom) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    EnterRoom();
    DressRoom();
    RoomGoals();
    EachLanguage([this](const std::string& suffix) {
        MenuQuest* quest = MenuQuest::Show(room);
        ASSERT_NE(quest, nullptr);
        // The popup moves in first; measuring or shooting it earlier would catch it on the way.
        Advance(0.8);  // standing
        ExpectReadable(*quest, "goal popup");
        Shoot("goal_popup" + suffix);
        quest->OnStartDeactivate();
        // Waits for the closing animation to end before the banner opens. The limit of 120 frames
        // keeps a popup that never closes from hanging the test.
        for (int i = 0; i < 120 && quest->GetActive(); ++i) RunFrames(1);

        MenuReadyGo* banner = MenuReadyGo::Show(room);
        ASSERT_NE(banner, nullptr);
        // Half a second in, the banner shows its first word; 0.7 later, 1.2 in all, the second one
        // must be on, which the check on _spGo confirms before its picture.
        Advance(0.5);
        Shoot("ready_go_ready" + suffix);
        Advance(0.7);
        EXPECT_TRUE(banner->Owner()->Find("00. Content/Sprite_Ani_Ready_Go/_spGo")->ActiveSelf());
        Shoot("ready_go_go" + suffix);
        for (int i = 0; i < 120 && banner->GetActive(); ++i) RunFrames(1);

        MenuPause* pause = MenuPause::Show(room, 27);
        ASSERT_NE(pause, nullptr);
        ExpectReadable(*pause, "pause");
        // The sound switches say "on" in the words of the settings screen.
        for (const char* toggle : {"_btToggle_00", "_btToggle_01"}) {
            engine::GameObject* on =
                pause->Owner()->Find(std::string("06. OptionPanel/") + toggle + "/_spOn/_lbOn");
            // Stops this pass when the path no longer exists in the template, because the next
            // line uses the object.
            ASSERT_NE(on, nullptr) << toggle;
            EXPECT_EQ(on->GetComponent<engine::UILabel>()->Text(),
                      DepotLocalization::GetLanguageString("Text_Option_On").value_or("?"));
        }
        // The comparison above would accept whatever the text table holds. This pins the Korean
        // word itself.
        if (suffix.find("KOR") != std::string::npos) {
            EXPECT_EQ(DepotLocalization::GetLanguageString("Text_Option_On").value_or(""), "켬");
        }
        Shoot("pause" + suffix);
        // Restart opens the start popup over the pause, which is why two menus have to be closed
        // below, the upper one first.
        ASSERT_TRUE(Click(pause->Owner()->Find("05. PausePanel/_btRestart")));
        RunFrames(1);
        Shoot("pause_restart" + suffix);
        Menu::CloseMenu<MenuGameReady>();
        pause->SetActive(false, true);
    });
}

TEST_F(PlayScreenshotTest, TheBubblesTheInterferencePanelAndTheGoalDescriptionInTheRoom) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    EnterRoom();
    DressRoom();
    RoomGoals();
    // The room's goal row and interference panel, as the in-game display lays them out.
    engine::GameObject* goals = engine::GameObject::Create("_obMission", room->Owner());
    goals->SetLocalPosition({-110, 560, 0});
    PrefabSlotTarget* slots[3];
    // The places are 150 apart, starting at the row's own x of -110, so they stand at -110, 40 and
    // 190.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* place = engine::GameObject::Create("_obSlot" + std::to_string(i + 1), goals);
        place->SetLocalPosition({150.0f * i, 0, 0});
        slots[i] = PrefabSlotTarget::Attach(place, PrefabSlotTarget::endSlotParent::GAME_ROOM);
        // CoordinateTargetLook reads the goal's RawInfo, which SetMainGoal filled, so RoomGoals
        // must have run before this loop. What it returns is passed on as the icon size.
        slots[i]->SetIconSize(slots[i]->CoordinateTargetLook(*monster.Hurdle[i].RawInfo, true));
    }
    // The three goals show three looks in one picture: 1 of 2, 4 of 6 and completed. The totals
    // match those set in RoomGoals.
    slots[0]->CoordinateTargetValue(1, 2);
    slots[1]->CoordinateTargetValue(4, 6);
    slots[2]->ShowCompleteImage(true);
    auto* panel = ResourceManager::Instance()
                      ->ClonePrefab("Pre_Obstacle", room->Owner(), true, false)
                      ->GetComponent<ObstacleInformation>();
    // Two interferences with different frequency and gauge, so the panel shows two rows at
    // different points. They must be set before OnChangeObstacleState, which hands the monster to
    // the panel.
    monster.Disturb[0].Active = true;
    monster.Disturb[0].Type = endRoomStageDisturb::ROOM_STAGE_DISTURB_ICE_LOW;
    monster.Disturb[0].Frequency = 5;
    monster.Disturb[0].Gauge = 1;
    monster.Disturb[1].Active = true;
    monster.Disturb[1].Type = endRoomStageDisturb::ROOM_STAGE_DISTURB_BOMB_RED;
    monster.Disturb[1].Frequency = 3;
    monster.Disturb[1].Gauge = 2;
    // The quest strip the goal bubble points at.
    AddSprite(room->Owner(), "_spQuestBG", "Atlas_Common", "Image_Panel_Center_00", {100, 255, 0}, 380, 60,
              1);
    // The bubble needs the object itself to point at, and AddSprite returns nothing, so it is
    // found again by name.
    engine::GameObject* questStrip = room->Owner()->Find("_spQuestBG");
    RunFrames(1);
    panel->OnChangeObstacleState(&monster);

    EachLanguage([&](const std::string& suffix) {
        // The overlay opens with the goal bubble on the quest strip. The CoordinateTab call below
        // adds a second bubble at the board, so one picture shows both.
        MenuSubtitle* overlay =
            MenuSubtitle::Show(room, MenuSubtitle::endTabType::DESC_QUEST, questStrip, "", "", "", false);
        ASSERT_NE(overlay, nullptr);
        // This bubble's text is passed in by the caller instead of coming from the text table, so
        // the test has to choose the language itself.
        const bool korean = DepotLocalization::GetLanguageType() == endLanguageType::KOR;
        overlay->CoordinateTab(MenuSubtitle::endTabType::DESC_WATERDROP, room->Owner()->Find("_spBoard"), "",
                               korean ? "2와 2를 합치면 4가 돼요!" : "Merge two 2s into a 4!",
                               "BOARD_UNIT_TYPE_2", 0, -300);
        Advance(0.6);
        ExpectReadable(*overlay, "bubbles");
        Shoot("bubbles" + suffix);
        overlay->SetActive(false, true);

        // The description is opened as a player would do it, by a click on the first goal, and so
        // also checks that the goal takes touches.
        ASSERT_TRUE(Click(slots[0]->Owner()));
        RunFrames(1);
        auto* desc = Menu::GetMenu<MenuTargetDesc>(15, false);
        // The pointer is tested first, as the menu may not have been opened at all.
        ASSERT_TRUE(desc && desc->GetActive());
        ExpectReadable(*desc, "goal description");
        Shoot("goal_description" + suffix);
        desc->SetActive(false, true);
    });
}

TEST_F(PlayScreenshotTest, TheBeginnerTipsOverTheLobby) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    EnterLobby();
    DressLobby();
    EachLanguage([this](const std::string& suffix) {
        auto* tips = Menu::OpenMenu<MenuTutorialBeginner>(lobby, 9);
        ASSERT_NE(tips, nullptr);
        // Starts the routine behind the Next button directly instead of sending a click, so the
        // picture shows the tips after that step.
        tips->StartRoutine(tips->OnClickFunc(tips->NextButton.Get()));
        RunFrames(1);
        ExpectReadable(*tips, "tips");
        Shoot("beginner_tips" + suffix);
        tips->SetActive(false, true);
    });
}

// The result screen over the room: a clear with the friends' leaderboard, and a game lost on
// moves with its offers.
TEST_F(PlayScreenshotTest, TheResultTabWithItsLeaderboardAndTheFailedTab) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    EnterRoom();
    DressRoom();
    RoomGoals();
    // Friends are registered under the same IDs that the records below use, so that the rows can
    // be matched with their names.
    for (int i = 0; i < 7; ++i) {
        Friend::srdFriend entry;
        entry.Active = true;
        entry.Type = FriendTypes::endFriendType::APP_FRIEND;
        entry.ID = "friend-" + std::to_string(i);
        entry.DataNick = std::vector<std::string>{"Hana", "Jun", "Mina", "Theo", "Sora", "Ben", "Yuri"}[i];
        Friend::Instance()->RegisterFriend(entry);
    }
    // The player is logged in: the third record is the player's own card.
    Main::SetSetting("LOGIN_ID", "player-1", true);
    // Both settings are written before the records are built, because the third record asks for
    // the player's own ID.
    Main::SetSetting("LOGIN_NICK", "Dami", true);
    engine::OrderedJson reply;
    reply["MyRank"] = 3;
    reply["TotalCount"] = 7;
    reply["StageIndex"] = 27;
    // Seven rows that differ in every column: scores fall by 3710 from 48250 to 25990, stars go 3,
    // 3, 3, 2, 2, 2, 1, and the grades repeat 3, 2, 1. The row at i = 2 is the player's and agrees
    // with MyRank 3. The last one has a rate of -1, which puts a row without a usable rate into
    // the list.
    for (int i = 0; i < 7; ++i) {
        engine::OrderedJson row;
        row["ID"] = i == 2 ? Mine::GetID(true) : "friend-" + std::to_string(i);
        row["Score"] = 48250 - i * 3710;
        row["Star"] = 3 - i / 3;
        row["RankRate"] = i == 6 ? -1.0 : 4.5 + i * 6;
        row["RankGrade"] = 3 - i % 3;
        // The keys count from one, Record_1 to Record_7.
        reply["Record_" + std::to_string(i + 1)] = row;
    }
    EachLanguage([&](const std::string& suffix) {
        srd_COMMAND_STOC_GAME_RESULT result;
        result.StageIndex = 27;
        result.Reason = endGameOverReason::GAME_OVER_SUCCESS;
        result.CountStar = 2;
        result.StageStar = 2;
        result.StarBonus = 10;
        result.CardBonus = 2.5f;
        result.RewardRedStar = true;
        // The board carries the same two stars as the result, so the two sources agree.
        seat.GetBoard().Star = 2;
        monster.MonsterIndex = 1001;  // the stage monster stands on its shadow
        // Loaded before the screen opens; the checks on the figure below need its skeleton data.
        monster.LoadMonsterAsset(1001);
        auto* screen = dynamic_cast<MenuGameEnd*>(Menu::OpenMenu(Menu::TypeMenuGameEnd, room, 15, result));
        ASSERT_NE(screen, nullptr);
        screen->SetEnabled(true);
        CommCmdInstance exchange("http://127.0.0.1/cmd_dev/ctos/room_record.kxd",
                                 endCTOSCommand::ROOM_RECORD);
        // The reply is handed straight to the success routine, so the leaderboard fills without
        // any network exchange.
        screen->StartRoutine(
            screen->OnWebSuccess_LeaderBoard(exchange, endSTOCCommand::ROOM_RECORD, reply, {}));
        // The second star mid pop-in, turned and large, beside the first one's glow.
        Advance(5.1);
        Shoot("result_stars" + suffix);
        Advance(1.4);
        // This tab is checked against a smaller minimum of 18 instead of the usual 20.
        ExpectReadable(*screen, "result tab", 18);
        const engine::GameObject* figure = screen->Owner()->Find(
            "MainObject/02. ResultContents/_obResult/_obMainAnimator/_obMonster/_ResultMonster");
        ASSERT_NE(figure, nullptr);
        const auto* anim = figure->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(anim, nullptr);
        // A figure without skeleton data would draw nothing, and the label checks would not
        // notice.
        EXPECT_NE(anim->SkeletonDataAsset(), nullptr);
        Shoot("result_clear" + suffix);
        screen->SetActive(false, true);

        // The same result is used again with only the reason changed, which is enough to bring up
        // the failed tab. The cleared screen was closed just before, so this one starts fresh.
        result.Reason = endGameOverReason::GAME_OVER_TURN;
        // Gives the player some coins, so the tab with its offers is drawn for someone who has a
        // balance.
        mine->Property.Coin = 1250;
        screen = dynamic_cast<MenuGameEnd*>(Menu::OpenMenu(Menu::TypeMenuGameEnd, room, 15, result));
        ASSERT_NE(screen, nullptr);
        screen->SetEnabled(true);
        Advance(1.5);
        ExpectReadable(*screen, "failed tab");
        Shoot("result_failed" + suffix);
        screen->SetActive(false, true);
    });
}

}  // namespace
}  // namespace game::play_tests
