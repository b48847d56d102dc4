#include "server/wire/Reply.h"

#include <stdexcept>

#include "server/wire/ReplyEncoder.h"

namespace server {

Reply::Reply(Json root) : root_(std::move(root)) {
    if (!root_.is_object()) root_ = Json::object();
}

Reply& Reply::Add(STOC command, Json data) {
    if (command == STOC::ROOM_LOBBY) throw std::logic_error("a reply never carries ROOM_LOBBY");
    const std::string key(proto::MemberName(command));
    if (key.empty())
        throw std::logic_error("no reply entry has the number " + std::to_string(static_cast<int>(command)));
    if (root_.contains(key)) throw std::logic_error("the reply already carries " + key);
    text_.reset();
    root_[key] = std::move(data);
    return *this;
}

bool Reply::Has(STOC command) const {
    return root_.contains(std::string(proto::MemberName(command)));
}

std::string Reply::Keys() const {
    std::string keys;
    for (const auto& [key, value] : root_.items()) {
        if (!keys.empty()) keys += " ";
        keys += key;
    }
    return keys;
}

const Json& Reply::Finish() {
    if (root_.empty()) Add(STOC::SERVER_OK, Json::object());
    return root_;
}

const std::string& Reply::Text() {
    if (!text_) text_ = ReplyEncoder::Text(Finish());
    return *text_;
}

}  // namespace server
