#pragma once
// TwistBase64 is the program's Base64 variant, shared with the game server: standard Base64
// with a keyed set of alphabet characters inserted and the padding removed. It hides request
// fields, replies and stored settings from a casual look; it is no encryption (anyone with the
// alphabet reads it back, and the decoder simply drops those characters).
// Use: std::string wire = proto::TwistBase64::Encode(text, true);
//      std::string back = proto::TwistBase64::Decode(wire, true);  // "" when malformed

#include <string>
#include <string_view>

namespace proto {

class TwistBase64 {
  public:
    // The text's UTF-8 bytes as Base64; with twist, n / 3 alphabet characters inserted at
    // keyed places and every "=" removed.
    [[nodiscard]] static std::string Encode(std::string_view text, bool twist);
    // The text back; an empty text for empty or malformed input. With twist a leading "#"
    // marks plain padded Base64; otherwise the alphabet characters are dropped first and the
    // padding restored.
    [[nodiscard]] static std::string Decode(std::string_view text, bool twist);

    [[nodiscard]] static bool IsTwistChar(char c);
};

}  // namespace proto
