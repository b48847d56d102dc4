#pragma once
// AudioSource is one player of AudioService: the music source or one effect source of the
// pool. It holds a clip, a volume and a loop switch; Play starts the clip, PlayOneShot plays a
// clip once at a volume scale without touching the source's own volume. A source without a
// clip plays silence. Owned by AudioService; callers keep plain references.
// Use: auto& music = AudioService::Instance().MusicSource(); music.SetClip(clip); music.Play();

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend;

class AudioSource {
  public:
    AudioSource(AudioBackend* backend, int channel) : backend_(backend), channel_(channel) {}
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return volume_; }
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool Loop() const { return loop_; }

    // Starts the clip from its beginning (looping when Loop is on).
    void Play();
    // Plays `clip` once at Volume() × volumeScale, replacing what this source plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    [[nodiscard]] int Channel() const { return channel_; }

  private:
    friend class AudioService;
    AudioBackend* backend_;  // not owned; the service swaps it on (re)initialisation
    int channel_;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioClip> sounding_;  // what was last started, kept alive while it plays
    float volume_ = 1.0f;
    float shotScale_ = 1.0f;
    bool loop_ = false;
};

}  // namespace engine
