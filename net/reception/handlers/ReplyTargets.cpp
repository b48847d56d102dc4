/*
 * Gives reply handlers static access to the scene, the menus, the dialogs and the reply manager.
 * The two scene checks share LogNotForScene, so a reply that arrives in another scene leaves a
 * warning and the handler gets null or false to stop on. Dialogs and the loading overlay go
 * through the hooks held by Comm, which may be unset.
 */
#include "net/reception/handlers/ReplyTargets.h"

#include "core/platform/Debug.h"
#include "menus/base/Menu.h"
#include "net/comm/Comm.h"
#include "net/reception/Reception.h"
#include "scenes/base/Scene.h"

namespace game {

void ReplyTargets::LogNotForScene(const ReplyEntry& entry, std::string_view stWanted) {
    Debug::LogWarning(
        TextFormat::Format("[경고] 현재 장면에서 처리하지 않는 명령어 (Command : {0}, Key : {0}, "
                           "Scene : {1}, Wanted : {2})",
                           {entry.CommandName(), MemberName(Scene::GetPresentSceneType()), stWanted}));
}

Scene* ReplyTargets::PresentScene(const ReplyEntry& entry, std::string_view className) {
    Scene* scene = Scene::GetPresentScene(className);
    if (scene == nullptr) LogNotForScene(entry, className);
    return scene;
}

bool ReplyTargets::IsPresentType(const ReplyEntry& entry, endSceneType enType) {
    if (Scene::GetPresentSceneType() == enType) return true;
    LogNotForScene(entry, MemberName(enType));
    return false;
}

bool ReplyTargets::IsMenuOpen(std::string_view className) {
    return Menu::IsActive(className);
}

void ReplyTargets::HideMenu(std::string_view className) {
    Menu::CloseMenu(className);
}

Menu* ReplyTargets::HighestMenu() {
    return Menu::HighestMenu();
}

// False means that no hook is connected or that the hook itself answered false; in the first case
// the answer callback is dropped without being called.
bool ReplyTargets::ShowDialog(Menu* opener, endConfirmType enType, const FormatArgs& vaArgs,
                              ConfirmTypes::ConfirmAnswerCallback cbAnswer) {
    const auto& show = Comm::Hooks().ShowConfirmOver;
    if (!show) {
        Debug::LogWarning("[경고] 대화상자 연결 없음 (Type : " + std::string(MemberName(enType)) + ")");
        return false;
    }
    return show(opener, enType, std::move(cbAnswer), vaArgs);
}

void ReplyTargets::CloseLoading() {
    if (const auto& close = Comm::Hooks().CloseLoading) close();
}

// Without a reply manager the routine is dropped and never started; the caller is not told.
void ReplyTargets::StartOnReception(engine::Routine vaRoutine, std::string_view stName) {
    if (Reception* reception = Reception::Instance())
        (void)reception->StartRoutine(std::move(vaRoutine), std::string(stName));
}

}  // namespace game
