/*
 * Keeps textures in two recency lists, with index_ pointing into both. Add puts a look on fresh_,
 * and Find moves it to kept_ once a later frame asks for it. Retire only queues a texture, and
 * Collect destroys the queue and advances the frame counter those choices compare against.
 */
#include "engine/render/TextureCache.h"

#include <iterator>

namespace engine {

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Node& node = *it->second;
    // Drawn again in the frame that made it, a look is no more lasting than it was.
    const bool later = node.found || node.frame != frame_;
    Order& to = later ? kept_ : fresh_;
    // Splicing keeps the iterator in index_ valid. ListOf reads node.found, so this must run
    // before found is updated.
    to.splice(to.begin(), ListOf(node), it->second);
    node.found = later;
    return &node.entry;
}

void TextureCache::Retire(Order::iterator node) {
    bytes_ -= BytesOf(node->entry);
    retired_.push_back(node->entry.texture);
    index_.erase(node->key);
    ListOf(*node).erase(node);
}

const TextureCache::Entry* TextureCache::Add(const std::string& key, const Entry& entry) {
    if (const auto it = index_.find(key); it != index_.end()) Retire(it->second);
    fresh_.push_front({key, entry, frame_});
    fresh_.front().entry.id = NewId();
    index_[key] = fresh_.begin();
    bytes_ += BytesOf(entry);
    // The one just added is fresh_'s first and stays.
    while (bytes_ > budget_ && index_.size() > 1) {
        const auto oldestFresh = std::prev(fresh_.end());
        const bool earlier = oldestFresh->frame != frame_;
        // Fresh looks of earlier frames go first, then the oldest kept ones, and looks added this
        // frame only when kept_ is empty.
        Retire(earlier || kept_.empty() ? oldestFresh : std::prev(kept_.end()));
    }
    return &fresh_.front().entry;
}

void TextureCache::DestroyRetired() {
    for (SDL_Texture* t : retired_)
        if (t) SDL_DestroyTexture(t);
    retired_.clear();
}

void TextureCache::Collect() {
    DestroyRetired();
    ++frame_;
}

void TextureCache::Clear() {
    DestroyRetired();
    for (const Order* list : {&fresh_, &kept_})
        for (const Node& node : *list)
            if (node.entry.texture) SDL_DestroyTexture(node.entry.texture);
    fresh_.clear();
    kept_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
