#pragma once
// AudioBackend is what AudioService plays through: numbered channels that play one clip at a
// time. SdlAudioBackend drives SDL2_mixer; NullAudioBackend plays nothing but keeps time, so
// "is playing" reads the same headless as with a sound device. Owned by AudioService.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual const char* Name() const = 0;
    // Makes sure `count` channels exist (numbered from 0).
    virtual void SetChannelCount(int count) = 0;
    // The clip, or nothing when the bytes are no sound this backend can play.
    [[nodiscard]] virtual std::shared_ptr<const AudioClip> Decode(const std::string& name,
                                                                  std::span<const uint8_t> bytes) = 0;
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(int channel) const = 0;
};

}  // namespace engine
