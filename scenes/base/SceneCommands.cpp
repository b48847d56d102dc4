/*
 * Builds the shared command table on first use and gives it the warning that names a command
 * called while unconnected.
 */
#include "scenes/base/SceneCommands.h"

#include <string>

#include "core/platform/Debug.h"

namespace game {
namespace {

void LogUnconnected(const std::string& stCommand) {
    Debug::LogWarning("[경고] 명령이 연결되지 않아 보내지 않음 (Command : " + stCommand + ")");
}

}  // namespace

SceneCommands::SceneCommands() : HookTable("SceneCommands", &LogUnconnected) {}

SceneCommands& SceneCommands::Main() {
    static SceneCommands commands;
    return commands;
}

}  // namespace game
