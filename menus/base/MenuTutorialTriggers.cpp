// Menu: the tutorial triggers. A menu loads its class's steps when it shows; callers ask it to
// check them against a condition, a stage and a turn, and the first step that matches goes to
// the handler of its kind. Steps marked to run once are remembered in the preference store.

#include <algorithm>
#include <string>

#include "board/monster/GameMonster.h"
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

// The player's board while a game room is present; none elsewhere.
GameBoard* RoomBoard() {
    if (!Scene::IsGameRoom()) return nullptr;
    const Mine* mine = Mine::Existing();
    return mine && mine->Seat ? &mine->Seat->GetBoard() : nullptr;
}

// Stage 0 stands in when there is no player data.
int PlayerStage() {
    const Mine* mine = Mine::Existing();
    return mine ? mine->Information.Stage : 0;
}

// Whether a once-run step has already run. An empty key cannot be stored, so it never counts
// as run: the step behaves as one without the once mark.
bool IsOnceRunDone(const srdTutorialElement& step) {
    if (step.OnceRunKey.empty()) return false;
    // The key is stored as its own value, so a step counts as run only when the stored text equals
    // its key.
    return engine::PreferenceStore::Main().GetString(step.OnceRunKey) == step.OnceRunKey;
}

void StoreOnceRun(const srdTutorialElement& step) {
    if (step.OnceRunKey.empty()) {
        Debug::LogWarning(
            "[경고] 한 번만 실행할 튜토리얼에 키가 없음 (Index : " + std::to_string(step.Index) + ")");
        // Nothing is stored without a key, so the step can run again on a later match.
        return;
    }
    engine::PreferenceStore::Main().SetString(step.OnceRunKey, step.OnceRunKey);
}

bool MatchesStep(const srdTutorialElement& step, endTutorialConditionType condition, int stage, int turn) {
    if (step.TypeCondition != condition) return false;
    // The bonus condition ignores stage, phase and turn; holding 5 or more red stars is enough.
    if (condition == endTutorialConditionType::RED_STAR_BONUS) {
        const Mine* mine = Mine::Existing();
        return mine && static_cast<int>(mine->Property.RedStar) >= 5;
    }
    // A step with Turn -1 fits any turn: checked with turn 3, both a step for turn 3 and one for
    // -1 match. The reverse does not hold, because a check with turn -1 matches only steps whose
    // own Turn is -1.
    return step.Stage == stage && step.PhaseIndex == Tutorial::PhaseIndex() &&
           (step.Turn == turn || step.Turn == -1);
}

Menu* ShowInOverlay(const srdTutorialElement& step, Menu* opener) {
    const auto& show = MenuHooks::Main().ShowTutorial;
    if (!show) {
        Debug::LogWarning("[경고] 튜토리얼 화면이 없음 (Index : " + std::to_string(step.Index) + ")");
        return nullptr;
    }
    // The hook gets a local copy, so nothing it does to its argument reaches the caller's step.
    srdTutorialElement copy = step;
    return show(copy, opener);
}

bool NextInOverlay(bool force) {
    const auto& next = MenuHooks::Main().NextShownTutorial;
    return next ? next(force) : false;
}

}  // namespace

// An absent list and an empty one mean different things to CheckTutorial: without a list it
// answers CHECKED, while an empty list runs through and ends in NONE.
void Menu::CoordinateTutorialList(int itStage) {
    Tutorial* tutorial = Tutorial::IsUsable() ? Tutorial::Instance() : nullptr;
    ListTutorialElement = tutorial ? tutorial->GetTutorialElementList(ClassName(), itStage) : std::nullopt;
}

void Menu::ClearTutorialList() {
    // Emptied rather than reset, so the list still counts as loaded. Forgetting the last check
    // keeps a skipping check from being answered out of the old record.
    if (ListTutorialElement) ListTutorialElement->clear();
    LastCheckCondition.Forget();
}

// Passes a row of gates, then hands the first matching step to its handler. The order of the gates
// matters, since each one answers for those after it, and the answer decides whether the overlay
// stays (CHECKED) or hides (NONE).
endTutorialReturnFlag Menu::CheckTutorial(endTutorialConditionType enCondition, int itStage, int itTurn,
                                          std::uint32_t enFlags) {
    GameBoard* board = RoomBoard();
    if (enFlags & MenuTutorialCheck::SKIP_IF_SAME_CONDITION) {
        // A repeated check is recognised by stage, turn and, with a board, the move index; the
        // condition type is not compared. After a remembered check of stage 12, turn 3, move 7,
        // the same stage and turn answer CHECKED at move 7 but go on at move 8.
        const bool moved =
            board && board->ProcessInformation.MoveProcIndex != LastCheckCondition.MoveProcIndex;
        if (LastCheckCondition.StageIndex == itStage && LastCheckCondition.Turn == itTurn && !moved)
            return endTutorialReturnFlag::CHECKED;
    }
    // Remembered before the gates below, so a check that one of them stops is remembered too,
    // except where the unprepared board forgets it again. Without a board the move index is kept
    // as 0.
    if (enFlags & MenuTutorialCheck::UPDATE_LAST_CHECKED_CONDITION)
        LastCheckCondition = {enCondition, itStage, board ? board->ProcessInformation.MoveProcIndex : 0,
                              itTurn, enFlags};
    if (enCondition == endTutorialConditionType::CLEAR && board) {
        // Mine and its Seat need no test here, because a board was found only through them.
        const GameMonster* monster = Mine::Existing()->Seat->GetMonster();
        if (monster && !monster->IsStageClear(false)) return endTutorialReturnFlag::NONE;
    }
    // While the tutorial menu is active, only a check that carries LEAF may go on to the steps.
    if (!(enFlags & MenuTutorialCheck::LEAF) && IsActive(TypeMenuTutorial))
        return endTutorialReturnFlag::NONE;
    if (!ListTutorialElement) return endTutorialReturnFlag::CHECKED;
    if (Scene::IsGameRoom() && ClassName() == TypeMenuGameReady) return endTutorialReturnFlag::CHECKED;
    if (board) {
        if (!board->IsPreparedGameTutorialStart()) {
            // The record may have been written just above. Were it kept, the next skipping check
            // for this stage and turn would answer CHECKED and the steps would not be tried once
            // the board is ready.
            LastCheckCondition.Forget();
            return endTutorialReturnFlag::NONE;
        }
        board->SetFlag(endBoardFlag::SHOWED_TUTORIAL);
    }

    // Handlers may reload or empty the list; the pass runs on a copy, removals on the list held after.
    const auto remove = [this](const srdTutorialElement& step) {
        // A handler may have dropped the list by now, so it is tested again. The step is found by
        // Index because the pass works on copies, whose addresses say nothing about the held list.
        if (!ListTutorialElement) return;
        auto& list = *ListTutorialElement;
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const srdTutorialElement& e) { return e.Index == step.Index; });
        if (it != list.end()) list.erase(it);
    };
    const std::vector<srdTutorialElement> steps = *ListTutorialElement;
    for (const srdTutorialElement& step : steps) {
        if (!MatchesStep(step, enCondition, itStage, itTurn)) continue;
        if (step.IsOnceRun) {
            if (IsOnceRunDone(step)) {
                // A step that has already run leaves the list, and the pass goes on to the next
                // match.
                remove(step);
                continue;
            }
            // Marked before the handler runs, because a handler can start another check itself, as
            // the phase change does, and that check must already find the step done.
            StoreOnceRun(step);
        }
        // One check handles at most one step; further matches wait for later checks.
        if (CoordinateTutorial(step)) {
            remove(step);
            return endTutorialReturnFlag::OPENED;
        }
    }
    return endTutorialReturnFlag::NONE;
}

// Answers whether the kind of step is known, not whether something came on screen: a DESC step
// counts as handled even when ShowInOverlay returns none. False comes only from a kind without a
// case, and CheckTutorial then tries the next match.
bool Menu::CoordinateTutorial(const srdTutorialElement& srElement) {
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

Menu* Menu::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    return ShowInOverlay(srElement, this);
}

Menu* Menu::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    return ShowInOverlay(srElement, this);
}

void Menu::CoordinateTutorialForChangePhase(const srdTutorialElement& srElement) {
    // The phase must change first, because MatchesStep compares each step with the current phase
    // and the check below is meant for the new one.
    Tutorial::SetPhaseIndex(srElement.ChangePhaseIndex);
    if (const auto& clear = MenuHooks::Main().ClearTutorialShownCondition) clear();
    // Turn -1 limits this check to steps that fit any turn.
    if (Menu* highest = HighestMenu())
        highest->CheckTutorial(endTutorialConditionType::NONE, PlayerStage(), -1, MenuTutorialCheck::NONE);
    NextInOverlay(false);
}

void Menu::CoordinateTutorialForChangeBoard(const srdTutorialElement& srElement) {
    if (const auto& apply = MenuHooks::Main().ApplyTutorialElement) apply(srElement, this);
}

void Menu::CoordinateTutorialForChangeTurn(const srdTutorialElement& /*srElement*/) {
    NextInOverlay(false);
}

void Menu::CoordinateTutorialForCheckTutorial(const srdTutorialElement& srElement) {
    // "...:MenuLobbyWorld": the last part naming a menu class.
    std::string target;
    std::string_view rest = srElement.ExecuteValue;
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view part = rest.substr(0, colon);
        // Each later match overwrites the earlier one, so "MenuConfirm:MenuLobbyWorld" gives
        // MenuLobbyWorld. Without a further colon, part is the whole rest, so the last piece is
        // tested before the loop ends.
        if (part.find("Menu") != std::string_view::npos) target = std::string(part);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    // Only these two menus can be the target; any other value leaves the overlay as it is.
    if (target != TypeMenuLobbyWorld && target != TypeMenuConfirm) return;
    // The hide comes first because the check below carries no LEAF and would answer NONE at once
    // while the tutorial menu is active.
    if (const auto& hide = MenuHooks::Main().HideTutorial) hide();
    if (Menu* menu = InstanceMenu(target, -1))
        menu->CheckTutorial(endTutorialConditionType::NONE, PlayerStage(), -1, MenuTutorialCheck::NONE);
}

}  // namespace game
