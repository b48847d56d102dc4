#pragma once
// SdlAudioBackend plays through SDL2_mixer: one mixer channel per engine channel, clips decoded
// fully into memory (WAV, and Ogg where the mixer has it). Create() fails without a device.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the audio device; nothing (and a log line) when there is none.
    [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Create();
    ~SdlAudioBackend() override;

    [[nodiscard]] const char* Name() const override { return "sdl"; }
    void SetChannelCount(int count) override;
    [[nodiscard]] std::shared_ptr<const AudioClip> Decode(const std::string& name,
                                                          std::span<const uint8_t> bytes) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    [[nodiscard]] bool IsPlaying(int channel) const override;

  private:
    SdlAudioBackend(int frequency, int channels, int bytesPerSample);
    int frequency_;
    int outputChannels_;
    int bytesPerSample_;
    int channelCount_ = 0;
};

}  // namespace engine
