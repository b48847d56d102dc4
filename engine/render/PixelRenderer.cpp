#include "engine/render/PixelRenderer.h"

#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTextureRenderer.h"

namespace engine {

PixelRenderer::Backend PixelRenderer::Chosen() {
    constexpr Backend kDefault = Backend::Texture;
    const char* name = std::getenv("GAME_RENDERER");
    if (!name || !*name) return kDefault;
    const std::string chosen(name);
    if (chosen == "surface") return Backend::Surface;
    if (chosen == "texture") return Backend::Texture;
    static bool reported = false;
    if (!reported)
        Log::Warning("renderer: GAME_RENDERER=" + chosen + " is not surface or texture; using the default");
    reported = true;
    return kDefault;
}

std::unique_ptr<PixelRenderer> PixelRenderer::Create(int width, int height) {
    return Create(Chosen(), width, height);
}

std::unique_ptr<PixelRenderer> PixelRenderer::Create(Backend backend, int width, int height) {
    if (backend == Backend::Texture) return SdlTextureRenderer::Create(width, height);
    return SdlRenderer::Create(width, height);
}

std::unique_ptr<PixelRenderer> PixelRenderer::ForWindow(SDL_Window* window, int width, int height) {
    if (Chosen() == Backend::Texture) return SdlTextureRenderer::ForWindow(window, width, height);
    return SdlRenderer::Create(width, height);
}

}  // namespace engine
