// Stand-in until the stage table lands; the integrator replaces this file.
#pragma once

#include <string>

#include "board/model/BoardReportTypes.h"
#include "board/monster/GameMonsterTypes.h"

namespace game {

class Stage {
  public:
    static std::string GetHurdleContent(endRoomStageHurdlePriority enHuddllePriority,
                                        endRoomStageHurdle enHurdleType, int itPresentCount, int itTotalCount,
                                        int itValue1, int itValue2, int itValueNow1, int itValueNow2,
                                        bool blIsLobbyDesc, bool blComplete, bool blAttachProg);
};

}  // namespace game
