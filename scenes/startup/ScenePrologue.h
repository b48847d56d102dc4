#pragma once
// ScenePrologue plays the prologue animation and then enters the lobby with the loading overlay.
// Once the prologue has been seen to its end ("ShowPrologue" in the preference store) the back
// key skips it; before that the back key does nothing here. The settings screen enters it.
// Owned by the engine scene "201. Prologue".
// Use: the settings screen calls ChangeScene(endSceneType::PROLOGUE, true, Main::NONE).

#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"
#include "scenes/base/Scene.h"

namespace game {

class ScenePrologue : public Scene {
  public:
    static constexpr std::string_view kClassName = "ScenePrologue";
    static constexpr std::string_view SHOW_PROLOGUE_KEY = "ShowPrologue";

    ScenePrologue();
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void UpdatePushEscapeKey() override;
    void LoadMenu() override;
    void PlayBGM() override;
    engine::Routine OnStart() override;

    void PrologueComplete();

    engine::Handle<engine::Animator> Anim;
    engine::Handle<engine::GameObject> TutorialCamera;
    engine::Handle<engine::GameObject> Sprite;
    engine::Handle<engine::GameObject> Blank;
    bool IsShowedTutorial = false;
    bool IsAnimationStart = false;
    bool IsAnimationEnd = false;
    int AnimationStartHash;
    int AnimationEndHash;
    engine::Vec3 TutorialCameraScaleDefault{4.5f, 4.5f, 1.0f};
    engine::Vec3 TutorialCameraScaleLoading{7.5f, 7.5f, 1.0f};
};

}  // namespace game
