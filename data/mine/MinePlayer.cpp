// Mine: the player-information, player-status, room-open and stage-data replies.
#include <nlohmann/json.hpp>

#include "board/rules/GameBoard.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "data/text/TextSplit.h"

namespace game {

// Takes over progress and stage records, raises the refresh flags the lobby reads, and then tells
// the screens. The score and rank fields are not read from this reply but set to 0.
void Mine::OnReceivePlayerInfo(const JsonNode& jsData) {
    const int playStage = Stage::GetPlayStageIndex();
    Information.Achievement = jsData.GetInt("StarAchievement");
    Information.HighScore = 0;
    Information.HighStage = 0;
    Information.WeeklyScore = 0;
    Information.WeeklyRank = 0;
    // A negative index means no stage is being played, and the earlier update request then stays
    // as it is.
    if (playStage >= 0) Information.NeedUpdateStageIndex = playStage;

    // "stage:star:grade/" per record; what follows the last "/" is no record. Grades travel as
    // 0 (none) to 3 (gold); anything else means the list cannot be trusted at all.
    const std::string records = jsData.GetString("StageRecord");
    auto& counts = Information.ArrayClearGradeCount;
    if (records.empty()) {
        counts = {0, 0, 0};
        Information.StageRecord.clear();
    } else {
        // "1:3:3/2:2:0/" splits into "1:3:3", "2:2:0" and an empty last piece, which the loop
        // leaves out by stopping one short.
        const std::vector<std::string> pieces = SplitText(records, '/');
        counts = {0, 0, 0};
        Information.IsNeedUpdateWorldRank = true;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            const std::vector<std::string> parts = SplitText(pieces[i], ':');
            srdStageRecord record;
            // A piece without a star reads as 0 stars, and one without a grade keeps the record's
            // default of no grade.
            record.Star = parts.size() > 1 ? API::StrToInt(parts[1]) : 0;
            if (parts.size() > 2) {
                const int grade = API::StrToInt(parts[2]);
                if (grade < 0 || grade > 3) {
                    Debug::LogWarning("[경고] 스테이지 기록 등급 오류로 기록을 비움 (Record : " +
                                      std::string(pieces[i]) + ")");
                    // One bad grade also discards the records already taken from this reply and
                    // those kept from earlier ones, so counts and map are emptied together.
                    counts = {0, 0, 0};
                    Information.StageRecord.clear();
                    break;
                }
                // The travelling grade is one above the enum: 3 becomes 2, the gold place in the
                // counts, and 0 becomes -1, which is no grade and must not be used as an index.
                record.ClearGrade = static_cast<endRoomClearGrade>(grade - 1);
            }
            // A stage named again replaces its earlier record; stages this reply does not name
            // keep theirs.
            Information.StageRecord.insert_or_assign(API::StrToInt(parts[0]), record);
            if (record.ClearGrade != endRoomClearGrade::ROOM_CLEAR_GRADE_NONE)
                ++counts[static_cast<std::size_t>(record.ClearGrade)];
        }
    }

    const int world = jsData.GetInt("World");
    const int stage = jsData.GetInt("Stage");
    // Must compare before World and Stage are overwritten below, or a change would never be
    // noticed.
    if (Information.World != world || Information.Stage != stage) {
        Information.IsNeedLobbyUpdate = true;
        Information.IsNeedCheckTutorial = true;
    }
    const Stage* table = Stage::Instance();
    // Without a stage table the limit is the reply's own world, so nothing is cut. With a limit of
    // 10, world 12 is stored as 10.
    const int limit = table ? table->LimitWorldIndex() : world;
    Information.World = std::min(world, limit);
    Information.Stage = stage;

    DataHooks& hooks = DataHooks::Main();
    hooks.OnUpdatePlayerInfo();
    // This reply supplies only the stage, so the star's place holds -1 and the nick is empty;
    // OnReceivePlayerStatus sends the star and nick with -1 for the stage.
    if (hooks.UpdateFriendInfo)
        hooks.UpdateFriendInfo(FRIEND_TYPE_MINE, Main::GetSetting("USER_ID", false), true, Information.Stage,
                               -1, "", "");
    SortAchievementOrder();
    Debug::Log(TextFormat::Format("[안내] 플레이어 정보 수신 (ID : {0})", {GetID(true)}));
}

// Takes over currencies and stamina as a whole, then informs the screens, the player's own friend
// entry and the achievements, which therefore see the new values.
void Mine::OnReceivePlayerStatus(const JsonNode& jsData) {
    srdProperty& p = Property;
    const int star = jsData.GetInt("Star");
    // Must be worked out before p.Star is overwritten. It is assigned, not added to, so a reply
    // with the same star count also takes back an earlier request.
    Information.IsNeedUpdateStarCount = static_cast<int>(p.Star) != star;

    p.Diamond = jsData.GetInt("Diamond");
    p.Coin = jsData.GetInt("Coin");
    p.Star = star;
    p.RedStar = jsData.GetInt("RedStar");
    p.UsedStar = jsData.GetInt("UsedStar");
    p.Cloud = jsData.GetInt("Cloud");
    p.CloudMax = jsData.GetInt("CloudMax");
    p.CloudTime = jsData.GetInt64("CloudTime");
    p.CloudUnlimitedTime = jsData.GetInt64("CloudUnlimitedTime");
    p.CloudRefillTime = jsData.GetInt("CloudRefillTime");
    // These four are not read from the reply; every status reply sets them back to 0.
    p.UpgradeCloud = 0;
    p.UpgradeTurn = 0;
    p.UpgradeBall = 0;
    p.RouletteGauge = 0;
    p.InviteCount = jsData.GetInt("InviteCount");
    p.RebateCount = jsData.GetInt("RebateCount");
    p.TryCount = jsData.GetInt("TryCount");
    p.IsPurchased = jsData.GetBool("IsPurchased");
    p.PurchaseFlag = jsData.GetInt("PurchaseFlag");
    p.Flag = jsData.GetInt("Flag");
    p.IsAdsRemoved = jsData.GetBool("IsAdsRemoved");

    DataHooks& hooks = DataHooks::Main();
    hooks.OnUpdatePlayerStatus();
    if (hooks.UpdateFriendInfo)
        hooks.UpdateFriendInfo(FRIEND_TYPE_MINE, Main::GetSetting("USER_ID", false), true, -1,
                               static_cast<int>(p.Star), GetNick(true), "");
    hooks.OnChangeAchievement();
    Debug::Log(TextFormat::Format(
        "[안내] 플레이어 상태 수신 (Diamond : {0}, Coin : {1}, Star : {2}, Cloud : {3}, CloudTime {4})",
        {static_cast<int>(p.Diamond), static_cast<int>(p.Coin), static_cast<int>(p.Star),
         static_cast<int>(p.Cloud), static_cast<long long>(p.CloudTime)}));
}

// Takes the reply by value because a routine may outlive its caller's reference; ApplyRoomOpen
// does the work and can be called directly.
engine::Routine Mine::OnRequestRoom(JsonNode jsData) {
    ApplyRoomOpen(jsData);
    co_return;
}

// Fills only what the reply knows of the seat, the tiers and the cloud spent; the room's stage
// index and clear conditions stay untouched.
void Mine::ApplyRoomOpen(const JsonNode& jsData) {
    Room.SeatIndex = jsData.GetInt("MySeatIndex");
    Room.StandardRoomTier = jsData.GetInt("MyStandardRoomTier");
    Room.AffectedRoomTierType = static_cast<endRoomTierType>(jsData.GetInt("MyAffectedRoomTierType"));
    Room.UsedCloud = jsData.GetInt("UsedCloud");
}

// Without a board the stage data is dropped, not kept for a later one.
void Mine::OnReceiveStage(const JsonNode& jsData) {
    if (Board == nullptr) return;
    // Read in the reply's order, so a missing key's log lines keep theirs.
    const auto clearType = static_cast<endRoomStageClearType>(jsData.GetInt("ClearType"));
    const int limit = jsData.GetInt("ClearLimit");
    // The clear type, limit and try count go in first, so they are already set when the board
    // takes the stage data on the next line.
    Board->SetStageTerms(clearType, limit, jsData.GetInt("TryCount"));
    // Builds a separate nlohmann::json from the raw reply; that type sorts its object keys, so the
    // reply's own order is gone from here on.
    Board->OnReceiveStage(nlohmann::json(jsData.Raw()));
}

}  // namespace game
