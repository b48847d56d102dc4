/*
 * Looks up dialog types by number or by name in one constant table built from the shared list.
 * Both directions are linear scans, and a miss is an empty view or an empty optional.
 */
#include "proto/ConfirmTypes.h"

#include <utility>

namespace proto {
namespace {

#define PROTO_CONFIRM_ENTRY(name, value) std::pair<std::int32_t, std::string_view>{value, #name},
constexpr std::pair<std::int32_t, std::string_view> kConfirmTypes[] = {
    PROTO_CONFIRM_TYPE_LIST(PROTO_CONFIRM_ENTRY)};
#undef PROTO_CONFIRM_ENTRY

}  // namespace

std::string_view ConfirmTypeName(std::int32_t value) {
    // The values are not contiguous (159 is followed by 10000), so they cannot serve as indexes
    // into the table.
    for (const auto& [member, name] : kConfirmTypes)
        if (member == value) return name;
    return {};
}

std::optional<std::int32_t> ParseConfirmTypeName(std::string_view name) {
    for (const auto& [member, memberName] : kConfirmTypes)
        if (memberName == name) return member;
    return std::nullopt;
}

}  // namespace proto
