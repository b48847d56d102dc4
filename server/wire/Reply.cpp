/*
 * Collects a command's answer as an ordered list of entries and joins them into one JSON text on
 * demand. Both Add forms go through Put, which checks the key and drops the cached text; Find
 * drops it too, since its caller may change the tree. Text finishes the reply, writes it once and
 * returns that copy until the next Put or Find.
 */
#include "server/wire/Reply.h"

#include <stdexcept>

#include "server/wire/ReplyEncoder.h"

namespace server {

Reply::Reply(Json root) {
    // A root that is no object leaves the reply empty, and Finish then gives it SERVER_OK.
    if (!root.is_object()) return;
    entries_.reserve(root.size());
    for (auto& [key, value] : root.items()) entries_.push_back({key, std::move(value), {}});
}

Reply& Reply::Put(STOC command, Entry entry) {
    if (command == STOC::ROOM_LOBBY) throw std::logic_error("a reply never carries ROOM_LOBBY");
    entry.key = std::string(proto::MemberName(command));
    if (entry.key.empty())
        throw std::logic_error("no reply entry has the number " + std::to_string(static_cast<int>(command)));
    if (FindEntry(entry.key)) throw std::logic_error("the reply already carries " + entry.key);
    text_.reset();
    entries_.push_back(std::move(entry));
    return *this;
}

Reply& Reply::Add(STOC command, Json data) {
    return Put(command, {{}, std::move(data), {}});
}

Reply& Reply::Add(STOC command, JsonText data) {
    return Put(command, {{}, std::nullopt, std::move(data.text)});
}

const Reply::Entry* Reply::FindEntry(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

bool Reply::Has(STOC command) const {
    return FindEntry(proto::MemberName(command)) != nullptr;
}

// The pointer holds until another entry is added, which may move the entries. Call Find again
// after Text, or a change misses the cached text.
Json* Reply::Find(STOC command) {
    auto* entry = const_cast<Entry*>(FindEntry(proto::MemberName(command)));
    if (!entry) return nullptr;
    text_.reset();
    if (!entry->tree) {
        entry->tree = Json::parse(entry->text);
        entry->text.clear();
    }
    return &*entry->tree;
}

std::string Reply::Keys() const {
    std::string keys;
    for (const Entry& e : entries_) {
        if (!keys.empty()) keys += " ";
        keys += e.key;
    }
    return keys;
}

Reply& Reply::Finish() {
    // Put resets text_, so Text must call this before it fills the cache.
    if (entries_.empty()) Add(STOC::SERVER_OK, Json::object());
    return *this;
}

const std::string& Reply::Text() {
    if (text_) return *text_;
    Finish();
    // The library's compact form of an object: each member's key and dumped value, joined.
    std::vector<std::string> dumped(entries_.size());
    std::size_t size = 2;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].tree) dumped[i] = ReplyEncoder::Text(*entries_[i].tree);
        // The 4 covers the key's two quotes, the colon and a comma: key A with {} counts 2 + 1 + 4
        // + 2 = 9, enough for the 8 characters written.
        size += entries_[i].key.size() + 4 + (entries_[i].tree ? dumped[i] : entries_[i].text).size();
    }
    std::string& text = text_.emplace();
    text.reserve(size);
    text += '{';
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0) text += ',';
        text += JsonWriter().Value(entries_[i].key).Take().text;
        text += ':';
        text += entries_[i].tree ? dumped[i] : entries_[i].text;
    }
    text += '}';
    return text;
}

}  // namespace server
