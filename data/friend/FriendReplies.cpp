// Friend: the friend replies of the server, the friend-request and account-removed answers, the
// profile request and the finished web requests.
#include <algorithm>

#include "core/app/Main.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/json/JsonRecord.h"
#include "data/mine/Mine.h"
#include "engine/app/Application.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The recommender chooser opens only for a player with at least this many app friends.
constexpr int MIN_APP_FRIENDS_FOR_REBATE = 4;

}  // namespace

// Each member's key is a friend ID and its value that friend's data. A bad entry is skipped with a
// warning and the others are still applied. A null reply changes nothing, while an empty object
// still runs the steps after the loop.
void Friend::OnReceiveFriend(const JsonNode& jsData) {
    if (jsData.IsNull()) {
        Debug::Log("[안내] OnReceiveFriend Is Null");
        return;
    }
    for (const JsonNode::Member& member : jsData.Members()) {
        const JsonNode& data = member.Value;
        if (!data.Has("Type") || !data.Has("Stage") || !data.Has("Star")) {
            Debug::LogWarning(TextFormat::Format(
                "[경고] 친구 정보에 Type, Stage, Star 중 빠진 값이 있어 건너뜀 (ID : {0})", {member.Key}));
            continue;
        }
        // A stage that is not a number must not read as 0, which would remove the friend.
        JsonRecord record(data);
        const int type = record.Int("Type");
        const int stage = record.Int("Stage");
        const int star = record.Int("Star");
        const std::string nick = record.String("Nick");
        const std::string portrait = record.String("Portrait");
        if (!record.Ok()) {
            Debug::LogWarning(TextFormat::Format("[경고] 친구 정보를 읽을 수 없어 건너뜀 (ID : {0}, {1})",
                                                 {member.Key, record.Failure()}));
            continue;
        }
        UpdateFriendInfo(static_cast<endFriendType>(type), member.Key, false, stage, star, nick, portrait);
    }
    // The player's entry is registered before the rebuild because the indexes are built from
    // MapFriend. One rebuild after the loop serves all the entries, as each rebuild sorts the
    // whole table.
    RegisterMineFriend();
    RebuildIndexes();
    // The update flags are raised last, when the table and its indexes already agree. Without a
    // Mine object there is nothing to flag, and none is created for it.
    if (Mine* mine = Mine::Existing()) {
        mine->Information.IsNeedUpdateWorldStageProfile = true;
        mine->Information.IsNeedUpdateFriendInformation = true;
    }
}

// Acts on the action kind alone; the number and text that come with it are not used.
void Friend::OnReceiveAction(end_COMMAND_STOC_FRIEND_ACTION enAction, int /*itParamInt*/,
                             std::string_view /*stParamStr*/) {
    switch (enAction) {
        case end_COMMAND_STOC_FRIEND_ACTION::ACTION_STOC_FRIEND_ACTION_REQUEST_REBATE_ID:
            // With 3 app friends the hook is called at once and no chooser is requested; with 4
            // the flag is set instead.
            if (GetFriendCountByType(endFriendType::APP_FRIEND) < MIN_APP_FRIENDS_FOR_REBATE) {
                if (DataHooks::Main().Func_COMMAND_CTOS_FRIEND_REBATD_ID)
                    DataHooks::Main().Func_COMMAND_CTOS_FRIEND_REBATD_ID("");
            } else {
                Main::SetFlag(Main::REQUESTED_REBATEID);
            }
            break;
        case end_COMMAND_STOC_FRIEND_ACTION::ACTION_STOC_FRIEND_ACTION_GET_EMOTICON:
            KakaoSendEmoticon();
            break;
        case end_COMMAND_STOC_FRIEND_ACTION::ACTION_STOC_FRIEND_ACTION_REVIEW:
            Main::SetFlag(Main::REQUESTED_REWARD);
            break;
        // Known actions that need no work here, listed so that they do not reach the warning
        // below.
        case end_COMMAND_STOC_FRIEND_ACTION::ACTION_STOC_FRIEND_ACTION_REVIEW_CANCEL:
        case end_COMMAND_STOC_FRIEND_ACTION::ACTION_STOC_FRIEND_ACTION_FRIEND_REFRESH:
        case end_COMMAND_STOC_FRIEND_ACTION::ACTION_STOC_FRIEND_ACTION_FRIEND_DELETE:
            break;
        // The value comes from the server as a number, so it may name no member of the enum.
        default:
            Debug::LogWarning(TextFormat::Format("[경고] 알 수 없는 친구 동작이라 무시함 (Action : {0})",
                                                 {static_cast<int>(enAction)}));
            break;
    }
}

// With 10 rows, slots 0 to 9 are redrawn. The -1 that OnSentCloud and OnSentInvite use for a
// missing FriendSlot is refused with a warning, and without a count hook every slot is refused
// because the count is 0.
void Friend::RefreshManagementSlot(int itSlotIndex) {
    const DataHooks& hooks = DataHooks::Main();
    if (!hooks.FriendManagementRefresh_Slot) return;
    // The server echoes the row index the click sent; any other value must not index the rows.
    const int count = hooks.FriendManagementSlotCount ? hooks.FriendManagementSlotCount() : 0;
    if (itSlotIndex < 0 || itSlotIndex >= count) {
        Debug::LogWarning(TextFormat::Format(
            "[경고] 친구 목록 행 번호가 범위 밖이라 다시 그리지 않음 (Slot : {0}, Count : {1})",
            {itSlotIndex, count}));
        return;
    }
    hooks.FriendManagementRefresh_Slot(itSlotIndex);
}

// Handles the server's answer to a cloud gift: the Kakao message, the gift marks, then the row on
// screen.
void Friend::OnSentCloud(const JsonNode& jsData) {
    const std::string id = jsData.GetString("FriendID", "");
    // A type name that cannot be parsed leaves the optional empty, which never equals APP_FRIEND.
    // That skips only the Kakao message; the gift marks do not depend on the type.
    const std::optional<endFriendType> type = ParseMember<endFriendType>(jsData.GetString("FriendType", ""));
    const int slot = jsData.GetInt("FriendSlot", -1);
    const bool success = jsData.GetBool("Success", false);

    if (type == endFriendType::APP_FRIEND && success &&
        Mine::GetPlatformType() == endPlatformType::PLATFORM_TYPE_KAKAO)
        KakaoSendCloud(id);
    // A refused gift reached nobody: the player may try again rather than wait a day.
    if (success) {
        MarkElapsedCloudGiftTime(id);
        MarkElapsedCloudGiftDay(id);
    }
    // Redrawn after the marks are set, so the row is drawn from the new gift times. It is redrawn
    // for a refused gift too.
    RefreshManagementSlot(slot);
    Debug::Log(TextFormat::Format("[안내] 구름 송신 (ID : {0}, Success : {1})", {id, TrueFalse(success)}));
}

// Unlike a cloud gift, an invitation is marked with its time whatever Success says; the flag only
// goes to the log.
void Friend::OnSentInvite(const JsonNode& jsData) {
    const std::string id = jsData.GetString("FriendID", "");
    const int slot = jsData.GetInt("FriendSlot", -1);
    const bool success = jsData.GetBool("Success", false);
    MarkElapsedInviteTime(id);
    RefreshManagementSlot(slot);
    Debug::Log(TextFormat::Format("[안내] 초대 송신 (ID : {0}, Success : {1})", {id, TrueFalse(success)}));
}

// Without the hook the request is dropped without a log line.
void Friend::RequestPlayerInfo(std::string_view stPlayerID) {
    if (DataHooks::Main().Func_COMMAND_CTOS_FRIEND_INFO)
        DataHooks::Main().Func_COMMAND_CTOS_FRIEND_INFO(std::string(stPlayerID));
}

// The answer and the button are judged separately: a true answer sends the acceptance with the
// sender and post index, while ReadPost is called only for the NO button. Closing the dialog any
// other way without a true answer does neither, so the post is left as it was.
ConfirmTypes::endConfirmReturnType Friend::OnConfirmFriendInvite(
    bool blAnswer, ConfirmTypes::endButtonType enButton, const MineTypes::srdFriendInviteParam& srParam) {
    if (blAnswer && DataHooks::Main().Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT)
        DataHooks::Main().Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT(srParam.SenderID, srParam.Param,
                                                                srParam.PostIndex);
    if (enButton == ConfirmTypes::endButtonType::NO) {
        if (Mine* mine = Mine::Existing()) mine->ReadPost(srParam.PostIndex);
    }
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

// Both arguments are ignored: whichever button closes the dialog, the application quits.
ConfirmTypes::endConfirmReturnType Friend::OnSecession(bool /*blAnswer*/,
                                                       ConfirmTypes::endButtonType /*enButton*/) {
    engine::Application::Main().Quit();
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

engine::Routine Friend::OnWebSuccess_Emoticon(const CommWWWInstance* /*vaWebObject*/, std::string vaResult,
                                              std::any /*vaParam*/) {
    // Carriage returns are removed first, because "SUCCESS\r" would fail the exact, case-sensitive
    // comparison below.
    vaResult.erase(std::remove(vaResult.begin(), vaResult.end(), '\r'), vaResult.end());
    if (vaResult == "SUCCESS" && DataHooks::Main().Func_COMMAND_CTOS_FRIEND_GET_EMOTICON)
        DataHooks::Main().Func_COMMAND_CTOS_FRIEND_GET_EMOTICON();
    co_return;
}

// The result is not used. The lone co_return is what makes the body a coroutine, so it still hands
// back a valid routine.
engine::Routine Friend::OnWebSuccess_PlayerInfo(const CommWWWInstance* /*vaWebObject*/,
                                                std::string /*vaResult*/, std::any /*vaParam*/) {
    co_return;
}

}  // namespace game
