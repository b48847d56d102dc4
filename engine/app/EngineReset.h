#pragma once
// Puts every engine singleton back to its start state: objects, routines, scenes, the loop's
// hooks, the clock and the template cache. Tests call it in SetUp and TearDown.

namespace engine {

void ResetEngineState();

}  // namespace engine
