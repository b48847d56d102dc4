#pragma once
// JsonNode is the game's lenient reader of server data: one node of a JSON document (a reply
// entry, a cached table, a packaged snapshot) with typed reads by key and by index, nested
// nodes and iteration in document order. It never throws: a missing key reads as the neutral
// value (0, false, empty text, a missing node) and a value of another type reads the same way,
// each with one log line naming the node's path ("ROOM_WORLD_LIST/1/Index"). Numbers given as
// text are parsed, numbers asked for as text are printed, so replies that mix the two read alike.
// A node shares its document, so copies and child nodes are cheap and stay valid on their own.
// Use: JsonNode reply(std::move(entry), "PLAYER_MY_STATUS"); int coin = reply.GetInt("Coin");
//      for (const auto& [key, world] : reply.Members()) { ... world.GetBool("Active") ... }

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace game {

class JsonNode {
  public:
    struct Member;

    // A missing node: every read gives the neutral value.
    JsonNode() = default;
    // Takes the document; `name` starts the path of every log line about it.
    explicit JsonNode(engine::OrderedJson value, std::string name = {});
    // Shares a document that others hold too (the reply queue, a stored list).
    static JsonNode Share(std::shared_ptr<const engine::OrderedJson> document, std::string name = {});
    // The text parsed as JSON; a missing node and a warning naming `name` when it is not JSON.
    [[nodiscard]] static JsonNode Parse(std::string_view text, std::string name = {});

    // --- what the node is ---
    // False for a missing node (an absent key, an index past the end, a default node).
    [[nodiscard]] bool Exists() const { return value_ != nullptr; }
    explicit operator bool() const { return Exists(); }
    // Missing, or JSON null.
    [[nodiscard]] bool IsNull() const;
    [[nodiscard]] bool IsObject() const;
    [[nodiscard]] bool IsArray() const;
    [[nodiscard]] bool IsString() const;
    [[nodiscard]] bool IsNumber() const;
    [[nodiscard]] bool IsBool() const;
    // Members of an object or elements of an array; 0 for anything else.
    [[nodiscard]] std::size_t Size() const;
    // Whether this is an object with that member (never logs).
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] const std::string& Path() const { return path_; }

    // --- nested nodes; a missing node (without a log line) when absent ---
    [[nodiscard]] JsonNode operator[](std::string_view key) const;
    [[nodiscard]] JsonNode operator[](int index) const;
    JsonNode operator[](std::nullptr_t) const = delete;
    // Object members in document order; array elements keyed "0", "1" ...; empty otherwise.
    [[nodiscard]] std::vector<Member> Members() const;
    // The values of an object's members or an array's elements, in document order.
    [[nodiscard]] std::vector<JsonNode> Children() const;

    // --- this node's value: the neutral value and a log line when missing or of another type ---
    [[nodiscard]] int AsInt() const;
    [[nodiscard]] std::int64_t AsInt64() const;
    [[nodiscard]] double AsDouble() const;
    // A number beyond the float range reads as 0, like one of another type.
    [[nodiscard]] float AsFloat() const;
    // true/false, a number (not 0), or the texts "true", "false", "1", "0" (any letter case).
    [[nodiscard]] bool AsBool() const;
    // A text as it is; a number or a flag as its JSON text.
    [[nodiscard]] std::string AsString() const;
    // The same with a default that a missing node gives silently (a value of another type
    // still logs and gives the default).
    [[nodiscard]] int AsInt(int fallback) const;
    [[nodiscard]] std::int64_t AsInt64(std::int64_t fallback) const;
    [[nodiscard]] bool AsBool(bool fallback) const;
    [[nodiscard]] std::string AsString(std::string_view fallback) const;
    // The value when it is present and of the kind asked for (with the same coercions), else
    // none; never logs, for parsers that reject a bad record as a whole.
    [[nodiscard]] std::optional<std::int64_t> TryInt64() const;
    [[nodiscard]] std::optional<int> TryInt() const;
    [[nodiscard]] std::optional<double> TryDouble() const;
    [[nodiscard]] std::optional<bool> TryBool() const;
    [[nodiscard]] std::optional<std::string> TryString() const;
    // Each element of an array read as an int; empty (logged) when this is no array.
    [[nodiscard]] std::vector<int> AsIntList() const;

    // --- shortcuts for a member of this object ---
    [[nodiscard]] int GetInt(std::string_view key) const { return (*this)[key].AsInt(); }
    [[nodiscard]] std::int64_t GetInt64(std::string_view key) const { return (*this)[key].AsInt64(); }
    [[nodiscard]] double GetDouble(std::string_view key) const { return (*this)[key].AsDouble(); }
    [[nodiscard]] float GetFloat(std::string_view key) const { return (*this)[key].AsFloat(); }
    [[nodiscard]] bool GetBool(std::string_view key) const { return (*this)[key].AsBool(); }
    [[nodiscard]] std::string GetString(std::string_view key) const { return (*this)[key].AsString(); }
    [[nodiscard]] int GetInt(std::string_view key, int fallback) const {
        return (*this)[key].AsInt(fallback);
    }
    [[nodiscard]] std::int64_t GetInt64(std::string_view key, std::int64_t fallback) const {
        return (*this)[key].AsInt64(fallback);
    }
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback) const {
        return (*this)[key].AsBool(fallback);
    }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback) const {
        return (*this)[key].AsString(fallback);
    }

    // --- the document itself ---
    // The value, or a null value for a missing node (for code that takes engine JSON).
    [[nodiscard]] const engine::OrderedJson& Raw() const;
    // A copy of the value (null for a missing node).
    [[nodiscard]] engine::OrderedJson Copy() const { return Raw(); }
    // Compact JSON text; empty for a missing node.
    [[nodiscard]] std::string Dump() const;

  private:
    JsonNode(std::shared_ptr<const engine::OrderedJson> document, const engine::OrderedJson* value,
             std::string path);
    [[nodiscard]] JsonNode Child(const engine::OrderedJson* value, std::string path) const;
    void LogMissing(std::string_view wanted) const;
    void LogWrongType(std::string_view wanted) const;
    [[nodiscard]] bool ReadInteger(std::int64_t& out) const;
    [[nodiscard]] bool ReadDouble(double& out) const;
    [[nodiscard]] bool ReadBool(bool& out) const;
    [[nodiscard]] bool ReadString(std::string& out) const;

    std::shared_ptr<const engine::OrderedJson> document_;
    const engine::OrderedJson* value_ = nullptr;  // into document_; none for a missing node
    std::string path_;
};

struct JsonNode::Member {
    std::string Key;
    JsonNode Value;
};

}  // namespace game
