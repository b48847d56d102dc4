/*
 * Runs the waiting overlay as one object with several kinds, told apart by Type. ShowLoading and
 * ExecFuncWithFadeEffect set Type and prepare the matching panel before OpenMenu; OnBeforeVisible
 * and Update then choose their work by the same field. The kinds share a single AnimatedAlpha on
 * the root, so the panels of the other kinds must be off. Close serves them all and takes back the
 * ActiveLoadingScene(true) with which both openers begin.
 */
#include "menus/loading/MenuLoading.h"

#include "core/define/DEFINE_SYSTEM.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/DepotLocalization.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/time/Clock.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

// A panel the template lacks has an empty handle and is passed over, so callers need no test.
void ShowObject(const engine::Handle<engine::GameObject>& object, bool blActive) {
    if (engine::GameObject* o = object.Get()) o->SetActive(blActive);
}

void ActivateLoadingScene(bool blActive) {
    if (Scene* scene = Scene::GetPresentScene()) scene->ActiveLoadingScene(blActive);
}

}  // namespace

// A row gives atlas, sprite, caption key, width and height. The draw in ShowSceneChangePanel
// follows the array's size, so a new row needs only the length changed here and in the class.
const std::array<MenuLoading::srdTipList, 8> MenuLoading::TIP_LIST = {{
    {"Atlas_Image_Tip", "Image_Tip_Info_1", "", 620, 332},
    {"Atlas_Image_Tip", "Image_Tip_Info_2", "", 525, 362},
    {"Atlas_Image_Tip", "Image_Tip_Info_3", "", 725, 448},
    {"Atlas_Image_Tip", "Image_Tip_Info_4", "", 646, 336},
    {"Atlas_Image_Tip", "Image_Tip_Info_5", "", 664, 339},
    {"Atlas_Image_Tip", "Image_Tip_Info_6", "", 660, 437},
    {"Atlas_Image_Illustration", "Image_Illustration_Character_5", "TEXT_LOADING_REDA", 576, 768},
    {"Atlas_Image_Illustration", "Image_Illustration_Enemy_2", "TEXT_LOADING_BIG", 576, 768},
}};

// --- opening and closing ---

MenuLoading* MenuLoading::ShowLoading(endLoadingType enType, Menu* cmMenu, int itParam) {
    // Comes before the early returns, so it also takes effect when an overlay already shows or
    // none exists.
    ActivateLoadingScene(true);
    const int layer =
        enType == endLoadingType::WAIT_SCENE ? DEFINE_SYSTEM::LOADING_LAYER : Scene::GetMenuCameraLayer();
    auto* overlay = Menu::GetMenu<MenuLoading>(layer, false);
    if (!overlay) return nullptr;
    // A wait that is on screen keeps its kind and timers. WAIT_ADS asked for during WAIT_RECEPTION
    // stays WAIT_RECEPTION, and a single Close ends both.
    if (overlay->IsShowing()) return overlay;
    Menu* opener = cmMenu ? cmMenu : HighestMenu();
    overlay->Type = enType;
    overlay->Param = itParam;
    // Needs Type, which it switches on, so it follows the assignment above.
    overlay->CoordinatePanels();
    // WAIT_SCENE is also the one kind for which OnBeforeVisible sets no click prevention panel;
    // this flag and that test must change together.
    overlay->SkipClickPreventionDepthProcessingAndJustClose = enType == endLoadingType::WAIT_SCENE;
    // The highest menu may be the overlay itself, which must not become its own opener.
    Menu::OpenMenu<MenuLoading>(opener == overlay ? nullptr : opener, layer);
    return overlay;
}

MenuLoading* MenuLoading::ExecFuncWithFadeEffect(CallBackFunctionWithFadeEffect callFunc, Menu* cmMenu) {
    ActivateLoadingScene(true);
    const int layer = Scene::GetMenuCameraLayer();
    auto* overlay = Menu::GetMenu<MenuLoading>(layer, false);
    if (!overlay) return nullptr;
    if (overlay->IsShowing()) return overlay;
    Menu* opener = cmMenu ? cmMenu : HighestMenu();
    overlay->Type = endLoadingType::FADE_EFFECT;
    if (!overlay->Components.Initialized) overlay->Initialize();
    cldComponents& parts = overlay->Components;
    ShowObject(parts.LoadingScene.Object, false);
    ShowObject(parts.LoadingReception.Object, false);
    parts.FadeEffect.CallBackFunction = std::move(callFunc);
    parts.FadeEffect.FadeDirection = 1;
    // Due from now on, but UpdateFadeEffect wants a strictly later time, so the first step falls
    // in a later frame.
    parts.FadeEffect.FadeNextUpdate = Now();
    // Cleared before the panel is switched on, so the darkening does not start from the alpha of
    // an earlier wait.
    overlay->SetAlpha(0);
    ShowObject(parts.FadeEffect.Object, true);
    overlay->SkipClickPreventionDepthProcessingAndJustClose = false;
    Menu::OpenMenu<MenuLoading>(opener == overlay ? nullptr : opener, layer);
    return overlay;
}

void MenuLoading::Close() {
    ActivateLoadingScene(false);
    if (auto* overlay = dynamic_cast<MenuLoading*>(RegisteredMenu(kClassName)); overlay) {
        // The wait is over, so the popup that said it takes long goes with it.
        if (overlay->connectingPopupOpened_) MenuConnectingNetwork::Close();
        overlay->connectingPopupOpened_ = false;
    }
    Menu::CloseMenu<MenuLoading>();
}

// Holds no overlay across the wait: the static Close looks up the one registered when the time is
// over.
engine::Routine MenuLoading::CloseAfterAMoment() {
    co_await engine::WaitForSeconds{0.01};
    Close();
}

// Both tests are needed, since a parent that is switched off hides the overlay while its own
// visible flag stays set.
bool MenuLoading::IsShowing() const {
    return GetVisible() && Owner() && Owner()->ActiveInHierarchy();
}

// The three FadeComponent handles point to the same root component, so the scene panel's handle
// speaks for each kind. Without an animator the overlay counts as opaque.
float MenuLoading::Alpha() const {
    const engine::AnimatedAlpha* alpha = Components.LoadingScene.FadeComponent.Get();
    return alpha ? alpha->Alpha() : 1.0f;
}

// --- hooks ---

void MenuLoading::Awake() {
    Menu::Awake();
    Initialize();
    SetActive(false, true);
}

void MenuLoading::Initialize() {
    // Called from Awake and from both ways of opening, whichever comes first; the flag makes the
    // later calls do nothing.
    if (Components.Initialized) return;
    Components.Initialized = true;
    engine::GameObject* root = Owner();
    const engine::Handle<engine::AnimatedAlpha> fade(root->GetComponent<engine::AnimatedAlpha>());
    engine::GameObject* content = root->Find("00. Content");
    if (!content) Debug::LogWarning("[경고] 로딩 템플릿에 \"00. Content\" 가 없음 (" + root->Path() + ")");
    // Without the content object each lookup yields an empty handle, so set-up goes on and the
    // missing panels are skipped later.
    const auto child = [content](std::string_view path) {
        return engine::Handle<engine::GameObject>(content ? content->Find(path) : nullptr);
    };

    srdLoadindScene& scene = Components.LoadingScene;
    scene.Object = child("_obLoadingScene");
    scene.FadeComponent = fade;
    if (engine::GameObject* panel = scene.Object.Get()) {
        const auto label = [panel](std::string_view path) {
            engine::GameObject* o = panel->Find(path);
            return engine::Handle<engine::UILabel>(o ? o->GetComponent<engine::UILabel>() : nullptr);
        };
        scene.LoadingLabel = label("_lbLoading");
        scene.TipObject = engine::Handle<engine::GameObject>(panel->Find("_obTip"));
        scene.InfoLabel = label("_obTip/_lbCaption");
        engine::GameObject* picture = panel->Find("_obTip/_spImage");
        scene.InfoSprite =
            engine::Handle<engine::UISprite>(picture ? picture->GetComponent<engine::UISprite>() : nullptr);
    }
    scene.LoadingString = DepotLocalization::GetLanguageString(LOADING_STRING_KEY).value_or("");
    if (engine::UILabel* label = scene.LoadingLabel.Get()) label->SetText(scene.LoadingString);
    // 0 means no fade is running, 1 that alpha rises and -1 that it falls; the update steps
    // multiply FADE_STEP by it.
    scene.FadeDirection = 0;
    scene.DotCount = 0;

    Components.LoadingReception.Object = child("_obLoadingReception");
    Components.LoadingReception.FadeComponent = fade;

    Components.FadeEffect.Object = child("_obFadeEffect");
    Components.FadeEffect.FadeComponent = fade;
    Components.FadeEffect.FadeDirection = 0;
    // Each kind shows its own panel when it comes.
    ShowObject(scene.Object, false);
    ShowObject(Components.LoadingReception.Object, false);
    ShowObject(Components.FadeEffect.Object, false);
    SetAlpha(0);
}

void MenuLoading::OnBeforeVisible() {
    // Read before SetHighestMenu below, after which the highest menu would be the overlay. An
    // opener that is already set is kept.
    Menu* highest = HighestMenu();
    if (!OpenEventCaller() && highest && highest != this) SetOpenEventCaller(highest);
    SetHighestMenu(this);
    IsDestroiedFlag = false;
    // The scene change covers the whole screen itself; the other kinds block what lies below.
    if (Type != endLoadingType::WAIT_SCENE) SetClickPreventionPanelDepth(DataDepth - 1, 1.0f, nullptr, false);
}

// --- panels ---

void MenuLoading::SetAlpha(float flAlpha) {
    if (engine::AnimatedAlpha* alpha = Components.LoadingScene.FadeComponent.Get()) alpha->SetAlpha(flAlpha);
}

void MenuLoading::CoordinatePanels() {
    if (!Components.Initialized) Initialize();
    switch (Type) {
        case endLoadingType::WAIT_SCENE:
            ShowObject(Components.LoadingReception.Object, false);
            ShowObject(Components.FadeEffect.Object, false);
            ShowSceneChangePanel();
            break;
        // Both kinds show the same panel at full alpha without a fade. They part in Update, which
        // has no step for WAIT_ADS, so a long advertisement does not bring up the connecting
        // popup.
        case endLoadingType::WAIT_RECEPTION:
        case endLoadingType::WAIT_ADS:
            ShowObject(Components.LoadingScene.Object, false);
            ShowObject(Components.FadeEffect.Object, false);
            ShowObject(Components.LoadingReception.Object, true);
            SetAlpha(1);
            // Start of the count towards CONNECTING_POPUP_DELAY. The flag below is reset with it,
            // so each wait can open the popup once.
            receptionStartTime_ = Now();
            connectingPopupOpened_ = false;
            break;
        default:
            break;  // only ExecFuncWithFadeEffect starts a darkening
    }
}

void MenuLoading::ShowSceneChangePanel() {
    srdLoadindScene& scene = Components.LoadingScene;
    const float now = Now();
    // Starts unseen; with direction 1 UpdateSceneChange then raises the alpha step by step.
    SetAlpha(0);
    scene.FadeDirection = 1;
    scene.FadeNextUpdate = now;
    ShowObject(scene.Object, true);
    scene.DotCount = 0;
    scene.DotNextUpdate = now;
    // Read again each time, so the caption follows a language change made since set-up.
    scene.LoadingString = DepotLocalization::GetLanguageString(LOADING_STRING_KEY).value_or("");

    // The upper bound is the last index, so the 8 rows give 0 to 7.
    const srdTipList& tip =
        TIP_LIST[static_cast<std::size_t>(API::Random(0, static_cast<int>(TIP_LIST.size()) - 1))];
    if (engine::UISprite* picture = scene.InfoSprite.Get()) {
        // When the atlas cannot be loaded the old one is taken off, so the new sprite name is not
        // looked up in the atlas of an earlier tip.
        if (engine::AtlasLibrary::Main().Load(tip.ImagePackage)) {
            picture->SetAtlas(std::string(tip.ImagePackage));
        } else {
            Debug::LogWarning("[경고] 로딩 팁 아틀라스가 없음 (Atlas : " + std::string(tip.ImagePackage) +
                              ")");
            picture->SetAtlas({});
        }
        picture->SetSpriteName(std::string(tip.ImageSprite));
        // The tips differ in shape, 620 by 332 against 576 by 768 for instance, so the size
        // changes with the picture.
        picture->SetDimensions(tip.Width, tip.Height);
    }
    if (engine::UILabel* caption = scene.InfoLabel.Get()) {
        // The row holds a key, not a text, so it goes through the label's localization component
        // when there is one.
        if (UILabelLocalization* text = UILabelLocalization::For(caption))
            text->SetLocalizationData(tip.Caption);
    }
}

// --- per frame ---

void MenuLoading::Update() {
    const float now = Now();
    switch (Type) {
        case endLoadingType::WAIT_SCENE:
            UpdateSceneChange(now);
            break;
        case endLoadingType::FADE_EFFECT:
            UpdateFadeEffect(now);
            break;
        case endLoadingType::WAIT_RECEPTION:
            UpdateReceptionWait(now);
            break;
        default:
            break;
    }
}

// Dots and fade keep separate due times, so the dots run on after the fade has ended.
void MenuLoading::UpdateSceneChange(float flNow) {
    srdLoadindScene& scene = Components.LoadingScene;
    if (flNow > scene.DotNextUpdate) {
        // Counted before the text is built, so the first text has one dot. The count runs 1, 2, 3,
        // and 4 exceeds the tail's length and becomes 0; a full round takes at least 4 x 0.35 =
        // 1.4 seconds.
        scene.DotCount += 1;
        scene.DotNextUpdate = flNow + UPDATE_TEXT_INTERVAL;
        if (scene.DotCount > static_cast<int>(LOADING_TAILER.size())) scene.DotCount = 0;
        if (engine::UILabel* label = scene.LoadingLabel.Get())
            label->SetText(scene.LoadingString + std::string(LOADING_TAILER.substr(0, scene.DotCount)));
    }
    if (scene.FadeDirection != 0 && flNow > scene.FadeNextUpdate) {
        // Set from the present time rather than the last due time, so a long frame leads to one
        // step and no burst of missed ones.
        scene.FadeNextUpdate = flNow + UPDATE_FADE_INTERVAL;
        float alpha = Alpha() + FADE_STEP * static_cast<float>(scene.FadeDirection);
        // A step that would pass 1 is cut to 1, and direction 0 ends the fade.
        if (scene.FadeDirection > 0 && alpha > 1) {
            alpha = 1;
            scene.FadeDirection = 0;
        } else if (scene.FadeDirection < 0 && alpha < 0) {
            alpha = 0;
            scene.FadeDirection = 0;
        }
        SetAlpha(alpha);
    }
}

// Darkens and lightens in steps of 0.1, at least 0.02 seconds apart. From 0 the eighth step
// reaches 0.8, is cut to 0.75 and runs the callback. On the way back the seventh step leaves 0.05,
// and the eighth falls below 0 and closes the overlay.
void MenuLoading::UpdateFadeEffect(float flNow) {
    srdFadeEffect& fade = Components.FadeEffect;
    if (fade.FadeDirection == 0 || flNow <= fade.FadeNextUpdate) return;
    fade.FadeNextUpdate = flNow + UPDATE_FADE_INTERVAL;
    float alpha = Alpha() + FADE_STEP * static_cast<float>(fade.FadeDirection);
    if (fade.FadeDirection < 0 && alpha < 0) {
        fade.FadeDirection = 0;
        Close();
        alpha = 0;
    } else if (fade.FadeDirection > 0 && alpha > FADE_EFFECT_MAX_ALPHA) {
        // Moved out first: the callback may start another darkening.
        const CallBackFunctionWithFadeEffect callback = std::move(fade.CallBackFunction);
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        fade.CallBackFunction = nullptr;
        alpha = FADE_EFFECT_MAX_ALPHA;
        // Turned round before the callback runs, so a direction set by the callback is not
        // overwritten afterwards.
        fade.FadeDirection = -1;
        if (callback) callback();
    }
    SetAlpha(alpha);
}

void MenuLoading::UpdateReceptionWait(float flNow) {
    // A wait that began at 10.0 opens the popup in the first frame at 13.0 or later, and the flag
    // keeps the following frames from opening it again.
    if (connectingPopupOpened_ || flNow - receptionStartTime_ < CONNECTING_POPUP_DELAY) return;
    // Also tells Close that the popup is this overlay's to take down.
    connectingPopupOpened_ = true;
    Debug::Log("[안내] 응답 대기가 길어져 연결 중 팝업을 표시함");
    // Opened from the overlay and on its layer, whichever camera layer the wait was opened with.
    MenuConnectingNetwork::Open(this, Owner()->Layer());
}

}  // namespace game
