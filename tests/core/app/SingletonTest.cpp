/*
 * Checks how a class built on Singleton comes by its instance: made on demand on a persistent
 * object, taken over from the scene, or refused once it has been destroyed. TestManager adds no
 * behaviour, so what the tests see comes from the base. The world and the singleton state are
 * shared by the whole process, so the fixture resets both before and after each test. Destroying
 * an object only queues it, so the tests flush the queue before they look at the result.
 */
#include <gtest/gtest.h>

#include "core/app/Singleton.h"
#include "core/media/RenderQueueManager.h"
#include "core/platform/API.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace game {

// The class passes itself to the base, which gives it an instance state of its own, apart from
// that of RenderQueueManager.
class TestManager : public Singleton<TestManager> {
  public:
    int value = 0;
};

}  // namespace game

namespace {

using game::TestManager;

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The world is emptied first. Losing its object makes a manager refuse to be made again,
        // so the singleton state is reset after that.
        engine::World::Main().Reset();
        TestManager::ResetForTests();
        game::RenderQueueManager::ResetForTests();
    }
    void TearDown() override {
        engine::World::Main().Reset();
        TestManager::ResetForTests();
        game::RenderQueueManager::ResetForTests();
    }
};

TEST_F(SingletonTest, CreatesOnePersistentNamedObject) {
    EXPECT_FALSE(TestManager::IsUsable());  // never created
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_TRUE(TestManager::IsUsable());
    EXPECT_EQ(first->Owner()->Name(), "(singleton) TestManager");
    EXPECT_EQ(first->Owner()->SceneId(), engine::World::kPersistentScene);
    // Survives the scene being left.
    engine::World::Main().DestroySceneRoots(engine::World::Main().ActiveSceneId());
    engine::World::Main().FlushDestroyQueue();
    EXPECT_EQ(TestManager::Instance(), first);
}

TEST_F(SingletonTest, FindsOnePlacedInTheScene) {
    // The instance already sits on an ordinary object, so Instance must adopt it and neither
    // create a second object nor rename this one.
    auto* placed = engine::GameObject::Create("Managers")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), placed);
    EXPECT_EQ(placed->Owner()->Name(), "Managers");
}

TEST_F(SingletonTest, MoreThanOneLogsAnErrorAndKeepsTheFirst) {
    auto* a = engine::GameObject::Create("A")->AddComponent<TestManager>();
    engine::GameObject::Create("B")->AddComponent<TestManager>();
    // The capture starts before the first Instance call, because that call is the one that
    // searches the scene and finds two.
    engine::LogCapture log;
    EXPECT_EQ(TestManager::Instance(), a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Singleton] Something went really wrong"));
}

TEST_F(SingletonTest, RefusesOnceDestroyed) {
    TestManager* manager = TestManager::Instance();
    engine::World::Main().Destroy(manager->Owner());
    engine::World::Main().FlushDestroyQueue();
    EXPECT_FALSE(TestManager::IsUsable());
    engine::LogCapture log;
    // A refused call must not leave a new object behind, so the number of root objects is compared
    // as well as the null result.
    const auto objectsBefore = engine::World::Main().RootCount();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(engine::World::Main().RootCount(), objectsBefore);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[Singleton] Instance 'TestManager' already destroyed on application quit. Won't create "
                     "again - returning null."));
}

TEST_F(SingletonTest, RenderQueueManagerAnswersNoQueue) {
    EXPECT_NE(game::RenderQueueManager::Instance(), nullptr);
    EXPECT_EQ(game::RenderQueueManager::GetFinalRenderQueue(), -1);
}

}  // namespace
