#pragma once
// Sound plays all audio: one music player and ten effect channels, cloned from the templates
// "Sound_BGM" and "Sound_Effect" under the manager's own object. Sounds are named relative to
// "Sound/" and their clips cached by name. Every request passes the option switches of Main
// and play flags that keep a sound from stacking; a delayed effect holds its channel while it
// waits. A manager singleton that lives for the run.
// Use: Sound::Instance()->PlayEffect("Effect/Click", 1.0f, Sound::endSoundFlag::PLAY_ONE_SOURCE);

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singleton.h"
#include "core/media/SoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"

namespace game {

class Sound : public Singleton<Sound> {
  public:
    static inline const std::string RESOURCE_PATH = "Sound/";
    static constexpr int MAX_EFFECT_CHANNEL = 10;

    enum endSoundFlag : int {
        NONE = 0,
        CHECK_ALL_OPTION = 1,
        PLAY_ONE_SOURCE = 2,
        PLAY_ONE_SOURCE_UNTIL_RESET = 4,
        MAX_SOUND_FLAG = 5,
    };

    using Clip = std::shared_ptr<const engine::AudioClip>;

    void Awake() override;

    // The channel used (or already playing the name), or nothing.
    SoundPlayer* PlayEffect(std::string_view stSourceName, float flVolume, int flFlag);
    void ReserveEffect(std::string_view stSourceName, float flDelayTime, float flVolume, int flFlag);
    void PlayBGM(std::string_view stSourceName, float flVolume, int flFlag);
    void SetBGMVolume(float flVolume);
    void StopBGM();
    void StopEffect(SoundPlayer* player);
    void StopAllEffect();
    void StopAllSound();

    void Caching(std::string_view stSourceName);
    // Forgets every cached clip except the two scene musics.
    void ClearCache();

    void MarkPlayHistory(std::string_view stSoundKey);
    void UnmarkPlayHistory(std::string_view stSoundKey);
    [[nodiscard]] bool IsMarkedPlayHistory(std::string_view stSoundKey) const;
    void ClearPlayHistory() { RequestHistory.clear(); }

    [[nodiscard]] SoundPlayer* BGMPlayer() const { return BGMPlayer_.Get(); }
    [[nodiscard]] SoundPlayer* EffectPlayer(int channel) const;
    [[nodiscard]] const std::map<std::string, Clip, std::less<>>& SoundList() const { return SoundList_; }
    [[nodiscard]] const std::vector<std::string>& PlayHistory() const { return RequestHistory; }
    // A channel waiting out a reserved effect's delay; no other sound takes it meanwhile.
    [[nodiscard]] bool IsChannelReserved(int channel) const;

  private:
    [[nodiscard]] bool PassesOption(bool blMusic, int flFlag) const;
    Clip LoadAudioClip(std::string_view stSourceName);
    [[nodiscard]] int GetIdleEffectChannel() const;
    SoundPlayer* GetPlayedEffectPlayer(std::string_view stSourceName);
    SoundPlayer* GetPlayedBGMPlayer(std::string_view stSourceName);
    void PlayOneShot(SoundPlayer* player, std::string_view stSourceName, float flVolume);
    engine::Routine Reserve(std::string stSourceName, int itChannel, float flDelayTime, float flVolume);

    // Weak: the players are children of this manager's object.
    engine::Handle<SoundPlayer> BGMPlayer_;
    std::array<engine::Handle<SoundPlayer>, MAX_EFFECT_CHANNEL> EffectPlayer_{};
    std::array<bool, MAX_EFFECT_CHANNEL> reserved_{};
    std::map<std::string, Clip, std::less<>> SoundList_;
    std::vector<std::string> RequestHistory;
};

}  // namespace game
