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
    Json copy = reply;
    if (!loginId.empty()) Replace(copy, loginId, kLoginIdMarker);
    const std::string loginKey(proto::MemberName(STOC::SERVER_LOGIN));
    if (copy.contains(loginKey) && copy[loginKey].is_object()) copy[loginKey]["LoginKey"] = "";
    return ReplyEncoder::Text(copy);
}

Json StoredReply::Unpack(std::string_view stored, std::string_view loginId) {
    Json reply = Json::parse(stored, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return Json::object();
    Replace(reply, kLoginIdMarker, loginId);
    return reply;
}

}  // namespace server
