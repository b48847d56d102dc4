// One frame of the lobby map while the player scrolls it: the finger drags the map in strokes
// over ten worlds of twenty stages, up to the last world and back, so panels are handed from
// one end of the chain to the other; each frame runs the loop (input, scroll, recycling,
// markers, tweens) and draws the screen offscreen at 768 x 1366 on the renderer the game draws
// with; the update alone is measured too. Target: under 4 ms a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app/CoreStartup.h"
#include "core/app/Main.h"
#include "core/media/ResourceManager.h"
#include "core/text/DepotLocalization.h"
#include "data/friend/Friend.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/app/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UiKit.h"
#include "menus/MenuStartup.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "scenes/SceneStartup.h"
#include "scenes/base/Scene.h"
#include "screens/world/WorldScreens.h"
#include "screens/world/map/LobbyWorldList.h"

namespace {

constexpr int kWorlds = 10;

// Answers to the class name "SceneLobby" on top of the names its base knows, so code that asks for
// the lobby by name accepts this stand-alone scene.
class LobbyScene : public game::Scene {
  public:
    [[nodiscard]] bool IsClass(std::string_view name) const override {
        return name == "SceneLobby" || Scene::IsClass(name);
    }
};

// Clears the singletons and static state that the map uses. It runs before setup and again after
// the measurement, so the two variants of the benchmark do not inherit each other's data.
void Reset() {
    engine::ResetEngineState();
    engine::Resources::ResetForTests();
    game::Main::ResetForTests();
    game::ResourceManager::ResetForTests();
    game::DepotLocalization::ResetForTests();
    game::Menu::ResetForTests();
    game::MenuRegistry::Main().ResetForTests();
    game::Scene::ResetForTests();
    game::Mine::ResetForTests();
    game::Stage::ResetForTests();
    game::Friend::ResetForTests();
    game::DataHooks::ResetForTests();
}

// Ten worlds of twenty stages on a zigzag path, each with two clouds.
std::string StageList() {
    std::string json = "{";
    // Stage indices run on across worlds and start at 1, while s is the position inside the world
    // and starts at 0. With twenty stages a world, index 21 gives s = 0 and world 20 / 20 + 1 = 2.
    for (int index = 1; index <= kWorlds * game::Stage::MAX_STAGE_COUNT; ++index) {
        const int s = (index - 1) % game::Stage::MAX_STAGE_COUNT;
        // x steps through 150, 300, 450, 300 and repeats, while y falls by 55 a stage, from 1250
        // for the first to 205 for the twentieth.
        const int x = 150 + 150 * (s % 4 < 3 ? s % 4 : 1);
        const int y = 1250 - 55 * s;
        // Only the first entry finds the text still at its single opening brace, so it alone gets
        // no comma.
        if (json.size() > 1) json += ",";
        // "c" is 1 only for the twentieth stage of a world. "p" holds three points with the same x
        // and with y offsets of 0, 30 and 15: the first stage gives "150 1250 150 1280 150 1265".
        json += "\"" + std::to_string(index) + "\":{\"i\":" + std::to_string(index) +
                ",\"w\":" + std::to_string((index - 1) / game::Stage::MAX_STAGE_COUNT + 1) +
                ",\"c\":" + (s == 19 ? "1" : "0") + ",\"tn\":20,\"ti\":60,\"p\":\"" + std::to_string(x) +
                " " + std::to_string(y) + " " + std::to_string(x) + " " + std::to_string(y + 30) + " " +
                std::to_string(x) + " " + std::to_string(y + 15) + "\",\"t\":0}";
    }
    return json + "}";
}

std::string WorldList() {
    // "Version" comes first, so each world can start with a comma without a special case.
    std::string json = "{\"Version\":\"1\"";
    for (int w = 1; w <= kWorlds; ++w)
        json += ",\"" + std::to_string(w) + "\":{\"Index\":" + std::to_string(w) +
                ",\"Active\":true,\"OpenCondition\":11,\"ImageIndex\":" + std::to_string(w) +
                ",\"ImageFlip\":0,\"ImageCloud\":\"1 120 300 240 255|2 520 900 200 200\",\"PassStar\":0}";
    return json + "}";
}

// Builds the lobby in steps: component types and services, then camera and scene, then the
// player's data, and last the menu that shows it. Returns null when the prefab, the menu or the
// list component is not there, and the caller then skips the benchmark.
game::LobbyWorldList* OpenMap() {
    engine::RegisterUiComponents();
    engine::UiKit::Install();
    engine::RegisterAnimComponents();
    game::ConnectCoreServices();
    game::ConnectSceneServices();
    game::ConnectMenuServices();
    game::ConnectWorldScreens();
    game::DepotLocalization::Instance()->Initialize();
    game::DepotLocalization::Instance()->InitializeLanguageElement();

    engine::GameObject* camera = engine::GameObject::Create("Camera_Menu");
    camera->SetLayer(9);
    camera->SetTag("CameraObject");
    camera->AddComponent<engine::UICamera>()->SetDepth(9);
    engine::GameObject::Create("SceneLobby")
        ->AddComponent<LobbyScene>()
        ->SetPresentSceneType(game::endSceneType::LOBBY);
    game::Scene::SetFadeState(game::endFadeStateType::FINISH);
    game::Main::SetSetting("LOGIN_ID", "me", true);
    game::Main::SetSetting("USER_ID", "me", false);

    game::Mine* mine = game::Mine::Instance();
    (void)game::Stage::Instance();
    (void)game::Friend::Instance();
    mine->ParseWorldList(game::JsonNode::Parse(WorldList(), "ROOM_WORLD_LIST"));
    mine->ParseStageList(game::JsonNode::Parse(StageList(), "ROOM_STAGE_LIST"));
    // The player stands in the first world, so the first strokes have the whole chain of worlds
    // ahead of them.
    mine->Information.World = 1;
    mine->Information.Stage = 9;

    engine::GameObject* screen =
        game::ResourceManager::Instance()->ClonePrefab("Menu_Lobby_World", camera, false, false);
    if (screen == nullptr) return nullptr;
    screen->SetActive(false);
    game::Menu* lobby = game::Menu::OpenMenu(game::Menu::TypeMenuLobbyWorld, nullptr, 9);
    if (lobby == nullptr) return nullptr;
    mine->Information.IsParseWorldInformation = true;
    mine->Information.IsNeedLobbyUpdate = true;
    // Three frames run after the flags are set, so the first work of opening the map is done
    // before timing starts.
    for (int i = 0; i < 3; ++i) engine::Application::Main().RunFrame(1.0 / 60);
    return lobby->Owner()->GetComponent<game::LobbyWorldList>();
}

// Argument 1: the frame's update and its offscreen draw; 0: the update alone.
void BM_WorldMapFrameWhileScrolling(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    // Has to be set before the renderer is created, as SDL reads it when its video system starts.
    // The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    // Discards what still passes the level filter, so output does not disturb the frame times.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Reset();
    engine::AtlasSpriteSource sprites{engine::AtlasLibrary::Main()};
    engine::SpriteSource::SetCurrent(&sprites);
    std::unique_ptr<engine::PixelRenderer> renderer = engine::PixelRenderer::Create(768, 1366);
    // The map is opened only if there is a renderer; either failure leaves list null and ends in
    // the same skip.
    game::LobbyWorldList* list = renderer ? OpenMap() : nullptr;
    if (list == nullptr) {
        state.SkipWithError("no offscreen renderer or no map");
        // The sprite source is a local object, so the global pointer to it is cleared on this
        // early exit as well as at the normal end.
        engine::SpriteSource::SetCurrent(nullptr);
        return;
    }
    engine::RenderSystem::Main().SetRenderer(renderer.get());
    engine::Application& app = engine::Application::Main();

    // Strokes of 24 frames, 30 units a frame; toward the higher worlds until the last, then back.
    constexpr int kStrokeFrames = 24;
    // A stroke is one press, 22 moves and one release, so the finger travels 22 * 30 = 660 units:
    // from 300 to 960 going down, or from 1066 to 406 going up. Both stay inside the 1366 high
    // screen.
    constexpr float kStep = 30;
    float direction = 1;  // the finger moves down the screen: the map shows higher worlds
    int frame = 0;
    int turns = 0;
    int highest = 0;
    engine::Vec2 finger{384, 683};
    for (auto _ : state) {
        const int inStroke = frame % kStrokeFrames;
        if (inStroke == 0) {
            // The visible world is read only at the start of a stroke, so the direction can change
            // only between strokes, never while the finger is down.
            const int world = list->GetVisibleWorldStatus().WorldIndex;
            highest = std::max(highest, world);
            // Turns round at world 10 on the way up and at world 1 on the way back. The direction
            // is part of the test, so the start in world 1 does not count as a turn.
            if ((direction > 0 && world >= kWorlds) || (direction < 0 && world <= 1)) {
                direction = -direction;
                ++turns;
            }
            finger = {384, direction > 0 ? 300.0f : 1066.0f};
            // Events are pushed before RunFrame, so each is already queued when its frame runs.
            app.PushEvent(engine::TouchBegan{0, finger});
        } else if (inStroke == kStrokeFrames - 1) {
            app.PushEvent(engine::TouchEnded{0, finger});
        } else {
            finger.y += direction * kStep;
            app.PushEvent(engine::TouchMoved{0, finger});
        }
        // The time step is fixed at 1/60 second whatever the frame really took, so scrolling and
        // tweens advance alike on fast and slow machines.
        app.RunFrame(1.0 / 60);
        if (draw) {
            renderer->BeginFrame({0.1f, 0.1f, 0.12f, 1});
            benchmark::DoNotOptimize(engine::UIDrawer::Draw(*renderer));
            renderer->EndFrame();
        }
        ++frame;
    }
    // These two show whether the run covered the route: highest_world reaches 10 and turns is at
    // least 1 once a stroke has started at the last world.
    state.counters["turns"] = turns;
    state.counters["highest_world"] = highest;
    // Both globals hold plain pointers to objects owned by this function, so they are cleared
    // before the renderer is destroyed.
    engine::RenderSystem::Main().SetRenderer(nullptr);
    engine::SpriteSource::SetCurrent(nullptr);
    renderer.reset();
    Reset();
}
// At least three seconds of measured time per variant give the scroll room for many strokes.
BENCHMARK(BM_WorldMapFrameWhileScrolling)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
