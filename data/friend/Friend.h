#pragma once
// Friend holds the player's friends as the server reports them, plus the player's own entry,
// which the client makes from the player state when the friend list arrives (the server never
// sends it) so the ranking screens list the player among the friends. It ranks the entries by
// stars and stage, files them by stage for the world-map badges and by kind for the friend
// chooser, keeps the local times of stamina gifts and invitations per friend, answers the
// friend replies, keeps the stage leaderboard of the last stage asked for, places the picture
// badges of the player and the friends on the world map, and holds the entry points of the
// social platform, which is absent here (its calls do nothing, its result hooks never fire).
// A manager singleton that lives for the run. The badge objects belong to the lobby world
// screen; the friend list only refers to them weakly. Calls upward go through DataHooks.
// Use: Friend* friends = Friend::Instance(); friends->OnReceiveFriend(entry);
//      Friend::srdFriend first = friends->GetFriendInformationByOrderIndex(0);

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singleton.h"
#include "core/text/ConfirmTypes.h"
#include "core/values/EncryptInt.h"
#include "data/friend/FriendTypes.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "data/mine/MineTypes.h"
#include "data/record/cldRecordElement.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class CommWWWInstance;

class Friend : public Singleton<Friend>, public FriendTypes {
  public:
    // Seconds of engine time between two marked messages to one friend.
    static constexpr float MESSAGE_REST_TIME = 60;
    // Pixels a badge shifts for each badge already on its stage node (the badge applies it).
    static constexpr int OverlapInterval = 8;
    // The template of a world-map badge.
    static constexpr std::string_view PROFILE_PREFAB_NAME = "MenuItem_World_Stage_Profile";
    // The friend ranking screen offers a gift again after this many minutes, an invitation
    // after the second.
    static constexpr int CLOUD_GIFT_REST_MINUTES = 1440;
    static constexpr int INVITE_REST_MINUTES = 44640;

    // The badges: the player's own, and one per friend by player ID. Weak: the lobby world
    // screen owns the objects.
    struct cldComponent {
        engine::Handle<engine::GameObject> MineProfile;
        std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> MapProfile;
    };

    using FriendMap = std::map<std::string, srdFriend, std::less<>>;

    Friend() = default;
    void Awake() override;
    // The friend list when it exists; never makes one (the game may be shutting down).
    [[nodiscard]] static Friend* Existing() { return IsUsable() ? Instance() : nullptr; }

    // ---- queries; records come back as copies, an unknown ID gives the all-zero record ----
    [[nodiscard]] int GetTotalFriendCount() const { return static_cast<int>(MapFriend.size()); }
    // Every entry by ID, in ID order (the login command lists the app friends from it).
    [[nodiscard]] const FriendMap& GetMapFriend() const { return MapFriend; }
    [[nodiscard]] int GetFriendCountByType(endFriendType enFriendType) const;
    [[nodiscard]] srdFriend GetFriendInfo(std::string_view stID) const;
    bool TryGetFriendInfo(std::string_view stID, srdFriend& osrFriendInfo) const;
    // The cut nickname; the language text of "Text_Friend_00" for an unknown ID.
    [[nodiscard]] std::string GetFriendNick(std::string_view stID) const;
    bool TryGetFriendNick(std::string_view stID, std::string& ostNick) const;
    [[nodiscard]] std::string GetImageURL(std::string_view stID) const;
    [[nodiscard]] std::string GetFriendIamgeURL(std::string_view stID) const { return GetImageURL(stID); }
    [[nodiscard]] endFriendType GetFriendType(std::string_view stID) const;
    [[nodiscard]] bool IsMessageReceivable(std::string_view stID) const;
    [[nodiscard]] srdFriend GetFriendInformationByOrderIndex(int itOrderIndex) const;
    // The IDs standing on the stage in ID order, or none.
    [[nodiscard]] const std::vector<std::string>* GetFriendInformationByStageIndex(int itStgeIndex) const;
    [[nodiscard]] srdFriend GetFriendInformationByFriendType(endFriendType enFriendType,
                                                             int itOrderIndex) const;
    // Minutes since the last gift or invitation to the friend (the whole minute count when none).
    [[nodiscard]] static int GetElapsedCloudGiftTime(std::string_view stID);
    [[nodiscard]] static int GetElapsedInviteTime(std::string_view stID);
    // Whether the last gift to the friend was before today.
    [[nodiscard]] static bool IsEnableSendCloudMessage(std::string_view stID);

    // ---- changes ----
    // Creates (GAME_FRIEND only) or updates one entry; a negative stage or star keeps the stored
    // one, an APP_FRIEND or GAME_FRIEND update with no stage removes the entry.
    void UpdateFriendInfo(endFriendType enFriendType, const std::string& stID, bool blWithSort, int itStage,
                          int itStar, std::string_view stNick, std::string_view stPortrait);
    void DeleteFriendInfo(std::string_view stID, bool blWithSort);
    void UpdateFriendNick(std::string_view stID, std::string_view stNick);
    void UpdateFriendRank(std::string_view stID, int itRank);
    bool RegisterFriend(const srdFriend& srFriend);
    // The player's own entry made (or refreshed) from the player state: kind MINE under the
    // setting "USER_ID" (the key the player replies update it by), the player's nickname,
    // stage and stars, no picture; the player is no target of gifts. Nothing before login.
    void RegisterMineFriend();
    // Empties the table and its indexes and forgets the own badge (the game's start-up).
    void Initialize();
    // Empty the table only (the quick and the social-platform logins).
    void InitializeDemoFriend() { MapFriend.clear(); }
    void InitializeKakaoFriend() { MapFriend.clear(); }
    static void MarkElapsedCloudGiftTime(std::string_view stID);
    static void MarkElapsedInviteTime(std::string_view stID);
    static void MarkElapsedCloudGiftDay(std::string_view stID);
    // False while less than MESSAGE_REST_TIME has passed since the last marked message to the
    // ID; otherwise marks now and gives true.
    bool MarkMessageTime(std::string_view stUserID);
    // The index rebuilds: ranking order and ranks, stage lists, kind lists.
    void InitializeMapRankFriend();
    void InitializeMapStageFriend();
    void InitializeMapRankByType();

    // ---- replies ----
    // PLAYER_MY_FRIEND: one member per friend, named by its ID.
    void OnReceiveFriend(const JsonNode& jsData);
    // FRIEND_ACTION ("Action", "ParamInt", "ParamStr").
    void OnReceiveAction(end_COMMAND_STOC_FRIEND_ACTION enAction, int itParamInt,
                         std::string_view stParamStr);
    // FRIEND_CLOUD: a gift that went through starts the friend's gift cooldown.
    void OnSentCloud(const JsonNode& jsData);
    // FRIEND_INVITE.
    void OnSentInvite(const JsonNode& jsData);

    // ---- other entry points ----
    void RequestPlayerInfo(std::string_view stPlayerID);
    // The answer to the friend-request dialog the mailbox opened for a post.
    ConfirmTypes::endConfirmReturnType OnConfirmFriendInvite(bool blAnswer,
                                                             ConfirmTypes::endButtonType enButton,
                                                             const MineTypes::srdFriendInviteParam& srParam);
    // The answer to the account-removed dialog: the app quits.
    ConfirmTypes::endConfirmReturnType OnSecession(bool blAnswer, ConfirmTypes::endButtonType enButton);
    // Finished web requests; `vaResult` is the response body.
    engine::Routine OnWebSuccess_Emoticon(const CommWWWInstance* vaWebObject, std::string vaResult,
                                          std::any vaParam);
    engine::Routine OnWebSuccess_PlayerInfo(const CommWWWInstance* vaWebObject, std::string vaResult,
                                            std::any vaParam);

    // ---- stage leaderboard ----
    // Sends ROOM_RECORD unless the stage is the one last asked for; a request that fails may be
    // made again for the same stage. False when nothing was sent.
    bool RequestRecord(EncryptInt eitStageIndex, DataHooks::TransferCallBack cbTransferEvent,
                       DataHooks::FailureCallBack cbFailureEvent);
    // The ROOM_RECORD entry (a missing node for none); the rows are rebuilt from it.
    void SetLastLeaderBoardData(JsonNode jsData);
    [[nodiscard]] const JsonNode& LastLeaderBoardData() const { return Data_LastLeaderBoardData; }
    // The row at that index, or none.
    [[nodiscard]] cldRecordElement* GetRecordElement(int itIndex);
    void MarkBoastStatus(int itIndex);
    [[nodiscard]] int Record_Count() const { return Data_Record_Count; }
    [[nodiscard]] int Record_Stage_Index() const { return Data_Record_Stage_Index; }
    [[nodiscard]] int Record_Mine_Index() const { return Data_Record_Mine_Index; }
    [[nodiscard]] int Record_Mine_Rank() const { return Data_Record_Mine_Rank; }
    [[nodiscard]] EncryptInt LastStageIndex() const { return Data_LastStageIndex; }

    // ---- world-map badges ----
    void CoordinateMineProfile(int itStageIndex, int itToStageIndex, bool blIsLockWorld);
    // False (nothing placed) for the player's own ID or when no badge can be made.
    bool CoordinateProfile(std::string_view stID, int itStageIndex, int itOverlapCount);
    // The friend's badge, made when missing; always hidden. None without the lobby world screen.
    engine::GameObject* GetStageProfile(std::string_view stID);
    void RemoveProfile(std::string_view stID);
    void SetProfileStageIndex(int stageIndex);
    [[nodiscard]] engine::GameObject* GetMineProfilePrefab() const { return Components.MineProfile.Get(); }
    static void DestroyProfile();

    // ---- social platform: operations (empty here) ----
    void KakaoLogout() {}
    void KakaoSecession() {}
    void KakaoInvite(std::string_view /*stFriendID*/, int /*itFriendSlot*/) {}
    void KakaoToggleAlertUpdate() {}
    void KakaoToggleAlert() {}
    void KakaoSendGift(std::string_view /*stUserID*/, std::string_view /*stProductName*/) {}
    void KakaoSendEmoticon() {}
    void KakaoSendCloud(std::string_view /*stTargetUserID*/) {}
    bool KakaoRequestTheme(std::string_view /*stUserID*/, int /*itWorldIndex*/) { return true; }
    bool KakaoSendBoast(int /*enType*/, std::string_view /*stFriendID*/,
                        const CompleteDelegate& /*vaFuncComplete*/) {
        return true;
    }

    // ---- social platform: result hooks ----
    void OnKakaoLoginComplete() {}
    void OnKakaoLogoutComplete();
    void OnKakaoLogoutError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoUnregisterComplete();
    void OnKakaoUnregisterError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoBlockMessageComplete();
    void OnKakaoBlockMessageError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoInviteMessageComplete();
    void OnKakaoInviteMessageError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoBoastComplete();
    void OnKakaoBoastError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoRequestThemeComplete();
    void OnKakaoRequestThemeError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoCloudMessageComplete();
    void OnKakaoCloudMessageError(std::string_view stStatus, std::string_view stMessage);
    void OnKakaoToggleAlertUpdateComplete() {}
    void OnPostStoryComplete();
    void OnPostStoryError(std::string_view /*stStatus*/, std::string_view /*stMessage*/) {}
    void OnPostStoryComplete_Boasting_Stage_Take_All_Star();
    // The text shown for a social-platform status code.
    [[nodiscard]] static std::string GetKakaoErrorMessage(int itCode);

    static void ResetForTests() { Singleton<Friend>::ResetForTests(); }

    // ---- badge and social-platform state ----
    cldComponent Components;
    int MineStageIndex = -1;
    std::string MineID;
    CompleteDelegate CallbackKakaoBoastComplete;
    srdLastRequestionInfo LastRequestionInfo;

  private:
    [[nodiscard]] const srdFriend* Find(std::string_view stID) const;
    void RebuildIndexes();
    // Redraws one row of the friend ranking screen when the index lies within its rows.
    static void RefreshManagementSlot(int itSlotIndex);
    // A failed ROOM_RECORD for the stage lets the same stage be asked again.
    void ForgetRecordRequest(int itStageIndex);
    // A new badge under the lobby world screen, initialised; none without the screen.
    static engine::GameObject* CloneProfile(bool blIsMine);

    FriendMap MapFriend;
    std::map<int, std::string> MapFriendByOrder;
    std::map<int, std::vector<std::string>> MapFriendByStage;
    std::map<endFriendType, std::vector<std::string>> MapFriendByType;
    std::map<std::string, double, std::less<>> MapLastMessageTime;

    EncryptInt Data_LastStageIndex = 0;
    JsonNode Data_LastLeaderBoardData;
    std::optional<std::vector<cldRecordElement>> Data_Array_RecordElement;
    int Data_Record_Count = 0;
    int Data_Record_Stage_Index = 0;
    int Data_Record_Mine_Index = -1;
    int Data_Record_Mine_Rank = -1;
};

}  // namespace game
