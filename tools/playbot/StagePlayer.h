#pragma once
// StagePlayer plays a served stage without a screen: the real board and monster of one seat,
// laid out by the stage-start reply exactly as the reply handler lays it, driven by the turn
// machine on a fake frame loop, with the goals and disturbs answered by the real monster. The
// seeded player bot (SwipeChooser) swipes until the game ends, so the content generator can
// measure how often a stage is cleared and the tests can replay one of its runs.
// Use: PlayResult r = StagePlayer::Play(stage, seed); if (r.won) ... r.turns ...

#include <cstdint>
#include <map>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "board/seat/SeatServices.h"
#include "server/content/ContentTypes.h"
#include "server/wire/Reply.h"

namespace playbot {

// The room's services as far as a headless game needs them: goals and disturbs go to the real
// monster (SeatServices), the stage data to the board as the player state hands it on, and the
// result command is recorded.
class PlayServices : public game::SeatServices {
  public:
    engine::Component* host = nullptr;
    std::map<game::BoardPreItem, int> preItems;
    std::vector<game::endGameOverReason> results;

    void MineOnReceiveStage(const nlohmann::ordered_json& stage);
    [[nodiscard]] bool IsUsedPreItem(game::BoardPreItem item) const override;
    [[nodiscard]] int GetPreItemParamInt(game::BoardPreItem item) const override;
    void RequestGameResult(game::endGameOverReason reason) { results.push_back(reason); }
    [[nodiscard]] bool IsRoomScenePresent() const override { return true; }
    [[nodiscard]] engine::Component* RoutineHost() const override { return host; }

  protected:
    void Listen(game::BoardEvents& events, game::Connections& into) override {
        into += events.StageReceived.Connect(this, &PlayServices::MineOnReceiveStage);
        into += events.GameOver.Connect(this, &PlayServices::RequestGameResult);
    }
};

// One seat's board and monster on the engine's clock. The engine state is reset on entry and
// exit, so only one lives at a time.
class HeadlessStage {
  public:
    explicit HeadlessStage(std::int64_t wallClock);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    // As the stage-start reply's handler runs it.
    void Start(const server::Json& stage);
    void Frames(int n, double seconds = 1.0 / 60);
    // Frames until the board takes input again or the game is over; false when it never does.
    bool Settle(int maxFrames = 3000, double seconds = 1.0 / 60);
    [[nodiscard]] bool Over() const { return !services.results.empty(); }
    [[nodiscard]] bool Won() const {
        return !services.results.empty() &&
               services.results.front() == game::endGameOverReason::GAME_OVER_SUCCESS;
    }

    PlayServices services;
    game::GameMonster monster;
    game::GameSeat seat{0, 5, 5};
    game::GameBoard* board = nullptr;
    int frames = 0;      // frames run since the start
    double seconds = 0;  // engine time run
};

struct PlayResult {
    bool won = false;
    bool stuck = false;  // the board stopped taking input, or the game never ended
    int turns = 0;       // turns taken, the clearing one too
    int seconds = 0;     // engine time played, whole seconds
};

class StagePlayer {
  public:
    // The stage-start reply for a first try with the given random key and limit.
    [[nodiscard]] static server::Json Reply(const server::StageDef& stage, int randomKey, int limit);
    // One game of the stage by the bot seeded with `seed`, the limit as given (0: the stage's).
    [[nodiscard]] static PlayResult Play(const server::StageDef& stage, std::uint64_t seed, int limit = 0);
};

}  // namespace playbot
