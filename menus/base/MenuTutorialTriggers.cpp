// Menu: the tutorial triggers: each menu loads its own steps when shown, and a check hands the
// first step that matches a condition, a stage and a turn to the handler of its kind.

#include <algorithm>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/tutorial/Tutorial.h"
#include "engine/prefs/PreferenceStore.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuHooks.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using Flag = Menu::endTutorialCheckFlag;
using Result = Menu::endTutorialReturnFlag;
using Condition = endTutorialConditionType;

bool Has(Flag set, Flag bit) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bit)) != 0;
}

// The board and monster of the player's seat, while one is set up.
GameBoard* SeatBoard() {
    Mine* mine = Mine::Existing();
    return mine && mine->Seat ? &mine->Seat->GetBoard() : nullptr;
}

GameMonster* SeatMonster() {
    Mine* mine = Mine::Existing();
    return mine && mine->Seat ? mine->Seat->GetMonster() : nullptr;
}

int PlayerStage() {
    const Mine* mine = Mine::Existing();
    return mine ? mine->Information.Stage : -1;
}

// A step to run once counts as run when the store holds its key under its key.
bool AlreadyRan(const srdTutorialElement& step) {
    return engine::PreferenceStore::Main().GetString(step.OnceRunKey) == step.OnceRunKey;
}

void RemoveStep(std::optional<std::vector<srdTutorialElement>>& list, const srdTutorialElement& step) {
    if (!list) return;
    const auto it = std::find_if(list->begin(), list->end(),
                                 [&](const srdTutorialElement& other) { return other.Index == step.Index; });
    if (it != list->end()) list->erase(it);
}

}  // namespace

void Menu::CoordinateTutorialList(int itStage) {
    ListTutorialElement.reset();
    if (Tutorial::IsUsable())
        ListTutorialElement = Tutorial::Instance()->GetTutorialElementList(ClassName(), itStage);
}

void Menu::ClearTutorialList() {
    if (ListTutorialElement) ListTutorialElement->clear();
    ResetLastCheckTutorialCondition();
}

void Menu::ResetLastCheckTutorialCondition() {
    LastCheckCondition = {Condition::NONE, -1, -1, -1, Flag::NONE};
}

Menu::endTutorialReturnFlag Menu::CheckTutorial(endTutorialConditionType enCondition, int itStage, int itTurn,
                                                endTutorialCheckFlag enFlag) {
    const bool room = Scene::IsGameRoom();
    GameBoard* board = room ? SeatBoard() : nullptr;
    const int moveIndex = board ? board->ProcessInformation.MoveProcIndex : 0;
    if (Has(enFlag, Flag::SKIP_IF_SAME_CONDITION)) {
        const bool moved = board && moveIndex != LastCheckCondition.MoveProcIndex;
        if (LastCheckCondition.StageIndex == itStage && LastCheckCondition.Turn == itTurn && !moved)
            return Result::CHECKED;
    }
    if (Has(enFlag, Flag::UPDATE_LAST_CHECKED_CONDITION))
        LastCheckCondition = {enCondition, itStage, moveIndex, itTurn, enFlag};
    if (enCondition == Condition::CLEAR && room) {
        if (const GameMonster* monster = SeatMonster(); monster && !monster->IsStageClear(false))
            return Result::NONE;
    }
    if (!Has(enFlag, Flag::LEAF) && IsActive(TypeMenuTutorial)) return Result::NONE;
    if (!ListTutorialElement) return Result::CHECKED;
    if (room && ClassName() == TypeMenuGameReady) return Result::CHECKED;
    if (room && board) {
        if (!board->IsPreparedGameTutorialStart()) {
            ResetLastCheckTutorialCondition();
            return Result::NONE;
        }
        board->SetFlag(endBoardFlag::SHOWED_TUTORIAL);
    }
    // Handlers may reload or empty the list; the pass runs over a copy.
    const std::vector<srdTutorialElement> steps = *ListTutorialElement;
    for (srdTutorialElement step : steps) {
        if (step.TypeCondition != enCondition) continue;
        if (enCondition == Condition::RED_STAR_BONUS) {
            const Mine* mine = Mine::Existing();
            if (!mine || mine->Property.RedStar < 5) continue;
        } else if (step.Stage != itStage || step.PhaseIndex != Tutorial::PhaseIndex() ||
                   (step.Turn != itTurn && step.Turn != -1)) {
            continue;
        }
        if (step.IsOnceRun) {
            if (AlreadyRan(step)) {
                RemoveStep(ListTutorialElement, step);
                continue;
            }
            engine::PreferenceStore::Main().SetString(step.OnceRunKey, step.OnceRunKey);
        }
        if (CoordinateTutorial(step)) {
            RemoveStep(ListTutorialElement, step);
            return Result::OPENED;
        }
    }
    return Result::NONE;
}

bool Menu::CoordinateTutorial(srdTutorialElement& srElement) {
    switch (srElement.TypeTutorial) {
        case endTutorialType::NONE:
            CoordinateTutorialForNone(srElement);
            return true;
        case endTutorialType::DESC:
            CoordinateTutorialForDesc(srElement);
            return true;
        case endTutorialType::DRAG:
            CoordinateTutorialForDrag(srElement);
            return true;
        case endTutorialType::STAGE:
            CoordinateTutorialForStage(srElement);
            return true;
        case endTutorialType::CHANGE_PHASE:
            CoordinateTutorialForChangePhase(srElement);
            return true;
        case endTutorialType::CHANGE_BOARD:
            CoordinateTutorialForChangeBoard(srElement);
            return true;
        case endTutorialType::CHANGE_TURN:
            CoordinateTutorialForChangeTurn(srElement);
            return true;
        case endTutorialType::NEXT_TURN:
            CoordinateTutorialForNextTurn(srElement);
            return true;
        case endTutorialType::CHECK_TUTORIAL:
            CoordinateTutorialForCheckTutorial(srElement);
            return true;
        case endTutorialType::CLICK:
            CoordinateTutorialForClick(srElement);
            return true;
        default:
            break;
    }
    Debug::LogError("[에러] 적절한 튜토리얼 타입이 없음 (Type : " +
                    std::to_string(static_cast<int>(srElement.TypeTutorial)) + ")");
    return false;
}

Menu* Menu::CoordinateTutorialForDesc(srdTutorialElement& srElement) {
    const auto& show = MenuHooks::Main().ShowTutorial;
    return show ? show(srElement, this) : nullptr;
}

Menu* Menu::CoordinateTutorialForClick(srdTutorialElement& srElement) {
    return Menu::CoordinateTutorialForDesc(srElement);
}

void Menu::CoordinateTutorialForChangePhase(srdTutorialElement& srElement) {
    Tutorial::SetPhaseIndex(srElement.ChangePhaseIndex);
    const MenuHooks& hooks = MenuHooks::Main();
    if (hooks.ResetTutorialShownStep) hooks.ResetTutorialShownStep();
    if (Menu* highest = HighestMenu()) highest->CheckTutorial(Condition::NONE, PlayerStage(), -1, Flag::NONE);
    if (hooks.NextTutorial) hooks.NextTutorial(false);
}

void Menu::CoordinateTutorialForChangeTurn(srdTutorialElement& /*srElement*/) {
    if (const auto& next = MenuHooks::Main().NextTutorial) next(false);
}

void Menu::CoordinateTutorialForChangeBoard(srdTutorialElement& srElement) {
    if (const auto& apply = MenuHooks::Main().ApplyTutorialElement) apply(srElement, this);
}

void Menu::CoordinateTutorialForCheckTutorial(srdTutorialElement& srElement) {
    // The last part of "A:B:..." that names a menu class.
    std::string className;
    std::string_view rest = srElement.ExecuteValue;
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view part = rest.substr(0, colon);
        if (part.find("Menu") != std::string_view::npos) className = std::string(part);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    if (className != TypeMenuLobbyWorld && className != TypeMenuConfirm) return;
    if (const auto& hide = MenuHooks::Main().HideTutorial) hide();
    if (Menu* menu = InstanceMenu(className, -1))
        menu->CheckTutorial(Condition::NONE, PlayerStage(), -1, Flag::NONE);
}

}  // namespace game
