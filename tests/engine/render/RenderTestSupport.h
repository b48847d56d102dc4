#pragma once
// Shared set-up of the drawing tests: a clean engine, the test data folder as resource root,
// and SDL kept off any display; and the comparison of a drawn frame with a stored picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/anim/AnimDataCache.h"
#include "engine/app/EngineReset.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/DataFile.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {

// The engine state every drawing test starts and ends from.
inline void CleanDrawingState() {
    ResetEngineState();
    RenderSystem::Main().Reset();
    AtlasLibrary::Main().ClearCache();
    AnimDataCache::Main().ClearCache();
}

// Whether two 32-bit surfaces are of one size and hold the same bytes, alpha included.
inline bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Pixels of two ARGB surfaces of one size whose colour differs by more than `tolerance` in any
// channel.
inline int DifferingPixels(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                      y * s->pitch)[x];
    };
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const std::uint32_t p = at(a, x, y), q = at(b, x, y);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) >
                    tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

// Compares the frame `renderer` drew with the stored picture `golden` (rewritten first when
// GAME_UPDATE_GOLDEN is set). Small differences in font rasterising are allowed; a missing or
// moved element is not.
inline void ExpectMatchesGolden(PixelRenderer& renderer, const std::string& golden) {
    if (std::getenv("GAME_UPDATE_GOLDEN")) {
        ASSERT_TRUE(renderer.SavePng(golden));
    }
    SDL_Surface* stored = IMG_Load(golden.c_str());
    ASSERT_NE(stored, nullptr) << "no stored picture; run once with GAME_UPDATE_GOLDEN=1 and look at it";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(stored, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(stored);
    ASSERT_NE(expected, nullptr);
    SDL_Surface* actual = renderer.Surface();
    ASSERT_EQ(expected->w, actual->w);
    ASSERT_EQ(expected->h, actual->h);
    const int differing = DifferingPixels(actual, expected, 40);
    SDL_FreeSurface(expected);
    EXPECT_LT(differing, actual->w * actual->h / 500) << differing << " pixels differ";
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Clean();
        DataFile::SetRoot(GAME_TEST_DATA_DIR "/render");
    }
    void TearDown() override {
        Clean();
        DataFile::SetRoot(GAME_RESOURCE_DIR);
    }
    static void Clean() { CleanDrawingState(); }
};

}  // namespace engine::test
