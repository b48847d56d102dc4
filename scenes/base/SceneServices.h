#pragma once
// SceneServices are what the scene framework reads and writes of the player state: the scene
// type a switch goes to (kept in the player state's scene information), the present tutorial
// phase, and whether the player's board is aiming an item or card. The player state fills them
// in at start-up; until then a local scene type stands in, the phase reset does nothing and the
// board never aims, so the framework runs and tests alone. Class-wide; tests call Reset.
// Use: SceneServices::Main().SetSceneType = [](endSceneType t) { Mine::Instance()->SceneInformation.SceneType
// = t; };

#include <functional>

#include "core/app/Hook.h"
#include "core/app/SceneTypes.h"

namespace game {

struct SceneServices : HookTable {
    SceneServices() : HookTable("SceneServices") {}

    HOOK(GetSceneType, endSceneType());
    HOOK(SetSceneType, void(endSceneType));
    // Puts the tutorial back to its first phase.
    HOOK(ResetTutorialPhase, void());
    HOOK(IsBoardHolding, bool());

    static SceneServices& Main();
    static void Reset();

    // The calls, with the local stand-ins when a service is unset.
    [[nodiscard]] static endSceneType PlayerSceneType();
    static void SetPlayerSceneType(endSceneType enType);
    static void ResetTutorial();
    [[nodiscard]] static bool BoardHolding();
};

}  // namespace game
