// MenuRoomPrivate: the room's tutorial steps (when a step may fire, which widget each highlight
// points at, the steps that change goals, turns and the board), the step trigger the board
// calls, and the stage's story units.

#include <algorithm>
#include <sstream>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/visual/EffectManager.h"
#include "board/visual/GameBoardElementBase.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "scenes/base/Scene.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/PlaySeat.h"
#include "screens/play/room/MenuRoomPrivate.h"
#include "screens/play/room/StoryUnits.h"
#include "screens/play/tutorial/MenuTutorial.h"
#include "screens/play/widgets/ObstacleInformation.h"

namespace game {
namespace {

using HL = endTutorialHighlightType;

// Runs of blanks count as one separator and blanks at the ends give no empty part, so "3  10 0 5"
// yields four parts and a blank text yields none.
std::vector<std::string> SplitBlanks(std::string_view text) {
    std::vector<std::string> parts;
    std::istringstream in{std::string(text)};
    for (std::string part; in >> part;) parts.push_back(part);
    return parts;
}

// Stage 0 stands in when there is no Mine, so a tutorial check can still be asked with a number.
int StageOfMine() {
    const Mine* mine = Mine::Existing();
    return mine ? mine->SceneInformation.StageIndex : 0;
}

// The size itself is outside the range. Callers test here before casting to std::size_t, because a
// negative index would turn into a huge one there.
bool InRange(int value, int size) {
    return value >= 0 && value < size;
}

// A goal kind by member name or by number; none for a text naming no member.
std::optional<endRoomStageHurdle> GoalKind(const std::string& text) {
    // A member name wins; a number is tried after that.
    if (auto kind = ParseMember<endRoomStageHurdle>(text)) return kind;
    // Without this filter a misspelt name would go through StrToInt and could come out as some
    // other goal. Digits and the minus sign pass.
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
    const int number = API::StrToInt(text);
    // The number is looked up among the listed members instead of being cast, so a number without
    // a member gives none and not an enum value that no code handles.
    for (const auto& [member, name] : EnumMembers<endRoomStageHurdle>::kList)
        if (static_cast<int>(member) == number) return member;
    return std::nullopt;
}

}  // namespace

// The room scene's monster comes first, and the seat's is used when there is no room scene. A room
// scene without a monster gives null with no second try at the seat, so callers test the result.
GameMonster* MenuRoomPrivate::RoomMonster() {
    if (SceneRoomPrivate* room = RoomScene()) return room->Monster.get();
    return PlaySeat::Monster();
}

// --- the gate ---

bool MenuRoomPrivate::CoordinateTutorial(const srdTutorialElement& srElement) {
    // These steps need the room's board and widgets, so in another scene the step is refused and
    // logged before anything is read.
    if (Scene::GetPresentSceneType() != endSceneType::ROOM_PRIVATE) {
        Debug::LogError("[에러] 발행할 수 없는 튜토리얼 경우의 수 (SceneType : " +
                        std::to_string(static_cast<int>(Scene::GetPresentSceneType())) + ")");
        return false;
    }
    const GameMonster* monster = RoomMonster();
    const GameBoard* board = PlaySeat::Board();
    // A step without a special condition passes when its turn is 0 or more. The two conditions
    // below replace or widen this result.
    bool passes = srElement.Turn >= 0;
    if (srElement.TypeCondition == endTutorialConditionType::HURDLE_INCOMPLETE) {
        // The parameter is a goal index. This condition ignores the turn: without a monster, with
        // an index outside 0 to TotalHurdleCount - 1, or with a goal already complete, the step
        // does not fire.
        const int goal = srElement.TypeConditionParam;
        passes = monster && InRange(goal, monster->TotalHurdleCount) &&
                 !monster->Hurdle[static_cast<std::size_t>(goal)].Complete.Value();
    } else if (srElement.TypeCondition == endTutorialConditionType::MAKE_UNIT) {
        // The parameter is a unit type here. A turn of 0 or more passes by itself; with a turn of
        // -1 the step fires once that unit is among the board's combined units.
        passes = passes || (board && board->ProcessInformation.CombinedUnits.count(
                                         static_cast<endBoardUnitType>(srElement.TypeConditionParam)) > 0);
    }
    if (!passes) return false;

    // The step comes in as const, so its highlight list is rebuilt on a copy and the caller's step
    // stays as it was.
    srdTutorialElement step = srElement;
    if (step.IsDynamicHighlightElement) {
        // Highlights are gathered as texts first, in the order found and without repeats. A cell
        // matched by two of the kinds would otherwise get two highlights on top of each other. The
        // cell x 2, y 3 becomes "BOARD_UNIT|2|3".
        std::vector<std::string> texts;
        const auto add = [&texts](std::string text) {
            if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
        };
        if (board)
            for (const srdDynamicHighlight& kind : step.DynamicHighlightElement)
                for (const auto& [x, y] :
                     board->GetElementPositionList(kind.BoardType, kind.BoardElementType))
                    add("BOARD_UNIT|" + std::to_string(x) + "|" + std::to_string(y));
        // Fixed highlights follow the board cells and pass the same test for repeats. They are
        // added even when there is no board to search.
        for (const std::string& text : step.AdditionalElement) add(text);
        // This replaces the highlights the step came with, so a dynamic step shows what was
        // gathered above and nothing else.
        step.ArrayHighlightElement.assign(texts.size(), srdTutorialHeighlight{});
        // DRAG and CLICK steps get their highlights with the event widget switched off; other step
        // types get it switched on.
        const bool eventWidget =
            step.TypeTutorial != endTutorialType::DRAG && step.TypeTutorial != endTutorialType::CLICK;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            step.ArrayHighlightElement[i].Initialize(texts[i]);
            step.ArrayHighlightElement[i].IsActiveEventWidget = eventWidget;
        }
        // The count has to follow the new array: later loops run to the smaller of the two, so an
        // old, lower count would drop highlights.
        step.HighlightCount = static_cast<int>(texts.size());
    }
    // The expanded copy goes on to the base class. Passing srElement here would lose the
    // highlights just gathered.
    return Menu::CoordinateTutorial(step);
}

// --- highlights ---

void MenuRoomPrivate::ResolveHighlights(srdTutorialElement& srElement, bool blDesc) {
    // The stated count and the array can differ, so the loop stops at the smaller one and does not
    // read past the array.
    const int count =
        std::min<int>(srElement.HighlightCount, static_cast<int>(srElement.ArrayHighlightElement.size()));
    const GameBoard* board = PlaySeat::Board();
    for (int i = 0; i < count; ++i) {
        srdTutorialHeighlight& light = srElement.ArrayHighlightElement[static_cast<std::size_t>(i)];
        // A case that ends with break writes its target after the switch, and a null one empties
        // the handle. A case that ends with continue skips that write and leaves the stored target
        // to itself.
        engine::GameObject* target = nullptr;
        switch (light.TypeHighlight) {
            case HL::HURDLE:
                if (InRange(light.Index, MAX_COUNT_CLEAR_LABEL))
                    target = Components.TargetSlot[static_cast<std::size_t>(light.Index)].Get();
                break;
            case HL::BOARD_UNIT:
                // The coordinates index the 5 by 5 cell array directly, so both must be 0 to 4. A
                // cell outside it ends with an empty target.
                if (!InRange(light.UnitX, 5) || !InRange(light.UnitY, 5)) break;
                target = Components
                             .ObjectEmptyBoardArray[static_cast<std::size_t>(light.UnitX)]
                                                   [static_cast<std::size_t>(light.UnitY)]
                             .Get();
                // The highlight points at the cell's background object. A description step also
                // records the object of the unit lying there, or an empty handle when the cell
                // holds none, so a unit from an earlier resolve does not linger.
                if (blDesc && board) {
                    const auto* unit = dynamic_cast<const GameBoardElementBase*>(
                        board->GetElement(endBoardType::BOARD_TYPE_UNIT, light.UnitX, light.UnitY));
                    light.Object_Highlight_Target_Unit =
                        engine::Handle<engine::GameObject>(unit ? unit->Asset().Object : nullptr);
                }
                break;
            case HL::TURN:
                target = Components.ObjectTurn.Get();
                break;
            case HL::TURN_CAPTION:
                target = Components.ObjectTurnCaption.Get();
                break;
            case HL::ITEM:
                if (InRange(light.Index, ITEM_SLOT_COUNT))
                    target = Components.ItemSlots[static_cast<std::size_t>(light.Index)].ObjectSlot.Get();
                // An event object kept from an earlier showing is dropped here; the highlights
                // write event targets again when the overlay lays the step out.
                light.Object_Event = {};
                break;
            case HL::OBSTACLE_ICON:
            case HL::OBSTACLE_GAUGE: {
                // Obstacle highlights are resolved for description steps. For a drag step the
                // stored target stays untouched.
                if (!blDesc) continue;
                const ObstacleInformation* panel = Components.Obstacle.Get();
                engine::GameObject* slot = panel ? panel->GetSlotOjbect(0) : nullptr;
                // Both kinds use the panel's first slot: the icon kind takes the child "_spIcon",
                // the gauge kind the whole slot. A missing panel or slot gives a null target in
                // both cases.
                target = light.TypeHighlight == HL::OBSTACLE_ICON && slot ? slot->Find("_spIcon") : slot;
                break;
            }
            case HL::SUB_HURDLE:
                // Resolving this highlight also changes the game: it takes NO_PROC_STAR off the
                // board and sizes the quest widget before that widget is used as the target.
                if (GameBoard* running = PlaySeat::Board()) running->UnsetFlag(endBoardFlag::NO_PROC_STAR);
                SizeQuest();
                target = Components.Quest.ObjectQuest.Get();
                break;
            case HL::BOSS_CAPTION:
                target = Components.ObjectBossCaption.Get();
                break;
            case HL::SCORE_INCREASE:
                // There is no widget to point at, so the target is emptied and the shared write
                // below is skipped.
                light.Object_Highlight_Target = {};
                continue;
            default:
                continue;
        }
        light.Object_Highlight_Target = engine::Handle<engine::GameObject>(target);
    }
}

void MenuRoomPrivate::CoordinateTutorialForDrag(const srdTutorialElement& srElement) {
    // Resolving writes widget handles into the step, so it works on a copy. Passing false leaves
    // out the units on the cells and the obstacle panel.
    srdTutorialElement step = srElement;
    ResolveHighlights(step, false);
    MenuTutorial::Show(step, this);
}

Menu* MenuRoomPrivate::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    // Like the drag variant, but units and obstacle slots are resolved too. The result is null
    // when the overlay cannot be made or when the step has no message and shows just a bubble.
    srdTutorialElement step = srElement;
    ResolveHighlights(step, true);
    return MenuTutorial::Show(step, this);
}

void MenuRoomPrivate::CoordinateTutorialForNone(const srdTutorialElement& srElement) {
    // No highlight is resolved for this kind of step. The copy is still needed, because Show takes
    // a step it may write to.
    srdTutorialElement step = srElement;
    MenuTutorial::Show(step, this);
}

// --- the steps that change the game ---

void MenuRoomPrivate::CoordinateTutorialForChangePhase(const srdTutorialElement& srElement) {
    // The message reads "turns|kind value1 value2 count". For "15|3 10 0 5" the bar is at 2, the
    // turns are 15 and the goal parts are 3, 10, 0 and 5. Without a bar the method returns before
    // it changes anything, and the base class is not called either.
    const std::size_t bar = srElement.Message.find('|');
    if (bar == std::string::npos) return;
    GameMonster* monster = RoomMonster();
    const std::vector<std::string> goal = SplitBlanks(std::string_view(srElement.Message).substr(bar + 1));
    // A goal text without exactly four parts leaves the goals as they are, while the turns and
    // progress below are still reset.
    if (goal.size() == 4 && monster) {
        if (const std::optional<endRoomStageHurdle> kind = GoalKind(goal[0])) {
            const int value1 = API::StrToInt(goal[1]);
            const int value2 = API::StrToInt(goal[2]);
            const int count = API::StrToInt(goal[3]);
            // The new goal takes index 0; the other goals keep their kind and numbers.
            monster->ChangeMainHurdle(0, *kind, value1, value2, count);
            // The goal slots draw a goal from the stage's description of it, so the new goal
            // gets one; otherwise its slot would go on showing the goal it replaced.
            srdHurdle& first = monster->Hurdle[0];
            if (first.Priority.Value() == endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN) {
                cldHurdleElement described;
                described.TypeHurdle = static_cast<int>(*kind);
                described.Value1 = value1;
                described.Value2 = value2;
                described.Count = count;
                first.RawInfo = described;
            }
        } else
            Debug::LogWarning("[경고] 튜토리얼의 목표 종류를 알 수 없음 (Hurdle : " + goal[0] + ")");
    }
    const int turns = API::StrToInt(std::string_view(srElement.Message).substr(0, bar));
    if (GameBoard* board = PlaySeat::Board()) {
        // The new phase counts from turn 0, so the played, cleared and bonus turns go back before
        // the new limit is stored as both total and given turns.
        board->ClearTurn = 0;
        board->BonusTurn = 0;
        board->Turn = 0;
        board->TotalTurn = turns;
        board->GivenTurn = turns;
        if (turns >= 1)
            board->SetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT);
        else
            board->UnsetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT);
    }
    if (monster) {
        for (int i = 0; i < monster->TotalHurdleCount; ++i) {
            srdHurdle& hurdle = monster->Hurdle[static_cast<std::size_t>(i)];
            // Main goals lose their progress for the new phase. Goals of another priority keep
            // their count and completion.
            if (hurdle.Priority.Value() != endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN)
                continue;
            hurdle.Count = 0;
            hurdle.Complete = false;
        }
        monster->ShowCompleteMessage = false;
    }
    // Stamps are taken off all label slots and not just those of the present goals, since a slot
    // may still carry a stamp from the phase before.
    for (int i = 0; i < MAX_COUNT_CLEAR_LABEL; ++i) {
        OnActiveClearStamp(i, false);
        OnActiveFailedStamp(i, false);
    }
    const GameBoard* board = PlaySeat::Board();
    // The display is refreshed after the board and the monster have their new values, because the
    // turn label and the goal slots are drawn from them. Moving these calls up would draw the old
    // phase.
    OnUpdateTurn(0, board ? static_cast<int>(board->GivenTurn) : 0);
    SizeQuest();
    SetUpTargetSlots();
    UpdateClearCondition();
    Menu::CoordinateTutorialForChangePhase(srElement);
}

void MenuRoomPrivate::CoordinateTutorialForNextTurn(const srdTutorialElement& /*srElement*/) {
    // This step shows no overlay here; it hands control to the board by moving it to its next turn
    // state.
    if (GameBoard* board = PlaySeat::Board()) board->SetState(endBoardState::NEXT_TURN, true);
}

void MenuRoomPrivate::CoordinateTutorialForChangeTurn(const srdTutorialElement& srElement) {
    // The whole message is one number here, without the bar of a phase change.
    const int turns = API::StrToInt(srElement.Message);
    if (GameBoard* board = PlaySeat::Board()) {
        // The new limit counts from the present turn: "5" at turn 7 makes the total 12, which
        // leaves five turns. The turn counter and the given turns are not touched, unlike in a
        // phase change.
        board->TotalTurn = turns + static_cast<int>(board->Turn);
        board->BonusTurn = 0;
        if (turns >= 1)
            board->SetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT);
        else
            board->UnsetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT);
        board->RefreshBoard();
    }
    // The sequence moves on even without a board. While the overlay holds input back, this call
    // leaves the step as it is.
    MenuTutorial::Next(false);
}

void MenuRoomPrivate::CoordinateTutorialForChangeBoard(const srdTutorialElement& srElement) {
    if (EffectManager::IsUsable()) EffectManager::Instance()->PlayEffect(endEffectType::ITEM_REMIX, 0, 0, {});
    if (GameBoard* board = PlaySeat::Board()) {
        board->Score = 0;
        board->RefreshInformation(true);
    }
    // The step is stored without being laid out. Its message is the new level design, which
    // OnProcessItemUseEndInTutorial reads back from the overlay and applies when the remix item
    // has ended.
    MenuTutorial::ApplyTutorialElement(srElement, this);
}

// --- the board's trigger and the item use during a tutorial ---

bool MenuRoomPrivate::UpdateTutorial() {
    // A false result means that no check was made this time, and the board may ask again. True
    // means that the checks ran, not that a step was shown.
    if (Menu::IsChangedScene()) return false;
    // Developer mode lets the checks run even while the scene does not allow turns to progress.
    if (!Scene::IsAbleProgressTurn() && !Main::IsSetFlag(Main::DEV_MODE)) return false;
    GameBoard* board = PlaySeat::Board();
    const int stage = StageOfMine();
    const int turn = board ? static_cast<int>(board->Turn) : 0;
    // Without any steps of this class (a tutorial table that did not load) no check answers the
    // board, which waits for one before its first turn; it must learn that none is to be shown.
    if (!ListTutorialElement && board && board->IsPreparedGameTutorialStart())
        board->SetFlag(endBoardFlag::SHOWED_TUTORIAL);
    using namespace MenuTutorialCheck;
    // Goal steps are checked first, then combined units, then plain steps, all for the same stage
    // and turn. UPDATE_LAST_CHECKED_CONDITION goes with the last call alone; keep it there when a
    // check is added.
    CheckTutorial(endTutorialConditionType::HURDLE_INCOMPLETE, stage, turn, SKIP_IF_SAME_CONDITION);
    CheckTutorial(endTutorialConditionType::MAKE_UNIT, stage, turn, SKIP_IF_SAME_CONDITION);
    CheckTutorial(endTutorialConditionType::NONE, stage, turn,
                  SKIP_IF_SAME_CONDITION | UPDATE_LAST_CHECKED_CONDITION);
    return true;
}

void MenuRoomPrivate::OnProcessItemUseEndInTutorial(endItemIndex enItem) {
    // Other items do not take part in a board change step, so their end leaves the tutorial where
    // it is.
    if (enItem != endItemIndex::ITEM_INDEX_REMIX) return;
    const MenuTutorial* overlay = MenuTutorial::ExistingInstance();
    // The level design lies in the overlay's stored step, so it must be applied before Next, which
    // may put another step in its place.
    if (GameBoard* board = PlaySeat::Board(); board && overlay)
        board->ApplyLevelDesign(overlay->Element().Message);
    MenuTutorial::Next(false);
}

// --- story units ---

engine::Routine MenuRoomPrivate::ProcessUnitUse(std::string stUnitUse) {
    // The text is taken by value because the routine goes on after its caller has returned. For "2
    // a b||4 c d" the walk lasts 1.2 + 0.1 + 1.2 = 2.5 seconds.
    for (const std::optional<StoryUnits::srdEntry>& entry : StoryUnits::Entries(stUnitUse)) {
        co_await engine::WaitForSeconds{0.1};
        if (!entry) continue;
        // The room is looked up again after the wait, since the scene may have changed in the
        // meantime.
        SceneRoomPrivate* room = RoomScene();
        if (!StoryUnits::IsStoryValue(entry->Value)) {
            Debug::LogWarning("[경고] 스토리 유닛 오류 (UnitInventory : " +
                              (room ? room->UnitInventory : std::string()) + ")");
            // One bad value ends the whole walk, so the entries after it are not played.
            co_return;
        }
        if (room) room->UnitInventory.clear();
        if (Sound::IsUsable()) Sound::Instance()->PlayEffect("Effect/Unit_Use", 0.5f, Sound::NONE);
        co_await engine::WaitForSeconds{1.1};
    }
}

void MenuRoomPrivate::ProcessUnitReward(int itUnitCode) {
    // The unit goes in front: code 103 before "8 16" gives "4 8 16". A code without a face value
    // leaves the text unchanged.
    if (SceneRoomPrivate* room = RoomScene())
        room->UnitInventory = StoryUnits::RewardedInventory(room->UnitInventory, itUnitCode);
}

}  // namespace game
