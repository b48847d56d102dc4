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
        retired_.push_back(it->second->entry.texture);
        order_.erase(it->second);
        index_.erase(it);
    }
    order_.push_front({key, entry});
    order_.front().entry.id = NewId();
    index_[key] = order_.begin();
    bytes_ += BytesOf(entry);
    while (bytes_ > budget_ && order_.size() > 1) {
        Node& last = order_.back();
        bytes_ -= BytesOf(last.entry);
        retired_.push_back(last.entry.texture);
        index_.erase(last.key);
        order_.pop_back();
    }
    return &order_.front().entry;
}

void TextureCache::Collect() {
    for (SDL_Texture* t : retired_)
        if (t) SDL_DestroyTexture(t);
    retired_.clear();
}

void TextureCache::Clear() {
    Collect();
    for (Node& node : order_)
        if (node.entry.texture) SDL_DestroyTexture(node.entry.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
