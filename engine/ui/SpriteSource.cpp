/*
 * Keeps the one installed source, unowned; Lookup gives null without a source just as for an
 * unknown sprite.
 */
#include "engine/ui/SpriteSource.h"

namespace engine {
namespace {
SpriteSource* g_current = nullptr;
}

SpriteSource* SpriteSource::Current() {
    return g_current;
}
void SpriteSource::SetCurrent(SpriteSource* source) {
    g_current = source;
}
const SpriteInfo* SpriteSource::Lookup(std::string_view atlas, std::string_view sprite) {
    return g_current ? g_current->Find(atlas, sprite) : nullptr;
}

}  // namespace engine
