/*
 * Cuts a cloud text into entries at "|" and each entry into fields at blanks, then turns the
 * entries with enough fields into records.
 */
#include "screens/world/map/WorldCloudList.h"

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"

namespace game {
namespace {

// Empty pieces are kept, so "a||b" gives three parts, and the result holds at least one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<WorldCloudList::srdCloud> WorldCloudList::Parse(std::string_view stCloudList, int itWorldIndex) {
    std::vector<srdCloud> clouds;
    // Without this return, Split would give one empty entry, which would be logged as too short.
    if (stCloudList.empty()) return clouds;
    const std::vector<std::string_view> entries = Split(stCloudList, '|');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string_view> fields = Split(entries[i], ' ');
        // Fields past the fifth are ignored; a doubled blank makes an empty field and shifts the
        // later ones.
        if (fields.size() < FIELD_COUNT) {
            Debug::LogWarning(TextFormat::Format(
                "[경고] 구름 항목의 필드가 부족하여 건너뜀 (World : {0}, Entry : {1}, Text : {2})",
                {itWorldIndex, static_cast<int>(i), std::string(entries[i])}));
            continue;
        }
        srdCloud cloud;
        // Taken from the text, not from clouds.size(): with the middle of three entries skipped,
        // the orders are 0 and 2.
        cloud.Order = static_cast<int>(i);
        cloud.Name = std::string(fields[0]);
        cloud.X = API::StrToInt(fields[1]);
        cloud.Y = API::StrToInt(fields[2]);
        cloud.Width = API::StrToInt(fields[3]);
        cloud.Alpha = API::StrToInt(fields[4]);
        clouds.push_back(std::move(cloud));
    }
    return clouds;
}

}  // namespace game
