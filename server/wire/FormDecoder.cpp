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
// empty text stays empty; a non-empty one that decodes to nothing is malformed. `text` is room
// kept from one part to the next.
bool DecodePart(std::string_view raw, std::string& text, std::string& out) {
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
    std::size_t i = 0;
    while (i < text.size()) {
        // The plain run up to the next escape or "+" goes in at once (a set search would look
        // each character up in the set with a call of its own).
        std::size_t special = i;
        while (special < text.size() && text[special] != '%' && text[special] != '+') ++special;
        out.append(text.data() + i, special - i);
        i = special;
        if (i == text.size()) break;
        if (text[i] == '+') {
            out.push_back(' ');
            ++i;
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 3;
    }
    return true;
}

FormDecodeResult FormDecoder::Decode(std::string_view body) {
    FormDecodeResult result;
    if (body.empty()) return result;
    // Room for every field up front, so the names seen can be views of the fields kept.
    const std::size_t count = static_cast<std::size_t>(std::count(body.begin(), body.end(), '&')) + 1;
    result.fields.reserve(count);
    // A command's few fields are compared with those before them; a set only for long forms.
    constexpr std::size_t kScanned = 48;
    std::unordered_set<std::string_view> seen;
    const auto firstTime = [&](const std::string& name) {
        if (count > kScanned) return seen.insert(name).second;
        for (std::size_t i = 0; i + 1 < result.fields.size(); ++i)
            if (result.fields[i].name == name) return false;
        return true;
    };
    std::string text;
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
        if (!DecodePart(rawName, text, field.name) || !DecodePart(rawValue, text, field.value)) {
            result.error = "field " + std::to_string(index + 1) + " is not encoded as the client encodes";
            result.fields.clear();
            return result;
        }
        if (field.name.empty()) {
            result.error = "field " + std::to_string(index + 1) + " has no name";
            result.fields.clear();
            return result;
        }
        result.fields.push_back(std::move(field));
        if (!firstTime(result.fields.back().name)) {
            result.error = "the field \"" + result.fields.back().name + "\" comes twice";
            result.fields.clear();
            return result;
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return result;
}

}  // namespace server
