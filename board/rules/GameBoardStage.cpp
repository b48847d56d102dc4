// Stage set-up: the level design string laid on the board, the stage values the board needs
// (star thresholds, random key, difficulty band), the per-stage rule lists and the start stars.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/json/JsonNumbers.h"
#include "engine/log/Log.h"

namespace game {

namespace {

// Stage indexes that get special rules; the Is…Stage predicates further down look them up through
// Contains. JsonInt yields 0 for a missing StageIndex, so a reply without that key matches the
// lists holding 0.
const std::vector<int> kNoClearExtraTurnStage = {0};
const std::vector<int> kNoLimitTurnStage = {0};
const std::vector<int> kNoBonusTurnStage = {0};
const std::vector<int> kNoBonusStarStage = {1};
const std::vector<int> kNoGameOverStage = {0};
const std::vector<int> kNoScoreMultipleStage = {0};
const std::vector<int> kNoStarQuestStage = {0};
// Stage 10 stands in both difficulty lists, so for that stage the order of the two checks in
// OnReceiveBoard decides the result.
const std::vector<int> kMinimumDifficultyStage = {5, 6, 7, 8, 9, 10, 13, 15, 17, 18};
const std::vector<int> kMaximumDifficultyStage = {1, 2, 3, 4, 10};

// A linear search, so the lists need no particular order and a duplicate entry changes nothing.
bool Contains(const std::vector<int>& list, int stageIndex) {
    return std::find(list.begin(), list.end(), stageIndex) != list.end();
}

// A whole decimal integer, or 0 when the text is no number (or does not fit an int).
int ParseDecimal(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check makes the whole text count: "12" gives 12, while "12a" gives 0 and not 12.
    // Leading blanks or a plus sign also give 0; a minus sign is accepted. Callers cannot tell a
    // real 0 from unreadable text.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

// Splits at runs of blanks and yields no empty pieces: " 2  3 " gives "2" and "3", and text of
// blanks alone gives an empty list. The pieces are views into the caller's text, which must
// outlive them.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t first = text.find_first_not_of(" \t\r\n", start);
        if (first == std::string_view::npos) break;
        const std::size_t last = text.find_first_of(" \t\r\n", first);
        pieces.push_back(
            text.substr(first, last == std::string_view::npos ? std::string_view::npos : last - first));
        if (last == std::string_view::npos) break;
        start = last;
    }
    return pieces;
}

// Keys of the stage reply as numbers, the same as every reader of server data: 0 when missing
// or no number (of the range).
int JsonInt(const nlohmann::json& node, const char* key) {
    // Member hands back a pointer that is null when there is no such value, hence the test before
    // it is dereferenced.
    const nlohmann::json* value = engine::JsonNumbers::Member(node, key);
    return value ? engine::JsonNumbers::Int(*value).value_or(0) : 0;
}

float JsonFloat(const nlohmann::json& node, const char* key) {
    const nlohmann::json* value = engine::JsonNumbers::Member(node, key);
    return value ? engine::JsonNumbers::Float(*value).value_or(0.0f) : 0.0f;
}

std::string JsonText(const nlohmann::json& node, const char* key) {
    if (!node.is_object()) return {};
    const auto found = node.find(key);
    if (found == node.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    // A bare number is turned into its text, so a StarScore sent as 40 reads like the string "40".
    // Other kinds, such as null, arrays or booleans, give empty text.
    if (found->is_number()) return found->dump();
    return {};
}

// The four element layers accept only values that belong to their own enum. Other layers, such as
// the param layers, take any int.
bool IsLayerValue(endBoardType layer, int value) {
    switch (layer) {
        case endBoardType::BOARD_TYPE_LAND:
            return IsMemberValue<endBoardLandType>(value);
        case endBoardType::BOARD_TYPE_OBSTACLE:
            return IsMemberValue<endBoardObstacleType>(value);
        case endBoardType::BOARD_TYPE_UNIT:
            return IsMemberValue<endBoardUnitType>(value);
        case endBoardType::BOARD_TYPE_COVER:
            return IsMemberValue<endBoardCoverType>(value);
        default:
            return true;
    }
}

}  // namespace

const std::vector<int> GameBoard::PossibleTutorialSkipStage = {0};

bool GameBoard::IsNoTurnLimitStage(int stageIndex) {
    return Contains(kNoLimitTurnStage, stageIndex);
}
bool GameBoard::IsNoGameOverStage(int stageIndex) {
    return Contains(kNoGameOverStage, stageIndex);
}
bool GameBoard::IsNoBonusTurnStage(int stageIndex) {
    return Contains(kNoBonusTurnStage, stageIndex);
}
bool GameBoard::IsNoBonusStarStage(int stageIndex) {
    return Contains(kNoBonusStarStage, stageIndex);
}
bool GameBoard::IsNoStarQuestStage(int stageIndex) {
    return Contains(kNoStarQuestStage, stageIndex);
}
bool GameBoard::IsNoScoreMultipleStage(int stageIndex) {
    return Contains(kNoScoreMultipleStage, stageIndex);
}
bool GameBoard::IsNoClearExtraTurnStage(int stageIndex) {
    return Contains(kNoClearExtraTurnStage, stageIndex);
}
bool GameBoard::IsMinimumDifficultyStage(int stageIndex) {
    return Contains(kMinimumDifficultyStage, stageIndex);
}
bool GameBoard::IsMaximumDifficultyStage(int stageIndex) {
    return Contains(kMaximumDifficultyStage, stageIndex);
}

// Records are separated by '|' and each holds layer, x, y and value in that order. The board is
// first reset, then the records are laid in order, so a later record for the same layer and
// position replaces an earlier one. Bad records are logged and skipped while the rest still apply.
void GameBoard::ApplyLevelDesign(std::string_view levelDesign) {
    using M = endBoardElementMoveType;
    if (!HasElements()) {
        engine::Log::Warning(
            "GameBoard::ApplyLevelDesign: the board has no elements yet; level design ignored");
        return;
    }
    // Positions the design doesn't mention end up as normal land with nothing on it, so an empty
    // design leaves a full, bare board.
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            GetElement(endBoardType::BOARD_TYPE_LAND, x, y)
                ->SetValueCode(Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL), M::NONE, false);
            GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y)->SetValueCode(0, M::NONE, false);
            GetElement(endBoardType::BOARD_TYPE_UNIT, x, y)->SetValueCode(0, M::NONE, false);
            GetElement(endBoardType::BOARD_TYPE_COVER, x, y)->SetValueCode(0, M::NONE, false);
        }
    }

    std::size_t start = 0;
    // start may equal the size, which happens after a trailing '|': the record is then empty and
    // dropped below. After the last record start is set to size + 1, which ends the loop.
    while (!levelDesign.empty() && start <= levelDesign.size()) {
        const std::size_t bar = levelDesign.find('|', start);
        const std::string_view record =
            levelDesign.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // Moved on before any of the checks below, so each continue goes to the next record and
        // never repeats this one.
        start = bar == std::string_view::npos ? levelDesign.size() + 1 : bar + 1;

        const std::vector<std::string_view> pieces = SplitBlanks(record);
        if (pieces.empty()) continue;
        const auto skip = [&record](std::string_view why) {
            engine::Log::Warning("GameBoard::ApplyLevelDesign: record \"" + std::string(record) + "\" " +
                                 std::string(why) + "; record skipped");
        };
        // Pieces beyond the fourth are ignored.
        if (pieces.size() < 4) {
            skip("has fewer than four numbers");
            continue;
        }
        const int layer = ParseDecimal(pieces[0]);
        const int x = ParseDecimal(pieces[1]);
        const int y = ParseDecimal(pieces[2]);
        const int value = ParseDecimal(pieces[3]);
        // Checked before the cast below, so only codes from 0 up to the flag param layer become an
        // endBoardType.
        if (layer < 0 || layer > Code(endBoardType::BOARD_TYPE_FLAG_PARAM)) {
            skip("names no layer");
            continue;
        }
        // Must come before the GetElement calls, which take x and y as they are given here.
        if (!IsOnBoard(x, y)) {
            skip("lies outside the board");
            continue;
        }
        const auto type = static_cast<endBoardType>(layer);
        if (!IsLayerValue(type, value)) {
            skip("holds no value of its layer");
            continue;
        }
        // Codes below MaxElementType name a layer with an element of its own. The param layers
        // have none, so their value goes to the elements of all layers at that position.
        if (layer < MaxElementType) {
            GetElement(type, x, y)->SetValueCode(value, M::NONE, false);
        } else {
            for (int l = 0; l < MaxElementType; ++l) {
                BoardElement* element = GetElement(static_cast<endBoardType>(l), x, y);
                if (type == endBoardType::BOARD_TYPE_PARAM) {
                    element->SetParam(value);
                } else {
                    element->SetFlagParam(value);
                }
            }
        }
    }

    // A position without a cell holds nothing, whatever order the records came in.
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            if (GetElement(endBoardType::BOARD_TYPE_LAND, x, y)->GetValueCode() != 0) continue;
            for (endBoardType layer : {endBoardType::BOARD_TYPE_OBSTACLE, endBoardType::BOARD_TYPE_UNIT,
                                       endBoardType::BOARD_TYPE_COVER}) {
                BoardElement* element = GetElement(layer, x, y);
                if (element->GetValueCode() == 0) continue;
                engine::Log::Warning("GameBoard::ApplyLevelDesign: (" + std::to_string(x) + ", " +
                                     std::to_string(y) + ") has no land but the design puts " +
                                     std::string(MemberName(layer)) + " " +
                                     std::to_string(element->GetValueCode()) + " there; removed");
                element->SetValueCode(0, M::NONE, false);
            }
        }
    }
    RefreshElementValue();
}

// Each star threshold is a percentage of StartBase, lowered further when the easier-star item is
// used. With StartBase 10000 and StarScore "0 40 70" the thresholds are 0, 4000 and 7000; an item
// parameter of 80 makes them 0, 3200 and 5600.
void GameBoard::OnReceiveBoard(const nlohmann::json& stage) {
    const std::int64_t base = JsonInt(stage, "StartBase");
    int easier = 0;
    if (services_->IsUsedPreItem(BoardPreItem::ITEM_INDEX_EASIER_STAR)) {
        // Zero means the item is not used, so the parameter is held to at least 1; the upper bound
        // of 100 keeps the item from raising a threshold.
        easier = std::clamp(services_->GetPreItemParamInt(BoardPreItem::ITEM_INDEX_EASIER_STAR), 1, 100);
    }
    // Kept in a named variable because percentages holds views into it.
    const std::string starText = JsonText(stage, "StarScore");
    const std::vector<std::string_view> percentages = SplitBlanks(starText);
    // Cuts towards zero and clamps to the int range first, since casting a double outside that
    // range is undefined behaviour.
    const auto truncated = [](double value) {
        return static_cast<int>(std::clamp(std::trunc(value),
                                           static_cast<double>(std::numeric_limits<int>::min()),
                                           static_cast<double>(std::numeric_limits<int>::max())));
    };
    for (std::size_t k = 0; k < 3; ++k) {
        if (k < percentages.size()) {
            // base is 64 bits wide, so the product of two ints cannot overflow.
            const std::int64_t product = base * ParseDecimal(percentages[k]);
            int threshold = truncated(static_cast<double>(product) / 100.0);
            if (easier > 0) threshold = truncated(static_cast<double>(easier) * threshold / 100.0);
            StarScore[k] = threshold;
        } else {
            StarScore[k] = 0;
        }
    }
    StarScore[0] = 0;
    // A zero here comes from a missing or unreadable percentage, or a product that truncates to
    // nothing. The fallback is 20 and 45 percent of the base alone: 2000 and 4500 for a base of
    // 10000.
    if (StarScore[1] == 0) StarScore[1] = truncated(0.2 * static_cast<double>(base));
    if (StarScore[2] == 0) StarScore[2] = truncated(0.45 * static_cast<double>(base));

    ProcessInformation.RandomKey = JsonInt(stage, "RandomKey");
    ProcessInformation.DifficultyMin = JsonFloat(stage, "DifficultyMin");
    ProcessInformation.DifficultyMax = JsonFloat(stage, "DifficultyMax");
    const int stageIndex = JsonInt(stage, "StageIndex");
    // These overrides replace the band read from the reply. The second check wins for a stage in
    // both lists, so stage 10 ends with 0.0.
    if (IsMinimumDifficultyStage(stageIndex))
        ProcessInformation.DifficultyMin = ProcessInformation.DifficultyMax = 1.0f;
    if (IsMaximumDifficultyStage(stageIndex))
        ProcessInformation.DifficultyMin = ProcessInformation.DifficultyMax = 0.0f;

    // The reply can arrive when the board is already in PREPARE_FINISH; the game over is then
    // requested from here. The received flag is set in either case, after the thresholds and the
    // difficulty band are in place.
    if (GetState() == endBoardState::PREPARE_FINISH) {
        engine::Log::Info("[안내] 게임 종료 처리");
        RequestGameOver(endGameOverReason::GAME_OVER_TURN);
    }
    SetFlag(endBoardFlag::GAME_BOARD_RECEIVED);
}

// The limit fills both turn fields, so they start out equal.
void GameBoard::SetStageTerms(endRoomStageClearType clearType, int limit, int tryCount) {
    ClearType = clearType;
    TotalTurn = limit;
    GivenTurn = limit;
    TryCount = tryCount;
}

void GameBoard::OnReceiveStage(const nlohmann::json& stage) {
    // ApplyStartItems picks its free cells from this same map.
    MakeElementMap(ElementMap, true);
    // The stage's goals and disturbs are known by now: goals with nothing left to remove are met
    // and disturbs whose obstacles are not on the board stop before the first turn.
    RecountGoals(false);
    if (IsNoStarQuestStage(JsonInt(stage, "StageIndex"))) {
        // Set before QuestChanged, so whoever handles the event already finds the flag.
        SetFlag(endBoardFlag::NO_PROC_STAR);
        events_.QuestChanged();
    }
    events_.StoryUnitChanged();
    // Only ever raised here; a count of zero leaves an earlier true as it is.
    if (JsonInt(stage, "TotalPreItem") > 0) ProcessInformation.ItemUsed = true;
}

// Collects the positions with land and no unit, shuffles them and, if the with-star item is used,
// puts stars on the first ones. Taking the front of a shuffled list gives random positions without
// repeats.
void GameBoard::ApplyStartItems() {
    ItemEffectPositionList.clear();
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = ElementMap[x][y];
            // Land and unit alone decide; an obstacle or a cover does not rule a position out.
            if (cell.Land != endBoardLandType::BOARD_LAND_TYPE_NONE &&
                cell.Unit == endBoardUnitType::BOARD_UNIT_TYPE_NONE) {
                ItemEffectPositionList.push_back({x, y});
            }
        }
    }
    random_->Shuffle(ItemEffectPositionList);
    // Comes after the shuffle, so ItemEffectPositionList is filled and shuffled even without the
    // item.
    if (!services_->IsUsedPreItem(BoardPreItem::ITEM_INDEX_WITH_STAR)) return;
    const int wanted = services_->GetPreItemParamInt(BoardPreItem::ITEM_INDEX_WITH_STAR);
    const int empty = static_cast<int>(ItemEffectPositionList.size());
    // Tells whether all wanted stars find room. With 5 wanted and 3 free positions the turn is 1
    // and 3 stars are placed; with 2 wanted it is 99999 and 2 are placed.
    ProcessInformation.WithStarItemTurn = empty < wanted ? 1 : 99999;
    // A negative parameter places nothing, and the upper bound keeps the loop inside the list.
    const int placed = std::clamp(wanted, 0, empty);
    for (int i = 0; i < placed; ++i) {
        const Point cell = ItemEffectPositionList[i];
        GetElement<endBoardUnitType>(cell.X, cell.Y)
            .SetValue(endBoardUnitType::BOARD_UNIT_TYPE_STAR_2, endBoardElementMoveType::APPEAR, false);
    }
}

}  // namespace game
