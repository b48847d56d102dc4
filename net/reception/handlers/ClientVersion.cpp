/*
 * Compares two version texts as numbers, taking the dotted or the dotless way by whether the
 * required version holds a dot.
 */
#include "net/reception/handlers/ClientVersion.h"

#include <string>
#include <vector>

#include "core/platform/API.h"

namespace game {
namespace {

// Splits at each dot, so 1.0.10 gives 1, 0 and 10. For the last part dot is npos, and substr cuts
// the oversized count at the end of the text.
std::vector<std::int64_t> Parts(std::string_view version) {
    std::vector<std::int64_t> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(API::StrToInt64(version.substr(start, dot - start)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

std::int64_t ClientVersion::DotlessNumber(std::string_view stVersion) {
    std::string digits;
    for (char c : stVersion)
        if (c != '.') digits += c;
    return API::StrToInt64(digits);
}

bool ClientVersion::IsOlder(std::string_view stAppVersion, std::string_view stRequired) {
    if (stRequired.find('.') == std::string_view::npos)
        return DotlessNumber(stAppVersion) < API::StrToInt64(stRequired);
    const std::vector<std::int64_t> app = Parts(stAppVersion);
    const std::vector<std::int64_t> required = Parts(stRequired);
    // A part that one side lacks counts as 0: 1.1 against 1.1.0 finds no difference and is not
    // older.
    for (std::size_t i = 0; i < app.size() || i < required.size(); ++i) {
        const std::int64_t a = i < app.size() ? app[i] : 0;
        const std::int64_t r = i < required.size() ? required[i] : 0;
        if (a != r) return a < r;
    }
    return false;
}

}  // namespace game
