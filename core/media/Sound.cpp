/*
 * Keeps one music player and a fixed row of effect players and decides, for each play request,
 * whether and where it sounds. A request passes the option switches first, then the flag checks
 * against what is playing and what was already asked for, then (for effects) the search for an
 * idle channel, and last the clip cache. Awake must have built the players, since a missing one
 * silently drops its requests. The name given by the caller is the key to both the clip cache and
 * the play history, so one sound must be spelled the same way everywhere.
 */
#include "core/media/Sound.h"

#include <algorithm>

#include "core/app/Main.h"
#include "core/media/ResourceManager.h"
#include "core/media/SoundPlayer.h"
#include "core/platform/Debug.h"
#include "engine/audio/AudioService.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace game {
namespace {

// Written without the "Sound/" prefix, because ClearCache compares them with the cache keys, which
// are the names callers pass.
constexpr std::string_view kKeptMusic[] = {"BGM/BGM_Lobby", "BGM/BGM_Game"};

// A null clone and a clone without a player are logged and answered alike with null; the caller
// leaves that slot empty and the game goes on.
SoundPlayer* TakePlayer(engine::GameObject* clone, std::string_view templateName) {
    SoundPlayer* player = clone ? clone->GetComponentInChildren<SoundPlayer>() : nullptr;
    if (!player)
        Debug::LogError("[에러] 사운드 템플릿에 플레이어가 없음 : " + std::string(templateName) +
                        " (소리 없이 진행함)");
    return player;
}

}  // namespace

void Sound::Awake() {
    Singleton<Sound>::Awake();
    // Comes before the first ClonePrefab, as the templates name the component by its registered
    // type.
    SoundPlayer::Register();
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources) return;
    if (SoundPlayer* music =
            TakePlayer(resources->ClonePrefab("Sound_BGM", Owner(), false, false), "Sound_BGM")) {
        music->BindMusic();
        BGMPlayer_ = engine::Handle<SoundPlayer>(music);
    }
    for (int channel = 0; channel < MAX_EFFECT_CHANNEL; ++channel) {
        SoundPlayer* effect =
            TakePlayer(resources->ClonePrefab("Sound_Effect", Owner(), false, false), "Sound_Effect");
        // The slot keeps its empty handle instead of closing the gap, so array index, channel
        // number and engine effect source stay the same number.
        if (!effect) continue;
        effect->BindEffectChannel(channel);
        EffectPlayer_[static_cast<size_t>(channel)] = engine::Handle<SoundPlayer>(effect);
    }
}

// Null means either a channel outside 0 to 9 or a slot whose player is missing or gone; callers
// test for it on each use.
SoundPlayer* Sound::EffectPlayer(int channel) const {
    if (channel < 0 || channel >= MAX_EFFECT_CHANNEL) return nullptr;
    return EffectPlayer_[static_cast<size_t>(channel)].Get();
}

bool Sound::IsChannelReserved(int channel) const {
    return channel >= 0 && channel < MAX_EFFECT_CHANNEL && reserved_[static_cast<size_t>(channel)];
}

bool Sound::PassesOption(bool blMusic, int flFlag) const {
    // While the app root is still starting (its first option writes may ask a scene for its
    // music) it is not published as the instance yet, so look for it in the scene.
    Main* main = Main::IsUsable() ? Main::Instance() : engine::World::Main().FindObjectOfType<Main>();
    // Without an app root there are no switches to ask, and the answer is silence.
    if (!main) return false;
    // With this flag one enabled switch is enough for either kind: music off and effects on still
    // lets a music request through.
    if (flFlag & CHECK_ALL_OPTION) return main->UseBGM() || main->UseEffectSound();
    return blMusic ? main->UseBGM() : main->UseEffectSound();
}

// The lookup takes the string_view directly because the map compares with std::less<>; a
// std::string is built only when the name is new.
Sound::Clip Sound::LoadAudioClip(std::string_view stSourceName) {
    if (auto it = SoundList_.find(stSourceName); it != SoundList_.end()) return it->second;
    Clip clip = engine::AudioService::Instance().LoadClip(RESOURCE_PATH + std::string(stSourceName));
    SoundList_.emplace(std::string(stSourceName), clip);  // a miss is cached as nothing too
    return clip;
}

void Sound::Caching(std::string_view stSourceName) {
    (void)LoadAudioClip(stSourceName);
}

// Cached misses are dropped as well, so a name that failed before is looked up again. Clips are
// shared pointers: one still held elsewhere outlives its removal here.
void Sound::ClearCache() {
    for (auto it = SoundList_.begin(); it != SoundList_.end();) {
        const bool kept =
            std::find(std::begin(kKeptMusic), std::end(kKeptMusic), it->first) != std::end(kKeptMusic);
        // erase returns the following entry, which keeps the walk valid after the current one is
        // gone.
        it = kept ? std::next(it) : SoundList_.erase(it);
    }
}

// The lowest free channel wins. A reserved channel is silent while it waits, so IsPlaying alone
// would offer it; the reservation has to be tested too. Gives -1 when none is free.
int Sound::GetIdleEffectChannel() const {
    for (int channel = 0; channel < MAX_EFFECT_CHANNEL; ++channel) {
        SoundPlayer* player = EffectPlayer(channel);
        if (player && !player->IsPlaying() && !reserved_[static_cast<size_t>(channel)]) return channel;
    }
    return -1;
}

// Compares clip pointers, not names, relying on the cache to hand out the same pointer for the
// same name. Asking about a sound that was not cached therefore loads it.
SoundPlayer* Sound::GetPlayedEffectPlayer(std::string_view stSourceName) {
    Clip clip = LoadAudioClip(stSourceName);
    // Stops here because a null clip would otherwise equal the clip of a player that has none.
    if (!clip) return nullptr;
    for (int channel = 0; channel < MAX_EFFECT_CHANNEL; ++channel) {
        SoundPlayer* player = EffectPlayer(channel);
        if (player && player->IsPlaying() && player->Clip() == clip) return player;
    }
    return nullptr;
}

SoundPlayer* Sound::GetPlayedBGMPlayer(std::string_view stSourceName) {
    Clip clip = LoadAudioClip(stSourceName);
    SoundPlayer* music = BGMPlayer();
    return clip && music && music->IsPlaying() && music->Clip() == clip ? music : nullptr;
}

// The player must not be null; both callers check or guarantee that beforehand.
void Sound::PlayOneShot(SoundPlayer* player, std::string_view stSourceName, float flVolume) {
    Clip clip = LoadAudioClip(stSourceName);
    if (!clip) {
        Debug::LogWarning("[경고] 사운드 파일이 없음 : " + std::string(stSourceName));
        return;
    }
    // The one-shot call already receives the clip, but GetPlayedEffectPlayer recognises a sound by
    // the player's own clip, so it is set as well.
    player->SetClip(clip);
    player->PlayOneShot(clip, flVolume);
}

// Flags combine as bits: 2 | 4 = 6 first returns a channel still playing the name, and otherwise
// refuses a name already in the history.
SoundPlayer* Sound::PlayEffect(std::string_view stSourceName, float flVolume, int flFlag) {
    if (!PassesOption(false, flFlag)) return nullptr;
    if (flFlag & PLAY_ONE_SOURCE)
        if (SoundPlayer* playing = GetPlayedEffectPlayer(stSourceName)) return playing;
    if ((flFlag & PLAY_ONE_SOURCE_UNTIL_RESET) && IsMarkedPlayHistory(stSourceName)) return nullptr;
    const int channel = GetIdleEffectChannel();
    if (channel < 0) return nullptr;
    // Marked whatever the flags are, so a later request with PLAY_ONE_SOURCE_UNTIL_RESET is
    // refused even if this one did not carry it. With no idle channel the function has already
    // returned and leaves no mark.
    MarkPlayHistory(stSourceName);
    SoundPlayer* player = EffectPlayer(channel);
    PlayOneShot(player, stSourceName, flVolume);
    return player;
}

void Sound::ReserveEffect(std::string_view stSourceName, float flDelayTime, float flVolume, int flFlag) {
    if (!PassesOption(false, flFlag)) return;
    if ((flFlag & PLAY_ONE_SOURCE) && GetPlayedEffectPlayer(stSourceName)) return;
    if ((flFlag & PLAY_ONE_SOURCE_UNTIL_RESET) && IsMarkedPlayHistory(stSourceName)) return;
    // Marked at the time of the request, not when the sound starts, so a second until-reset
    // request is refused during the delay.
    MarkPlayHistory(stSourceName);
    const int channel = GetIdleEffectChannel();
    if (channel < 0) return;  // all busy now: the reservation plays nothing
    // The name is copied into a string because the routine outlives this call and the caller's
    // view may not.
    StartRoutine(Reserve(std::string(stSourceName), channel, flDelayTime, flVolume), "Reserve");
}

engine::Routine Sound::Reserve(std::string stSourceName, int itChannel, float flDelayTime, float flVolume) {
    // The channel is held through the wait, so nothing else starts on it and gets cut off;
    // the guard frees it also when the routine dies with the manager.
    // The channel is held through the wait, so nothing else starts on it and gets cut off.
    // The guard frees it also when the routine dies early; it reaches the manager by weak
    // handle because the routine may be dropped after the manager is gone.
    struct Hold {
        engine::Handle<Sound> owner;
        size_t channel;
        ~Hold() {
            if (Sound* sound = owner.Get()) sound->reserved_[channel] = false;
        }
    } hold{engine::Handle<Sound>(this), static_cast<size_t>(itChannel)};
    reserved_[hold.channel] = true;
    co_await engine::WaitForSeconds{flDelayTime};
    // Released before playing: from here on the playing sound itself keeps the channel from
    // counting as idle.
    reserved_[hold.channel] = false;
    if (SoundPlayer* player = EffectPlayer(itChannel)) PlayOneShot(player, stSourceName, flVolume);
}

void Sound::PlayBGM(std::string_view stSourceName, float flVolume, int flFlag) {
    if (!PassesOption(true, flFlag)) return;
    SoundPlayer* music = BGMPlayer();
    if (!music) return;
    if (flFlag & PLAY_ONE_SOURCE)
        if (GetPlayedBGMPlayer(stSourceName)) {
            // The same music goes on from where it is, with only its volume changed; restarting it
            // would be audible.
            music->SetVolume(flVolume);
            return;
        }
    if ((flFlag & PLAY_ONE_SOURCE_UNTIL_RESET) && IsMarkedPlayHistory(stSourceName)) return;
    MarkPlayHistory(stSourceName);
    music->SetClip(LoadAudioClip(stSourceName));
    music->SetVolume(flVolume);
    music->Play();
}

void Sound::SetBGMVolume(float flVolume) {
    if (SoundPlayer* music = BGMPlayer()) music->SetVolume(flVolume);
}

void Sound::StopBGM() {
    if (SoundPlayer* music = BGMPlayer()) music->Stop();
}

void Sound::StopEffect(SoundPlayer* player) {
    if (player) player->Stop();
}

// Reaches only what is sounding now. A reservation still waiting is not cancelled and plays when
// its delay ends.
void Sound::StopAllEffect() {
    for (int channel = 0; channel < MAX_EFFECT_CHANNEL; ++channel) StopEffect(EffectPlayer(channel));
}

void Sound::StopAllSound() {
    StopBGM();
    StopAllEffect();
}

void Sound::MarkPlayHistory(std::string_view stSoundKey) {
    // Keeps each name in the list once, which is why UnmarkPlayHistory can stop after erasing the
    // first match.
    if (!IsMarkedPlayHistory(stSoundKey)) RequestHistory.emplace_back(stSoundKey);
}

void Sound::UnmarkPlayHistory(std::string_view stSoundKey) {
    auto it = std::find(RequestHistory.begin(), RequestHistory.end(), stSoundKey);
    if (it != RequestHistory.end()) RequestHistory.erase(it);
}

bool Sound::IsMarkedPlayHistory(std::string_view stSoundKey) const {
    return std::find(RequestHistory.begin(), RequestHistory.end(), stSoundKey) != RequestHistory.end();
}

}  // namespace game
