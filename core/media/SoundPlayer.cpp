/*
 * Forwards each player call to the engine audio source it is bound to, found afresh through
 * Source. ApplyFields only stores the template's settings; a Bind call then picks the source and
 * pushes them to it. Until then, or when the source does not exist, calls do nothing and queries
 * answer null, zero or false.
 */
#include "core/media/SoundPlayer.h"

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFields.h"

namespace game {

void SoundPlayer::Register() {
    engine::ComponentRegistry::Main().Register<SoundPlayer>(TypeName);
}

void SoundPlayer::ApplyFields(const engine::TemplateFields& fields) {
    music_ = fields.String("source", "effect") == "music";
    // Read after music_, which is its default: a "music" entry without "loop" repeats, an effect
    // entry does not.
    loop_ = fields.Bool("loop", music_);
    volume_ = fields.Float("volume", 1.0f);
}

void SoundPlayer::BindEffectChannel(int channel) {
    // Overrides the template's "source", so the binding decides which source is used.
    music_ = false;
    channel_ = channel;
    bound_ = true;
    ApplySettings();
}

void SoundPlayer::BindMusic() {
    music_ = true;
    channel_ = -1;
    // Set before ApplySettings, because Source gives null while unbound and the settings would be
    // lost.
    bound_ = true;
    ApplySettings();
}

void SoundPlayer::ApplySettings() {
    if (engine::AudioSource* source = Source()) {
        source->SetLoop(loop_);
        source->SetVolume(volume_);
    }
}

// Looked up on every use: the audio service may rebuild its sources (a new backend).
engine::AudioSource* SoundPlayer::Source() const {
    if (!bound_) return nullptr;
    engine::AudioService& audio = engine::AudioService::Instance();
    if (music_) return &audio.MusicSource();
    // The service may have fewer effect sources than Sound has channels; the surplus players stay
    // silent.
    if (channel_ < 0 || channel_ >= audio.EffectSourceCount()) return nullptr;
    return &audio.EffectSource(channel_);
}

void SoundPlayer::SetClip(std::shared_ptr<const engine::AudioClip> clip) {
    if (auto* source = Source()) source->SetClip(std::move(clip));
}

std::shared_ptr<const engine::AudioClip> SoundPlayer::Clip() const {
    auto* source = Source();
    return source ? source->Clip() : nullptr;
}

void SoundPlayer::SetVolume(float volume) {
    if (auto* source = Source()) source->SetVolume(volume);
}

float SoundPlayer::Volume() const {
    auto* source = Source();
    return source ? source->Volume() : 0.0f;
}

void SoundPlayer::Play() {
    if (auto* source = Source()) source->Play();
}

void SoundPlayer::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volumeScale) {
    if (auto* source = Source()) source->PlayOneShot(clip, volumeScale);
}

void SoundPlayer::Stop() {
    if (auto* source = Source()) source->Stop();
}

bool SoundPlayer::IsPlaying() const {
    auto* source = Source();
    return source && source->IsPlaying();
}

}  // namespace game
