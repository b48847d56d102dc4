#pragma once
// MainHooks are the calls the app root makes into the subsystems above it (server replies and
// transport, the present scene, the player state, the command builders, the data tables, ads
// and localisation). Those subsystems fill them in at start-up, before the app root is made;
// an empty hook does nothing, so the core runs and tests alone. Owned by Main (class-wide).
// Use: Main::Hooks().ReceptionUpdate = [] { Reception::Instance()->OnUpdate(); };

#include <functional>
#include <string>

namespace game {

struct MainHooks {
    // The tick, in its order: reply queue, transport, the present scene's update (when one exists).
    std::function<void()> ReceptionUpdate;
    std::function<void()> CommUpdate;
    std::function<void()> PresentSceneUpdate;
    // The present scene plays its own music (when one exists).
    std::function<void()> PresentScenePlayBGM;
    // One point of the play-time achievement, empty target, no immediate upload.
    std::function<void()> AddPlayTimeAchievementPoint;

    // Command builders.
    std::function<void()> SendServerPing;
    std::function<void()> SendServerLogin;
    std::function<void(bool blAnswer)> SendReviewAnswer;
    std::function<void(const std::string& stRequestID, const std::string& stWorldIndex)>
        SendFriendCooperation;

    // Game data: notices, stage table and friends; the demonstration friends; the login platform.
    std::function<void()> InitializeGameData;
    std::function<void()> InitializeDemoFriend;
    std::function<void(int itPlatform)> SetLoginPlatform;

    // Services of the core that start with the app root.
    std::function<void(bool blTestADMode)> InitializeAds;
    std::function<void()> InitializeLocalization;
    std::function<void()> RefreshLanguageElement;
};

}  // namespace game
