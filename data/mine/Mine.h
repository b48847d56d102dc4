#pragma once
// Mine is the player state: currencies and stamina, progress and stage records, achievements
// and their local cache, magic balls, cards with their equip slots and sorted views, items, the
// boosters bought for the stage, the mailbox, the world list, and the seat and board of the
// game being played. The server owns every value; Mine stores what
// the replies carry, derives the stamina shown between replies, counts achievement progress
// locally and forwards item and card use and swipes to the attached board. A manager singleton that lives
// for the run; the seat and board it points at belong to the room scene, which detaches them
// (ResetRoomInformation) before it goes. Calls upward go through DataHooks.
// Use: Mine* mine = Mine::Instance(); mine->OnReceivePlayerStatus(reply); mine->CalculateClouds();

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/GameBoardTurnTypes.h"
#include "board/seat/Controller.h"
#include "core/app/Singleton.h"
#include "core/values/EncryptFloat.h"
#include "data/card/CardEnums.h"
#include "data/card/MineCardTypes.h"
#include "data/card/cldCardSortCondition.h"
#include "data/json/JsonNode.h"
#include "data/mine/MineTypes.h"
#include "engine/json/Json.h"
#include "engine/routines/Routine.h"

namespace game {

class GameBoard;
class GameSeat;

class Mine : public Singleton<Mine>, public MineTypes, public MineCardTypes {
  public:
    static constexpr int EquipSlotCount = 3;
    // Widest nickname shown, in cells (a character above U+2FFF takes two).
    static constexpr int NICK_CELLS = 14;
    // More levels than any definition has; a larger count from a bad reply is cut to it.
    static constexpr int MAX_ACHIEVEMENT_LEVELS = 100;
    // The friend list's kind of the player's own entry.
    static constexpr int FRIEND_TYPE_MINE = 0;

    // The preference-store key of the highest card index already shown to the player.
    static constexpr std::string_view CARD_LAST_OUTPUT_INDEX_KEY = "Card_LastOutputIndex";

    Mine();
    void Awake() override;
    // After the frame's other work: the lobby's count of finished magic balls.
    void LateUpdate() override { UpdateBallMakeCount(); }
    // The player state when it exists; never makes one (the game may be shutting down).
    [[nodiscard]] static Mine* Existing() { return IsUsable() ? Instance() : nullptr; }

    // ---- identity (the login settings of the app root) ----
    [[nodiscard]] static std::string GetID(bool blDecrypt);
    [[nodiscard]] static std::string GetNick(bool blDecrypt);
    [[nodiscard]] static std::string GetPhoneNumber(bool /*blDecrypt*/) { return {}; }
    [[nodiscard]] static std::string GetDeviceCloudID();
    [[nodiscard]] static endPlatformType GetPlatformType();
    static void SetPlatformType(endPlatformType enType);
    [[nodiscard]] bool IsMineID(std::string_view stID) const { return stID == GetID(true); }
    [[nodiscard]] std::string LoadCustomNick() const;
    void SaveCustomNick(std::string_view stNick);

    // ---- plain queries (the one instance; neutral values once it is gone) ----
    [[nodiscard]] static int GetSeatIndex();
    [[nodiscard]] static int GetStar();
    [[nodiscard]] static int GetLevel();
    [[nodiscard]] static int GetPoint();
    [[nodiscard]] static int GetWeeklyScore();
    [[nodiscard]] static float GetWeeklyRank();
    [[nodiscard]] static int GetHighScore();
    [[nodiscard]] static int GetHighStage();
    [[nodiscard]] static int GetUpgradeCloud();
    [[nodiscard]] static int GetUpgradeBall();
    [[nodiscard]] int GetMyLastRank() const { return LastMyRank; }
    void SetMyLastRank(int itMyRank) { LastMyRank = itMyRank; }
    void ClearRankTable() { RankTable.clear(); }
    [[nodiscard]] int BallMakeCount() const { return DataBallMakeCount; }
    [[nodiscard]] int EnableRequestRewardCount() const { return DataEnableRequestRewardCount; }
    [[nodiscard]] bool IsAdsRemovePurchased() const { return Property.IsAdsRemoved; }

    // ---- stage records ----
    // The stage's result; a stage never played reads 0 stars and grade NONE.
    [[nodiscard]] srdStageRecord GetClearRecord(int itStageIndex) const;
    bool TryGetClearRecord(int itStageIndex, srdStageRecord& osrRecord) const;

    // ---- replies ----
    void OnReceivePlayerInfo(const JsonNode& jsData);
    void OnReceivePlayerStatus(const JsonNode& jsData);
    // The room-open reply (a routine without waits: its body runs in its first step).
    engine::Routine OnRequestRoom(JsonNode jsData);
    void ApplyRoomOpen(const JsonNode& jsData);
    // The stage data of the game being played (clear type, limit, tries), then the board's own.
    void OnReceiveStage(const JsonNode& jsData);
    void OnReceiveStage(const engine::OrderedJson& jsData) { OnReceiveStage(JsonNode(jsData, "GAME_STAGE")); }

    // ---- stamina ----
    // Refreshes the printed stamina from the server clock; screens call it before reading them.
    void CalculateClouds();

    // ---- the room seat and the board ----
    // The room became active: binds the seat at Room.SeatIndex and its board.
    engine::Routine OnEnterRoom(std::vector<GameSeat*> arraySeat);
    void BindSeat(const std::vector<GameSeat*>& arraySeat);
    void ResetRoomInformation();
    [[nodiscard]] bool IsBoardState(endBoardState enState) const;
    void OnInitializeSeat() {}
    void OnPressGameBoard(const Controller::srdLastPress& /*srPressInfo*/) {}
    void OnDragGameBoard(const Controller::srdLastDrag& /*srDragInfo*/) {}
    void OnTurnGameBoard(const Controller::srdLastTurn& srTurnInfo);
    engine::Routine OnServerGameState(end_COMMAND_STOC_GAME_STATE enState, int itParam);

    // ---- achievements ----
    void ParseAchievementList(const JsonNode& jsData);
    void ParseTodayAchievementList(const JsonNode& jsData);
    void ParseAchievementElement(const JsonNode& jsData);
    [[nodiscard]] srdAchievementElement* GetAchievementElement(endAchievementType enType,
                                                               std::string_view stTarget);
    [[nodiscard]] const srdAchievementElement* GetAchievementElement(endAchievementType enType,
                                                                     std::string_view stTarget) const;
    [[nodiscard]] bool IsActiveAchievement(const srdAchievementElement& rsrAchivement) const;
    [[nodiscard]] bool IsTodayAchievement(int itIndex) const;
    [[nodiscard]] bool IsClaimableAchievement(const srdAchievementElement& rsrAchivement) const;
    [[nodiscard]] EncryptInt GetCachedAchievementPoint(const srdAchievementElement& srAchievement) const;
    // Counts progress locally; an absent point counts as 1. Callers pass blRegisterNow false.
    void AddAchievementPoint(endAchievementType enType, std::string_view stTarget,
                             std::optional<EncryptInt> eitPoint = std::nullopt, bool blRegisterNow = false);
    // Sets progress; the cached count never drops.
    void SetAchievementPoint(endAchievementType enType, std::string_view stTarget,
                             std::optional<EncryptInt> eitPoint = std::nullopt, bool blRegisterNow = false);
    void UpdateCachedAchievementPoint(endAchievementType enType, std::string_view stTarget,
                                      EncryptInt eitPoint);
    void DeleteCachedAchievementPoint(std::string_view stKey, int itPoint);
    [[nodiscard]] engine::OrderedJson LoadAchievementRecord() const;
    void SaveAchievementRecord(engine::OrderedJson jsData);
    // A copy of the cache, or none when it is empty.
    [[nodiscard]] std::optional<engine::OrderedJson> GetAchievementCache() const;
    void RegisterAchievementPoint();
    void SortAchievementOrder();
    void UpdateEnableRequestAchievementCount();
    [[nodiscard]] const srdAchievementElement* GetAchievementByOrderIndex(int itOrderIndex) const;
    [[nodiscard]] int CountAchievement() const { return static_cast<int>(AchievementTable.size()); }
    // Test fill: 20 random entries. Tests only; no screen calls it, so real lists are never
    // replaced by it.
    void MakeVirtualAchievementList();

    // ---- magic balls ----
    // Replaces the colour's record; a known colour whose level changed shows the reward popup.
    void SetBall(endPlayerBallType enBallType, int itLevel, std::int64_t ilUpgradeTime,
                 std::int64_t ilUpgradeTotalTime, std::int64_t ilUpgradeDuration, int itUpgradeNeedCoin,
                 int itUpgradeNeedDiamond, int itMaxLevel, int itUsedStar);
    [[nodiscard]] const cldBall* GetBall(endPlayerBallType enBallType) const;
    [[nodiscard]] EncryptInt GetBallLevel(endPlayerBallType enBallType) const;
    [[nodiscard]] EncryptInt GetBallMaxLevel(endPlayerBallType enBallType) const;
    // The colour's strength on the board: its ability per level times its level.
    [[nodiscard]] EncryptFloat GetBallAbility(endPlayerBallType enBallType) const;
    [[nodiscard]] std::string GetBallName(endPlayerBallType enBallType) const;
    [[nodiscard]] std::string GetBallAbilityDesc(endPlayerBallType enBallType) const;
    [[nodiscard]] std::string GetBallDesc(endPlayerBallType enBallType) const;
    // Diamonds to finish the colour's running upgrade now; 0 without a record.
    [[nodiscard]] int GetBallUpgradeDiamond(endPlayerBallType enBallType) const;
    // In the lobby: counts the balls whose upgrade has finished and waits to be collected.
    void UpdateBallMakeCount();

    // ---- card tables and cards ----
    void ParseCardDefinition(const JsonNode& jsData);
    // The PLAYER_MY_CARD reply: the card list, its limits, the views and the equip slots.
    void ParseMineCard(const JsonNode& rvaData);
    // One card of that reply; false (logged) when it cannot be read, and it is left out.
    bool ParseCardElement(int itIndex, const JsonNode& jsElement);
    // The CARD_EQUIPMENT reply.
    void ParseCardEquip(const JsonNode& jsElement);
    // Rebuilds the four views; nothing before the first player information.
    void SortCardOrder();
    // False (and a zeroed card) for index 0 or a card the player does not own.
    bool GetCardInformation(int itCardIndex, cldCardElement& oclCardElement) const;
    // The card at a display position of a view, read from the end when not ascending.
    bool GetCardInformationByOrder(endCardSortType enSortType, int itOrderIndex,
                                   cldCardElement& oclCardElement, bool blIsAscending) const;
    [[nodiscard]] int CardCount() const { return static_cast<int>(CardTable.size()); }
    [[nodiscard]] int CardTotalMax() const { return Data_CardTotalMax; }
    [[nodiscard]] int CardDepotMax() const { return Data_CardDepotMax; }
    [[nodiscard]] int EquipDepotMax() const { return Data_EquipDepotMax; }
    [[nodiscard]] std::int64_t Time_Card_Free_Pick() const { return Data_Time_Card_Free_Pick; }
    [[nodiscard]] bool IsFreePickCard() const;
    // Whole seconds until the next free pick (negative once it is open).
    [[nodiscard]] int Time_Remain_Card_Free_Pick() const;
    [[nodiscard]] static int LastOutputIndex();
    // Stores the index only when it is not below the stored one.
    static void LastOutputIndex(int itIndex);
    void OnChangeLastOutputIndex() const { LastOutputIndex(Data_LastIndex); }
    [[nodiscard]] static bool IsNewCard(const cldCardElement* rclCardElement);
    [[nodiscard]] int GetCountAvailableSortCondition(const cldCardSortCondition& clSortCondition) const;

    // ---- equip slots (0 to 2); the _RoomPrivate forms read the room's copy ----
    [[nodiscard]] int GetEquipSlotCardIndex(int itSlotIndex) const;
    bool GetEquipSlotCardInformation(int itSlotIndex, cldCardElement& oclCardElement) const;
    [[nodiscard]] EncryptInt GetEquipSlotCardRegenTurn(int itSlotIndex) const;
    [[nodiscard]] float GetEquipmentCardScoreBonus() const;
    [[nodiscard]] int GetEquipSlotCardIndex_RoomPrivate(int itSlotIndex) const;
    bool GetEquipSlotCardInformation_RoomPrivate(int itSlotIndex, cldCardElement& oclCardElement) const;
    [[nodiscard]] float GetEquipmentCardScoreBonus_RoomPrivate() const;
    // In the room these read the room's copy, elsewhere the equip slots.
    [[nodiscard]] bool IsEquipCard(int itCardIndex) const;
    [[nodiscard]] int GetEquipSlotIndexByCardIndex(int itCardIndex) const;
    // Puts a card into a slot of the room's copy, taking it out of any other slot there.
    void SetEquipSlotCardInformation_RoomPrivate(int itSlotIndex, int itCardIndex);
    void CoordinateGameReadyCardSlotIndex();
    // "index=turn/" for every card whose recharge changed in play; empty when none did.
    [[nodiscard]] std::string GetAllCardChangedRegenTurn() const;

    // ---- card use; each does nothing (false, 0) without an attached board ----
    bool RequestCardUse(int itSlotIndex, const cldCardElement& clCardElement);
    float ProcessCardUseStart(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY);
    void ProcessCardUseRequest(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY);
    void ProcessCardUseEnd(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY);
    void ProcessCardCancel(int itSlotIndex, const cldCardElement& clCardElement);
    // The server's answer to a card use.
    void ProcessCardUseFeedBack(int itSlotIndex, int itCardIndex, int itX, int itY);
    void OnUseCard(int itSlotIndex, const cldCardElement& clCardElement);
    void OnChanage_Card_Usable(int /*itSlotIndex*/, bool /*blIsUsable*/) {}

    // ---- items ----
    void SetItemCount(endItemIndex enItemIndex, int itItemCount, std::int64_t lnRegenTime, int itRegenStage,
                      int itParamInt);
    bool SetItemUseCount(endItemIndex enItemIndex, int itItemUseCount);
    [[nodiscard]] const srdItem* GetItem(endItemIndex enItemIndex) const;
    [[nodiscard]] EncryptInt GetItemCount(endItemIndex enItemIndex) const;
    [[nodiscard]] EncryptInt GetItemRegenStage(endItemIndex enItemIndex) const;
    [[nodiscard]] int GetItemUseCount(endItemIndex enItemIndex) const;
    [[nodiscard]] int GetItemParamInt(endItemIndex enItemIndex) const;
    void ClearItemUseCount() {}
    void OnChangeItem(bool blUpdateBlind);

    // ---- pre-items ----
    void AssignPreItems(const JsonNode& jsData);
    [[nodiscard]] bool IsUsedPreItem(endItemIndex enItemIndex) const { return PreItem.contains(enItemIndex); }
    [[nodiscard]] int GetPreItemParamInt(endItemIndex enItemIndex) const;

    // ---- item use; each does nothing (false, 0) without an attached board ----
    bool RequestItemUse(endItemIndex enItemIndex);
    float ProcessItemUseStart(endItemIndex enItemIndex, int itX, int itY);
    void ProcessItemUseRequest(endItemIndex enItemIndex, int itX, int itY);
    void ProcessItemUseFeedBack(endItemIndex enItemIndex, int itX, int itY, bool blUpdateInventory);
    void ProcessItemUseEnd(endItemIndex enItemIndex, int itX, int itY);
    void ProcessItemCancel(endItemIndex enItemIndex);
    // Books a use the server confirmed.
    void OnUseItem(endItemIndex enItemIndex);
    // The failure callback of ITEM_USE (a routine without waits); the parameter is the item index.
    engine::Routine OnProcessItemUseRequestFailed(std::any vaParam);
    void ProcessItemUseRequestFailed(const std::any& vaParam);

    // ---- mailbox ----
    void ParsePostList(const JsonNode& jsData);
    [[nodiscard]] const srdPostElement* GetPostElement(int itOrderIndex) const;
    [[nodiscard]] int GetPostCount() const { return static_cast<int>(PostData.List.size()); }
    [[nodiscard]] std::int64_t GetLastPostTime() const { return PostData.LastTime; }
    bool ReadPost(std::int64_t lnPostIndex);
    bool ReadAllPost();
    bool DeletePost(std::int64_t lnPostIndex);
    // True: take the post now; false: the friend-request dialog took over.
    bool ProcessPost(int itOrderIndex, std::int64_t lnPostIndex);
    void RefreshPostList();
    // Test fill: 20 random posts. Tests only; no screen calls it, so the real mailbox is never
    // replaced by it.
    void MakeVirtualPostList();

    // ---- worlds ----
    void ParseWorldList(const JsonNode& jsData);
    void ParseStageList(const JsonNode& jsData);
    void ParseWorldLock(const JsonNode& jsData);
    bool GetWorldElement(int itWorldIndex, srdWorldElement& osrWorld) const;

    // Back to a fresh start of a run (the platform too).
    static void ResetForTests();

    // ---- fields ----
    srdSceneInformation SceneInformation;
    srdInformation Information;
    srdRoomInformation Room;
    GameSeat* Seat = nullptr;    // not owned: the room scene's
    GameBoard* Board = nullptr;  // not owned: the seat's
    std::optional<engine::OrderedJson> AchievementJson;
    int DataEnableRequestRewardCount = 0;
    int DataBallMakeCount = 0;
    std::map<endPlayerBallType, cldBall> Ball;
    std::array<srdCardEquipment, EquipSlotCount> DataArrayEquipSlot{};
    std::array<int, EquipSlotCount> DataArrayPreEquipSlotIndex{};  // the room's copy of the slots
    std::int64_t Data_Time_Card_Free_Pick = 0;
    int Data_CardDepotMax = 0;
    int Data_CardTotalMax = 0;
    int Data_EquipDepotMax = 0;
    int Data_LastIndex = -1;  // never lowered
    srdCardDefinition CardDefinition;
    std::vector<cldCardElement> CardTable;  // in the order the server listed the cards
    // Per endCardSortType: display position -> position in CardTable.
    std::array<std::vector<int>, kCardSortTypeCount> CardOrder;
    std::vector<srdAchievementElement> AchievementTable;
    std::map<int, int> AchievementOrder;
    std::optional<std::vector<int>> Array_Today_Achievement;
    std::map<endItemIndex, srdItem> Item;
    std::map<endItemIndex, srdPreItem> PreItem;
    srdPostData PostData;
    srdProperty Property;
    int LastMyRank = 0;
    std::vector<srdRankTable> RankTable;
    std::int64_t CooperationTime = 0;
    std::array<std::string, 3> ArrayCooperatorID{"-1", "-1", "-1"};
    std::map<int, srdWorldElement> WorldList;

  private:
    [[nodiscard]] std::string AchievementPreferenceKey() const;
    // The cached progress of a member; none when the member is missing or empty.
    [[nodiscard]] static std::optional<EncryptInt> ReadCachedPoint(const engine::OrderedJson& cache,
                                                                   std::string_view key);
    [[nodiscard]] static EncryptInt CachedPointWith(const srdAchievementElement& entry,
                                                    const engine::OrderedJson& cache);
    [[nodiscard]] bool IsClaimableWith(const srdAchievementElement& entry,
                                       const engine::OrderedJson& cache) const;
    void StorePoint(const srdAchievementElement& entry, std::optional<EncryptInt> eitPoint, bool blSet,
                    bool blRegisterNow);
    void SendAchievementUpdate();
    // Sets the server-side half of an item use as done, and frees the board once both halves are.
    void FinishItemServerProcess();
    [[nodiscard]] const cldCardElement* FindCard(int itCardIndex) const;
    // The card of a slot of the given slot set; none for an empty slot or an index outside 0..2.
    [[nodiscard]] const cldCardElement* SlotCard(const std::array<int, EquipSlotCount>& slots,
                                                 int itSlotIndex) const;
    [[nodiscard]] std::array<int, EquipSlotCount> EquipSlotIndexes() const;
    // The room's copy in the room, the equip slots elsewhere.
    [[nodiscard]] std::array<int, EquipSlotCount> SlotsOfPresentScene() const;
};

}  // namespace game
