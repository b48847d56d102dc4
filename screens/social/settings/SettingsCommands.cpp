/*
 * Binds each settings command to its Transmission builder; Main() fills the one shared table from
 * Builders() on its first call, and callers may replace members through the reference.
 */
#include "screens/social/settings/SettingsCommands.h"

#include "net/transmission/Transmission.h"

namespace game {

SettingsCommands SettingsCommands::Builders() {
    SettingsCommands commands;
    commands.SendCoupon = [](const std::string& stCoupon) {
        Transmission::Func_COMMAND_CTOS_FUNC_COUPON(stCoupon);
    };
    commands.SendSecession = [] { Transmission::Func_COMMAND_CTOS_SERVER_SECESSION(); };
    return commands;
}

SettingsCommands& SettingsCommands::Main() {
    static SettingsCommands commands = Builders();
    return commands;
}

}  // namespace game
