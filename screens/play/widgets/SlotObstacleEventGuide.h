#pragma once
// SlotObstacleEventGuide is one row of the interference panel: the monster's interference icon
// and a row of gauge pieces, one per turn left before it strikes; with one turn left the first
// piece blinks. Each piece is anchored to the one before it (the first to the gauge group), so
// the row grows to the right and the slot's own widget takes the row's width. A component on
// each slot node of the "Pre_Obstacle" template; ObstacleInformation owns the order.
// Use: slot->Coordinate(endRoomStageDisturb::ROOM_STAGE_DISTURB_FOG_LOW, 3);

#include <vector>

#include "board/model/GameMonsterTypes.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
class TweenAlpha;
class UIAnchor;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class SlotObstacleEventGuide : public engine::Component {
  public:
    static constexpr const char* kComponentName = "SlotObstacleEventGuide";
    // Gauge pictures run from 1 to 5; later pieces repeat the fifth.
    static constexpr int MAX_IMAGE_COUNT = 5;

    // Draws the slot: NONE hides it.
    void Coordinate(endRoomStageDisturb enType, int itRemainCount);
    // Anchors the slot to another object and re-anchors its gauge.
    void SetContainer(engine::GameObject* goContainer);

    void Awake() override;

    int DataMaxGauge = 0;
    int DataRemainCount = 0;
    endRoomStageDisturb DataTypeDisturb = endRoomStageDisturb::ROOM_STAGE_DISTURB_NONE;
    engine::Handle<engine::GameObject> DataObjectContainer;
    engine::Handle<engine::GameObject> DataObjectGauge;
    engine::Handle<engine::GameObject> DataObjectIcon;
    engine::Handle<engine::UIWidget> Widget_Main;
    engine::Handle<engine::UISprite> SpriteIcon;
    std::vector<engine::Handle<engine::UISprite>> SpriteArrayGauge;
    std::vector<engine::Handle<engine::UIAnchor>> AnchorArrayGauge;
    std::vector<engine::Handle<engine::TweenAlpha>> TweenAlphaArrayGauge;
    engine::Handle<engine::UIAnchor> Anchor_Main;
    engine::Handle<engine::UIAnchor> AnchorDefaultContainer;

  private:
    void Reanchor();
    void Blink(bool blOn);
};

}  // namespace game
