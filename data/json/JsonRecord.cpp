/*
 * Reads fields through the node's non-logging Try calls and keeps the first failure as text. Each
 * typed read takes the same path: look the key up, give the fallback when nothing is there, return
 * the value when it converts, else record a failure and still give the fallback. Callers can
 * therefore read every field first and check Ok() once at the end.
 */
#include "data/json/JsonRecord.h"

#include <utility>

namespace game {

JsonRecord::JsonRecord(JsonNode node) : node_(std::move(node)) {
    if (!node_.IsObject()) {
        const std::string value = node_.Exists() ? node_.Dump() : std::string("nothing");
        failure_ = "the record is no object but " + value.substr(0, 80);
    }
}

// Only the first failure is kept, so later bad fields cannot hide the cause; the value's text is
// cut to 80 characters.
void JsonRecord::Fail(std::string_view key, const JsonNode& value) {
    if (!failure_.empty()) return;
    failure_ = std::string(key) + " is " + value.Dump().substr(0, 80);
}

int JsonRecord::Int(std::string_view key, int fallback) {
    const JsonNode value = node_[key];
    // IsNull also covers JSON null: with fallback 5, {"Index": null} gives 5 and the record stays
    // Ok, while {"Index": "abc"} gives 5 and fails it.
    if (value.IsNull()) return fallback;
    if (const auto read = value.TryInt()) return *read;
    Fail(key, value);
    return fallback;
}

std::int64_t JsonRecord::Int64(std::string_view key, std::int64_t fallback) {
    const JsonNode value = node_[key];
    if (value.IsNull()) return fallback;
    if (const auto read = value.TryInt64()) return *read;
    Fail(key, value);
    return fallback;
}

double JsonRecord::Double(std::string_view key, double fallback) {
    const JsonNode value = node_[key];
    if (value.IsNull()) return fallback;
    if (const auto read = value.TryDouble()) return *read;
    Fail(key, value);
    return fallback;
}

bool JsonRecord::Bool(std::string_view key, bool fallback) {
    const JsonNode value = node_[key];
    if (value.IsNull()) return fallback;
    if (const auto read = value.TryBool()) return *read;
    Fail(key, value);
    return fallback;
}

std::string JsonRecord::String(std::string_view key, std::string_view fallback) {
    const JsonNode value = node_[key];
    if (value.IsNull()) return std::string(fallback);
    if (auto read = value.TryString()) return std::move(*read);
    Fail(key, value);
    return std::string(fallback);
}

}  // namespace game
