#pragma once
// Json is the engine's JSON reader and writer: nlohmann/json in its ordered form, so object
// members keep the order they had in the document (the reply dispatcher walks them in that
// order). Parsing never throws: a bad text gives nothing and the parser's message. Documents
// nested deeper than kMaxNestingDepth are refused before parsing: copying, comparing and
// printing a value recurse once per level, so a deep enough document would exhaust the stack.
// Use: if (auto doc = engine::Json::Parse(text)) { for (auto& [key, value] : doc->items()) ... }

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

class Json {
  public:
    // Far beyond any data file or reply (they nest a few tens of levels at most).
    static constexpr int kMaxNestingDepth = 512;

    // The document, or nothing when the text is not JSON; `error` (when given) receives the
    // parser's message, or is emptied on success.
    [[nodiscard]] static std::optional<OrderedJson> Parse(std::string_view text,
                                                          std::string* error = nullptr);

    // The deepest nesting of arrays and objects in a text, brackets inside strings not counted;
    // a cheap scan that needs no valid JSON.
    [[nodiscard]] static int NestingDepth(std::string_view text);
    // The fault of a text nested deeper than kMaxNestingDepth, or nothing.
    [[nodiscard]] static std::optional<std::string> DepthFault(std::string_view text);

    // Like Parse, but logs a warning naming `where` and gives a null value on failure.
    [[nodiscard]] static OrderedJson ParseOrNull(std::string_view text, std::string_view where);

    // Compact text (no blanks). Invalid UTF-8 in strings is replaced, never thrown.
    [[nodiscard]] static std::string Dump(const OrderedJson& value);
};

}  // namespace engine
