#pragma once
// CommLogText forms the texts of the transport's request and reply logs with every secret
// ("LoginKey", "ReqKey", "RequestKey") masked before any cut or split, so that no part of a
// secret can reach a log line, short or long, printed or uploaded. A class of static operations.
// Use: Debug::Log("[안내] 명령어 수신 (Json : " + CommLogText::Reply(data, 1000) + ")");

#include <cstddef>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace game {

class CommLogText {
  public:
    static constexpr std::string_view kMask = "****";

    // True when a log line would be written at all (development build or remote logging).
    [[nodiscard]] static bool Enabled();
    // "name : value, name : value", secret values masked.
    [[nodiscard]] static std::string Params(const std::vector<std::string>& astArgs);
    // The JSON text of a reply entry, secret values masked; with a limit, its first `limit`
    // characters (UTF-16 units, never splitting one).
    [[nodiscard]] static std::string Reply(const engine::OrderedJson& jsData, std::size_t limit = 0);
    // The longest prefix of at most `limit` UTF-16 units.
    [[nodiscard]] static std::string Cut(std::string_view text, std::size_t limit);
};

}  // namespace game
