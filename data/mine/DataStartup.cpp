/*
 * Fills the callbacks of lower subsystems with lambdas that forward to the player data, and
 * empties them again on disconnect. The installed lambdas capture nothing and look their manager
 * up at each call, so they can be connected before the managers exist and keep no pointer to one.
 * When a manager is absent, a call does nothing or answers a neutral value such as null, 0, false
 * or empty text. Service structs are copied, changed and set back as a whole, which keeps the
 * members not touched here.
 */
#include "data/mine/DataStartup.h"

#include <functional>

#include "board/model/PlayerSeat.h"
#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "board/visual/GameBackground.h"
#include "core/app/Main.h"
#include "core/app/Push.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "data/friend/Friend.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "data/shop/Shop.h"
#include "data/stage/Stage.h"
#include "data/tutorial/Tutorial.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"

namespace game {
namespace {

// Wraps a plain call as a routine. The step is taken by value so that the coroutine frame owns it,
// even if the body runs after the caller has returned.
engine::Routine RunStep(std::function<void()> step) {
    step();
    co_return;
}

}  // namespace

void ConnectDataServices() {
    MainHooks& hooks = Main::Hooks();
    hooks.AddPlayTimeAchievementPoint = [] {
        if (Mine* mine = Mine::Existing()) mine->AddAchievementPoint(endAchievementType::PLAY_TIME, "");
    };
    hooks.SetLoginPlatform = [](int itPlatform) {
        Mine::SetPlatformType(static_cast<endPlatformType>(itPlatform));
    };
    // Runs notices, then stages, then friends; a manager that is null is skipped without stopping
    // the ones after it.
    hooks.InitializeGameData = [] {
        if (Notice* notice = Notice::Instance()) notice->ReadNotice();
        if (Stage* stage = Stage::Instance()) stage->InitializeStage();
        if (Friend* friends = Friend::Instance()) friends->Initialize();
    };
    hooks.InitializeDemoFriend = [] {
        if (Friend* friends = Friend::Instance()) friends->InitializeDemoFriend();
    };

    // The player replies keep the player's own friend entry current.
    DataHooks& data = DataHooks::Main();
    data.UpdateFriendInfo = [](int enFriendType, const std::string& stID, bool blWithSort, int itStage,
                               int itStar, const std::string& stNick, const std::string& stPortrait) {
        if (Friend* friends = Friend::Instance())
            friends->UpdateFriendInfo(static_cast<Friend::endFriendType>(enFriendType), stID, blWithSort,
                                      itStage, itStar, stNick, stPortrait);
    };
    // A friend-request post asks the player over the highest menu; the friend list answers.
    data.ShowFriendInviteRequest = [](const std::string& stNick,
                                      const MineTypes::srdFriendInviteParam& param) {
        // Looked up when a request arrives, so the menu services may be connected after this
        // function has run; without a confirm dialog the request is dropped.
        const auto& show = MenuServices::Main().ShowConfirm;
        if (!show) return;
        show(Menu::HighestMenu(), endConfirmType::FRIEND_INVITE_REQUEST, false,
             [param](bool blAnswer, ConfirmTypes::endButtonType enButton) {
                 Friend* friends = Friend::Existing();
                 return friends ? friends->OnConfirmFriendInvite(blAnswer, enButton, param)
                                : ConfirmTypes::endConfirmReturnType::CLOSE;
             },
             {stNick});
    };

    // The gem and card tutorials read the player's balls and card limit.
    Tutorial::srdServices tutorial = Tutorial::Services();
    // Gives a snapshot of the ball's values rather than a pointer, so the tutorial holds nothing
    // that belongs to the player. No player and no such ball both read as nullopt.
    tutorial.GetBall = [](endPlayerBallType enBallType) -> std::optional<srdTutorialBall> {
        const Mine* mine = Mine::Existing();
        const Mine::cldBall* ball = mine ? mine->GetBall(enBallType) : nullptr;
        if (ball == nullptr) return std::nullopt;
        return srdTutorialBall{
            .Level = ball->Level, .RemainTime = ball->RemainTime(), .UpgradeTime = ball->UpgradeTime};
    };
    tutorial.GetCardTotalMax = [] {
        const Mine* mine = Mine::Existing();
        return mine ? mine->CardTotalMax() : 0;
    };
    Tutorial::SetServices(std::move(tutorial));
    // Label arguments that name a product show the product's name.
    DepotLocalization::srdServices texts = DepotLocalization::Services();
    // IsUsable is asked before Instance, so the shop is not touched while it is unusable; labels
    // then find no product.
    texts.ShopHasProduct = [](std::string_view id) {
        const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
        return shop != nullptr && shop->HasProduct(id);
    };
    texts.ShopGetProductName = [](std::string_view id) {
        const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
        return shop ? shop->GetProductName(id, false, 1) : std::string();
    };
    DepotLocalization::SetServices(std::move(texts));

    Push::SetPlatformQuery([] { return static_cast<int>(Mine::GetPlatformType()); });
    SetPlayerSeatIndexSource([] { return Mine::GetSeatIndex(); });
    Server::SetSeatSource([]() -> GameSeat* {
        const Mine* mine = Mine::Existing();
        return mine ? mine->Seat : nullptr;
    });
    GameBackground::SetCoordinator(&Stage::CoordinateBackGround_Game);
    // The result tells the caller whether the flush was taken on: false without a player, with an
    // inactive owner object, or when StartRoutine gives a null handle. True means the routine was
    // started, not that the step has finished.
    Debug::SetFlushHost([](std::function<void()> step) {
        Mine* mine = Mine::Existing();
        if (mine == nullptr || !mine->Owner()->ActiveInHierarchy()) return false;
        return !mine->StartRoutine(RunStep(std::move(step)), "FlushServerLog").IsNull();
    });
}

// Clears exactly what ConnectDataServices set, so a connection added there needs its counterpart
// here. DataHooks loses only its two members from this file instead of going through
// DisconnectAll, which leaves hooks filled in by scenes and screens in place.
void DisconnectDataServices() {
    MainHooks& hooks = Main::Hooks();
    hooks.AddPlayTimeAchievementPoint = nullptr;
    hooks.SetLoginPlatform = nullptr;
    hooks.InitializeGameData = nullptr;
    hooks.InitializeDemoFriend = nullptr;
    DataHooks::Main().UpdateFriendInfo = nullptr;
    DataHooks::Main().ShowFriendInviteRequest = nullptr;
    Tutorial::srdServices tutorial = Tutorial::Services();
    tutorial.GetBall = nullptr;
    tutorial.GetCardTotalMax = nullptr;
    Tutorial::SetServices(std::move(tutorial));
    DepotLocalization::srdServices texts = DepotLocalization::Services();
    texts.ShopHasProduct = nullptr;
    texts.ShopGetProductName = nullptr;
    DepotLocalization::SetServices(std::move(texts));
    Push::SetPlatformQuery(nullptr);
    SetPlayerSeatIndexSource(nullptr);
    Server::SetSeatSource(nullptr);
    GameBackground::SetCoordinator(nullptr);
    Debug::SetFlushHost(nullptr);
}

}  // namespace game
