#pragma once
// The room suites of the play screens: the shared engine scene straight into the single-player
// room, which makes the real in-game display from its template, with the play screens connected
// for real (the tutorial overlay included) and the booster shop recorded.

#include <gtest/gtest.h>

#include <vector>

#include "data/text/Item.h"
#include "data/tutorial/Tutorial.h"
#include "menus/base/MenuRegistry.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreens.h"
#include "screens/play/quest/MenuQuest.h"
#include "screens/play/room/MenuRoomPrivate.h"
#include "screens/play/tutorial/MenuTutorial.h"
#include "tests/scenes/room/RoomTestSupport.h"

namespace game::play_tests {

class RoomDisplayTest : public scene_tests::RoomTest {
  protected:
    void SetUp() override {
        RoomTest::SetUp();
        PlayScreenHooks::Reset();
        MenuTutorial::ResetForTests();
        Item::ResetForTests();
        ConnectPlayScreens();
        // The packaged tutorial table, its menu classes known as the game knows them.
        Tutorial::srdServices tutorial;
        tutorial.IsMenuClass = [](std::string_view name) {
            return MenuRegistry::Main().Find(name).has_value();
        };
        Tutorial::SetServices(tutorial);
        Tutorial::Instance()->Initialize();
        PlayScreenHooks::Main().ShowShopItem = [this](Menu*, endItemIndex item) {
            shopItems.push_back(item);
        };
    }
    void TearDown() override {
        RoomTest::TearDown();
        MenuTutorial::ResetForTests();
        PlayScreenHooks::Reset();
        Item::ResetForTests();
    }

    // The room with its display, the stage of the fixture started.
    MenuRoomPrivate* EnterRoomWithStage() {
        room = EnterRoom(false);
        if (!room) return nullptr;
        StartStage(*room, Stage());
        return MenuRoomPrivate::DataInstance_RoomPrivate();
    }

    // A stage without tutorial steps of its own, its goal popup gone: the steps a test offers
    // are the only ones.
    MenuRoomPrivate* PlayStageWithoutSteps() {
        Mine::Instance()->SceneInformation.StageIndex = kStageWithoutSteps;
        Mine::Instance()->Information.Stage = kStageWithoutSteps;
        MenuRoomPrivate* display = EnterRoomWithStage();
        Advance(0.5);
        CloseGoalPopup();
        return display;
    }
    // A step of the display's class for that stage, with a message so the overlay shows it.
    static srdTutorialElement DisplayStep(endTutorialType kind, int stage = kStageWithoutSteps) {
        srdTutorialElement step;
        step.Index = 900;
        step.TypeCallCheckObject = std::string(MenuRoomPrivate::kClassName);
        step.Stage = stage;
        step.Turn = 0;
        step.TypeTutorial = kind;
        step.Message = "Tap here.";
        return step;
    }
    static constexpr int kStageWithoutSteps = 30;

    // The goal popup the room opens at the start closes as a tap on it would close it.
    static void CloseGoalPopup() {
        auto* quest = dynamic_cast<MenuQuest*>(Menu::RegisteredMenu(Menu::TypeMenuQuest));
        if (!quest || !quest->GetActive()) return;
        Advance(1.0);  // it takes no closing before it stands
        quest->OnStartDeactivate();
        for (int i = 0; i < 240 && quest->GetActive(); ++i) RunFrames(1);
        // Its animation ends in its hiding, which lets the turns begin.
        if (quest->GetActive()) {
            quest->ShowedAnimation = true;
            quest->SetActive(false, true);
        }
        RunFrames(1);
    }
    static engine::GameObject* At(const Menu& menu, std::string_view path) {
        return menu.Owner()->Find(path);
    }
    static bool Shown(const Menu& menu, std::string_view path) {
        engine::GameObject* object = At(menu, path);
        return object && object->ActiveInHierarchy();
    }

    SceneRoomPrivate* room = nullptr;
    std::vector<endItemIndex> shopItems;
};

}  // namespace game::play_tests
