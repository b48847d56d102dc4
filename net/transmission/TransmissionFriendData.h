#pragma once
// What the login command reads of the friend list: the player's own portrait address and the
// keys of the app friends. PENDING: the friend list is not on main yet.

#include <string>
#include <string_view>

namespace game {

struct TransmissionFriendData {
    [[nodiscard]] static std::string AppFriendText() { return {}; }
    [[nodiscard]] static std::string ImageURL(std::string_view /*stID*/) { return {}; }
};

}  // namespace game
