/*
 * Provides the one shared hook table, built on first use, and the warning logger that it hands to
 * HookTable.
 */
#include "net/hooks/ScreenHooks.h"

#include "core/platform/Debug.h"

namespace game {
namespace {

void LogUnconnected(const std::string& stHook) {
    Debug::LogWarning("[경고] 화면 연결 없음 (Hook : " + stHook + ")");
}

}  // namespace

ScreenHooks::ScreenHooks() : HookTable("ScreenHooks", &LogUnconnected) {}

ScreenHooks& ScreenHooks::Main() {
    static ScreenHooks hooks;
    return hooks;
}

}  // namespace game
