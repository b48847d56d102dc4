#pragma once
// Shared set-up of the animation tests: a clean engine with the animation test data folder as
// resource root, and frames stepped by hand on the main clock.

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/render/DataFile.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clean();
        DataFile::SetRoot(GAME_TEST_DATA_DIR "/anim");
        RegisterAnimComponents();
    }
    void TearDown() override {
        Clean();
        DataFile::SetRoot(GAME_RESOURCE_DIR);
    }
    static void Clean() { CleanDrawingState(); }
    // Runs frames of `step` seconds until `seconds` have passed.
    static void Run(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += step) Application::Main().RunFrame(step);
    }
};

}  // namespace engine::test
