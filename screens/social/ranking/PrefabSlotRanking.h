#pragma once
// PrefabSlotRanking is one row of the friend ranking list: a friend's (or the player's own)
// rank or trophy, portrait, nickname, stars and stage, and the one button of the row's state
// (send a cloud, already sent, the player's own alarm switch, invite, already invited, cannot
// invite), plus the profile button for ranked entries. The state is worked out again on every
// draw from the stored gift and invitation times. A component on each child of the list panel;
// the ranking screen owns it through its template and the row must not outlive the screen.
// Use: row->Initialize(pool, screen); row->SetSlotInformation(data, bg, anchor, -200); row->Coordinate();

#include <array>
#include <cstdint>
#include <string>

#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class MenuFriendManagement;

class PrefabSlotRanking : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabSlotRanking";
    // Minutes after a gift, or an invitation, before the row offers the next one.
    static constexpr int CLOUD_GIFT_REST_MINUTES = 1441;
    static constexpr int INVITE_REST_MINUTES = 44641;

    enum class endButtonType : std::int32_t {
        NONE = -1,
        CLOUD_SEND = 0,
        CLOUD_SENT = 1,
        MINE_CLOUD_ON = 2,
        MINE_CLOUD_OFF = 3,
        CLOUD_OFF = 4,
        INVITE_SEND = 5,
        INVITE_SENT = 6,
        INVITE_OPT_OUT = 7,
        SHOW_PROFILE = 8,
        MAX_COUNT = 9,
    };
    enum class endDescType : std::int32_t { NORMAL = 0, INVITE = 1, MAX_COUNT = 2 };

    // The state and description a friend entry shows (the table of the row's draw).
    struct srdState {
        endButtonType Button = endButtonType::NONE;
        endDescType Desc = endDescType::NORMAL;
    };
    [[nodiscard]] static srdState StateOf(const Friend::srdFriend& srFriend, bool blUseAlarm);
    // The days an invitation still blocks the next one, as the already-invited dialog says it.
    [[nodiscard]] static int InviteDaysLeft(int itMinutesSinceInvite);

    PrefabSlotRanking();

    // Finds the row's parts and points its buttons at it.
    void Initialize(int itSlotIndex, MenuFriendManagement* cmMenu);
    // Copies the entry at the data index; false, with the row cleared, when there is none.
    bool SetSlotInformation(int itOrderIndex, const std::string& stBackground, engine::GameObject* goAnchor,
                            int itOffset);
    void Coordinate();
    void UpdateVisible();
    void SetActiveDottedLine(bool blActive);
    [[nodiscard]] bool IsMineSlot() const;
    engine::Routine OnClickFunc(engine::GameObject* goCaller);

    [[nodiscard]] engine::GameObject* ButtonObject(endButtonType enType) const;

    endButtonType Data_ButtonType = endButtonType::NONE;
    endDescType Data_DescType = endDescType::NORMAL;
    Friend::srdFriend Data_FriendInformation;
    int Data_Friend_Order_Index = -1;
    int Data_Slot_Index = -1;
    int Data_Prev_Slot_Index = -1;
    int Data_Next_Slot_Index = -1;
    int Data_Main_Offset = -1;
    std::string Data_BackGround_SpriteName;
    bool Data_IsVisible = false;
    bool Data_EnableGameFrind = false;
    engine::Handle<MenuFriendManagement> Instance_Menu;
    engine::Handle<engine::GameObject> Object_Main_Container;
    engine::Handle<engine::GameObject> Object_UnderDottedLine;
    engine::Handle<engine::GameObject> Object_GameFriend;
    engine::Handle<engine::GameObject> Object_Circle;
    std::array<engine::Handle<engine::GameObject>, 9> Array_Object_Button;
    std::array<engine::Handle<engine::GameObject>, 2> Array_Object_Desc;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::UISprite> Sprite_Ranking;
    engine::Handle<engine::GameObject> Texture_Profile;
    engine::Handle<engine::UILabel> Label_ID;
    engine::Handle<engine::UILabel> Label_Star;
    engine::Handle<engine::UILabel> Label_Stage;
    engine::Handle<engine::UILabel> Label_Ranking;

  private:
    void OnClickCloudSend();
    void OnClickInviteOptOut();
};

template <>
struct EnumMembers<PrefabSlotRanking::endButtonType> {
    using E = PrefabSlotRanking::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::CLOUD_SEND, "CLOUD_SEND"},
        {E::CLOUD_SENT, "CLOUD_SENT"},
        {E::MINE_CLOUD_ON, "MINE_CLOUD_ON"},
        {E::MINE_CLOUD_OFF, "MINE_CLOUD_OFF"},
        {E::CLOUD_OFF, "CLOUD_OFF"},
        {E::INVITE_SEND, "INVITE_SEND"},
        {E::INVITE_SENT, "INVITE_SENT"},
        {E::INVITE_OPT_OUT, "INVITE_OPT_OUT"},
        {E::SHOW_PROFILE, "SHOW_PROFILE"},
        {E::MAX_COUNT, "MAX_COUNT"},
    };
};

template <>
struct EnumMembers<PrefabSlotRanking::endDescType> {
    using E = PrefabSlotRanking::endDescType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NORMAL, "NORMAL"}, {E::INVITE, "INVITE"}, {E::MAX_COUNT, "MAX_COUNT"}};
};

}  // namespace game
