#pragma once
// The records the player state keeps: where the player is, progress and stage results, the room
// of the game being played, currencies and stamina, achievements, items, pre-items, the mailbox
// and the world list. Plain values; `Mine` owns one set and every screen reads it. They are
// nested in `MineTypes`, the base of `Mine`, so code names them as `Mine::srdItem`.
// Use: Mine::srdStageRecord record = mine->GetClearRecord(12);

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/SceneTypes.h"
#include "core/values/EncryptBool.h"
#include "core/values/EncryptInt.h"
#include "data/item/ItemIndex.h"
#include "data/json/JsonNode.h"
#include "data/mine/MineEnums.h"
#include "data/stage/StageEnums.h"
#include "engine/ui/UISprite.h"

namespace game {

struct MineTypes {
    // ---- player ----
    struct srdSceneInformation {
        endSceneType SceneType = endSceneType::NONE;
        int ThemeIndex = 0;
        int WorldIndex = 1;
        int StageIndex = -1;
    };

    struct srdStageRecord {
        int Star = 0;
        endRoomClearGrade ClearGrade = endRoomClearGrade::ROOM_CLEAR_GRADE_NONE;
    };

    struct srdInformation {
        int GameCount = 0;
        int Level = 0;
        int Point = 0;
        int WeeklyScore = 0;
        float WeeklyRank = 0;
        int HighScore = 0;
        int HighStage = 0;
        int World = -1;
        int Stage = -1;
        int Achievement = 0;
        // Recorded stages per grade, indexed by BRONZE 0, SILVER 1, GOLD 2.
        std::array<int, 3> ArrayClearGradeCount{};
        std::map<int, srdStageRecord> StageRecord;
        // Refresh requests the lobby world screen reads and clears on its tick.
        bool IsNeedLobbyUpdate = false;
        bool IsNeedCheckTutorial = false;
        bool IsNeedUpdateStarCount = false;
        bool IsNeedUpdateFriendInformation = false;
        bool IsNeedUpdateWorldStageProfile = false;
        bool IsNeedUpdateWorldRank = false;
        bool IsParseWorldInformation = false;
        bool IsInstantiateFriendProfile = false;
        int NeedUpdateStageIndex = 0;
        int AttendanceCount = 0;
    };

    struct srdRoomInformation {
        int StageIndex = 0;
        int SeatIndex = 0;
        int UsedCloud = 0;
        int StandardRoomTier = 0;
        endRoomTierType AffectedRoomTierType = endRoomTierType::NONE;
        std::string ClearConditionNormal;
        std::string ClearConditionBoss;
    };

    // Currencies and stamina ("Cloud"). Times are server milliseconds since the Unix epoch.
    struct srdProperty {
        EncryptInt Diamond = 0;
        EncryptInt Star = 0;
        EncryptInt UsedStar = 0;
        EncryptInt RedStar = 0;
        EncryptInt Coin = 0;
        EncryptInt Cloud = 0;
        // Computed by CalculateClouds: what to show between status replies.
        EncryptInt PrintedCloudCount = 0;
        int PrintedCloudTime = 0;
        bool IsUnlimitedCloud = false;
        bool IsPrintedCloudCountMax = false;
        int CloudMax = 0;
        std::int64_t CloudTime = 0;  // 0: no regeneration runs
        std::int64_t CloudUnlimitedTime = 0;
        EncryptInt CloudRefillTime = 0;  // milliseconds per regenerated point
        EncryptInt UpgradeCloud = 0;
        EncryptInt UpgradeTurn = 0;
        EncryptInt UpgradeBall = 0;
        EncryptInt RouletteGauge = 0;
        EncryptInt TryCount = 0;
        EncryptInt InviteCount = -1;  // -1 until the first status reply
        EncryptInt RebateCount = 0;
        EncryptBool IsAdsRemoved = true;  // true until the first status reply
        EncryptBool IsPurchased = true;
        EncryptInt Flag = 0;
        EncryptInt PurchaseFlag = 0;
    };

    struct srdRankTable {
        float Ratio = 0;
        int Score = 0;
        int Reward = 0;
    };

    // ---- achievements ----
    struct srdAchievementElementCondition {
        // NONE: no condition; DISABLE: never active.
        endAchievementType Type = endAchievementType::ACHIEVEMENT_TYPE_NONE;
        std::string Target;
        int Star = 0;
        // Reads "ConditionAchievement"; false (fields as for no condition) when the text names
        // a kind that does not exist, which fails the whole definition.
        bool ParseCondition(std::string_view stCondition);
    };

    struct srdAchievementElementLevel {
        int MaxPoint = 0;
        int Reward = 0;
    };

    struct srdAchievementElement {
        int OrderIndex = 0;
        std::optional<EncryptInt> ServerPoint;  // absent until the server reports progress
        endAchievementType Type = endAchievementType::ACHIEVEMENT_TYPE_NONE;
        std::string Target;
        int Star = 0;
        int MaxStar = 0;
        int ConditionStage = 0;
        bool IsInstance = false;
        srdAchievementElementCondition ConditionAchievement;
        std::vector<srdAchievementElementLevel> Levels;

        void SetServerPoint(EncryptInt eitServerPoint) { ServerPoint = eitServerPoint; }
        // The server's progress; an absent one becomes a masked 0.
        EncryptInt GetServerPoint() {
            if (!ServerPoint) ServerPoint = EncryptInt(0);
            return *ServerPoint;
        }
        // The level whose target is shown: the next one to reach, the last once all are
        // reached; none when the definition has no levels.
        [[nodiscard]] const srdAchievementElementLevel* CurrentLevel() const;
        // "{kind}|{target}", the name of its progress in the local cache and on the server.
        [[nodiscard]] std::string CacheKey() const;
    };

    // ---- items, pre-items, mailbox ----
    struct srdItem {
        EncryptInt Count = 0;
        int UseCount = 0;
        int ParamInt = 0;
        std::int64_t RegenTime = 0;
        int RegenStage = 0;
    };

    struct srdPreItem {
        EncryptInt Index = 0;
        EncryptInt ParamInt = 0;
        EncryptInt Count = 0;
    };

    struct srdPostElement {
        std::int64_t Index = 0;
        std::string ProductID;
        std::string SenderID;
        std::string Param;
        endMessageType Type = endMessageType::MESSAGE_TYPE_FRIEND;
        int Value = 0;
    };

    struct srdPostData {
        std::int64_t LastTime = -1;  // 0 after a removal: the next list asks for everything
        std::optional<JsonNode> LastData;
        std::map<int, srdPostElement> List;  // display position 0..n-1, no gaps
    };

    // What the friend-request dialog's answer needs of the post it was opened for.
    struct srdFriendInviteParam {
        std::string SenderID;
        std::string Param;
        int OrderIndex = 0;
        std::int64_t PostIndex = 0;
    };

    // ---- worlds ----
    struct srdWorldElement {
        int Index = 0;
        bool Active = false;
        int ImageIndex = 0;
        engine::UISprite::Flip ImageFlip = engine::UISprite::Flip::Nothing;
        // Cloud decorations: "|"-separated, each "number x y width alpha".
        std::string ImageCloud;
        int ImageRoom = 0;
        int ImageRoomOffset = 0;
        int ImageRoomAlpha = 0;
        int PassStar = 0;
        endWorldOpenCondition OpenCondition = endWorldOpenCondition::WORLD_OPEN_CONDITION_FREE;
        std::string OpenParam;
    };
};

}  // namespace game
