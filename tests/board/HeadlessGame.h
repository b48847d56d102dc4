#pragma once
// A whole game without a screen: one board driven by the turn machine with a recording double
// of its goals, services and events (a small stand-in monster with goals read off the board, a
// local scorer, the result command, the menus and the player state's routine host), a stage laid
// from a stage-start reply as the reply handler lays it, and a fake frame loop on the engine
// clock. Shared by the board tests and the game benchmark, so it has no test framework in it.
// Use: HeadlessGame game; game.Start(R"({"LevelDesign": "...", "ClearLimit": 20})"); game.Swipe(UP);

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardServices.h"
#include "board/rules/GameBoard.h"
#include "core/platform/API.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"

namespace game::test {

// One goal slot of the stand-in monster. MAKE_UNIT_UPPER completes when a unit of at least
// `Value1` (a unit code) stands on the board; KEEP_UNIT_UNDER fails when more than `Value1`
// number units stand on it. Decisions latch, as the real goals do.
struct FakeGoal {
    // The default is also what GetHurdlePriorityType returns for a slot that does not exist.
    int Priority = -1;
    endRoomStageHurdle Kind = endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE;
    int Value1 = 0;
    // Evaluate never changes this count; it moves only when a goal is replaced or its progress is
    // restored.
    int Count = 0;
    int TotalCount = 0;
    bool Complete = false;
    bool Failed = false;
    // Holds the turns left when the goal was decided, negated for a failure. With 20 turns and 5
    // used, completing stores 15 and failing stores -15. With none left both give 0, so read the
    // flags and not the sign.
    int Turn = 0;
    // Only carried through the progress calls as RawInfoRemain; no decision here depends on it.
    int Remain = 0;
};

// A Kind of 0 marks a free slot, and a Frequency of 0 means the gauge does not charge.
struct FakeDisturb {
    int Kind = 0;
    bool Active = false;
    int Frequency = 0;
    int Gauge = 0;
    int InstanceParamX = 0;
    int InstanceParamY = 0;
};

class GameServices : public BoardServices, public BoardGoals {
  public:
    GameBoard* board = nullptr;
    // While this is null a result request is still recorded, but no routine starts and `results`
    // stays empty.
    engine::Component* host = nullptr;
    int stageIndex = 101;
    // Up to four slots; the stand-in decides them when it is asked, as the census would.
    mutable std::vector<FakeGoal> goals;
    // There are three slots from the start, and the slot-based calls index them without a range
    // check, so a slot passed in must be below the size of this vector.
    std::vector<FakeDisturb> disturbs = std::vector<FakeDisturb>(3);
    std::vector<endGameOverReason> requests;  // result commands started
    std::vector<srdGameResult> results;       // result commands sent, 1 s after their start
    std::vector<srdGameTurnReport> turns;
    std::vector<std::string> calls;
    std::map<int, int> itemParams;
    bool roomScene = true;
    bool resultScreenOpen = false;
    bool clockHeld = false;
    bool tutorialOpen = false;
    bool turnLabel = false;
    std::vector<std::string> turnCounter;
    Connections connections;

    // Hears the board's events from now on.
    void Listen(BoardEvents& events) {
        Connections& into = connections;
        into += events.TurnReported.Connect(this, &GameServices::OnReceiveGameTurn);
        into += events.GameOver.Connect(this, &GameServices::RequestGameResult);
        into += events.ConfirmAsked.Connect(this, &GameServices::ShowConfirm);
        into += events.CardSlotUsableChanged.Connect(this, &GameServices::OnChanage_Card_Usable);
        into += events.ElementCannotMove.Connect(this, &GameServices::OnElementCanNotMove);
        into += events.EffectWithParamsPlayed.Connect(this, &GameServices::PlayEffectWithParams);
        into += events.EffectWithTextPlayed.Connect(this, &GameServices::PlayEffectWithText);
        into += events.EffectPlayed.Connect(this, &GameServices::PlayEffect);
        into += events.SoundPlayed.Connect(this, &GameServices::PlaySound);
        into += events.ClearStampChanged.Connect(this, &GameServices::OnActiveClearStamp);
    }

    // Goals.
    [[nodiscard]] bool IsStageClear(bool) const override {
        // Goals are decided now, from the current map, so the answer includes the latest move.
        // Goals of other priorities and empty slots are skipped, which means a stage with no main
        // goal counts as clear.
        Evaluate();
        for (const FakeGoal& goal : goals) {
            if (goal.Priority != kHurdlePriorityMain ||
                goal.Kind == endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE)
                continue;
            if (!goal.Complete) return false;
        }
        return true;
    }
    // Returns the lowest failed slot of this priority, or -1 when there is none, after bringing
    // the decisions up to date.
    [[nodiscard]] int GetFailedHurdleIndexOf(int priority) const override {
        Evaluate();
        for (std::size_t i = 0; i < goals.size(); ++i) {
            if (goals[i].Priority == priority &&
                goals[i].Kind != endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE && goals[i].Failed)
                return static_cast<int>(i);
        }
        return -1;
    }
    [[nodiscard]] int GetHurdleCountOf(int priority) const override {
        return static_cast<int>(std::count_if(goals.begin(), goals.end(), [&](const FakeGoal& g) {
            return g.Priority == priority && g.Kind != endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE;
        }));
    }
    // Counts failures that are already latched and does not scan the board itself, so the number
    // reflects the last evaluation or restored progress.
    [[nodiscard]] int GetFailedHurdleCountOf(int priority) const override {
        return static_cast<int>(std::count_if(goals.begin(), goals.end(), [&](const FakeGoal& g) {
            return g.Priority == priority && g.Kind != endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE && g.Failed;
        }));
    }
    // Includes slots whose kind is NONE, unlike GetHurdleCountOf.
    [[nodiscard]] int GetTotalHurdleCount() const override { return static_cast<int>(goals.size()); }
    [[nodiscard]] int GetHurdlePriorityType(int slot) const override {
        return InGoals(slot) ? goals[slot].Priority : -1;
    }
    [[nodiscard]] bool IsFailedHurdle(int slot) const override { return InGoals(slot) && goals[slot].Failed; }
    // Replaces a goal in place. Clearing both flags undoes the latch, so the next evaluation
    // judges the new goal afresh, while Priority and Turn keep their old values. A count of 3 sets
    // both Count and TotalCount to 3, and the unnamed fourth argument is ignored.
    void ChangeMainHurdle(int slot, endRoomStageHurdle kind, int value1, int, int count) override {
        if (!InGoals(slot)) return;
        goals[slot].Kind = kind;
        goals[slot].Value1 = value1;
        goals[slot].Count = goals[slot].TotalCount = count;
        goals[slot].Complete = goals[slot].Failed = false;
        calls.push_back("change goal " + std::to_string(slot) + " " + std::string(MemberName(kind)));
    }
    // For an unknown slot it returns false and leaves `out` untouched.
    bool GetHurdleProgress(int slot, cldPlayHistoryHurdleElement& out) const override {
        if (!InGoals(slot)) return false;
        const FakeGoal& g = goals[slot];
        out.Turn = g.Turn;
        out.Count = g.Count;
        out.TotalCount = g.TotalCount;
        out.Complete = g.Complete;
        out.Failed = g.Failed;
        out.RawInfoRemain = g.Remain;
        return true;
    }
    // The reverse of GetHurdleProgress. Restoring both flags as false reopens a decided goal, so
    // Evaluate may decide it again from the current map. Kind, Value1 and Priority are not part of
    // the progress.
    void SetHurdleProgress(int slot, const cldPlayHistoryHurdleElement& p) override {
        if (!InGoals(slot)) return;
        FakeGoal& g = goals[slot];
        g.Turn = p.Turn;
        g.Count = p.Count;
        g.TotalCount = p.TotalCount;
        g.Complete = p.Complete;
        g.Failed = p.Failed;
        g.Remain = p.RawInfoRemain;
    }
    // Frequency and Kind are not part of the saved progress, so restoring it relies on the slot
    // still being set up as before.
    bool GetDisturbProgress(int slot, cldPlayHistoryDisturbElement& out) const override {
        const FakeDisturb& d = disturbs[slot];
        out.Active = d.Active;
        out.Gauge = d.Gauge;
        out.InstanceParamX = d.InstanceParamX;
        out.InstanceParamY = d.InstanceParamY;
        return true;
    }
    void SetDisturbProgress(int slot, const cldPlayHistoryDisturbElement& p) override {
        FakeDisturb& d = disturbs[slot];
        d.Active = p.Active;
        d.Gauge = p.Gauge;
        d.InstanceParamX = p.InstanceParamX;
        d.InstanceParamY = p.InstanceParamY;
    }
    // Charges each active gauge by one per call and holds it at Frequency: with a frequency of 3
    // it goes 0, 1, 2, 3, 3. A full gauge neither fires nor resets here, and the result is always
    // false.
    bool OnDisturbUpdate(GameBoard&) override {
        for (FakeDisturb& d : disturbs) {
            if (d.Active && d.Frequency > 0) d.Gauge = std::min(d.Gauge + 1, d.Frequency);
        }
        return false;
    }
    bool GetDisturbInformation(int kind, BoardDisturbSlot& out) const override {
        for (std::size_t i = 0; i < disturbs.size(); ++i) {
            if (disturbs[i].Kind == kind) {
                out = {static_cast<int>(i), disturbs[i].Active};
                return true;
            }
        }
        return false;
    }
    // Takes the first free slot and makes it active at once; when all are taken it returns false
    // and leaves `out` alone. It does not look for the same kind in another slot. Frequency is not
    // set here, so a fresh slot does not charge until SetDisturbFrequencyAndGauge is called.
    bool RegisterOnceDisturb(int kind, BoardDisturbSlot& out) override {
        for (std::size_t i = 0; i < disturbs.size(); ++i) {
            if (disturbs[i].Kind == 0) {
                disturbs[i].Kind = kind;
                disturbs[i].Active = true;
                out = {static_cast<int>(i), true};
                return true;
            }
        }
        return false;
    }
    void SetDisturbFrequencyAndGauge(int slot, int frequency, int gauge) override {
        disturbs[slot].Frequency = frequency;
        disturbs[slot].Gauge = gauge;
    }
    [[nodiscard]] int GetTotalDisturbCount(bool withGauge) const override {
        return static_cast<int>(std::count_if(disturbs.begin(), disturbs.end(), [&](const FakeDisturb& d) {
            return d.Active && (!withGauge || d.Frequency > 0);
        }));
    }
    // Raises the target and leaves the charge as it is: a gauge at 2 of 3 becomes 2 of 5 for a
    // count of 2. Inactive slots are slowed too, provided they have a kind and a frequency.
    void MakeAllDisturbGaugesSlower(int count) override {
        for (FakeDisturb& d : disturbs) {
            if (d.Kind != 0 && d.Frequency > 0) d.Frequency += count;
        }
    }
    [[nodiscard]] int StageIndex() const override { return stageIndex; }

    // Scorer and result command.
    void OnReceiveGameTurn(const srdGameTurnReport& record) {
        turns.push_back(record);
        // Stands in for the scorer with a fixed rule of ten points per TurnScore, so a turn worth
        // 8 adds 80.
        if (board) board->Score = board->Score + record.TurnScore * 10;
    }
    // As the result command does: the request now, the board's fields read 1 s later.
    void RequestGameResult(endGameOverReason reason) {
        requests.push_back(reason);
        if (host) host->StartRoutine(SendResult(reason), "GameResult");
    }
    // The reason is taken by value because the coroutine outlives the call that started it and
    // needs its own copy.
    engine::Routine SendResult(endGameOverReason reason) {
        // Needs about sixty default frames to pass. The result is built only afterwards, so board
        // changes made during that second show up in it.
        co_await engine::WaitForSeconds{1.0};
        if (board) results.push_back(board->MakeGameResult(reason));
    }

    // Menus, display, tutorial, player state.
    [[nodiscard]] bool IsRoomScenePresent() const override { return roomScene; }
    [[nodiscard]] bool IsResultScreenOpen() const override { return resultScreenOpen; }
    [[nodiscard]] bool IsClockHeldByMenu() const override { return clockHeld; }
    [[nodiscard]] bool IsTutorialOpen() const override { return tutorialOpen; }
    void ShowConfirm(int type) { calls.push_back("confirm " + std::to_string(type)); }
    void OnChanage_Card_Usable(int slot, bool usable) {
        calls.push_back("card slot " + std::to_string(slot) + (usable ? " usable" : " not usable"));
    }
    void OnElementCanNotMove() { calls.push_back("cannot move"); }
    bool ShowTurnCounter(const std::string& text, int spacing) override {
        // A spacing of 0 is left out of the recorded text, so "12" stays "12", while a spacing of
        // 4 gives "12 spacing 4".
        turnCounter.push_back(text + (spacing ? " spacing " + std::to_string(spacing) : std::string()));
        return turnLabel;
    }
    void PlayEffectWithParams(endEffectType kind, Point cell, int p1, int p2) {
        calls.push_back("effect " + std::string(MemberName(kind)) + " " + std::to_string(cell.X) + "," +
                        std::to_string(cell.Y) + " (" + std::to_string(p1) + ", " + std::to_string(p2) + ")");
    }
    void PlayEffectWithText(endEffectType kind, Point cell, int p1, const std::string& p2) {
        calls.push_back("effect " + std::string(MemberName(kind)) + " " + std::to_string(cell.X) + "," +
                        std::to_string(cell.Y) + " (" + std::to_string(p1) + ", \"" + p2 + "\")");
    }
    void PlayEffect(endEffectType kind, Point cell) {
        calls.push_back("effect " + std::string(MemberName(kind)) + " " + std::to_string(cell.X) + "," +
                        std::to_string(cell.Y));
    }
    void PlaySound(std::string_view path, float, BoardSoundFlag) {
        calls.push_back("sound " + std::string(path));
    }
    void OnActiveClearStamp(int slot, bool shown) {
        calls.push_back("clear stamp " + std::to_string(slot) + (shown ? " on" : " off"));
    }
    // An item without an entry reads as 0, so tests list only the parameters they care about.
    [[nodiscard]] int GetItemParamInt(int item) const override {
        const auto found = itemParams.find(item);
        return found == itemParams.end() ? 0 : found->second;
    }
    [[nodiscard]] engine::Component* RoutineHost() const override { return host; }

    [[nodiscard]] int Count(std::string_view line) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), std::string(line)));
    }

  private:
    [[nodiscard]] bool InGoals(int slot) const { return slot >= 0 && slot < static_cast<int>(goals.size()); }

    // Scans the map once, then judges each open goal from two figures: how many number units there
    // are and the highest code among them. It is const because the queries that call it are const,
    // which is why `goals` is mutable. Without a board nothing is decided.
    void Evaluate() const {
        if (!board) return;
        int numbers = 0;
        int highest = 0;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                const int code = Code(board->ElementMap[x][y].Unit);
                // Other units are left out of both figures, so a high code on something that is
                // not a number unit cannot complete a goal.
                if (GameBoard::IsDropBoardUnit(UnitOf(code), false)) {
                    ++numbers;
                    highest = std::max(highest, code);
                }
            }
        }
        for (FakeGoal& goal : goals) {
            // This is the latch: a decided goal is never judged again, even if the unit that
            // completed it later leaves the board.
            if (goal.Complete || goal.Failed) continue;
            if (goal.Kind == endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER) {
                // Compares unit codes, not face values. Code 111 stands for 1024, so a goal with
                // Value1 111 completes once a 1024 or higher is present. An empty board leaves
                // `highest` at 0.
                if (highest >= goal.Value1) {
                    goal.Complete = true;
                    goal.Turn = board->TotalTurn - board->Turn;
                }
            } else if (goal.Kind == endRoomStageHurdle::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER) {
                // Strictly more than the limit: with Value1 10, ten units are still allowed and
                // the eleventh fails the goal.
                if (numbers > goal.Value1) {
                    goal.Failed = true;
                    goal.Turn = -(board->TotalTurn - board->Turn);
                }
            }
        }
    }
};

// The player state's object, on which the revert and continue routines run.
class RoutineHostComponent : public engine::Component {};

class HeadlessGame {
  public:
    // Resets the engine first so that the clock setting and the host object below belong to the
    // new state. The seed only shifts the starting wall clock, so the default of 1 starts at
    // 1'700'000'000'001. Services, goals and listeners are in place before Initialize, so events
    // raised during it are recorded too.
    explicit HeadlessGame(int seed = 1) {
        engine::ResetEngineState();
        engine::Clock::Main().UseManualWallClock(1'700'000'000'000LL + seed);
        API::ResetForTests();
        host = engine::GameObject::Create("Mine")->AddComponent<RoutineHostComponent>();
        services.board = &board;
        services.host = host;
        board.SetServices(&services);
        board.SetGoals(&services);
        services.Listen(board.Events());
        board.Initialize();
    }
    // The board outlives this body, as members are destroyed after it, so it is detached from its
    // services and goals before the engine state goes.
    ~HeadlessGame() {
        board.SetServices(nullptr);
        board.SetGoals(nullptr);
        engine::ResetEngineState();
    }
    // The board and the services hold raw pointers to each other inside this object, so a copy
    // would point into the original.
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Lays the stage as the stage-start reply does and lets the start screens pass.
    void Start(std::string_view replyJson) {
        const nlohmann::json reply = nlohmann::json::parse(replyJson);
        board.ApplyLevelDesign(reply.value("LevelDesign", std::string()));
        board.OnReceiveBoard(reply);
        board.ClearType = static_cast<endRoomStageClearType>(reply.value("ClearType", 0));
        // Fields missing from the reply fall back to defaults, here 20 turns. A field that is
        // present with the wrong type, such as a text for ClearLimit, makes value() throw instead.
        // TotalTurn and GivenTurn start out equal.
        board.TotalTurn = board.GivenTurn = reply.value("ClearLimit", 20);
        board.TryCount = reply.value("TryCount", 1);
        board.OnReceiveStage(reply);
        board.ApplyStartItems();
        board.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
        board.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
        // No screen exists to raise these flags, so they are set by hand to mark the opening
        // displays as already shown.
        board.SetFlag(endBoardFlag::SHOWED_CONDITION | endBoardFlag::SHOWED_READY_GO |
                      endBoardFlag::SHOWED_TUTORIAL);
        Frames(2);
    }

    // One frame of the loop: clock, routines, then the room's tick of the board.
    void Frame(double seconds = 1.0 / 60) {
        // The engine runs first, so the board's tick sees the advanced clock and whatever the
        // routines did in this frame.
        engine::Application::Main().RunFrame(seconds);
        board.OnUpdate();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Runs frames until the board takes input again or the game is over; false when stuck.
    bool Settle(int maxFrames = 600) {
        // The state is checked before each frame, so a board that is already idle or finished
        // costs no frame. The default limit of 600 frames is 10 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            const endBoardState state = board.GetState();
            if (state == endBoardState::IDLE || state == endBoardState::FINISH ||
                state == endBoardState::PREPARE_FINISH)
                return true;
            Frame();
        }
        return false;
    }
    // The result of Settle is dropped, so a test that must tell a stuck board from a settled one
    // should check the state afterwards.
    void Swipe(endDirectionType direction) {
        board.RequestElementMove(direction);
        Settle();
    }
    // Becomes true with the first result request, about a second of game time before the matching
    // entry appears in `results`.
    [[nodiscard]] bool Over() const { return !services.requests.empty(); }

    // A row of units as text ("2 2 . . ."), from the board's map.
    [[nodiscard]] std::string Row(int y) const {
        std::string text;
        for (int x = 0; x < 5; ++x) {
            const int code = Code(board.ElementMap[x][y].Unit);
            std::string cell = ".";
            // Number units run from code 101 for 1 to code 117 for 65536, doubling at each step:
            // 102 prints as 2 and 112 as 2048. Any other unit prints as its code, for example
            // "#205", and code 0 as a dot.
            if (code >= 101 && code <= 117)
                cell = std::to_string(1 << (code - 101));
            else if (code != 0)
                cell = "#" + std::to_string(code);
            text += (x ? " " : "") + cell;
        }
        return text;
    }

    // Declared before `board` so that it is destroyed after it; the board is given this object's
    // address as both services and goals.
    GameServices services;
    GameBoard board{nullptr, 5, 5};
    // Not owned here: the component belongs to the engine object created in the constructor.
    RoutineHostComponent* host = nullptr;
};

// Level-design records for a row of numbers ("2 2 . . ."; "." empty).
// A stage-start reply for a turn (or time) stage with the given design, limit and random key.
inline std::string StageReply(const std::string& design, int limit, int randomKey, int clearType = 0) {
    // StageIndex matches the default stageIndex of GameServices; change both together if a test
    // needs another stage.
    const nlohmann::json reply = {
        {"StageIndex", 101}, {"ClearType", clearType}, {"ClearLimit", limit},  {"RandomKey", randomKey},
        {"StartBase", 100},  {"StarScore", "0 20 45"}, {"LevelDesign", design}};
    return reply.dump();
}

// Builds one record per number, joined by "|". For y = 1, "2 . 8" gives "2 0 1 102|2 2 1 104". A
// row of dots gives an empty text, so take care not to leave a stray separator when joining rows.
inline std::string DesignRow(int y, std::string_view values) {
    std::istringstream tokens{std::string(values)};
    std::string token;
    std::string records;
    for (int x = 0; tokens >> token; ++x) {
        // The loop still advances x after this, which is how a dot keeps its column empty.
        if (token == ".") continue;
        // Finds the smallest k with 2^k at least the value: 1 gives 0 (code 101) and 8 gives 3
        // (code 104). Use powers of two, since a 3 would be laid as a 4. A token that does not
        // start with a number makes std::stoi throw.
        int k = 0;
        while ((1 << k) < std::stoi(token)) ++k;
        if (!records.empty()) records += "|";
        records += "2 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(101 + k);
    }
    return records;
}

}  // namespace game::test
