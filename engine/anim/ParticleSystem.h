#pragma once
// ParticleSystem emits particles from its object and draws them as small fading forms: a run of
// `duration` seconds after a start delay (repeated while looping), a burst at the start of each
// run and a steady rate, each particle living its start lifetime and moving at its start speed
// under gravity. The start multipliers can be changed between plays. Particles are simulated in
// the object's space and advance on the main clock in the update phase; a fixed seed makes runs
// repeatable.
// Template fields: "duration", "loop", "startDelay", "startLifetime", "startSpeed", "startSize",
// "startColor", "rate", "burst", "maxParticles", "gravity", "direction" (degrees, 90 is up),
// "spread" (degrees), "radius", "shape" (a form entry as in an atlas), "playOnAwake",
// "sortingOrder", "material", "seed".
// Use: ps->SetStartSizeMultiplier(base * 2); ps->Play(); ... if (!ps->IsAlive()) ...

#include <random>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteForm.h"

namespace engine {

class ParticleSystem final : public Component, public Drawable {
  public:
    ParticleSystem();

    void Play();
    // Stops emitting; the live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    // Emitting, waiting for its delay, or with particles still alive.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] size_t ParticleCount() const { return particles_.size(); }
    // Seconds since Play, the start delay included.
    [[nodiscard]] float Time() const { return time_; }

    [[nodiscard]] float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    [[nodiscard]] bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] float StartDelayMultiplier() const { return startDelay_; }
    void SetStartDelayMultiplier(float seconds) { startDelay_ = seconds < 0 ? 0 : seconds; }
    [[nodiscard]] float StartLifetimeMultiplier() const { return startLifetime_; }
    void SetStartLifetimeMultiplier(float seconds) { startLifetime_ = seconds < 0 ? 0 : seconds; }
    [[nodiscard]] float StartSpeedMultiplier() const { return startSpeed_; }
    void SetStartSpeedMultiplier(float speed) { startSpeed_ = speed; }
    [[nodiscard]] float StartSizeMultiplier() const { return startSize_; }
    void SetStartSizeMultiplier(float size) { startSize_ = size < 0 ? 0 : size; }
    [[nodiscard]] Color StartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    void SetEmission(float perSecond, int burst) {
        rate_ = perSecond < 0 ? 0 : perSecond;
        burst_ = burst < 0 ? 0 : burst;
    }

    [[nodiscard]] int SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    [[nodiscard]] const std::string& Material() const { return material_; }
    void SetMaterial(std::string material) { material_ = std::move(material); }
    [[nodiscard]] int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void Simulate(float seconds);

    void Awake() override;
    void Update() override;
    void Draw(Renderer& renderer) override;
    void ApplyFields(const TemplateFields& fields) override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float size = 1;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    SpriteForm form_;
    std::string material_;
    float duration_ = 1;
    bool loop_ = false;
    float startDelay_ = 0;
    float startLifetime_ = 1;
    float startSpeed_ = 120;
    float startSize_ = 16;
    Color startColor_{};
    float rate_ = 10;
    int burst_ = 0;
    int maxParticles_ = 200;
    float gravity_ = 0;
    float direction_ = 90;
    float spread_ = 360;
    float radius_ = 0;
    float time_ = 0;
    float emitDebt_ = 0;
    int runsStarted_ = 0;
    int sortingOrder_ = 0;
    int renderQueue_ = 0;
    unsigned seed_ = 1;
    bool playing_ = false;
    bool emitting_ = false;
    bool playOnAwake_ = false;
};

}  // namespace engine
