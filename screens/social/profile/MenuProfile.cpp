/*
 * Fills a player's profile popup from a server reply and handles its buttons. Show fetches the
 * popup and hands the reply to Coordinate, which combines it with the local friend list, writes
 * the labels and picks the buttons that suit the relation found. A click enters through
 * OnClickFunc, which closes the popup or opens a dialog whose answer goes to OnConfirmAddFriend or
 * OnConfirmDeleteFriend. Those two send the ID and Nick that Coordinate stored, and
 * OnAfterInvisible clears both, so a command must go out before the popup is hidden.
 */
#include "screens/social/profile/MenuProfile.h"

#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialCommands.h"
#include "screens/social/SocialUi.h"

namespace game {

namespace {

using FriendType = FriendTypes::endFriendType;
using Btn = MenuProfile::endButtonType;
// The space before the closing quote is part of the path: Awake appends child paths such as
// "/_lbStage/_lbValue" right after it, so trimming it would change the looked-up name.
constexpr const char* kProgress = "02. Contents/_spProgress ";

// Gives "0" both for a missing key and for a key holding an empty text, so a counter label is not
// left blank.
std::string OrZero(const JsonNode& node, std::string_view key) {
    std::string value = node.GetString(key, "");
    return value.empty() ? std::string("0") : value;
}

}  // namespace

// Returns null when the popup cannot be had. In the condition below Coordinate has to stand first:
// with the visibility test in front, a hidden popup would open without taking in the new reply.
MenuProfile* MenuProfile::Show(const JsonNode& jsNode) {
    auto* popup = Menu::GetMenu<MenuProfile>(Scene::GetMenuCameraLayer(), true);
    if (!popup) return nullptr;
    // A reply remembered while the popup is hidden is not the one shown now.
    if (popup->Coordinate(jsNode) || !popup->GetVisible())
        Menu::OpenMenu<MenuProfile>(Menu::HighestMenu(), Scene::GetMenuCameraLayer());
    return popup;
}

void MenuProfile::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    Components.ObjectButtonAddFriend = social::FindObject(root, "03. Bottom/_btAddFriend");
    Components.ObjectButtonDeleteFriend = social::FindObject(root, "03. Bottom/_btDeleteFriend");
    Components.ObjectButtonConfirm = social::FindObject(root, "03. Bottom/_btConfirm");
    Components.ObjectButtonConfirmMini = social::FindObject(root, "03. Bottom/_btConfirmMini");
    Components.ObjectButtonBlockDialog = social::FindObject(root, "03. Bottom/_btBlockDialog");
    Components.TextureProfile = social::FindObject(root, "02. Contents/_spProfileFrame/_txProfile");
    Components.LableNick = social::FindHandle<engine::UILabel>(root, "02. Contents/_spProfileFrame/_lbNick");
    const std::string progress = kProgress;
    Components.LabelStageValue = social::FindHandle<engine::UILabel>(root, progress + "/_lbStage/_lbValue");
    Components.LabelStarValue = social::FindHandle<engine::UILabel>(root, progress + "/_spStar/_lbValue");
    Components.LabelAchievement =
        social::FindHandle<engine::UILabel>(root, progress + "/_lbAchievement/_lbValue");
    // The label paths are built from the member names of endPlayerBallType for the values 0 to 6,
    // so renaming a member there breaks the lookup here.
    for (int i = 0; i < 7; ++i)
        Components.LabelGemArray[static_cast<std::size_t>(i)] = social::FindHandle<engine::UILabel>(
            root, progress + "/_spGem/_spGem_" + std::string(MemberName(static_cast<endPlayerBallType>(i))) +
                      "/_lbValue");
    static constexpr const char* kGrades[] = {"ROOM_CLEAR_GRADE_BRONZE", "ROOM_CLEAR_GRADE_SILVER",
                                              "ROOM_CLEAR_GRADE_GOLD"};
    // The order bronze, silver, gold is shared with Coordinate, which writes trophy key "1" to
    // index 0, "2" to index 1 and "3" to index 2.
    for (int i = 0; i < 3; ++i) {
        auto& label = Components.ArrayLabelGradeCount[static_cast<std::size_t>(i)];
        label = social::FindHandle<engine::UILabel>(
            root, progress + "/_spWorldRank/_sp_" + kGrades[i] + "/_lbValue");
        social::SetText(label.Get(), "");
    }
    // The buttons start hidden, because which of them fit is known only after Coordinate has found
    // the player's relation.
    for (int i = 0; i < static_cast<int>(Btn::MAX_COUNT); ++i)
        social::Show(Button(static_cast<Btn>(i)), false);
}

// Maps a button type to its object; NONE and MAX_COUNT have none and give null.
engine::GameObject* MenuProfile::Button(endButtonType enType) const {
    switch (enType) {
        case Btn::CONFIRM:
            return Components.ObjectButtonConfirm.Get();
        case Btn::ADD_FRIEND:
            return Components.ObjectButtonAddFriend.Get();
        case Btn::DELETE_FRIEND:
            return Components.ObjectButtonDeleteFriend.Get();
        case Btn::BLOCK_DIALOG:
            return Components.ObjectButtonBlockDialog.Get();
        case Btn::CONFIRM_MINI:
            return Components.ObjectButtonConfirmMini.Get();
        default:
            return nullptr;
    }
}

bool MenuProfile::Coordinate(const JsonNode& jsNode) {
    // Replies are compared by their raw content, so a repeated reply costs no new layout and no
    // new portrait request. OnAfterInvisible drops the stored one, which lets the same reply pass
    // again after a hide.
    if (DataJsonNode && DataJsonNode->Raw() == jsNode.Raw()) return false;
    DataJsonNode = jsNode;
    std::string portrait = jsNode.GetString("Portrait", "");
    ID = jsNode.GetString("ID", "");
    Nick = jsNode.GetString("Nick", "");
    // The name on the left is the field and the one before the colons is the alias at the top,
    // since a name in front of "::" is looked up as a type or namespace. The reset matters because
    // the popup is reused: without it, a stranger would keep the relation of the player shown
    // before.
    FriendType = FriendType::NONE;
    IsMine = !ID.empty() && ID == Mine::GetID(true);
    Friend::srdFriend entry;
    // An entry in the friend list overrides the reply's nickname and sets the relation. The
    // portrait is replaced for an app friend alone; a game friend keeps the one from the reply.
    if (const Friend* friends = Friend::Existing(); friends && friends->TryGetFriendInfo(ID, entry)) {
        Nick = entry.Nick();
        FriendType = entry.Type;
        if (entry.Type == FriendType::APP_FRIEND) portrait = entry.ImageURL;
    }
    PortraitURL = portrait;
    CoordinateTextureByURL(Components.TextureProfile.Get(), portrait, true, false);
    social::SetText(Components.LableNick.Get(), Nick);
    social::SetText(Components.LabelStageValue.Get(), OrZero(jsNode, "Stage"));
    social::SetText(Components.LabelStarValue.Get(), OrZero(jsNode, "Star"));
    social::SetText(Components.LabelAchievement.Get(), OrZero(jsNode, "StarAchievement"));
    const JsonNode trophy = jsNode["Trophy"];
    // Trophy keys count from 1 while the labels count from 0. A node with "1" as 4 and "3" as 2
    // shows 4, 0 and 2.
    for (int i = 0; i < 3; ++i)
        social::SetText(Components.ArrayLabelGradeCount[static_cast<std::size_t>(i)].Get(),
                        OrZero(trophy, std::to_string(i + 1)));

    // A player absent from the list gets the add button, the own entry or an app friend the plain
    // confirm button, and a game friend the delete button together with the small confirm button.
    // Another relation, such as NO_ACCEPT_FRIEND, matches none of the three.
    const bool stranger = FriendType == FriendType::NONE;
    const bool confirm = FriendType == FriendType::MINE || FriendType == FriendType::APP_FRIEND;
    const bool gameFriend = FriendType == FriendType::GAME_FRIEND;
    social::Show(Button(Btn::ADD_FRIEND), stranger);
    social::Show(Button(Btn::CONFIRM), confirm);
    social::Show(Button(Btn::DELETE_FRIEND), gameFriend);
    social::Show(Button(Btn::CONFIRM_MINI), gameFriend);
    social::Show(Button(Btn::BLOCK_DIALOG), false);
    return true;
}

void MenuProfile::OnAfterInvisible() {
    Menu::OnAfterInvisible();
    DataJsonNode.reset();
    ID.clear();
    Nick.clear();
}

engine::Routine MenuProfile::OnClickFunc(engine::GameObject* goCaller) {
    // The button is recognised by the caller's tag, read as a member name of endButtonType. A tag
    // that matches none ends the routine before the click is logged.
    const auto button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    if (!button) co_return;
    switch (*button) {
        case Btn::CONFIRM:
        case Btn::CONFIRM_MINI:
            // Nothing else closes the popup but the back key; its confirm button must.
            SetActive(false, true);
            break;
        case Btn::ADD_FRIEND:
            // The click merely asks; the command is sent from the callback once the player agrees.
            OpenConfirmWindow(
                endConfirmType::FRIEND_INVITE_ASK, false,
                [this](bool answer, ConfirmTypes::endButtonType b) { return OnConfirmAddFriend(answer, b); });
            break;
        case Btn::DELETE_FRIEND:
            OpenConfirmWindow(endConfirmType::FRIEND_LEAVE, false,
                              [this](bool answer, ConfirmTypes::endButtonType b) {
                                  return OnConfirmDeleteFriend(answer, b);
                              });
            break;
        default:
            break;
    }
    social::LogClick("MenuProfile", goCaller);
}

ConfirmTypes::endConfirmReturnType MenuProfile::OnConfirmAddFriend(bool blAnswer,
                                                                   ConfirmTypes::endButtonType) {
    if (blAnswer) {
        // The command is sent before SetActive, since hiding leads to ID and Nick being cleared.
        // If no handler is set for it, nothing is sent and the popup still closes.
        if (const auto& send = SocialCommands::Main().SendGamerInvite) send(ID, Nick);
        SetActive(false, true);
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

// Works like OnConfirmAddFriend with the leave command: a refusal closes the dialog alone and
// leaves the profile open.
ConfirmTypes::endConfirmReturnType MenuProfile::OnConfirmDeleteFriend(bool blAnswer,
                                                                      ConfirmTypes::endButtonType) {
    if (blAnswer) {
        if (const auto& send = SocialCommands::Main().SendGamerLeave) send(ID, Nick);
        SetActive(false, true);
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

}  // namespace game
