#pragma once
// ObstacleInformation is the in-game panel that lists the monster's active interferences, one
// SlotObstacleEventGuide row each, stacked under one another in the monster's order. The in-game
// display clones its template "Pre_Obstacle" and calls OnChangeObstacleState whenever the
// monster's interferences change; the panel hides itself when none is active. A component on
// the panel's root; it holds its slots by weak handle.
// Use: panel->OnChangeObstacleState(monster);

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
class UIAnchor;
}  // namespace engine

namespace game {

class GameMonster;
class SlotObstacleEventGuide;

class ObstacleInformation : public engine::Component {
  public:
    static constexpr const char* kComponentName = "ObstacleInformation";
    static constexpr const char* kTemplateName = "Pre_Obstacle";

    // The panel has no buttons.
    enum class endButtonType : std::int32_t { NONE = -1 };

    struct srdComponents {
        engine::Handle<engine::GameObject> DefaultContainer;
        engine::Handle<engine::UIAnchor> AnchorMain;
        std::vector<engine::Handle<SlotObstacleEventGuide>> ArrayObstacle;
    };

    // Refills the rows from the monster of the player's seat (the panel hides without one).
    void OnChangeObstacleState();
    // Refills the rows from this monster's interferences.
    void OnChangeObstacleState(const GameMonster* monster);
    void SetActive(bool blShown);
    // The row's object, or none for a number outside 0 .. MaxSlot - 1.
    [[nodiscard]] engine::GameObject* GetSlotOjbect(int itSlot) const;

    void Awake() override;
    void Start() override;

    srdComponents Components;
    int MaxSlot = 0;
};

}  // namespace game
