// StageProfile: the own marker's walk to a newly unlocked stage, its arrival (the stage start
// popup, the review question) and the review answer.

#include <cmath>
#include <numbers>
#include <string>

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/mine/MineEnums.h"
#include "data/stage/Stage.h"
#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenPosition.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/stage/PrefabStage.h"
#include "screens/world/stage/StageProfile.h"

namespace game {
namespace {

// Only differences between two of these values matter to the walk; the value -1 is kept free to
// mean that no time has been taken yet.
float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

}  // namespace

// Finds both ends of a walk and refuses it when either is missing. Both walk methods call it
// before they change any other state, so a refusal only has to clear IsMovingData.
bool StageProfile::FindMove(int itFromStageIndex, int itToStageIndex, bool blIsLockWorld,
                            engine::GameObject*& oFrom, engine::GameObject*& oTo) {
    const Stage* stage = Stage::Instance();
    if (stage == nullptr) return false;
    // Never into a locked world.
    if (blIsLockWorld && stage->GetWorldIndexOfStage(itToStageIndex) != WorldIndex) return false;
    // The destination's attach type is used for both stages, so the walk runs between matching
    // points even if the marker now sits on another kind of point.
    const endAttachedPointType type = stage->GetProfileAttatedPointType(itToStageIndex, IsMine);
    oFrom = PrefabStage::GetAttachedObject(itFromStageIndex, type);
    oTo = PrefabStage::GetAttachedObject(itToStageIndex, type);
    return oFrom != nullptr && oTo != nullptr;
}

// Prepares a walk that OnMoving then carries out step by step. The marker stays under the start
// stage's attach point the whole way, so the end is expressed in that point's local space and the
// start is its origin.
void StageProfile::SetMove_ByVector(int itFromStageIndex, int itToStageIndex, bool blIsLockWorld) {
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;
    if (!FindMove(itFromStageIndex, itToStageIndex, blIsLockWorld, from, to)) {
        // The friend list marked the marker moving before asking; a refused walk must not
        // leave it so, or the marker would stay on its old stage for good.
        IsMovingData = false;
        return;
    }
    PositionStart = {};
    PositionEnd = from->WorldToLocal(to->Position());
    const engine::Vec3 way = PositionEnd - PositionStart;
    const float length = way.Length();
    // A way of (300, 400) has length 500 and direction (0.6, 0.8). When both points coincide the
    // direction stays zero, which avoids a division by zero; the timed walk still runs and still
    // arrives.
    PositionDir = length <= 0.00001f ? engine::Vec3{} : way * (1.0f / length);
    MoveDistance = length;
    // Steps are added to where the marker really is, its resting offset included, so it does not
    // jump when the walk begins.
    PositionCurrent = Owner()->LocalPosition();

    // Tells OnMoving that the walk has not begun; the real start time is taken there.
    TimeStart = -1;
    TimeLatest = -1;
    TimeAniHalf = TIME_MOVING / 2;
    TimeAniTotal = TIME_MOVING;
    IsMovingData = true;
    // Shared by all markers. A new walk allows the review question on arrival again.
    IsCallFinishedFunc = true;
    if (Menu* lobby = Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld)) lobby->SetAccumulateDragValue(0);
    ToStageIndex = itToStageIndex;
    // The floating tween moves the same position; it would hold the marker in place.
    SetIsFloating(false);
    // Drops the schedule of an earlier walk, so that two repeating calls do not run side by side.
    CancelInvoke("OnMoving");
    // The interval is far shorter than a frame, but how often OnMoving runs does not matter: it
    // moves by elapsed time, and a second call at the same time adds a step of zero.
    InvokeRepeating("OnMoving", TIME_MOVING_DELAY, TIME_FRAME_RATE);
    // Clicks stay off until OnFinishedTweenMove turns them on again.
    SetProfileClickable(false);
}

// The move tween does the work here instead of OnMoving, and its finished callback from Initialize
// reports the arrival.
void StageProfile::SetMove(int itFromStageIndex, int itToStageIndex, bool blIsLockWorld) {
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;
    if (!FindMove(itFromStageIndex, itToStageIndex, blIsLockWorld, from, to)) {
        IsMovingData = false;
        return;
    }
    ToStageIndex = itToStageIndex;
    if (engine::TweenPosition* move = TweenMove.Get()) {
        move->from = {};
        move->to = from->WorldToLocal(to->Position());
        move->ResetToBeginning();
        // Before the marker's first frame the tween is only prepared. tweenMovePending_ then has
        // Start switch it on.
        move->SetEnabled(IsShow);
    }
    tweenMovePending_ = !IsShow;
    IsMovingData = true;
    SetIsFloating(false);
    SetProfileClickable(false);
}

// Moves the marker by the time passed since the last call. The first call after the fade only
// takes the times; the calls after it move the marker.
void StageProfile::OnMoving() {
    const float now = Now();
    if (TimeStart == -1) {
        // The walk begins once the lobby has faded in.
        if (Scene::FadeState() != endFadeStateType::FINISH) return;
        TimeStart = now;
        TimeEnd = now + TIME_MOVING;
        TimeLatest = now;
        return;
    }
    // The distance at constant speed: 0.03 seconds of a 1.5 second walk over 500 units gives 10.
    const float base = (now - TimeLatest) / TIME_MOVING * MoveDistance;
    // The sine's argument runs from 0 at the start to half of pi in the middle and back to 0 at
    // the end, so ease goes from 0 to 1 and back to 0.
    const float ease =
        std::sin(std::numbers::pi_v<float> *
                 (TimeAniHalf / TimeAniTotal - std::abs(now - TimeStart - TimeAniHalf) / TimeAniTotal));
    // The speed factor is 0.365 at both ends and 1.365 in the middle, so a base of 10 becomes 3.65
    // or 13.65. The reference is close to the sine's mean over the walk, 2 / pi or about 0.637, so
    // the steps add up to nearly the whole distance. A change to the curve needs a new reference.
    const float step = base + base * (ease - REFERENCE_MOVING_VALUE);
    PositionCurrent = PositionCurrent + PositionDir * step;
    Owner()->SetLocalPosition(PositionCurrent);
    TimeLatest = now;
    if (now > TimeEnd) {
        // The summed steps only come close to the end, so the last call sets it exactly.
        Owner()->SetLocalPosition(PositionEnd);
        CancelInvoke("OnMoving");
        OnFinishedTweenMove();
        IsMovingData = false;
    }
}

// The arrival for both kinds of walk. The moving flag is cleared before the lobby check, so the
// marker does not count as walking even when the rest is skipped.
void StageProfile::OnFinishedTweenMove() {
    IsMovingData = false;
    Menu* lobby = Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld);
    if (lobby == nullptr || !lobby->IsActiveAndEnabled()) return;
    SetProfileClickable(true);

    const Mine* mine = Mine::Existing();
    // Without player data the question counts as not yet asked.
    const bool asked = mine && (static_cast<int>(mine->Property.Flag) &
                                static_cast<int>(endPlayerFlag::PLAYER_FLAG_ASKED_A_REVIEW)) != 0;
    // Stages 10 and 20 qualify and 15 does not. The lower bound keeps out 0, which also divides by
    // ten without a remainder.
    if (Scene::GetPresentSceneType() == endSceneType::LOBBY && ToStageIndex >= REVIEW_STAGE_INTERVAL &&
        ToStageIndex % REVIEW_STAGE_INTERVAL == 0 && IsCallFinishedFunc && !asked) {
        // The dialog can outlast the marker; its answer then just closes it.
        const engine::Handle<StageProfile> marker(this);
        MenuConfirm* dialog =
            MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::DIALOG_GAME_ASK_REVIEW, false,
                              [marker](bool answer, ConfirmTypes::endButtonType button) {
                                  StageProfile* profile = marker.Get();
                                  return profile ? profile->OnReviewConfirmCallback(answer, button)
                                                 : ConfirmTypes::endConfirmReturnType::CLOSE;
                              });
        if (dialog) dialog->SetClickOutsideCloseEventTag("NONE");
    }
    if (Menu* highest = Menu::HighestMenu())
        highest->StartRoutine(highest->OnRequestStageInformation(ToStageIndex, 0.2f),
                              "OnRequestStageInformation");
    // The walk changed only the position, not the parent. The final placement on the new stage is
    // left to the friend list.
    if (Friend* friends = Friend::Existing())
        friends->CoordinateMineProfile(ToStageIndex, ToStageIndex, false);
}

// The button decides, not the bool. Yes opens the store page and sends true, no sends false, and
// any other way of closing sends nothing.
ConfirmTypes::endConfirmReturnType StageProfile::OnReviewConfirmCallback(
    bool /*blAnswer*/, ConfirmTypes::endButtonType enButton) {
    const auto& review = WorldMapHooks::Main().Func_COMMAND_CTOS_FUNC_REVIEW;
    auto send = [&review](bool answer) {
        if (review) {
            review(answer);
        } else {
            Debug::LogWarning("[경고] 리뷰 응답 명령이 연결되지 않음");
        }
    };
    if (enButton == ConfirmTypes::endButtonType::YES) {
        std::string address = Main::GetSetting(REVIEW_ADDRESS_SETTING, false);
        // An empty setting falls back to the default page, so yes has a page to open.
        if (address.empty()) address = std::string(DEFAULT_REVIEW_ADDRESS);
        engine::Device::Instance().OpenUrl(address);
        Debug::Log("[안내] 마켓 리뷰 연결 시도");
        send(true);
    } else if (enButton == ConfirmTypes::endButtonType::NO) {
        send(false);
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

}  // namespace game
