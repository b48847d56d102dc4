/*
 * Checks the path from window pixels to design units: how a 768 by 1366 design is fitted into a
 * window, and how SDL events become the engine's input events in those units. The mapper tests
 * share a square 1366 by 1366 window, where the scale is 1 and the left bar is 299 pixels wide, so
 * window point (683, 683) is design point (384, 683). Each event goes through the mapper and one
 * application frame, and the handler added in SetUp collects what comes out, in order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlEventMapper.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

struct FitCase {
    int windowW, windowH;
    Letterbox expected;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two ratios sets the scale: 1920 by 683 gives min(2.5, 0.5) = 0.5, so the box
// is 384 by 683 and the bars share 1920 - 384 = 1536, 768 each. An odd remainder is rounded down:
// (1000 - 683) / 2 = 158.5 becomes 158.
TEST_P(LetterboxFit, KeepsTheDesignAspectCentred) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::Fit(c.windowW, c.windowH);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(FitCase{768, 1366, {0, 0, 768, 1366, 1}},
                                           FitCase{384, 683, {0, 0, 384, 683, 0.5f}},
                                           // a square window: bars left and right
                                           FitCase{1366, 1366, {299, 0, 768, 1366, 1}},
                                           // a wide, low window: scaled down, bars on the sides
                                           FitCase{1920, 683, {768, 0, 384, 683, 0.5f}},
                                           // a tall, narrow window: bars above and below
                                           FitCase{384, 1000, {0, 158, 384, 683, 0.5f}}));

TEST(Letterbox, MapsWindowPixelsToDesignUnits) {
    const Letterbox box = Letterbox::Fit(1366, 1366);
    EXPECT_EQ(box.ToDesign(299, 0), (Vec2{0, 0}));
    const Vec2 centre = box.ToDesign(683, 683);
    EXPECT_NEAR(centre.x, 384, 0.01);
    EXPECT_NEAR(centre.y, 683, 0.01);
    EXPECT_FALSE(box.Contains(100, 100));  // on the bar
    // Points on a bar still convert, to values outside the design: (100 - 299) / 1 = -199.
    // Contains is what tells them apart.
    EXPECT_LT(box.ToDesign(100, 100).x, 0);
}

class SdlEventMapperTest : public test::RenderTest {
  protected:
    // The base set-up resets the engine, so it runs before the handler is added. The handler keeps
    // a pointer to this fixture, and so is good only as long as the fixture lives.
    void SetUp() override {
        test::RenderTest::SetUp();
        Application::Main().AddInputHandler([this](const InputEvent& e) { events.push_back(e); });
        mapper.SetLetterbox(Letterbox::Fit(1366, 1366));
        mapper.SetWindowSize(1366, 1366);
    }
    void Send(const SDL_Event& e) {
        mapper.Handle(e);
        Application::Main().RunFrame(1.0 / 60);
    }
    SdlEventMapper mapper;
    std::vector<InputEvent> events;
};

TEST_F(SdlEventMapperTest, MouseDragBecomesATouchInDesignUnits) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 683;
    e.button.y = 683;
    Send(e);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 299;
    move.motion.y = 0;
    Send(move);
    // The release reuses the press event, so it still carries (683, 683) although the drag had
    // moved to (299, 0).
    e.type = SDL_MOUSEBUTTONUP;
    Send(e);
    Send(move);  // moving with the button up is no touch
    ASSERT_EQ(events.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<TouchBegan>(events[0]));
    EXPECT_NEAR(std::get<TouchBegan>(events[0]).position.x, 384, 0.01);
    EXPECT_EQ(std::get<TouchMoved>(events[1]).position, (Vec2{0, 0}));
    EXPECT_TRUE(std::holds_alternative<TouchEnded>(events[2]));
}

TEST_F(SdlEventMapperTest, FingersGetTheirOwnTouchNumbers) {
    SDL_Event a{};
    a.type = SDL_FINGERDOWN;
    a.tfinger.fingerId = 9001;
    // SDL gives finger places as fractions of the window, so 0.5 becomes 0.5 * 1366 = 683 pixels;
    // that is why the mapper needs the window size as well as the letterbox.
    a.tfinger.x = 0.5f;
    a.tfinger.y = 0.5f;
    Send(a);
    SDL_Event b = a;
    b.tfinger.fingerId = 42;
    Send(b);
    // Lifting the first finger must report 1 again, matched by its SDL id, although finger 2
    // landed later.
    a.type = SDL_FINGERUP;
    Send(a);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<TouchBegan>(events[0]).finger, 1);
    EXPECT_EQ(std::get<TouchBegan>(events[1]).finger, 2);
    EXPECT_EQ(std::get<TouchEnded>(events[2]).finger, 1);
    EXPECT_NEAR(std::get<TouchBegan>(events[0]).position.y, 683, 0.01);
}

TEST_F(SdlEventMapperTest, EscapeIsBackAndClosingTheWindowQuits) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    key.key.keysym.sym = SDLK_AC_BACK;
    Send(key);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Send(close);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<KeyPressed>(events[0]).key, KeyCode::Back);
    EXPECT_EQ(std::get<KeyPressed>(events[1]).key, KeyCode::Back);
    EXPECT_TRUE(std::holds_alternative<QuitRequested>(events[2]));
    EXPECT_TRUE(Application::Main().IsQuitting());
}

}  // namespace
TEST_F(SdlEventMapperTest, TheWheelTypedTextAndBackspaceBecomeTheirEvents) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.mouseX = 683;
    wheel.wheel.mouseY = 683;
    wheel.wheel.preciseY = -1.5f;
    Send(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it reversed
    // With the direction flipped both axes change sign: 1 becomes -1 and 2 becomes -2.
    wheel.wheel.preciseY = 1;
    wheel.wheel.preciseX = 2;
    Send(wheel);
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    Send(wheel);  // made from a touch: the touch itself counts

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "가");
    Send(text);
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "ㄴ");
    Send(edit);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.repeat = 1;
    key.key.keysym.sym = SDLK_BACKSPACE;
    Send(key);  // a held Backspace repeats
    key.key.keysym.sym = SDLK_a;
    Send(key);  // other held keys do not

    // Seven events were sent; the wheel made from a touch and the repeated A leave nothing, which
    // gives five.
    ASSERT_EQ(events.size(), 5u);
    const Wheel& down = std::get<Wheel>(events[0]);
    EXPECT_NEAR(down.x, 384, 0.01);
    EXPECT_NEAR(down.y, 683, 0.01);
    EXPECT_FLOAT_EQ(down.dy, -1.5f);
    EXPECT_FLOAT_EQ(std::get<Wheel>(events[1]).dy, -1);
    EXPECT_FLOAT_EQ(std::get<Wheel>(events[1]).dx, -2);
    EXPECT_EQ(std::get<TextInput>(events[2]).text, "가");
    EXPECT_EQ(std::get<TextComposition>(events[3]).text, "ㄴ");
    EXPECT_EQ(std::get<KeyPressed>(events[4]).key, KeyCode::Backspace);
}

}  // namespace engine
