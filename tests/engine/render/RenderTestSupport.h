#pragma once
// Shared set-up of the drawing tests: a clean engine, the test data folder as resource root,
// and SDL kept off any display.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/AnimDataCache.h"
#include "engine/app/EngineReset.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/DataFile.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {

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
    static void Clean() {
        ResetEngineState();
        RenderSystem::Main().Reset();
        AtlasLibrary::Main().ClearCache();
        AnimDataCache::Main().ClearCache();
    }
};

}  // namespace engine::test
