#pragma once
// OffscreenShots is the screenshot part of a fixture: an offscreen surface at the design size
// that the UI (and, when asked, the world) draws into, and the pictures written from it. With
// GAME_TEST_SHOTS set they go into that folder and stay for a look; without it each goes to a
// scratch name of this process's own and is removed once written and read. Mixed into a
// fixture beside its own base; the surface must be closed before the fixture's base tears down.
// Use: class MyScreenTest : public MenuTest, protected OffscreenShots {};
//      SetUp: OpenOffscreen();  TearDown: CloseOffscreen();  test: EXPECT_TRUE(Shot("a.png", kClear));

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIDrawer.h"

namespace game {

class OffscreenShots {
  protected:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1366;

    ~OffscreenShots() { CloseOffscreen(); }

    // Opens the surface and draws the packaged atlases' sprites; false when SDL has no
    // offscreen surface. `attach`: the render system draws into it too, so labels measure with
    // the renderer that draws them, as in the game.
    bool OpenOffscreen(bool attach = true) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SpriteSource::SetCurrent(&sprites);
        renderer = engine::PixelRenderer::Create(kWidth, kHeight);
        attached_ = attach && renderer;
        if (attached_) engine::RenderSystem::Main().SetRenderer(renderer.get());
        return renderer != nullptr;
    }
    void CloseOffscreen() {
        if (attached_) engine::RenderSystem::Main().SetRenderer(nullptr);
        attached_ = false;
        if (engine::SpriteSource::Current() == &sprites) engine::SpriteSource::SetCurrent(nullptr);
        renderer.reset();
    }

    // One frame on the surface: cleared to `clear`, the world's sprites when `world`, then the UI.
    void DrawFrame(engine::Color clear, bool world = false) {
        renderer->BeginFrame(clear);
        if (world) engine::RenderSystem::DrawWorld(*renderer);
        engine::UIDrawer::Draw(*renderer);
        renderer->EndFrame();
    }

    // Writes the frame last drawn as `file`; `look` reads the written picture before a scratch
    // one goes again.
    ::testing::AssertionResult SaveShot(const std::string& file,
                                        const std::function<void(const std::string& path)>& look = {}) {
        if (!renderer) return ::testing::AssertionFailure() << "no offscreen surface for " << file;
        const char* folder = std::getenv("GAME_TEST_SHOTS");
        const std::string path = folder ? std::string(folder) + "/" + file
                                        : ::testing::TempDir() + std::to_string(::getpid()) + "-" + file;
        if (!renderer->SavePng(path)) return ::testing::AssertionFailure() << "could not write " << path;
        if (look) look(path);
        if (!folder) std::remove(path.c_str());
        return ::testing::AssertionSuccess();
    }
    // A frame drawn and written.
    ::testing::AssertionResult Shot(const std::string& file, engine::Color clear, bool world = false) {
        if (!renderer) return ::testing::AssertionFailure() << "no offscreen surface for " << file;
        DrawFrame(clear, world);
        return SaveShot(file);
    }

    // The distinct colours (to 4 bits a channel) of a written picture, sampled every `step`
    // pixels over [x0, x1) x [y0, y1): a blank or one-colour frame has a handful.
    static std::size_t DistinctColours(const std::string& png, int x0, int y0, int x1, int y1, int step) {
        SDL_Surface* surface = IMG_Load(png.c_str());
        if (!surface) return 0;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return 0;
        std::set<std::uint32_t> colours;
        for (int y = y0; y < y1; y += step)
            for (int x = x0; x < x1; x += step)
                colours.insert(reinterpret_cast<const std::uint32_t*>(
                                   static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch)[x] &
                               0xF0F0F0F0u);
        SDL_FreeSurface(rgba);
        return colours.size();
    }

    engine::AtlasSpriteSource sprites{engine::AtlasLibrary::Main()};
    std::unique_ptr<engine::PixelRenderer> renderer;

  private:
    bool attached_ = false;
};

}  // namespace game
