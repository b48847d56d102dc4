// Swipe input and camera shake: which drags make a swipe, what reaches the receivers, and a
// shake that moves its nodes together and puts them back exactly.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "board/seat/Controller.h"
#include "board/visual/CameraShake.h"
#include "board/visual/GameBackground.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"

namespace game::test {
namespace {

using D = endDirectionType;

// It needs no methods of its own: SetUp installs handlers on it by message name, which is also how
// the controller addresses its targets.
class Receiver : public engine::Component {};

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine is reset before the first object is created, and the hooks are static, so
        // they would carry over from one test to the next if they were not emptied here.
        engine::ResetEngineState();
        Controller::SetHooks({});
        area = engine::GameObject::Create("_spTouchArea");
        controller = area->AddComponent<Controller>();
        engine::GameObject* room = engine::GameObject::Create("SceneRoom");
        auto* receiver = room->AddComponent<Receiver>();
        // The any_cast throws when the payload has another type, so each handler also checks which
        // struct travels with its message. The two press messages share srdLastPress; one test
        // vector keeps its IsPress, the other its Position.
        receiver->SetHandler("OnTurnGameBoard", [this](const engine::Message& m) {
            turns.push_back(std::any_cast<Controller::srdLastTurn>(m).Direction);
        });
        receiver->SetHandler("OnPressGameBoard", [this](const engine::Message& m) {
            presses.push_back(std::any_cast<Controller::srdLastPress>(m).IsPress);
        });
        receiver->SetHandler("OnPressSelectUnit", [this](const engine::Message& m) {
            aimed.push_back(std::any_cast<Controller::srdLastPress>(m).Position);
        });
        // All three routes end at the same room object and differ only in the function name. That
        // name alone decides whether a message lands in turns, presses or aimed.
        controller->OnTurnTarget = engine::Handle<engine::GameObject>(room);
        controller->OnTurnFunction = "OnTurnGameBoard";
        controller->OnPressTarget = engine::Handle<engine::GameObject>(room);
        controller->OnPressFunction = "OnPressGameBoard";
        controller->OnPressTargetForHoldingState = engine::Handle<engine::GameObject>(room);
        controller->OnPressFunctionForHoldingState = "OnPressSelectUnit";
    }
    // The test body's locals are gone by now, while the static hooks and random point may still
    // hold lambdas that refer to them. Both are emptied before the engine is reset.
    void TearDown() override {
        Controller::SetHooks({});
        CameraShake::SetRandomPoint({});
        engine::ResetEngineState();
    }
    // Sends drags only. The caller has to open the window with OnPress(true) first, or a test
    // would depend on what an earlier press left behind.
    void Drags(std::initializer_list<engine::Vec2> deltas) {
        for (engine::Vec2 d : deltas) controller->OnDrag(d);
    }

    engine::GameObject* area = nullptr;
    Controller* controller = nullptr;
    std::vector<D> turns;
    std::vector<bool> presses;
    std::vector<engine::Vec2> aimed;
};

TEST_F(ControllerTest, DragsMakeAtMostOneSwipePerPress) {
    struct Case {
        std::vector<engine::Vec2> drags;
        std::vector<D> expected;
    };
    // An event counts when its larger axis is at least about twice the smaller: 45 against 2 x 20
    // = 40 counts, 30 against 40 does not. Counted events add up, so {45, 20} twice gives (90, 40)
    // and a swipe right. Positive y is up.
    const std::vector<Case> cases = {
        {{{30, 0}, {30, 0}, {100, 0}}, {D::RIGHT}},  // the second event passes 50; the window then closes
        {{{30, 20}, {30, 20}, {30, 20}}, {}},        // 30 < 2 x 20: diagonal events do not count
        {{{20, 30}, {20, 30}}, {}},
        {{{45, 20}, {45, 20}}, {D::RIGHT}},
        {{{0, 45}, {60, 10}}, {D::RIGHT}},  // (60, 55): the larger axis wins
        {{{45, 0}, {10, 60}}, {D::UP}},     // (55, 60)
        {{{0, -51}}, {D::DOWN}},
        {{{-51, 0}}, {D::LEFT}},
        {{{0, 0}, {50, 0}}, {}},  // exactly 50 is not past the threshold
    };
    for (const Case& c : cases) {
        // Only turns is cleared for each case. The presses pile up over the whole table, and the
        // check after the loop relies on that.
        turns.clear();
        controller->OnPress(true);
        for (engine::Vec2 d : c.drags) controller->OnDrag(d);
        EXPECT_EQ(turns, c.expected) << c.drags.front().x << "," << c.drags.front().y;
        controller->OnPress(false);
    }
    // Each case sends one press and one release, and both must reach the receiver whether or not a
    // swipe came between them: 9 cases make 18 messages.
    EXPECT_EQ(presses.size(), 2 * cases.size());
}

TEST_F(ControllerTest, TheAllowedDirectionFiltersAndStillClosesTheWindow) {
    // Only left passes from here on. The upward drag of 60 is long enough to settle the press's
    // direction, so it uses up the window even though no turn is sent.
    controller->SetAbleDragDirection(D::LEFT);
    controller->OnPress(true);
    Drags({{0, 60}});
    EXPECT_TRUE(turns.empty());
    Drags({{-60, 0}});
    EXPECT_TRUE(turns.empty());  // the press already found its direction
    // No release comes in between: the press itself opens a new window, and the same left drag now
    // gets through.
    controller->OnPress(true);
    Drags({{-60, 0}});
    EXPECT_EQ(turns, std::vector<D>{D::LEFT});
}

TEST_F(ControllerTest, GatesAndTheTutorialHoldInputBack) {
    controller->OnPress(true);
    // Switching presses off does not stop drags. The window from the first press is still open,
    // and 30 + 30 = 60 passes the threshold of 50.
    controller->SetActivePress(false);
    controller->OnPress(true);  // does not reset the window opened before
    Drags({{30, 0}, {30, 0}});
    EXPECT_EQ(turns, std::vector<D>{D::RIGHT});

    controller->SetActivePress(true);
    // The hooks go by position: whether the board holds, whether input is let through, and the hit
    // point. Here the second one refuses. A drag of 60 would be a swipe by itself, so a count that
    // stays at 1 shows the refusal.
    Controller::SetHooks({{}, [] { return false; }, {}});
    controller->OnPress(true);
    Drags({{60, 0}});
    EXPECT_EQ(turns.size(), 1u);

    // The hooks are emptied first, so that the turn gate is the only thing left that can stop this
    // drag.
    Controller::SetHooks({});
    controller->SetActiveTurn(false);
    controller->OnPress(true);
    Drags({{60, 0}});
    EXPECT_EQ(turns.size(), 1u);
}

TEST_F(ControllerTest, APressWhileTheBoardHoldsGoesToTheAimingReceiverWithTheHitPoint) {
    // With no hooks set the board does not count as holding, so this press must leave the aiming
    // receiver alone.
    controller->OnPress(true);
    EXPECT_TRUE(aimed.empty());
    Controller::SetHooks({[] { return true; }, {}, [] { return engine::Vec2{0.25f, -0.4f}; }});
    controller->OnPress(true);
    // The release must not reach the aiming receiver: after a press and a release, aimed holds one
    // entry.
    controller->OnPress(false);
    ASSERT_EQ(aimed.size(), 1u);
    EXPECT_EQ(aimed[0], (engine::Vec2{0.25f, -0.4f}));
}

TEST_F(ControllerTest, AShakeMovesEveryNodeByTheSameOffsetAndPutsThemBack) {
    std::vector<engine::GameObject*> nodes;
    for (const char* name : {"01. Board", "02. TopPanel", "04. Quest"}) {
        engine::GameObject* node = engine::GameObject::Create(name);
        // The nodes rest at x = 0, 10 and 20, all at y = 5. Different rest positions show that the
        // shake adds an offset to each node and does not place them all at one point.
        node->SetLocalPosition({10.0f * static_cast<float>(nodes.size()), 5, 0});
        nodes.push_back(node);
    }
    int draw = 0;
    // Successive draws alternate between x = 0.6 and x = -0.3. If a point were drawn for each node
    // and not for each frame, neighbouring nodes would get different offsets and the comparison
    // below would fail. At strength 10 the offsets are about 7.8 and 5.8 long, within the limit of
    // 10 and never zero.
    CameraShake::SetRandomPoint([&draw] {
        ++draw;
        return engine::Vec3{draw % 2 ? 0.6f : -0.3f, 0.5f, 0.0f};
    });
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    shake->Initialize(nullptr, CameraShake::Targets::RoomDisplay);
    // No root is passed, so the list comes from the scene. The nodes have to exist before
    // Initialize.
    ASSERT_EQ(shake->ObjectList->size(), 3u);
    shake->Shake(10, 0.5f);
    // Ten frames are about 0.17 s, well inside the 0.5 s shake, so every frame checked here is a
    // shaken one.
    for (int frame = 0; frame < 10; ++frame) {
        engine::Application::Main().RunFrame(1.0 / 60);
        const engine::Vec3 offset = nodes[0]->LocalPosition() - engine::Vec3{0, 5, 0};
        EXPECT_LE(offset.Length(), 10.0f);
        EXPECT_GT(offset.Length(), 0.0f);
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->LocalPosition() - (engine::Vec3{10.0f * static_cast<float>(i), 5, 0}),
                      offset);
        }
    }
    // With these 40 frames the total is 50, about 0.83 s, which is past the end of the shake.
    for (int frame = 0; frame < 40; ++frame) engine::Application::Main().RunFrame(1.0 / 60);
    EXPECT_FALSE(shake->Active);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The comparison is exact, so even a small rounding rest left by the way back would fail.
        EXPECT_EQ(nodes[i]->LocalPosition(), (engine::Vec3{10.0f * static_cast<float>(i), 5, 0}));
    }
}

// A shake moves its nodes by whole design pixels, whatever the random point and the scale the
// node lies under, so what it shows at rest is what it shows shaken, shifted.
TEST_F(ControllerTest, AShakeMovesByWholeDesignPixels) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    // Under this scale a local step shrinks on screen: to move 9 pixels in x the board has to move
    // 18 local units. The top panel has no parent, so its local and world offsets are the same.
    root->SetLocalScale({0.5f, 0.8f, 1});
    engine::GameObject* board = engine::GameObject::Create("01. Board", root);
    board->SetLocalPosition({3.3f, -7.1f, 0});
    engine::GameObject* top = engine::GameObject::Create("02. TopPanel");
    top->SetLocalPosition({0.25f, 100, 0});
    std::vector<engine::Vec3> points{{0.31f, -0.77f, 0.2f}, {-0.05f, 0.12f, 0}, {0.99f, 0.01f, 0}, {0, 0, 0}};
    size_t draw = 0;
    // One point per frame is expected. The last checks compare frame n with points[n], so a second
    // draw within a frame would shift every later pair.
    CameraShake::SetRandomPoint([&] { return points[draw++ % points.size()]; });
    CameraShake* shake = CameraShake::Instance();
    shake->Initialize(nullptr, CameraShake::Targets::RoomDisplay);
    shake->Shake(30, 0.5f);
    for (size_t frame = 0; frame < points.size(); ++frame) {
        engine::Application::Main().RunFrame(1.0 / 60);
        // The root itself stays still, so its transform of the board's rest position gives the
        // place to measure the movement from.
        const engine::Vec3 boardMoved = board->Position() - root->LocalToWorld({3.3f, -7.1f, 0});
        const engine::Vec3 topMoved = top->Position() - engine::Vec3{0.25f, 100, 0};
        SCOPED_TRACE(frame);
        for (const engine::Vec3& moved : {boardMoved, topMoved}) {
            EXPECT_NEAR(moved.x, std::round(moved.x), 1e-3f);
            EXPECT_NEAR(moved.y, std::round(moved.y), 1e-3f);
        }
        // Still the drawn point's offset, to the pixel.
        EXPECT_NEAR(topMoved.x, points[frame].x * 30, 0.5f);
        // Rounding to a whole pixel shifts a value by at most half a pixel. In the first frame
        // 0.31 x 30 = 9.3 becomes 9, and -0.77 x 30 = -23.1 becomes -23.
        EXPECT_NEAR(topMoved.y, points[frame].y * 30, 0.5f);
    }
}

TEST_F(ControllerTest, TheBackgroundHandsItsBoundSpritesToTheStageTable) {
    engine::GameObject* root = engine::GameObject::Create("GameBackground");
    engine::GameObject* picture = engine::GameObject::Create("_spBackground", root);
    auto* pictureSprite = picture->AddComponent<engine::UISprite>();
    auto* anchor = picture->AddComponent<engine::UIAnchor>();
    auto* gray = engine::GameObject::Create("_spGrayBoard", root)->AddComponent<engine::UISprite>();
    // Added last, once the child nodes and their components exist for it to bind.
    auto* background = root->AddComponent<GameBackground>();

    // The checks inside the callback prove nothing if it is never called. Starting from 0 and
    // ending at 4 shows that it ran.
    int world = 0;
    GameBackground::SetCoordinator(
        [&](engine::UISprite* bg, engine::UISprite* grey, engine::UIAnchor* a, int w) {
            EXPECT_EQ(bg, pictureSprite);
            EXPECT_EQ(grey, gray);
            EXPECT_EQ(a, anchor);
            world = w;
        });
    background->CoordinateBG(4);
    EXPECT_EQ(world, 4);
    // The coordinator is static and its lambda refers to locals of this test, so it must not
    // outlive the test.
    GameBackground::SetCoordinator({});
}

}  // namespace
}  // namespace game::test
