#pragma once
// FormEncoder writes a form as the game client's transport writes it: every name and value in
// the Base64 variant with twist, percent-escaped except for letters and digits, pairs joined by
// "&". The server itself only decodes forms (FormDecoder); this inverse serves the test client,
// the benchmark and the fuzz target, so all three frame requests alike.
// Use: std::string body = FormEncoder::Encode({{"GroupID", "LIVE"}, {"Hash", "42"}});

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class FormEncoder {
  public:
    [[nodiscard]] static std::string EncodePart(std::string_view text);
    [[nodiscard]] static std::string Encode(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace server
