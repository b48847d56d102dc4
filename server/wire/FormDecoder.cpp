#include "server/wire/FormDecoder.h"

#include <algorithm>
#include <unordered_set>

#include "proto/TwistBase64.h"

namespace server {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One name or value: percent-decoded, blanks back to "+", then out of the Base64 variant. An
// empty text stays empty; a non-empty one that decodes to nothing is malformed.
bool DecodePart(std::string_view raw, std::string& out) {
    std::string text;
    if (!FormDecoder::PercentDecode(raw, text)) return false;
    std::replace(text.begin(), text.end(), ' ', '+');
    if (text.empty()) {
        out.clear();
        return true;
    }
    out = proto::TwistBase64::Decode(text, true);
    return !out.empty();
}

}  // namespace

bool FormDecoder::PercentDecode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            if (i + 2 >= text.size()) return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

FormDecodeResult FormDecoder::Decode(std::string_view body) {
    FormDecodeResult result;
    if (body.empty()) return result;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    for (std::size_t index = 0;; ++index) {
        const std::size_t amp = body.find('&', start);
        const std::string_view pair =
            body.substr(start, amp == std::string_view::npos ? body.size() - start : amp - start);
        const std::size_t eq = pair.find('=');
        const std::string_view rawName = pair.substr(0, eq);
        const std::string_view rawValue =
            eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        FormField field;
        if (!DecodePart(rawName, field.name) || !DecodePart(rawValue, field.value)) {
            result.error = "field " + std::to_string(index + 1) + " is not encoded as the client encodes";
            result.fields.clear();
            return result;
        }
        if (field.name.empty()) {
            result.error = "field " + std::to_string(index + 1) + " has no name";
            result.fields.clear();
            return result;
        }
        if (!seen.insert(field.name).second) {
            result.error = "the field \"" + field.name + "\" comes twice";
            result.fields.clear();
            return result;
        }
        result.fields.push_back(std::move(field));
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return result;
}

}  // namespace server
