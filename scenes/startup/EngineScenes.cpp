#include "scenes/startup/EngineScenes.h"

#include <string>

#include "core/define/DEFINE_SYSTEM.h"
#include "core/media/ResourceManager.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "scenes/base/SceneList.h"

namespace game {
namespace {

struct StaticScreen {
    std::string_view prefab;
    std::string_view parentPath;  // under the scene's root
};

// The menu cameras with the loading overlay, then the scene's template with its static screens.
// A template whose root starts inactive comes up once its screens are in place, so that its
// scene objects find them when they wake.
void Build(std::string_view sceneTemplate, bool withLoading,
           std::initializer_list<StaticScreen> screens = {}) {
    ResourceManager* resources = ResourceManager::Instance();
    engine::GameObject* cameras = resources->ClonePrefab("UI_Menu_Cameras", nullptr, false, false);
    if (withLoading && cameras)
        resources->ClonePrefab("Menu_Loading", cameras->Find("Camera_Loading"), true, false);
    if (sceneTemplate.empty()) return;
    engine::GameObject* root = resources->ClonePrefab(sceneTemplate, nullptr, false, false);
    if (!root) return;
    for (const StaticScreen& screen : screens)
        if (engine::GameObject* parent = root->Find(screen.parentPath))
            resources->ClonePrefab(screen.prefab, parent, true, false);
    if (!root->ActiveSelf()) root->SetActive(true);
}

}  // namespace

void RegisterEngineScenes() {
    engine::SceneManager& scenes = engine::SceneManager::Main();
    // The flasher has no code of its own: an empty stage with the cameras.
    scenes.Register("000. Flasher", [] { Build("", false); });
    scenes.Register("100. Publisher Logo", [] { Build("Scene_Logo_Publisher", false); });
    scenes.Register("101. Platform Logo", [] { Build("Scene_Logo_Platform", false); });
    scenes.Register("102. Nevik Logo", [] { Build("Scene_Logo_Nevik", false); });
    scenes.Register("200. Title", [] { Build("Scene_Title", true); });
    scenes.Register("201. Prologue", [] { Build("Scene_Prologue", true); });
    scenes.Register(std::string(SceneList::GAME_SCENE_NAME), [] {
        Build("Scene_Game", true,
              {{"Menu_Lobby_World", "SceneLobby/_pnBoard"}, {"Menu_Room_Private", "SceneRoom/02. Pre UI"}});
    });
}

}  // namespace game
