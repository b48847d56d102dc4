#pragma once
// CameraShake shakes a recorded set of scene nodes for a while and puts them back where they
// rested. The in-game display records the board's nodes when it resets; a shake moves all of
// them by the same random offset every frame, held to whole design pixels, until its time has
// run down. A manager singleton;
// the nodes are held by handle, so a node destroyed meanwhile is skipped.
// Use: CameraShake::Instance()->Initialize(node, CameraShake::Targets::RoomDisplay);
//      CameraShake::Instance()->Shake(3, 0.2f);

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/app/Singleton.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"

namespace game {

class CameraShake : public Singleton<CameraShake> {
  public:
    // Which menu records its nodes: the in-game display records the four board nodes, the card
    // reward screen its own object, any other menu nothing.
    enum class Targets { RoomDisplay, CardReward, Other };

    void Initialize(engine::GameObject* menu, Targets targets);
    void Shake(float amount, float duration);
    void Update() override;

    // A random point inside the unit sphere; tests install a fixed one.
    static void SetRandomPoint(std::function<engine::Vec3()> source);

    // Nodes with their rest positions; none before the first Initialize.
    std::optional<std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Vec3>>> ObjectList;
    float ShakeTime = 0.0f;
    bool Active = false;
    float ShakeAmount = 0.0f;
    float DecreaseFactor = 1.0f;
};

}  // namespace game
