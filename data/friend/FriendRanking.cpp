// Friend: the three index rebuilds (ranking order with competition ranks, stage lists, kind lists).
#include <algorithm>
#include <tuple>

#include "data/friend/Friend.h"

namespace game {
namespace {

using endFriendType = FriendTypes::endFriendType;

bool IsRankedKind(endFriendType type) {
    return type == endFriendType::MINE || type == endFriendType::APP_FRIEND ||
           type == endFriendType::GAME_FRIEND;
}

// Where an entry stands in the ranking order: kinds that are never ranked first, then the ranked
// kinds, then requests not yet accepted.
int OrderGroup(endFriendType type) {
    if (IsRankedKind(type)) return 1;
    if (type == endFriendType::NO_ACCEPT_FRIEND) return 2;
    return 0;
}

// One entry's place in the order. The fields are compared one by one rather than joined into a
// text, so a nickname holding "_" or a count past five digits cannot reorder entries; nicknames
// compare in code-unit order, in their cut form.
struct RankKey {
    int group;
    int starsDescending;  // negated, so more stars sort first
    int stageDescending;
    std::string nick;
    std::string id;
    const FriendTypes::srdFriend* entry;

    friend bool operator<(const RankKey& a, const RankKey& b) {
        return std::tie(a.group, a.starsDescending, a.stageDescending, a.nick, a.id) <
               std::tie(b.group, b.starsDescending, b.stageDescending, b.nick, b.id);
    }
};

RankKey MakeRankKey(const FriendTypes::srdFriend& entry) {
    const int group = OrderGroup(entry.Type);
    // Requests not yet accepted and unranked kinds keep no star or stage order of their own.
    const bool ranked = group == 1;
    return {group,
            ranked ? -entry.Star : 0,
            ranked ? -entry.Stage : 0,
            group == 0 ? std::string() : entry.Nick(),
            entry.ID,
            &entry};
}

}  // namespace

void Friend::RebuildIndexes() {
    InitializeMapRankFriend();
    InitializeMapStageFriend();
    InitializeMapRankByType();
}

void Friend::InitializeMapRankFriend() {
    MapFriendByOrder.clear();
    std::vector<RankKey> order;
    order.reserve(MapFriend.size());
    for (const auto& [id, entry] : MapFriend) order.push_back(MakeRankKey(entry));
    std::sort(order.begin(), order.end());

    // Competition ranks over the ranked kinds: equal stars and stage share a rank, and the next
    // rank skips the shared places (1, 1, 3).
    int rank = 1;
    int ties = 0;
    int lastStage = -1;
    int lastStar = -1;
    int position = 0;
    std::vector<std::pair<std::string, int>> ranks;
    ranks.reserve(order.size());
    for (const RankKey& key : order) {
        int entryRank = 0;
        if (IsRankedKind(key.entry->Type)) {
            if (key.entry->Stage == lastStage && key.entry->Star == lastStar) {
                ++ties;
            } else {
                rank += ties;
                ties = 1;
                lastStage = key.entry->Stage;
                lastStar = key.entry->Star;
            }
            entryRank = rank;
        }
        ranks.emplace_back(key.id, entryRank);
        MapFriendByOrder.emplace(position++, key.id);
    }
    for (const auto& [id, entryRank] : ranks) UpdateFriendRank(id, entryRank);
}

void Friend::InitializeMapStageFriend() {
    MapFriendByStage.clear();
    for (const auto& [id, entry] : MapFriend) MapFriendByStage[entry.Stage].push_back(id);
}

void Friend::InitializeMapRankByType() {
    std::vector<std::tuple<std::string, std::string, const srdFriend*>> byNick;
    byNick.reserve(MapFriend.size());
    for (const auto& [id, entry] : MapFriend) byNick.emplace_back(entry.Nick(), id, &entry);
    std::sort(byNick.begin(), byNick.end());

    MapFriendByType.clear();
    for (int kind = static_cast<int>(endFriendType::MINE);
         kind <= static_cast<int>(endFriendType::FRIEND_RECEIVABLE); ++kind)
        MapFriendByType.emplace(static_cast<endFriendType>(kind), std::vector<std::string>{});

    for (const auto& [nick, id, entry] : byNick) {
        // An entry of a kind that has no list (only RegisterFriend can store one) stays out of
        // the kind lists.
        const auto own = MapFriendByType.find(entry->Type);
        if (own != MapFriendByType.end()) own->second.push_back(id);
        if (entry->IsMessageReceivable) {
            const endFriendType list = entry->Type == endFriendType::APP_FRIEND
                                           ? endFriendType::APP_FRIEND_RECEIVABLE
                                           : endFriendType::FRIEND_RECEIVABLE;
            MapFriendByType[list].push_back(id);
        }
    }
}

}  // namespace game
