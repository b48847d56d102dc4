/*
 * Reads the values of one server reply leniently and gathers the keys whose value cannot be turned
 * into the wanted kind. Each reader first lets a null value pass as the default, then tries the
 * conversion, and on failure hands the value to MarkBad and still returns the default. The bad
 * keys pile up in one list that Valid turns into log lines and a verdict, so a handler must do its
 * reads before it asks Valid.
 */
#include "net/reception/handlers/ReplyEntry.h"

#include <algorithm>
#include <charconv>

#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"

namespace game {

ReplyEntry::ReplyEntry(endSTOCCommand enCommand, const engine::OrderedJson& jsData)
    : command_(enCommand), node_(jsData, std::string(proto::MemberName(enCommand))) {}

void ReplyEntry::MarkBad(const JsonNode& value) {
    // The path without the leading command name: the key as the reply holds it.
    std::string key = value.Path();
    // A value at path "ROOM_OPEN/StageIndex" in a ROOM_OPEN entry is kept as "StageIndex"; a path
    // without that prefix is kept whole.
    const std::string prefix = std::string(CommandName()) + "/";
    if (key.starts_with(prefix)) key.erase(0, prefix.size());
    // A key read twice is listed once, so Valid logs it once.
    if (std::find(badKeys_.begin(), badKeys_.end(), key) == badKeys_.end())
        badKeys_.push_back(std::move(key));
}

int ReplyEntry::Int(const JsonNode& parent, std::string_view key) {
    const JsonNode value = parent[key];
    if (value.IsNull()) return 0;
    if (std::optional<int> read = value.TryInt()) return *read;
    MarkBad(value);
    return 0;
}

std::int64_t ReplyEntry::Int64(const JsonNode& parent, std::string_view key) {
    return Int64Of(parent[key]);
}

std::int64_t ReplyEntry::Int64Of(const JsonNode& value) {
    if (value.IsNull()) return 0;
    if (std::optional<std::int64_t> read = value.TryInt64()) return *read;
    MarkBad(value);
    return 0;
}

double ReplyEntry::Double(const JsonNode& parent, std::string_view key) {
    const JsonNode value = parent[key];
    if (value.IsNull()) return 0;
    if (value.IsNumber() || value.IsBool()) return value.AsDouble();
    if (value.IsString()) {
        const std::string text = value.AsString();
        double read = 0;
        // The number must take up the whole text: "1.5" reads as 1.5, while "1.5x" stops before
        // the x and is marked bad, as is a number out of range.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return read;
    }
    MarkBad(value);
    return 0;
}

bool ReplyEntry::Bool(const JsonNode& parent, std::string_view key) {
    const JsonNode value = parent[key];
    if (value.IsNull()) return false;
    if (std::optional<bool> read = value.TryBool()) return *read;
    MarkBad(value);
    return false;
}

std::string ReplyEntry::Text(const JsonNode& parent, std::string_view key) {
    const JsonNode value = parent[key];
    if (value.IsNull()) return {};
    if (std::optional<std::string> read = value.TryString()) return *read;
    MarkBad(value);
    return {};
}

JsonNode ReplyEntry::Object(const JsonNode& parent, std::string_view key) {
    const JsonNode value = parent[key];
    if (value.IsNull()) return {};
    if (value.IsObject()) return value;
    MarkBad(value);
    return {};
}

JsonNode ReplyEntry::Array(const JsonNode& parent, std::string_view key) {
    const JsonNode value = parent[key];
    if (value.IsNull()) return {};
    if (value.IsArray()) return value;
    MarkBad(value);
    return {};
}

// The command name stands in as the bad key, since the fault lies with the entry and not with a
// member. Returning the entry lets the call be chained.
ReplyEntry& ReplyEntry::RequireObject() {
    if (!node_.IsObject()) badKeys_.push_back(std::string(CommandName()));
    return *this;
}

// The list is not cleared, so a second call logs the same keys again.
bool ReplyEntry::Valid() {
    if (badKeys_.empty()) return true;
    for (const std::string& key : badKeys_)
        Debug::LogError(
            TextFormat::Format("[경고] 명령어 데이터 형식 오류, 적용하지 않음 (Command : {0}, Key : {1})",
                               {CommandName(), key}));
    return false;
}

}  // namespace game
