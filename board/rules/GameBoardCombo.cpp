// GameBoard: combines within a turn, consecutive combining turns, the bonus tables, the star
// reservations they bring and the bonus turns granted at a cell.
#include <algorithm>
#include <string>

#include "board/rules/GameBoard.h"

namespace game {

namespace {
using H = endRoomStageHurdle;
constexpr int kYellowBall = 2;  // PLAYER_BALL_TYPE_YELLOW of the player's magic balls
}  // namespace

// The table starts at two combines, hence the offset: 2 gives kBonus[0] = 1, 4 gives 5 and 10
// gives 20. Outside 2 to 10 the bonus is 0.
int GameBoard::TurnBonusComboSimultaneity(int combines) {
    static constexpr int kBonus[] = {1, 3, 5, 7, 10, 12, 15, 17, 20};  // 2 .. 10 combines
    return combines >= 2 && combines <= 10 ? kBonus[combines - 2] : 0;
}

// Indexed by distance from code 106: code 110 reads kBonus[4] = 3. Units outside 106 to 117 bring
// no turns.
int GameBoard::TurnBonusCloudOf(endBoardUnitType unit) {
    static constexpr int kBonus[] = {1, 1, 2, 2, 3, 5, 7, 7, 10, 10, 10, 10};  // 32 (106) .. 65536 (117)
    const int code = Code(unit);
    return code >= 106 && code <= 117 ? kBonus[code - 106] : 0;
}

// Each fifth combining turn up to the fiftieth earns a star: 5, 10 and 50 do, 7 and 55 do not.
endBoardUnitType GameBoard::StarBonusComboConsecution(int turns) {
    return turns >= 5 && turns <= 50 && turns % 5 == 0 ? endBoardUnitType::BOARD_UNIT_TYPE_STAR_2
                                                       : endBoardUnitType::BOARD_UNIT_TYPE_NONE;
}

// Counts one merge at (x, y). It has to run for the turn's merges before
// CalculateComboAndNextUnit, which reads CombinedTurn and ComboSimultaneity.
void GameBoard::CalculateCombine(int x, int y) {
    auto& info = ProcessInformation;
    info.ComboSimultaneity = info.ComboSimultaneity + 1;
    info.CombinedTurn = true;
    // A negative coordinate means not set yet, so only the first merge is kept here, while the
    // last position moves with each merge.
    if (info.FirstCombinedX < 0) info.FirstCombinedX = x;
    if (info.FirstCombinedY < 0) info.FirstCombinedY = y;
    info.LastCombinedX = x;
    info.LastCombinedY = y;
    const int bonus = TurnBonusComboSimultaneity(info.ComboSimultaneity);
    if (bonus > 0 && !IsNoBonusTurnStage(goals_->StageIndex())) {
        // The map holds a single entry, at the latest merge that earned a bonus. The table value
        // covers the whole turn, so it replaces the earlier one: a third merge leaves 3, not 1 +
        // 3. An eleventh merge has bonus 0 and leaves the entry of the tenth in place.
        info.TurnBonusAnimation_Combo.clear();
        info.TurnBonusAnimation_Combo.insert_or_assign({x, y}, MaskedInt(bonus));
    }
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 0);
    events_.AchievementEarned(BoardAchievement::COMBINE_DROP, "");
}

void GameBoard::CalculateComboAndNextUnit(ElementMapGrid&) {
    auto& info = ProcessInformation;
    // A reservation only gives way to a unit with a higher code, so the order in which rewards are
    // raised does not matter.
    const auto raise = [&info](endBoardUnitType unit) {
        if (Code(info.ReservedNextUnit.Value()) < Code(unit)) info.ReservedNextUnit = unit;
    };
    if (info.CombinedTurn) {
        info.ComboConsecution = info.ComboConsecution + 1;
        OnComboConsecution(info.ComboConsecution);
        const int consecution = info.ComboConsecution;
        // On each tenth combining turn in a row the ball ability acts as a percentage: an ability
        // of 25 wins with rolls up to 25.
        if (consecution > 0 && consecution % 10 == 0) {
            const int roll = random_->Random(1, 100);
            if (services_->GetBallAbility(kYellowBall) >= static_cast<float>(roll)) {
                // The cap makes this 201 at each step: 10 turns give 1 + 200, and 20 turns give
                // 202, cut to 201.
                raise(UnitOf(std::min(consecution / 10 + 200, 201)));
            }
        }
        if (info.ComboSimultaneity > 1) OnComboSimultaneity(info.ComboSimultaneity);
        const endBoardUnitType star = StarBonusComboConsecution(consecution);
        if (star != endBoardUnitType::BOARD_UNIT_TYPE_NONE && !IsNoBonusStarStage(goals_->StageIndex())) {
            raise(star);
        }
        // The simultaneity star table is empty.
    } else {
        // One turn without a merge ends the streak.
        info.ComboConsecution = 0;
        info.ComboSoundIndex = 0;
    }
    // The item star comes last and yields to any unit already reserved. Adding 99999 moves its
    // start turn out of reach, say from 10 to 100009, so it is not given again.
    if (info.ReservedNextUnit == endBoardUnitType::BOARD_UNIT_TYPE_NONE &&
        services_->IsUsedPreItem(BoardPreItem::ITEM_INDEX_WITH_STAR) && Turn >= info.WithStarItemTurn) {
        info.WithStarItemTurn = info.WithStarItemTurn + 99999;
        info.ReservedNextUnit = endBoardUnitType::BOARD_UNIT_TYPE_STAR_4;
    }
}

void GameBoard::OnComboConsecution(int count) {
    auto& info = ProcessInformation;
    // The best streak is recorded for any seat; the display, goal and achievement below are for
    // the own seat and start at two turns.
    if (count > info.HighCombo) info.HighCombo = count;
    if (count > 1 && IsSeatMine()) {
        events_.ComboShown(count);
        goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, count, 0);
        events_.AchievementEarned(BoardAchievement::COMBO_CONSECUTION, std::to_string(count));
    }
    // The consecution bonus-turn table is empty: no cell is entered here.
}

void GameBoard::OnComboSimultaneity(int count) {
    if (count <= 1 || !IsSeatMine()) return;
    // Twelve merges are shown, counted for the goal and reported as 10.
    const int capped = std::min(count, 10);
    events_.CombineCountShown(capped);
    goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, capped, 0);
    events_.AchievementEarned(BoardAchievement::COMBO_SIMULTANEITY, std::to_string(capped));
}

// Grants what is stored for this cell, from both maps: a combo bonus of 3 and a cloud bonus of 2
// add 5 turns. Unless the stage is cleared by turns, nothing is granted and the entries stay.
void GameBoard::ProcessTurnBonus(int x, int y) {
    if (ClearType != endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN) return;
    for (auto* bonusMap :
         {&ProcessInformation.TurnBonusAnimation_Combo, &ProcessInformation.TurnBonusAnimation_Cloud}) {
        const auto found = bonusMap->find({x, y});
        if (found == bonusMap->end()) continue;
        const int bonus = found->second;
        // Erasing makes the grant happen once, as a second call finds nothing. The bonus is copied
        // first because erase invalidates found.
        bonusMap->erase(found);
        if (bonus >= 1 && services_->IsGraphicQualityHigh()) {
            events_.EffectPlayed(endEffectType::UNIT_ADDTURN_MISSILE, {x, y});
            events_.SoundReserved("Effect/Missile_Flying", 0.3f, 0.1f,
                                  BoardSoundFlag::PLAY_ONE_SOURCE_UNTIL_RESET);
            // Done only when the missile is shown; the turn totals below grow by the same bonus in
            // either case.
            DisplayDiffTurn = DisplayDiffTurn - bonus;
        }
        events_.EffectWithParamsPlayed(endEffectType::UNIT_ADDTURN_NUMBER, {x, y}, bonus, 0);
        BonusTurn = BonusTurn + bonus;
        TotalTurn = TotalTurn + bonus;
    }
}

void GameBoard::OnUnitShown(endBoardUnitType unit, endBoardElementState state, Point cell, bool mine) {
    using S = endBoardElementState;
    BoardServices& services = *services_;
    const std::string code = std::to_string(Code(unit));
    // Units that appear without a merge count for star goals only, and whichever seat they belong
    // to; merges below count only for the own seat.
    if (state == S::APPEAR) {
        if (IsStarBoardUnit(unit, false)) {
            goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_STAR, Code(unit), 0);
            goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR, Code(unit), 0);
            events_.AchievementEarned(BoardAchievement::MAKE_STAR, code);
        } else if (IsRedStarBoardUnit(unit, false)) {
            goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_RED_STAR, Code(unit), 0);
        }
        return;
    }
    if (state == S::COMBINE || state == S::COMBINE_ALPHA) {
        // One entry per cell: a second merge into a bonus unit on the same cell within a turn
        // replaces the first entry (neither is granted twice).
        if (const int bonus = services.TurnBonusCloud(unit); bonus > 0) {
            ProcessInformation.TurnBonusAnimation_Cloud.insert_or_assign({cell.X, cell.Y}, MaskedInt(bonus));
        }
        if (mine) {
            ProcessInformation.CombinedUnits.insert(unit);
            if (IsDropBoardUnit(unit, false)) {
                goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_UNIT, Code(unit), 0);
                goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT, Code(unit), 0);
                events_.AchievementEarned(BoardAchievement::MAKE_DROP, code);
                // Keeps the highest drop unit merged so far; an equal or lower code changes
                // nothing.
                if (Code(unit) > Code(static_cast<endBoardUnitType>(ProcessInformation.HighDropUnit))) {
                    ProcessInformation.HighDropUnit = unit;
                }
            } else if (IsStarBoardUnit(unit, false)) {
                goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_STAR, Code(unit), 0);
                goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR, Code(unit), 0);
                events_.AchievementEarned(BoardAchievement::MAKE_STAR, code);
            } else if (IsRedStarBoardUnit(unit, false)) {
                goals_->OnHurdleUpdate(H::ROOM_STAGE_HURDLE_MAKE_RED_STAR, Code(unit), 0);
            }
        }
        // Must follow the insertion above, so that the cloud bonus of this very merge is already
        // stored when the cell is processed.
        services.ProcessTurnBonus(cell);
        return;
    }
    // A breaking stone stores no bonus of its own; it only releases one already waiting at the
    // cell.
    if (state == S::APPEAR_STONE_BREAK) services.ProcessTurnBonus(cell);
}

}  // namespace game
