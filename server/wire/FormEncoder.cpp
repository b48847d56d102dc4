/*
 * Builds a form body in two layers, Base64 variant first and percent escapes over its output, so
 * FormDecoder must undo them in reverse.
 */
#include "server/wire/FormEncoder.h"

#include "proto/TwistBase64.h"

namespace server {

std::string FormEncoder::EncodePart(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : proto::TwistBase64::Encode(text, true)) {
        const auto b = static_cast<unsigned char>(c);
        // Explicit ranges do not depend on the locale, as isalnum would. A "+" falls outside them
        // and becomes "%2B".
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            escaped.push_back(kHex[b >> 4]);
            escaped.push_back(kHex[b & 15]);
        }
    }
    return escaped;
}

std::string FormEncoder::Encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // The "=" is written even for an empty name and value, so the body is empty only before
        // the first pair.
        if (!body.empty()) body += '&';
        body += EncodePart(name);
        body += '=';
        body += EncodePart(value);
    }
    return body;
}

}  // namespace server
