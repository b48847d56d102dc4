/*
 * Draws one friend in a row of the ranking list and carries out the clicks on its buttons. The
 * menu calls Initialize once for the row, then SetSlotInformation and Coordinate whenever the row
 * is given another friend; the first copies the entry and the second draws from that copy. StateOf
 * turns the entry into a button and a description, and OnClickFunc acts on the tapped button
 * before drawing the row again. Since a row can change friends while a dialog is open, work
 * finished later must carry its own ID and not read the row.
 */
#include "screens/social/ranking/PrefabSlotRanking.h"

#include <algorithm>

#include "core/app/Main.h"
#include "core/app/Push.h"
#include "core/platform/API.h"
#include "core/text/DepotLocalization.h"
#include "core/values/EnumMembers.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/social/SocialCommands.h"
#include "screens/social/SocialUi.h"
#include "screens/social/invite/MenuFriendInvite.h"
#include "screens/social/list/RowPlacement.h"
#include "screens/social/ranking/MenuFriendManagement.h"

namespace game {

namespace {

using FriendType = Friend::endFriendType;
using Button = PrefabSlotRanking::endButtonType;

// Tells who has a profile to open from the row: the player, app friends and game friends, but not
// a contact who has yet to accept.
bool IsRanked(FriendType type) {
    return type == FriendType::MINE || type == FriendType::APP_FRIEND || type == FriendType::GAME_FRIEND;
}

}  // namespace

PrefabSlotRanking::PrefabSlotRanking() {
    // The name must equal the functionName given to the buttons in Initialize, or their messages
    // find no handler. The click runs as a routine because OnClickFunc waits for the menu's own
    // handling.
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        engine::GameObject* caller = engine::ClickCaller(m);
        StartRoutine(OnClickFunc(caller), "OnClickFunc");
    });
}

// Picks the row's action button and description from the relation, the friend's settings and the
// time since the last gift or invitation. It changes nothing, so Coordinate can call it on each
// redraw.
PrefabSlotRanking::srdState PrefabSlotRanking::StateOf(const Friend::srdFriend& srFriend, bool blUseAlarm) {
    switch (srFriend.Type) {
        case FriendType::MINE:
            return {blUseAlarm ? Button::MINE_CLOUD_ON : Button::MINE_CLOUD_OFF, endDescType::NORMAL};
        case FriendType::APP_FRIEND:
        case FriendType::GAME_FRIEND:
            // A friend who takes no messages gets CLOUD_OFF, whatever the time since the last
            // gift.
            if (!srFriend.IsMessageReceivable) return {Button::CLOUD_OFF, endDescType::NORMAL};
            // The comparison is strict: at exactly CLOUD_GIFT_REST_MINUTES the cloud can be sent
            // again.
            return {Friend::GetElapsedCloudGiftTime(srFriend.ID) < CLOUD_GIFT_REST_MINUTES
                        ? Button::CLOUD_SENT
                        : Button::CLOUD_SEND,
                    endDescType::NORMAL};
        case FriendType::NO_ACCEPT_FRIEND:
            // Either reason blocks the invitation, refused messages or an unsupported device;
            // OnClickInviteOptOut later tells them apart.
            if (!srFriend.IsMessageReceivable || !srFriend.IsSupportDevice)
                return {Button::INVITE_OPT_OUT, endDescType::INVITE};
            return {Friend::GetElapsedInviteTime(srFriend.ID) < INVITE_REST_MINUTES ? Button::INVITE_SENT
                                                                                    : Button::INVITE_SEND,
                    endDescType::INVITE};
        default:
            return {Button::NONE, endDescType::NORMAL};
    }
}

// Turns the minutes since the last invitation into the number of days named in the already-sent
// dialog.
int PrefabSlotRanking::InviteDaysLeft(int itMinutesSinceInvite) {
    // A device clock set back must not promise a wait longer than the invitation's month.
    const int minutes = std::clamp(itMinutesSinceInvite, 0, INVITE_REST_MINUTES - 1);
    // The result is at least 1. With 1442 minutes left the division gives 1 and the answer is 2
    // days; with 1441 left it gives 0 and the answer is 1. In the last minute the dividend is -1,
    // which integer division cuts to 0, so the answer is still 1.
    return (INVITE_REST_MINUTES - 2 - minutes) / 1440 + 1;
}

// Must run before the row is filled, as it finds the objects that the other methods write to. The
// slot index is the row's place in the pool and stays the same while the friend shown changes.
void PrefabSlotRanking::Initialize(int itSlotIndex, MenuFriendManagement* cmMenu) {
    Data_Slot_Index = itSlotIndex;
    Instance_Menu = engine::Handle<MenuFriendManagement>(cmMenu);
    engine::GameObject* row = Owner();
    Object_UnderDottedLine = social::FindObject(row, "_spUnderDottedLine");
    Object_GameFriend = social::FindObject(row, "_obProfile/_spGameFriend");
    Object_Circle = social::FindObject(row, "_obProfile/_txProfileImage/PreLoadingCircle");
    Texture_Profile = social::FindObject(row, "_obProfile/_txProfileImage");
    Sprite_BG = social::FindHandle<engine::UISprite>(row, "_spBG");
    Sprite_Ranking = social::FindHandle<engine::UISprite>(row, "_obRank/_spRank");
    Label_Ranking = social::FindHandle<engine::UILabel>(row, "_obRank/_lbRank");
    Label_ID = social::FindHandle<engine::UILabel>(row, "_obProfile/_lbID");
    Label_Star = social::FindHandle<engine::UILabel>(row, "_obProfile/_obDesc_NORMAL/_lbStar");
    Label_Stage = social::FindHandle<engine::UILabel>(row, "_obProfile/_obDesc_NORMAL/_lbStage");
    // The child names come from the enum's member names, for example "_obDesc_NORMAL", so enum and
    // object names have to change together.
    for (int i = 0; i < static_cast<int>(Array_Object_Desc.size()); ++i)
        Array_Object_Desc[static_cast<std::size_t>(i)] = social::FindObject(
            row, "_obProfile/_obDesc_" + std::string(MemberName(static_cast<endDescType>(i))));
    for (int i = 0; i < static_cast<int>(Array_Object_Button.size()); ++i) {
        engine::GameObject* button =
            row->Find("_obButton/_bt_" + std::string(MemberName(static_cast<endButtonType>(i))));
        // A button missing from the row leaves an empty entry, which keeps the array index equal
        // to the enum value.
        Array_Object_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(button);
        if (auto* message = button ? button->GetComponent<engine::UIButtonMessage>() : nullptr) {
            // Clicks are sent to the row and not to the button itself, because the handler
            // registered in the constructor belongs to this component.
            message->target = engine::Handle<engine::GameObject>(row);
            message->functionName = "OnClickFunc";
        }
    }
    social::Show(Object_UnderDottedLine, false);
    social::Show(Object_Circle, false);
}

// Stores what the row is to show without drawing it. Returns false, with the row hidden and its
// data cleared, when there is no friend at that index.
bool PrefabSlotRanking::SetSlotInformation(int itOrderIndex, const std::string& stBackground,
                                           engine::GameObject* goAnchor, int itOffset) {
    Data_Friend_Order_Index = itOrderIndex;
    const Friend* friends = Friend::Existing();
    // Without friend data an entry with default values stands in, so both cases end in the same
    // check for an empty ID.
    Friend::srdFriend entry =
        friends ? friends->GetFriendInformationByOrderIndex(itOrderIndex) : Friend::srdFriend{};
    if (entry.ID.empty()) {
        Owner()->SetActive(false);
        Object_Main_Container = {};
        Data_Main_Offset = -1;
        Data_BackGround_SpriteName.clear();
        // Clearing the old entry matters: a hidden row that kept it would still be drawn by
        // Coordinate and could still answer as the player's own row.
        Data_FriendInformation = {};
        return false;
    }
    Owner()->SetActive(true);
    Data_FriendInformation = std::move(entry);
    Data_BackGround_SpriteName = stBackground;
    Object_Main_Container = engine::Handle<engine::GameObject>(goAnchor);
    Data_Main_Offset = itOffset;
    return true;
}

void PrefabSlotRanking::Coordinate() {
    const Friend::srdFriend& entry = Data_FriendInformation;
    // An empty row has nothing to draw; this also covers a Refresh_Slot that reaches a row since
    // cleared.
    if (entry.ID.empty()) return;
    social::SetSprite(Sprite_BG.Get(), Data_BackGround_SpriteName);
    RowPlacement::Hang(Owner(), Object_Main_Container.Get(), Data_Main_Offset);

    // The instance is asked for only when push is usable; otherwise the alarm counts as off and
    // the own row shows MINE_CLOUD_OFF.
    const Push* push = Push::IsUsable() ? Push::Instance() : nullptr;
    const srdState state = StateOf(entry, push && push->UseAlarmKakao());
    Data_ButtonType = state.Button;
    Data_DescType = state.Desc;

    // The portrait is loaded through the menu, so a row whose menu is gone skips it and still
    // draws the rest.
    if (MenuFriendManagement* menu = Instance_Menu.Get())
        menu->CoordinateTextureByURL(Texture_Profile.Get(), entry.ImageURL, true, false);
    // A guest who never chose a nickname is named on the own row as a stranger would be.
    std::string nick = entry.Nick();
    if (nick.empty()) nick = DepotLocalization::GetLanguageString("Text_Friend_00").value_or("");
    social::SetText(Label_ID.Get(), nick);
    social::SetText(Label_Star.Get(), API::IntToStr(entry.Star, false));
    social::SetText(Label_Stage.Get(), API::IntToStr(entry.Stage, false));
    social::Show(Object_GameFriend, Data_EnableGameFrind);

    // Up to two buttons show at once: the one from StateOf and, for a ranked entry, the profile
    // button. An app friend who was just sent a cloud has CLOUD_SENT and SHOW_PROFILE. The others
    // are hidden explicitly, since the row may still carry those of its previous friend.
    for (int i = 0; i < static_cast<int>(Array_Object_Button.size()); ++i) {
        const auto type = static_cast<endButtonType>(i);
        const bool shown = type == Data_ButtonType || (type == Button::SHOW_PROFILE && IsRanked(entry.Type));
        social::Show(Array_Object_Button[static_cast<std::size_t>(i)], shown);
    }
    for (int i = 0; i < static_cast<int>(Array_Object_Desc.size()); ++i)
        social::Show(Array_Object_Desc[static_cast<std::size_t>(i)], static_cast<int>(Data_DescType) == i);

    engine::UISprite* trophy = Sprite_Ranking.Get();
    engine::UILabel* rank = Label_Ranking.Get();
    // A contact who has not accepted has no rank, so a dash takes the number's place and the
    // trophy is hidden.
    if (entry.Type == FriendType::NO_ACCEPT_FRIEND) {
        social::SetText(rank, "-");
        if (rank) social::Show(rank->Owner(), true);
        if (trophy) social::Show(trophy->Owner(), false);
    } else {
        const int r = entry.FriendRank();
        // The first three ranks show a trophy in place of the number: rank 2 uses
        // "Image_Trophy_02" with the label hidden, while rank 4 shows "4" and no trophy.
        const bool top = r >= 1 && r <= 3;
        if (trophy) {
            if (top) social::SetSprite(trophy, TextFormat::Format("Image_Trophy_{0:00}", {r}));
            social::Show(trophy->Owner(), top);
        }
        social::SetText(rank, std::to_string(r));
        if (rank) social::Show(rank->Owner(), !top);
    }
}

// A row counts as visible when it is active along with its parents and its background lies inside
// the clip area. The result is stored for the menu's IsRowVisible, which calls this just before
// reading it.
void PrefabSlotRanking::UpdateVisible() {
    Data_IsVisible = Owner()->ActiveInHierarchy() && RowPlacement::IsInClip(Sprite_BG.Get());
}

void PrefabSlotRanking::SetActiveDottedLine(bool blActive) {
    social::Show(Object_UnderDottedLine, blActive);
}

bool PrefabSlotRanking::IsMineSlot() const {
    // The ID is tested too, so that a cleared row does not pass for the player's own.
    return !Data_FriendInformation.ID.empty() && Data_FriendInformation.Type == FriendType::MINE;
}

engine::GameObject* PrefabSlotRanking::ButtonObject(endButtonType enType) const {
    const int i = static_cast<int>(enType);
    // Values outside the array give null, so a type without a button object can be passed in.
    if (i < 0 || i >= static_cast<int>(Array_Object_Button.size())) return nullptr;
    return Array_Object_Button[static_cast<std::size_t>(i)].Get();
}

// Asks before a cloud is given; the gift is sent from the dialog's callback.
void PrefabSlotRanking::OnClickCloudSend() {
    const Friend::srdFriend& entry = Data_FriendInformation;
    const bool app = entry.Type == FriendType::APP_FRIEND;
    // ID, pool index and type are copied for the callback. By the time the player answers, this
    // row may have scrolled on to another friend, and reading its fields then would send the gift
    // to the wrong one.
    const std::string id = entry.ID;
    const int slot = Data_Slot_Index;
    const FriendType sendAs = app ? FriendType::APP_FRIEND : FriendType::GAME_FRIEND;
    MenuConfirm::SetCallBackParam(std::make_pair(id, slot));
    MenuConfirm::Show(Instance_Menu.Get(),
                      app ? endConfirmType::SEND_CLOUD : endConfirmType::SEND_CLOUD_GAME_FRIEND, false,
                      [id, slot, sendAs](bool blAnswer, ConfirmTypes::endButtonType) {
                          if (blAnswer) {
                              // The pool index travels with the command so that the reply can
                              // redraw this row. If no handler is set, the dialog closes and
                              // nothing is sent.
                              if (const auto& send = SocialCommands::Main().SendCloud) send(sendAs, id, slot);
                          }
                          return ConfirmTypes::endConfirmReturnType::CLOSE;
                      },
                      {entry.Nick()});
}

// Explains why a contact cannot be invited. The entry is looked up again by ID, so the reason
// follows the friend list as it is now and not the row's copy.
void PrefabSlotRanking::OnClickInviteOptOut() {
    const Friend* friends = Friend::Existing();
    const Friend::srdFriend entry =
        friends ? friends->GetFriendInfo(Data_FriendInformation.ID) : Friend::srdFriend{};
    // The device decides the text: a supported one gives message 1000003, an unsupported one
    // 1000002, even if the contact also refuses messages.
    MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::CANNOT_INVITE, false, nullptr,
                      {Main::GetErrorString(entry.IsSupportDevice ? 1000003 : 1000002)});
}

engine::Routine PrefabSlotRanking::OnClickFunc(engine::GameObject* goCaller) {
    const auto button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    // A copy, so that the whole click deals with one friend even if an action leads to the row
    // being filled again.
    const Friend::srdFriend entry = Data_FriendInformation;
    MenuFriendManagement* menu = Instance_Menu.Get();
    // An unknown tag or an empty row skips the action, but the redraw, the log and the menu's own
    // handling below still run.
    if (button && !entry.ID.empty()) {
        switch (*button) {
            case Button::CLOUD_SEND:
                OnClickCloudSend();
                break;
            case Button::CLOUD_SENT:
                MenuConfirm::Show(menu,
                                  entry.Type == FriendType::APP_FRIEND
                                      ? endConfirmType::ALREADY_SENT_CLOUD
                                      : endConfirmType::ALREADY_SENT_CLOUD_GAME_FRIEND,
                                  false, nullptr, {});
                break;
            case Button::MINE_CLOUD_ON:
            case Button::MINE_CLOUD_OFF:
                if (Friend* friends = Friend::Existing()) friends->KakaoToggleAlert();
                break;
            case Button::INVITE_SEND:
                // The pool index goes along with the ID, so the invitation can be traced back to
                // this row.
                MenuFriendInvite::Show(Menu::HighestMenu(), MenuFriendInvite::endTypePurpose::PURPOSE_SLOT_4,
                                       entry.ID, Data_Slot_Index);
                break;
            case Button::INVITE_SENT:
                MenuConfirm::Show(menu, endConfirmType::ALREADY_SENT_INVITE, false, nullptr,
                                  {InviteDaysLeft(Friend::GetElapsedInviteTime(entry.ID))});
                break;
            case Button::INVITE_OPT_OUT:
                OnClickInviteOptOut();
                break;
            case Button::SHOW_PROFILE:
                // This sends a request and opens nothing here; the profile appears when the reply
                // comes in.
                if (Friend* friends = Friend::Existing()) friends->RequestPlayerInfo(entry.ID);
                break;
            default:
                break;
        }
    }
    // The action or the time passed may have changed the state, for example the alarm setting on
    // the own row, so the buttons are chosen anew.
    Coordinate();
    social::LogClick("PrefabSlotRanking", goCaller);
    // Naming the base class calls Menu's version directly and bypasses an override in the menu's
    // own class.
    if (menu) co_await menu->Menu::OnClickFunc(goCaller);
}

}  // namespace game
