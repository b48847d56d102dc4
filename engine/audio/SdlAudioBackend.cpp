/*
 * Plays clips through SDL_mixer. Create opens the device and returns nothing if that fails,
 * leaving the fallback to the caller; the destructor closes what it opened. Decode turns a file's
 * bytes into a mixer chunk owned by the clip, and Play starts that chunk on a channel.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

int MixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest mixer step: 0.7 of 128 is 89.6 and becomes 90, where the
    // bare cast would give 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no SDL audio (") + SDL_GetError() + "); sound is silent");
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); sound is silent");
        // No backend object will exist to undo the audio start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another format than the one asked for, and Decode needs the real
    // one to work out clip lengths.
    Mix_QuerySpec(&frequency, &format, &channels);
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Log::Info("Audio: SDL mixer open at " + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
              " channels");
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels, bytesPerSample));
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels, int bytesPerSample)
    : frequency_(frequency), outputChannels_(channels), bytesPerSample_(bytesPerSample) {}

SdlAudioBackend::~SdlAudioBackend() {
    // -1 halts every channel, before the device they play on is closed.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::SetChannelCount(int count) {
    if (count > channelCount_) channelCount_ = Mix_AllocateChannels(count);
}

std::shared_ptr<const AudioClip> SdlAudioBackend::Decode(const std::string& name,
                                                         std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    // SDL reads these bytes in place without a copy, so they must last until the load below
    // returns. The 1 passed there makes the mixer close `rw`, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning("Audio: clip " + name + " cannot be decoded (" + Mix_GetError() + ")");
        return nullptr;
    }
    // The mixer converts a loaded clip to the device's format, so its length follows from the
    // device's rate: at 22050 Hz with 2 channels of 2 bytes, 88200 bytes last a second.
    double bytesPerSecond = static_cast<double>(frequency_) * outputChannels_ * bytesPerSample_;
    double duration = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::make_shared<AudioClip>(name, duration, chunk,
                                       [](void* data) { Mix_FreeChunk(static_cast<Mix_Chunk*>(data)); });
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    // A clip without mixer data, such as one made by the null backend, is skipped.
    if (channel < 0 || channel >= channelCount_ || !clip.BackendData()) return;
    Mix_Volume(channel, MixerVolume(volume));
    // -1 repeats without end, 0 plays once with no repeat.
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.BackendData()), loop ? -1 : 0) < 0) {
        Log::Warning("Audio: clip " + clip.Name() + " cannot play (" + Mix_GetError() + ")");
    }
}

void SdlAudioBackend::Stop(int channel) {
    if (channel >= 0 && channel < channelCount_) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < channelCount_) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int channel) const {
    return channel >= 0 && channel < channelCount_ && Mix_Playing(channel) != 0;
}

}  // namespace engine
