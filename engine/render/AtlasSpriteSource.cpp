#include "engine/render/AtlasSpriteSource.h"

#include "engine/render/AtlasLibrary.h"

namespace engine {

AtlasSpriteSource::AtlasSpriteSource(AtlasLibrary& library) : library_(library) {}

AtlasSpriteSource::~AtlasSpriteSource() {
    if (SpriteSource::Current() == this) SpriteSource::SetCurrent(nullptr);
}

SpriteInfo AtlasSpriteSource::ToInfo(const SpriteForm& form) {
    SpriteInfo info;
    info.shape = form.shape;
    info.glyph = form.placeholder ? "?" : form.glyph;
    info.glyphColor = form.glyphColor;
    if (!form.placeholder) info.glyphScale = form.glyphScale;
    info.imageFile = form.imageFile;
    info.nativeSize = form.size;
    // The atlas lists slices left, top, right, bottom; the UI kit wants left, bottom, right, top.
    info.border[0] = form.slice[0];
    info.border[1] = form.slice[3];
    info.border[2] = form.slice[2];
    info.border[3] = form.slice[1];
    return info;
}

const SpriteInfo* AtlasSpriteSource::Find(std::string_view atlas, std::string_view sprite) {
    if (sprite.empty()) return nullptr;  // a sprite with no name set shows nothing
    std::string key = std::string(atlas) + '\x1f' + std::string(sprite);
    if (auto it = infos_.find(key); it != infos_.end()) return &it->second;
    return &infos_.emplace(std::move(key), ToInfo(library_.Find(atlas, sprite))).first->second;
}

}  // namespace engine
