/*
 * Drives start-up, the per-tick work, and pause and quit handling, and keeps the flags, settings,
 * link fields and cached tables that other code reads. Flags, settings, link fields and hooks live
 * in one static AppState, while Status and the waiting callbacks belong to Main itself. Awake
 * leads to InitializeSystem, which picks the login group first, then starts the services and
 * restores the player's choices. Calls into higher subsystems go through Hooks(), and one with
 * nothing connected is skipped. Sound and quality choices and cached tables persist in the
 * PreferenceStore; settings stay in memory.
 */
#include "core/app/Main.h"

#include <mutex>

#include "core/app/Push.h"
#include "core/define/DEFINE.h"
#include "core/media/Ease.h"
#include "core/media/ResourceManager.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/ApiPlatform.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "engine/app/Application.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/util/Threading.h"

namespace game {
namespace {

struct AppState {
    std::uint32_t flag = Main::NONE;
    std::map<std::string, std::string, std::less<>> setting;
    std::map<std::string, std::string> uri;
    MainHooks hooks;
};

// Built on first use, so hooks can be filled and flags set before a Main object exists.
AppState& State() {
    static AppState state;
    return state;
}

engine::Lock& FlagLock() {
    static engine::Lock lock;
    return lock;
}

// Guards the one-shot callback list against a swap from another thread.
std::mutex& CallBackLock() {
    static std::mutex lock;
    return lock;
}

constexpr std::string_view kEncodedPrefix = "LOGIN_";

void SaveInt(std::string_view key, int value) {
    auto& prefs = engine::PreferenceStore::Main();
    prefs.SetInt(key, value);
    prefs.Save();
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

MainHooks& Main::Hooks() {
    return State().hooks;
}

void Main::Awake() {
    Owner()->DontDestroyOnLoad();
    InitializeSystem();
}

void Main::InitializeSystem() {
    const engine::Device& device = engine::Device::Instance();
    const engine::InstallMode mode = device.GetInstallMode();
    // Every mode except Store counts as a development build, which is wider than the Editor and
    // Developer test below.
    Debug::SetDevelopmentBuild(mode != engine::InstallMode::Store);
    Debug::Log(TextFormat::Format("[안내] Installer Check. Vendor: {0}, Mode: {1}",
                                  {device.InstallerName(), engine::Device::InstallModeName(mode)}));

    bool testAds = false;
    // Only these two modes switch to the development login group, server version and test ads; the
    // others keep what DEFINE already holds.
    if (mode == engine::InstallMode::Editor || mode == engine::InstallMode::Developer) {
        DEFINE::LOGIN_GROUP = std::string(DEFINE::LOGIN_GROUP_DEV);
        DEFINE::SERVER_VERSION = std::string(DEFINE::SERVER_VERSION_DEV);
        testAds = true;
    }
    // Has to follow the switch above: CacheKey reads this setting back and puts the group in front
    // of each cache key.
    SetSetting("LOGIN_GROUP", DEFINE::LOGIN_GROUP, true);
    // The engine here has no immediate-mode layout pass to switch off.

    (void)ResourceManager::Instance();
    if (Push* push = Push::Instance()) push->Initialize();
    if (Hooks().InitializeAds) Hooks().InitializeAds(testAds);
    if (Hooks().InitializeLocalization) Hooks().InitializeLocalization();

    engine::Application::Main().SetTargetFrameRate(60);
    engine::Device::Instance().SetTargetFrameRate(60);

    InitializeStatus();
    if (Hooks().SendServerPing) Hooks().SendServerPing();
}

void Main::InitializeStatus() {
    auto& prefs = engine::PreferenceStore::Main();
    // WasRunning is written on the first launch, which starts with both sounds on and high
    // quality. Later launches pass the saved values through the same setters, where a missing
    // sound key reads as 0 and so means off.
    if (prefs.GetInt("WasRunning", 0) == 1) {
        UseBGM(prefs.GetInt("UseBGM", 0) == 1);
        UseEffectSound(prefs.GetInt("UseEffectSound", 0) == 1);
        const int quality = prefs.GetInt("Type_GraphicQuality", 0);
        // Any stored number other than the low one becomes high, so an unknown value never reaches
        // Status.
        GraphicQuality(quality == static_cast<int>(endGraphicQuality::GRAPHIC_QUALITY_LOW)
                           ? endGraphicQuality::GRAPHIC_QUALITY_LOW
                           : endGraphicQuality::GRAPHIC_QUALITY_HIGH);
        return;
    }
    SaveInt("WasRunning", 1);
    UseBGM(true);
    UseEffectSound(true);
    GraphicQuality(endGraphicQuality::GRAPHIC_QUALITY_HIGH);
}

void Main::InitializeGame() {
    if (Hooks().InitializeGameData) Hooks().InitializeGameData();
    if (Ease* ease = Ease::Instance()) ease->Initialize();
}

void Main::InitializeDevice() {
    Debug::Log(TextFormat::Format("[안내] InitializeDevice 실시 (Main Thread : {0})",
                                  {BoolText(API::IsMainThread())}));
    InitializeAppInfo();
    (void)Push::Instance();
}

void Main::InitializeAppInfo() {
    State().uri.clear();
    // No launch link reaches the app on this platform: the text is always empty.
    const std::string link;
    // An empty link gives an empty table, so GetURI then answers an empty string for each field.
    State().uri = ParseURI(link);
    Debug::Log(TextFormat::Format("[안내] Activity URI 파싱 (URI : {0})", {link}));
}

// Reads the text after the first '?' (looked for from index 1), splits it at '&' and each piece at
// '='. For example "x?action=1&name=a=b&flag" gives action "1", name "a=b" and flag with an empty
// value. A repeated field keeps its last value, and nothing is percent-decoded.
std::map<std::string, std::string> Main::ParseURI(std::string_view stLink) {
    std::map<std::string, std::string> uri;
    const size_t question = stLink.size() > 1 ? stLink.find('?', 1) : std::string_view::npos;
    if (question == std::string_view::npos) return uri;
    const std::string_view query = stLink.substr(question + 1);
    size_t start = 0;
    // The bound includes the size, so a trailing '&' or an empty query still yields one empty
    // piece, stored under an empty name. After the last piece start is size + 1, which ends the
    // loop.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        // Searching from index 1 keeps a leading '=' in the name: "=5" becomes a field called "=5"
        // with no value.
        const size_t equals = piece.size() > 1 ? piece.find('=', 1) : std::string_view::npos;
        if (equals == std::string_view::npos)
            uri.insert_or_assign(std::string(piece), std::string());
        else
            uri.insert_or_assign(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
    }
    return uri;
}

void Main::InitializeQuickLogin() {
    if (IsSetFlag(DEV_LOGIN_TRIED)) return;
    // Raised before the work starts, so a repeated call does nothing, even one made from a hook
    // below.
    SetFlag(DEV_LOGIN_TRIED);
    const std::string userId = API::GetUniqueIdentifier();
    SetSetting("USER_ID", userId, false);
    // Stored encoded, unlike USER_ID, so readers must pass true to GetSetting, as OnProcessURI
    // does.
    SetSetting("LOGIN_ID", userId, true);
    SetSetting("LOGIN_NICK", "", true);
    InitializeGame();
    if (Hooks().InitializeDemoFriend) Hooks().InitializeDemoFriend();
    InitializeDevice();
    SetFlag(DEV_MODE);
    // The login goes out only once game data and device details are set up and DEV_MODE is raised.
    if (Hooks().SendServerLogin) Hooks().SendServerLogin();
    if (Hooks().SetLoginPlatform) Hooks().SetLoginPlatform(0);
}

void Main::OnProcessURI() {
    const int action = API::StrToInt(GetURI("action"));
    if (action == 1) {
        // Raised even when the request carries the player's own id, for which no cooperation is
        // sent.
        SetFlag(PROCESSED_COOPERATION);
        const std::string requestId = GetURI("request_id");
        if (requestId != GetSetting("LOGIN_ID", true) && Hooks().SendFriendCooperation)
            Hooks().SendFriendCooperation(requestId, GetURI("world_index"));
    }
    engine::Log::Info(TextFormat::Format("[안내] OnProcessURI 발생 (Action : {0})", {action}));
}

void Main::UpdateSystemKey(bool blReloadKeyReleased) {
    if (!blReloadKeyReleased) return;
    Debug::LogWarning("[안내] 설정 다시 읽어오기");
    if (Hooks().RefreshLanguageElement) Hooks().RefreshLanguageElement();
}

void Main::OnTick() {
    MainHooks& hooks = Hooks();
    if (hooks.ReceptionUpdate) hooks.ReceptionUpdate();
    if (hooks.CommUpdate) hooks.CommUpdate();
    if (hooks.PresentSceneUpdate) hooks.PresentSceneUpdate();

    // Take the pending callbacks before running them: one added while they run waits for the
    // next tick instead of being cleared with the rest.
    std::vector<PendingCallBack> due;
    {
        // The lock covers the swap alone. Callbacks run after its release, so they may call
        // AddCallBack or RemoveCallBack, which take the same non-recursive mutex.
        std::lock_guard guard(CallBackLock());
        due.swap(CallBackDelegate);
    }
    for (PendingCallBack& pending : due)
        if (pending.callback) pending.callback(std::any(), std::any());

    if (IsSetFlag(LOGINED)) {
        const double now = engine::Clock::Main().Time();
        // The check time jumps to now, so a gap of several intervals still gives one call, not one
        // for each interval missed.
        if (now - Status.LastPlayCheckTime > PLAY_TIME_POINT_INTERVAL) {
            Status.LastPlayCheckTime = static_cast<float>(now);
            if (hooks.AddPlayTimeAchievementPoint) hooks.AddPlayTimeAchievementPoint();
        }
    }
}

// The callback runs once, in the next batch OnTick takes, with two empty values. The returned id
// can cancel it until then.
int Main::AddCallBack(DelegateCallBack vaCallBack) {
    std::lock_guard guard(CallBackLock());
    const int id = nextCallBackId_++;
    CallBackDelegate.push_back({id, std::move(vaCallBack)});
    return id;
}

// Finds only callbacks still waiting. Once OnTick has swapped the list out, the id is no longer
// here and that callback still runs; an unknown id changes nothing.
void Main::RemoveCallBack(int itCallBackId) {
    std::lock_guard guard(CallBackLock());
    std::erase_if(CallBackDelegate,
                  [itCallBackId](const PendingCallBack& p) { return p.id == itCallBackId; });
}

void Main::OnApplicationPause(bool blPause) {
    Debug::Log(TextFormat::Format("[안내] OnApplicationPause 발생 (Pause : {0})", {BoolText(blPause)}));
    // Flushed before the focus check below can return, so both pausing and resuming send the log.
    Debug::FlushServerLog();
    if (!IsSetFlag(PROCESSABLE_FOCUS)) return;
    if (blPause) {
        Status.LastPauseTime = static_cast<float>(engine::Clock::Main().Time());
        return;
    }
    // Reached on resume only. The flag is dropped before the hook is called, so one return to the
    // app gives one review answer.
    if (IsSetFlag(PROCESSING_REWARD)) {
        UnsetFlag(PROCESSING_REWARD);
        if (Hooks().SendReviewAnswer) Hooks().SendReviewAnswer(true);
    }
}

void Main::OnApplicationQuit() {
    Debug::Log("[안내] OnApplicationQuit 발생");
    Debug::FlushServerLog();
    SetFlag(QUIT);
    engine::Log::Info("[안내] OnApplicationQuit 종료");
}

std::string Main::GetOSType() {
    return engine::Device::Instance().OperatingSystem();
}

// Turning music off stops it directly; turning it on leaves playback to the present scene's hook.
// Both store the choice.
void Main::UseBGM(bool blValue) {
    Status.UseBGM = blValue;
    if (!blValue) {
        if (Sound* sound = Sound::Instance()) sound->StopBGM();
    } else if (Hooks().PresentScenePlayBGM) {
        Hooks().PresentScenePlayBGM();
    }
    SaveInt("UseBGM", blValue ? 1 : 0);
}

void Main::UseEffectSound(bool blValue) {
    Status.UseEffectSound = blValue;
    if (blValue) {
        SaveInt("UseEffectSound", 1);
        return;
    }
    if (Sound* sound = Sound::Instance()) sound->StopAllEffect();
    SaveInt("UseEffectSound", 0);
}

void Main::GraphicQuality(endGraphicQuality enValue) {
    Status.Type_GraphicQuality = enValue;
    SaveInt("Type_GraphicQuality", static_cast<int>(enValue));
}

void Main::SetFlag(std::uint32_t enFlag) {
    engine::LockGuard guard(FlagLock());
    // The lock makes reading, changing and writing the word one step, so two threads raising
    // different flags cannot lose one.
    State().flag |= enFlag;
}

void Main::UnsetFlag(std::uint32_t enFlag) {
    engine::LockGuard guard(FlagLock());
    State().flag &= ~enFlag;
}

bool Main::IsSetFlag(std::uint32_t enFlag) {
    engine::LockGuard guard(FlagLock());
    // With several bits passed, one of them being set is enough; passing 0 gives false.
    return (enFlag & State().flag) > 0;
}

void Main::SetSetting(std::string_view stField, std::string_view stValue, bool blEncrypt) {
    // Login values never sit in the table as plain text, whatever the caller asked.
    const bool encode = blEncrypt || stField.starts_with(kEncodedPrefix);
    if (encode && !blEncrypt)
        Debug::LogWarning("[경고] 로그인 설정은 암호화하여 저장함 (Field : " + std::string(stField) + ")");
    // The table does not record which values are encoded, so a reader's blDecrypt must match how
    // the field was stored.
    State().setting.insert_or_assign(std::string(stField),
                                     encode ? API::EncodeBase64(stValue, true) : std::string(stValue));
}

std::string Main::GetSetting(std::string_view stField, bool blDecrypt) {
    auto it = State().setting.find(stField);
    // A missing field returns before decoding and looks the same to the caller as one stored
    // empty.
    if (it == State().setting.end()) return {};
    return blDecrypt ? API::DecodeBase64(it->second, true) : it->second;
}

// Reads fields separated by '|' and returns true whatever it finds. "A=1|B=2=3|C" stores A as "1"
// and B as "2" and skips C, which has no '='. Unlike ParseURI, it cuts a value at a second '='.
bool Main::SetFullSetting(std::string_view stFullString) {
    size_t start = 0;
    while (start <= stFullString.size()) {
        size_t end = stFullString.find('|', start);
        if (end == std::string_view::npos) end = stFullString.size();
        const std::string_view piece = stFullString.substr(start, end - start);
        start = end + 1;
        const size_t equals = piece.find('=');
        if (equals == std::string_view::npos) continue;
        const size_t next = piece.find('=', equals + 1);
        const std::string_view value =
            piece.substr(equals + 1, next == std::string_view::npos ? next : next - equals - 1);
        // False asks for plain storage, yet SetSetting still encodes fields starting with LOGIN_
        // and logs a warning for each.
        SetSetting(piece.substr(0, equals), value, false);
    }
    return true;
}

std::string Main::GetURI(std::string_view stField) {
    auto it = State().uri.find(std::string(stField));
    return it != State().uri.end() ? it->second : std::string();
}

std::string Main::GetErrorString(int enErrorCode) {
    // D7 pads the code with zeros to seven digits, so 42 looks up "Text_Error_Code_0000042".
    return API::Platform().GetLanguageString(TextFormat::Format("Text_Error_Code_{0:D7}", {enErrorCode}));
}

// The login group leads the key, so development and live tables on one device stay apart. Group
// "G" and type "T" give "GTCacheVersion" and "GTCacheData".
std::string Main::CacheKey(std::string_view stDataType, std::string_view stSuffix) {
    return GetSetting("LOGIN_GROUP", true) + std::string(stDataType) + std::string(stSuffix);
}

int Main::GetCacheVersion(std::string_view stDataType) {
    auto& prefs = engine::PreferenceStore::Main();
    const std::string versionKey = CacheKey(stDataType, "CacheVersion");
    if (!prefs.HasKey(versionKey)) return 0;
    // A version whose table no longer reads would make the server skip sending it, and the
    // game would keep an empty table for good: report such a table as not cached at all.
    const std::string dataKey = CacheKey(stDataType, "CacheData");
    if (!engine::Json::Parse(prefs.GetString(dataKey))) {
        Debug::LogWarning("[경고] 캐시 데이터를 읽을 수 없어 버전 0으로 보고함 (Key : " + dataKey + ")");
        return 0;
    }
    return prefs.GetInt(versionKey, 0);
}

engine::OrderedJson Main::GetCacheData(std::string_view stDataType) {
    const std::string dataKey = CacheKey(stDataType, "CacheData");
    std::string error;
    auto parsed = engine::Json::Parse(engine::PreferenceStore::Main().GetString(dataKey), &error);
    if (!parsed) {
        Debug::LogWarning("[경고] 캐시 데이터 파싱 실패 (Key : " + dataKey + ", Error : " + error +
                          ") 빈 데이터로 대신함");
        return engine::OrderedJson();
    }
    return *parsed;
}

// Version and data belong together: GetCacheVersion reports the number only while the stored text
// parses, so both are written before the one Save.
void Main::SetCacheData(std::string_view stDataType, int itNewVersion, const engine::OrderedJson& jsData) {
    auto& prefs = engine::PreferenceStore::Main();
    prefs.SetInt(CacheKey(stDataType, "CacheVersion"), itNewVersion);
    prefs.SetString(CacheKey(stDataType, "CacheData"), engine::Json::Dump(jsData));
    prefs.Save();
}

// AppState is static and outlives the Main object, so dropping the singleton alone would carry
// flags, settings, link fields and hooks into the next test. Stored preferences are not touched.
void Main::ResetForTests() {
    {
        engine::LockGuard guard(FlagLock());
        State().flag = NONE;
    }
    State().setting.clear();
    State().uri.clear();
    State().hooks = MainHooks{};
    DEFINE::LOGIN_GROUP = std::string(DEFINE::LOGIN_GROUP_LIVE);
    DEFINE::SERVER_VERSION = std::string(DEFINE::SERVER_VERSION_LIVE);
    Singleton<Main>::ResetForTests();
}

}  // namespace game
