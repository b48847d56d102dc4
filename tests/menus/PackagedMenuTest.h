#pragma once
// The fixture of the suites that run the real dialog, overlays and popups: the menu framework's
// fixture (cameras 9 and 15, every menu class a TestMenu) over the packaged resources (templates,
// atlases, language and dialog tables), with the dialog, overlays, popups and panels registered
// for real. Helpers tap the screen, click a button by its message, advance the clock and make a
// present scene of a class.

#include <gtest/gtest.h>

#include <string>

#include "core/media/ResourceManager.h"
#include "core/text/Confirm.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/MenuStartup.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::menu_tests {

// A scene object of any class name, to be the present scene of a test.
class NamedScene : public Scene {
  public:
    explicit NamedScene(std::string className) : className_(std::move(className)) {}
    [[nodiscard]] bool IsClass(std::string_view name) const override {
        return name == className_ || Scene::IsClass(name);
    }

  private:
    std::string className_;
};

class PackagedMenuTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Resources::ResetForTests();  // the packaged resources
        ResourceManager::ResetForTests();
        Confirm::ResetForTests();
        MenuConfirm::ResetForTests();
        MenuHooks::Reset();
        ConnectMenuServices();
        DepotLocalization::Instance()->Initialize();
        DepotLocalization::Instance()->InitializeLanguageElement();  // the texts and the dialog table
        RunFrames(1);
    }
    void TearDown() override {
        MenuHooks::Reset();
        MenuConfirm::ResetForTests();
        Confirm::ResetForTests();
        MenuTest::TearDown();
    }

    static void UseKorean() { DepotLocalization::SetLanguageType(endLanguageType::KOR); }

    // A tap at a point of the design screen (top-left origin), then one frame.
    static void Tap(engine::Vec2 designPoint) {
        engine::Application::Main().PushEvent(engine::TouchBegan{0, designPoint});
        engine::Application::Main().PushEvent(engine::TouchEnded{0, designPoint});
        RunFrames(1);
    }
    // A tap on the middle of an object (its world position).
    static void TapOn(const engine::GameObject& object) {
        const engine::Vec3 p = object.Position();
        Tap({384 + p.x, 683 - p.y});
    }
    // Sends a button's click message as the button itself does.
    static bool Click(engine::GameObject* button) {
        auto* message = button ? button->GetComponent<engine::UIButtonMessage>() : nullptr;
        return message && message->Send();
    }
    static void Advance(double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += step) engine::Application::Main().RunFrame(step);
    }
    static double Now() { return engine::Clock::Main().Time(); }
    // A present scene of that class.
    static void EnterScene(const std::string& className) {
        engine::GameObject::Create(className)->AddComponent<NamedScene>(className)->SetPresentSceneType(
            endSceneType::LOBBY);
    }
};

}  // namespace game::menu_tests
