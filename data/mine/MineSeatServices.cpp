/*
 * Passes the board's questions and events on to the player state, the stage table and the
 * tutorial. Listen ties the events to the handlers once; after that each call looks up Mine anew,
 * so a Mine that comes or goes between calls is noticed. While there is none, events meant for it
 * are dropped and questions get false, 0 or null. Board kinds become player-data enums by their
 * bare number, so both sides must keep the same numbering.
 */
#include "data/mine/MineSeatServices.h"

#include <nlohmann/json.hpp>

#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "data/tutorial/Tutorial.h"

namespace game {

void MineSeatServices::Listen(BoardEvents& events, Connections& into) {
    // The base connects its own handlers first; leaving this out would silence them. All
    // connections are gathered in into, whose owner decides how long they last.
    SeatServices::Listen(events, into);
    into += events.AchievementEarned.Connect(this, &MineSeatServices::AddAchievementPoint);
    into += events.ItemUseCountCleared.Connect(this, &MineSeatServices::ClearItemUseCount);
    into += events.StageReceived.Connect(this, &MineSeatServices::MineOnReceiveStage);
    into += events.PlayStageChosen.Connect(this, &MineSeatServices::SetPlayStageIndex);
    into += events.CardSlotUsableChanged.Connect(this, &MineSeatServices::OnChanage_Card_Usable);
}

void MineSeatServices::AddAchievementPoint(BoardAchievement kind, const std::string& target) {
    // The board's kinds carry the player data's own numbers.
    if (Mine* mine = Mine::Existing())
        mine->AddAchievementPoint(static_cast<endAchievementType>(Code(kind)), target);
}

bool MineSeatServices::IsUsedPreItem(BoardPreItem item) const {
    const Mine* mine = Mine::Existing();
    return mine != nullptr && mine->IsUsedPreItem(static_cast<endItemIndex>(Code(item)));
}

int MineSeatServices::GetPreItemParamInt(BoardPreItem item) const {
    const Mine* mine = Mine::Existing();
    return mine ? mine->GetPreItemParamInt(static_cast<endItemIndex>(Code(item))) : 0;
}

// Answered by Tutorial directly, so it works without a Mine.
int MineSeatServices::TutorialPhaseIndex() const {
    return Tutorial::PhaseIndex();
}

// The item comes as a plain int here, so it is cast without Code, unlike the pre-items.
int MineSeatServices::GetItemParamInt(int item) const {
    const Mine* mine = Mine::Existing();
    return mine ? mine->GetItemParamInt(static_cast<endItemIndex>(item)) : 0;
}

void MineSeatServices::ClearItemUseCount() {
    if (Mine* mine = Mine::Existing()) mine->ClearItemUseCount();
}

// Mine is itself the component the routines run on; null means there is no host, so callers must
// check.
engine::Component* MineSeatServices::RoutineHost() const {
    return Mine::Existing();
}

// The ordered reply keeps its keys in the order they arrived, which Mine::OnReceiveStage counts on
// for its log lines.
void MineSeatServices::MineOnReceiveStage(const nlohmann::ordered_json& reply) {
    if (Mine* mine = Mine::Existing()) mine->OnReceiveStage(reply);
}

// Goes to the stage table; OnReceivePlayerInfo later reads this index back as the stage to update.
void MineSeatServices::SetPlayStageIndex(int stageIndex) {
    Stage::SetPlayStageIndex(stageIndex);
}

float MineSeatServices::GetBallAbility(int ballType) const {
    const Mine* mine = Mine::Existing();
    return mine ? static_cast<float>(mine->GetBallAbility(static_cast<endPlayerBallType>(ballType))) : 0.0f;
}

void MineSeatServices::OnChanage_Card_Usable(int slot, bool blIsUsable) {
    if (Mine* mine = Mine::Existing()) mine->OnChanage_Card_Usable(slot, blIsUsable);
}

}  // namespace game
