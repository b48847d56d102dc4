#include "server/wire/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

using Json = nlohmann::ordered_json;

std::string Dumped(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void JsonWriter::String(std::string_view text) {
    // Printable ASCII needs no escape; anything else (quotes, controls, UTF-8, invalid bytes)
    // goes through the library so the escapes and replacements stay its own.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            out_ += Dumped(Json(std::string(text)));
            return;
        }
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
}

void JsonWriter::Double(double value) {
    out_ += Dumped(Json(value));
}

}  // namespace server
