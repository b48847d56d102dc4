// The sound manager over the packaged sound templates and clips on the silent audio backend:
// channel choice, the play flags and history, the option switches, delayed effects and the
// clip cache.

#include <gmock/gmock.h>

#include "core/media/SoundPlayer.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

// Ten different effects, so each one takes its own channel.
const char* const kEffects[] = {"Effect/Click",  "Effect/Move",   "Effect/Reward", "Effect/Star1",
                                "Effect/Star2",  "Effect/Star3",  "Effect/Score",  "Effect/Popup2",
                                "Effect/Alert3", "Effect/Timeout"};

// Each test gets a newly built fixture, so the main scene and the sound manager are looked up
// afresh and no test depends on channels another one filled.
class SoundTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        main = StartMain();
        sound = Sound::Instance();
        ASSERT_NE(sound, nullptr);
        // Checked once here so that the tests can use a channel's player without testing for null.
        // The assertions stop a test before its body runs if a player is missing.
        for (int channel = 0; channel < Sound::MAX_EFFECT_CHANNEL; ++channel)
            ASSERT_NE(sound->EffectPlayer(channel), nullptr) << channel;
        ASSERT_NE(sound->BGMPlayer(), nullptr);
    }
    // Takes up `count` channels with different effects, so nothing can be shared. The count must
    // stay within the ten names of kEffects. An ASSERT in a helper only leaves the helper, so the
    // calling test goes on after a failure here.
    void FillChannels(int count) {
        for (int i = 0; i < count; ++i) ASSERT_NE(sound->PlayEffect(kEffects[i], 1.0f, Sound::NONE), nullptr);
    }
    // Runs frames for `seconds` of engine time (routines and the silent backend follow it).
    static void RunFor(double seconds) {
        // Steps of 0.05 are not exact in binary, so rounding may add one frame. Tests therefore
        // choose spans well clear of the moment they wait for.
        for (double t = 0; t < seconds; t += 0.05) engine::Application::Main().RunFrame(0.05);
    }
    // Gives -1 for a null player as well, because SetUp has shown that no channel is null. A
    // dropped effect thus fails a comparison with a channel number instead of crashing.
    [[nodiscard]] int ChannelOf(const SoundPlayer* player) const {
        for (int channel = 0; channel < Sound::MAX_EFFECT_CHANNEL; ++channel)
            if (sound->EffectPlayer(channel) == player) return channel;
        return -1;
    }

    Main* main = nullptr;
    Sound* sound = nullptr;
};

TEST_F(SoundTest, BuildsOneMusicPlayerAndTenEffectChannelsFromTheTemplates) {
    EXPECT_TRUE(sound->BGMPlayer()->IsMusic());
    EXPECT_EQ(sound->BGMPlayer()->Owner()->Parent(), sound->Owner());
    for (int channel = 0; channel < Sound::MAX_EFFECT_CHANNEL; ++channel)
        EXPECT_EQ(sound->EffectPlayer(channel)->Channel(), channel);
}

TEST_F(SoundTest, EffectsTakeTheLowestIdleChannelAndOneSourceReturnsThePlayingOne) {
    FillChannels(3);
    // Channels 0 to 2 are busy, so 3 is the lowest idle one.
    SoundPlayer* played = sound->PlayEffect("Effect/Combine2", 0.5f, Sound::NONE);
    EXPECT_EQ(ChannelOf(played), 3);

    // With PLAY_ONE_SOURCE the manager hands back the player already sounding this clip, and the
    // caller still gets a usable pointer rather than null.
    SoundPlayer* again = sound->PlayEffect("Effect/Combine2", 0.5f, Sound::PLAY_ONE_SOURCE);
    EXPECT_EQ(again, played);
    EXPECT_FALSE(sound->EffectPlayer(4)->IsPlaying()) << "nothing new started";

    EXPECT_EQ(ChannelOf(sound->PlayEffect("Effect/Combine2", 0.5f, Sound::NONE)), 4)
        << "without the flag it stacks";
}

TEST_F(SoundTest, WithEveryChannelBusyAnEffectIsDroppedUnmarked) {
    FillChannels(10);
    EXPECT_EQ(sound->PlayEffect("Effect/Combine6", 1.0f, Sound::NONE), nullptr);
    // A drop must leave the history alone. Otherwise a later play with PLAY_ONE_SOURCE_UNTIL_RESET
    // would be refused for a sound that was never heard.
    EXPECT_FALSE(sound->IsMarkedPlayHistory("Effect/Combine6"));

    RunFor(0.5);  // the clips end
    EXPECT_EQ(ChannelOf(sound->PlayEffect("Effect/Combine6", 1.0f, Sound::NONE)), 0);
}

TEST_F(SoundTest, PlayHistoryKeepsAFlaggedSoundToOncePerReset) {
    EXPECT_NE(sound->PlayEffect("Effect/Click", 1.0f, Sound::NONE), nullptr);
    EXPECT_TRUE(sound->IsMarkedPlayHistory("Effect/Click")) << "a plain play marks too";
    // Refused because of the history, not for want of a channel: only one of the ten is in use. It
    // does not matter that the first play went without the flag.
    EXPECT_EQ(sound->PlayEffect("Effect/Click", 1.0f, Sound::PLAY_ONE_SOURCE_UNTIL_RESET), nullptr);

    // No frame has run since the first play, so emptying the history alone is enough to let the
    // flagged sound start again.
    sound->ClearPlayHistory();
    EXPECT_NE(sound->PlayEffect("Effect/Click", 1.0f, Sound::PLAY_ONE_SOURCE_UNTIL_RESET), nullptr);
    EXPECT_EQ(sound->PlayEffect("Effect/Click", 1.0f, Sound::PLAY_ONE_SOURCE_UNTIL_RESET), nullptr);

    // Unmarking frees one name, where ClearPlayHistory empties the whole list.
    sound->UnmarkPlayHistory("Effect/Click");
    EXPECT_NE(sound->PlayEffect("Effect/Click", 1.0f, Sound::PLAY_ONE_SOURCE_UNTIL_RESET), nullptr);
    EXPECT_THAT(sound->PlayHistory(), ::testing::ElementsAre("Effect/Click"));
}

TEST_F(SoundTest, OptionSwitchesGateEachKindUnlessAllOptionsAreChecked) {
    // The two plain results are for calls with NONE, the two checked ones for calls with
    // CHECK_ALL_OPTION.
    struct Case {
        bool music, effects;
        bool bgmPlays, bgmPlaysChecked, effectPlays, effectPlaysChecked;
    };
    // With NONE each kind follows its own switch. With CHECK_ALL_OPTION one switch that is on is
    // enough for both kinds, so with music off and effects on the music still plays when checked.
    // Only the row with both off is silent throughout.
    const Case cases[] = {
        {false, true, false, true, true, true},
        {true, false, true, true, false, true},
        {false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << ", effects " << c.effects);
        main->UseBGM(c.music);
        main->UseEffectSound(c.effects);
        // Each row must start silent and unmarked, or music left over from the row before would be
        // counted as started by this one.
        sound->StopAllSound();
        sound->ClearPlayHistory();

        sound->PlayBGM("BGM/BGM_Lobby", 1.0f, Sound::NONE);
        EXPECT_EQ(sound->BGMPlayer()->IsPlaying(), c.bgmPlays);
        // Stopped between the two calls so that the next IsPlaying can only come from the checked
        // call.
        sound->StopBGM();
        sound->PlayBGM("BGM/BGM_Lobby", 1.0f, Sound::CHECK_ALL_OPTION);
        EXPECT_EQ(sound->BGMPlayer()->IsPlaying(), c.bgmPlaysChecked);

        // A null player is how an effect held back by the options shows itself. Two different
        // clips keep the calls independent of each other.
        EXPECT_EQ(sound->PlayEffect("Effect/Click", 1.0f, Sound::NONE) != nullptr, c.effectPlays);
        EXPECT_EQ(sound->PlayEffect("Effect/Move", 1.0f, Sound::CHECK_ALL_OPTION) != nullptr,
                  c.effectPlaysChecked);
    }
}

TEST_F(SoundTest, MusicAlreadyPlayingWithOneSourceOnlyChangesTheVolume) {
    sound->PlayBGM("BGM/BGM_Lobby", 1.0f, Sound::NONE);
    // The first play marked the name. Removing the mark turns the history into a probe: it comes
    // back only if a later call really starts the music.
    sound->UnmarkPlayHistory("BGM/BGM_Lobby");

    sound->PlayBGM("BGM/BGM_Lobby", 0.4f, Sound::PLAY_ONE_SOURCE);
    EXPECT_FLOAT_EQ(sound->BGMPlayer()->Volume(), 0.4f);
    EXPECT_TRUE(sound->BGMPlayer()->IsPlaying());
    EXPECT_FALSE(sound->IsMarkedPlayHistory("BGM/BGM_Lobby")) << "it was not started again";

    sound->PlayBGM("BGM/BGM_Lobby", 0.6f, Sound::NONE);
    EXPECT_TRUE(sound->IsMarkedPlayHistory("BGM/BGM_Lobby")) << "without the flag it restarts";

    // PLAY_ONE_SOURCE only spares music that is the same clip, so another track still replaces it.
    // The clip's own name carries the "Sound/" prefix that callers leave out.
    sound->PlayBGM("BGM/BGM_Game", 0.6f, Sound::PLAY_ONE_SOURCE);
    EXPECT_EQ(sound->BGMPlayer()->Clip()->Name(), "Sound/BGM/BGM_Game");
}

TEST_F(SoundTest, ReservedEffectHoldsItsChannelThroughTheDelay) {
    // The delay is the 0.5 and the volume the 1.0, the reverse of what the order in PlayEffect
    // might suggest. The run of 0.7 seconds below gets past the first but not the second.
    sound->ReserveEffect("Effect/Reward", 0.5f, 1.0f, Sound::NONE);
    // The name is marked when the reservation is made, before anything is heard, so a flagged play
    // during the delay is already refused.
    EXPECT_TRUE(sound->IsMarkedPlayHistory("Effect/Reward"));
    EXPECT_TRUE(sound->IsChannelReserved(0));

    // A sound asked for meanwhile takes the next channel, so it is not cut off later.
    SoundPlayer* meanwhile = sound->PlayEffect("Effect/Click", 1.0f, Sound::NONE);
    EXPECT_EQ(ChannelOf(meanwhile), 1);

    // After the delay the channel gives up its reservation and carries the reserved clip. The clip
    // is checked rather than IsPlaying, since a short sound may have ended by now.
    RunFor(0.7);
    EXPECT_FALSE(sound->IsChannelReserved(0));
    ASSERT_NE(sound->EffectPlayer(0)->Clip(), nullptr);
    EXPECT_EQ(sound->EffectPlayer(0)->Clip()->Name(), "Sound/Effect/Reward");
}

TEST_F(SoundTest, ReservationWithEveryChannelBusyPlaysNothingButMarksTheName) {
    FillChannels(10);
    // With no channel to hold, the request is lost for good, yet the name is marked. This differs
    // from PlayEffect, which leaves a dropped sound unmarked.
    sound->ReserveEffect("Effect/Combine13", 0.5f, 1.0f, Sound::NONE);
    EXPECT_TRUE(sound->IsMarkedPlayHistory("Effect/Combine13"));

    // One second covers the 0.5 delay, so a request that had been waiting for a free channel would
    // have shown up by now.
    RunFor(1.0);  // channels free up during the delay
    for (int channel = 0; channel < Sound::MAX_EFFECT_CHANNEL; ++channel) {
        auto clip = sound->EffectPlayer(channel)->Clip();
        EXPECT_TRUE(!clip || clip->Name() != "Sound/Effect/Combine13") << channel;
    }
}

TEST_F(SoundTest, MissingSoundIsLoggedCachedAsNothingAndStillMarked) {
    engine::LogCapture log;
    // A missing file is not a drop: the call takes channel 0 and returns its player, which simply
    // does not play. A non-null result is therefore no proof of sound.
    SoundPlayer* player = sound->PlayEffect("Effect/NoSuchSound", 1.0f, Sound::NONE);
    EXPECT_EQ(ChannelOf(player), 0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(log.Contains("[경고] 사운드 파일이 없음 : Effect/NoSuchSound"));
    EXPECT_TRUE(sound->IsMarkedPlayHistory("Effect/NoSuchSound"));
    // The key is present with a null clip, so a lookup must tell "known to be missing" from "not
    // asked for yet". The count is asserted first because at() throws on an absent key.
    ASSERT_EQ(sound->SoundList().count("Effect/NoSuchSound"), 1u);
    EXPECT_EQ(sound->SoundList().at("Effect/NoSuchSound"), nullptr);
}

// The board's warnings when ten and five moves or seconds are left.
TEST_F(SoundTest, TheWarningVoicesArePackaged) {
    for (const char* name :
         {"Voice/Turn_Warning_10", "Voice/Turn_Warning_5", "Voice/Time_Warning_10", "Voice/Time_Warning_5"}) {
        engine::LogCapture log;
        SoundPlayer* player = sound->PlayEffect(name, 0.5f, Sound::NONE);
        ASSERT_NE(player, nullptr) << name;
        EXPECT_TRUE(player->IsPlaying()) << name;
        EXPECT_FALSE(log.Contains(std::string("[경고] 사운드 파일이 없음 : ") + name));
        player->Stop();
    }
}

TEST_F(SoundTest, ClearCacheKeepsOnlyTheTwoSceneMusics) {
    // Title music, an effect and a missing sound are included to show that being music is not
    // enough to be kept and that null entries go too.
    for (const char* name :
         {"BGM/BGM_Lobby", "BGM/BGM_Game", "BGM/Title", "Effect/Click", "Effect/NoSuchSound"})
        sound->Caching(name);
    ASSERT_EQ(sound->SoundList().size(), 5u);

    sound->ClearCache();

    std::vector<std::string> kept;
    for (const auto& [name, clip] : sound->SoundList()) kept.push_back(name);
    // ElementsAre also checks the order. The lobby music was cached first but comes second, so the
    // list has to iterate by name.
    EXPECT_THAT(kept, ::testing::ElementsAre("BGM/BGM_Game", "BGM/BGM_Lobby"));
}

}  // namespace
}  // namespace game::testing
