#pragma once
// TextureCache keeps rasterised looks as textures of one SDL_Renderer, by a key that says what
// they look like (kind, pixel size, colours, text and style). It is bounded by the bytes its
// textures hold: past the budget the least recently used go first (never the one just added),
// and before them the looks of earlier frames that no frame since has drawn again. A look made
// anew every frame (a light turning) then pushes out the one of the frame before, instead of
// hundreds of the small looks of screens shown earlier; the looks of the frame being drawn go
// last. Collect ends a frame.
// A frame is composed after its draws are all in, so a texture that leaves is destroyed only
// when the frame is done with it (Collect).
// Use: if (auto* e = cache.Find(key)) copy(e->texture); else cache.Add(key, {tex, w, h});

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: a look with nothing to draw
        int w = 0, h = 0;
        int ox = 0, oy = 0;  // where the texture's top-left sits from the drawn point, in pixels
        SDL_Rect core{};     // an opaque part that may be copied without blending (w 0: none)
        uint64_t id = 0;     // set by Add: never the same for two looks, nor for a look added again
    };

    explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry under `key`, now the most recently used; nullptr when there is none.
    const Entry* Find(const std::string& key);
    // Takes ownership of entry.texture; evicts the least recently used past the budget (their
    // textures wait for Collect).
    const Entry* Add(const std::string& key, const Entry& entry);
    // Destroys the textures evicted since the last call, and ends the frame.
    void Collect();
    // Destroys every texture (before their renderer goes).
    void Clear();
    // An id no look has, for a texture drawn once and not kept.
    uint64_t NewId() { return ++lastId_; }

    [[nodiscard]] size_t Bytes() const { return bytes_; }
    [[nodiscard]] size_t Count() const { return index_.size(); }
    [[nodiscard]] size_t Budget() const { return budget_; }

  private:
    struct Node {
        std::string key;
        Entry entry;
        uint64_t frame = 0;  // the frame it was added in
        bool found = false;  // found in a later frame: on `kept_`, else on `fresh_`
    };
    using Order = std::list<Node>;
    static size_t BytesOf(const Entry& e) { return static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4; }
    Order& ListOf(const Node& node) { return node.found ? kept_ : fresh_; }
    void Retire(Order::iterator node);
    void DestroyRetired();

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t lastId_ = 0;
    uint64_t frame_ = 0;
    std::vector<SDL_Texture*> retired_;
    Order fresh_, kept_;  // each most recently used first
    std::unordered_map<std::string, Order::iterator> index_;
};

}  // namespace engine
