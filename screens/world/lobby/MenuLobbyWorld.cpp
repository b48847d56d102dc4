#include "screens/world/lobby/MenuLobbyWorld.h"

#include "engine/objects/GameObject.h"
#include "screens/world/map/LobbyWorldList.h"

namespace game {

LobbyWorldList* MenuLobbyWorld::WorldList() const {
    return Owner()->GetComponent<LobbyWorldList>();
}

}  // namespace game
