#pragma once
// Shared set-up of the menu and scene suites: a clean engine and core around each case, the
// menu cameras of layers 9 and 15, and TestMenu, a menu of any class name that writes its hooks
// into a journal. Templates of the fixture package (tests/fixtures/menus/package) name TestMenu
// under the class names of the menu table.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app/CoreStartup.h"
#include "core/text/DepotLocalization.h"
#include "engine/app/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UiKit.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "menus/base/PrefabClickPrevention.h"
#include "scenes/SceneStartup.h"
#include "scenes/base/Scene.h"
#include "scenes/base/SceneServices.h"
#include "scenes/base/SceneSwitchGuard.h"
#include "tests/core/app/AppFixture.h"

namespace game::menu_tests {

// Everything the hooks of test menus and scenes report, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class TestMenu : public Menu {
  public:
    explicit TestMenu(std::string className = "MenuTest") : className_(std::move(className)) {}

    [[nodiscard]] std::string_view ClassName() const override { return className_; }
    [[nodiscard]] bool IsCloseByEscapeKeyState() override { return escapeState; }
    void OnFocusOn() override { Journal().push_back(className_ + ".OnFocusOn"); }
    void OnFocusOut() override { Journal().push_back(className_ + ".OnFocusOut"); }
    void OnBeforeVisible() override {
        Journal().push_back(className_ + ".OnBeforeVisible");
        Menu::OnBeforeVisible();
    }
    void OnAfterVisible() override {
        Journal().push_back(className_ + ".OnAfterVisible");
        Menu::OnAfterVisible();
    }
    void OnAfterInvisible() override { Journal().push_back(className_ + ".OnAfterInvisible"); }
    engine::Routine OnClickFunc(engine::GameObject* caller) override {
        Journal().push_back(className_ + ".OnClickFunc(" + (caller ? caller->Name() : "none") + ")");
        return Menu::OnClickFunc(caller);
    }
    void SetInactiveOpenedMenu(bool value) override { inactiveOpened = value; }
    void OnChange_InformationDepth(Menu* sender, int depth) override {
        Journal().push_back(className_ + ".OnChange_InformationDepth(" + std::string(sender->ClassName()) +
                            "," + std::to_string(depth) + ")");
    }

    bool escapeState = true;
    bool inactiveOpened = false;

  private:
    std::string className_;
};

// Registers TestMenu under every class name of the registry, so templates can name them.
inline void RegisterTestMenus() {
    for (std::string_view name : MenuRegistry::Main().ClassNames()) {
        const std::string className(name);
        MenuRegistry::Main().Register(className,
                                      [className] { return std::make_unique<TestMenu>(className); });
    }
}

inline void ResetMenusAndScenes() {
    testing::ResetCore();
    DepotLocalization::ResetForTests();
    Menu::ResetForTests();
    MenuRegistry::Main().ResetForTests();
    MenuServices::Reset();
    SceneServices::Reset();
    Scene::ResetForTests();
    SceneLoadWatch::ResetForTests();
    Journal().clear();
}

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMenusAndScenes();
        engine::Resources::Instance().SetRoot(GAME_TEST_DATA_DIR "/menus/package");
        engine::RegisterUiComponents();
        engine::UiKit::Install();
        ConnectCoreServices();
        ConnectSceneServices();
        RegisterTestMenus();
        menuCamera = MakeCamera("Camera_Menu", 9);
        roomCamera = MakeCamera("Camera_Room_Menu", 15);
        Debug::SetDevelopmentBuild(true);
    }
    void TearDown() override {
        ResetMenusAndScenes();
        engine::Resources::ResetForTests();
    }

    static engine::GameObject* MakeCamera(const std::string& name, int layer) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(layer);
        object->SetTag("CameraObject");
        object->AddComponent<engine::UICamera>()->SetDepth(static_cast<float>(layer));
        object->DontDestroyOnLoad();  // the menu cameras outlive engine-scene loads in these suites
        return object;
    }

    // A menu made by code under a camera, registered by its creation hook and then hidden, as
    // GetMenu leaves a menu it cloned.
    static TestMenu* MakeMenu(const std::string& className, engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(className, parent);
        object->SetLayer(parent ? parent->Layer() : 9);
        object->AddComponent<engine::UIPanel>();
        auto* menu = object->AddComponent<TestMenu>(className);
        object->SetActive(false);
        return menu;
    }
    TestMenu* MakeMenu(const std::string& className) { return MakeMenu(className, menuCamera); }

    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Application::Main().RunFrame(1.0 / 60);
    }

    engine::GameObject* menuCamera = nullptr;
    engine::GameObject* roomCamera = nullptr;
};

}  // namespace game::menu_tests
