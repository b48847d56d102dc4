/*
 * Turns an effect kind's name into a table row and plays that row's animator, sprite, tween and
 * particle channels on a cloned template. Awake has to run before Play, because it sets Element
 * and, through Initialize, the channel pointers that later calls read. Play stores the parameters,
 * adjusts the clone and hands over to the row's play routine, which raises the Data_IsPlaying
 * flags. Channel ends come back through FinishChannel, and the last one enters the same stop
 * routine that Stop calls. OnComplete then lowers the flags, runs the room hook and hides the
 * slot.
 */
#include "board/visual/Effect.h"

#include <algorithm>
#include <string>

#include "board/visual/EffectManager.h"
#include "core/media/ResourceManager.h"
#include "core/platform/API.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"

namespace game {

namespace {
using E = endEffectType;

std::string Name(E kind) {
    return std::string(MemberName(kind));
}

// Tries the codes from -1 up to and including MAX_TYPE_COUNT. The name of MAX_TYPE_COUNT itself is
// therefore accepted here, but it has no table row, so Awake logs it and leaves Element null.
std::optional<E> KindFromName(const std::string& name) {
    for (int v = -1; v <= Code(E::MAX_TYPE_COUNT); ++v) {
        if (MemberName(static_cast<E>(v)) == name) return static_cast<E>(v);
    }
    return std::nullopt;
}
}  // namespace

// A null play or stop argument falls back to the common routine, so a finished row has both
// callbacks set. Type_Effect can differ from the row's key: a disabled kind keeps its key but
// carries NONE.
Effect::cldEffectElement::cldEffectElement(endEffectType type, DelegateCallbackAnimation play,
                                           DelegateCallbackAnimation stop,
                                           std::optional<Ease::cldTweenElement> tween,
                                           std::optional<std::vector<std::string>> params)
    : Type_Effect(type),
      Callback_Play(play ? play : &Effect::Delegate_Play_Common),
      Callback_Stop(stop ? stop : &Effect::Delegate_Stop_Common),
      TweenElement(tween),
      Params(std::move(params)) {}

// Built once, on the first call, and not changed afterwards. Slots keep a pointer to their row in
// Element, so rows must stay in place for as long as slots exist.
const std::map<endEffectType, Effect::cldEffectElement>& Effect::EFFECT_ELEMENT() {
    static const std::map<endEffectType, cldEffectElement> table = [] {
        std::map<endEffectType, cldEffectElement> rows;
        using P = std::vector<std::string>;
        const auto add = [&rows](E kind, std::optional<P> params, bool disabled = false,
                                 DelegateCallbackAnimation play = nullptr,
                                 std::optional<Ease::cldTweenElement> tween = std::nullopt) {
            rows.emplace(kind, cldEffectElement(disabled ? E::NONE : kind, play, nullptr, tween,
                                                params ? std::move(params) : std::optional<P>(P{})));
        };
        // Gives each kind a default row first, so a kind without a special case below still plays
        // with the common routines and an empty trigger key.
        for (int v = 0; v < Code(E::MAX_TYPE_COUNT); ++v) add(static_cast<E>(v), P{});
        // Replaces a default row. The erase is needed because emplace leaves an existing key
        // untouched. Unlike add, it keeps absent params absent instead of turning them into an
        // empty list.
        const auto set = [&](E kind, std::optional<P> params, bool disabled = false,
                             DelegateCallbackAnimation play = nullptr,
                             std::optional<Ease::cldTweenElement> tween = std::nullopt) {
            rows.erase(kind);
            rows.emplace(
                kind, cldEffectElement(disabled ? E::NONE : kind, play, nullptr, tween, std::move(params)));
        };
        set(E::UNIT_COMBINE_SPRITE, P{}, true);
        set(E::UNIT_COMBINE_MISSILE, P{}, true);
        set(E::UNIT_ADDTURN_MISSILE, P{}, false, nullptr,
            Ease::cldTweenElement(Ease::endEaseType::EASE_IN_CUBIC,
                                  Ease::endTweenType::TWEEN_LOCAL_POSITION));
        set(E::UNIT_ADDTURN_NUMBER, P{"tgAppear_00", "_lbValue"});
        set(E::UNIT_ADDTURN_NUMBER_HIGH, P{"tgAppear_01", "_lbValue"});
        for (E kind : {E::OBSTACLE_COOKIE_BREAK, E::OBSTACLE_COOKIE_CHOCO_BREAK}) set(kind, P{"tgBroken"});
        for (E kind : {E::OBSTACLE_BOMB_BROKEN, E::STAR_ADD, E::UI_QUEST_COMPLETE, E::UI_QUEST_HALF_COMPLETE,
                       E::UI_QUEST_PART_COMPLETE, E::UI_QUEST_HALF_FAILURE, E::UNIT_REWARD,
                       E::TURN_GUIDE_MESSAGE, E::ITEM_REMIX, E::ITEM_SPRAY, E::ITEM_STAFF, E::ITEM_BOMB}) {
            set(kind, P{"tgPlay"});
        }
        for (E kind : {E::UI_QUEST_BROKEN_STAR, E::X2_SCORE, E::ITEM_STAR_BOOSTER, E::ITEM_STAR_RECOVERY,
                       E::ITEM_RESTORE, E::ITEM_STOP_OBSTACLE}) {
            set(kind, P{"tgAppear"});
        }
        set(E::UI_QUEST, P{""});
        set(E::STAR_GAUGE, std::nullopt, false, &Effect::Delegate_Play_STAR_GAUGE);
        return rows;
    }();
    return table;
}

Effect::Effect(std::string typeName, int effectParam, float turnGuideMessageGap)
    : TrunGuideMessageGap(turnGuideMessageGap),
      Param_Effect_Type(std::move(typeName)),
      Param_Effect_Param(effectParam) {}

// On every path the slot ends up inactive. An unknown name becomes NONE and leaves Element null,
// so Play returns at once. A disabled kind gets its Element but skips Initialize, so it has no
// clone and is not registered with the manager.
void Effect::Awake() {
    if (Param_Effect_Type.empty()) {
        engine::Log::Error("[경고] 이펙트 슬롯의 타입이 설정되지 않음 (Type : " + Param_Effect_Type + ")");
        Param_Effect_Type = "NONE";
    }
    const std::optional<E> kind = KindFromName(Param_Effect_Type);
    if (!kind) {
        engine::Log::Error("[경고] 이펙트 슬롯의 타입이 리스트에 존재하지 않음 (Type : " + Param_Effect_Type +
                           "); the slot stays inert");
    }
    Effect_Type = kind.value_or(E::NONE);
    if (Effect_Type != E::NONE) {
        const auto& table = EFFECT_ELEMENT();
        if (const auto found = table.find(Effect_Type); found != table.end()) {
            Element = &found->second;
            if (Element->Type_Effect != E::NONE) Initialize();
        } else {
            engine::Log::Error(
                "[경고] 이펙트 슬롯의 타입이 리스트에 존재하지 않음 (Type : " + Name(Effect_Type) + ")");
        }
    }
    Owner()->SetActive(false);
}

// The clone has to come first, since the steps after it search the owner's children for their
// channels. A missing template is logged and setup goes on: channels that are not found stay empty
// and their play steps do nothing.
void Effect::Initialize() {
    const std::string templateName = "Pre_Effect_" + Name(Effect_Type);
    ResourceManager* resources = ResourceManager::Instance();
    Instance_Template = resources ? resources->ClonePrefab(templateName, Owner(), true, true) : nullptr;
    if (!Instance_Template) {
        engine::Log::Error(
            "[에러] 아이템 이펙트 프리팹이 존재하지 않음. 프리팹 목록이 업데이트 되었는지 확인하십시오. "
            "(ItemIndex : " +
            Name(Effect_Type) + ")");
    }
    Initialize_Particle();
    Initialize_SpriteClip();
    Initialize_Animator();
    Initialize_Tween();
    Initialize_Callback();
    EffectManager* manager = EffectManager::Instance();
    // The number returned by AddEffect ends the object's name; without a manager it is 0, as in
    // "Effect_UNIT_REWARD_0".
    const int count = manager ? manager->AddEffect(Effect_Type, this) : 0;
    Owner()->SetName("Effect_" + Name(Effect_Type) + "_" + std::to_string(count));
}

void Effect::Initialize_Particle() {
    Array_Particle = Owner()->GetComponentsInChildren<engine::ParticleSystem>(true);
    Data_Duration_Particle = 0.0f;
    for (engine::ParticleSystem* system : Array_Particle) {
        // A system is done once its delay, its emission time and the life of its last particle
        // have passed. With 0.2 + 1.0 + 0.5 = 1.7 s for one system and 0 + 2.0 + 0.3 = 2.3 s for
        // another, the slot's particle time is 2.3 s.
        const float run =
            system->StartDelayMultiplier() + system->Duration() + system->StartLifetimeMultiplier();
        Data_Duration_Particle = std::max(Data_Duration_Particle, run);
        // One looping system marks the whole slot as looping, and Play_Particle then sets no end
        // timer.
        if (system->Loop()) Data_IsParticle_Loop = true;
        // The three lists share their index with Array_Particle. They hold the template's own
        // values, so Play_Particle can scale from them on each play without the ratios piling up.
        Data_Particle_Size.push_back(system->StartSizeMultiplier());
        Data_Particle_Speed.push_back(system->StartSpeedMultiplier());
        Data_Particle_Lifetime.push_back(system->StartLifetimeMultiplier());
    }
    Stop_Particle();
}

void Effect::Initialize_SpriteClip() {
    Instance_SpriteAnimator = Owner()->GetComponentInChildren<engine::SpriteAnimator>(true);
}

void Effect::Initialize_Animator() {
    Instance_Animator = Owner()->GetComponentInChildren<engine::Animator>(true);
    if (!Instance_Animator) return;
    // The row's first parameter is the trigger name; a row without parameters gives an empty key.
    std::string key = Element && Element->Params && !Element->Params->empty() ? Element->Params->front() : "";
    const std::string param = std::to_string(Param_Effect_Param);
    // Puts the slot's number in place of each "{0}": with number 2, a key "tgX_{0}" would become
    // "tgX_2". The search resumes behind the inserted digits.
    for (size_t at = key.find("{0}"); at != std::string::npos; at = key.find("{0}", at + param.size())) {
        key.replace(at, 3, param);
    }
    Animator_Key = key;
}

// Play_Tween needs both this target and a tween in the row, so a new tweened kind has to be added
// here as well as in the table.
void Effect::Initialize_Tween() {
    if (Effect_Type == E::UNIT_ADDTURN_MISSILE) Tween_Target = Owner();
}

void Effect::Initialize_Callback() {
    Instance_Callback = Owner()->GetComponentInChildren<Effect_Callback>(true);
    if (Instance_Callback) Instance_Callback->InstacneEffect = engine::Handle<Effect>(this);
}

// Null before Initialize, for a disabled kind and when the template could not be cloned.
engine::GameObject* Effect::Instance_TemplateObject() const {
    return Instance_Template;
}

engine::Vec3 Effect::LocalPosition() const {
    return Owner()->LocalPosition();
}
void Effect::SetLocalPosition(engine::Vec3 position) {
    Owner()->SetLocalPosition(position);
}
engine::Vec3 Effect::LocalScale() const {
    return Owner()->LocalScale();
}
void Effect::SetLocalScale(engine::Vec3 scale) {
    Owner()->SetLocalScale(scale);
}
// Shows or hides the object without touching the playing flags or the completion hook; Stop is the
// call that ends a play.
void Effect::SetActiveSlot(bool active) {
    Owner()->SetActive(active);
}

// The stored type must be exactly int or endRoomStageClearType, since any_cast does not convert. A
// missing index or another type is logged and read as 0, which callers cannot tell from a real 0.
int Effect::IntParam(size_t index, const char* where) const {
    if (index >= Array_Param.size()) {
        engine::Log::Error(std::string("[에러] ") + where + ": " + Name(Effect_Type) + " has no parameter " +
                           std::to_string(index) + "; 0 used");
        return 0;
    }
    if (const int* value = std::any_cast<int>(&Array_Param[index])) return *value;
    if (const auto* kind = std::any_cast<endRoomStageClearType>(&Array_Param[index])) return Code(*kind);
    engine::Log::Error(std::string("[에러] ") + where + ": parameter " + std::to_string(index) + " of " +
                       Name(Effect_Type) + " is not a number; 0 used");
    return 0;
}

void Effect::Play(const EffectParams& vaParams) {
    if (!Element || Element->Type_Effect == E::NONE || !Element->Callback_Play) return;
    // Stored before anything else, because AdjustClone, the play routines and the completion hooks
    // read their parameters from here.
    Array_Param = vaParams;
    AdjustClone();
    // A guide message that is still showing is hidden first, so that showing it again is a real
    // change from inactive to active.
    if (Effect_Type == E::TURN_GUIDE_MESSAGE && IsActiveAndEnabled()) Owner()->SetActive(false);
    Owner()->SetActive(true);
    Element->Callback_Play(*this);
}

void Effect::AdjustClone() {
    if (!Instance_Template) return;
    // The screen height beyond 1366: a height of 1566 gives 200, and a shorter screen gives a
    // negative value.
    const float d = static_cast<float>(API::GetScreenResolutionHeight()) - 1366.0f;
    switch (Effect_Type) {
        case E::UNIT_ADDTURN_NUMBER:
        case E::UNIT_ADDTURN_NUMBER_HIGH: {
            // The row's second parameter names the child that carries the label.
            const std::string child =
                Element->Params && Element->Params->size() > 1 ? (*Element->Params)[1] : "";
            engine::GameObject* node = Instance_Template->Find(child);
            engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
            // Only a stored std::string matches; a string literal put in the list is a const char*
            // and ends in the error below. An empty list leaves the label alone without logging.
            const auto* text = Array_Param.empty() ? nullptr : std::any_cast<std::string>(&Array_Param[0]);
            if (!text && !Array_Param.empty()) {
                engine::Log::Error("[에러] " + Name(Effect_Type) +
                                   ": parameter 0 is not a text; label left as it was");
            }
            if (label && text) label->SetText(*text);
            break;
        }
        case E::UI_QUEST_COMPLETE:
            Instance_Template->SetLocalPosition({0, 100, 0});
            break;
        case E::UI_QUEST_HALF_COMPLETE:
        case E::UI_QUEST_HALF_FAILURE:
        case E::ITEM_STOP_OBSTACLE:
            // Moves the clone up by three quarters of the extra height: 150 for a height of 1566,
            // and 0 at 1366.
            Instance_Template->SetLocalPosition({0, 0.5f * d + 0.25f * d, 0});
            break;
        case E::UI_QUEST_PART_COMPLETE:
            // Parameter 0 picks the column, 160 units apart. Column 2 at a height of 1566 gives x
            // = 160 * 2 + 115 = 435 and y = 100 + 750 + 50 = 900.
            Instance_Template->SetLocalPosition(
                {160.0f * static_cast<float>(IntParam(0, "UI_QUEST_PART_COMPLETE")) + 115.0f,
                 0.5f * d + 750 + 0.25f * d, 0});
            break;
        case E::ITEM_REMIX:
            Instance_Template->SetLocalPosition({0, -417.4035f, 0});
            Instance_Template->SetLocalScale({3, 3, 1});
            break;
        case E::ITEM_RESTORE:
            Instance_Template->SetLocalPosition({0, 0, 0});
            break;
        default:
            break;
    }
}

void Effect::Delegate_Play_Common(Effect& slot) {
    slot.Play_SpriteClip();
    slot.Play_Tween();
    slot.Play_Animator();
    // A negative index starts all the particle systems.
    slot.Play_Particle(-1);
}

// Differs from the common routine in the particles alone: parameter 0 chooses the single system to
// start.
void Effect::Delegate_Play_STAR_GAUGE(Effect& slot) {
    slot.Play_SpriteClip();
    slot.Play_Tween();
    slot.Play_Animator();
    slot.Play_Particle(slot.IntParam(0, "STAR_GAUGE"));
}

// OnComplete has to come last: Stop_Animator and Stop_Tween act only while their playing flags are
// up, and OnComplete lowers them.
void Effect::Delegate_Stop_Common(Effect& slot) {
    slot.Stop_Animator();
    slot.Stop_Particle();
    slot.Stop_SpriteClip();
    slot.Stop_Tween();
    slot.OnComplete();
}

void Effect::Play_SpriteClip() {
    if (!Instance_SpriteAnimator) return;
    Data_IsPlaying_SpriteClip = true;
    // Set again on each play, because Stop_SpriteClip clears it.
    Instance_SpriteAnimator->SetCompleted(
        [this](engine::SpriteAnimator&, const engine::SpriteClip&) { OnFinish_SpriteClip(); });
    Instance_SpriteAnimator->Play("Effect_" + Name(Effect_Type));
}

void Effect::Play_Tween() {
    if (!Element || !Element->TweenElement || !Tween_Target) return;
    Ease* ease = Ease::Instance();
    // Leaving before the flag goes up keeps a tween that never starts from holding the slot open.
    if (!ease) return;
    Data_IsPlaying_Tween = true;
    if (Element->TweenElement->TypeTween == Ease::endTweenType::TWEEN_LOCAL_POSITION) {
        // The slot's present position becomes the To value, so the caller sets position, From
        // value and duration before Play.
        Data_Tween_Value_To = Tween_Target->LocalPosition();
    } else if (Element->TweenElement->TypeTween == Ease::endTweenType::TWEEN_ALPHA) {
        Tween_Target->SetActive(true);
    }
    // The tween may outlast the slot; the handle then yields null and the end is ignored.
    engine::Handle<Effect> self(this);
    ease->AddTween(Element->TweenElement->TypeEase, Element->TweenElement->TypeTween, Tween_Target,
                   Data_Tween_Value_To, Data_Tween_Value_From, Data_Duration_Tween, [self](const std::any&) {
                       if (Effect* slot = self.Get()) slot->OnFinish_Tween();
                   });
}

void Effect::Play_Animator() {
    if (!Instance_Animator) return;
    Data_IsPlaying_Animator = true;
    // Clears a "tgNone" that Stop_Animator may have left pending, which could otherwise cut the
    // new play short.
    Instance_Animator->ResetTrigger("tgNone");
    if (Effect_Type == E::UI_QUEST_HALF_COMPLETE || Effect_Type == E::UI_QUEST_HALF_FAILURE) {
        // The goal number is added to the key: "tgPlay" with parameter 1 fires "tgPlay1".
        Instance_Animator->SetTrigger(Animator_Key + std::to_string(IntParam(0, "Play_Animator")));
    } else {
        Instance_Animator->SetTrigger(Animator_Key);
    }
}

void Effect::Play_Particle(int itPlayIndex) {
    if (Array_Particle.empty()) return;
    for (size_t i = 0; i < Array_Particle.size(); ++i) {
        Array_Particle[i]->SetStartSizeMultiplier(Data_Particle_Size[i] * ParticleScaleRatio);
        Array_Particle[i]->SetStartSpeedMultiplier(Data_Particle_Speed[i] * ParticleSpeedRatio);
        Array_Particle[i]->SetStartLifetimeMultiplier(Data_Particle_Lifetime[i] * ParticleLifeTimeRatio);
    }
    // An index past the end starts no system, yet the timer below still runs, so the channel still
    // ends.
    if (itPlayIndex < 0) {
        for (engine::ParticleSystem* system : Array_Particle) system->Play();
    } else if (static_cast<size_t>(itPlayIndex) < Array_Particle.size()) {
        Array_Particle[static_cast<size_t>(itPlayIndex)]->Play();
    }
    // Looping particles never raise the flag, so they do not hold the slot open, and a slot with
    // no other channel does not end by itself.
    if (Data_IsParticle_Loop) return;
    Data_IsPlaying_Particle = true;
    RestartRoutine(OnCheck_Particle(Data_Duration_Particle * ParticleDurationRatio), "OnCheck_Particle");
}

// A time of zero or less skips the wait.
engine::Routine Effect::OnCheck_Particle(float seconds) {
    if (seconds > 0) co_await engine::WaitForSeconds{seconds};
    OnFinish_Particle();
}

void Effect::Stop_Animator() {
    if (Data_IsPlaying_Animator && Instance_Animator && Instance_Animator->IsActiveAndEnabled()) {
        Instance_Animator->SetTrigger("tgNone");
    }
}

void Effect::Stop_Particle() {
    for (engine::ParticleSystem* system : Array_Particle) system->Stop();
}

void Effect::Stop_SpriteClip() {
    if (!Instance_SpriteAnimator) return;
    // Cleared before switching to "None", so that this clip cannot report an end to the slot.
    Instance_SpriteAnimator->ClearCompleted();
    Instance_SpriteAnimator->Play("None");
}

void Effect::Stop_Tween() {
    if (!Element || !Element->TweenElement || !Data_IsPlaying_Tween || !Tween_Target) return;
    if (Ease* ease = Ease::Instance()) ease->Remove(Ease::GetHashCode(Tween_Target));
}

// Lowers one channel's flag and stops the slot if no other is up. With animator and particles
// running, the particles' end just lowers their flag; the animator's end then finds nothing left
// and calls the stop routine. The flag is put back for that call, because OnComplete does nothing
// when all flags are down. A late end after a stop therefore runs no second completion.
void Effect::FinishChannel(bool& flag) {
    const bool was = flag;
    flag = false;
    if (IsPlayingEffect()) return;
    flag = was;  // the stop routine clears every flag itself
    if (Element && Element->Type_Effect != E::NONE) Element->Callback_Stop(*this);
}

// The stamp comes before FinishChannel, which may lower the flag tested here. A timer that fires
// after the slot was stopped finds the flag down and stamps nothing.
void Effect::OnFinish_Particle() {
    // A goal effect drawn by particles alone has no animation to end: its particles' end
    // stamps the goal slot instead.
    if (!Instance_Animator && Data_IsPlaying_Particle) ReportGoalStamp();
    FinishChannel(Data_IsPlaying_Particle);
}
void Effect::OnFinish_SpriteClip() {
    FinishChannel(Data_IsPlaying_SpriteClip);
}
void Effect::OnFinish_Tween() {
    FinishChannel(Data_IsPlaying_Tween);
}

// The slot may already be hidden when the stamp is reported; the report needs just the kind and
// Array_Param, which completion leaves as they were.
void Effect::OnFinish_Animator() {
    FinishChannel(Data_IsPlaying_Animator);
    ReportGoalStamp();
}

// Reports in the room scene only, and a goal index of -1 means there is no slot to stamp.
void Effect::ReportGoalStamp() {
    EffectManager* manager = EffectManager::Instance();
    if (!manager || !manager->Hooks().IsRoomScene || !manager->Hooks().IsRoomScene()) return;
    if (Effect_Type == E::UI_QUEST_HALF_COMPLETE || Effect_Type == E::UI_QUEST_PART_COMPLETE) {
        const int slot = IntParam(0, "OnFinish_Animator");
        if (slot != -1 && manager->Hooks().OnClearMainHurdle) manager->Hooks().OnClearMainHurdle(slot);
    } else if (Effect_Type == E::UI_QUEST_HALF_FAILURE) {
        const int slot = IntParam(0, "OnFinish_Animator");
        if (slot != -1 && manager->Hooks().OnFailMainHurdle) manager->Hooks().OnFailMainHurdle(slot);
    }
}

// The stamp sound belongs to step 0 of this one kind; other steps and kinds pass silently.
void Effect::OnEvent_Step(int itStep) {
    if (itStep != 0 || Effect_Type != E::UI_QUEST_HALF_COMPLETE) return;
    if (EffectManager* manager = EffectManager::Instance()) manager->PlaySound("Effect/ClearStamp", 0.5f);
}

// With no flag up the channels are still told to stop, but OnComplete returns early, so no hook
// runs and the object is not hidden.
void Effect::Stop() {
    if (Element && Element->Type_Effect != E::NONE) Element->Callback_Stop(*this);
}

void Effect::OnComplete() {
    if (!IsPlayingEffect()) return;
    // Lowered before the hooks run, so a hook that stops this slot again cannot complete it twice.
    Data_IsPlaying_Animator = Data_IsPlaying_Particle = Data_IsPlaying_SpriteClip = Data_IsPlaying_Tween =
        false;
    EffectManager* manager = EffectManager::Instance();
    // Outside the room scene the completion just lowers the flags and hides the slot.
    const bool room = manager && manager->Hooks().IsRoomScene && manager->Hooks().IsRoomScene();
    if (room && manager) {
        const auto itemEnd = [&](int item, int x, int y) {
            if (manager->Hooks().OnProcessItemUseEnd) manager->Hooks().OnProcessItemUseEnd(item, x, y);
        };
        switch (Effect_Type) {
            case E::UNIT_ADDTURN_MISSILE:
                if (GameBoard* board = manager->CurrentBoard()) board->DisplayDiffTurn = 0;
                break;
            case E::ITEM_REMIX:
                itemEnd(320, 0, 0);
                break;
            case E::ITEM_SPRAY:
                itemEnd(330, 0, 0);
                break;
            case E::ITEM_STAR_BOOSTER:
                itemEnd(340, 0, 0);
                break;
            case E::ITEM_BOMB:
                itemEnd(350, 0, 0);
                break;
            case E::ITEM_RESTORE:
                itemEnd(300, 0, 0);
                break;
            case E::ITEM_STOP_OBSTACLE:
                itemEnd(360, 0, 0);
                break;
            case E::ITEM_STAFF:
                // The staff reports its end only while an item is being selected, and passes the
                // play's first two parameters on as x and y, where the other items pass 0, 0.
                if (manager->Hooks().IsSelectingItem && manager->Hooks().IsSelectingItem()) {
                    itemEnd(310, IntParam(0, "ITEM_STAFF"), IntParam(1, "ITEM_STAFF"));
                }
                break;
            default:
                break;
        }
    }
    Owner()->SetActive(false);
}

// The handler names have to match the event names the template's animation sends. A step event
// without an int counts as step 0.
void Effect_Callback::Awake() {
    SetHandler("OnComplete_Animator", [this](const engine::Message&) { OnComplete_Animator(); });
    SetHandler("OnEvent_Step", [this](const engine::Message& message) {
        const int* step = std::any_cast<int>(&message);
        OnEvent_Step(step ? *step : 0);
    });
}

// An event that arrives after the slot is destroyed finds a null handle and is dropped.
void Effect_Callback::OnComplete_Animator() {
    if (Effect* slot = InstacneEffect.Get()) slot->OnFinish_Animator();
}

void Effect_Callback::OnEvent_Step(int itStep) {
    if (Effect* slot = InstacneEffect.Get()) slot->OnEvent_Step(itStep);
}

}  // namespace game
