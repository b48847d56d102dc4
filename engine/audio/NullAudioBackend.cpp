/*
 * Stands in for a sound device by keeping, for each channel, the time its clip would end. Play
 * sets that time and IsPlaying compares it with the clock when asked, so nothing has to be updated
 * in between. Calls for a channel that does not exist are ignored.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cstring>

#include "engine/audio/WavInfo.h"
#include "engine/time/Clock.h"

namespace engine {

void NullAudioBackend::SetChannelCount(int count) {
    // Only grows, so channels in use keep their state.
    if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<size_t>(count));
}

std::shared_ptr<const AudioClip> NullAudioBackend::Decode(const std::string& name,
                                                          std::span<const uint8_t> bytes) {
    if (auto wav = WavInfo::Read(bytes)) return std::make_shared<AudioClip>(name, wav->DurationSeconds());
    // Without a decoder the length of an Ogg stream is unknown; a second stands in for it.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return std::make_shared<AudioClip>(name, 1.0);
    return nullptr;
}

void NullAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!Valid(channel)) return;
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.playing = true;
    c.loop = loop;
    // A 2 s clip started at 10 reads as playing until the clock reaches 12.
    c.endTime = Clock::Main().UnscaledTime() + clip.DurationSeconds();
    c.volume = volume;
}

void NullAudioBackend::Stop(int channel) {
    if (Valid(channel)) channels_[static_cast<size_t>(channel)].playing = false;
}

void NullAudioBackend::SetVolume(int channel, float volume) {
    if (Valid(channel)) channels_[static_cast<size_t>(channel)].volume = volume;
}

bool NullAudioBackend::IsPlaying(int channel) const {
    if (!Valid(channel)) return false;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    // A looping channel ignores its end time and plays until it is stopped or given another clip.
    return c.playing && (c.loop || Clock::Main().UnscaledTime() < c.endTime);
}

float NullAudioBackend::Volume(int channel) const {
    return Valid(channel) ? channels_[static_cast<size_t>(channel)].volume : 0.0f;
}

}  // namespace engine
