/*
 * Plays the Ready and Go words through an animator and opens the turn gate when they are over.
 * Show raises the start bool, FixedUpdate follows the states until None comes back after Go, and
 * Update shows the word of the current state and scales the banner. Hiding the menu also marks the
 * step as shown on the board.
 */
#include "screens/play/quest/MenuReadyGo.h"

#include <algorithm>

#include "board/rules/GameBoard.h"
#include "data/mine/Mine.h"
#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlaySeat.h"

namespace game {
namespace {

constexpr const char* kBannerPath = "00. Content/Sprite_Ani_Ready_Go";

}  // namespace

void MenuReadyGo::Awake() {
    Menu::Awake();
    if (engine::GameObject* banner = Owner()->Find(kBannerPath))
        AnimatorComponent = engine::Handle<engine::Animator>(banner->GetComponent<engine::Animator>());
    Owner()->SetActive(false);
}

MenuReadyGo* MenuReadyGo::Show(Menu* cmOpener) {
    auto* menu = OpenMenu<MenuReadyGo>(cmOpener, Scene::GetMenuCameraLayer());
    if (!menu) return nullptr;
    // Cleared for each showing; a Go flag left from the last one would make FixedUpdate take the
    // opening None state for the end.
    menu->CalledEventStartAnimation_Ready = menu->CalledEventStartAnimation_Go = false;
    menu->ShowedAnimation = true;
    if (engine::Animator* animator = menu->AnimatorComponent.Get()) animator->SetBool(ACTIVE_READY_GO, true);
    return menu;
}

void MenuReadyGo::FixedUpdate() {
    engine::Animator* animator = AnimatorComponent.Get();
    // With no state to follow the banner could not finish, so it hides at once.
    if (!animator || animator->LayerCount() == 0) {
        SetActive(false, true);
        return;
    }
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.IsName(ANI_STATE_READY) && !CalledEventStartAnimation_Ready) {
        CalledEventStartAnimation_Ready = true;
        // The start bool has done its work once Ready is entered, and lowering it keeps None from
        // leading straight into another round.
        animator->SetBool(ACTIVE_READY_GO, false);
    } else if (state.IsName(ANI_STATE_GO)) {
        CalledEventStartAnimation_Go = true;
    } else if (state.IsName(ANI_STATE_NONE) && CalledEventStartAnimation_Go) {
        OnStartAnimationNone();
    }
}

void MenuReadyGo::Update() {
    // The banner's words pop in with the clip they belong to.
    engine::Animator* animator = AnimatorComponent.Get();
    engine::GameObject* banner = Owner()->Find(kBannerPath);
    if (!animator || !banner) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const bool ready = state.IsName(ANI_STATE_READY);
    const bool go = state.IsName(ANI_STATE_GO);
    if (engine::GameObject* word = banner->Find("_spReady")) word->SetActive(ready);
    if (engine::GameObject* word = banner->Find("_spGo")) word->SetActive(go);
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    // Grows over the first quarter of each clip and then holds: 0.5 at t = 0, 0.75 at t = 0.125
    // and 1 from t = 0.25 on.
    const float scale = t < 0.25f ? 0.5f + 2.0f * t : 1.0f;
    banner->SetLocalScale({scale, scale, 1.0f});
}

void MenuReadyGo::OnStartAnimationNone() {
    Scene::SetIsAbleProgressTurn(true);
    SetActive(false, true);
}

// The flag depends on the showing, not on Go having played, so a banner closed early still marks
// its step on the board. The turn gate is opened only by OnStartAnimationNone.
void MenuReadyGo::OnDisable() {
    if (ShowedAnimation) {
        if (GameBoard* board = PlaySeat::Board()) board->SetFlag(endBoardFlag::SHOWED_READY_GO);
    }
    Menu::OnDisable();
}

bool MenuReadyGo::SetClickPreventionPanelDepth(int itDepth, float /*flAlpha*/, engine::GameObject* goTarget,
                                               bool blEnableMessage) {
    return Menu::SetClickPreventionPanelDepth(itDepth, DIM_ALPHA, goTarget, blEnableMessage);
}

}  // namespace game
