// GameMonster: stage load, goal decisions, goal queries and the goal evaluation of the census.
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "engine/json/JsonNumbers.h"
#include "engine/log/Log.h"

namespace game {

namespace {

using H = endRoomStageHurdle;
using P = endRoomStageHurdlePriority;

// One shared object for all monsters without services of their own, so services_ is never null and
// its users need no check.
BoardServices& NullMonsterServices() {
    static BoardServices none;
    return none;
}

// Lenient readers of the stage-start reply, the same as every reader of server data: a missing
// key or a value that is no number (of the range) reads as 0.
long long ReadInteger(const engine::OrderedJson& node, const char* key) {
    const engine::OrderedJson* value = engine::JsonNumbers::Member(node, key);
    return value ? engine::JsonNumbers::Int64(*value).value_or(0) : 0;
}

int ReadInt(const engine::OrderedJson& node, const char* key) {
    const engine::OrderedJson* value = engine::JsonNumbers::Member(node, key);
    return value ? engine::JsonNumbers::Int(*value).value_or(0) : 0;
}

// Only a real string counts; a number under the key is not converted and reads as empty text.
std::string ReadText(const engine::OrderedJson& node, const char* key) {
    if (!node.is_object()) return {};
    const auto found = node.find(key);
    if (found == node.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

// Each blank ends a field, so two blanks in a row give an empty field between them, and an empty
// text gives one empty field. "11 0 5 3" gives the four fields that cldHurdleElement asks for.
std::vector<std::string> SplitAtBlank(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : text) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(field);
    return fields;
}

// Keeps a count from the reply within the fixed slot arrays: -1 becomes 0, and a count above the
// limit becomes the limit. A corrected count is logged under its key.
int ClampSlots(int count, int slots, const char* key) {
    if (count >= 0 && count <= slots) return count;
    const int used = std::clamp(count, 0, slots);
    engine::Log::Warning("GameMonster::UpdateMonster: \"" + std::string(key) + "\" is " +
                         std::to_string(count) + ", outside 0.." + std::to_string(slots) + "; using " +
                         std::to_string(used) + " slots");
    return used;
}

}  // namespace

cldHurdleElement::cldHurdleElement(const std::vector<std::string>& fields) {
    // With any other number of fields the element keeps its initial values; no part of the text is
    // used.
    if (fields.size() != 4) return;
    // A field as a reply's numeric text reads: a whole number in the int range, else 0.
    const auto parse = [](const std::string& text) {
        std::int64_t value = 0;
        if (!engine::JsonNumbers::ParseInteger(text, value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return 0;
        return static_cast<int>(value);
    };
    // The order of the fields is fixed: type, first value, second value, count.
    TypeHurdle = parse(fields[0]);
    Value1 = parse(fields[1]);
    Value2 = parse(fields[2]);
    Count = parse(fields[3]);
}

// The slots are put in their reset state at once, so the object is usable before a stage arrives.
GameMonster::GameMonster() : services_(&NullMonsterServices()) {
    ResetStageRecords();
}

void GameMonster::SetServices(BoardServices* services) {
    services_ = services ? services : &NullMonsterServices();
}

// Empties the goal and disturb slots, the status and the completion latch. The slot counts are
// left to UpdateMonster, which sets them with each stage.
void GameMonster::ResetStageRecords() {
    for (srdHurdle& goal : Hurdle) {
        goal = srdHurdle{};
        goal.Priority = P::ROOM_STAGE_HURDLE_PRIORITY_MAIN;  // fresh zero values
    }
    for (int i = 0; i < DEFINE_MONSTER::MAX_COUNT_DISTURB; ++i) {
        Disturb[i] = srdDisturb{};
        // UpdateMonster does not write Index, so it has to be restored here after the slot is
        // overwritten; the log lines name the slot by it.
        Disturb[i].Index = i;
    }
    Status.Reset();
    Status.QueueStageData.emplace();
    // As long as this latch is set, OnStageClear returns at once, so it must be down before a new
    // stage can be cleared.
    ShowCompleteMessage = false;
}

// ---- Stage load ----

void GameMonster::OnReceiveStage(const engine::OrderedJson& jsData) {
    // A fresh queue drops any stage still waiting, so UpdateMonster takes exactly the data that
    // came in.
    Status.QueueStageData.emplace();
    Status.QueueStageData->push_back(jsData);
    UpdateMonster();
    events_.StageFaded();
    // The caption depends on StageClass, so it can only be sent after UpdateMonster.
    if (services_->HasDisplay()) {
        events_.BossCaptionChanged(StageClass == endRoomStageClass::ROOM_STAGE_CLASS_BOSS ? 1 : 0);
        events_.ObstacleChanged();
    }
    MonsterIndex = ReadInt(jsData, "FigureIndex");
    // Comes last because it reads the stage class and the figure number set above.
    ShowStageFigure();
}

// Takes one stage from the queue and fills the goals, disturb slots and limits from it, then tells
// the listeners. OnReceiveStage calls it directly, and OnDeadComplete calls it when a stage is
// waiting. An empty queue is no error and changes nothing.
void GameMonster::UpdateMonster() {
    if (!Status.QueueStageData || Status.QueueStageData->empty()) return;
    // The data is moved out before the entry is popped, so it stays valid for the events at the
    // end.
    const engine::OrderedJson data = std::move(Status.QueueStageData->front());
    Status.QueueStageData->pop_front();
    // Loading goes on after the warning: every number reads as 0, so the stage ends up with no
    // goals and no disturbs.
    if (!data.is_object()) {
        engine::Log::Warning("GameMonster::UpdateMonster: the stage data is no object; every key reads as 0");
    }

    StageIndex = ReadInt(data, "StageIndex");
    StageVersion = ReadInteger(data, "StageVersion");
    MonsterIndex = ReadInt(data, "FigureIndex");
    StageClass = ReadInt(data, "Class") == 1 ? endRoomStageClass::ROOM_STAGE_CLASS_BOSS
                                             : endRoomStageClass::ROOM_STAGE_CLASS_NORMAL;
    ClearType = ReadInt(data, "ClearType") == 1 ? endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME
                                                : endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
    Level.LimitTurn = ReadInt(data, "ClearLimit");
    events_.PlayStageChosen(StageIndex);

    // Capped at 15: stage 7 gives 7, stage 20 gives 15.
    Status.PresentStageNum = Status.NextStageNum = StageIndex > 15 ? 15 : StageIndex;
    HurdleScore = 0;

    TotalHurdleCount =
        ClampSlots(ReadInt(data, "TotalHurdle"), DEFINE_MONSTER::MAX_COUNT_HURDLE, "TotalHurdle");
    MainHurdleCount = SubHurdleCount = 0;
    // All slots are visited, not just the used ones, so goals of the last stage cannot linger
    // behind the new total.
    for (int i = 0; i < DEFINE_MONSTER::MAX_COUNT_HURDLE; ++i) {
        srdHurdle& goal = Hurdle[i];
        goal.Type = H::ROOM_STAGE_HURDLE_NONE;
        goal.Priority = P::ROOM_STAGE_HURDLE_PRIORITY_NONE;
        goal.Complete = false;
        if (i >= TotalHurdleCount) continue;
        const std::string key = "Hurdle_" + std::to_string(i);
        // The key is tested first because reading a missing key from a constant JSON object is not
        // allowed.
        const engine::OrderedJson node =
            data.is_object() && data.contains(key) ? data[key] : engine::OrderedJson();
        if (!node.is_object()) {
            engine::Log::Warning("GameMonster::UpdateMonster: \"" + key +
                                 "\" is missing or no object; the goal reads as 0");
        }
        goal.Priority = static_cast<P>(ReadInt(node, "Priority"));
        const int kind = ReadInt(node, "Type");
        if (!IsMemberValue<H>(kind)) {
            engine::Log::Warning("GameMonster::UpdateMonster: \"" + key + "\" has the unknown goal kind " +
                                 std::to_string(kind) + "; no report ever moves it");
        }
        // An unknown kind is stored all the same, so the slot still counts in the queries and in
        // the totals.
        goal.Type = static_cast<H>(kind);
        goal.Value1 = ReadInt(node, "Value1");
        goal.Value2 = ReadInt(node, "Value2");
        goal.Count = 0;
        // The "Count" of the reply is the amount to reach, not the progress: a value of 30 starts
        // the goal at 0 of 30.
        goal.TotalCount = ReadInt(node, "Count");
        goal.Complete = false;
        goal.RawInfo = cldHurdleElement(SplitAtBlank(ReadText(node, "RawData")));
        // Whatever is not a main goal is counted as a sub goal, a priority of 0 or an unknown one
        // included.
        if (goal.Priority == P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) {
            ++MainHurdleCount;
        } else {
            ++SubHurdleCount;
        }
    }

    TotalDisturbCount =
        ClampSlots(ReadInt(data, "TotalDisturb"), DEFINE_MONSTER::MAX_COUNT_DISTURB, "TotalDisturb");
    // Unused slots end up with no kind and with Frequency and Gauge at 0, which
    // RegisterOnceDisturb builds on.
    for (int i = 0; i < DEFINE_MONSTER::MAX_COUNT_DISTURB; ++i) {
        srdDisturb& slot = Disturb[i];
        slot.Type = endRoomStageDisturb::ROOM_STAGE_DISTURB_NONE;
        slot.Active = false;
        slot.Frequency = 0;
        slot.Gauge = 0;
        if (i >= TotalDisturbCount) continue;
        const std::string key = "Disturb_" + std::to_string(i);
        const engine::OrderedJson node =
            data.is_object() && data.contains(key) ? data[key] : engine::OrderedJson();
        const int kind = ReadInt(node, "Type");
        if (!IsMemberValue<endRoomStageDisturb>(kind)) {
            engine::Log::Warning("GameMonster::UpdateMonster: \"" + key + "\" has the unknown disturb kind " +
                                 std::to_string(kind) + "; the slot does nothing on the board");
        }
        slot.Type = static_cast<endRoomStageDisturb>(kind);
        slot.Frequency = ReadInt(node, "Frequency");
        slot.ParamX = ReadInt(node, "ParamX");
        slot.ParamY = ReadInt(node, "ParamY");
        // Kind 0 leaves the slot switched off. A missing node reads as 0 and so ends up the same
        // way.
        slot.Active = kind != 0;
    }

    // Without a display these events are skipped, while StageReceived below is sent either way.
    if (services_->HasDisplay()) {
        events_.DisplayShown();
        events_.QuestInitialized();
        events_.ClearConditionInitialized();
        events_.ScoreInitialized(ReadText(data, "StarScore"), Level.LimitTurn);
    }
    // Sent after all fields are stored, so a listener that asks this object back already sees the
    // new stage.
    events_.StageReceived(data);
    Status.Load = false;
}

// ---- Decisions ----

bool GameMonster::IsValidSlot(int itIndex, const char* where) const {
    // Checks against the size of the array, not against TotalHurdleCount, so a slot the stage
    // leaves empty passes.
    if (itIndex >= 0 && itIndex < DEFINE_MONSTER::MAX_COUNT_HURDLE) return true;
    engine::Log::Warning("GameMonster::" + std::string(where) + ": goal slot " + std::to_string(itIndex) +
                         " does not exist; nothing done");
    return false;
}

// Decides a goal as met, once; a second call does nothing. A goal that failed before can still be
// completed, and GetHurdleGrade then treats it as complete, since it tests that first.
void GameMonster::OnHurdleComplete(GameBoard& clGameBoard, int itIndex) {
    if (!IsValidSlot(itIndex, "OnHurdleComplete")) return;
    srdHurdle& goal = Hurdle[itIndex];
    if (goal.Complete) return;
    const int turnsLeft = clGameBoard.TotalTurn - clGameBoard.Turn;
    events_.GameActionReported(1, itIndex, turnsLeft, 0);
    goal.Complete = true;
    // Complete and Turn must be stored before GetHurdleGrade, which reads both from the slot.
    goal.Turn = turnsLeft;
    GetHurdleGrade(clGameBoard, itIndex, goal.ClearDesc, goal.ClearGrade);
    if (goal.Priority == P::ROOM_STAGE_HURDLE_PRIORITY_STAR) {
        // The step number counts the slots behind the main goals from 4: with two main goals, slot
        // 2 reports 4 and slot 3 reports 5.
        events_.TutorialChecked(itIndex - MainHurdleCount + 4, StageIndex, -1);
    } else if (goal.Priority == P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) {
        // This goal is already marked complete, so the count covers the others. The last main goal
        // makes no stamp sound here; OnStageClear has its own.
        if (GetRemainingHurdleCountOf(P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) > 0) {
            events_.SoundReserved("Effect/ClearStamp", 0.3f, 0.5f, BoardSoundFlag::NONE);
        }
        events_.EffectWithParamsPlayed(endEffectType::UI_QUEST_PART_COMPLETE, {0, 0}, itIndex, 0);
    }
    if (services_->IsRoomScenePresent()) events_.GoalChanged();
    engine::Log::Info("[안내] 허들 완료 (Index " + std::to_string(itIndex) + ")");
}

// Works like OnHurdleComplete, but a goal decided either way is left alone, so a completed goal
// can never turn into a failed one.
void GameMonster::OnHurdleFailed(GameBoard& clGameBoard, int itIndex) {
    if (!IsValidSlot(itIndex, "OnHurdleFailed")) return;
    srdHurdle& goal = Hurdle[itIndex];
    if (goal.Failed || goal.Complete) return;
    const int turnsLeft = clGameBoard.TotalTurn - clGameBoard.Turn;
    events_.GameActionReported(2, itIndex, turnsLeft, 0);
    goal.Failed = true;
    goal.Turn = turnsLeft;
    GetHurdleGrade(clGameBoard, itIndex, goal.ClearDesc, goal.ClearGrade);
    if (services_->IsRoomScenePresent()) events_.GoalChanged();
    engine::Log::Info("[안내] 허들 실패 (Index " + std::to_string(itIndex) + ")");
}

// Rates a decided goal by the share of turns left when it was decided, and returns the same text
// as ostDesc. An undecided goal or a wrong slot gives an empty text and no grade. The callers
// above pass the goal's own fields as outputs, so these are cleared before anything is worked out.
std::string GameMonster::GetHurdleGrade(const GameBoard& clGameBoard, int itIndex, std::string& ostDesc,
                                        endRoomStageHurdleClearType& oenClearType) const {
    using G = endRoomStageHurdleClearType;
    ostDesc.clear();
    oenClearType = G::ROOM_STAGE_HURDLE_CLEAR_NONE;
    if (!IsValidSlot(itIndex, "GetHurdleGrade")) return {};
    const srdHurdle& goal = Hurdle[itIndex];
    const int turns = goal.Turn;
    // At least 1, so that the division below is always possible.
    const int total = clGameBoard.TotalTurn < 2 ? 1 : static_cast<int>(clGameBoard.TotalTurn);
    // Multiplied in 64 bits so that the product cannot overflow, then cut to a whole number. With
    // 20 turns in total, 17 left give 85 (perfect), 14 give 70 (great), 10 give 50 (good) and 5
    // give 25, which earns no grade.
    const int percent = static_cast<int>(static_cast<long long>(turns) * 100 / total);
    const std::string unit = services_->GetText(
        clGameBoard.ClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME ? "Text_Second"
                                                                                   : "Text_Turn");
    std::string mark;
    if (goal.Complete) {
        // With nothing left there is no share to rate: the text is just the word for complete, and
        // the grade stays none.
        if (turns <= 0) {
            ostDesc = "[" + services_->GetText("Text_Word_Complete") + "]";
            return ostDesc;
        }
        if (percent > 84) {
            oenClearType = G::ROOM_STAGE_HURDLE_CLEAR_PERFECT;
        } else if (percent >= 70) {
            oenClearType = G::ROOM_STAGE_HURDLE_CLEAR_GREAT;
        } else if (percent >= 50) {
            oenClearType = G::ROOM_STAGE_HURDLE_CLEAR_GOOD;
        }
        mark = oenClearType == G::ROOM_STAGE_HURDLE_CLEAR_NONE ? services_->GetText("Text_Complete_00") : "!";
    } else if (goal.Failed) {
        if (turns <= 0) {
            ostDesc = "[" + services_->GetText("Text_Word_Failed") + "]";
            return ostDesc;
        }
        // Failing early is rated worse: 70 percent or more left is bad, 30 to 69 is a miss, and
        // less has no grade.
        if (percent >= 70) {
            oenClearType = G::ROOM_STAGE_HURDLE_CLEAR_BAD;
        } else if (percent >= 30) {
            oenClearType = G::ROOM_STAGE_HURDLE_CLEAR_MISS;
        }
        mark = oenClearType == G::ROOM_STAGE_HURDLE_CLEAR_NONE ? services_->GetText("Text_Failed_00") : "!";
    } else {
        return {};
    }
    ostDesc = "[" + std::to_string(turns) + unit + mark;
    return ostDesc;
}

// Announces the cleared stage once and then lets the quest goals be judged by the turns left. A
// forced value of 0 or more replaces the board's own difference; a negative one means that the
// board decides.
void GameMonster::OnStageClear(GameBoard& clGameBoard, int itForceTurn, int itHurdleIndex) {
    if (ShowCompleteMessage) return;
    // Latched before the quest goals are evaluated: their refresh asks for the stage clear again.
    ShowCompleteMessage = true;
    engine::Log::Info("[안내] 스테이지 완료");
    const int value = itForceTurn >= 0 ? itForceTurn : clGameBoard.TotalTurn - clGameBoard.Turn;
    // Two values go on from here: shown is for the banner and the board, value for the goals. With
    // 12 left in a stage without a turn limit, the banner gets 0 but the goals still get 12.
    int shown = value;
    if (value < 0 || GameBoard::IsNoTurnLimitStage(StageIndex) ||
        GameBoard::IsNoClearExtraTurnStage(StageIndex)) {
        shown = 0;
    }
    // During a tutorial phase only the small effect and the stamp are played, and the board is not
    // marked as cleared.
    if (services_->TutorialPhaseIndex() != 0) {
        events_.EffectWithParamsPlayed(endEffectType::UI_QUEST_PART_COMPLETE, {0, 0},
                                       std::max(itHurdleIndex, 0), 0);
        events_.SoundPlayed("Effect/ClearStamp", 0.5f, BoardSoundFlag::NONE);
    } else {
        // The banner reads the turns left as a text.
        events_.EffectWithTextPlayed(endEffectType::UI_QUEST_COMPLETE, {0, 0},
                                     Code(clGameBoard.ClearType.Value()), std::to_string(shown));
        events_.SoundPlayed("Effect/Quest_Complete", 0.7f, BoardSoundFlag::NONE);
        clGameBoard.StageClear = true;
        clGameBoard.ClearTurn = shown;
        clGameBoard.ClearReservedDirection();
    }
    // Both kinds get the value as it was worked out, even where the banner shows 0.
    OnHurdleUpdate(clGameBoard, H::ROOM_STAGE_HURDLE_QUEST_TURN, value, 0);
    OnHurdleUpdate(clGameBoard, H::ROOM_STAGE_HURDLE_QUEST_TIME, value, 0);
    events_.TutorialChecked(3, StageIndex, -1);
}

// ---- Changes from outside the census ----

void GameMonster::ChangeMainHurdle(int itHurdleIndex, endRoomStageHurdle enHurdleType, int itValue1,
                                   int itValue2, int itCount) {
    if (!IsValidSlot(itHurdleIndex, "ChangeMainHurdle")) return;
    srdHurdle& goal = Hurdle[itHurdleIndex];
    // Only a main goal may be exchanged. Its priority stays, so MainHurdleCount remains right.
    if (goal.Priority != P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) return;
    goal.Type = enHurdleType;
    goal.Value1 = itValue1;
    goal.Value2 = itValue2;
    goal.TotalCount = itCount;
    // The new goal starts undecided and without progress, even if the old one was already met.
    goal.Count = 0;
    goal.Complete = false;
    goal.Failed = false;
    UpdateMainHurdle();
}

void GameMonster::UpdateMainHurdle() {
    events_.QuestChanged();
    events_.ClearConditionChanged();
}

// Opens decided goals again so that they can be met or failed once more. Passing no kind does not
// mean all of them, but just the two that keep a sum above or below a bound.
void GameMonster::ResetDecidedHurdles(endRoomStageHurdle enHurdle) {
    for (int i = 0; i < TotalHurdleCount; ++i) {
        srdHurdle& goal = Hurdle[i];
        const H kind = goal.Type;
        if (kind == H::ROOM_STAGE_HURDLE_NONE || !(goal.Complete || goal.Failed)) continue;
        const bool matches =
            enHurdle == H::ROOM_STAGE_HURDLE_NONE
                ? (kind == H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER || kind == H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER)
                : kind == enHurdle;
        if (!matches) continue;
        goal.Complete = false;
        goal.Failed = false;
        // Count and the grade text stay; GetHurdleContent hands out the grade only for decided
        // goals, so the old one is not shown.
        goal.Turn = 0;
        // The display has three clear-condition slots; a goal in slot 3 has no stamp to hide.
        if (services_->IsRoomScenePresent() && i < 3) {
            events_.ClearStampChanged(i, false);
            events_.FailedStampChanged(i, false);
        }
    }
}

// Maps the codes 511 to 515 to the removal goal of the matching bomb, because such a goal no
// longer holds once a unit of that kind is back. Other units open nothing.
void GameMonster::ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType enUnit) {
    switch (Code(enUnit)) {
        case 511:
            ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN);
            break;
        case 512:
            ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE);
            break;
        case 513:
            ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED);
            break;
        case 514:
            ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY);
            break;
        case 515:
            ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK);
            break;
        default:
            break;
    }
}

void GameMonster::OnScoreUpdate(GameBoard&, int eitScore) {
    events_.ScoreChanged(eitScore);
}

// Sends the turns left together with the turns given, so a listener has both numbers in one event.
void GameMonster::OnTurnUpdate(GameBoard& clGameBoard, int eitRemainingTurn) {
    events_.TurnsLeftChanged({eitRemainingTurn, static_cast<int>(clGameBoard.GivenTurn)});
}

// ---- Queries ----

int GameMonster::GetHurdleCountOf(endRoomStageHurdlePriority enPriority) const {
    int count = 0;
    for (int i = 0; i < TotalHurdleCount; ++i) {
        if (Hurdle[i].Priority == enPriority && Hurdle[i].Type != H::ROOM_STAGE_HURDLE_NONE) ++count;
    }
    return count;
}

// A failed goal counts as remaining too, since only completion takes it off. One failed main goal
// therefore keeps IsStageClear false.
int GameMonster::GetRemainingHurdleCountOf(endRoomStageHurdlePriority enPriority) const {
    int count = 0;
    for (int i = 0; i < TotalHurdleCount; ++i) {
        const srdHurdle& goal = Hurdle[i];
        if (goal.Priority == enPriority && goal.Type != H::ROOM_STAGE_HURDLE_NONE && !goal.Complete) ++count;
    }
    return count;
}

int GameMonster::GetFailedHurdleCountOf(endRoomStageHurdlePriority enPriority) const {
    int count = 0;
    for (int i = 0; i < TotalHurdleCount; ++i) {
        const srdHurdle& goal = Hurdle[i];
        if (goal.Priority == enPriority && goal.Type != H::ROOM_STAGE_HURDLE_NONE && goal.Failed) ++count;
    }
    return count;
}

// Gives the first failed slot, or -1 if none has failed.
int GameMonster::GetFailedHurdleIndexOf(endRoomStageHurdlePriority enPriority) const {
    for (int i = 0; i < TotalHurdleCount; ++i) {
        const srdHurdle& goal = Hurdle[i];
        if (goal.Priority == enPriority && goal.Type != H::ROOM_STAGE_HURDLE_NONE && goal.Failed) return i;
    }
    return -1;
}

bool GameMonster::IsCompleteHurdle(endRoomStageHurdlePriority enPriority) const {
    // A priority without goals counts as complete, as nothing remains of it.
    return GetRemainingHurdleCountOf(enPriority) == 0;
}

// It follows that a stage without main goals is clear from the start; blWithStar also asks for the
// star goals, if there are any.
bool GameMonster::IsStageClear(bool blWithStar) const {
    return IsCompleteHurdle(P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) &&
           (!blWithStar || IsCompleteHurdle(P::ROOM_STAGE_HURDLE_PRIORITY_STAR));
}

int GameMonster::GetStarHurdleCompleteCount() const {
    int count = 0;
    for (int i = 0; i < TotalHurdleCount; ++i) {
        if (Hurdle[i].Priority == P::ROOM_STAGE_HURDLE_PRIORITY_STAR && Hurdle[i].Complete) ++count;
    }
    return count;
}

bool GameMonster::HasHurdleType(endRoomStageHurdle enHurdleType) const {
    for (int i = 0; i < TotalHurdleCount; ++i) {
        if (Hurdle[i].Type == enHurdleType) return true;
    }
    return false;
}

// The first goal of that kind decides, and a value of 0 or less matches any Value1. If no goal
// fits, the answer is false, unlike the form that takes a priority.
bool GameMonster::IsCompleteHurdle(endRoomStageHurdle enType, int itValue1) const {
    for (int i = 0; i < TotalHurdleCount; ++i) {
        const srdHurdle& goal = Hurdle[i];
        if (goal.Type == enType && (itValue1 <= 0 || goal.Value1 == itValue1)) return goal.Complete;
    }
    return false;
}

// Counts only goals of the given priority, starting at 0. With the slots main, star, main, order 1
// of the main goals is slot 2. The result is a copy.
std::optional<srdHurdle> GameMonster::GetHurdle(endRoomStageHurdlePriority enPriority, int itOrder) const {
    int order = 0;
    for (int i = 0; i < TotalHurdleCount; ++i) {
        if (Hurdle[i].Priority != enPriority) continue;
        if (order++ == itOrder) return Hurdle[i];
    }
    return std::nullopt;
}

// The sign carries the outcome: 5 means completed with 5 left, -5 failed with 5 left. An open goal
// gives -1 and a missing one 0, so Complete and Failed are needed to tell these from goals decided
// at 1 or 0 left.
int GameMonster::GetHurdleCompleteTurn(endRoomStageHurdlePriority enPriority, int itOrder) const {
    const auto goal = GetHurdle(enPriority, itOrder);
    if (!goal) return 0;
    if (goal->Complete) return goal->Turn;
    if (goal->Failed) return -goal->Turn;
    return -1;
}

endRoomStageHurdlePriority GameMonster::GetHurdlePriorityType(int itIndex) const {
    if (!IsValidSlot(itIndex, "GetHurdlePriorityType")) return P::ROOM_STAGE_HURDLE_PRIORITY_NONE;
    return Hurdle[itIndex].Priority;
}

endRoomStageHurdle GameMonster::GetHurdleType(int itIndex) const {
    if (!IsValidSlot(itIndex, "GetHurdleType")) return H::ROOM_STAGE_HURDLE_NONE;
    return Hurdle[itIndex].Type;
}

// The argument picks among the overloads of this name: a number asks for one slot, a priority for
// all its goals, a kind for the first goal of that kind.
bool GameMonster::IsCompleteHurdle(int itIndex) const {
    return IsValidSlot(itIndex, "IsCompleteHurdle") && Hurdle[itIndex].Complete;
}

bool GameMonster::IsFailedHurdle(int itIndex) const {
    return IsValidSlot(itIndex, "IsFailedHurdle") && Hurdle[itIndex].Failed;
}

// Looks at the counters alone; whether the goal is already decided plays no part.
bool GameMonster::GetHurdleBlink(int itIndex) const {
    return IsValidSlot(itIndex, "GetHurdleBlink") && Hurdle[itIndex].Count < Hurdle[itIndex].TotalCount;
}

// For these kinds Count is what is still left and falls towards 0, so progress is the total minus
// Count. A removal kind not listed here would be read as one whose Count rises.
bool GameMonster::IsRemoveKind(endRoomStageHurdle enType) {
    switch (enType) {
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_DISTURB:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_SOCKET:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_MULTIPLE_LAND:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_DIVIDE_LAND:
        case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_DARKCLOUD:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_HOLE:
        case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK:
            return true;
        default:
            return false;
    }
}

// Main goals carry their outcome inside the returned text, star goals in the two outputs, which
// stay empty until such a goal is decided.
std::string GameMonster::GetHurdleContent(int itIndex, bool blLobbyDesc, std::string& ostDesc,
                                          endRoomStageHurdleClearType& oenClearType) const {
    ostDesc.clear();
    oenClearType = endRoomStageHurdleClearType::ROOM_STAGE_HURDLE_CLEAR_NONE;
    if (!IsValidSlot(itIndex, "GetHurdleContent")) return {};
    const srdHurdle& goal = Hurdle[itIndex];
    const std::string text = services_->GetHurdleContentText(
        Code(goal.Priority.Value()), Code(goal.Type.Value()), goal.Count, goal.TotalCount, goal.Value1,
        goal.Value2, goal.ValueNow1, goal.ValueNow2, blLobbyDesc, goal.Complete,
        !goal.Complete && !goal.Failed);
    if (goal.Priority == P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) {
        if (goal.Complete) return text + " [" + services_->GetText("Text_Word_Complete") + "]";
        if (goal.Failed) return "[FF5060]" + text + " [" + services_->GetText("Text_Word_Failed") + "]";
        return text;
    }
    if (goal.Priority == P::ROOM_STAGE_HURDLE_PRIORITY_STAR && (goal.Complete || goal.Failed)) {
        ostDesc = goal.ClearDesc;
        oenClearType = goal.ClearGrade;
    }
    return text;
}

// Reports count and maximum through the outputs and returns whether the goal is complete. It can
// write to the goal, which is why it is not const.
bool GameMonster::GetCompleteProgress(int itIndex, int& oitCount, int& oitMaxCount) {
    oitCount = oitMaxCount = 0;
    if (!IsValidSlot(itIndex, "GetCompleteProgress")) return false;
    srdHurdle& goal = Hurdle[itIndex];
    const H kind = goal.Type;
    // A removal goal without a total takes the first count seen as its total: 12 left on the first
    // call make it 12, and 5 left later read as 5 of 12. A count of 0 sets nothing, so a later
    // call can still do it.
    if (IsRemoveKind(kind) && goal.TotalCount <= 0) goal.TotalCount = goal.Count.Value();
    oitCount = goal.Count;
    // For a sum to be kept, the bound in Value1 serves as the maximum, not TotalCount.
    if (kind == H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER || kind == H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER) {
        oitMaxCount = goal.Value1;
    } else {
        oitMaxCount = goal.TotalCount;
    }
    return goal.Complete;
}

// Works out a share from 0 to 1, not a percentage. Each kind sets its own numerator n and
// denominator d, and the end of the method turns them into the result. Missing totals are filled
// in and kept, as in GetCompleteProgress.
float GameMonster::GetCompletePercent(int itIndex, int itBoardScore) {
    if (!IsValidSlot(itIndex, "GetCompletePercent")) return 0.0f;
    srdHurdle& goal = Hurdle[itIndex];
    if (goal.Complete) return 1.0f;
    // Held in 64 bits so that the differences and the doubled total below cannot overflow.
    long long n = goal.Count;
    long long d = goal.TotalCount;
    switch (goal.Type.Value()) {
        // The goal's own counter is not used here; the score comes in as an argument.
        case H::ROOM_STAGE_HURDLE_SCORE:
            n = itBoardScore;
            d = goal.Value1;
            break;
        case H::ROOM_STAGE_HURDLE_ALIVE:
            if (goal.Count == 0) return 0.0f;
            d = goal.Value1;
            break;
        case H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER:
        case H::ROOM_STAGE_HURDLE_SUM:
            if (goal.TotalCount <= 0) goal.TotalCount = goal.Value1.Value();
            n = std::max<int>(goal.Count, 0);
            d = goal.TotalCount;
            break;
        case H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER:
            if (goal.TotalCount <= 0) goal.TotalCount = goal.Value2.Value();
            n = std::max<int>(goal.Count, 0);
            d = goal.TotalCount;
            break;
        // Measures the way down from the first count seen to the target. From 20 down to a Value2
        // of 5 there are 15 steps; at 11 left, 9 are done, which gives 0.6.
        case H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER:
            if (goal.TotalCount <= 0) goal.TotalCount = goal.Count.Value();
            n = std::max<long long>(static_cast<long long>(goal.TotalCount) - goal.Count, 0);
            d = static_cast<long long>(goal.TotalCount) - goal.Value2;
            break;
        // At or below the limit the share is full, and it shrinks to 0 at twice the limit. With a
        // limit of 100, a sum of 150 gives 50 of 100, so 0.5.
        case H::ROOM_STAGE_HURDLE_SUM_UNDER:
            if (goal.TotalCount <= 0) goal.TotalCount = goal.Value1.Value();
            n = std::max<long long>(2LL * goal.TotalCount - goal.Count, 0);
            d = goal.TotalCount;
            break;
        default:
            // Removal kinds count what is gone: a total of 12 with 5 left gives 7 of 12. Other
            // kinds keep Count over TotalCount.
            if (IsRemoveKind(goal.Type)) {
                if (goal.TotalCount <= 0) goal.TotalCount = goal.Count.Value();
                n = std::max<long long>(static_cast<long long>(goal.TotalCount) - goal.Count, 0);
                d = goal.TotalCount;
            }
            break;
    }
    // Also covers a target that is not below the starting count, where d is 0 or negative and no
    // division is possible.
    if (d <= 0 || n <= 0) return 0.0f;
    // Limiting n to d first makes anything beyond the goal count as exactly 1.
    return std::clamp(static_cast<float>(std::min(n, d)) / static_cast<float>(d), 0.0f, 1.0f);
}

}  // namespace game
