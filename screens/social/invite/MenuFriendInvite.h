#pragma once
// MenuFriendInvite is the invitation popup opened from a not-yet-accepted friend's row: it names
// the friend, shows the player's invitation count along a track of reward milestones
// (PrefabInvitePurpose tiles, with a gauge towards the next goal) and offers INVITE, which hands
// the invitation to the social platform. Cloned from "Menu_Friend_Invite" on first use and reused;
// every Show redraws it from the present count.
// Use: MenuFriendInvite::Show(Menu::HighestMenu(), MenuFriendInvite::endTypePurpose::PURPOSE_SLOT_4, id,
// slot);

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/social/invite/InviteTrack.h"

namespace engine {
class GameObject;
class UIAnchor;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class PrefabInvitePurpose;

class MenuFriendInvite : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuFriendInvite";
    enum class endTypePurpose : std::int32_t { NONE_PURPOSE = 0, PURPOSE_SLOT_4 = 1, PURPOSE_SLOT_8 = 2 };
    enum class endButtonType : std::int32_t { NONE = -1, INVITE = 0 };
    static constexpr float DEFAULT_BAR_WIDTH = InviteTrack::DEFAULT_BAR_WIDTH;

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Nothing for an empty recipient; otherwise opens the popup over the opener and draws it.
    static MenuFriendInvite* Show(Menu* cmOpener, endTypePurpose enType, const std::string& stRecipientID,
                                  int itRecipientSlotIndex);

    void Awake() override;
    void CoordinatePanelDepth() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    void SetTypePurpose(endTypePurpose enType);
    void Coordinate();
    [[nodiscard]] const InviteTrack::srdGauge& Gauge() const { return gauge_; }
    [[nodiscard]] PrefabInvitePurpose* Tile(int itIndex) const;

    endTypePurpose Data_TypePurpose = endTypePurpose::NONE_PURPOSE;
    std::vector<engine::Handle<PrefabInvitePurpose>> Data_Array_Purpose;
    std::string Data_Recipient_IDCode;
    int Data_Recipient_Slot_Index = -1;
    int Data_Active_Slot_Count = 0;
    int Data_Slot_Count = 0;
    engine::Handle<engine::GameObject> Object_GaugeBar;
    engine::Handle<engine::GameObject> Object_Purpose;
    engine::Handle<engine::GameObject> Object_Purpose_Default_Container;
    engine::Handle<engine::UILabel> Label_Desc;
    engine::Handle<engine::UILabel> Label_GaugeDesc;
    engine::Handle<engine::UISprite> Sprite_GaugeBar;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::UISprite> Sprite_Icon;
    engine::Handle<engine::UIAnchor> Anchore_BG;

  private:
    [[nodiscard]] static int InviteCount();
    InviteTrack::srdGauge gauge_;
};

template <>
struct EnumMembers<MenuFriendInvite::endButtonType> {
    using E = MenuFriendInvite::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"}, {E::INVITE, "INVITE"}};
};

}  // namespace game
