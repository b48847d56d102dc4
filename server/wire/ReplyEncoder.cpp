/*
 * Turns a reply's JSON into the body to send: Encode dumps the tree through Text, and EncodeText
 * puts the result into the chosen form.
 */
#include "server/wire/ReplyEncoder.h"

#include "proto/Base64.h"
#include "proto/TwistBase64.h"

namespace server {

std::string ReplyEncoder::Text(const Json& reply) {
    // Under the library's default strict handler one invalid UTF-8 sequence would throw here.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ReplyEncoder::Encode(const Json& reply, ReplyForm form) {
    return EncodeText(Text(reply), form);
}

std::string ReplyEncoder::EncodeText(const std::string& text, ReplyForm form) {
    switch (form) {
        case ReplyForm::Plain:
            return text;
        case ReplyForm::Readable:
            return "#" + proto::Base64::Encode(text);
        case ReplyForm::Twist:
            break;
    }
    return proto::TwistBase64::Encode(text, true);
}

}  // namespace server
