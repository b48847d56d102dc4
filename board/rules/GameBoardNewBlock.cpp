// New-unit placement: which unit goes into which cell after a turn. Fixed tutorial rows first,
// then a reserved unit, otherwise a ranked choice over every free cell keyed by the stage's
// random key, so the same board, turn, key and band always give the same placement.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {

using U = endBoardUnitType;
using M = endBoardElementMoveType;

srdAppearPosition Row(U unit, int x, int y) {
    srdAppearPosition row;
    row.Unit = unit;
    row.X = x;
    row.Y = y;
    return row;
}

bool IsMergeResult(M type) {
    return Code(type) >= Code(M::COMBINE) && Code(type) <= Code(M::COMBINE_DIVIDE_PARAM);
}

// trunc(fraction x count) as a band bound. The product stays in single precision, as the band
// fields are floats: 0.7f x 10 is 7 there, but 6.99999988 once widened to double first. A band
// outside 0..1 from the server stays finite.
std::uint32_t BandBound(float fraction, int count) {
    // For example, 0.25f x 10 is 2.5 and gives 2. The cap of 1.0e9 keeps the cast inside 32 bits,
    // since converting a float beyond that range is undefined.
    const float value = fraction * static_cast<float>(count);
    if (!(value > 0.0f)) return 0;  // negative or NaN
    return static_cast<std::uint32_t>(std::min(value, 1.0e9f));
}

}  // namespace

const GameBoard::StaticNextUnitTable& GameBoard::StaticNextUnit() {
    // Built once, on the first call, and kept for the whole run, which is why CalculateNewBlock
    // may hold a pointer into it. Keys are (stage, phase, turn), and emplace keeps the first row
    // if a key is repeated.
    static const StaticNextUnitTable table = [] {
        StaticNextUnitTable rows;
        const auto add = [&rows](int stage, int phase, int turn, U unit, int x, int y) {
            rows.emplace(TupleModule::Tuple<>::Create(stage, phase, turn), Row(unit, x, y));
        };
        // Turn 0 is the fallback for turns of that stage and phase without a row of their own.
        // NONE at (-1, -1) means that nothing is placed, so in phase 0 these stages get a new unit
        // only when a merge row matches first.
        for (int stage : {1, 2, 3, 4, 15}) add(stage, 0, 0, U::BOARD_UNIT_TYPE_NONE, -1, -1);
        add(5, 0, 1, U::BOARD_UNIT_TYPE_1, 2, 2);
        add(18, 0, 1, U::BOARD_UNIT_TYPE_2, 3, 3);
        add(18, 0, 2, U::BOARD_UNIT_TYPE_1, 1, 1);
        add(18, 0, 3, U::BOARD_UNIT_TYPE_1, 2, 3);
        add(18, 0, 4, U::BOARD_UNIT_TYPE_2, 1, 1);
        add(18, 0, 5, U::BOARD_UNIT_TYPE_STAR_2, 4, 1);
        add(19, 0, 1, U::BOARD_UNIT_TYPE_2, 0, 1);
        add(61, 0, 1, U::BOARD_UNIT_TYPE_2, 0, 2);
        add(111, 0, 1, U::BOARD_UNIT_TYPE_1, 2, 3);
        add(123, 0, 1, U::BOARD_UNIT_TYPE_1, 3, 3);
        add(129, 0, 1, U::BOARD_UNIT_TYPE_1, 2, 3);
        return rows;
    }();
    return table;
}

const GameBoard::StaticNextUnitWhenCombinedTable& GameBoard::StaticNextUnitWhenCombined() {
    // Keys are (stage, unit just made). Here (-1, -1) with a real unit means that the unit is
    // fixed but its cell is left to the ranking.
    static const StaticNextUnitWhenCombinedTable table = [] {
        StaticNextUnitWhenCombinedTable rows;
        const auto add = [&rows](int stage, U made, U placed, int x, int y) {
            rows.emplace(TupleModule::Tuple<>::Create(stage, made), Row(placed, x, y));
        };
        // Most rows place the unit just made, by rank.
        const auto same = [&add](int stage, U first, U last) {
            for (int code = Code(first); code <= Code(last); ++code)
                add(stage, UnitOf(code), UnitOf(code), -1, -1);
        };
        add(1, U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_2, 0, 2);
        same(2, U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_8);
        add(3, U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_1, -1, -1);
        same(3, U::BOARD_UNIT_TYPE_4, U::BOARD_UNIT_TYPE_8);
        same(4, U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_64);
        same(10, U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_128);
        return rows;
    }();
    return table;
}

int GameBoard::NearestNumberDistance(int x, int y) const {
    const int range = std::max(CountX, CountY) - 1;
    // Only the eight straight and diagonal lines are searched, so a number at (x + 1, y + 2) is
    // not seen. Rings grow outward, which makes the first hit the nearest one.
    for (int d = 1; d <= range; ++d) {
        const Point cells[] = {{x - d, y},     {x + d, y},     {x, y - d},     {x, y + d},
                               {x - d, y - d}, {x - d, y + d}, {x + d, y - d}, {x + d, y + d}};
        for (const Point& p : cells) {
            if (IsOnBoard(p.X, p.Y) && IsDropBoardUnit(ElementMap[p.X][p.Y].Unit, false)) return d;
        }
    }
    // Nothing in line. The value stays below 100 so that the (100 - distance) part of the rank
    // remains positive.
    return 99;
}

std::array<srdSimulateInformation, 4> GameBoard::SimulateNewBlock(int x, int y, endBoardUnitType unit) {
    std::array<srdSimulateInformation, 4> info{};
    if (!IsOnBoard(x, y)) return info;
    MoveList& results = simulationMoves_;
    static constexpr endDirectionType kDirections[] = {endDirectionType::UP, endDirectionType::DOWN,
                                                       endDirectionType::LEFT, endDirectionType::RIGHT};
    for (int i = 0; i < 4; ++i) {
        // Each direction starts from a fresh copy, so the trial unit never reaches ElementMap and
        // one direction cannot affect the next.
        ElementMapGrid trial = ElementMap;
        trial[x][y].Unit = unit;
        CalculateMovableElementList(kDirections[i], trial, results, true);
        // Only the type is tested, so a merge counts whether or not the new unit takes part. Three
        // merges give Combine 1 and MultiCombine 2: the first is kept apart from the extra ones.
        const int merges = static_cast<int>(
            std::count_if(results.begin(), results.end(),
                          [](const srdBoardElementMoveResult& r) { return IsMergeResult(r.Type); }));
        info[i].Combine = merges > 0 ? 1 : 0;
        info[i].MultiCombine = merges > 0 ? merges - 1 : 0;
    }
    return info;
}

srdAppearPosition GameBoard::CalculateNewBlock() {
    BoardServices& services = *services_;
    srdProcessInformation& info = ProcessInformation;

    // 1. Chance reservation of the pre-game item (unkeyed on purpose).
    if (services.IsUsedPreItem(BoardPreItem::ITEM_INDEX_VARIOUS_DROP)) {
        const int chance = services.GetPreItemParamInt(BoardPreItem::ITEM_INDEX_VARIOUS_DROP);
        if (random_->Random(1, 100) >= 100 - chance) info.ReservedNextUnit = U::BOARD_UNIT_TYPE_4;
    }

    // 2. Fixed lookup.
    const int stage = goals_->StageIndex();
    const int turn = Turn;
    const srdAppearPosition* row = nullptr;
    // When several made units have a row, the last one in CombinedUnits wins.
    for (U made : info.CombinedUnits) {
        const auto found = StaticNextUnitWhenCombined().find(TupleModule::Tuple<>::Create(stage, made));
        if (found != StaticNextUnitWhenCombined().end()) row = &found->second;
    }
    if (!row) {
        // Reached only without a merge row. The exact turn is tried before turn 0: in phase 0,
        // stage 5 finds a row on turn 1 but none on turn 2, while stage 3 falls back to its turn 0
        // row.
        const int phase = services.TutorialPhaseIndex();
        auto found = StaticNextUnit().find(TupleModule::Tuple<>::Create(stage, phase, turn));
        if (found == StaticNextUnit().end())
            found = StaticNextUnit().find(TupleModule::Tuple<>::Create(stage, phase, 0));
        if (found != StaticNextUnit().end()) row = &found->second;
    }

    // 3. Fixed row.
    if (row) {
        srdAppearPosition fixed = *row;
        fixed.Fixed = true;
        const bool noCell = row->X == -1 && row->Y == -1;
        if (noCell && static_cast<U>(row->Unit) == U::BOARD_UNIT_TYPE_NONE) return fixed;
        // A fixed cell that is off the board or has no land counts as occupied: the unit is
        // still placed, by the ranked choice.
        const bool fixedCellFree =
            !noCell && IsOnBoard(row->X, row->Y) &&
            ElementMap[row->X][row->Y].Land != endBoardLandType::BOARD_LAND_TYPE_NONE &&
            ElementMap[row->X][row->Y].Unit == U::BOARD_UNIT_TYPE_NONE;
        // This return skips step 4, so a reservation made earlier stays in ProcessInformation.
        if (fixedCellFree) return fixed;
        if (!noCell && !IsOnBoard(row->X, row->Y)) {
            engine::Log::Warning("GameBoard::CalculateNewBlock: fixed cell (" + std::to_string(row->X) +
                                 ", " + std::to_string(row->Y) +
                                 ") is off the board; the unit is placed by rank instead");
        }
        // Blocked cells and rows without a cell go on to the ranking as a reservation, replacing
        // one made in step 1.
        info.ReservedNextUnit = static_cast<U>(row->Unit);
    }

    // 4. Candidate units.
    std::vector<U> units;
    int param = 0;
    const U reserved = info.ReservedNextUnit;
    if (reserved == U::BOARD_UNIT_TYPE_NON_REGEN) {
        engine::Log::Info("[안내] 다음 유닛 생성하지 않기 요청.");
        srdAppearPosition none;
        none.Fixed = true;
        return none;
    }
    if (reserved != U::BOARD_UNIT_TYPE_NONE) {
        units.push_back(reserved);
        param = info.ReservedNextUnitParam;
        // A reservation is spent here, even if no tier finds a cell for it afterwards.
        info.ReservedNextUnit = U::BOARD_UNIT_TYPE_NONE;
        info.ReservedNextUnitParam = 0;
    } else {
        units = {U::BOARD_UNIT_TYPE_1, U::BOARD_UNIT_TYPE_2};
    }
    const U baseUnit = units.front();
    const int key = info.RandomKey;

    // 5. Ranked choice in three tiers.
    for (int tier = 1; tier <= 3; ++tier) {
        // Ordered by rank, lowest first, so the band position later counts from the weakest
        // placement up.
        std::map<std::int64_t, srdAppearPositionRaw> candidates;
        std::int64_t n = 0;
        for (int x = 0; x < CountX; ++x) {
            for (int y = 0; y < CountY; ++y) {
                const cldElementMap& cell = ElementMap[x][y];
                if (cell.Land == endBoardLandType::BOARD_LAND_TYPE_NONE ||
                    cell.Unit != U::BOARD_UNIT_TYPE_NONE)
                    continue;
                const bool holeOrNonRegen = IsHoleBoardLand(cell.Land) ||
                                            cell.Land == endBoardLandType::BOARD_LAND_TYPE_NORMAL_NON_REGEN;
                if (tier == 1) {
                    const int obstacle = Code(cell.Obstacle);
                    if ((obstacle >= 301 && obstacle <= 304) || IsWebBoardObstacle(cell.Obstacle) ||
                        holeOrNonRegen || cell.AvoidNewBlock) {
                        continue;
                    }
                } else if (tier == 2) {
                    if ((x == LastNewBlockX && y == LastNewBlockY) || holeOrNonRegen) continue;
                }
                for (U unit : units) {
                    const std::array<srdSimulateInformation, 4> simulated = SimulateNewBlock(x, y, unit);
                    std::int64_t sumMulti = 0;
                    std::int64_t sumCombine = 0;
                    int score = 0;
                    for (const srdSimulateInformation& s : simulated) {
                        sumMulti += s.MultiCombine;
                        sumCombine += s.Combine;
                        score += 2 * s.MultiCombine + s.Combine;
                    }
                    // The score runs over all four directions. A unit other than the base one is
                    // dropped at score 1, a single merge in one direction. One merge in each of
                    // two directions scores 2, two merges in one direction score 3, and both stay.
                    if (unit != baseUnit && score < 2) continue;
                    const int distance = NearestNumberDistance(x, y);
                    // Seed in unsigned 32-bit arithmetic: it wraps by design and never overflows.
                    const std::uint32_t seed =
                        static_cast<std::uint32_t>(Code(unit)) * static_cast<std::uint32_t>(x + 1) *
                        static_cast<std::uint32_t>(y + 1) * static_cast<std::uint32_t>(turn);
                    // The seed uses x + 1 and y + 1 so that column 0 or row 0 does not reduce it
                    // to 0.
                    const std::int64_t f = BoardRandom::MWCRandom(key, static_cast<std::int32_t>(seed), 1, 9);
                    ++n;
                    // The weights order the criteria: extra merges, directions with a merge, unit
                    // code, nearness, keyed draw, running number. With sums 1 and 2, code 101,
                    // distance 1, f 5 and n 3 the rank is 100000301990500003. The running number
                    // makes each rank unique, so no candidate overwrites another. A 64-bit value
                    // holds the first weight 92 times, which limits sumMulti on a larger board.
                    const std::int64_t rank = sumMulti * 100000000000000000LL + sumCombine * 100000000000LL +
                                              static_cast<std::int64_t>(Code(unit)) * 1000000000LL +
                                              (100 - distance) * 10000000LL + f * 100000LL + n;
                    candidates[rank] = {unit, param, x, y};
                }
            }
        }
        if (candidates.empty()) continue;
        const int count = static_cast<int>(candidates.size());
        // With 10 candidates and a band of 0.7 to 1.0 the bounds are 7 and 10, so the pick falls
        // among the stronger placements.
        const std::uint32_t low = BandBound(info.DifficultyMin, count);
        const std::uint32_t high = BandBound(info.DifficultyMax, count);
        const std::uint32_t k = BoardRandom::MWCRandom(key, turn, low, high);
        // A band above 1 can point past the last candidate; the next tier is then tried.
        if (k > static_cast<std::uint32_t>(count)) continue;
        auto chosen = candidates.begin();
        // Positions count from 1, with 0 treated as 1: k = 9 picks the ninth lowest rank.
        std::advance(chosen, k == 0 ? 0 : static_cast<int>(k) - 1);
        srdAppearPosition result;
        result.Unit = chosen->second.Unit;
        result.UnitParam = chosen->second.UnitParam;
        result.X = chosen->second.X;
        result.Y = chosen->second.Y;
        result.Fixed = false;
        return result;
    }

    engine::Log::Info("[안내] 적합한 공간을 찾지 못함.");
    srdAppearPosition none;
    none.X = none.Y = -1;
    return none;
}

}  // namespace game
