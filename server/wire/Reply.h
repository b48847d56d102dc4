#pragma once
// Reply is the JSON object a command answers with: its entries, keyed by server-to-client
// command names, in the order the client must run them (the client handles each key before it
// reads the next). It refuses what the client mishandles: a key twice, a ROOM_LOBBY entry (the
// client has no handler for it), and it is never empty (an empty object fails on the client, so
// Finish adds the neutral SERVER_OK).
// Use: Reply r; r.Add(STOC::PLAYER_MY_STATUS, status); std::string json = r.Finish().dump();

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "proto/Commands.h"

namespace server {

using Json = nlohmann::ordered_json;
using STOC = proto::endSTOCCommand;

class Reply {
  public:
    Reply() : root_(Json::object()) {}
    explicit Reply(Json root);

    // Throws std::logic_error on a second entry of the same kind or on ROOM_LOBBY.
    Reply& Add(STOC command, Json data);
    [[nodiscard]] bool Has(STOC command) const;
    [[nodiscard]] bool Empty() const { return root_.empty(); }
    [[nodiscard]] const Json& Root() const { return root_; }
    [[nodiscard]] Json& Root() {
        text_.reset();
        return root_;
    }
    // Entry keys in order, for logs and tests.
    [[nodiscard]] std::string Keys() const;

    // The finished object: SERVER_OK {} when nothing else was added.
    const Json& Finish();
    // The finished object as JSON text (ReplyEncoder::Text), written out once however often it
    // is asked for: the answer, its replay row and a kept copy all use the one text.
    const std::string& Text();

  private:
    Json root_;
    std::optional<std::string> text_;
};

}  // namespace server
