/*
 * Runs the pause popup from opening to the chosen action. Show hands the stage number over as the
 * open parameter, and SetOpenParameter unpacks it for Lay, which fills the label and copies the
 * sound settings from Main into the switches. Clicks go the other way: a switch's state is written
 * back to Main, while restart and stop close the popup as part of their work.
 */
#include "screens/play/pause/MenuPause.h"

#include "board/monster/GameMonster.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlayLabels.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreenLog.h"
#include "screens/play/PlaySeat.h"
#include "screens/play/ready/MenuGameReady.h"

namespace game {
namespace {

// The stage to restart: the room's, else the one the player asked for last.
int RestartStage() {
    // A stage index of 0 or less counts as not set and falls through to Mine; a final 0 tells the
    // restart button that there is nothing to restart.
    if (const GameMonster* monster = PlaySeat::Monster(); monster && monster->StageIndex > 0)
        return monster->StageIndex;
    const Mine* mine = Mine::Existing();
    return mine ? mine->SceneInformation.StageIndex : 0;
}

}  // namespace

void MenuPause::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    engine::GameObject* option = root->Find("06. OptionPanel");
    Components.TransformOption = engine::Handle<engine::GameObject>(option);
    if (engine::GameObject* label = root->Find("05. PausePanel/_obStage/_lbStage"))
        Components.LabelStage = engine::Handle<engine::UILabel>(label->GetComponent<engine::UILabel>());
    // Slot numbers become two-digit object names, so slot 0 looks for "_btToggle_00". A missing
    // switch is logged and its handle stays empty.
    for (int i = 0; i < static_cast<int>(Components.Toggles.size()); ++i) {
        const std::string name = "_btToggle_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        engine::GameObject* toggle = option ? option->Find(name) : nullptr;
        Components.Toggles[i].Toggle =
            engine::Handle<engine::UIToggle>(toggle ? toggle->GetComponent<engine::UIToggle>() : nullptr);
        if (!toggle) Debug::LogWarning("[경고] 일시정지 메뉴의 스위치가 없음 (" + name + ")");
    }
    UsePreventPanelClickClose = true;
    // The handler is given by name, so this text must keep matching the function it refers to.
    PreventPanelClickCloseFunctionName = "OnClickClose";
}

MenuPause* MenuPause::Show(Menu* cmOpener, int itStageIndex) {
    return OpenMenu<MenuPause>(cmOpener, Scene::GetMenuCameraLayer(), itStageIndex);
}

void MenuPause::SetOpenParameter(std::any vaParameter) {
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing.
    const int* stage = std::any_cast<int>(&vaParameter);
    // Copied out before the move below, because stage points into vaParameter.
    const int index = stage ? *stage : 0;
    Menu::SetOpenParameter(std::move(vaParameter));
    Owner()->SetLocalPosition({0, 100, 0});
    Lay(index);
}

void MenuPause::Lay(int itStageIndex) {
    StageIndex = itStageIndex;
    PlayLabels::SetText(Components.LabelStage.Get(),
                        itStageIndex <= 0 ? std::string("...") : API::IntToStr(itStageIndex, false));
    // While Main is not usable the switches keep their present state.
    if (Main* main = Main::IsUsable() ? Main::Instance() : nullptr) {
        // Slots 0 and 1 are fixed here, whereas ToggleValue indexes by endButtonType, so the
        // values of BGM and EFFECT have to agree with these slots.
        if (engine::UIToggle* music = Components.Toggles[0].Toggle.Get()) music->SetValue(main->UseBGM());
        if (engine::UIToggle* effects = Components.Toggles[1].Toggle.Get())
            effects->SetValue(main->UseEffectSound());
    }
}

// A missing switch reads as off. The index is not checked, so only buttons that have a switch slot
// may be passed.
bool MenuPause::ToggleValue(endButtonType enToggle) const {
    const engine::UIToggle* toggle = Components.Toggles[static_cast<int>(enToggle)].Toggle.Get();
    return toggle && toggle->Value();
}

engine::Routine MenuPause::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const auto button = message ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                : endButtonType::NONE;
    PlayScreenLog::Clicked(*this, goCaller);
    Main* main = Main::IsUsable() ? Main::Instance() : nullptr;
    switch (button) {
        case endButtonType::BGM:
            // Stores what the switch shows instead of inverting the setting, so the two cannot
            // drift apart.
            if (main) main->UseBGM(ToggleValue(endButtonType::BGM));
            break;
        case endButtonType::EFFECT:
            if (main) main->UseEffectSound(ToggleValue(endButtonType::EFFECT));
            break;
        case endButtonType::GAME_END:
            Scene::OpenGameCloseConfrim();
            break;
        case endButtonType::RESTART:
            if (const int stage = RestartStage(); stage > 0) {
                // The start popup takes the pause popup's place: left open behind it, the pause
                // header and close button would stand out above the start popup's title.
                co_await Menu::OnClickFunc(goCaller);
                SetActive(false, true);
                // HighestMenu is asked after the pause popup has closed, so that the start popup
                // is not opened on top of it.
                MenuGameReady::Show(HighestMenu(), stage);
                // Leaves here because the base routine has already run; falling through would run
                // it a second time.
                co_return;
            } else if (Menu* highest = HighestMenu()) {
                highest->OpenConfirmWindow(endConfirmType::CANNOT_RESTART_STAGE, false, nullptr);
            }
            break;
        case endButtonType::STOP:
            // The leave request goes out before the popup closes. Without a registered hook this
            // is only logged, and the popup closes all the same.
            if (const auto& close = PlayScreenHooks::Main().RoomClose)
                close();
            else
                Debug::LogError("[에러] 방 퇴장 요청을 보낼 수 없음");
            co_await Menu::OnClickFunc(goCaller);
            SetActive(false, true);
            co_return;
        default:
            break;
    }
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
