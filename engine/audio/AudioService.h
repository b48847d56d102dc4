#pragma once
// AudioService owns the sound output: one music source and a fixed pool of effect sources over
// one backend, SDL2_mixer when a device opens, else the null backend (also what tests use).
// It loads clips from the resources by logical path; a missing or unreadable clip is a logged
// warning and nothing, which plays as silence. Nothing needs a per-frame call.
// Use: AudioService::Instance().Initialize(AudioBackendChoice::Auto); ... Shutdown() at exit.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

namespace engine {

enum class AudioBackendChoice { Auto, Sdl, Null };

class AudioService {
  public:
    static constexpr int kDefaultEffectSources = 10;

    static AudioService& Instance();
    // A fresh service on the null backend.
    static void ResetForTests();

    AudioService();
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Picks the backend (Auto: SDL, falling back to null) and sizes the effect pool. Clips
    // loaded before belong to the old backend and should be loaded again.
    void Initialize(AudioBackendChoice choice, int effectSources = kDefaultEffectSources);
    // Stops everything and closes the device; the service stays usable on the null backend.
    void Shutdown();

    [[nodiscard]] const char* BackendName() const { return backend_->Name(); }
    [[nodiscard]] AudioBackend& Backend() { return *backend_; }

    [[nodiscard]] AudioSource& MusicSource() { return *music_; }
    [[nodiscard]] int EffectSourceCount() const { return static_cast<int>(effects_.size()); }
    // Effect source 0 .. EffectSourceCount() - 1.
    [[nodiscard]] AudioSource& EffectSource(int index);

    // "Sound/Effect/Click" → the clip, or nothing (logged).
    [[nodiscard]] std::shared_ptr<const AudioClip> LoadClip(std::string_view logicalPath);

    void StopAll();

  private:
    void Rebuild(std::unique_ptr<AudioBackend> backend, int effectSources);

    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioSource> music_;
    std::vector<std::unique_ptr<AudioSource>> effects_;
};

}  // namespace engine
