#pragma once
// RoomStore keeps the one room session a player has: the stage being played and what was
// served for it (stage version, try, stamina used, boosters, limit, random key), its state
// (PLAYING, ENDED with the reason, CLOSED), the extensions granted and the first result's reply.
// rules/Rooms decides the transitions; this only stores them.
// Use: std::optional<Room> room = RoomStore(db).Get(id);

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Database;

enum class RoomState { Playing, Ended, Closed };

struct Room {
    std::int64_t roomId = 0;
    int stage = 0;
    std::int64_t stageVersion = 0;
    RoomState state = RoomState::Closed;
    int lastReason = -1;
    int tryNo = 0;
    int usedCloud = 0;
    std::string preItems;  // "210|230"
    int easierStarParam = 0;
    std::string cardSlots = "0|0|0";
    int randomKey = 0;
    int clearType = 0;
    int clearLimit = 0;
    int grantedExtra = 0;
    int results = 0;
    int revertCount = 0;
    bool turnAdUsed = false;
    bool touched = false;  // a result or an item use reached it
    std::int64_t openedMs = 0;
    std::int64_t stageSentMs = 0;
    std::int64_t lastResultMs = 0;
    std::string lastResultReply;  // the JSON of the first result's reply in this play segment
};

class RoomStore {
  public:
    explicit RoomStore(Database& db) : db_(db) {}
    [[nodiscard]] std::optional<Room> Get(std::int64_t account);
    void Put(std::int64_t account, const Room& room);

    [[nodiscard]] static const char* StateName(RoomState state);

  private:
    Database& db_;
};

}  // namespace server
