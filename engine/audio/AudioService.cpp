/*
 * Keeps a music source and a pool of effect sources playing through one backend. The constructor,
 * Initialize and Shutdown all go through Rebuild, so a backend and its sources exist from the
 * start and are replaced together. LoadClip decodes with the backend of the moment, which ties
 * each clip to it.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Assert.h"

namespace engine {
namespace {

std::unique_ptr<AudioService>& Slot() {
    static std::unique_ptr<AudioService> service;
    return service;
}

}  // namespace

AudioService& AudioService::Instance() {
    std::unique_ptr<AudioService>& slot = Slot();
    if (!slot) slot = std::make_unique<AudioService>();
    return *slot;
}

void AudioService::ResetForTests() {
    Slot() = std::make_unique<AudioService>();
}

AudioService::AudioService() {
    Rebuild(std::make_unique<NullAudioBackend>(), kDefaultEffectSources);
}

AudioService::~AudioService() {
    StopAll();
    music_.reset();
    effects_.clear();
}

void AudioService::Initialize(AudioBackendChoice choice, int effectSources) {
    std::unique_ptr<AudioBackend> backend;
    if (choice != AudioBackendChoice::Null) backend = SdlAudioBackend::Create();
    // An explicit Sdl choice falls back to the silent backend too, just as Auto does.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    Rebuild(std::move(backend), effectSources);
    Log::Info(std::string("Audio: ") + backend_->Name() + " backend with " + std::to_string(effects_.size()) +
              " effect sources");
}

void AudioService::Shutdown() {
    // The count is read before Rebuild empties the pool, so the pool keeps its size.
    Rebuild(std::make_unique<NullAudioBackend>(), EffectSourceCount());
}

void AudioService::Rebuild(std::unique_ptr<AudioBackend> backend, int effectSources) {
    // The sources hold a plain pointer to the old backend, so they are stopped and destroyed
    // before it is replaced. References to them end here, and their clips and volumes are not
    // carried over.
    StopAll();
    music_.reset();
    effects_.clear();
    backend_ = std::move(backend);
    int count = effectSources > 0 ? effectSources : kDefaultEffectSources;
    // Channel 0 is the music and effect i plays on channel i + 1, so ten effects need eleven
    // channels.
    backend_->SetChannelCount(count + 1);
    music_ = std::make_unique<AudioSource>(backend_.get(), 0);
    music_->SetLoop(true);
    for (int i = 0; i < count; ++i) effects_.push_back(std::make_unique<AudioSource>(backend_.get(), i + 1));
}

AudioSource& AudioService::EffectSource(int index) {
    ENGINE_ASSERT(index >= 0 && index < EffectSourceCount(), "effect source index out of range");
    return *effects_[static_cast<size_t>(index)];
}

std::shared_ptr<const AudioClip> AudioService::LoadClip(std::string_view logicalPath) {
    std::vector<uint8_t> bytes = Resources::Instance().LoadBytes(ResourceKind::Audio, logicalPath);
    if (bytes.empty()) return nullptr;  // Resources logged the miss
    std::shared_ptr<const AudioClip> clip = backend_->Decode(std::string(logicalPath), bytes);
    if (!clip) Log::Warning("Audio: " + std::string(logicalPath) + " is no playable clip; it stays silent");
    return clip;
}

void AudioService::StopAll() {
    // There is no music source yet when the constructor first calls Rebuild.
    if (music_) music_->Stop();
    for (auto& effect : effects_) effect->Stop();
}

}  // namespace engine
