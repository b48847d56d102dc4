/*
 * Builds a table of functions that pass their arguments unchanged to the Transmission commands,
 * and keeps one shared copy of it.
 */
#include "screens/social/SocialCommands.h"

#include "net/transmission/Transmission.h"

namespace game {

SocialCommands SocialCommands::Builders() {
    SocialCommands commands;
    commands.SendCloud = [](FriendTypes::endFriendType type, const std::string& id, int slot) {
        Transmission::Func_COMMAND_CTOS_FRIEND_CLOUD(type, id, slot);
    };
    commands.SendRebateID = [](const std::string& id) {
        Transmission::Func_COMMAND_CTOS_FRIEND_REBATD_ID(id);
    };
    commands.SendBoast = [](const std::string& type, int value, const std::string& id, int slot) {
        Transmission::Func_COMMAND_CTOS_FRIEND_BOAST(type, value, id, slot);
    };
    commands.SendGamerInvite = [](const std::string& id, const std::string& nick) {
        Transmission::Func_COMMAND_CTOS_FRIEND_GAMER_INVITE(id, nick);
    };
    commands.SendGamerLeave = [](const std::string& id, const std::string& nick) {
        Transmission::Func_COMMAND_CTOS_FRIEND_GAMER_LEAVE(id, nick);
    };
    return commands;
}

// The table is built on the first call and returned by reference, so a member replaced through it
// stays replaced for later callers until it is assigned again.
SocialCommands& SocialCommands::Main() {
    static SocialCommands commands = Builders();
    return commands;
}

}  // namespace game
