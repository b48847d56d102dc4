/*
 * Runs the tutorial overlay that lies over another screen. Show lays a step out with its message,
 * highlights, drag hand and skip button, opens the overlay for the calling menu and dims the
 * scene. The stored step then decides which clicks count and what the escape key does. Moving on
 * goes through NextStep, which asks the opener's CheckTutorial for a further step and hides the
 * overlay when there is none. Input is held back while the fade runs and until a delay has passed.
 * The static methods reach the overlay through one shared handle.
 */
#include "screens/play/tutorial/MenuTutorial.h"

#include <algorithm>
#include <cstdio>

#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "core/media/ResourceManager.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/tutorial/Tutorial.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "menus/base/PrefabClickPrevention.h"
#include "scenes/base/Scene.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/PlayScreenLog.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/tutorial/TutorialHighlight.h"

namespace game {
namespace {

// Both are handles, and their Get() is tested before use, as the overlay or the container may be
// gone when a static method is called.
engine::Handle<MenuTutorial> g_instance;
engine::Handle<engine::GameObject> g_subtitleContainer;

template <class T>
engine::Handle<T> On(engine::GameObject* object) {
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

// The number is padded to three digits, so step 7 gives "Tutorial_007"; larger numbers keep all
// their digits. ApplySkipRule uses the text as both the key and the stored value.
std::string StepKey(int index) {
    char key[32];
    std::snprintf(key, sizeof key, "Tutorial_%03d", index);
    return key;
}

bool IsInGameRoom() {
    return Scene::GetPresentSceneType() == endSceneType::ROOM_PRIVATE;
}

// The screen a forwarded click reaches: the menu on the receiving object. A receiver without
// one is a fault of the step table or the screen, logged.
Menu* ClickReceiver(engine::GameObject* receiver) {
    Menu* menu = receiver ? receiver->GetComponent<Menu>() : nullptr;
    if (!menu)
        Debug::LogError("[에러] 튜토리얼 클릭을 받을 화면이 없음 (Object : " +
                        (receiver ? receiver->Path() : std::string("null")) + ")");
    return menu;
}

}  // namespace

// --- the statics ---

MenuTutorial* MenuTutorial::ExistingInstance() {
    return g_instance.Get();
}

MenuTutorial* MenuTutorial::InstanceTutorial() {
    // An overlay already known is used again. Otherwise one is made without being opened; the
    // result may be null, so callers test it.
    if (MenuTutorial* overlay = g_instance.Get()) return overlay;
    auto* overlay = GetMenu<MenuTutorial>(Scene::GetMenuCameraLayer(), false);
    g_instance = engine::Handle<MenuTutorial>(overlay);
    return overlay;
}

void MenuTutorial::ResetForTests() {
    g_instance = {};
    g_subtitleContainer = {};
}

engine::GameObject* MenuTutorial::ContainerOfSubTitle() {
    return g_subtitleContainer.Get();
}

void MenuTutorial::SetContainerOfSubTitle(engine::GameObject* goContainer) {
    g_subtitleContainer = engine::Handle<engine::GameObject>(goContainer);
}

// The step is not const because the highlights write into it during layout. Null has two meanings:
// the overlay could not be made, or the step had no message and showed just its bubble. The
// overlay itself is left as it was in the second case.
MenuTutorial* MenuTutorial::Show(srdTutorialElement& srElement, Menu* cmMenu) {
    MenuTutorial* overlay = InstanceTutorial();
    if (!overlay) {
        Debug::LogWarning("[경고] 튜토리얼 화면을 만들 수 없음 (Index : " + std::to_string(srElement.Index) +
                          ")");
        return nullptr;
    }
    if (srElement.Message.empty()) {
        overlay->ShowBubble(srElement, cmMenu);
        return nullptr;
    }
    Menu* opener = cmMenu ? cmMenu : HighestMenu();
    // The layout comes before the opening, so that the overlay appears with the new step and not
    // with the last one.
    overlay->LayOut(srElement);
    if (!overlay->GetActive()) {
        auto* opened = OpenMenu<MenuTutorial>(opener, Scene::GetMenuCameraLayer());
        // The shown step's dimming needs the opener, which the open has just set.
        if (opened) opened->DimByScene();
        return opened;
    }
    // An overlay already open does not go through OpenMenu, so its opener is set by hand.
    // DimByScene reads the opener and must come after it.
    overlay->SetOpenEventCaller(opener);
    overlay->DimByScene();
    return overlay;
}

void MenuTutorial::Hide() {
    if (MenuTutorial* overlay = g_instance.Get()) overlay->SetActive(false, true);
}

// Stores a step without laying it out or opening the overlay, for steps whose effect is played
// elsewhere. Later calls of Next take their condition, stage and turn from this stored step.
void MenuTutorial::ApplyTutorialElement(const srdTutorialElement& srElement, Menu* cmMenu) {
    MenuTutorial* overlay = InstanceTutorial();
    if (!overlay) return;
    Menu* opener = cmMenu ? cmMenu : HighestMenu();
    overlay->DataElement = srElement;
    if (engine::GameObject* next = overlay->Components.OB_Next.Get()) next->SetActive(false);
    // An overlay that is already showing keeps its opener; a hidden one gets it here, because
    // NextStep needs an opener to ask for the following step.
    if (!overlay->GetActive()) overlay->SetOpenEventCaller(opener);
}

bool MenuTutorial::Next(endTutorialConditionType enCondition, int itStage, int itTurn, bool blLeaf,
                        bool blForce) {
    MenuTutorial* overlay = g_instance.Get();
    if (!overlay) return false;
    return overlay->NextStep(enCondition, itStage, itTurn, blLeaf, blForce);
}

// Tries to move on from the stored step. True does not prove that a new step is shown: it is also
// the answer while the fade or the delay holds input back. False means that there was no overlay
// or that it has been hidden.
bool MenuTutorial::Next(bool blForce) {
    MenuTutorial* overlay = g_instance.Get();
    if (!overlay) return false;
    if (!overlay->IsPossibleProcessInput() && !blForce) return true;
    const srdTutorialElement& step = overlay->DataElement;
    if (!overlay->NextStep(step.TypeCondition, step.Stage, step.Turn, true, blForce)) {
        // NextStep also returns false when it has no opener, and in that case it has not hidden
        // the overlay itself.
        Hide();
        return false;
    }
    return true;
}

// Asks the opener for the step that follows. Without an opener the answer is false, or true with
// no effect when forced. While input is held back an unforced call answers true and changes
// nothing. When the opener has no further step, the overlay hides and the answer is false.
bool MenuTutorial::NextStep(endTutorialConditionType enCondition, int itStage, int itTurn, bool blLeaf,
                            bool blForce) {
    Menu* opener = OpenEventCaller();
    if (!opener && !blForce) return false;
    if (!IsPossibleProcessInput() && !blForce) return true;
    if (!opener) return true;
    const endTutorialReturnFlag answer = opener->CheckTutorial(
        enCondition, itStage, itTurn, blLeaf ? MenuTutorialCheck::LEAF : MenuTutorialCheck::NONE);
    if (answer != endTutorialReturnFlag::NONE) return true;
    SetActive(false, true);
    return false;
}

bool MenuTutorial::IsClickAllowedStatic(const engine::GameObject* goObject) {
    const MenuTutorial* overlay = g_instance.Get();
    // An overlay that is missing or not visible blocks no clicks; otherwise the stored step
    // decides.
    if (!overlay || !overlay->Owner()->ActiveInHierarchy()) return true;
    return overlay->DataElement.IsProcessClickEvent(goObject);
}

bool MenuTutorial::IsPossibleProcessInputStatic() {
    const MenuTutorial* overlay = g_instance.Get();
    return !overlay || overlay->IsPossibleProcessInput();
}

// Takes the aura off the highlights on board units and leaves the others alone. It relies on pool
// entry i belonging to the step's highlight i, which LayOut keeps.
void MenuTutorial::OnDisableUnitHighlight() {
    MenuTutorial* overlay = g_instance.Get();
    if (!overlay || !overlay->GetActive()) return;
    const srdTutorialElement& step = overlay->DataElement;
    const auto& pool = overlay->Components.List_TutorialHighlight;
    const int count = std::min<int>(step.HighlightCount, static_cast<int>(step.ArrayHighlightElement.size()));
    for (int i = 0; i < count && i < static_cast<int>(pool.size()); ++i)
        if (step.ArrayHighlightElement[static_cast<std::size_t>(i)].TypeHighlight ==
            endTutorialHighlightType::BOARD_UNIT)
            if (TutorialHighlight* light = pool[static_cast<std::size_t>(i)].Get()) light->DisableAura();
}

// Moves on when the stored step accepts the clicked object. Unlike OnClickFunc it does not pass
// the click to a screen, so it suits a widget that has handled its own click.
void MenuTutorial::AdvanceOnClick(engine::GameObject* goCaller) {
    MenuTutorial* overlay = g_instance.Get();
    if (!overlay || !overlay->GetActive()) return;
    if (overlay->DataElement.IsProcessClickEvent(goCaller)) Next(false);
}

// --- the overlay ---

bool MenuTutorial::IsDelayInput() const {
    // A negative delayUntil_ means that no delay is pending.
    return delayUntil_ >= 0.0 && engine::Clock::Main().Time() < delayUntil_;
}

bool MenuTutorial::IsPossibleProcessInput() const {
    // A hidden overlay must not hold back the game, even if a fade was cut off or a delay is still
    // running.
    if (!Owner()->ActiveInHierarchy()) return true;
    return !IsTweening && !IsDelayInput();
}

void MenuTutorial::StartInputDelay(double flSeconds) {
    // A negative length asks for DELAY_TIME, which is what the calls with -0.1 do.
    const double seconds = flSeconds < 0.0 ? DELAY_TIME : flSeconds;
    // A delay can be made longer but not shorter: if input is held until 12.0, a request for 0.5
    // at time 10.0 leaves it at 12.0.
    delayUntil_ = std::max(delayUntil_, engine::Clock::Main().Time() + seconds);
}

void MenuTutorial::OnStartTweenAlpha() {
    IsTweening = true;
    if (engine::TweenAlpha* fade = Components.TweenAlphaFade.Get()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    } else {
        // The flag is normally cleared when the fade finishes. Without a fade that call would not
        // come, and input would stay blocked while the overlay is shown.
        IsTweening = false;
    }
}

void MenuTutorial::OnFinishedTweenAlpha() {
    IsTweening = false;
}

bool MenuTutorial::IsSkipShown() const {
    const engine::GameObject* skip = Components.OB_Skip.Get();
    return skip && skip->ActiveSelf();
}

void MenuTutorial::Awake() {
    Menu::Awake();
    // The handle is set here too, so an overlay that was not made by InstanceTutorial is found by
    // the static methods.
    g_instance = engine::Handle<MenuTutorial>(this);
    InitializeComponents();
}

void MenuTutorial::InitializeComponents() {
    // Both Awake and LayOut call this, and whichever comes first does the work. A second run would
    // hide the drag hands and buttons again.
    if (Initialized) return;
    Initialized = true;
    engine::GameObject* root = Owner();
    // Widgets are found by their names in the prefab. A missing one leaves an empty handle, and
    // the code that uses it tests for that, so a renamed node makes its part vanish without an
    // error.
    engine::GameObject* content = root->Find("00. Content");
    Components.TF_Content = engine::Handle<engine::GameObject>(content);
    Components.TF_Drag = engine::Handle<engine::GameObject>(content ? content->Find("_pnDrag") : nullptr);
    Components.TF_Attach = engine::Handle<engine::GameObject>(content ? content->Find("_pnAttach") : nullptr);
    engine::GameObject* message = content ? content->Find("_wgMessage") : nullptr;
    Components.OB_Next =
        engine::Handle<engine::GameObject>(message ? message->Find("_pnNextArrow/_btHandPoint") : nullptr);
    Components.OB_Skip =
        engine::Handle<engine::GameObject>(message ? message->Find("_pnSkip/_btSkip") : nullptr);
    Components.PanelMessage = On<engine::UIPanel>(message ? message->Find("_pnMessage") : nullptr);
    Components.PanelAttach = On<engine::UIPanel>(Components.TF_Attach.Get());
    Components.PanelDrag = On<engine::UIPanel>(Components.TF_Drag.Get());
    Components.LabelMessage = On<engine::UILabel>(message ? message->Find("_pnMessage/_spMessage") : nullptr);
    Components.Anchor_Message = On<engine::UIAnchor>(message);
    Components.TweenAlphaNext = On<engine::TweenAlpha>(Components.OB_Next.Get());
    Components.TweenAlphaSkip = On<engine::TweenAlpha>(Components.OB_Skip.Get());
    Components.TweenAlphaFade = On<engine::TweenAlpha>(root);
    if (engine::TweenAlpha* fade = Components.TweenAlphaFade.Get())
        fade->SetOnFinished([this] { OnFinishedTweenAlpha(); });
    // The four directions 0 to 3 index DargData, and the child's name is "_ob" plus the enum
    // member's name. Renaming a member would therefore lose its hand.
    for (int d = 0; d < 4; ++d) {
        const auto direction = static_cast<endDirectionType>(d);
        engine::GameObject* main = Components.TF_Drag
                                       ? Components.TF_Drag->Find("_ob" + std::string(MemberName(direction)))
                                       : nullptr;
        srdDragAnimation& drag = Components.DargData[static_cast<std::size_t>(d)];
        drag.ObjectMain = engine::Handle<engine::GameObject>(main);
        engine::GameObject* hand = main ? main->Find("_spHand") : nullptr;
        drag.ObjectHand = engine::Handle<engine::GameObject>(hand);
        drag.ObjectAfter = engine::Handle<engine::GameObject>(hand ? hand->Find("_spAfterImage") : nullptr);
        drag.TweenAlphaAfterImage = On<engine::TweenAlpha>(drag.ObjectAfter.Get());
        drag.TweenAlphaHand = On<engine::TweenAlpha>(hand);
        drag.TweenPositionHand = On<engine::TweenPosition>(hand);
        if (main) main->SetActive(false);
    }
    if (engine::GameObject* next = Components.OB_Next.Get()) next->SetActive(false);
    if (engine::GameObject* skip = Components.OB_Skip.Get()) skip->SetActive(false);
}

void MenuTutorial::Start() {
    Menu::Start();
    StartInputDelay(-0.1);
}

void MenuTutorial::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The layers stack as message, then highlights, then the drag hand on top. They are set after
    // the base class has placed the overlay, and they count from its depth.
    if (engine::UIPanel* panel = Components.PanelMessage.Get()) panel->SetDepth(DataDepth + 1);
    if (engine::UIPanel* panel = Components.PanelAttach.Get()) panel->SetDepth(DataDepth + 2);
    if (engine::UIPanel* panel = Components.PanelDrag.Get()) panel->SetDepth(DataDepth + 3);
}

void MenuTutorial::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // Input is held back from the moment the overlay starts to appear until this fade ends.
    OnStartTweenAlpha();
}

// Fills the overlay with a step. What the last step left is reset first, then the highlights are
// placed, and the step they wrote to is stored again at the end. It may run while the overlay is
// still hidden.
void MenuTutorial::LayOut(srdTutorialElement& srElement) {
    InitializeComponents();
    DataElement = srElement;
    if (engine::UILabel* label = Components.LabelMessage.Get()) {
        label->SetFontSize(srElement.FontSize);
        label->SetText(srElement.Message);
        label->SetHeight(srElement.LabelHeight);
    }
    if (engine::UIAnchor* anchor = Components.Anchor_Message.Get()) {
        // The step sets the height of the message; the sideways offset stays as the prefab has it.
        anchor->SetPixelOffset({anchor->PixelOffset().x, static_cast<float>(srElement.MessageOffsetY)});
        anchor->UpdateAnchor();
    }
    if (engine::TweenAlpha* tween = Components.TweenAlphaNext.Get()) tween->ResetToBeginning();
    if (engine::TweenAlpha* tween = Components.TweenAlphaSkip.Get()) tween->ResetToBeginning();
    auto& pool = Components.List_TutorialHighlight;
    // Highlights that the new step uses are reset with their entry, and spare ones with null, so a
    // step with two highlights after one with four leaves none behind.
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (TutorialHighlight* light = pool[i].Get())
            light->Reset(i < srElement.ArrayHighlightElement.size() &&
                                 static_cast<int>(i) < srElement.HighlightCount
                             ? &srElement.ArrayHighlightElement[i]
                             : nullptr);
    for (srdDragAnimation& drag : Components.DargData)
        if (drag.ObjectMain) drag.ObjectMain->SetActive(false);
    // The delay of the last step ends here; a new one starts at the end of the layout.
    ClearInputDelay();
    if (engine::GameObject* next = Components.OB_Next.Get()) next->SetActive(false);
    ApplySkipRule();

    const int count =
        std::min<int>(srElement.HighlightCount, static_cast<int>(srElement.ArrayHighlightElement.size()));
    // The pool grows as needed and is used again: with two highlights in it, a step with four
    // clones two more.
    for (int i = 0; i < count; ++i) {
        TutorialHighlight* light =
            i < static_cast<int>(pool.size()) ? pool[static_cast<std::size_t>(i)].Get() : nullptr;
        if (!light && ResourceManager::IsUsable()) {
            engine::GameObject* clone = ResourceManager::Instance()->ClonePrefab(
                TutorialHighlight::kTemplateName, Components.TF_Attach.Get(), true, false);
            light = clone ? clone->GetComponent<TutorialHighlight>() : nullptr;
            if (!light) {
                Debug::LogError("[에러] 튜토리얼 강조 프리팹이 없음");
                // Without the prefab the remaining highlights are left out, while the rest of the
                // step is still laid out.
                break;
            }
            // A dead entry is replaced in its own place, so that pool and step keep the same
            // order.
            if (i < static_cast<int>(pool.size()))
                pool[static_cast<std::size_t>(i)] = engine::Handle<TutorialHighlight>(light);
            else
                pool.emplace_back(light);
        }
        if (!light) break;
        light->Relocate(srElement.ArrayHighlightElement[static_cast<std::size_t>(i)], this);
    }
    // The stored step carries what the highlights wrote (hand direction, event targets).
    DataElement.ArrayHighlightElement = srElement.ArrayHighlightElement;

    const int direction = static_cast<int>(srElement.TypeDirection);
    // A direction outside 0 to 3 shows no drag hand.
    if (direction >= 0 && direction < 4) {
        srdDragAnimation& drag = Components.DargData[static_cast<std::size_t>(direction)];
        if (drag.ObjectMain) drag.ObjectMain->SetActive(true);
        for (engine::UITweener* tween : {static_cast<engine::UITweener*>(drag.TweenAlphaAfterImage.Get()),
                                         static_cast<engine::UITweener*>(drag.TweenAlphaHand.Get()),
                                         static_cast<engine::UITweener*>(drag.TweenPositionHand.Get())}) {
            if (!tween) continue;
            tween->ResetToBeginning();
            // Sampling at 0 puts the hand at its starting pose at once, so the pose of an earlier
            // run does not show before the tween moves.
            tween->Sample(0.0f, false);
            tween->PlayForward();
        }
    }
    if (!srElement.MessageSubTitle.empty()) ShowBubble(srElement, OpenEventCaller());
    // A step laid out before the overlay opens holds input back from its showing on as well.
    if (const Mine* mine = Mine::Existing(); mine && mine->Seat) {
        // A swipe reserved before the step appeared is dropped, so that the board does not play it
        // under the tutorial.
        mine->Seat->GetBoard().ClearReservedDirection();
        StartInputDelay(-0.1);
    }
}

void MenuTutorial::ShowBubble(const srdTutorialElement& srElement, Menu* cmOpener) {
    if (srElement.MessageSubTitle.empty()) return;
    MenuSubtitle::Show(cmOpener, MenuSubtitle::endTabType::DESC_WATERDROP, ContainerOfSubTitle(), "",
                       srElement.MessageSubTitle, std::string(MemberName(srElement.TypeSubTitleUnit)), true);
}

// The skip button needs a skippable stage, a step that is not marked to run once, no flag against
// skipping, and either the flag that allows it on the first screen or an earlier showing. Steps
// with the same index share that memory.
void MenuTutorial::ApplySkipRule() {
    const srdTutorialElement& step = DataElement;
    const std::string key = StepKey(step.Index);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Main();
    // This must be read before the key is written below, or the first showing would already count
    // as seen.
    const bool seenBefore = prefs.GetString(key) == key;
    const auto& stages = GameBoard::PossibleTutorialSkipStage;
    const bool skippableStage = std::find(stages.begin(), stages.end(), step.Stage) != stages.end();
    const bool shown = !step.IsOnceRun &&
                       (step.IsSetFlag(endTutorialSkipType::SKIP_FIRST_SCREEN) || seenBefore) &&
                       skippableStage && !step.IsSetFlag(endTutorialSkipType::NOT_USED_SKIP);
    if (engine::GameObject* skip = Components.OB_Skip.Get()) skip->SetActive(shown);
    prefs.SetString(key, key);
}

// In the room a description step dims fully and lifts the blind, while a drag step dims at half
// strength through the opener and sets the blind for its direction. Other steps in the room change
// nothing here.
void MenuTutorial::DimByScene() {
    const endSceneType scene = Scene::GetPresentSceneType();
    if (scene == endSceneType::ROOM_PRIVATE) {
        SceneRoomPrivate* room = Scene::GetPresentScene<SceneRoomPrivate>();
        if (DataElement.TypeTutorial == endTutorialType::DESC) {
            if (room) room->SetActiveBlind(false, endDirectionType::NONE);
            SetClickPreventionPanelDepth(DataDepth - 1, 1.0f, nullptr, false);
        } else if (DataElement.TypeTutorial == endTutorialType::DRAG) {
            if (room) room->SetActiveBlind(true, DataElement.TypeDirection);
            if (Menu* opener = OpenEventCaller())
                opener->SetClickPreventionPanelDepth(DataDepth - 1, 0.5f, nullptr, false);
        }
    } else if (scene == endSceneType::LOBBY) {
        SetClickPreventionPanelDepth(DataDepth - 1, 1.0f, nullptr, false);
    }
}

// The depth passed in is not used: the panel's depth is worked out from the opener. For a drag
// step in the room the opener's own panel goes one below it. Without an opener there is nothing to
// dim, and the answer is still true.
bool MenuTutorial::SetClickPreventionPanelDepth(int /*itDepth*/, float flAlpha, engine::GameObject* goTarget,
                                                bool blEnableMessage) {
    Menu* opener = OpenEventCaller();
    if (!opener) return true;
    if (IsInGameRoom() && DataElement.TypeTutorial == endTutorialType::DRAG)
        return opener->SetClickPreventionPanelDepth(opener->Depth() - 1, flAlpha, goTarget, blEnableMessage);
    PrefabClickPrevention* panel = GetClickPrevention();
    if (!panel) return false;
    if (DataElement.TypeTutorial == endTutorialType::DESC) {
        // For a description step the overlay replaces the target passed in, so a tap on the dimmed
        // area comes to the overlay and can move the step on.
        goTarget = Owner();
        blEnableMessage = true;
    }
    panel->SetAlpha(flAlpha);
    panel->SetButtonMessageState(goTarget, blEnableMessage, "", "");
    panel->SetActive(true);
    // Five above the opener puts the panel over that screen's widgets.
    panel->SetPanelDepth(opener->Depth() + 5);
    return true;
}

// True lets the escape key close the overlay. Steps that wait for a certain action refuse it, and
// so does an overlay still holding input back.
bool MenuTutorial::IsCloseByEscapeKeyState() {
    if (!IsPossibleProcessInput()) return false;
    switch (DataElement.TypeTutorial) {
        case endTutorialType::DRAG:
        case endTutorialType::STAGE:
        case endTutorialType::CHANGE_BOARD:
        case endTutorialType::CLICK:
            return false;
        case endTutorialType::DESC:
            (void)NextStep(DataElement.TypeCondition, DataElement.Stage, DataElement.Turn, true, false);
            // The key acts like a tap on a description: it asks for the next step, and NextStep
            // hides the overlay itself if there is none, so the key must not close it as well.
            return false;
        default:
            return true;
    }
}

void MenuTutorial::OnDisable() {
    // The highlights let go of their targets and the drag hands are hidden, so nothing of this
    // step is left when the overlay opens again.
    for (const auto& handle : Components.List_TutorialHighlight)
        if (TutorialHighlight* light = handle.Get()) light->Reset(nullptr);
    for (srdDragAnimation& drag : Components.DargData)
        if (drag.ObjectMain) drag.ObjectMain->SetActive(false);
    ClearInputDelay();
    if (IsInGameRoom()) {
        if (SceneRoomPrivate* room = Scene::GetPresentScene<SceneRoomPrivate>())
            room->SetActiveBlind(false, endDirectionType::NONE);
        Menu* highest = HighestMenu();
        // The menu now on top is handed back to the room's display as its opener. The ready screen
        // is left out, and the display is not made its own opener.
        if (highest && highest != this && highest->ClassName() != TypeMenuGameReady) {
            if (Menu* display = RegisteredMenu(TypeMenuRoomPrivate); display && display != highest)
                highest->SetOpenEventCaller(display);
            // A subtitle on top gets its half dimming back, since the overlay's dimming no longer
            // applies.
            if (highest->ClassName() == TypeMenuSubtitle)
                highest->SetClickPreventionPanelDepth(highest->Depth(), 0.5f, nullptr, false);
        }
    }
    Menu::OnDisable();
}

void MenuTutorial::Update() {
    const std::int64_t now = API::GetStaticTime();
    // The targets are followed at intervals and not in each frame. The time is stored even while
    // the overlay is inactive.
    if (now - LastFullUpdateTime <= FULL_UPDATE_INTERVAL) return;
    LastFullUpdateTime = now;
    if (!GetActive()) return;
    const int count =
        std::min<int>(DataElement.HighlightCount, static_cast<int>(Components.List_TutorialHighlight.size()));
    for (int i = 0; i < count; ++i)
        if (TutorialHighlight* light = Components.List_TutorialHighlight[static_cast<std::size_t>(i)].Get())
            if (light->Target()) light->RefreshTarget();
}

engine::Routine MenuTutorial::OnClickFunc(engine::GameObject* goCaller) {
    // A tap during the fade or the delay is dropped and not kept for later.
    if (!IsPossibleProcessInput()) co_return;
    // The event area lies over the lifted button and takes its taps: a tap there is a tap on the
    // button it covers, so that the button's screen gets it (a highlighted booster is chosen).
    for (const auto& handle : Components.List_TutorialHighlight) {
        const TutorialHighlight* light = handle.Get();
        if (light && goCaller && goCaller == light->EventArea() && light->EventObject()) {
            goCaller = light->EventObject();
            break;
        }
    }
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A caller without a button message counts as having an empty tag, which is neither a skip nor
    // one of the special tags.
    const std::string tag = message ? message->tag : std::string();
    const std::optional<endButtonType> button = ParseMember<endButtonType>(tag);
    // A copy is needed: the waits and the receiving screen below may put another step into
    // DataElement, while this click belongs to the step that was shown when it came.
    const srdTutorialElement step = DataElement;
    if (button == endButtonType::SKIP) {
        // Skipping removes the stage's tutorial from the table unless the step's flag forbids
        // that. The opener's list is cleared in both cases, so no further step follows.
        if (!step.IsSetFlag(endTutorialSkipType::SKIP_AFTER_NOT_DELETE) && Tutorial::IsUsable())
            Tutorial::Instance()->RemoveTutorial(step.TypeCallCheckObject, step.Stage);
        if (Menu* opener = OpenEventCaller()) opener->ClearTutorialList();
        co_await Menu::OnClickFunc(goCaller);
        SetActive(false, true);
        co_return;
    }
    // This tag keeps the click within the overlay's base handling. "DontCallFunc" skips both that
    // and the forwarding, yet either click may still move the step on below.
    if (button == endButtonType::DONT_SEND_MESSAGE) {
        co_await Menu::OnClickFunc(goCaller);
    } else if (tag != "DontCallFunc") {
        engine::GameObject* requester = step.GetEventRequester(goCaller);
        Menu* receiver = nullptr;
        // A step that names no receiver for this object sends the click to the screen that opened
        // the overlay.
        if (!requester) {
            receiver = OpenEventCaller();
        } else if (requester->GetComponent<Menu>() || !message) {
            receiver = ClickReceiver(requester);
        } else {
            // A widget of the screen that answers its own buttons (a card tile) gets the click
            // by message, as its button would have sent it.
            const engine::UIClickEvent click{engine::Handle<engine::GameObject>(goCaller),
                                             message->tag,
                                             message->tag2,
                                             message->tag3,
                                             message->tagInt,
                                             message->tagBool};
            if (!requester->SendMessage(message->functionName, engine::Message(click)))
                (void)ClickReceiver(requester);
        }
        bool forward = receiver != nullptr;
        if (forward && message && tag == "ITEM_LIST") {
            // The button's own tagBool marks that it was passed on: the first tap goes through and
            // sets it, and further taps are held back while it stays true.
            forward = !message->tagBool;
            message->tagBool = true;
        }
        // The receiver's routine is started and not waited for, so the step may move on before the
        // screen has finished with the click.
        if (forward) receiver->StartRoutine(receiver->OnClickFunc(goCaller), "OnClickFunc");
    }
    PlayScreenLog::Clicked(*this, goCaller);
    // A click step moves on after the click, a description step when no fade or delay is running.
    // Drag steps do not advance here. NextStep tests the input hold once more, so a delay begun
    // meanwhile keeps the step.
    const bool clickStep = step.TypeTutorial == endTutorialType::CLICK;
    const bool descStep = step.TypeTutorial == endTutorialType::DESC && !IsTweening && !IsDelayInput();
    if (clickStep || descStep) (void)NextStep(step.TypeCondition, step.Stage, step.Turn, true, false);
}

}  // namespace game
