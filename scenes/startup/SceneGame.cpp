/*
 * Turns the template's two fields into the first scene object. ApplyFields stores them and Awake
 * reads them once, so fields applied after Awake would change nothing there.
 */
#include "scenes/startup/SceneGame.h"

#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/templates/TemplateFields.h"
#include "scenes/base/SceneServices.h"

namespace game {

void SceneGame::ApplyFields(const engine::TemplateFields& fields) {
    const std::string scene = fields.String("defaultScene", "NONE");
    if (const auto parsed = ParseMember<endLaunchableSceneType>(scene)) {
        // An unknown name never gets here, so DefaultScene keeps its earlier value, NONE unless
        // something set it.
        DefaultScene = *parsed;
    } else {
        Debug::LogWarning("[경고] 알 수 없는 시작 신 (DefaultScene : " + scene + ")");
    }
    DefaultStage = fields.Int("defaultStage", 0);
}

void SceneGame::Awake() {
    Main::SetFlag(Main::HOLD_PACKET);
    Scene::Awake();
    Main::SetSetting(DEFAULT_STAGE_SETTING, API::IntToStr(DefaultStage, false), false);
    DeactiveAllScene();
    endSceneType target = SceneServices::PlayerSceneType();
    if (target == endSceneType::NONE) {
        // The cast goes by number, so each launchable type must share its value with endSceneType:
        // LOBBY stays 7 and GAMEROOM stays 8.
        target = static_cast<endSceneType>(static_cast<int>(DefaultScene));
        SceneServices::SetPlayerSceneType(target);
    }
    if (target == endSceneType::NONE) {
        // Nothing will come up to release the replies held for it.
        Main::UnsetFlag(Main::HOLD_PACKET);
        Debug::LogWarning("[경고] 시작할 신이 없어 패킷 보류를 해제함");
        return;
    }
    StartRoutine(InitializeSceneObject(target, 0), "InitializeSceneObject");
}

}  // namespace game
