#pragma once
// The vocabulary of the friend list: the kinds of an entry (and of the kind lists), one friend
// entry as a value record, the invitation in progress, the friend-action kinds the server sends
// and the completion callback of the social platform. Nested in `FriendTypes`, the base of
// `Friend`, so code names them as `Friend::srdFriend`; the reply handlers and the friend screens
// share them.
// Use: Friend::srdFriend entry = Friend::Instance()->GetFriendInfo(id); if (entry.Active) ...

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_STOC_FRIEND_ACTION_LIST(X)               \
    X(ACTION_STOC_FRIEND_ACTION_REQUEST_REBATE_ID, 0) \
    X(ACTION_STOC_FRIEND_ACTION_GET_EMOTICON, 1)      \
    X(ACTION_STOC_FRIEND_ACTION_REVIEW, 2)            \
    X(ACTION_STOC_FRIEND_ACTION_REVIEW_CANCEL, 3)     \
    X(ACTION_STOC_FRIEND_ACTION_FRIEND_REFRESH, 4) X(ACTION_STOC_FRIEND_ACTION_FRIEND_DELETE, 5)
GAME_DECLARE_ENUM(end_COMMAND_STOC_FRIEND_ACTION, GAME_STOC_FRIEND_ACTION_LIST)

struct FriendTypes {
    // The kind of an entry; the last two name kind lists only.
    enum class endFriendType : std::int32_t {
        NONE = -1,
        MINE = 0,
        APP_FRIEND = 1,
        GAME_FRIEND = 2,
        NO_ACCEPT_FRIEND = 3,
        APP_FRIEND_RECEIVABLE = 4,
        FRIEND_RECEIVABLE = 5,
    };

    // Widest nickname shown, in cells (a character above U+2FFF takes two).
    static constexpr int NICK_CELLS = 14;

    // One entry, copied in and out of the table. A record for an ID that is not stored is all
    // zero, so `Active` is false.
    struct srdFriend {
        bool Active = false;
        endFriendType Type = endFriendType::MINE;
        std::string ID;
        std::string DataNick;
        std::string ImageURL;
        int DataFriendRank = 0;
        int Stage = 0;
        int Star = 0;
        bool IsMessageReceivable = false;
        bool IsSupportDevice = false;

        // The nickname cut to NICK_CELLS with "..." appended when cut; every sort key uses it.
        [[nodiscard]] std::string Nick() const;
        void SetNick(std::string stNick) { DataNick = std::move(stNick); }
        [[nodiscard]] int FriendRank() const { return DataFriendRank; }
    };

    // The invitation the social platform is sending.
    struct srdLastRequestionInfo {
        std::string FriendID;
        int SlotIndex = 0;
    };

    using CompleteDelegate = std::function<void(const std::any& vaParam)>;
};

template <>
struct EnumMembers<FriendTypes::endFriendType> {
    using Type = FriendTypes::endFriendType;
    static constexpr std::pair<Type, std::string_view> kList[] = {
        {Type::NONE, "NONE"},
        {Type::MINE, "MINE"},
        {Type::APP_FRIEND, "APP_FRIEND"},
        {Type::GAME_FRIEND, "GAME_FRIEND"},
        {Type::NO_ACCEPT_FRIEND, "NO_ACCEPT_FRIEND"},
        {Type::APP_FRIEND_RECEIVABLE, "APP_FRIEND_RECEIVABLE"},
        {Type::FRIEND_RECEIVABLE, "FRIEND_RECEIVABLE"},
    };
};

}  // namespace game
