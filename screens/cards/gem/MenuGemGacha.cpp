/*
 * Drives the draw screen frame by frame: Update scrolls the slot list, asks GemReel what each
 * finished step means, and after the landing follows the animator's states until the reveal is
 * over. A draw runs from START through the purchase to OnStartGacha, the spin, OnStartAnimation
 * and UpdateReveal, which opens the result. MenuGemChoice and MenuGemResult enter at
 * OnStartAnimation instead, without a spin. The colour, its origin and the request state are
 * static, shared with those callers, and the colour must be set before the reveal starts.
 */
#include "screens/cards/gem/MenuGemGacha.h"

#include <algorithm>

#include "core/define/DEFINE_GAME.h"
#include "core/media/Sound.h"
#include "core/media/SoundPlayer.h"
#include "core/platform/Debug.h"
#include "data/shop/Shop.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/gem/MenuGemResult.h"

namespace game {
namespace {

double Now() {
    return engine::Clock::Main().Time();
}

// The enumerator's own name ends the sprite name, so renaming a member of endPlayerBallType also
// changes which image is looked up.
std::string GemSprite(int itBall) {
    return "Image_Magic_Gem_" + std::string(MemberName(static_cast<endPlayerBallType>(itBall)));
}

void SetChildPanelDepth(engine::GameObject* object, int depth) {
    if (auto* panel = object ? object->GetComponent<engine::UIPanel>() : nullptr) panel->SetDepth(depth);
}

void Play(std::string_view sound, float volume) {
    if (Sound* s = Sound::Instance()) s->PlayEffect(sound, volume, Sound::NONE);
}

}  // namespace

// The hashes are of full paths, layer name included, because UpdateReveal compares them with
// fullPathHash; a renamed layer or state would no longer match and its event would not fire.
const int MenuGemGacha::ANI_HASH_APEAR =
    engine::Animator::StringToHash("Base Layer.AniClips_MenuGemGacha_Appear");
const int MenuGemGacha::ANI_HASH_STAND =
    engine::Animator::StringToHash("Base Layer.AniClips_MenuGemGacha_Stand");
const int MenuGemGacha::ANI_HASH_NONE =
    engine::Animator::StringToHash("Base Layer.AniClips_MenuGemGacha_None");
const int MenuGemGacha::ANI_HASH_DISAPPEAR =
    engine::Animator::StringToHash("Base Layer.AniClips_MenuGemGacha_Disappear");

Menu::endProgressState& MenuGemGacha::ProgressState() {
    static endProgressState state = endProgressState::IDLE;
    return state;
}

int& MenuGemGacha::TypeRewardProduct() {
    static int type = 0;
    return type;
}

bool& MenuGemGacha::IsChoiceBallResult() {
    static bool chosen = false;
    return chosen;
}

MenuGemGacha* MenuGemGacha::Show(Menu* cmOpener) {
    return OpenMenu<MenuGemGacha>(cmOpener, Scene::GetMenuCameraLayer());
}

void MenuGemGacha::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    PanelApplyEffect = engine::Handle<engine::GameObject>(CardUi::Child(root, "02. Content/_pnEffect"));
    PanelNoneEffect = engine::Handle<engine::GameObject>(CardUi::Child(root, "02. Content/_pnNoneEffect"));
    slotList_ = engine::Handle<engine::GameObject>(CardUi::Child(PanelNoneEffect.Get(), "_obSlotList"));
    startButton_ = engine::Handle<engine::GameObject>(CardUi::Child(root, "02. Content/_btLottoStart"));
    PanelEffect = engine::Handle<engine::GameObject>(CardUi::Child(root, "04. BallEffect"));
    PanelAnimator = engine::Handle<engine::GameObject>(CardUi::Child(PanelEffect.Get(), "_obAnimator"));
    ResultSlot = engine::Handle<engine::GameObject>(CardUi::Child(PanelAnimator.Get(), "Pre_Slot_Gem"));
    whiteFlash_ = engine::Handle<engine::GameObject>(CardUi::Child(PanelAnimator.Get(), "_spWhite"));
    effector_ = engine::Handle<engine::GameObject>(CardUi::Child(PanelEffect.Get(), "_obEffector"));
    SetWhiteClickable(false);
    engine::GameObject* list = slotList_.Get();
    for (int i = 0; i < GemReel::SLOT_COUNT; ++i) {
        // The order of the children decides the colour: child i shows gem i, and the reel's
        // indices rely on that. A missing child leaves an empty handle, which the scrolling code
        // checks for.
        engine::GameObject* slot = list && i < list->ChildCount() ? list->Child(i) : nullptr;
        Slots[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(slot);
        CardUi::SetSprite(slot, "_spGem", GemSprite(i));
    }
    ResetReel();
}

void MenuGemGacha::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    SetChildPanelDepth(PanelApplyEffect.Get(), Depth() + 1);
    SetChildPanelDepth(PanelNoneEffect.Get(), Depth() + 2);
    SetChildPanelDepth(PanelEffect.Get(), Depth() + 3);
    // PanelAnimator lies inside PanelEffect but gets a depth of its own: with Depth() at 20 the
    // four panels stand at 21, 22, 23 and 32.
    SetChildPanelDepth(PanelAnimator.Get(), Depth() + 12);
}

void MenuGemGacha::ResetReel() {
    // Scrolling keeps lowering the list and lifting the slots inside it, so the list, the slots
    // and the counters must go back together. Slot 0 lands at -784, slot 2 at 0 and slot 6 at
    // 1568, which matches centre 2 and next slot 0.
    reel_.Reset();
    if (engine::GameObject* list = slotList_.Get()) list->SetLocalPosition({0, 0, 0});
    // The yellow gem stands in the window; each colour sits one slot above the one before.
    for (int i = 0; i < GemReel::SLOT_COUNT; ++i)
        if (engine::GameObject* slot = Slots[static_cast<std::size_t>(i)].Get())
            slot->SetLocalPosition({0, SLOT_MOVE_VALUE * static_cast<float>(i - GemReel::FIRST_CENTRE), 0});
    CardUi::Show(ResultSlot.Get(), "", false);
}

void MenuGemGacha::SetWhiteClickable(bool blOn) {
    engine::GameObject* white = whiteFlash_.Get();
    if (auto* message = white ? white->GetComponent<engine::UIButtonMessage>() : nullptr)
        message->SetEnabled(blOn);
}

void MenuGemGacha::SetActive(bool blVisible, bool blRefreshFonts) {
    // Once the result has stood up, the rest of the reveal may be cut short by closing.
    if (IsRotating || (IsAnimation && !IsEventStandAnimation)) {
        // A spin is not interrupted by a close; a scene change takes the screen down with it.
        if (blVisible || !IsChangedScene()) return;
        IsRotating = false;
        IsAnimation = false;
        stopPending_ = false;
        if (Sound* sound = Sound::Instance(); sound && AudioSourceRefeat.Get())
            sound->StopEffect(AudioSourceRefeat.Get());
        AudioSourceRefeat = {};
    }
    if (!blVisible) {
        IsAnimation = false;
        SetWhiteClickable(false);
        CardUi::Show(whiteFlash_.Get(), "", false);
    }
    // GetActive is asked before the base call changes it, so only a real reopening resets the
    // reel; showing an open screen again leaves the gem where it landed.
    if (blVisible && !GetActive()) {
        ResetReel();
        EffectRenderQueue = 0;  // effects added while hidden take the queue too
    }
    Menu::SetActive(blVisible, blRefreshFonts);
    ProgressState() = endProgressState::IDLE;
}

engine::Routine MenuGemGacha::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A tap on the white flash skips the appearing to the result.
    if (message && message->tag == "WHITE" && IsAnimation && !IsEventStandAnimation) {
        auto* animator =
            PanelAnimator.Get() ? PanelAnimator.Get()->GetComponent<engine::Animator>() : nullptr;
        if (animator) animator->Play("AniClips_MenuGemGacha_Stand");
    }
    if (message && message->tag == "START" && ProgressState() == endProgressState::IDLE) {
        IsChoiceBallResult() = false;
        // WAIT is set before the request, so a second START is ignored and a callback that ran at
        // once could still set IDLE without being overwritten.
        ProgressState() = endProgressState::WAIT;
        // The server draws the gem; its reply spins the reel, a refusal makes START ready again.
        engine::Handle<MenuGemGacha> self(this);
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                              Shop::PRODUCT_ID_BALL_REMAKE, 0, "", Owner(),
                              [self](const std::any&) -> engine::Routine {
                                  if (MenuGemGacha* screen = self.Get()) screen->OnRequestFinished();
                                  co_return;
                              });
    }
    co_await Menu::OnClickFunc(goCaller);
}

void MenuGemGacha::OnRequestFinished() {
    if (ProgressState() == endProgressState::WAIT) ProgressState() = endProgressState::IDLE;
}

void MenuGemGacha::OnStartGacha(int itBallType) {
    // A colour the reel does not hold could never be landed on: nothing spins, START is free.
    if (itBallType < 0 || itBallType >= GemReel::SLOT_COUNT) {
        Debug::LogWarning(
            "[경고] 마법구슬 색이 올바르지 않아 돌리지 않음 (BalIndex : " + std::to_string(itBallType) + ")");
        ProgressState() = endProgressState::IDLE;
        return;
    }
    TypeRewardProduct() = itBallType;
    IsRotating = true;
    reel_.Start();
    stopPending_ = true;
    spinStart_ = Now();
    BeginStep();
    CardUi::Show(startButton_.Get(), "", false);
    CardUi::Show(ResultSlot.Get(), "", false);
    if (Sound* sound = Sound::Instance())
        AudioSourceRefeat =
            engine::Handle<SoundPlayer>(sound->PlayEffect("Effect/GemGacha_Repeat", 1.0f, Sound::NONE));
}

// A step starts from where the list stands and from the present time, so time lost in a long frame
// is not caught up: one frame passes at most one slot.
void MenuGemGacha::BeginStep() {
    stepStart_ = Now();
    stepFrom_ = slotList_.Get() ? slotList_.Get()->LocalPosition().y : 0.0f;
}

void MenuGemGacha::Update() {
    Menu::Update();
    const double now = Now();
    if (IsRotating) {
        // stopPending_ lets Stop run once per spin; a second call would put K back to 0 and begin
        // the slow-down again. The step under way counts as the first of the slow-down.
        if (stopPending_ && now - spinStart_ >= STOP_AFTER_SECONDS) {
            stopPending_ = false;
            reel_.Stop(TypeRewardProduct());
        }
        // Capped at 1 so that a step ends exactly one slot lower, however late the frame. Half way
        // through a 0.1 s step the share is 0.5 and the list stands 196 lower.
        const float share = std::min(1.0f, static_cast<float>(now - stepStart_) / reel_.StepTime);
        if (engine::GameObject* list = slotList_.Get())
            list->SetLocalPosition({0, stepFrom_ - SLOT_MOVE_VALUE * share, 0});
        if (share >= 1.0f) {
            // The lowest slot goes on top of the one before it in the cycle: an endless loop.
            const int next = reel_.NextIndex;
            engine::GameObject* slot = Slots[static_cast<std::size_t>(next)].Get();
            engine::GameObject* before =
                Slots[static_cast<std::size_t>((next + GemReel::SLOT_COUNT - 1) % GemReel::SLOT_COUNT)].Get();
            // This has to come before Step, which moves NextIndex on. In the first step after a
            // reset, slot 0 leaves -784 for 1568 + 392 = 1960, just above slot 6.
            if (slot && before) slot->SetLocalPosition({0, before->LocalPosition().y + SLOT_MOVE_VALUE, 0});
            const GemReel::endStep step = reel_.Step();
            if (step == GemReel::endStep::LANDED) {
                ProgressState() = endProgressState::IDLE;
                OnStartAnimation();
                Play("Effect/GemGacha_Finish", 1.0f);
            } else {
                if (step == GemReel::endStep::SLOWING) {
                    // The first slowing step ends the spin sound and empties the handle, so the
                    // later ones only play the single sound.
                    if (Sound* sound = Sound::Instance(); sound && AudioSourceRefeat.Get())
                        sound->StopEffect(AudioSourceRefeat.Get());
                    AudioSourceRefeat = {};
                    Play("Effect/GemGacha_Single", 0.7f);
                }
                BeginStep();
            }
        }
    }
    UpdateReveal();
    UpdateEffectQueue();
}

void MenuGemGacha::UpdateReveal() {
    if (!IsAnimation) return;
    auto* animator = PanelAnimator.Get() ? PanelAnimator.Get()->GetComponent<engine::Animator>() : nullptr;
    const int state = animator ? animator->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
    // A state can last many frames; its flag makes its event happen once per reveal.
    if (state == ANI_HASH_APEAR && !IsEventAppearAnimation) {
        IsEventAppearAnimation = true;
        CardUi::Show(whiteFlash_.Get(), "", true);
        if (engine::GameObject* result = ResultSlot.Get()) {
            result->SetActive(true);
            // The world position is used because the result gem and the slots have different
            // parents. The colour comes from TypeRewardProduct, not from the slot: for a chosen
            // gem the reel has not turned, and its centre may show another colour.
            if (engine::GameObject* centre = Slots[static_cast<std::size_t>(reel_.Centre)].Get())
                result->SetPosition(centre->Position());
            CardUi::SetSprite(result, "_spGem", GemSprite(TypeRewardProduct()));
        }
    } else if (state == ANI_HASH_STAND && !IsEventStandAnimation) {
        IsEventStandAnimation = true;
        CardUi::Show(whiteFlash_.Get(), "", false);
        CardUi::Show(startButton_.Get(), "", true);
        MenuGemResult::Show(this, TypeRewardProduct(), IsChoiceBallResult());
    } else if (state == ANI_HASH_DISAPPEAR && !IsEventDispapearAnimation) {
        IsEventDispapearAnimation = true;
        CardUi::Show(ResultSlot.Get(), "", false);
    } else if ((state == ANI_HASH_NONE && IsEventStandAnimation) || !animator || !animator->Controller()) {
        // The animator may still be in the none state when the reveal begins, so that state counts
        // as the end only after the stand was seen. Without an animator or a controller no state
        // would ever arrive, so the reveal ends at once.
        if (!animator || !animator->Controller())
            Debug::LogWarning("[경고] 마법구슬 연출의 상태 기계가 없어 연출 없이 끝냄");
        IsAnimation = false;
        SetWhiteClickable(false);
    }
}

void MenuGemGacha::UpdateEffectQueue() {
    // The queue is 3000 + 1 = 3001. The remembered value spares a walk over the children in every
    // frame, until SetActive puts it to 0 on reopening.
    const int queue = APPLY_EFFECT_RENDER_QUEUE + 1;
    if (queue == EffectRenderQueue) return;
    EffectRenderQueue = queue;
    if (engine::GameObject* effector = effector_.Get())
        for (auto* effect : effector->GetComponentsInChildren<engine::ParticleSystem>(true))
            effect->SetRenderQueue(queue);
}

void MenuGemGacha::OnStartAnimation() {
    IsRotating = false;
    // A colour of none of the seven gems has nothing to reveal.
    if (TypeRewardProduct() < 0 || TypeRewardProduct() >= GemReel::SLOT_COUNT) {
        Debug::LogWarning("[경고] 마법구슬 색이 올바르지 않아 보여 주지 않음 (BalIndex : " +
                          std::to_string(TypeRewardProduct()) + ")");
        IsAnimation = false;
        ProgressState() = endProgressState::IDLE;
        CardUi::Show(startButton_.Get(), "", true);
        return;
    }
    IsAnimation = true;
    // The flags are cleared before the trigger so that UpdateReveal takes the events of this
    // reveal as new; a stand flag left over would let the none state end it at once and let
    // SetActive hide the screen early.
    IsEventStandAnimation = false;
    IsEventDispapearAnimation = false;
    IsEventAppearAnimation = false;
    if (auto* animator =
            PanelAnimator.Get() ? PanelAnimator.Get()->GetComponent<engine::Animator>() : nullptr)
        animator->SetTrigger(TRIGGER_APPEAR);
    SetWhiteClickable(true);
    Play("Effect/GemGacha_Animation", 1.0f);
}

}  // namespace game
