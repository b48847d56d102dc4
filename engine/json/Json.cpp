#include "engine/json/Json.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

int Json::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            depth = std::max(0, depth - 1);
        }
    }
    return deepest;
}

std::optional<std::string> Json::DepthFault(std::string_view text) {
    if (NestingDepth(text) <= kMaxNestingDepth) return std::nullopt;
    return "nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
}

std::optional<OrderedJson> Json::Parse(std::string_view text, std::string* error) {
    if (auto fault = DepthFault(text)) {
        if (error) *error = std::move(*fault);
        return std::nullopt;
    }
    try {
        OrderedJson value = OrderedJson::parse(text.begin(), text.end());
        if (error) error->clear();
        return value;
    } catch (const OrderedJson::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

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
