/*
 * Turns the events of a board and its monster into plain text lines that a goal or combo test can
 * look up. Listen connects a handler to each event of interest, and apart from the turn report,
 * which goes only to the scorer, the handlers format their arguments and append one line to a
 * shared log. Completed and failed goals are also passed to the local scorer when one is set. The
 * fixture joins monster, seat, board and recorder before the test body runs, giving the board its
 * services and random source before initializing it.
 */
#pragma once
// Test fixture for the goals, combos, scorer and disturbs: a headless board and its monster
// joined by their seat, a recording SeatServices listening to both, a scripted random source,
// and helpers that set up goal slots and read stage-start replies from tests/fixtures/board.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "board/seat/SeatServices.h"
#include "board/seat/Server.h"
#include "engine/json/Json.h"
#include "tests/board/BoardFixture.h"

namespace game::test {

// Records what the monster and the combo rules tell the display, effects and the game-action
// report, and answers the few questions they ask.
class GoalServices : public SeatServices {
  public:
    // Lines stand in the order the events arrived, so a test can check sequence as well as
    // presence. Nothing here clears the log, so a test interested only in later events clears it
    // itself.
    std::vector<std::string> calls;
    bool display = true;
    bool roomScene = true;
    bool graphicHigh = false;
    float yellowBall = 0.0f;
    int tutorialPhase = 0;
    Server* server = nullptr;  // the local scorer the game actions reach, when set
    // Only the presence of a key matters to IsUsedPreItem. An item stored with the value 0 still
    // counts as used.
    std::map<BoardPreItem, int> preItems;

    // The connections are collected in the caller's `into`, not in this object. An event that is
    // not connected here leaves no line, so recording a new one takes both a handler with matching
    // parameters and an entry in this list.
    void Listen(BoardEvents& events, Connections& into) override {
        into += events.GameActionReported.Connect(this, &GoalServices::SendGameAction);
        into += events.TurnReported.Connect(this, &GoalServices::OnReceiveGameTurn);
        into += events.StageReceived.Connect(this, &GoalServices::MineOnReceiveStage);
        into += events.PlayStageChosen.Connect(this, &GoalServices::SetPlayStageIndex);
        into += events.ScoreInitialized.Connect(this, &GoalServices::OnInitializeScore);
        into += events.BossCaptionChanged.Connect(this, &GoalServices::OnChangeBossCaptionState);
        into += events.ObstacleChanged.Connect(this, &GoalServices::OnChangeObstacleState);
        into += events.ClearConditionChanged.Connect(this, &GoalServices::OnUpdateClearCondition);
        into += events.QuestChanged.Connect(this, &GoalServices::OnUpdateQuest);
        into += events.ClearStampChanged.Connect(this, &GoalServices::OnActiveClearStamp);
        into += events.FailedStampChanged.Connect(this, &GoalServices::OnActiveFailedStamp);
        into += events.TutorialChecked.Connect(this, &GoalServices::CheckTutorial);
        into += events.GoalChanged.Connect(this, &GoalServices::OnChangeHurdleState);
        into += events.ComboShown.Connect(this, &GoalServices::ShowComboLabel);
        into += events.CombineCountShown.Connect(this, &GoalServices::ShowCombineCount);
        into += events.AchievementEarned.Connect(this, &GoalServices::AddAchievementPoint);
        into += events.EffectPlayed.Connect(this, &GoalServices::PlayEffect);
        into += events.EffectReserved.Connect(this, &GoalServices::ReserveEffect);
        into += events.EffectWithParamsPlayed.Connect(this, &GoalServices::PlayEffectWithParams);
        into += events.EffectWithTextPlayed.Connect(this, &GoalServices::PlayEffectWithText);
        into += events.SoundPlayed.Connect(this, &GoalServices::PlaySound);
        into += events.SoundReserved.Connect(this, &GoalServices::ReserveSound);
        into += events.Shaken.Connect(this, &GoalServices::Shake);
    }

    // Action 1 reports a completed goal and action 2 a failed one, with p1 and p2 handed on
    // unchanged. Other actions are only logged, and p3 reaches the log but not the scorer. For
    // example, (1, 0, 5, 0) logs "action 1 0 5 0" and then calls OnHurdleComplete(0, 5).
    void SendGameAction(int action, int p1, int p2, int p3) {
        Add("action " + std::to_string(action) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
            std::to_string(p3));
        // The line is already logged here, so it appears without a scorer too, and it comes before
        // any lines the scorer's own work causes.
        if (!server) return;
        if (action == 1) server->OnHurdleComplete(p1, p2);
        if (action == 2) server->OnHurdleFailed(p1, p2);
    }
    // Leaves no line in the log; a test sees a turn report only through its effect on the scorer.
    void OnReceiveGameTurn(const srdGameTurnReport& record) {
        if (server) server->OnReceiveGameTurn(record);
    }
    void MineOnReceiveStage(const nlohmann::ordered_json&) { Add("mine stage"); }
    void SetPlayStageIndex(int stage) { Add("play stage " + std::to_string(stage)); }
    // The ability index is ignored, so `yellowBall` answers for every ball a rule asks about.
    [[nodiscard]] float GetBallAbility(int) const override { return yellowBall; }
    [[nodiscard]] bool IsGraphicQualityHigh() const override { return graphicHigh; }
    // Wraps the key instead of looking up a translation, so expected texts do not depend on a
    // language table: the key "A" gives "<A>".
    [[nodiscard]] std::string GetText(std::string_view key) const override {
        return "<" + std::string(key) + ">";
    }
    [[nodiscard]] bool HasDisplay() const override { return display; }
    [[nodiscard]] bool IsRoomScenePresent() const override { return roomScene; }
    [[nodiscard]] int TutorialPhaseIndex() const override { return tutorialPhase; }
    [[nodiscard]] bool IsUsedPreItem(BoardPreItem item) const override { return preItems.contains(item); }
    void OnInitializeScore(const std::string& starScore, int limit) {
        Add("init score " + starScore + " " + std::to_string(limit));
    }
    void OnChangeBossCaptionState(int image) { Add("boss caption " + std::to_string(image)); }
    void OnChangeObstacleState() { Add("obstacle panel"); }
    void OnUpdateClearCondition() { Add("clear condition"); }
    void OnUpdateQuest() { Add("quest strip"); }
    void OnActiveClearStamp(int slot, bool shown) {
        Add("clear stamp " + std::to_string(slot) + (shown ? " on" : " off"));
    }
    void OnActiveFailedStamp(int slot, bool shown) {
        Add("failed stamp " + std::to_string(slot) + (shown ? " on" : " off"));
    }
    void CheckTutorial(int condition, int stage, int turn) {
        Add("tutorial " + std::to_string(condition) + " " + std::to_string(stage) + " " +
            std::to_string(turn));
    }
    void OnChangeHurdleState() { Add("hurdle state"); }
    void ShowComboLabel(int count) { Add("combo label " + std::to_string(count)); }
    void ShowCombineCount(int count) {
        Add("combine sprite Image_Room_Combination_" + std::to_string(count));
    }
    void AddAchievementPoint(BoardAchievement kind, const std::string& target) {
        Add("achievement " + std::string(MemberName(kind)) + " " + target);
    }
    void PlayEffect(endEffectType kind, Point cell) {
        Add("effect " + std::string(MemberName(kind)) + " " + At(cell));
    }
    // A stream is used because it prints floats briefly: a delay of 0.5 reads "after 0.5", where
    // std::to_string would give "0.500000". The unnamed vector is not recorded.
    void ReserveEffect(endEffectType kind, Point cell, float delay, BoardVector3) {
        std::ostringstream text;
        text << "effect " << MemberName(kind) << " " << At(cell) << " after " << delay;
        Add(text.str());
    }
    void PlayEffectWithParams(endEffectType kind, Point cell, int p1, int p2) {
        Add("effect " + std::string(MemberName(kind)) + " " + At(cell) + " (" + std::to_string(p1) + ", " +
            std::to_string(p2) + ")");
    }
    void PlayEffectWithText(endEffectType kind, Point cell, int p1, const std::string& p2) {
        Add("effect " + std::string(MemberName(kind)) + " " + At(cell) + " (" + std::to_string(p1) + ", \"" +
            p2 + "\")");
    }
    void PlaySound(std::string_view path, float volume, BoardSoundFlag) {
        std::ostringstream text;
        text << "sound " << path << " " << volume;
        Add(text.str());
    }
    // The volume comes before the delay in the line, although the parameters arrive the other way
    // round.
    void ReserveSound(std::string_view path, float delay, float volume, BoardSoundFlag) {
        std::ostringstream text;
        text << "sound " << path << " " << volume << " after " << delay;
        Add(text.str());
    }
    void Shake(float amount, float duration) {
        std::ostringstream text;
        text << "shake " << amount << " " << duration;
        Add(text.str());
    }

    // Compares whole lines, so a missing argument or suffix means no match. Use CountStartingWith
    // when only the beginning is known.
    [[nodiscard]] bool Has(std::string_view line) const {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }
    [[nodiscard]] int Count(std::string_view line) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }
    [[nodiscard]] int CountStartingWith(std::string_view prefix) const {
        int count = 0;
        // rfind with position 0 can match only at the very start, so it works as a prefix test
        // that does not search the rest of the line. An empty prefix counts every line.
        for (const std::string& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

  private:
    void Add(std::string line) { calls.push_back(std::move(line)); }
    static std::string At(Point cell) { return std::to_string(cell.X) + "," + std::to_string(cell.Y); }
};

// A file that cannot be opened gives an empty text, so a wrong name shows up as a JSON parse
// failure and not as an open error.
inline engine::OrderedJson ReadStageFixture(const std::string& name) {
    std::ifstream file(std::string(GAME_TEST_DATA_DIR) + "/board/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return engine::OrderedJson::parse(text.str());
}

class GoalFixture : public ::testing::Test {
  protected:
    // The order matters: the monster joins the seat first, the board is then taken from the seat,
    // and it gets its services and random source before Initialize so that they are in place if
    // initialization uses them. The recorder is attached last, once both board and monster are set
    // up. Tests start with 20 turns, none of them used.
    GoalFixture() {
        seat.SetMonster(&monster);
        board = &seat.GetBoard();
        board->SetServices(&services);
        board->SetRandom(&random);
        board->Initialize();
        monster.SetServices(&services);
        services.Attach(board, &monster);
        board->TotalTurn = 20;
        board->Turn = 0;
        monster.StageIndex = 2;  // a stage on none of the special lists
        Server::SetSeatSource([this] { return &seat; });
    }
    // The source set in the constructor is static and captures `this`, so it must be cleared
    // before the fixture goes away, or a later lookup would reach a destroyed seat.
    ~GoalFixture() override { Server::SetSeatSource(nullptr); }

    // Fills slot `slot` as the stage load would and makes the stage hold slot + 1 goals at least.
    srdHurdle& SetGoal(
        int slot, endRoomStageHurdle kind, int value1, int value2 = 0, int total = 0,
        endRoomStageHurdlePriority priority = endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN) {
        srdHurdle& goal = monster.Hurdle[slot];
        // Starts from a default goal so that no count or decision from an earlier use of the slot
        // survives. The returned reference lets a test adjust further fields in place.
        goal = srdHurdle{};
        goal.Priority = priority;
        goal.Type = kind;
        goal.Value1 = value1;
        goal.Value2 = value2;
        goal.TotalCount = total;
        // The total only grows: setting slot 2 makes it 3, and setting slot 0 afterwards leaves it
        // at 3. Slots skipped on the way count towards the total with whatever they hold.
        monster.TotalHurdleCount = std::max(monster.TotalHurdleCount, slot + 1);
        return goal;
    }

    void Lay(std::string_view design) {
        board->ApplyLevelDesign(design);
        board->RenewElementMap(true);
    }

    // Members are destroyed in reverse order, so the seat goes before the monster, random source
    // and services whose addresses it or its board were given. Keep `seat` declared after them.
    GoalServices services;
    ScriptedRandom random;
    GameMonster monster;
    GameSeat seat{0, 5, 5};
    // Borrowed from `seat`, which hands it out by reference; never delete it.
    GameBoard* board = nullptr;
};

}  // namespace game::test
