/*
 * Passes one source's clip, volume and loop switch on to its backend channel, stopping what played
 * there before each start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_ && IsPlaying()) backend_->SetVolume(channel_, volume_ * shotScale_);
}

void AudioSource::Play() {
    if (!backend_) return;
    // Stops first, because replacing sounding_ may free the old clip while the channel still uses
    // it.
    backend_->Stop(channel_);
    sounding_ = clip_;
    shotScale_ = 1.0f;
    if (clip_) backend_->Play(channel_, *clip_, volume_, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!backend_) return;
    backend_->Stop(channel_);
    sounding_ = clip;
    // A scale above 1 is kept, but the product is capped: 0.5 × 3 plays at 1.
    shotScale_ = std::max(0.0f, volumeScale);
    if (clip) backend_->Play(channel_, *clip, std::clamp(volume_ * shotScale_, 0.0f, 1.0f), false);
}

void AudioSource::Stop() {
    if (backend_) backend_->Stop(channel_);
    sounding_.reset();
}

bool AudioSource::IsPlaying() const {
    return backend_ && sounding_ && backend_->IsPlaying(channel_);
}

}  // namespace engine
