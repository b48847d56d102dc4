// The menu and scene framework: a popup opened over a screen and closed again (the chain, the
// highest menu, the click-prevention panel and the font refresh over every label of the world),
// with more or fewer labels alive; and an in-place scene switch there and back, a frame each.
#include <benchmark/benchmark.h>

#include <string>

#include "core/app/CoreStartup.h"
#include "core/app/Main.h"
#include "core/media/ResourceManager.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "menus/base/Menu.h"
#include "scenes/SceneStartup.h"
#include "scenes/base/Scene.h"
#include "scenes/base/SceneList.h"

namespace {

// Stands in for a real menu under whatever name it is given, so one type serves as both "MenuShop"
// and "MenuConfirm". The view ClassName returns points into name_ and is good only while the
// component lives.
class BenchMenu : public game::Menu {
  public:
    explicit BenchMenu(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] std::string_view ClassName() const override { return name_; }

  private:
    std::string name_;
};

// A scene with no content of its own that passes for the lobby or the room by name. Like a derived
// class, "SceneRoomPrivate" also answers to "SceneRoom"; other names go on to Scene::IsClass.
class BenchScene : public game::Scene {
  public:
    BenchScene(std::string name, game::endSceneType type) : name_(std::move(name)) { DataSceneType = type; }
    [[nodiscard]] bool IsClass(std::string_view n) const override {
        return n == name_ || (name_ == "SceneRoomPrivate" && n == "SceneRoom") || Scene::IsClass(n);
    }
    // The present type is set before the base runs, so whatever Scene::OnEnable does already sees
    // this scene's type.
    void OnEnable() override {
        SetPresentSceneType(DataSceneType);
        Scene::OnEnable();
    }

  private:
    std::string name_;
};

void Quiet() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// Wipes the engine and the game's singletons first and registers components and services last,
// since registrations made earlier could be wiped again. Google Benchmark may call a benchmark
// function several times while it settles the iteration count, so each call has to start without
// the previous call's menus and scenes.
void Reset() {
    engine::ResetEngineState();
    game::Menu::ResetForTests();
    game::Scene::ResetForTests();
    game::ResourceManager::ResetForTests();
    game::Main::ResetForTests();
    engine::RegisterUiComponents();
    game::ConnectCoreServices();
    game::ConnectSceneServices();
}

engine::GameObject* MenuCamera() {
    engine::GameObject* camera = engine::GameObject::Create("Camera_Menu");
    camera->SetLayer(9);
    camera->SetTag("CameraObject");
    camera->AddComponent<engine::UICamera>();
    // Lets the camera outlive the LoadScene call in the scene switch benchmark.
    camera->DontDestroyOnLoad();
    return camera;
}

game::Menu* MakeMenu(const std::string& name, engine::GameObject* parent, int labels) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetLayer(9);
    object->AddComponent<engine::UIPanel>();
    for (int i = 0; i < labels; ++i)
        engine::GameObject::Create("_lb" + std::to_string(i), object)
            ->AddComponent<engine::UILabel>()
            ->SetText("x");
    auto* menu = object->AddComponent<BenchMenu>(name);
    // Menus start closed; the benchmark opens them by the name given here.
    object->SetActive(false);
    return menu;
}

void BM_OpenAndCloseAPopupOverAScreen(benchmark::State& state) {
    Quiet();
    Reset();
    engine::GameObject* camera = MenuCamera();
    const int labels = static_cast<int>(state.range(0));
    // The labels are split evenly: 100 puts 50 under the sheet and 50 under the popup. Keep the
    // arguments even, as 101 would also make 100 while the counter reported 101.
    game::Menu* sheet = MakeMenu("MenuShop", camera, labels / 2);
    MakeMenu("MenuConfirm", camera, labels / 2);
    game::Menu::OpenMenu("MenuShop", nullptr, 9);
    for (auto _ : state) {
        // Each pass ends as it began, with the sheet open and the popup closed. No frame runs in
        // the loop, so work left for a frame is not in the time.
        benchmark::DoNotOptimize(game::Menu::OpenMenu("MenuConfirm", sheet, 9));
        game::Menu::CloseMenu("MenuConfirm");
    }
    state.counters["labels"] = labels;
    Reset();
}
BENCHMARK(BM_OpenAndCloseAPopupOverAScreen)->Arg(0)->Arg(100)->Arg(1000);

void BM_InPlaceSceneSwitchThereAndBackAFrameEach(benchmark::State& state) {
    Quiet();
    Reset();
    MenuCamera();
    BenchScene* lobby = nullptr;
    BenchScene* room = nullptr;
    // The loader fills lobby and room through references to this function's locals, so it must not
    // run after the function returns. LoadScene has to run it before lobby is used below.
    engine::SceneManager::Main().Register(std::string(game::SceneList::GAME_SCENE_NAME), [&] {
        for (auto [name, type] : {std::pair{"SceneLobby", game::endSceneType::LOBBY},
                                  std::pair{"SceneRoomPrivate", game::endSceneType::ROOM_PRIVATE}}) {
            engine::GameObject* object = engine::GameObject::Create(name);
            // Inactive before the component goes on and disabled after, so that building the two
            // scenes makes neither of them the present one.
            object->SetActive(false);
            auto* scene = object->AddComponent<BenchScene>(name, type);
            scene->SetEnabled(false);
            (type == game::endSceneType::LOBBY ? lobby : room) = scene;
        }
    });
    engine::SceneManager::Main().LoadScene(std::string(game::SceneList::GAME_SCENE_NAME));
    lobby->SetEnabled(true);
    lobby->Owner()->SetActive(true);
    // A switch happens inside a frame; the frames also let the scheduler drop ended routines.
    for (auto _ : state) {
        // One iteration is two switches and two frames; halve the time for a single switch.
        lobby->ChangeScene(game::endSceneType::ROOM_PRIVATE, false, game::Main::NONE);
        engine::Application::Main().RunFrame(1.0 / 60);
        room->ChangeScene(game::endSceneType::LOBBY, false, game::Main::NONE);
        engine::Application::Main().RunFrame(1.0 / 60);
    }
    // Checks only where the last iteration ended.
    if (!lobby->IsActiveAndEnabled()) state.SkipWithError("the switch did not come back to the lobby");
    Reset();
}
BENCHMARK(BM_InPlaceSceneSwitchThereAndBackAFrameEach);

}  // namespace

BENCHMARK_MAIN();
