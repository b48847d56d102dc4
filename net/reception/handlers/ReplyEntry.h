#pragma once
// ReplyEntry is how a reply handler reads its entry: every key the handler uses is read first,
// then Valid() says whether the entry can be applied. A missing key reads as 0, false or empty
// text, as the server may leave keys out; a key whose value is of another kind (an object where
// a number belongs, a text that is no number) reads the same way but marks the entry bad, and
// Valid() then logs the command and each bad key and answers false, so the handler changes
// nothing. A text that must name an enumeration member and names none is a failure of the
// handler (an exception the reply queue reports). Lives for one handler call.
// Use: ReplyEntry entry(endSTOCCommand::ROOM_OPEN, data); int stage = entry.Int("StageIndex");
//      if (!entry.Valid()) return;

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumText.h"
#include "data/json/JsonNode.h"
#include "net/comm/CommTypes.h"

namespace game {

class ReplyEntry {
  public:
    ReplyEntry(endSTOCCommand enCommand, const engine::OrderedJson& jsData);

    [[nodiscard]] endSTOCCommand Command() const { return command_; }
    [[nodiscard]] std::string_view CommandName() const { return proto::MemberName(command_); }
    // The entry as a lenient node (named after the command), for the data parsers.
    [[nodiscard]] const JsonNode& Node() const { return node_; }

    // Reads of a member of the entry, or of a member of a node inside it.
    [[nodiscard]] int Int(std::string_view key) { return Int(node_, key); }
    [[nodiscard]] std::int64_t Int64(std::string_view key) { return Int64(node_, key); }
    [[nodiscard]] double Double(std::string_view key) { return Double(node_, key); }
    [[nodiscard]] bool Bool(std::string_view key) { return Bool(node_, key); }
    [[nodiscard]] std::string Text(std::string_view key) { return Text(node_, key); }
    [[nodiscard]] int Int(const JsonNode& parent, std::string_view key);
    [[nodiscard]] std::int64_t Int64(const JsonNode& parent, std::string_view key);
    [[nodiscard]] double Double(const JsonNode& parent, std::string_view key);
    [[nodiscard]] bool Bool(const JsonNode& parent, std::string_view key);
    [[nodiscard]] std::string Text(const JsonNode& parent, std::string_view key);
    // A value itself (an array element), as a 64-bit number.
    [[nodiscard]] std::int64_t Int64Of(const JsonNode& value);
    // A member that must be an object or an array; missing gives a missing node.
    [[nodiscard]] JsonNode Object(std::string_view key) { return Object(node_, key); }
    [[nodiscard]] JsonNode Object(const JsonNode& parent, std::string_view key);
    [[nodiscard]] JsonNode Array(std::string_view key) { return Array(node_, key); }
    [[nodiscard]] JsonNode Array(const JsonNode& parent, std::string_view key);
    // The entry itself must be an object (any handler that reads keys or hands the entry on).
    ReplyEntry& RequireObject();

    // A member naming an enumeration member by its full name or its number. Missing, or naming
    // no member: throws, so the reply queue reports the handler's failure and nothing applies.
    template <typename E>
    [[nodiscard]] E Member(std::string_view key) const {
        const JsonNode value = node_[key];
        if (const std::optional<std::string> text = value.TryString()) {
            if (std::optional<E> member = EnumText::Parse<E>(*text)) return *member;
        }
        throw std::runtime_error("no member named by " + value.Path() + " (" + value.Dump() + ")");
    }

    // True when every value read was of the kind asked for; otherwise each bad key is logged
    // with the command and the answer is false.
    [[nodiscard]] bool Valid();

  private:
    void MarkBad(const JsonNode& value);

    endSTOCCommand command_;
    JsonNode node_;
    std::vector<std::string> badKeys_;
};

}  // namespace game
