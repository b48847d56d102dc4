/*
 * Wraps the nlohmann parser so that malformed text comes back as an empty optional or a null value
 * instead of an exception.
 */
#include "engine/json/Json.h"

#include "engine/log/Log.h"

namespace engine {

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error) {
    try {
        OrderedJson value = OrderedJson::parse(text.begin(), text.end());
        if (error) error->clear();
        return value;
    } catch (const OrderedJson::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// A text that is literally "null" gives the same value as a failure; only the logged warning tells
// them apart.
OrderedJson Json::ParseOrNull(std::string_view text, std::string_view where) {
    std::string error;
    auto value = Parse(text, &error);
    if (value) return std::move(*value);
    Log::Warning("JSON parse failed in " + std::string(where) + ": " + error + "; using null");
    return OrderedJson();
}

std::string Json::Dump(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
