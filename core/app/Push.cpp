/*
 * Keeps the notification switches both in memory and in the preference store, so each setter
 * changes its field and saves at once. Initialize restores the saved switches or, on a first run,
 * turns them on. The class-wide platform query decides whether local push mirrors server push, so
 * it must be set before Initialize to count there.
 */
#include "core/app/Push.h"

#include "core/platform/Debug.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {
namespace {

Push::PlatformQuery& Query() {
    static Push::PlatformQuery query;
    return query;
}

void SaveSwitch(std::string_view key, bool value) {
    auto& prefs = engine::PreferenceStore::Main();
    prefs.SetInt(key, value ? 1 : 0);
    prefs.Save();
}

std::string EventKey(std::string_view stEventKey) {
    return "PushEventKey_" + std::string(stEventKey);
}

}  // namespace

void Push::SetPlatformQuery(PlatformQuery query) {
    Query() = std::move(query);
}

int Push::LoginPlatform() {
    return Query() ? Query()() : PLATFORM_TYPE_GUEST;
}

void Push::Initialize() {
    auto& prefs = engine::PreferenceStore::Main();
    if (prefs.GetInt("WasRunning_Push", 0) == 1) {
        // Server push goes first: on Kakao its setter also overwrites the saved local switch, so
        // the next line reads back the server value.
        UseAlarmServerPush(prefs.GetInt("UseAlarmServerPush", 0) == 1);
        UseAlarmLocalPush(prefs.GetInt("UseAlarmLocalPush", 0) == 1);
        UseAlarmKakao(prefs.GetInt("UseAlarmKakao", 0) == 1);
        return;
    }
    // The setters below save the store, and this mark goes with them.
    prefs.SetInt("WasRunning_Push", 1);
    UseAlarmServerPush(true);
    UseAlarmLocalPush(true);
    UseAlarmKakao(true);
}

void Push::UseAlarmServerPush(bool blValue) {
    Status.UseAlarmServerPush = blValue;
    SaveSwitch("UseAlarmServerPush", blValue);
    if (LoginPlatform() == PLATFORM_TYPE_KAKAO) UseAlarmLocalPush(blValue);
}

bool Push::UseAlarmLocalPush() const {
    return LoginPlatform() == PLATFORM_TYPE_KAKAO ? Status.UseAlarmServerPush : Status.UseAlarmLocalPush;
}

void Push::UseAlarmLocalPush(bool blValue) {
    Status.UseAlarmLocalPush = blValue;
    SaveSwitch("UseAlarmLocalPush", blValue);
}

void Push::UseAlarmKakao(bool blValue) {
    Status.UseAlarmKakao = blValue;
    SaveSwitch("UseAlarmKakao", blValue);
}

int Push::GetPushIndexofEvent(std::string_view stEventKey) const {
    // Zero comes back both for an event never stored and for a stored zero.
    return engine::PreferenceStore::Main().GetInt(EventKey(stEventKey), 0);
}

void Push::SetPushIndexofEvent(std::string_view stEventKey, int itPushIndex) {
    auto& prefs = engine::PreferenceStore::Main();
    prefs.SetInt(EventKey(stEventKey), itPushIndex);
    prefs.Save();
}

void Push::OnGCM_RegistrationFailureEvent(std::string_view /*stError*/) {
    Debug::LogError("OnGCM_RegistrationFailureEvent");
}

void Push::ResetForTests() {
    // The base reset forgets only the object and its quitting mark, so the class-wide query is
    // cleared here; saved preferences stay.
    Query() = {};
    Singleton<Push>::ResetForTests();
}

}  // namespace game
