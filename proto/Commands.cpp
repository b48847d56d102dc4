/*
 * Maps protocol command values to names and back through two constant tables, one for each
 * direction of traffic. The tables are expanded from the same lists that define the enumerations,
 * so a command added to a list is found here with no further change. Lookups scan a table from the
 * start. Client-to-server names match in either ASCII case, while server-to-client keys match
 * exactly or as a decimal number.
 */
#include "proto/Commands.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace proto {
namespace {

// The value goes first because lookups compare it, and the trailing comma lets the list expand
// straight into an array: X(SERVER_LOGIN, 2) becomes the pair {2, "SERVER_LOGIN"}. The views point
// at string literals, so names handed out stay valid for the whole run.
#define PROTO_COMMAND_ENTRY(name, value) std::pair{value, std::string_view{#name}},
constexpr std::pair<int, std::string_view> kCTOS[] = {PROTO_CTOS_COMMAND_LIST(PROTO_COMMAND_ENTRY)};
constexpr std::pair<int, std::string_view> kSTOC[] = {PROTO_STOC_COMMAND_LIST(PROTO_COMMAND_ENTRY)};
#undef PROTO_COMMAND_ENTRY

// Searches rather than indexes, because the numbers have gaps: the client list jumps from 26 to 29
// and the server list from 10 to 12.
template <std::size_t N>
std::string_view NameOf(const std::pair<int, std::string_view> (&table)[N], int value) {
    for (const auto& [member, name] : table) {
        if (member == value) return name;
    }
    return {};
}

// Changes ASCII letters only and ignores the locale, so digits, underscores and bytes above 0x7F
// pass through as they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view MemberName(endCTOSCommand command) {
    return NameOf(kCTOS, static_cast<int>(command));
}
std::string_view MemberName(endSTOCCommand command) {
    return NameOf(kSTOC, static_cast<int>(command));
}

std::string CommandPathName(endCTOSCommand command) {
    // A value that is no member gives an empty name here, and so an empty path name rather than an
    // error.
    std::string name(MemberName(command));
    std::transform(name.begin(), name.end(), name.begin(), Lower);
    return name;
}

std::optional<endCTOSCommand> ParseCTOSName(std::string_view name) {
    for (const auto& [member, memberName] : kCTOS) {
        // Equal lengths are what keep the index below valid for both views.
        if (memberName.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = Lower(memberName[i]) == Lower(name[i]);
        if (same) return static_cast<endCTOSCommand>(member);
    }
    return std::nullopt;
}

std::optional<endSTOCCommand> ParseSTOCKey(std::string_view key) {
    if (key.empty()) return std::nullopt;
    // The digit test comes first because from_chars would accept a leading minus. Leading zeros do
    // pass, so "02" means the same as "2".
    if (std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
        // A number too large for int, such as "99999999999", ends here instead of being cut to
        // some other command.
        if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
        // A number in a gap of the list, such as "11", is refused, so the cast below yields
        // declared members only.
        if (NameOf(kSTOC, value).empty()) return std::nullopt;
        return static_cast<endSTOCCommand>(value);
    }
    for (const auto& [member, memberName] : kSTOC) {
        if (memberName == key) return static_cast<endSTOCCommand>(member);
    }
    return std::nullopt;
}

}  // namespace proto
