#pragma once
// SocialCommands are the server commands the social screens send, one member each. They start
// out calling the command builders; tests put recording ones in their place. Class-wide, for the
// whole run.
// Use: SocialCommands::Main().SendCloud(Friend::endFriendType::APP_FRIEND, id, slot);

#include <functional>
#include <string>

#include "data/friend/FriendTypes.h"

namespace game {

struct SocialCommands {
    std::function<void(FriendTypes::endFriendType enType, const std::string& stFriendID, int itSlot)>
        SendCloud;
    std::function<void(const std::string& stRebateID)> SendRebateID;
    std::function<void(const std::string& stBoastType, int itBoastValue, const std::string& stFriendID,
                       int itFriendSlot)>
        SendBoast;
    std::function<void(const std::string& stFriendID, const std::string& stFriendNick)> SendGamerInvite;
    std::function<void(const std::string& stFriendID, const std::string& stFriendNick)> SendGamerLeave;

    // The members calling the command builders.
    [[nodiscard]] static SocialCommands Builders();
    static SocialCommands& Main();
    static void ResetForTests() { Main() = Builders(); }
};

}  // namespace game
