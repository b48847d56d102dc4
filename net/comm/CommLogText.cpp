/*
 * Builds log texts from request arguments and reply documents with secret values masked. Reply
 * masks in two passes: by field name in a copy of the document, then by Debug::MaskSecrets over
 * the finished text. With a limit it serializes only a prefix through PrefixOutput and lets Cut
 * trim that to the exact length.
 */
#include "net/comm/CommLogText.h"

#include <memory>

#include "core/platform/Debug.h"

namespace game {
namespace {

// Searches every depth and stops at the first secret field name, so Reply copies the document only
// when there is something to mask.
bool HasSecret(const engine::OrderedJson& value) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            if (Debug::IsSecretField(key) || HasSecret(member)) return true;
    } else if (value.is_array()) {
        for (const auto& item : value)
            if (HasSecret(item)) return true;
    }
    return false;
}

// A secret member is replaced whole, even if it holds an object or array; only other members are
// searched further.
void MaskMembers(engine::OrderedJson& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (Debug::IsSecretField(key))
                member = std::string(CommLogText::kMask);
            else
                MaskMembers(member);
        }
    } else if (value.is_array()) {
        for (auto& item : value) MaskMembers(item);
    }
}

// Collects the serializer's output and stops it once enough has been written: a short log of
// a large reply then costs its first bytes, not the whole text.
class PrefixOutput : public nlohmann::detail::output_adapter_protocol<char> {
  public:
    struct Full {};

    PrefixOutput(std::string& out, std::size_t maxBytes) : out_(out), maxBytes_(maxBytes) {}
    void write_character(char c) override {
        out_.push_back(c);
        if (out_.size() >= maxBytes_) throw Full{};
    }
    // The whole chunk is appended before the size check, so the output can run past maxBytes. Cut
    // removes the excess afterwards.
    void write_characters(const char* s, std::size_t length) override {
        out_.append(s, length);
        if (out_.size() >= maxBytes_) throw Full{};
    }

  private:
    std::string& out_;
    std::size_t maxBytes_;
};

std::string DumpPrefix(const engine::OrderedJson& value, std::size_t maxBytes) {
    std::string out;
    auto adapter = std::make_shared<PrefixOutput>(out, maxBytes);
    // With the replace handler, invalid UTF-8 in a reply becomes a replacement character instead
    // of an exception that would escape the catch below.
    nlohmann::detail::serializer<engine::OrderedJson> serializer(
        adapter, ' ', engine::OrderedJson::error_handler_t::replace);
    try {
        serializer.dump(value, false, false, 0);
    } catch (const PrefixOutput::Full&) {
    }
    return out;
}

}  // namespace

bool CommLogText::Enabled() {
    return Debug::IsEnable() || Debug::GetServerDebugLogMode();
}

std::string CommLogText::Params(const std::vector<std::string>& astArgs) {
    std::string text;
    // Names and values alternate, so a last name without a value is left out: {"a", "1", "b"}
    // gives "a : 1".
    for (std::size_t i = 0; i + 1 < astArgs.size(); i += 2) {
        if (!text.empty()) text += ", ";
        text += astArgs[i];
        text += " : ";
        text += Debug::IsSecretField(astArgs[i]) ? std::string(kMask) : astArgs[i + 1];
    }
    return Debug::MaskSecrets(text);
}

// A limit of 0 means the full text. With 1000, serializing stops once 1000 * 4 + 16 = 4016 bytes
// are reached, and Cut then keeps at most 1000 units.
std::string CommLogText::Reply(const engine::OrderedJson& jsData, std::size_t limit) {
    std::string text;
    // Four bytes per unit covers any UTF-8 text, and masking only ever shortens it.
    const std::size_t maxBytes = limit == 0 ? static_cast<std::size_t>(-1) : limit * 4 + 16;
    if (HasSecret(jsData)) {
        engine::OrderedJson masked = jsData;
        MaskMembers(masked);
        text = limit == 0 ? engine::Json::Dump(masked) : DumpPrefix(masked, maxBytes);
    } else {
        text = limit == 0 ? engine::Json::Dump(jsData) : DumpPrefix(jsData, maxBytes);
    }
    // Secrets inside texts ("LoginKey=..." in a string value) are masked as well.
    text = Debug::MaskSecrets(text);
    return limit == 0 ? text : Cut(text, limit);
}

std::string CommLogText::Cut(std::string_view text, std::size_t limit) {
    std::size_t units = 0;
    std::size_t end = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        // A lead byte from 0xF0 starts a four-byte character, which takes two UTF-16 units. With
        // limit 2, an "a" followed by such a character would need 3 units, so only "a" is kept.
        const std::size_t width = lead >= 0xF0 ? 2 : 1;
        if (units + width > limit) break;
        units += width;
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace game
