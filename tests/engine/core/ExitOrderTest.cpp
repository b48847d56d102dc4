#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/routines/Routine.h"

namespace engine::testing {
namespace {

Routine WaitLong() {
    co_await WaitForSeconds{1000};
}

// The world, the table of object ids and the routine scheduler are all made on first use, so
// the order in which an exit would tear them down depends on which the program touched first.
// Each case runs in a fresh process (the threadsafe death-test style starts the program anew),
// leaves objects (and a waiting routine) alive and exits: that must be safe in either order.
// (A use after free at exit passes unseen in a plain build; the sanitizer build catches it.)
TEST(ExitOrderDeathTest, ExitingWithObjectsAliveIsSafeWhicheverStaticCameFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            (void)World::Main();  // the world before the first object
            GameObject* root = GameObject::Create("Left At Exit");
            // The first routine makes the routine scheduler after the world too; a component's
            // destructor stops its routines there.
            GameObject::Create("Child", root)->AddComponent<Component>()->StartRoutine(WaitLong(), "Wait");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            GameObject::Create("First Object");  // the first object before the world
            GameObject::Create("Second Object");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine::testing
