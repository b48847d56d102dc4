#pragma once
// What the reply handlers hand to the friend list. PENDING: the friend list is not on main yet.

#include <string>

#include "data/json/JsonNode.h"
#include "menus/base/ConfirmTypes.h"

namespace game {

struct ReplyFriendData {
    static void KakaoSecession() {}
    [[nodiscard]] static ConfirmTypes::ConfirmAnswerCallback SecessionAnswer() { return {}; }
    static void OnReceiveFriend(const JsonNode& /*jsData*/) {}
    static void OnReceiveAction(int /*itAction*/, int /*itParam*/, const std::string& /*stParam*/) {}
    static void OnSentCloud(const JsonNode& /*jsData*/) {}
    static void OnSentInvite(const JsonNode& /*jsData*/) {}
    static void DeleteFriendInfo(const std::string& /*stID*/) {}
    static void UpdateFriendNick(const std::string& /*stID*/, const std::string& /*stNick*/) {}
};

}  // namespace game
