#include "net/hooks/ScreenHooks.h"

#include "core/platform/Debug.h"

namespace game {

ScreenHooks& ScreenHooks::Main() {
    static ScreenHooks hooks;
    return hooks;
}

void ScreenHooks::LogUnconnected(std::string_view stName) {
    Debug::LogWarning("[경고] 화면 연결 없음 (Hook : " + std::string(stName) + ")");
}

}  // namespace game
