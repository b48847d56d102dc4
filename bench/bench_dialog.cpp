// The confirm dialog from the packaged template and tables: a question shown over a screen and
// answered (layout, open, click routine, close), one type laid out into the showing dialog in
// place of another, and a frame of the loading overlay's scene change.
#include <benchmark/benchmark.h>

#include "core/app/CoreStartup.h"
#include "core/app/Main.h"
#include "core/media/ResourceManager.h"
#include "core/text/Confirm.h"
#include "core/text/DepotLocalization.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuLoading.h"
#include "scenes/SceneStartup.h"
#include "scenes/base/Scene.h"

namespace {

// A bare screen for the dialog to open over. Its class name matches the object name and the name
// given to OpenMenu in SetUp; change them together.
class BenchMenu : public game::Menu {
  public:
    [[nodiscard]] std::string_view ClassName() const override { return "MenuOption"; }
};

// Makes a tagged camera object that survives scene loads. SetUp uses the returned object as the
// parent of the menus on that layer.
engine::GameObject* Camera(const char* name, int layer) {
    engine::GameObject* camera = engine::GameObject::Create(name);
    camera->SetLayer(layer);
    camera->SetTag("CameraObject");
    camera->AddComponent<engine::UICamera>();
    camera->DontDestroyOnLoad();
    return camera;
}

// A clean engine and core with the packaged tables, two menu cameras and a screen to open over.
game::Menu* SetUp() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Everything is reset before anything is connected, because each benchmark calls SetUp again
    // in the same process and would otherwise find the menus and singletons of the one before.
    engine::ResetEngineState();
    engine::Resources::ResetForTests();
    game::Menu::ResetForTests();
    game::Scene::ResetForTests();
    game::ResourceManager::ResetForTests();
    game::Main::ResetForTests();
    game::Confirm::ResetForTests();
    game::MenuConfirm::ResetForTests();
    // The component types must be registered before the loading template is cloned below, since a
    // template names its components by type.
    engine::RegisterUiComponents();
    game::ConnectCoreServices();
    game::ConnectSceneServices();
    game::DepotLocalization::Instance()->Initialize();
    game::DepotLocalization::Instance()->InitializeLanguageElement();
    engine::GameObject* menus = Camera("Camera_Menu", 9);
    game::ResourceManager::Instance()->ClonePrefab("Menu_Loading", Camera("Camera_Loading", 19), true, false);
    engine::GameObject* screen = engine::GameObject::Create("MenuOption", menus);
    // The layer is the same 9 as that of Camera_Menu and of the OpenMenu call.
    screen->SetLayer(9);
    screen->AddComponent<engine::UIPanel>();
    screen->AddComponent<BenchMenu>();
    game::Menu* opened = game::Menu::OpenMenu("MenuOption", nullptr, 9);
    // One frame runs here so that the first start of the new components is not counted in a
    // benchmark.
    engine::Application::Main().RunFrame(1.0 / 60);
    return opened;
}

using Return = game::MenuConfirm::endConfirmReturnType;

// Each pass shows the question, runs the click routine of the button at index 2 and reads whether
// the dialog still shows. The callback answers CLOSE, so the next pass opens the dialog again
// rather than laying it out over an open one.
void BM_DialogShownAndAnswered(benchmark::State& state) {
    game::Menu* screen = SetUp();
    for (auto _ : state) {
        game::MenuConfirm* dialog = game::MenuConfirm::Show(screen, game::endConfirmType::DIALOG_GENERAL_QUIT,
                                                            false, [](bool, auto) { return Return::CLOSE; });
        engine::GameObject* yes = dialog->Components.ArrayButton[2].ObjectButton.Get();
        dialog->StartRoutine(dialog->OnClickFunc(yes));
        benchmark::DoNotOptimize(dialog->IsShowing());
        // The frame that reaps the finished click routine, as the game runs one per answer.
        state.PauseTiming();
        engine::Application::Main().RunFrame(1.0 / 60);
        state.ResumeTiming();
    }
    engine::ResetEngineState();
}
BENCHMARK(BM_DialogShownAndAnswered);

// The dialog is never closed between passes. The first pass opens it with BUY_CARD_NORMAL; after
// that the flag alternates the two types, so every later pass replaces the other type's layout.
void BM_TypeLaidOutIntoTheShowingDialog(benchmark::State& state) {
    game::Menu* screen = SetUp();
    const game::MenuConfirm::srdPriceProperty price{game::endIconType::COIN, 1200};
    bool second = false;
    for (auto _ : state) {
        const auto type = second ? game::endConfirmType::BUY_COIN : game::endConfirmType::BUY_CARD_NORMAL;
        benchmark::DoNotOptimize(
            game::MenuConfirm::ShowWithPriceType(screen, type, price, false, nullptr, {"3"}));
        second = !second;
    }
    engine::ResetEngineState();
}
BENCHMARK(BM_TypeLaidOutIntoTheShowingDialog);

// The overlay is shown once, from the Menu_Loading clone made in SetUp, and each pass is one frame
// with it up. The step is a fixed 1/60 second, so game time advances equally per pass however fast
// the machine is.
void BM_SceneChangeOverlayFrame(benchmark::State& state) {
    SetUp();
    game::MenuLoading::ShowLoading(game::MenuLoading::endLoadingType::WAIT_SCENE, nullptr, 0);
    for (auto _ : state) engine::Application::Main().RunFrame(1.0 / 60);
    engine::ResetEngineState();
}
BENCHMARK(BM_SceneChangeOverlayFrame);

}  // namespace

BENCHMARK_MAIN();
