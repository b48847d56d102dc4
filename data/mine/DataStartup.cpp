#include "data/mine/DataStartup.h"

#include <functional>

#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "board/visual/GameBackground.h"
#include "core/app/Main.h"
#include "core/app/Push.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "data/stage/Stage.h"

namespace game {
namespace {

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
    hooks.InitializeGameData = [] {
        if (Notice* notice = Notice::Instance()) notice->ReadNotice();
        if (Stage* stage = Stage::Instance()) stage->InitializeStage();
    };

    Push::SetPlatformQuery([] { return static_cast<int>(Mine::GetPlatformType()); });
    GameSeat::SetPlayerSeatIndexSource([] { return Mine::GetSeatIndex(); });
    Server::SetSeatSource([]() -> GameSeat* {
        const Mine* mine = Mine::Existing();
        return mine ? mine->Seat : nullptr;
    });
    GameBackground::SetCoordinator(&Stage::CoordinateBackGround_Game);
    Debug::SetFlushHost([](std::function<void()> step) {
        Mine* mine = Mine::Existing();
        if (mine == nullptr || !mine->Owner()->ActiveInHierarchy()) return false;
        return !mine->StartRoutine(RunStep(std::move(step)), "FlushServerLog").IsNull();
    });
}

void DisconnectDataServices() {
    MainHooks& hooks = Main::Hooks();
    hooks.AddPlayTimeAchievementPoint = nullptr;
    hooks.SetLoginPlatform = nullptr;
    hooks.InitializeGameData = nullptr;
    Push::SetPlatformQuery(nullptr);
    GameSeat::SetPlayerSeatIndexSource(nullptr);
    Server::SetSeatSource(nullptr);
    GameBackground::SetCoordinator(nullptr);
    Debug::SetFlushHost(nullptr);
}

}  // namespace game
