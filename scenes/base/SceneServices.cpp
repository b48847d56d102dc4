/*
 * Routes the scene framework's reads and writes of the player state to the connected hooks, and
 * falls back to a function-local scene type when they are unset. The getter and setter are tested
 * separately, so connect both: with only one, reads and writes go to different places.
 */
#include "scenes/base/SceneServices.h"

namespace game {
namespace {

endSceneType& LocalSceneType() {
    static endSceneType type = endSceneType::NONE;
    return type;
}

}  // namespace

SceneServices& SceneServices::Main() {
    static SceneServices services;
    return services;
}

void SceneServices::Reset() {
    Main().DisconnectAll();
    LocalSceneType() = endSceneType::NONE;
}

endSceneType SceneServices::PlayerSceneType() {
    const auto& get = Main().GetSceneType;
    return get ? get() : LocalSceneType();
}

void SceneServices::SetPlayerSceneType(endSceneType enType) {
    if (const auto& set = Main().SetSceneType) {
        set(enType);
    } else {
        LocalSceneType() = enType;
    }
}

void SceneServices::ResetTutorial() {
    if (const auto& reset = Main().ResetTutorialPhase) reset();
}

bool SceneServices::BoardHolding() {
    const auto& holding = Main().IsBoardHolding;
    return holding && holding();
}

}  // namespace game
