/*
 * Update passes the main clock's frame time to Simulate, which moves and ages the live particles,
 * removes the expired ones and then, while playing, calls Emit for bursts and for the steady rate.
 * Play resets the elapsed time, the emission debt and the run count that Simulate carries from
 * step to step. Draw only reads the particle list and adds the owner's present place and scale, so
 * live particles follow their object.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/render/DesignSpace.h"
#include "engine/templates/TemplateFields.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Runs of a short looping system that one long update may start, bursts included.
constexpr int kMaxRunsPerUpdate = 8;

}  // namespace

ParticleSystem::ParticleSystem() : random_(1) {
    form_.shape.kind = ShapeKind::Ellipse;
    form_.shape.fill = {1, 1, 1, 1};
}

// Does nothing while playing, which includes the time when emission has ended but particles
// remain; call Stop first to restart. Reseeding gives each play the same random sequence.
// Particles left from an earlier play stay and count towards the maximum.
void ParticleSystem::Play() {
    if (playing_) return;
    random_.seed(seed_);
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    runsStarted_ = 0;
}

// Clearing playing_ does not freeze the particles, since Simulate ages them before it tests that
// flag.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

// Drops whatever part of `count` would exceed maxParticles_. Position and velocity share one
// direction, so particles fly outward from the centre. With direction 90 and spread 60 the angles
// run from 60 to 120 degrees.
void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        const float angle = (direction_ + (unit(random_) - 0.5f) * spread_) * kPi / 180;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        Particle p;
        p.position = dir * (radius_ * unit(random_));
        p.velocity = dir * startSpeed_;
        // The floor keeps the age / life division in Draw away from zero.
        p.life = std::max(0.01f, startLifetime_);
        p.size = startSize_;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity_ * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    // Expired particles go before emission, so their places are free for new ones in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    time_ += seconds;
    if (emitting_ && time_ >= startDelay_) {
        const float runTime = time_ - startDelay_;
        // Each run starts with its burst; a one-shot system has just the one run.
        if (runsStarted_ == 0) {
            Emit(burst_);
            runsStarted_ = 1;
        }
        if (loop_ && duration_ > 0) {
            const int run = static_cast<int>(std::floor(runTime / duration_));
            // Catches up on runs that began within a long step. With duration 1, runTime 3.2 and
            // one run started, run is 3, so three bursts follow and runsStarted_ becomes 4.
            for (int i = 0; runsStarted_ <= run && i < kMaxRunsPerUpdate; ++i, ++runsStarted_) Emit(burst_);
            // Runs beyond the cap are skipped, not carried over to the next update.
            runsStarted_ = std::max(runsStarted_, run + 1);
        }
        if (!loop_ && runTime > duration_) {
            emitting_ = false;
        } else {
            // In the step where the delay ends, only the time past it counts. The fraction is
            // kept: a debt of 1.12 emits one particle and leaves 0.12, so low rates work at short
            // steps.
            emitDebt_ += rate_ * std::min(seconds, runTime);
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake_) Play();
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(Clock::Main().DeltaTime()));
}

void ParticleSystem::Draw(Renderer& renderer) {
    if (particles_.empty()) return;
    GameObject* owner = Owner();
    const Vec3 origin = owner->Position();
    const Vec3 scale = owner->LossyScale();
    for (const auto& p : particles_) {
        // Falls from 1 at birth towards 0 at the end of life, and scales the start colour's alpha.
        const float fade = 1 - p.age / p.life;
        const Vec2 c = DesignSpace::WorldToDesign(
            {origin.x + p.position.x * scale.x, origin.y + p.position.y * scale.y, 0});
        const float w = p.size * std::abs(scale.x), h = p.size * std::abs(scale.y);
        Color tint = startColor_;
        tint.a *= fade;
        SpriteForm::Draw(renderer, form_, {c.x - w / 2, c.y - h / 2, w, h}, tint);
    }
}

void ParticleSystem::ApplyFields(const TemplateFields& f) {
    duration_ = std::max(0.0f, f.Float("duration", duration_));
    loop_ = f.Bool("loop", loop_);
    startDelay_ = std::max(0.0f, f.Float("startDelay", startDelay_));
    startLifetime_ = std::max(0.0f, f.Float("startLifetime", startLifetime_));
    startSpeed_ = f.Float("startSpeed", startSpeed_);
    startSize_ = std::max(0.0f, f.Float("startSize", startSize_));
    startColor_ = f.Colour("startColor", startColor_);
    rate_ = std::max(0.0f, f.Float("rate", rate_));
    burst_ = std::max(0, f.Int("burst", burst_));
    maxParticles_ = std::max(0, f.Int("maxParticles", maxParticles_));
    gravity_ = f.Float("gravity", gravity_);
    direction_ = f.Float("direction", direction_);
    spread_ = f.Float("spread", spread_);
    radius_ = std::max(0.0f, f.Float("radius", radius_));
    if (f.Has("shape") && f.Raw()["shape"].is_object()) form_ = SpriteForm::FromJson(f.Raw()["shape"]);
    playOnAwake_ = f.Bool("playOnAwake", playOnAwake_);
    sortingOrder_ = f.Int("sortingOrder", sortingOrder_);
    material_ = f.String("material", material_);
    seed_ = static_cast<unsigned>(std::max(1, f.Int("seed", static_cast<int>(seed_))));
}

}  // namespace engine
