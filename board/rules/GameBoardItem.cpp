// Items and cards on the board: the request, start, use, end and cancel steps of one use, the
// staff, the spreading items and the obstacle refill. A use holds the board (no swipes) from
// its request until both its screen half and its server half have finished; a reply is
// applied only to the use that is pending, on a cell of the board.
#include <algorithm>
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {

using S = endBoardState;
using M = endBoardElementMoveType;
using U = endBoardUnitType;
using O = endBoardObstacleType;
using I = BoardItem;
using A = endCardAbility;

// Shared by the request, start and use steps, which turn down an item they have no handling for
// after logging its code.
void LogUnknownItem(int item) {
    engine::Log::Error("[에러] 적절한 아이템 사용 처리가 정의되지 않음 (ItemIndex : " + std::to_string(item) +
                       ")");
}

// Tests the numeric code against the enum's members, since an enum variable can hold a number that
// names no member.
bool IsKnownItem(I item) {
    return IsMemberValue<I>(Code(item));
}

// Uses the same IsDropBoardUnit test as the goal census, over the whole map and without its
// filters. The staff checks for both items and cards depend on it.
int CountNumberUnits(const ElementMapGrid& map, int countX, int countY) {
    int count = 0;
    for (int x = 0; x < countX; ++x) {
        for (int y = 0; y < countY; ++y) count += GameBoard::IsDropBoardUnit(map[x][y].Unit, false) ? 1 : 0;
    }
    return count;
}

}  // namespace

// ---- Items ----

bool GameBoard::RequestItemUse(BoardItem enItem) {
    // Only an idle board takes a request. True means that the board is now held and the item
    // recorded as pending. A refusal leaves state and pending item as they were, though ElementMap
    // and the position list may have been rebuilt on the way.
    if (GetState() != S::IDLE) return false;
    events_.SoundHistoryCleared();
    // Shows the player the given dialog and yields false, so a case can refuse in one statement.
    const auto refuse = [this](int dialog) {
        events_.ConfirmAsked(dialog);
        return false;
    };
    switch (enItem) {
        case I::ITEM_INDEX_RESTORE:
            if (PlayHistory.empty()) return refuse(14);
            break;
        case I::ITEM_INDEX_STAFF:
            // The map is brought up to date first, because the count below reads ElementMap and
            // not the elements.
            MakeElementMap(ElementMap, true);
            // At least two number units are required, so the staff cannot be requested to take the
            // last one off the board.
            if (CountNumberUnits(ElementMap, CountX, CountY) < 2) return refuse(11);
            break;
        case I::ITEM_INDEX_REMIX:
            break;
        case I::ITEM_INDEX_SPRAY:
        case I::ITEM_INDEX_STAR_BOOSTER:
        case I::ITEM_INDEX_BOMB:
            // The free cells are gathered and shuffled at request time. ProcessItemUse later works
            // from this same list and does not build it again.
            BuildItemEffectPositionAndCount(enItem);
            if (ItemEffectPositionList.empty()) {
                return refuse(enItem == I::ITEM_INDEX_SPRAY          ? 12
                              : enItem == I::ITEM_INDEX_STAR_BOOSTER ? 15
                                                                     : 16);
            }
            break;
        case I::ITEM_INDEX_STOP_OBSTACLE:
            if (goals_->GetTotalDisturbCount(true) < 1) return refuse(13);
            break;
        default:
            LogUnknownItem(Code(enItem));
            return false;
    }
    SetState(S::HOLDING, true);
    // Both finish marks are cleared for the new use. Marks left from an earlier one would let
    // ProcessItemUseEnd release the board before the server half is done.
    UnsetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED | endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    pendingItem_ = enItem;
    return true;
}

// Lists the cells that have land but no unit, whatever the item is. Obstacle and cover are not
// looked at, so a cell with fog and no unit is listed too.
void GameBoard::BuildItemEffectPositionAndCount(BoardItem /*enItem*/) {
    MakeElementMap(ElementMap, true);
    ItemEffectPositionList.clear();
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = ElementMap[x][y];
            // A position without land is no cell: nothing may be placed there.
            if (cell.Unit == U::BOARD_UNIT_TYPE_NONE && cell.Land != endBoardLandType::BOARD_LAND_TYPE_NONE) {
                ItemEffectPositionList.push_back({x, y});
            }
        }
    }
    // The spread takes entries from the front of the list, so the shuffle is what makes the chosen
    // cells random.
    random_->Shuffle(ItemEffectPositionList);
}

// Returns a fixed figure for each item and applies nothing. For the staff, 0 means that the target
// is off the board or holds nothing removable. An unknown item also gives 0, after a log entry.
float GameBoard::ProcessItemUseStart(BoardItem enItem, int itX, int itY) {
    switch (enItem) {
        case I::ITEM_INDEX_RESTORE:
        case I::ITEM_INDEX_REMIX:
            return 1.3f;
        case I::ITEM_INDEX_STAFF:
            if (!IsOnBoard(itX, itY)) return 0.0f;
            MakeElementMap(ElementMap, true);
            return IsRemovableSpace(ElementMap, itX, itY) ? 0.6f : 0.0f;
        case I::ITEM_INDEX_SPRAY:
        case I::ITEM_INDEX_STOP_OBSTACLE:
            return 2.5f;
        case I::ITEM_INDEX_STAR_BOOSTER:
            return 1.5f;
        case I::ITEM_INDEX_BOMB:
            return 0.9f;
        default:
            LogUnknownItem(Code(enItem));
            return 0.0f;
    }
}

// Applies the server's reply. The item must be known, the board held, the item the pending one and
// the position on the board. Otherwise the reply is logged and dropped with no change.
void GameBoard::ProcessItemUse(BoardItem enItem, int itX, int itY) {
    if (!IsKnownItem(enItem)) {
        LogUnknownItem(Code(enItem));
        return;
    }
    if (GetState() != S::HOLDING || pendingItem_ != enItem || !IsOnBoard(itX, itY)) {
        engine::Log::Warning(
            "GameBoard::ProcessItemUse: item " + std::to_string(Code(enItem)) + " at (" +
            std::to_string(itX) + ", " + std::to_string(itY) + ") is no pending use (state " +
            std::string(MemberName(GetState())) + ", pending " +
            (pendingItem_ ? std::to_string(Code(*pendingItem_)) : std::string("none")) + "); not applied");
        return;
    }
    // Cleared before the effect runs, so a second reply for the same use no longer matches and is
    // refused.
    pendingItem_.reset();
    const int param = services_->GetItemParamInt(Code(enItem));
    const int listed = static_cast<int>(ItemEffectPositionList.size());
    switch (enItem) {
        case I::ITEM_INDEX_RESTORE:
            ProcessTurnBackTime();
            break;
        case I::ITEM_INDEX_STAFF:
            ProcessItemUse_Staff(endGameBoardItemStaffType::NORMAL, itX, itY, true);
            break;
        case I::ITEM_INDEX_REMIX:
            // The remix stores the history itself. The staff and the spread do so inside their own
            // methods, and the restore must not, since it goes back through that history.
            AddLastGameHistory();
            CalculateRemixBoard(ElementMap, true);
            break;
        case I::ITEM_INDEX_SPRAY:
            // The count is held to the cells found at the request: with 3 listed cells and a
            // parameter of 5, 3 units are placed.
            ProcessItemUse_Common_Spread(endGameBoardItemSprayType::DROP_RANDOM, std::min(listed, param),
                                         U::BOARD_UNIT_TYPE_NONE);
            break;
        case I::ITEM_INDEX_STAR_BOOSTER:
            ProcessItemUse_Common_Spread(endGameBoardItemSprayType::STAR_RANDOM, std::min(listed, param),
                                         U::BOARD_UNIT_TYPE_NONE);
            break;
        case I::ITEM_INDEX_BOMB:
            ProcessItemUse_Common_Spread(endGameBoardItemSprayType::BOMB, std::min(listed, param),
                                         U::BOARD_UNIT_TYPE_NONE);
            break;
        case I::ITEM_INDEX_STOP_OBSTACLE:
            goals_->MakeAllDisturbGaugesSlower(param);
            break;
    }
}

// Places units on the first itCount cells of ItemEffectPositionList, which has to be built
// beforehand. enUnit matters for DROP_SPECIFIED alone. The history is stored before the first unit
// is placed, so that a restore can undo the spread.
void GameBoard::ProcessItemUse_Common_Spread(endGameBoardItemSprayType enType, int itCount,
                                             endBoardUnitType enUnit) {
    AddLastGameHistory();
    // A negative count becomes 0 and a count beyond the list is cut to its length, so the index
    // below stays in range.
    const int n = std::clamp(itCount, 0, static_cast<int>(ItemEffectPositionList.size()));
    for (int i = 0; i < n; ++i) {
        U unit = U::BOARD_UNIT_TYPE_NONE;
        switch (enType) {
            case endGameBoardItemSprayType::DROP_1_OR_2:
                // Alternates by position in the list: entries 0, 2 and 4 get unit 1, entries 1, 3
                // and 5 get unit 2.
                unit = i % 2 == 0 ? U::BOARD_UNIT_TYPE_1 : U::BOARD_UNIT_TYPE_2;
                break;
            case endGameBoardItemSprayType::DROP_RANDOM: {
                // A draw of 0 to 2 gives unit 1, 3 or 4 gives unit 2, and anything higher gives
                // unit 4, so small numbers are favoured.
                const int r = random_->Random(0, 5);
                unit = r <= 2 ? U::BOARD_UNIT_TYPE_1 : r <= 4 ? U::BOARD_UNIT_TYPE_2 : U::BOARD_UNIT_TYPE_4;
                break;
            }
            case endGameBoardItemSprayType::DROP_SPECIFIED:
                unit = enUnit;
                break;
            case endGameBoardItemSprayType::STAR:
                unit = U::BOARD_UNIT_TYPE_STAR_2;
                break;
            case endGameBoardItemSprayType::STAR_RANDOM:
                unit = random_->Random(0, 3) <= 2 ? U::BOARD_UNIT_TYPE_STAR_2 : U::BOARD_UNIT_TYPE_STAR_4;
                break;
            case endGameBoardItemSprayType::BOMB:
                unit = U::BOARD_UNIT_TYPE_BOMB_WATER;
                break;
        }
        // This break stands outside the switch and ends the loop: with no unit to place, for
        // instance DROP_SPECIFIED with NONE, the rest of the list is left alone.
        if (unit == U::BOARD_UNIT_TYPE_NONE) break;
        const Point cell = ItemEffectPositionList[i];
        // The unit is written to the board element, not to ElementMap, which therefore does not
        // show it until it is rebuilt.
        GetElement<U>(cell.X, cell.Y).SetValue(unit, M::APPEAR, false);
    }
}

// Removes one thing from the cell, trying the layers in a fixed order: black cloud, special units,
// obstacle, remaining unit, land. The first match returns, so what lies beneath it is kept for
// another use. POWER differs from NORMAL only for cookies of level 2 and 3 and for high fog.
void GameBoard::ProcessItemUse_Staff(endGameBoardItemStaffType enType, int itX, int itY, bool blPushHistory) {
    if (!IsOnBoard(itX, itY)) return;
    if (blPushHistory) AddLastGameHistory();
    const bool power = enType == endGameBoardItemStaffType::POWER;
    BoardElement* cover = GetElement(endBoardType::BOARD_TYPE_COVER, itX, itY);
    BoardElement* unit = GetElement(endBoardType::BOARD_TYPE_UNIT, itX, itY);
    BoardElement* obstacle = GetElement(endBoardType::BOARD_TYPE_OBSTACLE, itX, itY);
    BoardElement* land = GetElement(endBoardType::BOARD_TYPE_LAND, itX, itY);
    // Writes the raw code without a move animation and then refreshes the parameter texts of the
    // cell, which would otherwise still show the old state.
    const auto set = [this, itX, itY](BoardElement* element, int value) {
        element->SetValueCode(value, M::NONE, false);
        RefreshAllElementParamText(itX, itY);
    };
    const Point cell{itX, itY};

    if (cover->GetValueCode() == Code(endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD)) {
        set(cover, 0);
        return;
    }
    const int u = unit->GetValueCode();
    if ((u >= 400 && u <= 411) || u == Code(U::BOARD_UNIT_TYPE_BLACK) ||
        u == Code(U::BOARD_UNIT_TYPE_BLACK_HELMET)) {
        set(unit, 0);
        return;
    }
    if (u == Code(U::BOARD_UNIT_TYPE_STONE_DEVIL)) {
        events_.SoundPlayed("Effect/WaterBomb", 0.3f, BoardSoundFlag::NONE);
        const int original = unit->GetOriginalParam();
        // One use takes half of the original strength, rounded down but at least 1, so that a
        // stone of strength 1 can break too. An original of 5 loses 2 at a time: 5, 3, 1, and the
        // third use breaks it.
        const int strength = unit->GetParam() - (original < 2 ? 1 : original / 2);
        if (strength > 0) {
            unit->SetParam(strength);
            RefreshAllElementParamText(itX, itY);
            events_.EffectReserved(endEffectType::OBSTACLE_STONE_BREAK, cell, 0.1f, kEffectNaturalScale);
        } else {
            unit->SetValueCode(0, M::NONE, false);
            events_.EffectReserved(endEffectType::OBSTACLE_STONE_APPEAR, cell, 0.1f, kEffectNaturalScale);
            events_.EffectReserved(endEffectType::OBSTACLE_STONE_BREAK, cell, 0.1f, kEffectNaturalScale);
        }
        return;
    }
    // Going down by one relies on the cookie codes being consecutive. Power clears the cookie at
    // once and skips the release of a held unit that the last cookie level goes through below.
    if (u == Code(U::BOARD_UNIT_TYPE_COOKIE_3) || u == Code(U::BOARD_UNIT_TYPE_COOKIE_2)) {
        set(unit, power ? 0 : u - 1);
        return;
    }
    if (u == Code(U::BOARD_UNIT_TYPE_COOKIE_1)) {
        // The parameter of the last cookie level is the code of the unit inside it, or 0 when it
        // is empty.
        const int held = unit->GetParam();
        if (held > 0) {
            // The helper works out the released unit into a scratch record, and the result is then
            // copied to the live element. An empty cookie simply leaves the cell without a unit.
            cldElementMap record;
            CalculatePostAppearingUnitAfterBreaking(record, itX, itY, U::BOARD_UNIT_TYPE_COOKIE_1, held,
                                                    unit->GetFlagParam(), UnitOf(held), 0.0f);
            unit->SetValueCode(Code(record.Unit), M::NONE, false);
            unit->SetParam(record.UnitParam);
            unit->SetOriginalParam(record.ObstacleParam);
            RefreshAllElementParamText(itX, itY);
        } else {
            set(unit, 0);
        }
        return;
    }
    // Obstacles come before ordinary units, so a web over unit 103 goes first and the unit needs a
    // second use. Obstacles not listed here, such as arrows, fall through to the unit or the land.
    switch (ObstacleOf(obstacle->GetValueCode())) {
        case O::BOARD_OBSTACLE_TYPE_FOG_LOW:
        case O::BOARD_OBSTACLE_TYPE_ICE_LOW:
        case O::BOARD_OBSTACLE_TYPE_ICE_HIGH:
        case O::BOARD_OBSTACLE_TYPE_WEB:
        case O::BOARD_OBSTACLE_TYPE_WEB_POISON:
        case O::BOARD_OBSTACLE_TYPE_MUD:
            set(obstacle, 0);
            return;
        // High fog takes two normal uses, the first lowering it to low fog. Power removes it in
        // one.
        case O::BOARD_OBSTACLE_TYPE_FOG_HIGH:
            set(obstacle, power ? 0 : Code(O::BOARD_OBSTACLE_TYPE_FOG_LOW));
            return;
        default:
            break;
    }
    // An ordinary unit, such as a number or a star, is simply cleared. Without one, the land is
    // what remains, and it is reset to normal land.
    if (u != 0) {
        set(unit, 0);
        return;
    }
    set(land, Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL));
}

// The start steps ask this about a staff target before anything is played. It reads the map it is
// given and changes nothing.
bool GameBoard::IsRemovableSpace(const ElementMapGrid& map, int itX, int itY) const {
    if (!IsOnBoard(itX, itY)) return false;
    const cldElementMap& cell = map[itX][itY];
    const int unit = Code(cell.Unit);
    // Units 0, 400 and 601 do not make a cell removable by themselves. Such a cell can still pass
    // through one of the listed obstacles or a cloud cover.
    if (unit != 0 && unit != 400 && unit != 601) return true;
    switch (cell.Obstacle) {
        case O::BOARD_OBSTACLE_TYPE_FOG_LOW:
        case O::BOARD_OBSTACLE_TYPE_FOG_HIGH:
        case O::BOARD_OBSTACLE_TYPE_ICE_LOW:
        case O::BOARD_OBSTACLE_TYPE_WEB:
        case O::BOARD_OBSTACLE_TYPE_WEB_POISON:
        case O::BOARD_OBSTACLE_TYPE_MUD:
            return true;
        default:
            break;
    }
    return IsCloudBoardCover(cell.Cover);
}

// Puts one layer's parameter back to its original value. The layers are tried from cover down to
// land and the first suitable one ends the search, so a call refills at most one. With
// blOnlySimulation it answers whether there is such a layer and writes nothing.
bool GameBoard::RefillObstacleParam(int itX, int itY, bool blOnlySimulation) {
    // The loop uses the elements without a null check, so a board that has none must be turned
    // away here.
    if (!IsOnBoard(itX, itY) || !HasElements()) return false;
    for (endBoardType layer : {endBoardType::BOARD_TYPE_COVER, endBoardType::BOARD_TYPE_UNIT,
                               endBoardType::BOARD_TYPE_OBSTACLE, endBoardType::BOARD_TYPE_LAND}) {
        BoardElement* element = GetElement(layer, itX, itY);
        const int value = element->GetValueCode();
        // A layer needs a value and a parameter of at least 1. One that has counted down to 0 is
        // passed over.
        if (value == 0 || element->GetParam() < 1) continue;
        // Normal land does not qualify even when it carries a parameter.
        if (layer == endBoardType::BOARD_TYPE_LAND &&
            (value == Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL) ||
             value == Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL_NON_REGEN))) {
            continue;
        }
        if (blOnlySimulation) return true;
        element->SetParam(element->GetOriginalParam());
        element->RefreshParamText();
        return true;
    }
    return false;
}

// Marks the screen half as finished. The board goes idle here only if the server half has set its
// mark already.
void GameBoard::ProcessItemUseEnd(BoardItem /*enItem*/, int /*itX*/, int /*itY*/) {
    SetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED);
    const auto bothFinished =
        endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED | endBoardFlag::ITEM_SERVER_PROCESS_FINISHED;
    if (GetState() == S::HOLDING && (Flag & bothFinished) == bothFinished) SetState(S::IDLE, true);
    // Runs even if the board is still held. The stage-clear check follows it and moves on to the
    // next turn only from IDLE.
    OnAfterItemUse();
    if (goals_->IsStageClear(false) && GetState() == S::IDLE) SetState(S::PREPARE_TURN, true);
}

// Dropping the pending item makes a late reply for it fail the check in ProcessItemUse. The hold
// ends at once, without waiting for the two finish marks.
void GameBoard::ProcessItemCancel(BoardItem /*enItem*/) {
    pendingItem_.reset();
    if (GetState() == S::HOLDING) SetState(S::IDLE, true);
}

// ---- Cards ----

bool GameBoard::RequestCardUse(int itSlot, const BoardCard& card) {
    // Like an item request, this needs an idle board and ends by holding it. What is remembered is
    // the slot, not the ability, and ProcessCardUse compares against that slot.
    if (GetState() != S::IDLE) return false;
    switch (card.Ability) {
        case A::TURN_ADD:
            // Extra turns make no sense on a clock stage, nor extra time on a turn stage, so the
            // two abilities refuse in opposite cases, each with its own dialog.
            if (IsClockStage()) {
                events_.ConfirmAsked(154);
                return false;
            }
            break;
        case A::TIME_ADD:
            if (!IsClockStage()) {
                events_.ConfirmAsked(155);
                return false;
            }
            break;
        case A::ITEM_STAFF:
            MakeElementMap(ElementMap, true);
            // The same minimum of two number units as for the staff item, with the same dialog.
            if (CountNumberUnits(ElementMap, CountX, CountY) < 2) {
                events_.ConfirmAsked(11);
                return false;
            }
            break;
        case A::ITEM_REMIX:
            events_.SoundHistoryCleared();
            break;
        default:
            break;
    }
    SetState(S::HOLDING, true);
    pendingCardSlot_ = itSlot;
    return true;
}

// Returns a figure by ability and applies nothing. Abilities that need a target give 0 when the
// cell offers nothing to act on.
float GameBoard::ProcessCardUseStart(int /*itSlot*/, const BoardCard& card, int itX, int itY) {
    switch (card.Ability) {
        case A::TURN_ADD:
        case A::TIME_ADD:
            return 0.7f;
        case A::DROP_ADD:
        case A::STAR_ADD:
        case A::ITEM_SPRAY:
            return 0.9f;
        case A::OBSTACLE_RECOUNT:
            // The true asks for the simulation, so the parameter is not refilled until
            // ProcessCardUse.
            return RefillObstacleParam(itX, itY, true) ? 0.6f : 0.0f;
        case A::SCORE_AMPLIFICATION:
        case A::SCORE_PENALTY:
            return 0.5f;
        case A::ITEM_STAFF:
            if (!IsOnBoard(itX, itY)) return 0.0f;
            MakeElementMap(ElementMap, true);
            return IsRemovableSpace(ElementMap, itX, itY) ? 0.6f : 0.0f;
        case A::ITEM_REMIX:
            return 1.5f;
        default:
            return 0.0f;
    }
}

// Applies the reply to the pending slot. An empty pendingCardSlot_ compares unequal to any slot
// number, so a repeated or cancelled use is dropped by the same test as a wrong slot.
void GameBoard::ProcessCardUse(int itSlot, const BoardCard& card, int itX, int itY) {
    // The card's end may come before the reply: the pending slot, not the hold, marks the use.
    if (pendingCardSlot_ != itSlot || !IsOnBoard(itX, itY)) {
        engine::Log::Warning("GameBoard::ProcessCardUse: card " + std::to_string(card.Index) + " of slot " +
                             std::to_string(itSlot) + " at (" + std::to_string(itX) + ", " +
                             std::to_string(itY) + ") is no pending use (state " +
                             std::string(MemberName(GetState())) + "); not applied");
        return;
    }
    pendingCardSlot_.reset();
    switch (card.Ability) {
        case A::TURN_ADD:
        case A::TIME_ADD:
            // Turns and time share these two fields. With Ability_X 5, both the bonus and the
            // total grow by 5 on either kind of stage.
            BonusTurn = BonusTurn + card.Ability_X;
            TotalTurn = TotalTurn + card.Ability_X;
            break;
        case A::OBSTACLE_RECOUNT:
            RefillObstacleParam(itX, itY, false);
            break;
        case A::ITEM_STAFF:
            // Ability_X 1 selects the normal staff, and any other value the power staff.
            ProcessItemUse_Staff(
                card.Ability_X == 1 ? endGameBoardItemStaffType::NORMAL : endGameBoardItemStaffType::POWER,
                itX, itY, true);
            break;
        case A::ITEM_REMIX:
            AddLastGameHistory();
            CalculateRemixBoard(ElementMap, true);
            break;
        default:
            break;
    }
    // Sent once the reply has been accepted, also for abilities that change nothing in this
    // switch.
    events_.CardSlotUsableChanged(itSlot, true);
}

// Releases the board without waiting for the server and leaves the pending slot set, so a reply
// that arrives afterwards is still applied.
void GameBoard::ProcessCardUseEnd(int /*itSlot*/, const BoardCard& /*card*/, int /*itX*/, int /*itY*/) {
    if (GetState() == S::HOLDING) SetState(S::IDLE, true);
    OnAfterCardUse();
}

// Forgets the slot, so a reply that still arrives is refused, and releases the board if it is
// held.
void GameBoard::ProcessCardCancel(int /*itSlot*/, const BoardCard& /*card*/) {
    pendingCardSlot_.reset();
    if (GetState() == S::HOLDING) SetState(S::IDLE, true);
}

void GameBoard::OnAfterCardUse() {
    // The rebuild has to come before the recount: the staff and the refill write to the elements
    // and leave ElementMap behind.
    MakeElementMap(ElementMap, true);
    RecountGoals(false);
}

}  // namespace game
