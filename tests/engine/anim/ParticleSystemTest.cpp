/*
 * Checks the life of a particle system: start delay, emission, the fading of the last particles,
 * drawing and settings read from a template. Make builds a system with known timings, and frames
 * are then stepped to just before and just after the moments that matter. IsAlive covers the delay
 * and the particles still fading, so it can stay true after emission has ended.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine {
namespace {

class ParticleSystemTest : public test::AnimTest {
  protected:
    // A run of this system lasts 0.5 delay + 1 duration + 0.4 lifetime = 1.9 s when it does not
    // loop. The system is not started here, so tests can change settings before Play.
    ParticleSystem* Make(bool loop) {
        auto* ps = GameObject::Create("_psGlow")->AddComponent<ParticleSystem>();
        ps->SetLoop(loop);
        ps->SetDuration(1);
        ps->SetStartDelayMultiplier(0.5f);
        ps->SetStartLifetimeMultiplier(0.4f);
        ps->SetEmission(20, 5);
        return ps;
    }
};

TEST_F(ParticleSystemTest, AOneShotWaitsItsDelayRunsAndDiesAfterItsLastParticle) {
    ParticleSystem* ps = Make(false);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Run(0.4);
    EXPECT_TRUE(ps->IsAlive());  // still in its delay
    EXPECT_EQ(ps->ParticleCount(), 0u);
    // Now at 0.6 s, 0.1 s past the delay: the burst of 5 is out and the rate of 20 a second has
    // begun.
    Run(0.2);
    EXPECT_GE(ps->ParticleCount(), 5u);  // the burst, and the rate after it
    // Delay 0.5 + duration 1 + lifetime 0.4: the run the effect slots wait for.
    Run(1.25);
    // 0.4 + 0.2 + 1.25 = 1.85 s, just short of the 1.9 s; the next 0.2 s passes it.
    EXPECT_TRUE(ps->IsAlive());
    Run(0.2);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopingSystemLivesUntilStopped) {
    ParticleSystem* ps = Make(true);
    ps->Play();
    Run(5);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->ParticleCount(), 0u);
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());  // the last particles fade out
    // Longer than the 0.4 s lifetime, so the particles left by Stop are gone.
    Run(0.5);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    // Passing true also drops the particles, so nothing is left to fade.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, AZeroLengthRunStillFiresItsBurst) {
    ParticleSystem* ps = Make(false);
    ps->SetDuration(0);
    ps->SetStartDelayMultiplier(0);
    // With no rate and no duration, the burst is the sole source of particles, and one frame must
    // be enough to fire it.
    ps->SetEmission(0, 6);
    ps->Play();
    Run(0.05);
    EXPECT_EQ(ps->ParticleCount(), 6u);
    Run(0.5);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, DrawsFadingFormsWithItsSizeAndRenderOrder) {
    ParticleSystem* ps = Make(false);
    ps->SetStartDelayMultiplier(0);
    ps->SetStartSizeMultiplier(10);
    ps->SetSortingOrder(3000);
    ps->Play();
    Run(0.1);
    NullRenderer r;
    r.BeginFrame({});
    ps->Draw(r);
    // One draw command per live particle; after 0.1 s of a 0.4 s life each is expected to be
    // fading already.
    ASSERT_EQ(r.Commands().size(), ps->ParticleCount());
    EXPECT_EQ(r.Commands()[0].rect.w, 10);
    EXPECT_LT(r.Commands()[0].color.a, 1);
    EXPECT_EQ(ps->SortingOrder(), 3000);
}

TEST_F(ParticleSystemTest, ReadsItsSettingsFromATemplate) {
    TemplateLibrary::Main().Add("Test/Glow", R"({ "name": "_psGlow", "components": [
        { "type": "ParticleSystem", "duration": 2, "loop": true, "startDelay": 0.25, "startLifetime": 0.75,
          "startSize": 12, "startSpeed": 40, "rate": 8, "burst": 3, "sortingOrder": 7, "playOnAwake": true } ] })");
    GameObject* glow = TemplateLibrary::Main().Instantiate("Test/Glow");
    ASSERT_NE(glow, nullptr);
    auto* ps = glow->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->Duration(), 2);
    EXPECT_TRUE(ps->Loop());
    EXPECT_FLOAT_EQ(ps->StartDelayMultiplier(), 0.25f);
    EXPECT_FLOAT_EQ(ps->StartLifetimeMultiplier(), 0.75f);
    EXPECT_FLOAT_EQ(ps->StartSizeMultiplier(), 12);
    EXPECT_EQ(ps->SortingOrder(), 7);
    // Play was not called: playOnAwake in the template started the system.
    EXPECT_TRUE(ps->IsPlaying());
}

}  // namespace
}  // namespace engine
