/*
 * Opens the invitation popup for one friend, draws the player's progress along the reward tiles
 * and passes an accepted invitation on to the platform. Show picks the layout, stores the
 * recipient and then calls Coordinate, which turns the present invitation count into a gauge
 * through InviteTrack and spreads the result over tiles, icon, texts and bar. SetTypePurpose must
 * run before Coordinate, because it decides how many tiles are in play. The recipient's id and
 * slot stay in the popup until OnClickFunc needs them.
 */
#include "screens/social/invite/MenuFriendInvite.h"

#include <algorithm>

#include "core/app/Main.h"
#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuImageNames.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"
#include "screens/social/invite/PrefabInvitePurpose.h"

namespace game {

namespace {

// Active is the number of tiles the layout asks for, Height and Offset are the background's height
// and vertical anchor offset, and Track tells whether the tile row shows at all.
struct LayoutRow {
    int Active;
    int Height;
    int Offset;
    bool Track;
};

LayoutRow LayoutOf(MenuFriendInvite::endTypePurpose enType) {
    switch (enType) {
        case MenuFriendInvite::endTypePurpose::PURPOSE_SLOT_4:
            return {4, 642, -720, true};
        case MenuFriendInvite::endTypePurpose::PURPOSE_SLOT_8:
            return {8, 787, -640, true};
        default:
            return {0, 384, -800, false};
    }
}

}  // namespace

MenuFriendInvite* MenuFriendInvite::Show(Menu* cmOpener, endTypePurpose enType,
                                         const std::string& stRecipientID, int itRecipientSlotIndex) {
    // Checked before opening, so a missing recipient leaves the screen as it was.
    if (stRecipientID.empty()) return nullptr;
    auto* popup = Menu::OpenMenu<MenuFriendInvite>(cmOpener, Scene::GetMenuCameraLayer());
    if (!popup) return nullptr;
    popup->SetTypePurpose(enType);
    popup->Data_Recipient_IDCode = stRecipientID;
    popup->Data_Recipient_Slot_Index = itRecipientSlotIndex;
    // Awake has already drawn the popup once without a recipient, and a reused popup still shows
    // the last friend, so it is drawn again after the new values are in.
    popup->Coordinate();
    return popup;
}

void MenuFriendInvite::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    engine::GameObject* bg = root->Find("_spBG");
    Sprite_BG = social::FindHandle<engine::UISprite>(bg, "");
    Anchore_BG = social::FindHandle<engine::UIAnchor>(bg, "");
    engine::GameObject* contents = bg ? bg->Find("02. ContentsBG") : nullptr;
    Object_Purpose = social::FindObject(contents, "_obPurpose");
    Object_Purpose_Default_Container = social::FindObject(contents, "_obPurpose/_wgPurposeDefaultContainer");
    Label_Desc = social::FindHandle<engine::UILabel>(bg, "_spDesc/_spFriendBG/_spValue1");
    Label_GaugeDesc = social::FindHandle<engine::UILabel>(contents, "_spGaugeBG/_lbDesc");
    Object_GaugeBar = social::FindObject(contents, "_spGaugeBG/_spGaugeBar");
    Sprite_GaugeBar = social::FindHandle<engine::UISprite>(contents, "_spGaugeBG/_spGaugeBar");
    Sprite_Icon = social::FindHandle<engine::UISprite>(contents, "_wgIcon/_spIcon");

    Data_Array_Purpose.clear();
    if (engine::GameObject* list = contents ? contents->Find("_obPurpose/_obPurposeList") : nullptr) {
        for (int i = 0; i < list->ChildCount(); ++i) {
            auto* tile = list->Child(i)->GetComponent<PrefabInvitePurpose>();
            // The template's tiles may come without the component; it is added just once, as a
            // later lookup finds it.
            if (!tile) tile = list->Child(i)->AddComponent<PrefabInvitePurpose>();
            tile->Initialize(i, PrefabInvitePurpose::endSlotType::NORMAL);
            // Must follow Initialize, which finds the sprites and labels that are resized here.
            // The widths repeat every four tiles, so tile 5 gets 115 like tile 1.
            tile->Coordinate_Width(InviteTrack::TILE_WIDTH[static_cast<std::size_t>(i % 4)]);
            Data_Array_Purpose.emplace_back(tile);
        }
    }
    // SetTypePurpose and Tile both limit themselves by this count, so it has to be set before they
    // are called.
    Data_Slot_Count = static_cast<int>(Data_Array_Purpose.size());
    SetTypePurpose(endTypePurpose::PURPOSE_SLOT_4);
    Coordinate();
}

void MenuFriendInvite::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    for (const auto& tile : Data_Array_Purpose)
        if (PrefabInvitePurpose* t = tile.Get()) t->Coordinate_Depth(DataDepth);
}

// Gives null for an index outside the track, and callers also check the result because the handle
// itself may no longer lead to a tile.
PrefabInvitePurpose* MenuFriendInvite::Tile(int itIndex) const {
    if (itIndex < 0 || itIndex >= Data_Slot_Count) return nullptr;
    return Data_Array_Purpose[static_cast<std::size_t>(itIndex)].Get();
}

void MenuFriendInvite::SetTypePurpose(endTypePurpose enType) {
    Data_TypePurpose = enType;
    const LayoutRow layout = LayoutOf(enType);
    social::Show(Object_Purpose, layout.Track);
    // The template has the last word: a layout of 8 on a template with 4 tiles activates 4. The
    // layout without a track activates none.
    Data_Active_Slot_Count = std::min(layout.Active, Data_Slot_Count);
    if (engine::UISprite* bg = Sprite_BG.Get()) bg->SetDimensions(bg->Width(), layout.Height);
    if (engine::UIAnchor* anchor = Anchore_BG.Get()) {
        // Only the vertical offset belongs to the layout; the horizontal one is carried over.
        anchor->SetPixelOffset({anchor->PixelOffset().x, static_cast<float>(layout.Offset)});
        anchor->UpdateAnchor();
    }
    for (int i = 0; i < Data_Slot_Count; ++i)
        if (PrefabInvitePurpose* tile = Tile(i)) tile->SetActive(i < Data_Active_Slot_Count);
}

// Gives 0 without player data, but can pass on the -1 that stands until the first status reply;
// Compute raises that to 0.
int MenuFriendInvite::InviteCount() {
    const Mine* mine = Mine::Existing();
    return mine ? static_cast<int>(mine->Property.InviteCount) : 0;
}

void MenuFriendInvite::Coordinate() {
    // The layout without a track has 0 active tiles, yet a gauge needs a step to stand at, so at
    // least one is passed. For a count of 15 and 4 tiles, tile 0 is reached, the step is 1, 5
    // invitations remain to the goal of 20 and the bar is 250 wide.
    gauge_ = InviteTrack::Compute(InviteCount(), std::max(Data_Active_Slot_Count, 1));
    for (int i = 0; i < Data_Active_Slot_Count; ++i)
        if (PrefabInvitePurpose* tile = Tile(i))
            tile->SetComplete(gauge_.Reached[static_cast<std::size_t>(i)], i == gauge_.Step);
    social::SetSprite(Sprite_Icon.Get(),
                      MenuImageNames::GetIconImageName(
                          InviteTrack::PURPOSE_ELEMENT[static_cast<std::size_t>(gauge_.Step)].TypeIcon));
    const Friend* friends = Friend::Existing();
    social::SetKey(Label_Desc.Get(), "Text_Friend_Invite_Send_Count_00",
                   {friends ? friends->GetFriendNick(Data_Recipient_IDCode) : std::string()});
    if (gauge_.IsFinished) {
        social::SetKey(Label_GaugeDesc.Get(), "Text_Friend_Invite_Coming_Event");
    } else {
        social::SetKey(Label_GaugeDesc.Get(), "Text_Friend_Invite_Remain_Invite",
                       {gauge_.Remain, gauge_.Count, gauge_.Goal});
    }
    // A bar of width 0 is hidden and keeps its old width, as the sprite is only resized for a
    // positive one.
    social::Show(Object_GaugeBar, gauge_.BarWidth > 0);
    if (engine::UISprite* bar = Sprite_GaugeBar.Get(); bar && gauge_.BarWidth > 0)
        bar->SetWidth(gauge_.BarWidth);
}

engine::Routine MenuFriendInvite::OnClickFunc(engine::GameObject* goCaller) {
    co_await Menu::OnClickFunc(goCaller);
    const auto button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    if (button == endButtonType::INVITE) {
        // At 40 invitations the player gets a message instead, and this branch leaves the popup
        // open.
        if (InviteCount() >= InviteTrack::MAX_INVITE_COUNT) {
            MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::CANNOT_INVITE, false, nullptr,
                              {Main::GetErrorString(1000001)});
        } else {
            // Both are copied before the popup closes, so the invitation does not depend on
            // members of a popup that is already shut.
            const std::string id = Data_Recipient_IDCode;
            const int slot = Data_Recipient_Slot_Index;
            SetActive(false, true);
            // A guest has no social platform: the popup only closes.
            if (Mine::GetPlatformType() == endPlatformType::PLATFORM_TYPE_KAKAO) {
                if (Friend* friends = Friend::Existing()) friends->KakaoInvite(id, slot);
            }
        }
    }
    social::LogClick("MenuFriendInvite", goCaller);
}

}  // namespace game
