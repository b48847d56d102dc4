#pragma once
// ReplyTargets are what the reply handlers reach above them: the present scene by class (an
// entry for a scene that is not present is logged with its command and applies nothing), open
// menus by class, the highest menu, the dialogs and the loading overlay through the transport's
// menu hooks, and the reply manager's object for the routines handlers start. Static helpers.
// Use: if (Scene* lobby = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby)) ...

#include <string_view>

#include "core/app/SceneTypes.h"
#include "core/text/ConfirmEnums.h"
#include "core/text/ConfirmTypes.h"
#include "core/text/TextFormat.h"
#include "engine/routines/Routine.h"
#include "net/reception/handlers/ReplyEntry.h"

namespace game {

class Menu;
class Scene;

class ReplyTargets {
  public:
    static constexpr std::string_view kSceneTitle = "SceneTitle";
    static constexpr std::string_view kSceneLobby = "SceneLobby";
    static constexpr std::string_view kSceneRoom = "SceneRoom";
    static constexpr std::string_view kSceneRoomPrivate = "SceneRoomPrivate";

    // The present scene when it is of the class; otherwise none, logged for the entry.
    [[nodiscard]] static Scene* PresentScene(const ReplyEntry& entry, std::string_view className);
    // Whether the present scene type is the one given; logged for the entry when it is not.
    [[nodiscard]] static bool IsPresentType(const ReplyEntry& entry, endSceneType enType);
    static void LogNotForScene(const ReplyEntry& entry, std::string_view stWanted);

    // A menu of the class is registered and shown.
    [[nodiscard]] static bool IsMenuOpen(std::string_view className);
    // Hides the registered menu of the class, when there is one.
    static void HideMenu(std::string_view className);
    [[nodiscard]] static Menu* HighestMenu();

    // The dialog type over the opener (none: no opener) without keeping a showing one.
    static bool ShowDialog(Menu* opener, endConfirmType enType, const FormatArgs& vaArgs = {},
                           ConfirmTypes::ConfirmAnswerCallback cbAnswer = {});
    static void CloseLoading();

    // Starts a handler's routine on the reply manager's object (its first step runs now).
    static void StartOnReception(engine::Routine vaRoutine, std::string_view stName);
};

}  // namespace game
