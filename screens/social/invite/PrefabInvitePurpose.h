#pragma once
// PrefabInvitePurpose is one milestone tile of the invitation track: the reward's icon and name,
// a ribbon with the invitation count it asks for, and the complete mark once the player's count
// has reached it. A component on each tile of the invitation popup's template, owned by it.
// Use: tile->Initialize(0, PrefabInvitePurpose::endSlotType::NORMAL); tile->SetComplete(true, false);

#include <cstdint>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

namespace game {

class PrefabInvitePurpose : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabInvitePurpose";
    enum class endSlotType : std::int32_t { NONE = -1, NORMAL = 0, ADD_ON = 1, MAX_COUNT = 2 };

    void Initialize(int itIndex, endSlotType enType);
    void Coordinate_Width(int itWidth);
    // A reached goal shows the complete mark and greys the tile.
    void SetComplete(bool blComplete, bool blCurrent);
    void Coordinate_Depth(int itDepth);
    void SetActive(bool blActive);

    [[nodiscard]] int InviteCount() const { return Data_InviteCount; }
    [[nodiscard]] bool IsComplete() const;

    endSlotType Data_Slot_Type = endSlotType::NONE;
    int Data_InviteCount = 0;
    engine::Handle<engine::GameObject> Object_Complete;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::UISprite> Sprite_Icon;
    engine::Handle<engine::UISprite> Sprite_Complete;
    engine::Handle<engine::UISprite> Sprite_TitleBG;
    engine::Handle<engine::UILabel> Label_Value;
    engine::Handle<engine::UILabel> Label_InviteCount;
    engine::Handle<engine::UIPanel> Panel_Light;
    engine::Handle<engine::UIPanel> Panel_Contents;
};

}  // namespace game
