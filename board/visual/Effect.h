#pragma once
// Effect is one pooled effect slot of the game room: a component the room scene holds before
// play, one or more per effect kind. At creation it clones its kind's template
// ("Pre_Effect_<kind>") under itself, finds its playback channels (a state machine, particle
// systems, a sprite-clip animator, a tween), registers with the EffectManager and hides. A play
// re-places and shows it and starts its channels; when the last channel ends it runs its
// kind's completion hook and hides again. The slot's object owns it; the manager only refers
// to it by handle. Also here: the class-wide effect table.
// Use: slotObject->AddComponent<Effect>("UNIT_BOMB");  EffectManager::Instance()->PlayEffect(...);

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/model/BoardReportTypes.h"
#include "core/media/Ease.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteAnimator;
struct SpriteClip;
}  // namespace engine

namespace game {

class Effect;
class Effect_Callback;

using EffectParams = std::vector<std::any>;

class Effect : public engine::Component {
  public:
    using DelegateCallbackAnimation = void (*)(Effect&);

    // One row of the effect table, shared by every slot of its kind.
    class cldEffectElement {
      public:
        cldEffectElement(endEffectType type, DelegateCallbackAnimation play, DelegateCallbackAnimation stop,
                         std::optional<Ease::cldTweenElement> tween,
                         std::optional<std::vector<std::string>> params);
        endEffectType Type_Effect;
        DelegateCallbackAnimation Callback_Play;
        DelegateCallbackAnimation Callback_Stop;
        std::optional<Ease::cldTweenElement> TweenElement;
        std::optional<std::vector<std::string>> Params;
    };

    explicit Effect(std::string typeName = {}, int effectParam = 0, float turnGuideMessageGap = 0.0f);

    // The effect table: a row for every kind 0 to 55, none for NONE and MAX_TYPE_COUNT.
    [[nodiscard]] static const std::map<endEffectType, cldEffectElement>& EFFECT_ELEMENT();

    void Play(const EffectParams& vaParams);
    void Stop();
    [[nodiscard]] const EffectParams& GetParam() const { return Array_Param; }
    [[nodiscard]] bool Active() const { return IsActiveAndEnabled(); }
    void SetActiveSlot(bool active);
    [[nodiscard]] bool IsPlayingEffect() const {
        return Data_IsPlaying_Animator || Data_IsPlaying_Particle || Data_IsPlaying_SpriteClip ||
               Data_IsPlaying_Tween;
    }
    [[nodiscard]] endEffectType Type() const { return Effect_Type; }
    [[nodiscard]] engine::Vec3 LocalPosition() const;
    void SetLocalPosition(engine::Vec3 position);
    [[nodiscard]] engine::Vec3 LocalScale() const;
    void SetLocalScale(engine::Vec3 scale);
    [[nodiscard]] float Duration_Tween() const { return Data_Duration_Tween; }
    void SetDuration_Tween(float seconds) { Data_Duration_Tween = seconds; }
    void SetTween_Value_From(engine::Vec3 value) { Data_Tween_Value_From = value; }
    [[nodiscard]] engine::Vec3 Tween_Value_From() const { return Data_Tween_Value_From; }
    [[nodiscard]] engine::GameObject* Instance_TemplateObject() const;
    [[nodiscard]] const std::vector<engine::ParticleSystem*>& Particles() const { return Array_Particle; }

    // Channel ends and the forwarded animation events.
    void OnFinish_Particle();
    void OnFinish_SpriteClip();
    void OnFinish_Tween();
    void OnFinish_Animator();
    // The goal slot's stamp, at the end of a goal effect's animation (or particles).
    void ReportGoalStamp();
    void OnEvent_Step(int itStep);

    void Awake() override;

    float ParticleScaleRatio = 1.0f;
    float ParticleSpeedRatio = 1.0f;
    float ParticleDurationRatio = 1.0f;
    float ParticleLifeTimeRatio = 1.0f;

    bool Data_IsPlaying_Animator = false;
    bool Data_IsPlaying_Particle = false;
    bool Data_IsPlaying_SpriteClip = false;
    bool Data_IsPlaying_Tween = false;
    bool Data_IsParticle_Loop = false;

  private:
    static void Delegate_Play_Common(Effect& slot);
    static void Delegate_Play_STAR_GAUGE(Effect& slot);
    static void Delegate_Stop_Common(Effect& slot);
    void Initialize();
    void Initialize_Particle();
    void Initialize_SpriteClip();
    void Initialize_Animator();
    void Initialize_Tween();
    void Initialize_Callback();
    void Play_Animator();
    void Play_Particle(int itPlayIndex);
    void Play_SpriteClip();
    void Play_Tween();
    void Stop_Animator();
    void Stop_Particle();
    void Stop_SpriteClip();
    void Stop_Tween();
    void OnComplete();
    void AdjustClone();
    void FinishChannel(bool& flag);
    engine::Routine OnCheck_Particle(float seconds);
    [[nodiscard]] int IntParam(size_t index, const char* where) const;

    endEffectType Effect_Type = endEffectType::NONE;
    engine::Vec3 Data_Tween_Value_To{};
    engine::Vec3 Data_Tween_Value_From{};
    std::vector<float> Data_Particle_Size;
    std::vector<float> Data_Particle_Speed;
    std::vector<float> Data_Particle_Lifetime;
    float Data_Duration_Particle = 0.0f;
    float Data_Duration_Tween = 0.0f;
    std::string Animator_Key;
    std::vector<engine::ParticleSystem*> Array_Particle;
    EffectParams Array_Param;
    engine::GameObject* Tween_Target = nullptr;
    engine::GameObject* Instance_Template = nullptr;
    engine::Animator* Instance_Animator = nullptr;
    engine::SpriteAnimator* Instance_SpriteAnimator = nullptr;
    Effect_Callback* Instance_Callback = nullptr;
    const cldEffectElement* Element = nullptr;
    float TrunGuideMessageGap = 0.0f;
    std::string Param_Effect_Type = "NONE";
    int Param_Effect_Param = 0;
};

// Forwards the animation events of an effect template to its slot.
class Effect_Callback : public engine::Component {
  public:
    void Awake() override;
    void OnComplete_Animator();
    void OnEvent_Step(int itStep);
    engine::Handle<Effect> InstacneEffect;
};

}  // namespace game
