#pragma once
// Json is the engine's JSON reader and writer: nlohmann/json in its ordered form, so object
// members keep the order they had in the document (the reply dispatcher walks them in that
// order). Parsing never throws: a bad text gives nothing and the parser's message.
// Use: if (auto doc = engine::Json::Parse(text)) { for (auto& [key, value] : doc->items()) ... }

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

class Json {
  public:
    // The document, or nothing when the text is not JSON; `error` (when given) receives the
    // parser's message, or is emptied on success.
    [[nodiscard]] static std::optional<OrderedJson> Parse(std::string_view text,
                                                          std::string* error = nullptr);

    // Like Parse, but logs a warning naming `where` and gives a null value on failure.
    [[nodiscard]] static OrderedJson ParseOrNull(std::string_view text, std::string_view where);

    // Compact text (no blanks). Invalid UTF-8 in strings is replaced, never thrown.
    [[nodiscard]] static std::string Dump(const OrderedJson& value);
};

}  // namespace engine
