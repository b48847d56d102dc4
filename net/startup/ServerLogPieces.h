#pragma once
// ServerLogPieces cuts the log facade's buffered text into pieces that the server log command
// carries whole: the server keeps at most SERVER_LOG_TEXT_BYTES of "Logs" a request and takes
// a request body of at most SERVER_BODY_BYTES, and the text's encoding for the form (the
// program's Base64 variant, then the form's escapes) may grow it up to sixteen thirds times.
// A cut falls after a line end where one is near, never inside a UTF-8 character.
// Use: for (const std::string& piece : ServerLogPieces::Split(logs)) Send(piece);

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ServerLogPieces {
  public:
    // The server's documented limits.
    static constexpr std::size_t SERVER_LOG_TEXT_BYTES = 64 * 1024;
    static constexpr std::size_t SERVER_BODY_BYTES = 256 * 1024;
    // Room left in the body for the other fields (group, login id, version, hash).
    static constexpr std::size_t OTHER_FIELDS_BYTES = 8 * 1024;
    // The longest piece whose encoded form still fits the body.
    static constexpr std::size_t MAX_PIECE_BYTES =
        std::min(SERVER_LOG_TEXT_BYTES, (SERVER_BODY_BYTES - OTHER_FIELDS_BYTES) * 3 / 16 - 2);

    // The text in order, each piece at most maxBytes long (at least 4); an empty text gives none.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view stText,
                                                        std::size_t maxBytes = MAX_PIECE_BYTES);
};

}  // namespace game
