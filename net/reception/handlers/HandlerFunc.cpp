// Reply handlers: the function entries (attendance, coupons, nickname, mailbox, world rank,
// review, chat).
#include <vector>

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "menus/base/Menu.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using C = endSTOCCommand;

}  // namespace

// Carries function replies to the player state in Mine and Friend, to a dialog or to a menu hook,
// once their fields have read. Attendance splits by scene: in the lobby the book opens at once,
// elsewhere a flag on Main keeps the request for later. The mailbox replies build on each other: a
// list reply fills Mine, and a take reply with Delete set removes posts and then refreshes the
// list. Dialogs are opened over whichever menu is highest at that moment.
void Reception::Func_COMMAND_STOC_FUNC_ATTENDANCE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_ATTENDANCE, jsData);
    entry.RequireObject();
    const int count = entry.Int("AttendanceCount");
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine != nullptr) mine->Information.AttendanceCount = count;
    Debug::Log(TextFormat::Format("[안내] 출석부 띄우기 (AttendanceCount : {0})", {count}));
    // The present type is tested first, so the lobby scene is asked for only while the lobby is
    // up; null selects the flag path below.
    Scene* lobby = Scene::GetPresentSceneType() == endSceneType::LOBBY
                       ? Scene::GetPresentScene(ReplyTargets::kSceneLobby)
                       : nullptr;
    if (lobby != nullptr)
        ScreenHooks::Main().MenuLobbyWorld_RepeatActiveMenuAttendanceBook(*lobby);
    else
        Main::SetFlag(Main::REQUESTED_ATTENDANCE);  // the lobby opens the book when it starts
    // The achievement point is added on both paths, whether the book opens now or later.
    if (mine != nullptr) mine->AddAchievementPoint(endAchievementType::PLAY_ATTENDANCE, "");
}

void Reception::Func_COMMAND_STOC_FUNC_ATTENDANCE_CLAIM(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_ATTENDANCE_CLAIM, jsData);
    entry.RequireObject();
    const int extraBonus = entry.Int("ExtraBonus");
    if (!entry.Valid()) return;
    // The book is hidden before the highest menu is looked up, so the dialog is not meant for a
    // menu that is going away.
    ReplyTargets::HideMenu("MenuAttendanceBook");
    // Only 1 shows the dialog; 0 or 2 just closes the book.
    if (extraBonus == 1)
        ReplyTargets::ShowDialog(ReplyTargets::HighestMenu(), endConfirmType::DIALOG_ATTENDANCE_CLAIMED);
}

// The reply is accepted with no effect here.
void Reception::Func_COMMAND_STOC_FUNC_CHAT_LIST(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_FUNC_COUPON(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_COUPON, jsData);
    entry.RequireObject();
    const std::string result = entry.Text("Return");
    if (!entry.Valid() || !ReplyTargets::IsPresentType(entry, endSceneType::LOBBY)) return;
    // The error dialog is the start value, so a text outside the three known results, an empty one
    // included, ends there.
    endConfirmType dialog = endConfirmType::COUPON_ERROR;
    if (result == "SUCCESS")
        dialog = endConfirmType::COUPON_SUCCESS;
    else if (result == "USED")
        dialog = endConfirmType::COUPON_USED;
    else if (result == "ALREADY")
        dialog = endConfirmType::COUPON_ALREADY;
    ReplyTargets::ShowDialog(ReplyTargets::HighestMenu(), dialog);
}

void Reception::Func_COMMAND_STOC_FUNC_NICK(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_NICK, jsData);
    entry.RequireObject();
    const std::string nick = entry.Text("Nick");
    if (!entry.Valid()) return;
    // Friend gets the nickname as sent, even when it is empty; the saved nickname below is left
    // alone in that case.
    if (Friend* friends = Friend::Instance()) friends->UpdateFriendNick(Mine::GetID(true), nick);
    if (Mine* mine = Mine::Instance()) {
        // The nickname is kept once the server has accepted it, in the form it stored.
        if (!nick.empty()) mine->SaveCustomNick(nick);
        // The friend information is marked as due for an update whether or not a nickname was
        // saved.
        mine->Information.IsNeedUpdateFriendInformation = true;
    }
    // The name dialog left the screen blocked for this answer, and no menu opens after it: the
    // screen under it takes clicks again and its player panel shows the new name.
    Menu::CoordinateClickPreventionPanelDepth();
    // The hook may be unset, so it is tested before the call.
    if (const auto& changed = DataHooks::Main().OnChangeAchievement) changed();
}

void Reception::Func_COMMAND_STOC_FUNC_POST_LIST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_POST_LIST, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Mine* mine = Mine::Instance()) mine->ParsePostList(entry.Node());
}

void Reception::Func_COMMAND_STOC_FUNC_POST_TAKE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_POST_TAKE, jsData);
    entry.RequireObject();
    const bool remove = entry.Bool("Delete");
    const std::int64_t postIndex = entry.Int64("PostIndex");
    // Without Delete the post stays in the list and no refresh is made.
    if (!entry.Valid() || !remove) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    // The delete comes before the refresh, so the refresh works on a list without the post.
    mine->DeletePost(postIndex);
    mine->RefreshPostList();
}

void Reception::Func_COMMAND_STOC_FUNC_POST_TAKE_ALL(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_POST_TAKE_ALL, jsData);
    entry.RequireObject();
    const bool remove = entry.Bool("Delete");
    std::vector<std::int64_t> posts;
    // Every index is read before any post is deleted: with 5, 6 and one unreadable value the entry
    // is not valid, and 5 and 6 stay too.
    for (const JsonNode& post : entry.Array("PostIndex").Children()) posts.push_back(entry.Int64Of(post));
    if (!entry.Valid() || !remove) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    for (std::int64_t post : posts) mine->DeletePost(post);
    // One refresh after the loop serves all the deleted posts.
    mine->RefreshPostList();
}

void Reception::Func_COMMAND_STOC_FUNC_WORLD_RANK(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_WORLD_RANK, jsData);
    if (!entry.RequireObject().Valid()) return;
    ScreenHooks::Main().MenuWorldRankReward_Show(ReplyTargets::HighestMenu(), entry.Node());
}

void Reception::Func_COMMAND_STOC_FUNC_REVIEW(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FUNC_REVIEW, jsData);
    entry.RequireObject();
    const int answer = entry.Int("Answer");
    if (!entry.Valid()) return;
    // An Answer other than 1 ends without a dialog.
    if (answer == 1)
        ReplyTargets::ShowDialog(ReplyTargets::HighestMenu(), endConfirmType::DIALOG_GAME_THANK_TO_REVIEW);
}

}  // namespace game
