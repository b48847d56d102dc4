/*
 * Turns the stage's unit texts into entries and numbers. Entries cuts the list and keeps a place
 * for malformed parts, IsStoryValue judges a value, and RewardedInventory uses FaceValue to extend
 * the inventory text.
 */
#include "screens/play/room/StoryUnits.h"

#include <sstream>

#include "core/platform/API.h"
#include "core/platform/Debug.h"

namespace game {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept: "a||b" gives three, and a text without the separator gives itself.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// The lowest and highest number unit codes (1 and 65536).
constexpr int kFirstNumberUnit = 101;
// The range keeps the shift in FaceValue at 0 to 16, well inside an int.
constexpr int kLastNumberUnit = 117;

}  // namespace

std::vector<std::optional<StoryUnits::srdEntry>> StoryUnits::Entries(std::string_view stUnitUse) {
    std::vector<std::optional<srdEntry>> entries;
    // An empty list is still one (empty) entry: the walk waits for it like any other.
    for (const std::string& raw : SplitAt(Trim(stUnitUse), '|')) {
        const std::string_view entry = Trim(raw);
        std::vector<std::string> parts;
        std::istringstream words{std::string(entry)};
        for (std::string word; words >> word;) parts.push_back(word);
        if (entry.empty() || parts.size() != 3) {
            entries.emplace_back(std::nullopt);
            continue;
        }
        srdEntry parsed;
        // The value must be read before the parts are moved away on the next line.
        parsed.Value = API::StrToInt64(parts[0]);
        parsed.Parts = std::move(parts);
        entries.emplace_back(std::move(parsed));
    }
    return entries;
}

bool StoryUnits::IsStoryValue(long long value) {
    // A power of two has a single bit, which value - 1 clears: 8 & 7 is 0, while 6 & 5 is 4.
    return value == 0 || (value > 0 && (value & (value - 1)) == 0);
}

std::optional<int> StoryUnits::FaceValue(int itUnitCode) {
    if (itUnitCode < kFirstNumberUnit || itUnitCode > kLastNumberUnit) return std::nullopt;
    // Code 101 gives 1, code 104 gives 8 and code 117 gives 65536.
    return 1 << (itUnitCode - kFirstNumberUnit);
}

std::string StoryUnits::RewardedInventory(const std::string& stInventory, int itUnitCode) {
    const std::optional<int> value = FaceValue(itUnitCode);
    if (!value) {
        Debug::LogWarning("[경고] 보상 유닛의 값을 셀 수 없음 (Unit : " + std::to_string(itUnitCode) + ")");
        return stInventory;
    }
    return std::to_string(*value) + " " + stInventory;
}

}  // namespace game
