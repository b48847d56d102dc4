#include "engine/render/TextureCache.h"

namespace engine {

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->entry;
}

const TextureCache::Entry* TextureCache::Add(const std::string& key, const Entry& entry) {
    if (const auto it = index_.find(key); it != index_.end()) {
        bytes_ -= BytesOf(it->second->entry);
        SDL_DestroyTexture(it->second->entry.texture);
        order_.erase(it->second);
        index_.erase(it);
    }
    order_.push_front({key, entry});
    index_[key] = order_.begin();
    bytes_ += BytesOf(entry);
    while (bytes_ > budget_ && order_.size() > 1) {
        Node& last = order_.back();
        bytes_ -= BytesOf(last.entry);
        SDL_DestroyTexture(last.entry.texture);
        index_.erase(last.key);
        order_.pop_back();
    }
    return &order_.front().entry;
}

void TextureCache::Clear() {
    for (Node& node : order_) SDL_DestroyTexture(node.entry.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
