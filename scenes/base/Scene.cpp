// Scene: the present scene and the class-wide state, the creation, enable and destroy hooks, and
// the default bodies of the hooks other subsystems call on the present scene.

#include "scenes/base/Scene.h"

#include "core/app/Main.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "core/media/ResourceManager.h"
#include "core/media/Sound.h"
#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIRect.h"
#include "menus/base/Menu.h"
#include "scenes/base/SceneServices.h"

namespace game {
namespace {

// Compared through IsClass, which hands unknown names on to the base class, so a subclass of the
// room scene counts as a game room too.
constexpr std::string_view kRoomSceneClass = "SceneRoom";

// The scene is held by a weak handle and its type separately, so once the object is destroyed
// GetPresentScene answers null while GetPresentSceneType still gives the last type set.
struct SceneState {
    engine::Handle<Scene> presentScene;
    endSceneType presentSceneType = endSceneType::NONE;
    endSceneType presentFadeScene = endSceneType::NONE;
    bool isAbleProgressTurn = false;
    endFadeStateType fadeState = endFadeStateType::FINISH;
};

// A function-local static is built on first use, so these statics can be asked during start-up
// without depending on initialisation order across source files.
SceneState& State() {
    static SceneState state;
    return state;
}

// The board's input controller sends its payloads by message; each goes to its typed hook.
template <class Payload>
void ForwardBoardMessage(Scene& scene, const std::string& name, void (Scene::*hook)(const Payload&)) {
    // The pointer form of any_cast gives null on a payload of another type, so such a message is
    // dropped instead of throwing. The hook is a pointer to a virtual method, so a subclass
    // override is reached although the handler is registered in the base constructor.
    scene.SetHandler(name, [&scene, hook](const engine::Message& message) {
        if (const auto* payload = std::any_cast<Payload>(&message)) (scene.*hook)(*payload);
    });
}

}  // namespace

Scene::Scene() {
    ForwardBoardMessage<Controller::srdLastPress>(*this, "OnPressGameBoard", &Scene::OnPressGameBoard);
    ForwardBoardMessage<Controller::srdLastPress>(*this, "OnPressSelectUnit", &Scene::OnPressSelectUnit);
    ForwardBoardMessage<Controller::srdLastDrag>(*this, "OnDragGameBoard", &Scene::OnDragGameBoard);
    ForwardBoardMessage<Controller::srdLastTurn>(*this, "OnTurnGameBoard", &Scene::OnTurnGameBoard);
}

// --- class-wide state ---

Scene* Scene::GetPresentScene() {
    return State().presentScene.Get();
}

endSceneType Scene::GetPresentSceneType() {
    return State().presentSceneType;
}

Scene* Scene::GetPresentScene(std::string_view className) {
    Scene* scene = GetPresentScene();
    return scene && scene->IsClass(className) ? scene : nullptr;
}

bool Scene::IsGameRoom() {
    return GetPresentScene(kRoomSceneClass) != nullptr;
}

// Asks the player state, not the present scene: it holds the type a switch goes to, so the two can
// differ while a switch is under way.
int Scene::GetMenuCameraLayer() {
    return SceneServices::PlayerSceneType() == endSceneType::ROOM_PRIVATE ? DEFINE_SYSTEM::POST_RENDER_LAYER
                                                                          : DEFINE_SYSTEM::PRE_RENDER_LAYER;
}

endSceneType Scene::PresentFadeScene() {
    return State().presentFadeScene;
}

void Scene::SetPresentFadeScene(endSceneType enType) {
    State().presentFadeScene = enType;
}

bool Scene::IsAbleProgressTurn() {
    return State().isAbleProgressTurn;
}

void Scene::SetIsAbleProgressTurn(bool blValue) {
    State().isAbleProgressTurn = blValue;
}

endFadeStateType Scene::FadeState() {
    return State().fadeState;
}

void Scene::SetFadeState(endFadeStateType enState) {
    State().fadeState = enState;
}

// With LOBBY present and NONE armed last, the first call stores LOBBY and sets READY. A second
// call finds the types equal and leaves the state alone, so a fade that has played is not armed
// again until another type has been armed in between.
void Scene::RearmFade() {
    const endSceneType present = GetPresentSceneType();
    if (present == PresentFadeScene()) return;
    SetPresentFadeScene(present);
    SetFadeState(endFadeStateType::READY);
}

void Scene::ResetForTests() {
    State() = SceneState{};
}

void Scene::ReleaseMemory() {
    // Draw lists are rebuilt every frame, so there are no batches to drop; what can go is the
    // templates and images kept for reuse.
    ResourceManager::ClearCache();
}

// The statics are written before the app root is told, so a reader reached from OnSetScene already
// finds this object and its type. The app root and the sound are skipped while they are not
// usable.
void Scene::SetPresentSceneType(endSceneType enType) {
    SceneState& state = State();
    state.presentScene = engine::Handle<Scene>(this);
    state.presentSceneType = enType;
    if (Main::IsUsable()) Main::Instance()->OnSetScene(static_cast<int>(enType));
    if (Sound::IsUsable()) Sound::Instance()->ClearCache();
    SceneServices::ResetTutorial();
}

void Scene::SetNamedRoutine(std::string stName, std::function<engine::Routine()> vaFactory) {
    namedRoutines_[std::move(stName)] = std::move(vaFactory);
}

// Both arguments are taken by value because the routine outlives the call that made it. The name
// is looked up after the wait, so a routine registered or replaced during the delay is the one
// that runs.
engine::Routine Scene::NextEvent(std::string stRoutineName, float flDelay) {
    co_await engine::WaitForSeconds{flDelay};
    const auto it = namedRoutines_.find(stRoutineName);
    if (it == namedRoutines_.end() || !it->second) {
        Debug::LogWarning("[경고] 신에 없는 루틴 (Scene : " + Owner()->Name() +
                          ", Routine : " + stRoutineName + ")");
        co_return;
    }
    // Started under its own name, not awaited: this routine ends here and the new one can be
    // stopped by that name.
    StartRoutine(it->second(), stRoutineName);
}

// --- engine hooks ---

void Scene::Awake() {
    // Taken before LoadMenu, which may open menus and so change which one is highest; for the same
    // reason the highest menu is asked for again after it.
    Menu* remembered = Menu::HighestMenu();
    // Without a fade board the alpha handle stays empty, and the fade code then skips its work.
    if (engine::GameObject* board = Owner()->Find(FADE_BOARD_NAME))
        FadeComponents = srdSceneFadeComponents(board->GetComponent<engine::UIRect>());
    if (remembered) remembered->OnEnable();
    LoadMenu();
    if (Menu* highest = Menu::HighestMenu()) highest->OnBeforeVisible();
    SetFlag(endSceneFlag::AWAKED);
    ReleaseMemory();
}

// The row comes from this object's own DataSceneType, not from the present scene's type. Only the
// lobby row carries a fade, so the other types leave at the check for NONE.
void Scene::OnEnable() {
    Menu::SetIsChangedScene(false);
    const srdSceneList& row = SceneList::At(DataSceneType);
    if (row.FadeElement.FadeType == endFadeType::NONE) return;
    // Darkens the board at once and stops an UpdateFade still running from before. FadeScene then
    // plays only if the fade state is READY, which OnActivate and RearmFade set.
    if (FadeComponents.Alpha.Get()) BlackOutScene();
    StartRoutine(FadeScene(row.FadeElement), "FadeScene");
}

void Scene::OnDestroy() {
    ReleaseMemory();
}

// --- virtual operations ---

void Scene::OnRestart() {
    SceneServices::ResetTutorial();
}

engine::Routine Scene::OnStart() {
    SetFlag(endSceneFlag::STARTED);
    co_return;
}

void Scene::OnActivate() {
    SetFadeState(endFadeStateType::READY);
    SetFlag(endSceneFlag::ACTIVATED);
}

void Scene::OnDeactivating(endSceneType enNewType) {
    Debug::Log("[안내] OnDeactivating (CurrentScene : " + Owner()->Name() +
               ", NewScene : " + std::string(MemberName(enNewType)) + ")");
}

void Scene::OnDeactivate(endSceneType enNewType) {
    Debug::Log("[안내] OnDeactivate (CurrentScene : " + Owner()->Name() +
               ", NewScene : " + std::string(MemberName(enNewType)) + ")");
}

// Clears ACTIVATED and STARTED so that OnActivate and OnStart can mark them anew; AWAKED stays,
// since Awake belongs to the creation of the object.
void Scene::OnInitialzeScene(bool blActiveNow) {
    Debug::Log("[안내] OnInitialzeScene (CurrentScene : " + Owner()->Name() +
               ", ActiveNow : " + (blActiveNow ? "True" : "False") + ")");
    UnsetFlag(endSceneFlag::ACTIVATED);
    UnsetFlag(endSceneFlag::STARTED);
    if (blActiveNow) OnRestart();
}

// Reached both when a fade runs out and when it is cut short. An override must still set FINISH,
// or the state stays at PROGRESS and FadeScene will not start another fade until it is armed
// again.
void Scene::OnFinishFade() {
    SetFadeState(endFadeStateType::FINISH);
}

engine::Routine Scene::OnDisconnected(bool /*blGracefully*/) {
    co_return;
}

engine::Routine Scene::OnLogined() {
    co_return;
}

engine::Routine Scene::OnLoginFailure(CommWWWInstance* /*clInstance*/, std::any /*vaParameter*/) {
    co_return;
}

}  // namespace game
