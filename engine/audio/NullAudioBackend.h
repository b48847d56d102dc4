#pragma once
// NullAudioBackend plays no sound: each channel "plays" a clip for its length on the engine's
// unscaled clock, so tests and machines without a sound device see the same playing states.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    [[nodiscard]] const char* Name() const override { return "null"; }
    void SetChannelCount(int count) override;
    [[nodiscard]] std::shared_ptr<const AudioClip> Decode(const std::string& name,
                                                          std::span<const uint8_t> bytes) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    [[nodiscard]] bool IsPlaying(int channel) const override;

    // What a channel was last told, for tests.
    [[nodiscard]] float Volume(int channel) const;

  private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        double endTime = 0;
        float volume = 1;
    };
    [[nodiscard]] bool Valid(int channel) const {
        return channel >= 0 && channel < static_cast<int>(channels_.size());
    }
    std::vector<Channel> channels_;
};

}  // namespace engine
