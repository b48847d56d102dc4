// Start-up of the app root: the service order, the first run against a later run of the
// options, and the developer install switches.

#include <gmock/gmock.h>

#include "core/define/DEFINE.h"
#include "core/media/SoundPlayer.h"
#include "engine/app/Application.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class MainStartupTest : public AppTest {};

TEST_F(MainStartupTest, FirstRunWritesEveryOptionOnAndBringsServicesUpInOrder) {
    RecordHooks();
    Main* main = StartMain();
    ASSERT_NE(main, nullptr);

    EXPECT_THAT(calls, ElementsAre("AdMob.Initialize", "DepotLocalization.Initialize", "Scene.PlayBGM",
                                   "SERVER_PING"));
    // The default of -1 tells a missing key from a stored 0, so these checks prove that start-up
    // wrote the options.
    EXPECT_EQ(Prefs().GetInt("WasRunning", -1), 1);
    EXPECT_EQ(Prefs().GetInt("UseBGM", -1), 1);
    EXPECT_EQ(Prefs().GetInt("UseEffectSound", -1), 1);
    // Stored 0 stands for high quality and 1 for low, so the first run starts on high.
    EXPECT_EQ(Prefs().GetInt("Type_GraphicQuality", -1), 0);
    EXPECT_TRUE(main->UseBGM());
    EXPECT_TRUE(main->UseEffectSound());
    EXPECT_EQ(main->GraphicQuality(), Main::endGraphicQuality::GRAPHIC_QUALITY_HIGH);

    // The managers it made on the way, and its own survival across scene loads.
    EXPECT_TRUE(ResourceManager::IsUsable());
    EXPECT_TRUE(Push::IsUsable());
    EXPECT_EQ(Prefs().GetInt("WasRunning_Push", -1), 1);
    EXPECT_EQ(main->Owner()->SceneId(), engine::World::kPersistentScene);
    EXPECT_EQ(engine::Application::Main().TargetFrameRate(), 60);
    EXPECT_EQ(Main::GetSetting("LOGIN_GROUP", true), "LIVE");
    // The group is stored encoded, so the raw read must differ from the readable text.
    EXPECT_NE(Main::GetSetting("LOGIN_GROUP", false), "LIVE");
}

TEST_F(MainStartupTest, LaterRunReadsTheStoredOptions) {
    // WasRunning at 1 makes start-up read the options instead of writing its defaults. All four
    // keys must be in place before StartMain, which reads them.
    Prefs().SetInt("WasRunning", 1);
    Prefs().SetInt("UseBGM", 0);
    Prefs().SetInt("UseEffectSound", 1);
    Prefs().SetInt("Type_GraphicQuality", 1);
    RecordHooks();
    Main* main = StartMain();

    EXPECT_FALSE(main->UseBGM());
    EXPECT_TRUE(main->UseEffectSound());
    EXPECT_EQ(main->GraphicQuality(), Main::endGraphicQuality::GRAPHIC_QUALITY_LOW);
    // The stored 0 must survive start-up, since writing the first-run default would turn music
    // back on.
    EXPECT_EQ(Prefs().GetInt("UseBGM", -1), 0);
    // Music off never asks the scene for its music.
    EXPECT_THAT(calls, ElementsAre("AdMob.Initialize", "DepotLocalization.Initialize", "SERVER_PING"));
}

TEST_F(MainStartupTest, MusicOffAtStartStopsTheMusicPlayer) {
    Main* main = StartMain();
    Sound* sound = Sound::Instance();
    sound->PlayBGM("BGM/BGM_Lobby", 1.0f, Sound::NONE);
    // The player must be running first, or the final check would pass without anything having been
    // stopped.
    ASSERT_TRUE(sound->BGMPlayer()->IsPlaying());

    // The first start already stored WasRunning as 1, so running InitializeStatus again reads this
    // 0 rather than writing defaults over it.
    Prefs().SetInt("UseBGM", 0);
    main->InitializeStatus();

    EXPECT_FALSE(main->UseBGM());
    EXPECT_FALSE(sound->BGMPlayer()->IsPlaying());
}

TEST_F(MainStartupTest, SceneMusicAskedForDuringStartUpPlays) {
    // The hook has to be in place before StartMain, because start-up is what calls it. The sound
    // manager is fetched inside the hook, at the moment the scene asks for its music.
    Main::Hooks().PresentScenePlayBGM = [] { Sound::Instance()->PlayBGM("BGM/Title", 1.0f, Sound::NONE); };
    StartMain();
    EXPECT_TRUE(Sound::Instance()->BGMPlayer()->IsPlaying());
}

TEST_F(MainStartupTest, EffectsOffStopsEveryEffectChannel) {
    Main* main = StartMain();
    Sound* sound = Sound::Instance();
    SoundPlayer* channel = sound->PlayEffect("Effect/Click", 1.0f, Sound::NONE);
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(channel->IsPlaying());

    // The overload with an argument does two jobs: it silences a channel that is already playing
    // and stores the choice as 0. The one without an argument just reads the option.
    main->UseEffectSound(false);

    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(Prefs().GetInt("UseEffectSound", -1), 0);
}

TEST_F(MainStartupTest, DeveloperInstallUsesTheDevGroupServerAndTestAds) {
    // The install mode must be set before StartMain, which picks the login group, the server
    // version and the kind of ads from it.
    engine::Device::Instance().SetInstallMode(engine::InstallMode::Developer);
    RecordHooks();
    StartMain();

    EXPECT_EQ(DEFINE::LOGIN_GROUP, "DEV");
    EXPECT_EQ(DEFINE::SERVER_VERSION, "dev");
    EXPECT_EQ(Main::GetSetting("LOGIN_GROUP", true), "DEV");
    // Just the first call is compared, since the ad service comes up first and its text carries
    // the test mark.
    EXPECT_EQ(calls.front(), "AdMob.Initialize(test)");
}

TEST_F(MainStartupTest, RunsItsTickOnTheFixedRateTickOfTheLoop) {
    RecordHooks();
    StartMain();
    calls.clear();

    // The loop, not the test, calls the tick here. Three frames of 0.02 s must yield at least one
    // fixed-rate tick.
    for (int frame = 0; frame < 3; ++frame) engine::Application::Main().RunFrame(0.02);

    ASSERT_GE(calls.size(), 3u);
    // Further ticks may follow in the same frames, so the order is checked on the first three
    // calls alone.
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                ElementsAre("Reception.OnUpdate", "Comm.OnUpdate", "Scene.OnUpdate"));
}

TEST_F(MainStartupTest, QuickLoginRunsOnceAndLogsInAsDeveloper) {
    RecordHooks();
    StartMain();
    calls.clear();

    Main::Instance()->InitializeQuickLogin();
    // ElementsAre accepts no extra entries, so a second pass that repeated any of the four calls
    // would fail the check below.
    Main::Instance()->InitializeQuickLogin();

    EXPECT_THAT(calls, ElementsAre("GameData.Initialize", "Friend.InitializeDemoFriend", "SERVER_LOGIN",
                                   "Mine.Platform=0"));
    EXPECT_TRUE(Main::IsSetFlag(Main::DEV_MODE));
    // The login id is taken from the device's user id. One is stored encoded and the other plain,
    // hence the different read flags.
    EXPECT_EQ(Main::GetSetting("LOGIN_ID", true), Main::GetSetting("USER_ID", false));
    EXPECT_EQ(Main::GetSetting("LOGIN_NICK", true), "");
}

}  // namespace
}  // namespace game::testing
