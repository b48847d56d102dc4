/*
 * Binds PixelRenderer's two factories to SdlTextureRenderer; a nullptr from it, as for a size of
 * zero or less, reaches the caller unchanged.
 */
#include "engine/render/PixelRenderer.h"

#include "engine/render/SdlTextureRenderer.h"

namespace engine {

std::unique_ptr<PixelRenderer> PixelRenderer::Create(int width, int height) {
    return SdlTextureRenderer::Create(width, height);
}

std::unique_ptr<PixelRenderer> PixelRenderer::ForWindow(SDL_Window* window, int width, int height) {
    return SdlTextureRenderer::ForWindow(window, width, height);
}

}  // namespace engine
