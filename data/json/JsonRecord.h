#pragma once
// JsonRecord reads one record of a server table or list (a world, a post) field by field and
// remembers whether any field was unusable, so a parser can drop a bad record whole while the
// rest of the list still applies. A missing field reads as its default without complaint (the
// server leaves out what it has no value for); a field of another kind reads as the default
// and fails the record. A record that is no object fails at once. Reads nothing it is not asked.
// Use: JsonRecord row(member.Value); int index = row.Int("Index"); if (!row.Ok()) log(row.Failure());

#include <cstdint>
#include <string>
#include <string_view>

#include "data/json/JsonNode.h"

namespace game {

class JsonRecord {
  public:
    explicit JsonRecord(JsonNode node);

    [[nodiscard]] int Int(std::string_view key, int fallback = 0);
    [[nodiscard]] std::int64_t Int64(std::string_view key, std::int64_t fallback = 0);
    [[nodiscard]] double Double(std::string_view key, double fallback = 0);
    [[nodiscard]] bool Bool(std::string_view key, bool fallback = false);
    [[nodiscard]] std::string String(std::string_view key, std::string_view fallback = {});

    [[nodiscard]] bool Ok() const { return failure_.empty(); }
    // What made the record unusable first ("Index is \"abc\""); empty while it is fine.
    [[nodiscard]] const std::string& Failure() const { return failure_; }

  private:
    void Fail(std::string_view key, const JsonNode& value);

    JsonNode node_;  // a copy: it shares the document, so a temporary may be passed
    std::string failure_;
};

}  // namespace game
