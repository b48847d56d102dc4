#pragma once
// SoundPlayer is the audio player component of the sound templates ("Sound_BGM",
// "Sound_Effect"): it stands for one source of the engine's audio service, the music source or
// one effect source, and carries the player settings the template gives it (loop, volume).
// Sound takes one from each clone it makes and binds the effect ones to their channel.
// Template entry: { "type": "SoundPlayer", "source": "music", "loop": true, "volume": 1 }
// Use: player->SetClip(clip); player->Play();

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundPlayer : public engine::Component {
  public:
    static constexpr const char* TypeName = "SoundPlayer";
    // Makes the template files able to name this component.
    static void Register();

    void ApplyFields(const engine::TemplateFields& fields) override;

    [[nodiscard]] bool IsMusic() const { return music_; }
    // Binds to effect source `channel` of the audio service and applies the template settings.
    void BindEffectChannel(int channel);
    // Binds to the music source.
    void BindMusic();
    [[nodiscard]] int Channel() const { return channel_; }

    void SetClip(std::shared_ptr<const engine::AudioClip> clip);
    [[nodiscard]] std::shared_ptr<const engine::AudioClip> Clip() const;
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const;
    // Starts the clip from its beginning.
    void Play();
    // Plays `clip` once at the volume scale, leaving the player's own volume alone.
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volumeScale);
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

  private:
    [[nodiscard]] engine::AudioSource* Source() const;
    void ApplySettings();

    bool music_ = false;
    bool bound_ = false;
    int channel_ = -1;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace game
