#pragma once
// Reply is the JSON object a command answers with: its entries, keyed by server-to-client
// command names, in the order the client must run them (the client handles each key before it
// reads the next). It refuses what the client mishandles: a key twice, a ROOM_LOBBY entry (the
// client has no handler for it), and it is never empty (an empty object fails on the client, so
// Finish adds the neutral SERVER_OK). An entry is either a JSON tree or text a JsonWriter wrote;
// the reply's text joins them, as the library would dump the whole object.
// Use: Reply r; r.Add(STOC::PLAYER_MY_STATUS, status); const std::string& json = r.Text();

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "proto/Commands.h"
#include "server/wire/JsonWriter.h"

namespace server {

using Json = nlohmann::ordered_json;
using STOC = proto::endSTOCCommand;

class Reply {
  public:
    Reply() = default;
    // A reply read back (a replayed one): every member of the object an entry.
    explicit Reply(Json root);

    // Throws std::logic_error on a second entry of the same kind or on ROOM_LOBBY.
    Reply& Add(STOC command, Json data);
    Reply& Add(STOC command, JsonText data);
    [[nodiscard]] bool Has(STOC command) const;
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    // The entry to read or change in place, as a tree; null when the reply has none.
    [[nodiscard]] Json* Find(STOC command);
    // Entry keys in order, for logs and tests.
    [[nodiscard]] std::string Keys() const;

    // Adds SERVER_OK {} when nothing else was added.
    Reply& Finish();
    // The finished object as JSON text (ReplyEncoder::Text's form), written out once however
    // often it is asked for: the answer, its replay row and a kept copy all use the one text.
    const std::string& Text();

  private:
    struct Entry {
        std::string key;
        std::optional<Json> tree;  // or else `text`
        std::string text;
    };
    Reply& Put(STOC command, Entry entry);
    [[nodiscard]] const Entry* FindEntry(std::string_view key) const;

    std::vector<Entry> entries_;
    std::optional<std::string> text_;
};

}  // namespace server
