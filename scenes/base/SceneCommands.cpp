#include "scenes/base/SceneCommands.h"

#include <string>

#include "core/platform/Debug.h"

namespace game {

SceneCommands& SceneCommands::Main() {
    static SceneCommands commands;
    return commands;
}

void SceneCommands::LogUnconnected(std::string_view stName) {
    Debug::LogWarning("[경고] 명령이 연결되지 않아 보내지 않음 (Command : " + std::string(stName) + ")");
}

}  // namespace game
