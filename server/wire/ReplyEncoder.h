#pragma once
// ReplyEncoder writes a reply as the client's decoder reads it: the JSON text in the Base64
// variant with twist (the default, so the real path is always exercised), "#" and plain Base64
// when readable replies are asked for while debugging, or plain JSON for a command the client
// reads unencoded (SERVER_TERMS).
// Use: std::string body = ReplyEncoder::EncodeText(reply.Text(), ReplyForm::Twist);

#include <string>

#include "server/wire/Reply.h"

namespace server {

enum class ReplyForm { Twist, Readable, Plain };

class ReplyEncoder {
  public:
    [[nodiscard]] static std::string Encode(const Json& reply, ReplyForm form);
    // The same from the reply's JSON text.
    [[nodiscard]] static std::string EncodeText(const std::string& text, ReplyForm form);
    // The JSON text: compact, UTF-8, invalid sequences replaced.
    [[nodiscard]] static std::string Text(const Json& reply);
};

}  // namespace server
