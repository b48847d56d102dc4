// Mine: construction, identity and nickname, plain queries, stage records, stamina, the room seat
// and the routing of swipes to the board.
#include "data/mine/Mine.h"

#include <algorithm>
#include <limits>

#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "core/app/Main.h"
#include "core/app/Push.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

// The value sits in a function-local static, so the static getter and setter work before any Mine
// object exists. Returning a reference lets SetPlatformType and ResetForTests write the same
// variable GetPlatformType reads.
endPlatformType& PlatformData() {
    static endPlatformType platform = endPlatformType::PLATFORM_TYPE_GUEST;
    return platform;
}

// The login ID is part of the key, so each account keeps its own nickname on a shared device. The
// key is built anew on every call and so follows a change of login.
std::string NickKey() {
    return "Nick:" + Mine::GetID(true);
}

}  // namespace

Mine::Mine() = default;

void Mine::Awake() {
    Owner()->DontDestroyOnLoad();
    Information.GameCount = 0;
    Information.World = -1;
    // SortAchievementOrder takes -1 as "no player progress yet" and builds no display order while
    // it stands.
    Information.Stage = -1;
    Information.StageRecord.clear();
    Information.ArrayClearGradeCount = {0, 0, 0};
    Information.IsNeedUpdateWorldStageProfile = false;
    Information.IsNeedUpdateWorldRank = false;
    Information.IsParseWorldInformation = false;
    Information.IsInstantiateFriendProfile = false;
    CooperationTime = 0;
    SceneInformation.WorldIndex = 1;
    SceneInformation.StageIndex = -1;
    ArrayCooperatorID = {"-1", "-1", "-1"};
    Seat = nullptr;
    Board = nullptr;
}

// ---- identity ----

std::string Mine::GetID(bool blDecrypt) {
    return Main::GetSetting("LOGIN_ID", blDecrypt);
}

// An empty result means no custom nickname is stored; GetNick relies on that to fall back to the
// login nickname.
std::string Mine::LoadCustomNick() const {
    const std::string stored = engine::PreferenceStore::Main().GetString(NickKey());
    return stored.empty() ? std::string() : API::DecodeBase64(stored, true);
}

void Mine::SaveCustomNick(std::string_view stNick) {
    engine::PreferenceStore::Main().SetString(NickKey(), API::EncodeBase64(stNick, true));
}

std::string Mine::GetNick(bool blDecrypt) {
    std::string nick;
    // The custom nickname is an instance method, so without a Mine object only the login nickname
    // is left.
    if (const Mine* mine = Existing()) nick = mine->LoadCustomNick();
    if (nick.empty()) nick = Main::GetSetting("LOGIN_NICK", blDecrypt);
    return API::OrganizeStringbySpecifiedLength(nick, NICK_CELLS, true, true);
}

std::string Mine::GetDeviceCloudID() {
    const Push* push = Push::IsUsable() ? Push::Instance() : nullptr;
    if (push == nullptr || !push->UseAlarmServerPush()) return {};
    return Main::GetSetting("DEVICE_CLOUD_ID_ANDROID", false);
}

endPlatformType Mine::GetPlatformType() {
    return PlatformData();
}

void Mine::SetPlatformType(endPlatformType enType) {
    PlatformData() = enType;
}

// ---- plain queries ----

int Mine::GetSeatIndex() {
    const Mine* mine = Existing();
    return mine ? mine->Room.SeatIndex : 0;
}
int Mine::GetStar() {
    const Mine* mine = Existing();
    return mine ? static_cast<int>(mine->Property.Star) : 0;
}
int Mine::GetLevel() {
    const Mine* mine = Existing();
    return mine ? mine->Information.Level : 0;
}
int Mine::GetPoint() {
    const Mine* mine = Existing();
    return mine ? mine->Information.Point : 0;
}
int Mine::GetWeeklyScore() {
    const Mine* mine = Existing();
    return mine ? mine->Information.WeeklyScore : 0;
}
float Mine::GetWeeklyRank() {
    const Mine* mine = Existing();
    return mine ? mine->Information.WeeklyRank : 0.0f;
}
int Mine::GetHighScore() {
    const Mine* mine = Existing();
    return mine ? mine->Information.HighScore : 0;
}
int Mine::GetHighStage() {
    const Mine* mine = Existing();
    return mine ? mine->Information.HighStage : 0;
}
int Mine::GetUpgradeCloud() {
    const Mine* mine = Existing();
    return mine ? static_cast<int>(mine->Property.UpgradeCloud) : 0;
}
int Mine::GetUpgradeBall() {
    const Mine* mine = Existing();
    return mine ? static_cast<int>(mine->Property.UpgradeBall) : 0;
}

// ---- stage records ----

Mine::srdStageRecord Mine::GetClearRecord(int itStageIndex) const {
    // The result of the lookup can be ignored because a miss leaves the record untouched, so the
    // caller gets the default values.
    srdStageRecord record;
    TryGetClearRecord(itStageIndex, record);
    return record;
}

bool Mine::TryGetClearRecord(int itStageIndex, srdStageRecord& osrRecord) const {
    const auto found = Information.StageRecord.find(itStageIndex);
    if (found == Information.StageRecord.end()) return false;
    osrRecord = found->second;
    return true;
}

// ---- stamina ----

void Mine::CalculateClouds() {
    // Only the printed fields and flags are written here. Cloud and CloudTime stay as the server
    // sent them, so calling this repeatedly never adds the same refill twice.
    srdProperty& p = Property;
    const std::int64_t now = API::GetServerTime();
    constexpr std::int64_t intMax = std::numeric_limits<int>::max();

    // CloudUnlimitedTime is an end time in milliseconds on the server clock. With 90500 ms left
    // the screen gets 90 seconds; once it has passed, the normal count below applies again.
    if (p.CloudUnlimitedTime > 0 && p.CloudUnlimitedTime - now > 0) {
        p.PrintedCloudCount = p.CloudMax;
        p.PrintedCloudTime = static_cast<int>(std::min((p.CloudUnlimitedTime - now) / 1000, intMax));
        p.IsUnlimitedCloud = true;
        p.IsPrintedCloudCountMax = true;
        return;
    }
    p.IsUnlimitedCloud = false;

    const std::int64_t cloud = static_cast<int>(p.Cloud);
    const std::int64_t max = p.CloudMax;
    const std::int64_t refill = static_cast<int>(p.CloudRefillTime);
    std::int64_t count = cloud;
    // The zero test on refill protects the division below. A count already at or above the maximum
    // skips the refill and is printed uncut, so 7 of 5 stays 7.
    if (cloud < max && p.CloudTime != 0 && refill != 0) {
        const std::int64_t elapsed = now - p.CloudTime;
        const std::int64_t ticks = elapsed / refill;
        // With cloud 2, max 5, a refill of 600000 ms and 1500000 ms elapsed, ticks is 2 and count
        // 4; the 300000 ms left over give 300 seconds to the next one. The inner max keeps a clock
        // behind CloudTime from lowering the count.
        count = std::min(cloud + std::max<std::int64_t>(ticks, 0), max);
        p.IsPrintedCloudCountMax = count >= max;
        if (count < max) {
            const std::int64_t seconds = (refill - (elapsed - ticks * refill)) / 1000;
            p.PrintedCloudTime = static_cast<int>(std::clamp<std::int64_t>(seconds, 0, intMax));
        } else {
            p.PrintedCloudTime = 0;
        }
    } else {
        p.PrintedCloudTime = 0;
        p.IsPrintedCloudCountMax = true;
    }
    p.PrintedCloudCount = static_cast<int>(count);
}

// ---- the room seat and the board ----

engine::Routine Mine::OnEnterRoom(std::vector<GameSeat*> arraySeat) {
    // The routine takes its list by value because a coroutine may run after the caller's vector is
    // gone.
    BindSeat(arraySeat);
    co_return;
}

// An empty list, an index outside it or a null entry leaves Seat and Board as they were; the last
// two also log a warning.
void Mine::BindSeat(const std::vector<GameSeat*>& arraySeat) {
    if (arraySeat.empty()) return;
    const int index = Room.SeatIndex;
    if (index < 0 || index >= static_cast<int>(arraySeat.size()) || arraySeat[index] == nullptr) {
        Debug::LogWarning(TextFormat::Format("[경고] 방에 내 좌석이 없음 (SeatIndex : {0}, Count : {1})",
                                             {index, static_cast<int>(arraySeat.size())}));
        return;
    }
    Seat = arraySeat[index];
    // This is a borrowed pointer read once. If the seat gets another board, BindSeat has to run
    // again.
    Board = Seat->Board.get();
}

// Both pointers are cleared together, since the board belongs to the seat. Afterwards IsBoardState
// answers false and swipes are dropped.
void Mine::ResetRoomInformation() {
    Seat = nullptr;
    Board = nullptr;
}

bool Mine::IsBoardState(endBoardState enState) const {
    return Board != nullptr && Board->GetState() == enState;
}

void Mine::OnTurnGameBoard(const Controller::srdLastTurn& srTurnInfo) {
    if (Board != nullptr) Board->RequestElementMove(srTurnInfo.Direction);
}

engine::Routine Mine::OnServerGameState(end_COMMAND_STOC_GAME_STATE /*enState*/, int /*itParam*/) {
    co_return;
}

void Mine::ResetForTests() {
    // The platform is a static outside the singleton, so resetting the instance alone would carry
    // it over into the next test.
    PlatformData() = endPlatformType::PLATFORM_TYPE_GUEST;
    Singleton<Mine>::ResetForTests();
}

}  // namespace game
