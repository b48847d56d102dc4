#pragma once
// SceneRoom is the base of the game rooms: it owns the seats (each owns its board), the stage's
// monster and the room values of the last room-open reply, passes board input to the player
// state, turns the server's room and game events into seat and board calls, runs the board on
// the app root's tick, and on the back key closes, answers or keeps the highest menu by the
// room's own rules. The single-player room (SceneRoomPrivate) is the one in use.
// A scene object of "300. Game"; the player state only points at its seat and board, and is
// told to let go of them before the room goes (ResetRoomInformation).
// Use: Scene::GetPresentScene<SceneRoom>()->OnServerGameState(READY, 0);

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "data/json/JsonNode.h"
#include "engine/objects/Handle.h"
#include "scenes/base/Scene.h"

namespace game {

class GameBackground;
class Menu;

#define GAME_ROOM_TYPE_LIST(X)  \
    X(ROOM_TYPE_PRIVATE, 10000) \
    X(ROOM_TYPE_LADDER, 20000) X(ROOM_TYPE_FRIEND, 30000) X(ROOM_TYPE_EVENT, 40000)
GAME_DECLARE_ENUM(endRoomType, GAME_ROOM_TYPE_LIST)

class SceneRoom : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneRoom";
    static constexpr double STORY_UNIT_DELAY = 0.2;

    struct srdRoomInfo {
        endRoomType RoomType = endRoomType::ROOM_TYPE_PRIVATE;
        std::int64_t RoomIndex = 0;
        int RoomTier = 0;
        int UsedCloud = 0;
    };

    SceneRoom();
    ~SceneRoom() override;
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }

    // The values of the last room-open reply.
    [[nodiscard]] static srdRoomInfo& Information();
    static void OnRequestRoomOpen(const JsonNode& jsData);

    // --- scene hooks ---
    bool CloseHighestMenuByEscapeKey() override;
    void PlayBGM() override;
    engine::Routine OnStart() override;
    void OnActivate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnPressGameBoard(const Controller::srdLastPress& srPress) override;
    void OnDragGameBoard(const Controller::srdLastDrag& srDrag) override;
    void OnTurnGameBoard(const Controller::srdLastTurn& srTurn) override;
    void OnUpdatePlayerStatus() override;
    engine::Routine OnLogined() override;

    // --- the room's own virtual operations ---
    virtual void OnChangeHurdleState();
    virtual void OnStartGame() {}
    virtual void InitializeSeat() {}

    // --- server events ---
    engine::Routine OnRequestRoomExit();
    engine::Routine OnRequestRoomRestart();
    // READY also closes the turn gate and starts the opening story units STORY_UNIT_DELAY later.
    void OnServerGameState(end_COMMAND_STOC_GAME_STATE enState, int itParam);
    void OnServerGameAction(const nlohmann::json& jsAction);
    // Called by name after their delays.
    virtual void OnPlayBeginningStoryUnit() {}
    virtual void OnPlayReady() {}

    void DisableComboEffect();

    // --- fields ---
    std::vector<std::unique_ptr<GameSeat>> Seat;
    int SeatCount = 0;
    std::unique_ptr<GameMonster> Monster;
    GameBackground* Background = nullptr;  // the scene's, not owned
    engine::Handle<Menu> MenuRoomInstance;

    // The seats as the player state binds them.
    [[nodiscard]] std::vector<GameSeat*> SeatList() const;

  protected:
    // The player's board, or none.
    [[nodiscard]] GameBoard* PlayerBoard() const;
    // Tears the seats and the monster down (the destroy hook; also before a scene object goes).
    void ReleaseSeats();

  private:
    bool released_ = false;
};

}  // namespace game
