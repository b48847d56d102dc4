#pragma once
// StageReplies builds the entries that open a room and start a stage: ROOM_OPEN (the room of one
// seat) and GAME_STAGE (the stage's level design, limit, goals, disturbs, star thresholds,
// random key and the boosters consumed), from the room session and the stage record, so what
// is served is exactly what the result is later checked against.
// Use: reply.Add(STOC::GAME_STAGE, StageReplies::GameStage(room, stage, pack));

#include "server/content/ContentPack.h"
#include "server/db/RoomStore.h"
#include "server/wire/Reply.h"

namespace server {

class StageReplies {
  public:
    [[nodiscard]] static JsonText RoomOpen(const Room& room, const StageDef& stage);
    [[nodiscard]] static JsonText GameStage(const Room& room, const StageDef& stage, const ContentPack& pack);
};

}  // namespace server
