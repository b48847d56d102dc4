#pragma once
// StageHarness plays stages in the shipped start-up as a player would: the start popup opened
// from the map, swipes chosen from the board until the result shows, a quit and a new start on
// the same data, and the player's progress raised through the local server's own database
// while the game is down, for flows that need stages beyond the first.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "board/rules/GameBoard.h"
#include "board/visual/GameBoardElementBase.h"
#include "data/mine/Mine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "scenes/room/SceneRoom.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "server/content/ContentPack.h"
#include "server/db/Database.h"
#include "server/db/ProgressStore.h"
#include "server/db/StaminaStore.h"
#include "server/db/WalletStore.h"
#include "tests/app/GameHarness.h"
#include "tests/app/RoomBoard.h"

namespace game::app_tests {

class StageHarness : public GameHarness {
  protected:
    static GameBoard* Board() { return RoomBoard(); }
    static bool Idle() { return RoomBoardIdle(); }
    static endDirectionType Choose() { return ChooseSwipe(); }
    static std::string BoardText() { return RoomBoardText(); }
    void Swipe(endDirectionType dir) { Drag(kBoardCentre, SwipeEnd(dir)); }
    // Starts the stage whose start popup is open and taps its goal popup away.
    ::testing::AssertionResult BeginStage() {
        auto started = ClickWithin("Menu_Game_Ready/04. Content/_btStart");
        if (!started) return started;
        return ClickWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart", 900);
    }
    // Plays the stage whose start popup is open: the goal popup tapped away, the tutorial's
    // messages tapped, swipes chosen from the board until the result screen shows. To lose, the
    // swipes merge as little as they can.
    ::testing::AssertionResult PlayToResult(std::vector<std::string>& log, bool start = true,
                                            bool lose = false) {
        if (start) {
            auto begun = BeginStage();
            if (!begun) return begun;
        }
        for (int frame = 0; frame < 60 * 90; ++frame) {
            // A clear shows Next, or Next beside Play again when it is no new record below three
            // stars (a clear the server does not credit among them); a loss always its close.
            if (ClickableWithin("Menu_Game_End/MainObject/02. ResultContents/_obResult/_bt_CONTINUE") ||
                ClickableWithin("Menu_Game_End/MainObject/02. ResultContents/_obResult/_bt_STAR_CONTINUE") ||
                ClickableWithin("Menu_Game_End/MainObject/02. ResultContents/_obFailed/_bt_CLOSE"))
                return ::testing::AssertionSuccess();
            if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                log.push_back("tutorial: " + tutorial->text);
                ClickAt(tutorial->Center());
                Frames(30);
            } else if (Idle() && !FindWithin("Menu_Quest/")) {
                const auto dir = lose ? LosingSwipe() : Choose();
                log.push_back("swipe " + std::to_string(static_cast<int>(dir)) + " on " + BoardText());
                std::this_thread::sleep_until(lastSwipe + swipePace);
                lastSwipe = std::chrono::steady_clock::now();
                Swipe(dir);
                Frames(10);
            } else {
                Frame();
            }
        }
        std::string played;
        for (const auto& line : log) played += "  " + line + "\n";
        return ::testing::AssertionFailure() << "no result screen after:\n"
                                             << played << "visible:\n"
                                             << Describe();
    }
    // The start popup of stage `n`, opened from the lobby's stage node or shown by the result's Next.
    ::testing::AssertionResult OpenStage(int n) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (auto level = FindWithin("Menu_Game_Ready/01. Title/_spHeader/_obLevel/_lbLevelValue");
                level && ClickableWithin("Menu_Game_Ready/04. Content/_btStart")) {
                if (level->text == std::to_string(n)) return ::testing::AssertionSuccess();
            }
            if (auto notice = ClickableWithin("Menu_Notice/03. Footer/_btConfirm")) {
                ClickAt(notice->Center());
                Frames(30);
            } else if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                ClickAt(tutorial->Center());
                Frames(30);
            } else if (auto button = ClickableWithin("Menu_Lobby_World/"), node = StageNode(n);
                       button && node && !FindWithin("Menu_Game_Ready/")) {
                ClickAt(node->Center());
                Frames(30);
            } else {
                Frame();
            }
        }
        return ::testing::AssertionFailure() << "stage " << n << " does not open; visible:\n" << Describe();
    }
    // The map's node of stage `n` where it takes a tap (its number label on the node's button).
    static std::optional<engine::VisibleWidget> StageNode(int n) {
        for (const auto& w : Visible())
            if (w.hit && w.text == std::to_string(n) && w.path.find("_obStage/") != std::string::npos &&
                w.path.find("/_btButton/_lbStageIndex") != std::string::npos)
                return w;
        return std::nullopt;
    }
    static int StarsShown() {
        int stars = 0;
        for (const auto& w : Visible())
            if (w.path.find("Menu_Game_End/") != std::string::npos &&
                w.path.find("_Enable") != std::string::npos && w.sprite == "Image_Result_Star")
                ++stars;
        return stars;
    }
    // The visible widget whose path ends with `path`.
    static std::optional<engine::VisibleWidget> FindPath(const std::string& path) {
        for (const auto& w : engine::VisibleWidgets::Collect())
            if (w.path.size() >= path.size() &&
                w.path.compare(w.path.size() - path.size(), path.size(), path) == 0)
                return w;
        return std::nullopt;
    }

    // The player's progress set in the local server's database while the game is down: the
    // frontier at `stage` of `world`, every stage before it cleared with three stars, the hearts
    // full and `coins` more in the wallet. The account is the one the first start made.
    void RaiseProgress(int world, int stage, int coins) {
        RestartGame([&] {
            server::Database db((dataDir / "localserver.sqlite").string());
            server::Statement find = db.Prepare("SELECT id FROM account WHERE is_bot = 0");
            ASSERT_TRUE(find.Step()) << "no player account yet";
            const std::int64_t id = find.Int64(0);
            server::ProgressStore progress(db);
            progress.Put(id, {world, stage});
            for (int s = 1; s < stage; ++s) {
                server::StageRecord record = progress.Record(id, s);
                record.stage = s;
                record.bestStar = 3;
                record.tries = std::max(record.tries, 1);
                record.clears = std::max(record.clears, 1);
                progress.PutRecord(id, record);
            }
            server::WalletStore(db).Add(id, server::Currency::Coin, coins);
            server::StaminaStore hearts(db);
            server::StaminaState full = hearts.Get(id);
            full.cloud = std::max(full.cloud, full.cloudMax);
            hearts.Put(id, full);
        });
    }
    // The player at the frontier `stage` of `world` with coins to buy items, that stage begun.
    void PlayFrontier(int world, int stage, const std::string& language) {
        ASSERT_TRUE(ReachLobby());
        RaiseProgress(world, stage, 5000);
        ASSERT_TRUE(ReachLobby());
        ASSERT_TRUE(ChooseLanguage(language));
        ASSERT_TRUE(OpenStage(stage));
        ASSERT_TRUE(BeginStage());
        ASSERT_TRUE(Rests());
    }
    static SceneRoomPrivate* Room() { return Scene::GetPresentScene<SceneRoomPrivate>(); }
    // The board at rest with no exchange in flight and no popup over it.
    static bool RestsNow() {
        return Idle() && Comm::Instance()->GetRegisteredCount() == 0 && !FindWithin("Menu_Quest/") &&
               !FindWithin("Menu_Shop_Item/");
    }
    ::testing::AssertionResult Rests(int limit = 60 * 20) {
        return RunUntil(RestsNow, limit, "the board at rest");
    }
    static std::string Slot(endItemIndex item) {
        const int slot =
            (static_cast<int>(item) - static_cast<int>(endItemIndex::ITEM_INDEX_RESTORE)) / 10 + 1;
        return "03. BottomPanel/_obItem/MenuItem_Item_Slot_" + std::to_string(slot);
    }
    static engine::Vec2 Cell(int x, int y) {
        return FindWithin("_spBoard/_obBoard_" + std::to_string(y) + "/_spBoard_Tile_" + std::to_string(x))
            ->Center();
    }
    // The item's slot tapped; with none owned the booster popup opens and its buy button is
    // clicked. Then the aim is up.
    void Aim(endItemIndex item) {
        const int owned = static_cast<int>(Mine::Instance()->GetItemCount(item));
        ASSERT_TRUE(ClickWithin(Slot(item)));
        if (owned <= 0) {
            ASSERT_TRUE(
                RunUntil([] { return ClickableWithin("Menu_Shop_Item/06. Buttons/_btBuy").has_value(); }, 600,
                         "the booster popup's buy button"));
            if (!shotPopup) {
                shotPopup = true;
                Frames(30);
                Shot("items-booster-popup-" + shotSuffix + ".png");
            }
            ASSERT_TRUE(ClickWithin("Menu_Shop_Item/06. Buttons/_btBuy"));
            // The bought item is pressed at once: the popup goes and the aim comes up.
            ASSERT_TRUE(RunUntil([&] { return Mine::Instance()->GetItemCount(item) == 1; }, 600,
                                 "the bought item counted"));
        }
        ASSERT_TRUE(
            RunUntil([] { return Room()->UnitSelectingData.IsSelecting && !FindWithin("Menu_Shop_Item/"); },
                     600, "the aim of " + std::string(MemberName(item))));
    }
    // Aims the item, taps the cell, and waits until the board rests with the item taken.
    void Use(endItemIndex item, Point cell) {
        ASSERT_NO_FATAL_FAILURE(Aim(item));
        const int owned = static_cast<int>(Mine::Instance()->GetItemCount(item));
        ClickAt(Cell(cell.X, cell.Y));
        ASSERT_TRUE(Rests()) << MemberName(item) << " holds the board in " << MemberName(Board()->GetState());
        EXPECT_EQ(static_cast<int>(Mine::Instance()->GetItemCount(item)), owned - 1) << MemberName(item);
    }
    // The very next swipe in a direction where units can slide takes one turn; with `mayClear`
    // that turn may also end the stage.
    void ExpectASwipeTakesATurn(const std::string& after, bool mayClear = false) {
        const int turn = static_cast<int>(Board()->Turn);
        Swipe(Choose());
        ASSERT_TRUE(RunUntil([&] { return static_cast<int>(Board()->Turn) == turn + 1; }, 120,
                             "the first swipe " + after + " to take a turn"));
        if (mayClear) {
            // The merges play out first; the clear comes with them.
            ASSERT_TRUE(RunUntil([] { return Board()->IsGameOverRequested() || RestsNow(); }, 60 * 20,
                                 "the board at rest or the stage over"));
            return;
        }
        ASSERT_TRUE(Rests());
    }
    static Point CellWith(const std::function<bool(int)>& unit) {
        ElementMapGrid map;
        Board()->MakeElementMap(map, true);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (unit(static_cast<int>(map[x][y].Unit))) return {x, y};
        return {-1, -1};
    }
    static bool IsNumber(int unit) { return unit >= 101 && unit <= 117; }
    // Every number unit shows its figure at rest, not a bare placeholder.
    static void ExpectUnitsDrawnAsUnits(const std::string& after) {
        int drawn = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                auto* element = dynamic_cast<GameBoardElementBase*>(
                    Board()->GetElement(endBoardType::BOARD_TYPE_UNIT, x, y));
                if (!element || !IsNumber(static_cast<int>(UnitOf(element->GetValueCode())))) continue;
                engine::SkeletonAnimation* skeleton = element->Asset().AnimatorSkeletal;
                ASSERT_NE(skeleton, nullptr) << "(" << x << ", " << y << ") " << after;
                EXPECT_TRUE(skeleton->Owner()->ActiveInHierarchy()) << "(" << x << ", " << y << ") " << after;
                const std::string animation = skeleton->CurrentAnimationName(0);
                EXPECT_TRUE(animation == "Idle" || animation == "Idle_Alpha")
                    << "(" << x << ", " << y << ") plays " << animation << " " << after;
                EXPECT_NEAR(skeleton->PartPose(0).scale.x, 1.0f, 0.05f)
                    << "(" << x << ", " << y << ") " << after;
                ++drawn;
            }
        EXPECT_GT(drawn, 0) << after;
    }
    // The units on the board, by unit code, read from the unit layer (what is drawn).
    static std::map<int, int> UnitCensus(const GameBoard& board) {
        std::map<int, int> census;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (const BoardElement* unit = board.GetElement(endBoardType::BOARD_TYPE_UNIT, x, y)) {
                    const int code = static_cast<int>(UnitOf(unit->GetValueCode()));
                    if (code != 0) ++census[code];
                }
        return census;
    }
    static int CountWithin(const std::map<int, int>& census, int low, int high) {
        int count = 0;
        for (const auto& [code, n] : census)
            if (code >= low && code <= high) count += n;
        return count;
    }

    // The play pack's stages, as the local server reads them.
    static const server::ContentPack& Pack() {
        static const auto loaded = server::ContentPack::Load(GAME_SERVER_CONTENT_DIR);
        return *loaded.pack;
    }

    // The board at rest once the tutorial's messages a stage that teaches opens with are tapped
    // away, as a player does.
    ::testing::AssertionResult RestsPastMessages() {
        for (int tries = 0; tries < 20; ++tries) {
            auto rests = Rests();
            if (!rests) return rests;
            Frames(20);
            if (!TapNoticeOrTutorial()) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the messages do not end; visible:\n" << Describe();
    }

    // The least wall time between two swipes of PlayToResult: the server does not credit a clear
    // played faster than a hand can swipe, and frames here cost next to nothing.
    std::chrono::milliseconds swipePace{0};
    std::chrono::steady_clock::time_point lastSwipe;
    bool shotPopup = false;  // the booster popup's picture was taken
    std::string shotSuffix;  // of the pictures' names: the language
};

}  // namespace game::app_tests
