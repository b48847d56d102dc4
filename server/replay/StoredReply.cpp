#include "server/replay/StoredReply.h"

#include "server/wire/ReplyEncoder.h"

namespace server {

namespace {

// No text a reply carries holds a control character (nicks may not), so this cannot collide.
constexpr std::string_view kLoginIdMarker = "\x01LoginID\x01";

void Replace(Json& node, std::string_view from, std::string_view to) {
    if (node.is_string()) {
        if (node.get_ref<const std::string&>() == from) node = std::string(to);
    } else if (node.is_structured()) {
        for (auto& child : node) Replace(child, from, to);
    }
}

}  // namespace

std::string StoredReply::Pack(const Json& reply, std::string_view loginId) {
    const std::string loginKey(proto::MemberName(STOC::SERVER_LOGIN));
    if (reply.contains(loginKey) && reply[loginKey].is_object()) {
        Json copy = reply;
        copy[loginKey]["LoginKey"] = "";
        return PackText(ReplyEncoder::Text(copy), loginId);
    }
    return PackText(ReplyEncoder::Text(reply), loginId);
}

namespace {

// Every whole JSON string value `value` of the text as `replacement`. Login ids and keys are
// letters and digits only, so in JSON text they stand unescaped between quotes; matching the
// quotes too replaces whole values, never a part of another text.
void ReplaceValues(std::string& text, std::string_view value, std::string_view replacement) {
    const std::string quoted = "\"" + std::string(value) + "\"";
    for (std::size_t at = text.find(quoted); at != std::string::npos;
         at = text.find(quoted, at + replacement.size()))
        text.replace(at, quoted.size(), replacement);
}

}  // namespace

std::string StoredReply::PackText(std::string text, std::string_view loginId, std::string_view loginKey) {
    if (!loginKey.empty()) ReplaceValues(text, loginKey, "\"\"");
    if (!loginId.empty()) ReplaceValues(text, loginId, ReplyEncoder::Text(Json(std::string(kLoginIdMarker))));
    return text;
}

Json StoredReply::Unpack(std::string_view stored, std::string_view loginId) {
    Json reply = Json::parse(stored, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return Json::object();
    Replace(reply, kLoginIdMarker, loginId);
    return reply;
}

}  // namespace server
