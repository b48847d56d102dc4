#pragma once
// MenuReadyGo is the "Ready - Go" banner of the game room: its animator on
// "00. Content/Sprite_Ani_Ready_Go" plays Ready, then Go, then returns to None, when the turns may
// begin and the banner hides itself. The goal popup normally releases the first turn and marks
// this step done, so nothing in the game opens it; it stays available by class. Cloned from
// "Menu_Ready_Go"; starts hidden.
// Use: MenuReadyGo::Show(Menu::HighestMenu());

#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class MenuReadyGo : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuReadyGo";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    static constexpr std::string_view ANI_STATE_NONE = "Base Layer.AniClips_None";
    static constexpr std::string_view ANI_STATE_READY = "Base Layer.AniClips_Ready";
    static constexpr std::string_view ANI_STATE_GO = "Base Layer.AniClips_Go";
    static constexpr std::string_view ACTIVE_READY_GO = "Active_Ready_Go";
    static constexpr float DIM_ALPHA = 0.3f;

    static MenuReadyGo* Show(Menu* cmOpener);
    // The animation is back at None after Go: the turns may begin.
    void OnStartAnimationNone();

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    bool SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                      bool blEnableMessage) override;

    engine::Handle<engine::Animator> AnimatorComponent;
    bool ShowedAnimation = false;
    bool CalledEventStartAnimation_Ready = false;
    bool CalledEventStartAnimation_Go = false;
};

}  // namespace game
