#pragma once
// Test fixture for board rules: a headless 5 x 5 board laid out from a level-design string
// (the server's own format, "layer x y value" records joined by "|"), a recording double of
// the board's services, goals and events and a scripted random source. Rows of units can be written as text:
// UnitRow(0, "2 2 2 2 .") gives the records of row 0 (numbers are unit values, "." empty,
// "s4" a x4 star, "r2" a /2 red star, "#511" any code).

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardRandom.h"
#include "board/model/BoardServices.h"
#include "board/rules/GameBoard.h"

namespace game::test {

// Every call the board makes to its neighbours and goals and every event it tells, as one
// readable line each.
class RecordingServices : public BoardServices, public BoardGoals {
  public:
    std::vector<std::string> calls;
    Connections connections;

    // Writes a line for each of the board's events from now on.
    void Listen(BoardEvents& events) {
        Connections& into = connections;
        into += events.AchievementEarned.Connect(this, &RecordingServices::AddAchievementPoint);
        into += events.EffectPlayed.Connect(this, &RecordingServices::PlayEffect);
        into += events.EffectReserved.Connect(this, &RecordingServices::ReserveEffect);
        into += events.SoundPlayed.Connect(this, &RecordingServices::PlaySound);
        into += events.SoundReserved.Connect(this, &RecordingServices::ReserveSound);
        into += events.Shaken.Connect(this, &RecordingServices::Shake);
        into += events.GameOver.Connect(this, &RecordingServices::RequestGameResult);
        into += events.QuestChanged.Connect(this, &RecordingServices::OnUpdateQuest);
        into += events.StoryUnitChanged.Connect(this, &RecordingServices::OnUpdateStoryUnit);
    }
    int stageIndex = 0;
    int tutorialPhase = 0;
    std::map<BoardPreItem, int> preItems;  // bought items with their parameter

    void OnHurdleUpdate(endRoomStageHurdle kind, int v1, int v2) override {
        Add("goal " + std::string(MemberName(kind)) + " " + std::to_string(v1) + " " + std::to_string(v2));
    }
    void ResetDecidedHurdles(endRoomStageHurdle kind) override {
        Add("reopen " + std::string(MemberName(kind)));
    }
    void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType unit) override {
        Add("reopen-unit " + std::to_string(Code(unit)));
    }
    [[nodiscard]] int StageIndex() const override { return stageIndex; }
    void AddAchievementPoint(BoardAchievement kind, const std::string& target) {
        Add("achievement " + std::string(MemberName(kind)) + " " + target);
    }
    [[nodiscard]] bool IsUsedPreItem(BoardPreItem item) const override { return preItems.contains(item); }
    [[nodiscard]] int GetPreItemParamInt(BoardPreItem item) const override {
        const auto found = preItems.find(item);
        return found == preItems.end() ? 0 : found->second;
    }
    [[nodiscard]] int TutorialPhaseIndex() const override { return tutorialPhase; }
    void PlayEffect(endEffectType kind, Point cell) { Add("effect " + Name(kind) + " " + At(cell)); }
    void ReserveEffect(endEffectType kind, Point cell, float delay, BoardVector3) {
        Add("effect " + Name(kind) + " " + At(cell) + " after " + Seconds(delay));
    }
    void PlaySound(std::string_view path, float volume, BoardSoundFlag) {
        Add("sound " + std::string(path) + " " + Seconds(volume));
    }
    void ReserveSound(std::string_view path, float delay, float volume, BoardSoundFlag) {
        Add("sound " + std::string(path) + " " + Seconds(volume) + " after " + Seconds(delay));
    }
    void Shake(float amount, float duration) { Add("shake " + Seconds(amount) + " " + Seconds(duration)); }
    void CalculateCombine(Point cell) override { Add("combine " + At(cell)); }
    void RequestGameResult(endGameOverReason reason) { Add("game over " + std::string(MemberName(reason))); }
    void OnUpdateQuest() { Add("quest strip"); }
    void OnUpdateStoryUnit() { Add("story unit"); }

    [[nodiscard]] bool Has(std::string_view line) const {
        for (const std::string& call : calls) {
            if (call == line) return true;
        }
        return false;
    }
    [[nodiscard]] int CountStartingWith(std::string_view prefix) const {
        int count = 0;
        for (const std::string& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

  private:
    void Add(std::string line) { calls.push_back(std::move(line)); }
    static std::string Name(endEffectType kind) { return std::string(MemberName(kind)); }
    static std::string At(Point cell) { return std::to_string(cell.X) + "," + std::to_string(cell.Y); }
    static std::string Seconds(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
};

// Answers queued numbers (clamped into the asked range); the minimum once the queue is empty.
class ScriptedRandom : public BoardRandom {
  public:
    std::deque<int> answers;
    int calls = 0;

    int Random(int minimum, int maximum) override {
        ++calls;
        if (answers.empty() || maximum < minimum) return minimum;
        const int value = answers.front();
        answers.pop_front();
        return std::clamp(value, minimum, maximum);
    }
};

inline int UnitCodeOf(std::string_view token) {
    if (token == ".") return 0;
    if (token[0] == '#') return std::stoi(std::string(token.substr(1)));
    const auto exponent = [](int value) {
        int k = 0;
        while ((1 << k) < value) ++k;
        return k;
    };
    if (token[0] == 's') return 200 + exponent(std::stoi(std::string(token.substr(1))));
    if (token[0] == 'r') return 210 + exponent(std::stoi(std::string(token.substr(1))));
    return 101 + exponent(std::stoi(std::string(token)));
}

inline std::string UnitText(endBoardUnitType unit) {
    const int code = Code(unit);
    if (code == 0) return ".";
    if (code >= 101 && code <= 117) return std::to_string(1 << (code - 101));
    if (code >= 201 && code <= 209) return "s" + std::to_string(1 << (code - 200));
    if (code >= 211 && code <= 219) return "r" + std::to_string(1 << (code - 210));
    return "#" + std::to_string(code);
}

// Level-design records putting the units of `values` (five tokens) on row y.
inline std::string UnitRow(int y, std::string_view values) {
    std::istringstream tokens{std::string(values)};
    std::string token;
    std::string records;
    for (int x = 0; tokens >> token; ++x) {
        const int code = UnitCodeOf(token);
        if (code == 0) continue;
        if (!records.empty()) records += "|";
        records += "2 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(code);
    }
    return records;
}

// The same for column x, top to bottom.
inline std::string UnitColumn(int x, std::string_view values) {
    std::istringstream tokens{std::string(values)};
    std::string token;
    std::string records;
    for (int y = 0; tokens >> token; ++y) {
        const int code = UnitCodeOf(token);
        if (code == 0) continue;
        if (!records.empty()) records += "|";
        records += "2 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(code);
    }
    return records;
}

inline std::string Join(std::initializer_list<std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += "|";
        joined += part;
    }
    return joined;
}

class BoardFixture : public ::testing::Test {
  protected:
    BoardFixture() {
        board.SetServices(&services);
        board.SetGoals(&services);
        services.Listen(board.Events());
        board.SetRandom(&random);
        board.Initialize();
        board.ProcessInformation.ProcIndex = 1;
    }

    // Lays the design out and renews the map as a swipe would.
    void Lay(std::string_view design) {
        board.ApplyLevelDesign(design);
        board.RenewElementMap(true);
    }

    // A stage as the stage-start reply lays it: the design, then the stage values, then the
    // stage reception that renews the map. Use: LayStage(UnitRow(0, "2 2 . . ."), R"({"RandomKey": 7})");
    void LayStage(std::string_view design, std::string_view stageJson) {
        const nlohmann::json stage = nlohmann::json::parse(stageJson);
        board.ApplyLevelDesign(design);
        board.OnReceiveBoard(stage);
        board.OnReceiveStage(stage);
    }

    int Swipe(endDirectionType direction) {
        board.ProcessInformation.MovingDirection = direction;
        return board.CalculateMovableElementList(direction, board.ElementMap, moves, false);
    }

    [[nodiscard]] cldElementMap& Cell(int x, int y) { return board.ElementMap[x][y]; }
    [[nodiscard]] std::string Row(int y) const {
        std::string text;
        for (int x = 0; x < 5; ++x) text += (x ? " " : "") + UnitText(board.ElementMap[x][y].Unit);
        return text;
    }
    [[nodiscard]] std::string Column(int x) const {
        std::string text;
        for (int y = 0; y < 5; ++y) text += (y ? " " : "") + UnitText(board.ElementMap[x][y].Unit);
        return text;
    }

    RecordingServices services;
    ScriptedRandom random;
    GameBoard board{nullptr, 5, 5};
    GameBoard::MoveList moves;
};

}  // namespace game::test

namespace game {
// Readable failure output for the board enumerations.
#define GAME_BOARD_PRINT_TO(E)                                  \
    inline void PrintTo(E value, std::ostream* os) {            \
        *os << MemberName(value) << " (" << Code(value) << ")"; \
    }
GAME_BOARD_PRINT_TO(endBoardUnitType)
GAME_BOARD_PRINT_TO(endBoardLandType)
GAME_BOARD_PRINT_TO(endBoardObstacleType)
GAME_BOARD_PRINT_TO(endBoardCoverType)
GAME_BOARD_PRINT_TO(endBoardElementMoveType)
GAME_BOARD_PRINT_TO(endBoardElementState)
GAME_BOARD_PRINT_TO(endDirectionType)
#undef GAME_BOARD_PRINT_TO
}  // namespace game
