#pragma once
// Main is the app root: the one manager object that lives from the first scene to the end of
// the run. On creation it brings the core services up in a fixed order and pings the server;
// it holds the app-wide flags (behind a lock), the settings table, the player's sound and
// graphic options and the version-keyed cache of server tables in the preference store; its
// fixed-rate tick is the game's main loop. Calls into the subsystems above go through Hooks().
// Use: Main::Instance();  Main::SetFlag(Main::LOGINED);  Main::GetSetting("LOGIN_ID", true);

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/MainHooks.h"
#include "core/app/Singleton.h"
#include "engine/json/Json.h"

namespace game {

class Main : public Singleton<Main> {
  public:
    enum endAppFlag : std::uint32_t {
        NONE = 0,
        PROCESSABLE_FOCUS = 1,
        NEED_MESSAGE_STATUS = 2,
        NEED_PURCHASE_INVENTORY = 4,
        PROCESSED_FIRST_LOGIN_EVENT = 8,
        PROCESSED_COOPERATION = 16,
        REQUESTED_GAME_START = 32,
        NO_PROCESSED_PACKET_HISTORY = 64,
        REQUESTED_REWARD = 128,
        PROCESSING_REWARD = 256,
        REQUESTED_ATTENDANCE = 512,
        REQUESTED_REBATEID = 1024,
        QUIT = 2048,
        DEV_MODE = 4096,
        DEV_LOGIN_TRIED = 8192,
        LOGINED = 16384,
        HOLD_PACKET = 32768,
        VERSION_CHECKED = 131072,
        MAX_FLAG = 131073,
    };

    enum class endGraphicQuality : int {
        GRAPHIC_QUALITY_NONE = -1,
        GRAPHIC_QUALITY_HIGH = 0,
        GRAPHIC_QUALITY_LOW = 1,
        GRAPHIC_QUALITY_MAX_COUNT = 2,
    };

    enum class endStoreType : int { STORE_TYPE_GOOGLE = 10000 };

    struct srdStatus {
        bool UseBGM = false;
        bool UseEffectSound = false;
        float LastPauseTime = 0;
        float LastPlayCheckTime = 0;
        endGraphicQuality Type_GraphicQuality = endGraphicQuality::GRAPHIC_QUALITY_HIGH;
    };

    // The one-shot callback: two untyped arguments, run on the next tick.
    using DelegateCallBack = std::function<void(const std::any&, const std::any&)>;

    static constexpr double PLAY_TIME_POINT_INTERVAL = 60.0;

    static MainHooks& Hooks();

    // --- launch and run ---
    void Awake() override;
    void FixedUpdate() override { OnTick(); }
    void OnApplicationPause(bool blPause) override;
    void OnApplicationQuit() override;

    void InitializeSystem();
    void InitializeStatus();
    void InitializeGame();
    void InitializeDevice();
    void InitializeAppInfo();
    void InitializeQuickLogin();
    void OnFirstLogin() { OnProcessURI(); }
    void OnProcessURI();
    void OnSetScene(int /*enSceneType*/) {}
    // Reloads the language table when the reload key was released this frame.
    void UpdateSystemKey(bool blReloadKeyReleased);
    // The fixed-rate tick: replies, transport, present scene, one-shot callbacks, play time.
    void OnTick();

    [[nodiscard]] static std::string GetOSType();
    [[nodiscard]] static endStoreType GetStoreType() { return endStoreType::STORE_TYPE_GOOGLE; }

    // --- options (kept in the preference store) ---
    [[nodiscard]] bool UseBGM() const { return Status.UseBGM; }
    void UseBGM(bool blValue);
    [[nodiscard]] bool UseEffectSound() const { return Status.UseEffectSound; }
    void UseEffectSound(bool blValue);
    [[nodiscard]] endGraphicQuality GraphicQuality() const { return Status.Type_GraphicQuality; }
    void GraphicQuality(endGraphicQuality enValue);
    [[nodiscard]] const srdStatus& GetStatus() const { return Status; }

    // --- one-shot callbacks: each added one runs once, on the next tick, in the order added ---
    int AddCallBack(DelegateCallBack vaCallBack);
    void RemoveCallBack(int itCallBackId);

    // --- flags ---
    static void SetFlag(std::uint32_t enFlag);
    static void UnsetFlag(std::uint32_t enFlag);
    // True when any of the given bits is set.
    [[nodiscard]] static bool IsSetFlag(std::uint32_t enFlag);

    // --- settings (never saved); names beginning "LOGIN_" are always stored encoded ---
    static void SetSetting(std::string_view stField, std::string_view stValue, bool blEncrypt);
    [[nodiscard]] static std::string GetSetting(std::string_view stField, bool blDecrypt);
    static bool SetFullSetting(std::string_view stFullString);
    [[nodiscard]] static std::string GetURI(std::string_view stField);
    [[nodiscard]] static std::string GetErrorString(int enErrorCode);

    // --- cache of server tables, per login group ---
    [[nodiscard]] static int GetCacheVersion(std::string_view stDataType);
    [[nodiscard]] static engine::OrderedJson GetCacheData(std::string_view stDataType);
    static void SetCacheData(std::string_view stDataType, int itNewVersion,
                             const engine::OrderedJson& jsData);

    // Launch link parameters from a link text (everything after the first "?", split at "&").
    [[nodiscard]] static std::map<std::string, std::string> ParseURI(std::string_view stLink);

    // Flags, settings, launch link, hooks and the login group back to the start of a run.
    static void ResetForTests();

  private:
    struct PendingCallBack {
        int id;
        DelegateCallBack callback;
    };
    [[nodiscard]] static std::string CacheKey(std::string_view stDataType, std::string_view stSuffix);

    srdStatus Status;
    std::vector<PendingCallBack> CallBackDelegate;
    int nextCallBackId_ = 1;
};

}  // namespace game
