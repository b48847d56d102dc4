#pragma once
// MainHooks are the calls the app root makes into the subsystems above it (server replies and
// transport, the present scene, the player state, the command builders, the data tables, ads
// and localisation). Those subsystems fill them in at start-up, before the app root is made;
// an empty hook does nothing, so the core runs and tests alone. Owned by Main (class-wide).
// Use: Main::Hooks().ReceptionUpdate = [] { Reception::Instance()->OnUpdate(); };

#include <functional>
#include <string>

#include "core/app/Hook.h"

namespace game {

struct MainHooks : HookTable {
    MainHooks() : HookTable("MainHooks") {}

    // The tick, in its order: reply queue, transport, the present scene's update (when one exists).
    HOOK(ReceptionUpdate, void());
    HOOK(CommUpdate, void());
    HOOK(PresentSceneUpdate, void());
    // The present scene plays its own music (when one exists).
    HOOK(PresentScenePlayBGM, void());
    // One point of the play-time achievement, empty target, no immediate upload.
    HOOK(AddPlayTimeAchievementPoint, void());

    // Command builders.
    HOOK(SendServerPing, void());
    HOOK(SendServerLogin, void());
    HOOK(SendReviewAnswer, void(bool blAnswer));
    HOOK(SendFriendCooperation, void(const std::string& stRequestID, const std::string& stWorldIndex));

    // Game data: notices, stage table and friends; the demonstration friends; the login platform.
    HOOK(InitializeGameData, void());
    HOOK(InitializeDemoFriend, void());
    HOOK(SetLoginPlatform, void(int itPlatform));

    // Services of the core that start with the app root.
    HOOK(InitializeAds, void(bool blTestADMode));
    HOOK(InitializeLocalization, void());
    HOOK(RefreshLanguageElement, void());
};

}  // namespace game
