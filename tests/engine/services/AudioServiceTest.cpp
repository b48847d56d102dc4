/*
 * Checks clip loading, playback state and WAV header reading, mostly on the silent null backend,
 * whose playback follows the main clock rather than real time. Most tests read small WAV files
 * generated into a scratch folder that stands in for the resource root; one reads the shipped
 * sounds and one opens SDL on its dummy driver. Clips are loaded through the service and then
 * handed to its music source or to one of its numbered effect sources. Clock, service and
 * resources are shared, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavInfo.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

using engine::service_tests::ScratchFolder;

// A mono 8-bit WAV of the given length in seconds.
std::string Wav(double seconds, int rate = 22050) {
    // One channel of 8 bits makes a sample one byte, so this number serves as both the sample
    // count and the data size: 0.2 seconds at 22050 gives 4410.
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    // WAV numbers are stored low byte first; shifting writes them that way whatever the byte order
    // of the machine.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The header is 44 bytes and the RIFF size leaves out its own first 8, hence 36 plus the data.
    // Unsigned 8-bit audio rests at 0x80, so the clip is silence.
    return "RIFF" + le32(36 + samples) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate) + le16(1) + le16(8) + "data" + le32(samples) + std::string(samples, '\x80');
}

// Builds a tiny package with a short effect, a one second loop and a damaged file. The root must
// be set after the reset, which would otherwise discard it.
class AudioServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Main().Reset();
        AudioService::ResetForTests();
        Resources::ResetForTests();
        Resources::Instance().SetRoot(package_.Path());
        package_.Write("Sound/Effect/Short.wav", Wav(0.2));
        package_.Write("Sound/BGM/Loop.wav", Wav(1.0));
        // Carries the RIFF and WAVE tags but no usable format chunk, so it has to be rejected for
        // its content rather than for being absent.
        package_.Write("Sound/Effect/Broken.wav", "RIFF....WAVEjunk");
    }
    void TearDown() override {
        AudioService::ResetForTests();
        Resources::ResetForTests();
        Clock::Main().Reset();
    }
    ScratchFolder package_;
};

TEST_F(AudioServiceTest, EffectPlaysForItsLengthAndMusicLoops) {
    AudioService& audio = AudioService::Instance();
    EXPECT_STREQ(audio.BackendName(), "null");
    ASSERT_EQ(audio.EffectSourceCount(), 10);
    auto clip = audio.LoadClip("Sound/Effect/Short");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->DurationSeconds(), 0.2, 1e-3);

    AudioSource& effect = audio.EffectSource(3);
    effect.SetClip(clip);
    effect.PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FALSE(audio.EffectSource(4).IsPlaying());
    // The cast is valid only on the null backend, which the name check at the top establishes. The
    // level is read from the channel because a one-shot's volume applies there.
    EXPECT_FLOAT_EQ(static_cast<NullAudioBackend&>(audio.Backend()).Volume(effect.Channel()), 0.5f);
    EXPECT_FLOAT_EQ(effect.Volume(), 1.0f);  // a one-shot leaves the source's volume alone
    // A quarter of a second outlasts the 0.2 second clip, so the effect must have ended by itself.
    Clock::Main().Advance(0.25);
    EXPECT_FALSE(effect.IsPlaying());

    AudioSource& music = audio.MusicSource();
    music.SetClip(audio.LoadClip("Sound/BGM/Loop"));
    music.SetVolume(0.4f);
    music.Play();
    // Three times the length of the clip: still playing then means the music source loops.
    Clock::Main().Advance(3.0);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    audio.EffectSource(0).PlayOneShot(clip);
    audio.StopAll();
    EXPECT_FALSE(audio.EffectSource(0).IsPlaying());
}

TEST_F(AudioServiceTest, MissingOrUnreadableClipIsAWarningAndSilence) {
    AudioService& audio = AudioService::Instance();
    for (const char* name : {"Sound/Effect/Nothing", "Sound/Effect/Broken"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the warning has to come from this load and mention this
        // clip.
        LogCapture log;
        auto clip = audio.LoadClip(name);
        EXPECT_FALSE(clip);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, name));
        AudioSource& effect = audio.EffectSource(0);
        // The clip is null here. Setting and playing it must be harmless, so that a missing sound
        // costs silence and not a crash.
        effect.SetClip(clip);
        effect.Play();
        effect.PlayOneShot(clip, 1.0f);
        EXPECT_FALSE(effect.IsPlaying());
    }
}

TEST_F(AudioServiceTest, WavHeaderReadingRejectsDamage) {
    std::string good = Wav(0.5, 11025);
    // Only a view of the string: the span must not outlive it. The calls below that pass a
    // temporary finish reading within the same expression.
    auto bytes = [](const std::string& s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    auto info = WavInfo::Read(bytes(good));
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->DurationSeconds(), 0.5, 1e-3);
    // Cut short: only what is there counts.
    EXPECT_NEAR(WavInfo::Read(bytes(good.substr(0, 44 + 1102)))->DurationSeconds(), 0.1, 1e-3);
    // Nothing at all, a bare tag, a cut at byte 30 inside the format chunk, and a wrong leading
    // tag. Each must give no value rather than a guess.
    for (const std::string& bad :
         {std::string(), std::string("RIFF"), good.substr(0, 30), "OggS" + good.substr(4)}) {
        EXPECT_FALSE(WavInfo::Read(bytes(bad)).has_value());
    }
}

TEST_F(AudioServiceTest, ShippedClipsLoadAndEffectsStayShort) {
    // Drops the scratch root set in SetUp, so names resolve in the real package again.
    Resources::ResetForTests();
    AudioService& audio = AudioService::Instance();
    for (const char* name :
         {"Sound/BGM/BGM_Lobby", "Sound/BGM/BGM_Game", "Sound/BGM/Title", "Sound/Misc/CI"}) {
        EXPECT_TRUE(audio.LoadClip(name)) << name;
    }
    int effects = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(Resources::Instance().Root() / "Sound" / "Effect")) {
        std::string name = "Sound/Effect/" + entry.path().stem().string();
        auto clip = audio.LoadClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_LT(clip->DurationSeconds(), 0.5) << name;
        EXPECT_LT(entry.file_size(), 12'000u) << name;
        ++effects;
    }
    // Guards against an empty or wrong folder, for which the loop would check nothing and still
    // pass.
    EXPECT_GT(effects, 50);
    EXPECT_TRUE(audio.LoadClip("Sound/Effect/Click"));
}

TEST_F(AudioServiceTest, SdlBackendPlaysOnTheDummyDriver) {
    // Has to be set before Initialize, as SDL reads it when it opens its audio. The dummy driver
    // needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioService& audio = AudioService::Instance();
    audio.Initialize(AudioBackendChoice::Sdl, 4);
    if (std::string(audio.BackendName()) != "sdl") GTEST_SKIP() << "SDL audio not available here";
    EXPECT_EQ(audio.EffectSourceCount(), 4);
    auto clip = audio.LoadClip("Sound/BGM/Loop");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->DurationSeconds(), 1.0, 0.05);
    audio.EffectSource(1).PlayOneShot(clip, 0.3f);
    EXPECT_TRUE(audio.EffectSource(1).IsPlaying());
    // Shutting down falls back to the null backend but keeps the four effect sources, so callers
    // can go on using their indexes.
    audio.Shutdown();
    EXPECT_STREQ(audio.BackendName(), "null");
    EXPECT_EQ(audio.EffectSourceCount(), 4);
}

}  // namespace
}  // namespace engine
