#pragma once
// RenderQueueManager is a manager kept for the render queue of effects; the 2D renderer orders
// by depth, so it has no queue to set and GetFinalRenderQueue answers -1 (no override).
// Use: RenderQueueManager::GetFinalRenderQueue();

#include "core/app/Singleton.h"

namespace game {

class RenderQueueManager : public Singleton<RenderQueueManager> {
  public:
    void Awake() override;
    [[nodiscard]] static int GetFinalRenderQueue() { return -1; }
};

}  // namespace game
