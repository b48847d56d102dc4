// Friend: the table and its queries, the changes of one entry, the player's own entry, and the
// local times of gifts, invitations and messages.
#include "data/friend/Friend.h"

#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"

namespace game {
namespace {

// The ID is part of the key, so each friend has a separate saved value: ID "42" gives
// "LastCloudGiftTime_42". The marking and the reading method both build the key here; another
// prefix would lose sight of the times already saved.
std::string CloudGiftTimeKey(std::string_view id) {
    return "LastCloudGiftTime_" + std::string(id);
}
std::string InviteTimeKey(std::string_view id) {
    return "LastInviteTime_" + std::string(id);
}
// Holds a day number, apart from the minute count under CloudGiftTimeKey, so the once-a-day check
// and the elapsed minutes do not disturb each other.
std::string CloudGiftDayKey(std::string_view id) {
    return "LastCloudGiftDay_" + std::string(id);
}

}  // namespace

// The name is cut on reading; DataNick keeps the full one.
std::string FriendTypes::srdFriend::Nick() const {
    return API::OrganizeStringbySpecifiedLength(DataNick, NICK_CELLS, true, true);
}

void Friend::Awake() {
    Owner()->DontDestroyOnLoad();
}

// ---- queries ----

const Friend::srdFriend* Friend::Find(std::string_view stID) const {
    // The pointer refers into the map and holds only until the entry is erased or the table
    // cleared, so callers copy what they need before changing the table.
    const auto it = MapFriend.find(stID);
    return it == MapFriend.end() ? nullptr : &it->second;
}

int Friend::GetFriendCountByType(endFriendType enFriendType) const {
    const auto it = MapFriendByType.find(enFriendType);
    return it == MapFriendByType.end() ? 0 : static_cast<int>(it->second.size());
}

Friend::srdFriend Friend::GetFriendInfo(std::string_view stID) const {
    const srdFriend* entry = Find(stID);
    return entry ? *entry : srdFriend{};
}

bool Friend::TryGetFriendInfo(std::string_view stID, srdFriend& osrFriendInfo) const {
    const srdFriend* entry = Find(stID);
    osrFriendInfo = entry ? *entry : srdFriend{};
    return entry != nullptr;
}

std::string Friend::GetFriendNick(std::string_view stID) const {
    if (const srdFriend* entry = Find(stID)) return entry->Nick();
    return DepotLocalization::GetLanguageString("Text_Friend_00").value_or(std::string());
}

bool Friend::TryGetFriendNick(std::string_view stID, std::string& ostNick) const {
    const srdFriend* entry = Find(stID);
    ostNick = entry ? entry->Nick() : std::string();
    return entry != nullptr;
}

std::string Friend::GetImageURL(std::string_view stID) const {
    const srdFriend* entry = Find(stID);
    return entry ? entry->ImageURL : std::string();
}

Friend::endFriendType Friend::GetFriendType(std::string_view stID) const {
    const srdFriend* entry = Find(stID);
    return entry ? entry->Type : endFriendType::NONE;
}

bool Friend::IsMessageReceivable(std::string_view stID) const {
    const srdFriend* entry = Find(stID);
    return entry && entry->IsMessageReceivable;
}

// Goes in two steps, from order index to ID and from ID to entry. An ID deleted since the last
// rebuild therefore reads as the all-zero record.
Friend::srdFriend Friend::GetFriendInformationByOrderIndex(int itOrderIndex) const {
    const auto it = MapFriendByOrder.find(itOrderIndex);
    return it == MapFriendByOrder.end() ? srdFriend{} : GetFriendInfo(it->second);
}

const std::vector<std::string>* Friend::GetFriendInformationByStageIndex(int itStgeIndex) const {
    const auto it = MapFriendByStage.find(itStgeIndex);
    return it == MapFriendByStage.end() ? nullptr : &it->second;
}

Friend::srdFriend Friend::GetFriendInformationByFriendType(endFriendType enFriendType,
                                                           int itOrderIndex) const {
    const auto it = MapFriendByType.find(enFriendType);
    // The negative test matters because the cast to size_t below would turn -1 into a huge index.
    // With two IDs filed under the kind, 0 and 1 are valid and 2 gives the empty record.
    if (itOrderIndex < 0 || it == MapFriendByType.end() ||
        itOrderIndex >= static_cast<int>(it->second.size()))
        return {};
    return GetFriendInfo(it->second[static_cast<std::size_t>(itOrderIndex)]);
}

int Friend::GetElapsedCloudGiftTime(std::string_view stID) {
    return API::GetStaticMinTime() - engine::PreferenceStore::Main().GetInt(CloudGiftTimeKey(stID), 0);
}

int Friend::GetElapsedInviteTime(std::string_view stID) {
    return API::GetStaticMinTime() - engine::PreferenceStore::Main().GetInt(InviteTimeKey(stID), 0);
}

bool Friend::IsEnableSendCloudMessage(std::string_view stID) {
    // Compares day numbers, not 24 hours: a gift marked on day 100 blocks the rest of day 100, and
    // day 101 allows the next one, even if only minutes have passed.
    return engine::PreferenceStore::Main().GetInt(CloudGiftDayKey(stID), 0) < API::GetDayCount();
}

// ---- changes ----

void Friend::UpdateFriendInfo(endFriendType enFriendType, const std::string& stID, bool blWithSort,
                              int itStage, int itStar, std::string_view stNick, std::string_view stPortrait) {
    const srdFriend* stored = Find(stID);
    // Works on a copy, so the early returns that follow leave the stored entry as it was.
    srdFriend entry = stored ? *stored : srdFriend{};
    std::string nick(stNick);
    bool checkKind = true;
    if (nick.empty()) {
        if (enFriendType == endFriendType::MINE) {
            nick = Mine::GetNick(true);
            // An own entry without a given nickname is only refreshed here, never created;
            // RegisterMineFriend makes it. Clearing checkKind then skips both the creation and the
            // removal by stage.
            if (stored == nullptr) return;
            checkKind = false;
        } else {
            nick = "Friend";
        }
    }
    if (checkKind) {
        if (stored == nullptr) {
            if (enFriendType != endFriendType::GAME_FRIEND) return;
            entry = srdFriend{};
            entry.Active = true;
            entry.Type = endFriendType::GAME_FRIEND;
            entry.ID = stID;
            entry.DataNick = nick;
            entry.ImageURL = std::string(stPortrait);
            entry.IsMessageReceivable = true;
            entry.IsSupportDevice = true;
        }
        // A negative stage removes the entry just as 0 does, so the rule of keeping the stored
        // stage never applies to these two kinds here. This way out also skips OnChangeFrindsData.
        if ((enFriendType == endFriendType::APP_FRIEND || enFriendType == endFriendType::GAME_FRIEND) &&
            itStage <= 0) {
            DeleteFriendInfo(stID, blWithSort);
            return;
        }
    }

    if (!nick.empty()) entry.DataNick = nick;
    // For the player's own entry, stage -1 with star 12 keeps the stored stage and writes 12
    // stars; 0 counts as a value and overwrites.
    if (itStage >= 0) entry.Stage = itStage;
    if (itStar >= 0) entry.Star = itStar;
    MapFriend.insert_or_assign(stID, std::move(entry));

    // Without this the order, stage and kind indexes still describe the table before the change. A
    // caller that updates many entries can pass false and rebuild once after the last.
    if (blWithSort) RebuildIndexes();
    if (DataHooks::Main().OnChangeFrindsData) DataHooks::Main().OnChangeFrindsData();
}

// With blWithSort false the ID stays in the indexes until the next rebuild: GetFriendCountByType
// still counts it, while GetFriendInfo already gives the all-zero record.
void Friend::DeleteFriendInfo(std::string_view stID, bool blWithSort) {
    const auto it = MapFriend.find(stID);
    if (it == MapFriend.end()) return;
    MapFriend.erase(it);
    if (blWithSort) RebuildIndexes();
}

void Friend::UpdateFriendNick(std::string_view stID, std::string_view stNick) {
    const auto it = MapFriend.find(stID);
    if (it != MapFriend.end()) it->second.DataNick = std::string(stNick);
}

void Friend::UpdateFriendRank(std::string_view stID, int itRank) {
    const auto it = MapFriend.find(stID);
    if (it != MapFriend.end()) it->second.DataFriendRank = itRank;
}

// Replaces the whole entry stored under the same ID and leaves the indexes alone, so they need a
// rebuild afterwards.
bool Friend::RegisterFriend(const srdFriend& srFriend) {
    MapFriend.insert_or_assign(srFriend.ID, srFriend);
    Debug::Log(TextFormat::Format("[안내] 친구 등록 (ID {0}, Nick {1}, URL {2})",
                                  {srFriend.ID, srFriend.Nick(), srFriend.ImageURL}));
    return true;
}

void Friend::RegisterMineFriend() {
    const std::string id = Main::GetSetting("USER_ID", false);
    const Mine* mine = Mine::Existing();
    if (id.empty() || mine == nullptr) return;
    srdFriend entry;
    // Starting from the stored entry keeps the fields not set below, such as DataFriendRank,
    // through a refresh.
    if (const srdFriend* stored = Find(id)) entry = *stored;
    entry.Active = true;
    entry.Type = endFriendType::MINE;
    entry.ID = id;
    entry.DataNick = Mine::GetNick(true);
    entry.Stage = mine->Information.Stage;
    entry.Star = static_cast<int>(mine->Property.Star);
    entry.IsMessageReceivable = false;
    entry.IsSupportDevice = false;
    MapFriend.insert_or_assign(id, std::move(entry));
}

void Friend::Initialize() {
    MapFriend.clear();
    MapFriendByOrder.clear();
    MapFriendByStage.clear();
    MapFriendByType.clear();
    Components.MineProfile = {};
}

void Friend::MarkElapsedCloudGiftTime(std::string_view stID) {
    engine::PreferenceStore::Main().SetInt(CloudGiftTimeKey(stID), API::GetStaticMinTime());
}

void Friend::MarkElapsedInviteTime(std::string_view stID) {
    engine::PreferenceStore::Main().SetInt(InviteTimeKey(stID), API::GetStaticMinTime());
}

void Friend::MarkElapsedCloudGiftDay(std::string_view stID) {
    engine::PreferenceStore::Main().SetInt(CloudGiftDayKey(stID), API::GetDayCount());
}

bool Friend::MarkMessageTime(std::string_view stUserID) {
    const double now = engine::Clock::Main().Time();
    const auto it = MapLastMessageTime.find(stUserID);
    // A refused call leaves the stored time alone, so the rest period runs from the last accepted
    // mark: after one at 10 s, a call at 50 s is refused and one at 70 s accepted. These times
    // live in memory, not in the preference store.
    if (it != MapLastMessageTime.end() && now - it->second < MESSAGE_REST_TIME) return false;
    MapLastMessageTime.insert_or_assign(std::string(stUserID), now);
    return true;
}

}  // namespace game
