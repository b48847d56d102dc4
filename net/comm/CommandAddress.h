#pragma once
// CommandAddress turns the command address setting (DEFINE::COMMAND_ADDRESS) into request URLs:
// the base address, the path "cmd_{version}/ctos/", then the file name, for a command its
// lower-cased member name with ".kxd". The setting may hold the base alone or the base with
// the path. Only HTTPS is accepted, and plain HTTP only to this machine (the embedded local
// server), so a login key never crosses a network unencrypted. A class of static operations.
// Use: CommandAddress::Set("https://game.example.com/");  CommandAddress::CommandUrl(cmd);

#include <string>
#include <string_view>

#include "net/comm/CommTypes.h"

namespace game {

class CommandAddress {
  public:
    // Stores the base address with the command path as DEFINE::COMMAND_ADDRESS.
    static void Set(std::string_view stBaseAddress);
    // The URL of a file under the command path; empty (and logged) when the address is unset
    // or not acceptable.
    [[nodiscard]] static std::string Url(std::string_view stFileName);
    [[nodiscard]] static std::string CommandUrl(endCTOSCommand enCommand);
    // https to any host, http only to a loopback host.
    [[nodiscard]] static bool IsAcceptable(std::string_view stAddress);
};

}  // namespace game
