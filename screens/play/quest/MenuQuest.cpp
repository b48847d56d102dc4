/*
 * Lays out the goal popup from the room's monster, drives it from its animator's states and
 * releases the turns when it hides. Show lays out, opens and presents in one go; an opening by
 * class name lays out in SetOpenParameter and presents in OnAfterVisible. Both paths end in
 * Present, which raises the appear bool. From there FixedUpdate notes which states have been
 * entered and deactivates the menu on the return to None, while Update turns the same state into
 * scale and alpha. OnDisable then sets the board flags and opens the turn gate, provided Present
 * has run.
 */
#include "screens/play/quest/MenuQuest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "core/media/Sound.h"
#include "data/mine/Mine.h"
#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenLog.h"
#include "screens/play/PlaySeat.h"
#include "screens/play/widgets/GoalLimitStrip.h"
#include "screens/play/widgets/GoalSlotLayout.h"
#include "screens/play/widgets/PrefabSlotTarget.h"

namespace game {
namespace {

constexpr const char* kMainPath = "_obAnimator/01. Main";
constexpr const char* kObjectPath = "_obAnimator/01. Main/_obMainObject/";

// Gives null when the root, the object at the path or the component is missing, so callers test
// the result or the handle made from it.
template <class T>
T* ComponentAt(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

void PlayEffect(std::string_view stName, float flVolume) {
    if (Sound* sound = Sound::IsUsable() ? Sound::Instance() : nullptr)
        sound->PlayEffect(stName, flVolume, Sound::NONE);
}

// A goal as the popup shows it: the server's raw record, or one made from the goal's fields.
cldHurdleElement RawGoal(const srdHurdle& goal) {
    // The server's record is copied whole when there is one, and the goal's own fields are used
    // only without it.
    if (goal.RawInfo) return *goal.RawInfo;
    cldHurdleElement raw;
    raw.TypeHurdle = static_cast<int>(static_cast<endRoomStageHurdle>(goal.Type));
    raw.Count = goal.TotalCount;
    raw.Value1 = goal.Value1;
    raw.Value2 = goal.Value2;
    return raw;
}

}  // namespace

// The state names include the layer, because the hashes are compared with fullPathHash and a bare
// clip name would not match.
const int MenuQuest::ANI_HASH_NONE = engine::Animator::StringToHash(ANI_STATE_NONE);
const int MenuQuest::ANI_HASH_APPEAR = engine::Animator::StringToHash(ANI_STATE_APPEAR);
const int MenuQuest::ANI_HASH_DISAPPEAR = engine::Animator::StringToHash(ANI_STATE_DISAPPEAR);
const int MenuQuest::ANI_HASH_STAND = engine::Animator::StringToHash(ANI_STATE_STAND);

void MenuQuest::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    Components.ObejctTimer =
        engine::Handle<engine::GameObject>(root->Find(std::string(kObjectPath) + "_spTimer"));
    if (engine::GameObject* timer = Components.ObejctTimer.Get()) timer->SetActive(false);
    Components.AnimatorComponent =
        engine::Handle<engine::Animator>(ComponentAt<engine::Animator>(root, "_obAnimator"));
    // The array counts from 0 and the slot objects from 1, so index 0 is bound to _obSlot1 and
    // index 2 to _obSlot3.
    for (int i = 0; i < MAX_COUNT_CLEAR_LABEL; ++i) {
        engine::GameObject* place = root->Find(std::string(kObjectPath) + "_obSlot" + std::to_string(i + 1));
        Components.TargetSlot[i] = engine::Handle<engine::GameObject>(place);
        // A tap anywhere closes the popup, so its goals open no description.
        if (PrefabSlotTarget* slot = PrefabSlotTarget::Attach(place, PrefabSlotTarget::endSlotParent::NONE)) {
            slot->ResetComponents();
            if (auto* message = slot->Owner()->GetComponent<engine::UIButtonMessage>())
                message->SetEnabled(false);
        }
    }
    GoalLimitStrip::Bind(root, std::string(kObjectPath) + "_spDesc/", Components.TurnTypeIcon,
                         Components.TimeTypeIcon, Components.TurnLimit, Components.TurnDesc);
    // Cleared before the root is hidden, so an OnDisable caused by this first hiding does not
    // release the turns.
    ShowedAnimation = false;
    root->SetActive(false);
}

// Returns null outside the game room or when the menu cannot be had. The goals are laid out before
// OpenMenu, so the popup does not become visible with the previous stage's goals.
MenuQuest* MenuQuest::Show(Menu* cmOpener) {
    if (!Scene::IsGameRoom()) return nullptr;
    const int layer = Scene::GetMenuCameraLayer();
    auto* menu = GetMenu<MenuQuest>(layer, false);
    if (!menu) return nullptr;
    menu->ClearClipFlags();
    if (const GameMonster* monster = PlaySeat::Monster()) menu->Coordinate(*monster);
    // While this is raised, SetOpenParameter stops after its base call, so an opening made from
    // here neither lays out a second time nor queues another Present.
    menu->openingByShow_ = true;
    OpenMenu<MenuQuest>(cmOpener ? cmOpener : HighestMenu(), layer);
    menu->openingByShow_ = false;
    // Drops a Present still queued by an earlier opening by name, since the call below does that
    // work now.
    menu->presentPending_ = false;
    menu->Present();
    return menu;
}

// The parameter goes to the base menu alone; the goals come from the room's monster. Presenting
// waits for OnAfterVisible, as the popup is not on screen yet.
void MenuQuest::SetOpenParameter(std::any vaParameter) {
    Menu::SetOpenParameter(std::move(vaParameter));
    if (openingByShow_) return;
    ClearClipFlags();
    if (const GameMonster* monster = PlaySeat::Monster()) Coordinate(*monster);
    presentPending_ = true;
}

void MenuQuest::OnAfterVisible() {
    Menu::OnAfterVisible();
    if (!presentPending_) return;
    // Lowered before presenting, so becoming visible again does not replay the animation and
    // sounds.
    presentPending_ = false;
    Present();
}

void MenuQuest::Present() {
    if (Scene* scene = Scene::GetPresentScene()) scene->WhiteOutScene();
    // Works as a one-time trigger: FixedUpdate lowers it again once the Appear state has been
    // entered.
    if (engine::Animator* animator = Components.AnimatorComponent.Get())
        animator->SetBool(ACTIVE_ANIMATION, true);
    ClearClipFlags();
    // Arms OnDisable. A popup hidden before this point leaves the board flags and the turn gate
    // alone.
    ShowedAnimation = true;
    PlayEffect("Effect/Quest_Popup_On", 0.3f);
    const GameMonster* monster = PlaySeat::Monster();
    if (monster && monster->ClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME)
        PlayEffect("Effect/TimeStage_Clock", 0.5f);
}

// Passes Lay the monster's own goal count next to the goals collected. With two main goals of
// which one has no kind, goals holds one record while the count stays 2, so the row for two goals
// still applies. With five main goals, only orders 0 to 2 are read.
void MenuQuest::Coordinate(const GameMonster& monster) {
    std::vector<cldHurdleElement> goals;
    // Only the first three main goals have places; a goal without a kind takes none, and the
    // places sit by the stage's count of main goals.
    const int count = std::min(monster.MainHurdleCount, MAX_COUNT_CLEAR_LABEL);
    for (int order = 0; order < count; ++order) {
        const std::optional<srdHurdle> goal =
            monster.GetHurdle(endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN, order);
        if (goal && goal->Type != endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE) goals.push_back(RawGoal(*goal));
    }
    GoalSlotLayout::Lay(Components.TargetSlot, goals, monster.MainHurdleCount, POSITION_TARGET_LIST,
                        TARGET_OFFSET_Y);
    // The same limit field serves turn and time stages; the clear type tells the strip which of
    // the two it is.
    GoalLimitStrip::Show(monster.ClearType, static_cast<int>(monster.Level.LimitTurn),
                         Components.TurnTypeIcon, Components.TimeTypeIcon, Components.TurnLimit,
                         Components.TurnDesc);
}

// Only asks the animator to leave. The menu stays active through the Disappear state, and
// FixedUpdate hides it once the state is back at None.
void MenuQuest::OnStartDeactivate() {
    PlayEffect("Effect/Quest_Popup_Off", 0.3f);
    if (engine::Animator* animator = Components.AnimatorComponent.Get())
        animator->SetBool(DEACTIVATE_ANIMATION, true);
}

void MenuQuest::ClearClipFlags() {
    CalledEventStartAnimation_Appear = CalledEventStartAnimation_Disappear = CalledEventStartAnimation_Stand =
        false;
}

// Follows the states by polling. The three flags record which states this showing has entered, and
// the checks on them keep the entry steps from running on every tick.
void MenuQuest::FixedUpdate() {
    engine::Animator* animator = Components.AnimatorComponent.Get();
    // Without an animator or a layer no state could ever end the popup, so it is hidden at once.
    // OnDisable still releases the turns if Present has run, and the game does not hang behind it.
    if (!animator || animator->LayerCount() == 0) {
        SetActive(false, true);
        return;
    }
    const int hash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    if (hash == ANI_HASH_NONE) {
        // None is both the state before Appear and the one after Disappear. With no flag set the
        // animation has yet to start, so the popup waits; with one set it has finished.
        if (CalledEventStartAnimation_Appear || CalledEventStartAnimation_Stand ||
            CalledEventStartAnimation_Disappear) {
            // Lowered before hiding, so the next showing does not begin with the closing bool
            // still raised.
            animator->SetBool(DEACTIVATE_ANIMATION, false);
            SetActive(false, true);
        }
    } else if (hash == ANI_HASH_APPEAR) {
        if (!CalledEventStartAnimation_Appear) {
            // Lowered as soon as Appear is entered; left raised, it could start the animation
            // again on the return to None.
            animator->SetBool(ACTIVE_ANIMATION, false);
            CalledEventStartAnimation_Appear = true;
        }
    } else if (hash == ANI_HASH_STAND) {
        CalledEventStartAnimation_Stand = true;
    } else if (hash == ANI_HASH_DISAPPEAR) {
        if (!CalledEventStartAnimation_Disappear) {
            PlayEffect("Effect/Quest_Popup_Off", 0.3f);
            CalledEventStartAnimation_Disappear = true;
        }
    }
}

void MenuQuest::Update() {
    // The clips as the popup's drawn motion: it grows in, stands, and shrinks away.
    engine::Animator* animator = Components.AnimatorComponent.Get();
    engine::GameObject* main = Owner()->Find(kMainPath);
    if (!animator || !main) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // A time past the end of the clip holds the last pose instead of growing or fading further.
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    float scale = 1.0f;
    float alpha = 1.0f;
    if (state.fullPathHash == ANI_HASH_NONE) {
        alpha = 0.0f;
    } else if (state.fullPathHash == ANI_HASH_APPEAR) {
        // Half a sine wave lifts the middle of the growth and vanishes at both ends. At t = 0 the
        // scale is 0.6, at t = 0.5 it is 0.8 * 1.12 = 0.896, and at t = 1 it is 1, which meets the
        // Stand state without a jump.
        const float overshoot = 1.0f + 0.12f * std::sin(t * 3.14159265f);
        scale = (0.6f + 0.4f * t) * overshoot;
        alpha = t;
    } else if (state.fullPathHash == ANI_HASH_DISAPPEAR) {
        // Shrinks from 1 to 0.75 while the alpha falls from 1 to 0, so at t = 0.5 the scale is
        // 0.875 and the alpha 0.5.
        scale = 1.0f - 0.25f * t;
        alpha = 1.0f - t;
    }
    main->SetLocalScale({scale, scale, 1.0f});
    if (auto* sprite = main->GetComponent<engine::UISprite>()) sprite->SetAlpha(alpha);
}

void MenuQuest::OnDisable() {
    if (ShowedAnimation && Mine::Existing()) {
        // Both flags are set together, so no separate Ready-Go step is needed after this popup.
        // The turn gate below opens even when there is no board to mark.
        if (GameBoard* board = PlaySeat::Board())
            board->SetFlag(endBoardFlag::SHOWED_CONDITION | endBoardFlag::SHOWED_READY_GO);
        Scene::SetIsAbleProgressTurn(true);
    }
    Menu::OnDisable();
}

// The caller's alpha is ignored, and the panel behind this popup is dimmed by DIM_ALPHA.
bool MenuQuest::SetClickPreventionPanelDepth(int itDepth, float /*flAlpha*/, engine::GameObject* goTarget,
                                             bool blEnableMessage) {
    return Menu::SetClickPreventionPanelDepth(itDepth, DIM_ALPHA, goTarget, blEnableMessage);
}

engine::Routine MenuQuest::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const auto button = message ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                : endButtonType::NONE;
    // The closing tap ends here, without the click log or the base handling. A caller with no
    // message or an unknown tag counts as NONE and goes on to both.
    if (button == endButtonType::PASS_DOUBLE_CLICK) {
        OnStartDeactivate();
        co_return;
    }
    PlayScreenLog::Clicked(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
