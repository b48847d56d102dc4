/*
 * On waking, marks the manager's owner, if any, to outlive scene loads.
 */
#include "core/media/RenderQueueManager.h"

namespace game {

void RenderQueueManager::Awake() {
    if (Owner() != nullptr) Owner()->DontDestroyOnLoad();
}

}  // namespace game
